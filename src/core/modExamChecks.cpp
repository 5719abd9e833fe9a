/*
 * Checks exams, items and requests for order entry and keeps the profile and order grids in step.
 * Most checks ask the database, tell the user in a message box and return a flag. LoadProfileExams
 * fills the profile grid with exam ID, exam name, profile ID and profile name in columns 1 to 4,
 * and the profile checks and removals rely on that layout. In the grids row 0 is the header, and
 * the last data row is blanked, not removed. Only HasNotAdministeredMeds traps errors; elsewhere
 * they reach the caller.
 */
#include "core/modExamChecks.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/LookupHelpers.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"

#include <QAbstractButton>

#include <cmath>
#include <exception>
#include <optional>

namespace modGlobals {

using core::Db;
using core::lookup::MessageText;
using core::lookup::Trim;

namespace {

// Orders and profile grids keep one data row; header and one empty row count as empty.
bool IsEmptyGrid(const core::GridReader &grid)
{
    // Column 1 of the first data row alone decides; text in other columns does not count.
    return grid.Rows() == 2 && grid.TextMatrix(1, 1).isEmpty();
}

// Tells the removal loops to blank the row instead of removing it. With three or more rows both
// this and IsEmptyGrid are false.
bool IsOnlyFilledRow(const core::GridReader &grid)
{
    return grid.Rows() == 2 && !grid.TextMatrix(1, 1).isEmpty();
}

// The first ProcessDate of an exam or item processed today, or nothing.
std::optional<QString> ProcessedTodayAt(const QString &idNum, const QString &id, const QString &departmentCode)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..Nurse_CheckExam_Posted"),
                                       {Trim(idNum), Trim(id), Trim(departmentCode)});
    if (rs.EOF_())
        return std::nullopt;
    return Trim(MessageText(rs.Fields(QStringLiteral("ProcessDate"))));
}

// Both column bounds are inclusive. A grid of 5 columns asked for 1 to 11 has 1 to 4 cleared, and
// a first column beyond the grid clears nothing.
void ClearCells(core::Grid &grid, int row, int firstCol, int lastCol)
{
    // A narrower grid has no further columns to clear.
    lastCol = std::min(lastCol, grid.Cols() - 1);
    for (int c = firstCol; c <= lastCol; ++c)
        grid.SetTextMatrix(row, c, QString());
}

// The legacy integer conversion of a list index held in a cell.
int ListIndexOf(const QString &cell)
{
    bool ok = false;
    const double d = Trim(cell).toDouble(&ok);
    if (!ok)
        throw core::DbError(QStringLiteral("Type mismatch"));
    // Under the default rounding mode halves go to the even number: "2.5" gives 2 and "3.5" gives
    // 4. A blank cell has already thrown above.
    return int(std::nearbyint(d));
}

// Answers 1 unless the exam is a procedure with open quantity and has a maximum on record. Flags 1
// and 1 with maxqty 5 give 5; with openquantity 0 the same exam gives 1. The statement must take
// the exam ID as its one parameter and return all three columns.
double MaxQty(const QString &statement, const QString &examID)
{
    core::Recordset rs = Db().Open(statement, {Trim(examID)});
    if (rs.EOF_())
        return 1;
    const int isProcedure = rs.Fields(QStringLiteral("Isprocedure")).toIntOr(0);
    const int openQuantity = rs.Fields(QStringLiteral("Openquantity")).toIntOr(0);
    if (isProcedure == 1 && openQuantity == 1) {
        const core::Field maxQty = rs.Fields(QStringLiteral("MaxQty"));
        return maxQty.isNull() ? 1 : maxQty.toDouble();
    }
    return 1;
}

} // namespace

// True means a request was found and the user has been told. The message offers only OK, so the
// user is given no choice to go on here.
bool CheckExamRequested(const QString &idNum, const QString &examID, const QString &departmentCode)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..Nurse_CheckExamStatus"),
                                       {Trim(idNum), Trim(examID), Trim(departmentCode)});
    if (rs.EOF_())
        return false;
    const QString requested = Trim(MessageText(rs.Fields(QStringLiteral("Requestdate"))));
    core::MsgBox(core::PendingExamMessageHead + requested + core::PendingExamMessageTail, core::vbOKOnly,
                 QStringLiteral("Confirmation"));
    return true;
}

// True only when the exam was processed today and the user answers No to repeating it. Yes gives
// the same false as an exam not processed at all, so the caller needs no second question.
bool CheckExamProcessedToday(const QString &idNum, const QString &examID, const QString &departmentCode)
{
    const auto at = ProcessedTodayAt(idNum, examID, departmentCode);
    if (!at)
        return false;
    const int answer = core::MsgBox(QStringLiteral("This Request has been PROCCESSED TODAY AT ") + *at +
                                        QStringLiteral("! Do you wish to REPEAT it ?"),
                                    core::vbYesNo | core::vbCritical, QStringLiteral("Confirmation "));
    return answer == core::vbNo;
}

// Uses the same procedure and the same meaning of the answer as CheckExamProcessedToday; only the
// wording shown to the user differs.
bool CheckItemPostedToday(const QString &idNum, const QString &itemID, const QString &departmentCode)
{
    const auto at = ProcessedTodayAt(idNum, itemID, departmentCode);
    if (!at)
        return false;
    const int answer = core::MsgBox(QStringLiteral("This item has been POSTED TODAY AT ") + *at +
                                        QStringLiteral(". Do you wish to REPEAT it ?"),
                                    core::vbYesNo | core::vbCritical, QStringLiteral("Confirmation"));
    return answer == core::vbNo;
}

// The number of rows decides the result. One row gives its code and description, and none gives
// code "0" with "None". Several give empty strings and leave HasSeveralSpecimens set, as no single
// specimen can be named. The code goes both to the reference parameter and to the global
// ExamSpecimenCode, and the two must stay equal.
QString GetLabExamSpecimen(const QString &examID, QString &specimenCode)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_GetLabExam_Specimen"), {Trim(examID)});
    const int count = rs.RecordCount();
    // Set on every call, so the flag of an exam looked up earlier does not linger.
    core::HasSeveralSpecimens = count > 1;
    if (count > 1) {
        core::ExamSpecimenCode = QString();
        specimenCode = QString();
        return QString();
    }
    if (count == 0) {
        core::ExamSpecimenCode = QStringLiteral("0");
        specimenCode = QStringLiteral("0");
        return QStringLiteral("None");
    }
    const QString code = rs.text(QStringLiteral("Code"));
    core::ExamSpecimenCode = code;
    specimenCode = code;
    return rs.text(QStringLiteral("Description"));
}

// Sets the routine (0) and stat (1) options of the remarks window from the exam's own setting. An
// exam without a row leaves the buttons as they were.
void SetLabExamPriority(const QString &examID, core::RemarksWindow &remarks)
{
    // One statement: the exam's setting with the server's weekday (Sunday 1 ..
    // Saturday 7) and whether it is later than 17:00:00 today.
    core::Recordset rs = Db().Open(QStringLiteral(
        "SELECT coalesce(stat, '') AS stat, "
        "       extract(dow FROM station.getdate())::int + 1 AS dayofweek, "
        "       CASE WHEN station.getdate() > date_trunc('day', station.getdate()) + interval '17 hours' "
        "            THEN 'T' ELSE 'F' END AS after5 "
        "FROM build_file.tbcolabexam WHERE labexamid = ?"),
        {examID});
    if (rs.EOF_())
        return;
    QAbstractButton *routine = remarks.Option1(0);
    QAbstractButton *stat = remarks.Option1(1);
    // Both buttons must exist: the assertion is compiled out of release builds, and the lines
    // below use the pointers directly.
    Q_ASSERT(routine && stat);
    const QString setting = rs.text(QStringLiteral("Stat"));
    // "Y" and "N" force the choice by disabling the other button. Any other setting leaves both
    // enabled and only preselects one, which the user may change.
    if (setting == QLatin1String("Y")) {
        stat->setChecked(true);
        routine->setEnabled(false);
        stat->setEnabled(true);
    } else if (setting == QLatin1String("N")) {
        routine->setChecked(true);
        stat->setEnabled(false);
        routine->setEnabled(true);
    } else {
        routine->setEnabled(true);
        stat->setEnabled(true);
        // Saturday selects stat at any hour. On a Tuesday 17:00:00 still selects routine and
        // 17:00:01 selects stat; Sunday is day 1 and follows the same clock.
        if (rs.Fields(QStringLiteral("DayofWeek")).toInt() == 7 || rs.text(QStringLiteral("AFter5")) == QLatin1String("T"))
            stat->setChecked(true);
        else
            routine->setChecked(true);
    }
}

// Appends to whatever the grid already holds, so a caller wanting only this profile must empty it
// first. Returns false when the profile has no exams, with the grid untouched.
bool LoadProfileExams(const QString &examID, core::Grid &profileGrid)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_ProfileList"), {Trim(examID)});
    bool any = false;
    while (!rs.EOF_()) {
        int row = 1;
        // A blank first data row is filled before rows are added. Three exams loaded into an empty
        // grid thus take rows 1 to 3, and Rows() becomes 4.
        if (!profileGrid.TextMatrix(1, 1).isEmpty()) {
            profileGrid.AddRow();
            row = profileGrid.Rows() - 1;
        }
        profileGrid.SetTextMatrix(row, 1, rs.text(QStringLiteral("ExamID")));
        profileGrid.SetTextMatrix(row, 2, rs.text(QStringLiteral("ExamName")));
        profileGrid.SetTextMatrix(row, 3, rs.text(QStringLiteral("ProfileID")));
        profileGrid.SetTextMatrix(row, 4, rs.text(QStringLiteral("ProfileName")));
        any = true;
        rs.MoveNext();
    }
    return any;
}

// Stops at the first match, so one message appears even when several ordered exams belong to the
// profile. The orders grid's exam ID column is a parameter because it is not the same in every
// grid; the profile grid's is fixed at 1.
bool CheckOrdersInProfile(const core::GridReader &profileGrid, const core::GridReader &ordersGrid,
                          int examIDColumn)
{
    for (int r = 1; r < ordersGrid.Rows(); ++r) {
        for (int p = 1; p < profileGrid.Rows(); ++p) {
            if (Trim(profileGrid.TextMatrix(p, 1)) == Trim(ordersGrid.TextMatrix(r, examIDColumn))) {
                core::MsgBox(QStringLiteral("The Exam ") + Trim(profileGrid.TextMatrix(p, 2)) +
                                 QStringLiteral(" in the ORDER LIST is included in this Profile(") +
                                 Trim(profileGrid.TextMatrix(p, 4)) + QStringLiteral(")"),
                             core::vbExclamation, QStringLiteral("Notification"));
                return true;
            }
        }
    }
    return false;
}

// Removes every order whose exam is in the profile. Removing a row shifts those below it, so each
// removal ends both loops and the scan starts again at row 1. It finishes after a pass that
// removes nothing.
void RemoveProfileExamsFromOrders(const core::GridReader &profileGrid, core::Grid &ordersGrid, int examIDColumn)
{
    bool restart = true;
    while (restart) {
        restart = false;
        for (int r = 1; r < ordersGrid.Rows() && !restart; ++r) {
            for (int p = 1; p < profileGrid.Rows(); ++p) {
                // Once the last order has been blanked, the remaining profile rows are skipped
                // here instead of being compared with a blank ID.
                if (IsEmptyGrid(ordersGrid))
                    continue;
                if (Trim(ordersGrid.TextMatrix(r, examIDColumn)) != Trim(profileGrid.TextMatrix(p, 1)))
                    continue;
                // Only the layout with the exam ID in column 2 keeps a list index in column 11 and
                // the catalogue text in column 10. This has to run before the row is cleared or
                // removed, since both cells are lost then.
                if (examIDColumn == 2 && !ordersGrid.TextMatrix(r, 11).isEmpty()) {
                    // The order leaves the grid: its catalogue line goes back into the list.
                    core::ChartWindow *chart = core::Chart();
                    if (chart) {
                        const int index = ListIndexOf(ordersGrid.TextMatrix(r, 11));
                        // Checked before the list or this row is touched, so a bad index leaves
                        // both as they are; orders removed in earlier passes stay removed.
                        if (index < 0 || index >= chart->LaboratoryListCount())
                            throw core::DbError(QStringLiteral("Invalid procedure call or argument"));
                        chart->RemoveLaboratoryListItem(index);
                        chart->AddLaboratoryListItem(ordersGrid.TextMatrix(r, 10));
                    }
                }
                if (IsOnlyFilledRow(ordersGrid)) {
                    // Column 0 is left alone. Wider grids also have columns 12 to 15 cleared, as
                    // far as they exist: with 14 columns that means 12 and 13.
                    ClearCells(ordersGrid, 1, 1, 11);
                    if (ordersGrid.Cols() > 12)
                        ClearCells(ordersGrid, 1, 12, 15);
                } else {
                    // With row 2 gone, the former row 3 is now row 2; going on with the old index
                    // would skip it.
                    ordersGrid.RemoveRow(r);
                    restart = true;
                    break;
                }
            }
        }
    }
}

// The exam ID is compared as passed and only the grid cell is trimmed, so the caller must hand it
// over without surrounding blanks.
bool CheckExamInProfile(const QString &examID, const core::GridReader &profileGrid)
{
    for (int p = 1; p < profileGrid.Rows(); ++p) {
        if (examID == Trim(profileGrid.TextMatrix(p, 1))) {
            core::MsgBox(QStringLiteral("This Exam ") + Trim(profileGrid.TextMatrix(p, 2)) +
                             QStringLiteral(" is included in this Profile(") + Trim(profileGrid.TextMatrix(p, 4)) +
                             QStringLiteral(")"),
                         core::vbExclamation, QStringLiteral("Notification"));
            return true;
        }
    }
    return false;
}

// Matches column 3 and removes every row that fits. In a grid filled by LoadProfileExams that
// column holds the profile ID, so a profile's ID takes out all its exams at once. As in
// RemoveProfileExamsFromOrders, each removal restarts the scan because the rows have shifted.
void RemoveExamFromGrid(const QString &examID, core::Grid &grid)
{
    const QString id = Trim(examID);
    bool restart = true;
    while (restart) {
        restart = false;
        for (int r = 1; r < grid.Rows(); ++r) {
            if (IsEmptyGrid(grid))
                continue;
            if (Trim(grid.TextMatrix(r, 3)) != id)
                continue;
            if (IsOnlyFilledRow(grid)) {
                // These are the four columns that LoadProfileExams writes; a column added there
                // must be cleared here too.
                ClearCells(grid, 1, 1, 4);
            } else {
                grid.RemoveRow(r);
                restart = true;
                break;
            }
        }
    }
}

// True means the request may not be revoked and the user has been told why. The station is
// compared before the status, so a request from elsewhere is reported as such even if it was
// already revoked or processed. An unknown request or any status but R and X gives false without a
// message.
bool CheckRequestLocked(const QString &requestNumber)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Request"), {Trim(requestNumber)});
    if (rs.EOF_())
        return false;
    // A Null date becomes empty text instead of failing. Times use the 12-hour clock: 14:05:09 is
    // shown as 02:05:09 PM.
    const auto stamp = [&rs](const QString &name) {
        const core::Field f = rs.Fields(name);
        return f.isNull() ? QString() : f.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    };
    QString text;
    const QString stationID = rs.text(QStringLiteral("StationID"));
    const QString status = rs.text(QStringLiteral("RecordStatus"));
    if (Trim(stationID) != Trim(core::StationCode)) {
        // With this setting on, another station's request is let through at once and its status is
        // not looked at.
        if (modSettings::IsAllowRoomTransferWithPendingRequest)
            return false;
        text = QStringLiteral("You can't revoked item(s)/exam(s) requested from station: ") + stationID;
    } else if (status == QLatin1String("R")) {
        text = QStringLiteral("Item(s)/exam(s) requested has been revoked By: ") + rs.text(QStringLiteral("RevokeBy")) +
               QStringLiteral(" at ") + stamp(QStringLiteral("RevokeDate"));
    } else if (status == QLatin1String("X")) {
        text = QStringLiteral("Item(s)/exam(s) requested has been processed By: ") +
               rs.text(QStringLiteral("ProcessBy")) + QStringLiteral(" at ") + stamp(QStringLiteral("ProcessDate"));
    } else {
        return false;
    }
    core::MsgBox(text, core::vbInformation, QStringLiteral("Notification"));
    return true;
}

// This and the two functions below differ only in table and key column; the rule for the quantity
// is kept in MaxQty, so a change there reaches all three.
double GetLabExamMaxQty(const QString &examID)
{
    return MaxQty(QStringLiteral("SELECT isprocedure, openquantity, maxqty FROM build_file.tbcolabexam "
                                 "WHERE labexamid = ?"),
                  examID);
}

double GetXrayExamMaxQty(const QString &examID)
{
    return MaxQty(QStringLiteral("SELECT isprocedure, openquantity, maxqty FROM build_file.tbcoxrayexam "
                                 "WHERE xrayexamid = ?"),
                  examID);
}

double GetUltrasoundExamMaxQty(const QString &examID)
{
    return MaxQty(QStringLiteral("SELECT isprocedure, openquantity, maxqty FROM build_file.tbcoultraexam "
                                 "WHERE ultraexamid = ?"),
                  examID);
}

// True only when the procedure returns a row with Unused above 0, so 0.5 counts while 0 and Null
// do not. Errors are shown here and answered with false, so a caller cannot tell "none" from
// "could not be checked" by the result.
bool HasNotAdministeredMeds(const QString &idNum, const QString &itemID, qint16 mode)
{
    try {
        core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..Check_NotAdministeredMeds"),
                                           {idNum, itemID, int(mode)});
        if (rs.EOF_())
            return false;
        const core::Field unused = rs.Fields(QStringLiteral("Unused"));
        return !unused.isNull() && unused.toDouble() > 0;
    } catch (const core::DbError &e) {
        // The server's error code stands where the legacy error number stood.
        core::MsgBox(e.description() + QStringLiteral("  ") + e.sqlState(), core::vbCritical,
                     QStringLiteral("Warning"));
        return false;
    } catch (const std::exception &e) {
        core::MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("  "), core::vbCritical, QStringLiteral("Warning"));
        return false;
    }
}

} // namespace modGlobals
