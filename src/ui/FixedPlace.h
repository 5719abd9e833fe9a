#pragma once
// A window that may not be moved: after every move while it is shown it goes
// back to the place it was pinned to (its place when first shown, unless
// pinned elsewhere). The guard belongs to the window.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace ui {

class FixedPlace : public QObject {
    Q_OBJECT
public:
    explicit FixedPlace(QWidget *window);
    void Pin(const QPoint &place);
    QPoint Place() const { return m_place; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    QPoint m_place;
    bool m_pinned = false;
};

} // namespace ui
