#pragma once
// A tab control whose tabs can be hidden and whose current tab is set by code
// as by a click: Tab() and setTab() count every tab, hidden ones included, and
// Click follows every change of the current tab, whoever made it.

#include <QTabWidget>

namespace ui {

class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget *parent = nullptr);

    int Tab() const { return currentIndex(); }
    void setTab(int index) { setCurrentIndex(index); }
    int Tabs() const { return count(); }
    bool TabVisible(int index) const { return isTabVisible(index); }
    void setTabVisible(int index, bool visible) { QTabWidget::setTabVisible(index, visible); }
    QString TabCaption(int index) const { return tabText(index); }

Q_SIGNALS:
    void Click(int previousTab);

private:
    int m_previous = -1;
};

} // namespace ui
