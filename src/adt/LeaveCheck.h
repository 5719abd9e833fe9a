#pragma once
// A control checked as the focus leaves it for a control that validates:
// a refused check keeps the focus in the control, and the press that moved
// the focus away (a click on a button, say) does not take place. Leaving the
// window, or for a control that does not validate, runs no check.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace adt {

class LeaveCheck : public QObject {
    Q_OBJECT
public:
    using Check = std::function<bool()>;
    using Validates = std::function<bool(QWidget *next)>;
    // Owned by the control.
    LeaveCheck(QWidget *control, Check check, Validates validates);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusChanged(QWidget *old, QWidget *now);
    void holdBack(QWidget *target);

    QPointer<QWidget> m_control;
    Check m_check;
    Validates m_validates;
    QPointer<QWidget> m_heldBack;
    bool m_running = false;
};

} // namespace adt
