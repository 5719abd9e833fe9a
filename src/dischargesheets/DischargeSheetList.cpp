// Tab 0: the station's patients for discharge or discharged today, choosing
// one, and what entering the list tab does.

#include "dischargesheets/DischargeSheetWindow.h"

#include "components/clsPhoneme.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "dischargesheets/dischargesheetdata.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace dischargesheets {

namespace {

// Fills the patient list, colours its rows by discharge state, and turns a double click on a row
// into a loaded sheet on tab 1. LoadDischargeList keeps each patient's admission and discharge
// dates in m_listDates under the grid row number, and the double click reads them from there
// instead of parsing cell text. The row's text colour carries the state: mshFlexDcrList_EnterCell
// reads it back to colour the selection. Choosing a patient first empties the boxes, then sets the
// ID boxes, and only then loads, since the reads take their keys from those boxes.
constexpr int kListCols = 9;
constexpr int kListWidths[kListCols] = {0, 1000, 1000, 3000, 2150, 2150, 0, 0, 0};
constexpr int kColIdNum = 1, kColName = 3, kColDischarged = 4;
// The procedure's names as it spells them; the list shows them as its headings.
const char *const kHeadings[kListCols - 1] = {"IDNum",    "HospNum",        "Patient Name", "Discharge Date",
                                              "Notice Date", "Admitted", "Admission Date", "Room"};
const QString kDateTimeText = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QColor kOddRow(255, 255, 255);
const QColor kEvenRow(197, 226, 254);
const QColor kDischarged(192, 64, 0);
const QColor kForDischarge(0, 128, 0);

// Null, an invalid value and the zero date all become an invalid QDateTime, which textOf shows as
// blank.
QDateTime dateOf(const core::Field &field)
{
    if (field.isNull())
        return {};
    const QDateTime value = field.toDateTime();
    return value.isValid() && value != core::ZeroDate() ? value : QDateTime();
}

QString textOf(const QDateTime &value, const char *pattern)
{
    return value.isValid() ? legacy::FormatDate(value, QString::fromLatin1(pattern)) : QString();
}

} // namespace

// Redraw is off while the rows are built, and both the normal path and the error path must turn it
// on again.
void DischargeSheetWindow::LoadDischargeList()
{
    ui::FlexGrid *grid = mshFlexDcrList;
    m_listDates.clear();
    grid->Clear();
    grid->setRows(2);
    grid->setCols(kListCols);
    grid->setRedraw(false);
    for (int c = 0; c < kListCols; ++c)
        grid->setColWidth(c, kListWidths[c]);
    try {
        const core::Recordset rs = data::ReadPatientsForInstructions(core::StationCode);
        const bool empty = rs.RecordCount() == 0;
        grid->setDataSource(rs, ui::FlexGrid::Headings::Keep);
        // Columns, widths and headings are set again after the binding, so they hold whatever the
        // data source did to the grid.
        grid->setCols(kListCols);
        for (int c = 0; c < kListCols; ++c) {
            grid->setColWidth(c, kListWidths[c]);
            if (c > 0)
                grid->setTextMatrix(0, c, QString::fromLatin1(kHeadings[c - 1]));
        }
        if (empty) {
            grid->setRows(2);
            grid->setEnabled(false);
        } else {
            // The older window rewrites the hidden columns 6 and 7 as well.
            const int lastDateCol = IsNewer() ? 6 : 7;
            // rs is const, and the loop needs a recordset whose position it can move.
            core::Recordset rows = rs;
            int row = 1;
            // One entry more than there are patients, because grid row 0 is the heading: 3
            // patients give size 4 and use entries 1 to 3. An empty list leaves the size at 0, so
            // no row passes the range test of the double click.
            m_listDates.resize(rs.RecordCount() + 1);
            for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext(), ++row) {
                // Grid column 0 is not a field, so column c shows field c - 1: column 4 takes
                // field 3, the discharge date.
                for (int c = kColDischarged; c <= lastDateCol; ++c)
                    grid->setTextMatrix(row, c, textOf(dateOf(rows.Fields(c - 1)), "mm/dd/yyyy hh:mm:ss AM/PM"));
                m_listDates[row] = {dateOf(rows.Fields(QStringLiteral("Admission Date"))),
                                    dateOf(rows.Fields(QStringLiteral("Discharge Date")))};
            }
            grid->setEnabled(true);
        }
        for (int r = 1; r < grid->Rows(); ++r) {
            const QColor back = r % 2 ? kOddRow : kEvenRow;
            // Must follow the rewriting of the dates: a zero date has become blank by now and so
            // counts as still for discharge.
            const QColor fore =
                core::TrimBlanks(grid->TextMatrix(r, kColDischarged)).isEmpty() ? kForDischarge : kDischarged;
            for (int c = 1; c < grid->Cols(); ++c) {
                grid->setCellBackColor(r, c, back);
                grid->setCellForeColor(r, c, fore);
            }
        }
        grid->setRedraw(true);
    } catch (const std::exception &e) {
        // Falls back to a single disabled row; the double click refuses a disabled grid, so dates
        // left from a half-built list are not used.
        grid->setRows(2);
        grid->setEnabled(false);
        grid->setRedraw(true);
        modGlobals::ShowErrorMessage(e);
        return;
    }
    try {
        ReadHomeCarePlan();
        ApplyPrintSet();
        modGlobals::GetServerDate();
        SetPickersToServerDate();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (core::Parameters().AllowPrintHCPDraft())
        ShowPrintButtons();
}

void DischargeSheetWindow::mshFlexDcrList_DblClick()
{
    ui::FlexGrid *grid = mshFlexDcrList;
    const int row = grid->Row();
    if (!grid->isEnabled() || row < 1 || row >= m_listDates.size())
        return;
    try {
        modGlobals::GetServerDate();
        // Forgets the previous patient's sheet, so one without a saved sheet is compared with
        // blank values and does not inherit a TransNum.
        LoadedSheet = SheetValues();
        for (QLineEdit *box : {txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtAge, txtSex, txtCS, txtDoctors})
            box->clear();
        txtDCRInstructions->clear();
        ResetOwnBoxes();
        HidePatientBanner();
        // Nothing of a patient chosen before may stay where this one has no saved sheet or plan.
        txtFinalDiagnosis->clear();
        txtCheckUp->clear();
        // These two boxes may be absent in this window, hence the null tests.
        if (txtCheckInOn)
            txtCheckInOn->clear();
        if (txtDCROtherInsrtuctions)
            txtDCROtherInsrtuctions->clear();
        for (QLineEdit *box : {txtAge2, txtPhysician, txtSearch, txtDescID, txtDoc, txtReceivedBy, txtGuardian,
                               txtDiscNurse})
            box->clear();
        for (QPlainTextEdit *box : {txtActivityLevel, txtDietInstructions, txtTreatments, txtObserve, txtConsideration})
            box->clear();
        SetPickersToServerDate();

        const ListDates &dates = m_listDates.at(row);
        // One value fills two boxes: a time of 14:05:00 goes into the time box as 02:05:00 PM. A
        // patient not yet discharged gets blank discharge boxes.
        txtADMDate->setText(textOf(dates.admitted, "mm/dd/yyyy"));
        txtADMTime->setText(textOf(dates.admitted, "hh:mm:ss AM/PM"));
        txtDcrDate->setText(textOf(dates.discharged, "mm/dd/yyyy"));
        txtDcrTime->setText(textOf(dates.discharged, "hh:mm:ss AM/PM"));
        txtIDnum->setText(grid->TextMatrix(row, kColIdNum));
        const QString name = core::TrimBlanks(grid->TextMatrix(row, kColName));
        lblPatient->setText(name);
        imgPatient->show();
        lblPatient->show();
        txtName->setText(name);
        txtAdmNum->setText(grid->TextMatrix(row, kColIdNum));

        // LoadDischargeSheet reports its own errors and returns normally, so tab 1 opens even
        // after a failed load, but with the save choices hidden.
        LoadDischargeSheet();
        SpellCheckChosenSheet();
        SetListTabsEnabled(true);
        tabDcr->setTab(1);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void DischargeSheetWindow::mshFlexDcrList_EnterCell()
{
    ui::FlexGrid *grid = mshFlexDcrList;
    grid->setFocusRectVisible(false);
    const int row = grid->Row();
    if (row < 1)
        return;
    // Keeps the current cell in the ID column whichever cell was entered. A row in neither state
    // colour leaves the selection colour as it was.
    grid->setCol(kColIdNum);
    const QColor fore = grid->CellForeColor(row, kColIdNum);
    if (fore == kDischarged || fore == kForDischarge)
        grid->setForeColorSel(fore);
}

// Acts only on arriving at tab 0, so the move to tab 1 after a double click does not wipe the
// sheet just loaded.
void DischargeSheetWindow::tabDcr_Click(int)
{
    if (tabDcr->Tab() != 0)
        return;
    try {
        InitializeSheet();
        // Opened from the chart, the sheet stays reachable without a choice from the list;
        // otherwise tab 1 is closed until a patient is chosen.
        if (core::DCRSheetFromChart) {
            tabDcr->setTabEnabled(1, true);
            ApplyDraftSet();
        } else {
            tabDcr->setTabEnabled(1, false);
        }
        if (core::Parameters().AllowPrintHCPDraft())
            ShowPrintButtons();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Runs after the load, because it checks the text that the load has put into the boxes. The newer
// window is left out.
void DischargeSheetWindow::SpellCheckChosenSheet()
{
    if (IsNewer() || !core::Parameters().EnableSpellChecker() || !components::SpellChecker)
        return;
    components::SpellChecker->SpellCheck(txtDCRInstructions);
    components::SpellChecker->SpellCheck(txtDCRMedications);
}

void DischargeSheetWindow::cmdRefreshList_Click()
{
    Load();
}

void DischargeSheetWindow::imgLegend_Click(int)
{
    reject();
}

} // namespace dischargesheets
