#pragma once
// The rules of the discharge sheet's medication grid for the grid entry
// editor: its columns and their site layout, when a row is complete, where
// Enter goes and when Up or Down may move. The window gives the search
// button's placement; everything else of the grid's entry is here.

#include "ui/EntryPolicy.h"

#include <QString>
#include <QVector>

#include <functional>

namespace ui {
class FlexGrid;
class GridEntryEditor;
}

namespace dischargesheets {

class DischargeMedicationPolicy {
public:
    // Columns of the grid (0 holds the row number).
    enum Column { ColNumber = 0, ColDrug, ColDose, ColFrequency, ColDuration, ColTimeA, ColTimeB, ColTimeC, ColRemarks };

    // The site KRE keeps drug, frequency and remarks only.
    explicit DischargeMedicationPolicy(bool siteKRE);
    // The layout of the signed-on site (ClientCode).
    static DischargeMedicationPolicy ForSite();

    bool SiteKRE() const { return m_kre; }
    // The column where Enter wraps to the next row: 7, or 8 at KRE.
    int LastColumn() const { return m_kre ? ColRemarks : ColTimeC; }
    // Typed characters at most, by column 0..8 (0: no limit).
    static const QVector<int> &MaxLengths();

    // The captions and widths of the site, on a grid already cleared.
    void FormatGrid(ui::FlexGrid &grid) const;

    // A cell with at least one character counts as filled, blanks too.
    bool CompleteRow(const ui::FlexGrid &grid, int row) const;
    // Up and Down: not past the first or last row, not into a row without a
    // drug from beyond the Drugs column, nor down into a row without a
    // frequency from beyond the Frequency column.
    bool RowMoveAllowed(const ui::FlexGrid &grid, int row, int col, int targetRow) const;
    // Where Enter goes from a column that is not the last (the column itself: it stays).
    int NextColumn(int col) const;

    // The editor's policy. placeFind(editor, row, col) runs each time the
    // box is laid over a cell, for the search button of the Drugs column.
    ui::EntryPolicy Policy(std::function<void(ui::GridEntryEditor &, int row, int col)> placeFind) const;

private:
    bool m_kre = false;
};

} // namespace dischargesheets
