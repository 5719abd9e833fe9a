/*
 * Runs a check when the focus leaves a control for another in the same window, and sends the focus
 * back when the check refuses. The application's focusChanged signal starts it; an event filter on
 * the refused target then swallows the mouse press still on its way.
 */
#include "adt/LeaveCheck.h"

#include <QApplication>
#include <QEvent>

namespace adt {

LeaveCheck::LeaveCheck(QWidget *control, Check check, Validates validates)
    : QObject(control), m_control(control), m_check(std::move(check)), m_validates(std::move(validates))
{
    connect(qApp, &QApplication::focusChanged, this, &LeaveCheck::focusChanged);
}

void LeaveCheck::focusChanged(QWidget *old, QWidget *now)
{
    // A null widget means the focus came from or went outside the application. m_running ignores
    // focus changes made by the check itself, such as those of a message box.
    if (m_running || !m_control || !old || !now)
        return;
    if (old != m_control && !m_control->isAncestorOf(old))
        return;
    QWidget *window = m_control->window();
    if (now == m_control || m_control->isAncestorOf(now) || !window->isAncestorOf(now) || !m_validates(now))
        return;
    m_running = true;
    const bool accepted = m_check();
    m_running = false;
    if (accepted || !m_control)
        return;
    holdBack(now);
    m_control->setFocus(Qt::OtherFocusReason);
}

// The press that gave the target the focus reaches it after the focus moved;
// with the focus sent back it must not act.
void LeaveCheck::holdBack(QWidget *target)
{
    if (m_heldBack && m_heldBack != target)
        m_heldBack->removeEventFilter(this);
    m_heldBack = target;
    target->installEventFilter(this);
}

bool LeaveCheck::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_heldBack)
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::FocusIn)
        return false;
    // A target that regains the focus first is released, so its next press acts.
    const bool refused = type != QEvent::FocusIn && QApplication::focusWidget() != m_heldBack;
    m_heldBack->removeEventFilter(this);
    m_heldBack = nullptr;
    return refused;
}

} // namespace adt
