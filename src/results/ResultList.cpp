/*
 * Lays out a result grid and then copies a recordset into it cell by cell. ResetResultList has to
 * run first, because FillResultList looks at row 1 to learn whether the grid is still empty;
 * without the reset, new records are appended below the old ones.
 */
#include "results/ResultList.h"

#include "core/Database.h"
#include "ui/FieldText.h"
#include "ui/FlexGrid.h"
#include "ui/RtfReader.h"

namespace results {

void ResetResultList(ui::FlexGrid &grid, const ResultListLayout &layout)
{
    grid.Clear();
    grid.setCols(layout.cols);
    grid.setRows(2);
    grid.setFormatString(layout.format);
    // The format string gives as many columns as it has headings.
    if (grid.Cols() != layout.cols)
        grid.setCols(layout.cols);
    grid.setColWidth(0, 1);
    const int first = grid.ColWidth(0);
    for (int c = 1; c < layout.cols && c - 1 < layout.widths.size(); ++c)
        grid.setColWidth(c, first + layout.widths.at(c - 1));
}

void FillResultList(ui::FlexGrid &grid, core::Recordset &records, const QVector<ResultColumn> &columns)
{
    // The caller's redraw setting is put back at the end, so a grid that was already frozen stays
    // frozen.
    const bool redraw = grid.Redraw();
    grid.setRedraw(false);
    for (records.MoveFirst(); !records.EOF_(); records.MoveNext()) {
        int row = 1;
        if (!grid.TextMatrix(1, 1).isEmpty()) {
            grid.setRows(grid.Rows() + 1);
            row = grid.Rows() - 1;
        }
        for (const ResultColumn &c : columns) {
            const core::Field f = records.Fields(c.field);
            grid.setTextMatrix(row, c.col,
                               c.storedText ? ui::RtfReader::PlainText(f.isNull() ? QString() : f.text())
                                            : ui::FieldText(f));
        }
    }
    grid.setRedraw(redraw);
}

} // namespace results
