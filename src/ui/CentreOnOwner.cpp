/*
 * Centres a window on the frame of its parent's top-level window, else on the screen's available
 * area; without a valid area it stays put.
 */
#include "ui/CentreOnOwner.h"

#include <QScreen>
#include <QWidget>

namespace ui {

void CentreOnOwner(QWidget *window)
{
    const QWidget *owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    const QRect area = owner ? owner->frameGeometry()
                             : (window->screen() ? window->screen()->availableGeometry() : QRect());
    if (area.isValid())
        window->move(area.center() - window->rect().center());
}

} // namespace ui
