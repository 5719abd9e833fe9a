#pragma once
// The pick list of the code searches: a text box, the lines whose code or
// name begins with the typed text (refilled as the nurse types), OK and
// Cancel. OK, Enter or a double-click takes the current line; Escape or
// Cancel takes none. Each search fills the lines and reads the one taken.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace components {

class PrefixPickList : public QDialog {
    Q_OBJECT
public:
    QLineEdit *txtSearch = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // labelWidth: the caption's width in twips; the box takes the rest.
    PrefixPickList(const QString &name, const QString &title, const QString &caption, int labelWidth,
                   const QStringList &columns, QWidget *parent);
    QTreeWidget *lines() const { return m_lines; }
    // Lists again for the box's text; the derived window calls it once built.
    void search();

private:
    virtual void fill(const QString &text) = 0;
    virtual void taken(const QTreeWidgetItem &line) = 0;
    void take();

    QTreeWidget *m_lines = nullptr;
};

} // namespace components
