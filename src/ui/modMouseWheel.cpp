/*
 * Moves a grid's top row by a wheel turn and tests whether a point lies in a window's rectangle.
 */
#include "ui/modMouseWheel.h"

#include "ui/FlexGrid.h"

#include <QVariant>
#include <QWidget>

namespace modMouseWheel {

void HookMouseWheel(QWidget *)
{
}

void UnhookMouseWheel(QWidget *window)
{
    // Setting an invalid QVariant removes a dynamic property.
    if (window && window->property("PrevWndProc").isValid())
        window->setProperty("PrevWndProc", QVariant());
}

void ScrollGridByWheel(ui::FlexGrid *grid, int, int rotation, int, int)
{
    if (!grid || grid->Rows() <= 1)
        return;
    const int top = grid->TopRow();
    int step = 1;
    // When the row below the top one is not visible, step falls to 0 and neither direction moves
    // the grid.
    while (step > 0 && !grid->RowIsVisible(top + step))
        --step;
    int newTop;
    if (rotation > 0) {
        newTop = top - step;
        if (newTop <= 0)
            newTop = 1;
    } else {
        newTop = top + step;
        if (newTop > grid->Rows() - 1)
            newTop = grid->Rows() - 1;
    }
    grid->setTopRow(newTop);
}

bool IsPointInWindow(QWidget *window, int x, int y)
{
    if (!window)
        return false;
    const QPoint topLeft = window->mapToGlobal(QPoint(0, 0));
    const int left = topLeft.x();
    const int top = topLeft.y();
    // A window at x 10 that is 100 wide accepts x from 10 to 110.
    const int right = left + window->width();
    const int bottom = top + window->height();
    return left <= x && x <= right && top <= y && y <= bottom;
}

} // namespace modMouseWheel
