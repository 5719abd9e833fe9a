#pragma once
// Sorting a report-style list view by one of its columns as text, numbers or
// dates. The cells keep their texts; only the order of the rows changes.

#include <QtGlobal>

namespace ui {
class ListView;
}

namespace modLVSort {

// column: counted from 1 (1 = item text, n = sub-item n - 1); order: 0
// ascending, 1 descending, any other keeps the list view's order; dataType:
// 0 text, 1 number, 2 date, any other does nothing and answers true. A
// failure (a cell of a number column that is not a number) shows
// "ERROR IN SORT ROUTINE:", a line break, the error number, a tab and the
// description, and answers false.
bool SortListView(ui::ListView *listView, qint16 column, qint32 order, qint32 dataType);

// Sets the sort order (only 0 or 1), the sort key (column from 0) and
// switches sorting on, which sorts by text. Throws std::out_of_range when the
// key is not a column (SortListView reports that as its error 380).
void SetListViewSort(ui::ListView *listView, qint32 order, qint32 key);

} // namespace modLVSort
