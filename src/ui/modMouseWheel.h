#pragma once
// Mouse-wheel scrolling of the grids. Qt grids scroll with the wheel by
// themselves, so no hook is installed: these routines exist for the windows'
// wheel members and do no harm when called.

#include <QtGlobal>

class QWidget;

namespace ui {
class FlexGrid;
}

namespace modMouseWheel {

// Does nothing.
void HookMouseWheel(QWidget *window);
// Removes the window's "PrevWndProc" property when it has one (no routine
// sets it); otherwise does nothing.
void UnhookMouseWheel(QWidget *window);
// Scrolls the grid by at most one row: a positive rotation up (not above row
// 1), a zero or negative one down (not past the last row). A grid without
// rows, or one that shows a single row, does not move.
void ScrollGridByWheel(ui::FlexGrid *grid, int mouseKeys, int rotation, int x, int y);
// True when the screen point lies in the window's rectangle, edges included.
bool IsPointInWindow(QWidget *window, int x, int y);

} // namespace modMouseWheel
