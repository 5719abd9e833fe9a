#pragma once
// The one way the result pages fill their lists from a results recordset:
// the grid is cleared to its heading row and one empty row, the first record
// goes into row 1 while row 1's first data cell is empty, every further
// record into a new row at the end. Cells are texts as the grid shows a
// field (dates included); a Null field is "".

#include <QString>
#include <QStringList>
#include <QVector>

namespace core {
class Recordset;
}
namespace ui {
class FlexGrid;
}

namespace results {

struct ResultListLayout {
    int cols = 0;
    QString format;
    // Widths in twips of columns 1.. , each added to the width of column 0
    // (set 1 twip wide).
    QVector<int> widths;
};

// Clears the grid to the layout's heading row and one empty row.
void ResetResultList(ui::FlexGrid &grid, const ResultListLayout &layout);

struct ResultColumn {
    int col = 0;
    QString field;
    // Another department's stored text (RTF or plain): the cell shows its plain text.
    bool storedText = false;
};

// Writes the records, in their order, into the columns given.
void FillResultList(ui::FlexGrid &grid, core::Recordset &records, const QVector<ResultColumn> &columns);

} // namespace results
