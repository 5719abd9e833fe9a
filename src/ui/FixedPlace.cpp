/*
 * Watches a window's Show and Move events, taking the position at the first Show as the pin when
 * none was set and undoing later moves through a zero timer.
 */
#include "ui/FixedPlace.h"

#include <QEvent>
#include <QTimer>

namespace ui {

FixedPlace::FixedPlace(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
}

void FixedPlace::Pin(const QPoint &place)
{
    m_place = place;
    m_pinned = true;
}

bool FixedPlace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Show && !m_pinned) {
        Pin(m_window->pos());
    } else if (event->type() == QEvent::Move && m_pinned && m_window->isVisible() && m_window->pos() != m_place) {
        // Back after the move has ended, not inside it.
        QTimer::singleShot(0, this, [this] {
            // Checked again because the window may be gone or already back when the timer fires.
            if (m_window && m_window->pos() != m_place)
                m_window->move(m_place);
        });
    }
    return false;
}

} // namespace ui
