#pragma once
// A grid column given less than eight pixels (a width of one twip) is kept
// out of sight on purpose: it never grows to its heading or its dates, and
// nothing in it is read on the screen.

#include <QTableView>

namespace ui {

inline bool ColumnKeptOutOfSight(const QTableView &grid, int col)
{
    return !grid.isColumnHidden(col) && grid.columnWidth(col) < 8;
}

} // namespace ui
