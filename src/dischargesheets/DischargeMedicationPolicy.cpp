/*
 * Holds the entry rules of the discharge medication grid in two layouts, chosen by one site flag.
 * FormatGrid lays out the columns, and Policy packs the same object's rules into callbacks for the
 * grid's entry editor. Those callbacks decide when a row is complete, which column follows Enter
 * and whether the cursor may change rows. Both layouts share the same column numbers, so a change
 * to the columns must be carried through the captions, the length table and the rules together.
 */
#include "dischargesheets/DischargeMedicationPolicy.h"

#include "core/modSettings.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

namespace dischargesheets {

namespace {

// The captions carry trailing blanks that give the columns their first widths.
QString padded(const char *caption, int width) { return QString::fromLatin1(caption).leftJustified(width, QLatin1Char(' ')); }

// Nothing is trimmed, so a cell holding only blanks counts as filled.
bool filled(const ui::FlexGrid &grid, int row, int col) { return !grid.TextMatrix(row, col).isEmpty(); }

} // namespace

DischargeMedicationPolicy::DischargeMedicationPolicy(bool siteKRE) : m_kre(siteKRE) {}

DischargeMedicationPolicy DischargeMedicationPolicy::ForSite()
{
    return DischargeMedicationPolicy(modSettings::ClientCode == QLatin1String("KRE"));
}

// Indexed by grid column and shared by both layouts: Drugs is column 1 with 200, Frequency column
// 3 with 50. The list is static, so the returned reference stays valid.
const QVector<int> &DischargeMedicationPolicy::MaxLengths()
{
    static const QVector<int> lengths{0, 200, 20, 50, 50, 20, 20, 20, 0};
    return lengths;
}

void DischargeMedicationPolicy::FormatGrid(ui::FlexGrid &grid) const
{
    QStringList captions{padded("#", 1),         padded("Drugs", 66),   padded("Dose", 9),
                         padded("Frequency", 14), padded("Duration", 13), padded("A", 9),
                         padded("P", 9),          padded("N", 9)};
    if (m_kre)
        captions << QStringLiteral("Remarks");
    grid.setFormatString(captions.join(QLatin1Char('|')));
    if (!m_kre)
        return;
    // The unused columns are hidden by zero width instead of being left out, which keeps Remarks
    // at column 8 and the other numbers unchanged. This has to follow setFormatString, which sets
    // the widths from the captions.
    for (int c : {int(ColDose), int(ColDuration), int(ColTimeA), int(ColTimeB), int(ColTimeC)})
        grid.setColWidth(c, 0);
    grid.setColWidth(ColRemarks, 4000);
}

bool DischargeMedicationPolicy::CompleteRow(const ui::FlexGrid &grid, int row) const
{
    if (!filled(grid, row, ColDrug) || !filled(grid, row, ColFrequency))
        return false;
    // Dose, duration and times are hidden in this layout, so requiring them would leave no row
    // complete. Remarks may stay empty.
    if (m_kre)
        return true;
    // One of the three times is enough, but dose and duration are both required.
    return filled(grid, row, ColDose) && filled(grid, row, ColDuration) &&
           (filled(grid, row, ColTimeA) || filled(grid, row, ColTimeB) || filled(grid, row, ColTimeC));
}

bool DischargeMedicationPolicy::RowMoveAllowed(const ui::FlexGrid &grid, int row, int col, int targetRow) const
{
    // Row 0 is the heading, so valid targets run from 1 to Rows() - 1.
    if (targetRow < 1 || targetRow >= grid.Rows())
        return false;
    // Columns past the drug are reachable only in rows that name one. For example, moving from
    // Duration to a row with a drug but no frequency is refused going down and allowed going up.
    if (col > ColDrug && !filled(grid, targetRow, ColDrug))
        return false;
    // Only going down looks at the frequency of the row it goes to.
    if (targetRow > row && col > ColFrequency && !filled(grid, targetRow, ColFrequency))
        return false;
    return true;
}

int DischargeMedicationPolicy::NextColumn(int col) const
{
    if (!m_kre)
        return col < LastColumn() ? col + 1 : col;
    // The steps jump over the hidden columns, from drug to frequency to remarks; any other column,
    // remarks included, returns itself and so ends the row.
    switch (col) {
    case ColDrug:
        return ColFrequency;
    case ColFrequency:
        return ColRemarks;
    default:
        return col;
    }
}

ui::EntryPolicy DischargeMedicationPolicy::Policy(
    std::function<void(ui::GridEntryEditor &, int row, int col)> placeFind) const
{
    // The callbacks capture this copy by value, so they stay valid after the policy object they
    // came from is gone.
    const DischargeMedicationPolicy rules = *this;
    ui::EntryPolicy p;
    p.lastServedColumn = LastColumn();
    for (int c = 0; c <= LastColumn(); ++c)
        p.columns.append(ui::EntryColumn{MaxLengths().value(c), ui::KeyFilter::None, ui::PromptMode::Keep});
    // Only the number column is closed to the box.
    p.exemptSize = 1;
    p.exemptConsulted = 1;
    p.completeRow = [rules](const ui::GridEntryEditor &e, int row) { return rules.CompleteRow(*e.Grid(), row); };

    // Typed text reaches a cell only by Enter; a row is appended only from
    // the last column, by Enter or by leaving it.
    p.onEnter = [rules](ui::GridEntryEditor &e, int row, int col, const QString &text) {
        // The text must be stored before the row is tested, because CompleteRow reads the grid. If
        // the only time is the one just typed in the last column, testing first would find the row
        // incomplete.
        e.Grid()->setTextMatrix(row, col, text);
        if (col == rules.LastColumn() && e.CompleteRow(row))
            e.AddRow(row);
        return ui::EnterResult::Done;
    };
    // No column lies below 0, which leaves adding a row on Enter to onEnter above.
    p.enterAddRowBelowColumn = 0;
    p.enterNextColumn = [rules](const ui::GridEntryEditor &, int, int col) { return rules.NextColumn(col); };
    p.leaveAddRowBelowColumn = LastColumn() + 1;
    p.leaveAddRowAllowed = [rules](const ui::GridEntryEditor &, int, int col) { return col == rules.LastColumn(); };
    p.numbering = ui::RowNumbering::EveryRow;

    p.navigationKeys = ui::NavEnter | ui::NavUp | ui::NavDown;
    p.rowMoveAllowed = [rules](const ui::GridEntryEditor &e, int row, int col, int target) {
        return rules.RowMoveAllowed(*e.Grid(), row, col, target);
    };
    p.clickEntersCell = true;
    p.selectOnCellEntry = false;
    p.quietCellEntryErrors = true;
    p.afterPlaced = [placeFind = std::move(placeFind)](ui::GridEntryEditor &e, int row, int col, bool) {
        // An empty std::function throws when called, so a caller may pass none only because of
        // this test.
        if (placeFind)
            placeFind(e, row, col);
    };

    // The sheet keeps what is typed as typed: no apostrophe dropped, no
    // delete key, no duplicate check.
    p.dropApostrophe = false;
    p.windowKeyPreview = false;
    p.deleteKey = false;
    p.promptOnPlace = false;
    p.errorSource = QStringLiteral("frmDCRInstructionMedicationSheetNew");
    return p;
}

} // namespace dischargesheets
