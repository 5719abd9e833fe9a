/*
 * Saves the rows of an assessment grid as charge lines under one slip number, prints the slip, and
 * lists, reprints and revokes assessments already saved. A save goes through the grid checks, the
 * questions and the user validation, then takes the number, writes the lines in one transaction,
 * and only after the commit clears the grid and prints. The clinical and cash windows share this
 * path and differ by the style structs filled here. The validated user, the server date, the
 * requesting doctor and the slip remark travel through core globals, so the step that sets one
 * must run before the step that reads it. Reprint and revoke act on the current row of the list,
 * and a revoke loads the list again.
 */
#include "assessments/AssessmentSave.h"

#include "assessments/AssessmentWindow.h"
#include "charges/chargesavedata.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"
#include "reports/modReports.h"
#include "requests/frmRequestingDoctor.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

using core::TrimBlanks;

namespace assessments {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QString kSlipTemplate = QStringLiteral("\\Reports\\Assessment_Slip_BlankForm.rpt");

void Notify(const QString &text, int icon) { core::MsgBox(text, icon, kNotification); }

QString ErrorText(const std::exception &e)
{
    // A DbError supplies its own description; other exceptions give what(), read as UTF-8.
    const auto *db = dynamic_cast<const core::DbError *>(&e);
    return db ? db->description() : QString::fromUtf8(e.what());
}

// The checks of the Part's order, before any dialog.
bool GridReadyToSave(const AssessmentSaveWindow &w, const AssessmentSaveStyle &style)
{
    AssessmentWindow &f = *w.frame;
    ui::FlexGrid *g = f.mshflexEntry;
    const AssessmentColumns &c = style.columns;
    // Row 0 holds the headings, so two rows mean a single entry row. Only then does a blank
    // department alone refuse the save; longer grids are judged by their descriptions below.
    if (g->Rows() == 2 && TrimBlanks(g->TextMatrix(1, c.dept)).isEmpty()) {
        Notify(style.blankText, core::vbExclamation);
        g->setFocus();
        return false;
    }
    QString descriptions;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString description = g->TextMatrix(r, c.description);
        // The first described row without a quantity ends the check. Neither text is trimmed here,
        // so a quantity of one space counts as entered.
        if (!description.isEmpty() && g->TextMatrix(r, c.quantity).isEmpty()) {
            Notify(QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."),
                   core::vbInformation);
            f.txtEntry->hide();
            f.txtEntry->clear();
            return false;
        }
        // Joined only to learn whether any row has a description; the text itself is not used
        // further.
        descriptions += description;
    }
    if (TrimBlanks(descriptions).isEmpty()) {
        Notify(style.blankDataText.isEmpty() ? style.blankText : style.blankDataText, core::vbExclamation);
        g->setFocus();
        return false;
    }
    // Incomplete rows are skipped; a grid without any complete row would
    // otherwise take a number for nothing.
    bool anyComplete = false;
    // This is the same callback the write loop of SaveAssessment asks, so both agree on which rows
    // count. The loop condition stops it at the first complete row.
    for (int r = 1; r < g->Rows() && !anyComplete; ++r)
        anyComplete = w.completeRow(r);
    if (!anyComplete) {
        Notify(style.noCompleteText, core::vbExclamation);
        g->setFocus();
        return false;
    }
    return true;
}

// A negative column stands for one the window doesn't keep and reads as blank, as remarks does
// with the cash style's -1.
QString Cell(const ui::FlexGrid *g, int row, int col) { return col < 0 ? QString() : g->TextMatrix(row, col); }

// The requesting doctor's values of a line: how many of them the entry
// procedure is sent, 2 unless counted.
struct DoctorValues {
    QString code;
    QString name;
    // 0 sends neither value, 1 the code, 2 both. Where parameters aren't counted it stays 2 even
    // if no doctor was asked for: blanks are then sent, which keeps remarks and specimen in their
    // positions.
    int sent = 2;
};

// One complete row: the line, its part of the slip remark, its oxygen readings.
void WriteLine(const AssessmentWindow &f, const AssessmentColumns &c, int r, const QString &number,
               const QString &when, const DoctorValues &doctor)
{
    const ui::FlexGrid *g = f.mshflexEntry;
    QVariantList v{f.txtPno->text(),          f.txtId->text(),       f.txtPatient->text(),
                   when,                      g->TextMatrix(r, c.item), g->TextMatrix(r, c.quantity),
                   number,                    g->TextMatrix(r, c.amount), core::ValidatedUserID,
                   g->TextMatrix(r, c.dept)};
    if (doctor.sent >= 1)
        v << doctor.code;
    if (doctor.sent >= 2)
        v << doctor.name;
    // The remarks column decides for both values: with it, specimen is sent too, blank if the
    // window has none; without it, neither is sent.
    if (c.remarks >= 0)
        v << Cell(g, r, c.remarks) << Cell(g, r, c.specimen);
    core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_AssessmentEntry"), v);
    // Readings are stored only for a line of department OX whose flag is above 0. This runs inside
    // the caller's transaction, after the line itself.
    if (TrimBlanks(g->TextMatrix(r, c.dept)) == QLatin1String("OX") &&
        legacy::Val(TrimBlanks(g->TextMatrix(r, c.oxygenFlag))) > 0) {
        charges::data::SaveOxygenMonitoring(
            TrimBlanks(f.txtId->text()), number, TrimBlanks(g->TextMatrix(r, c.item)),
            legacy::Val(TrimBlanks(g->TextMatrix(r, c.initialReading))),
            legacy::Val(TrimBlanks(g->TextMatrix(r, c.lastReading))), TrimBlanks(g->TextMatrix(r, c.quantity)),
            TrimBlanks(g->TextMatrix(r, c.amount)), legacy::Val(TrimBlanks(g->TextMatrix(r, c.tank))),
            core::ValidatedUserID, core::StationCode);
    }
}

} // namespace

AssessmentSaveStyle ClinicalSaveStyle()
{
    // Fields not set here keep the struct's defaults: no confirmation question, doctor values not
    // counted, remarks and specimen read from the grid, and a joined slip remark.
    AssessmentSaveStyle s;
    s.blankText = QStringLiteral("Can't save a blank assessment! Please enter charges first.");
    s.noCompleteText = QStringLiteral("Can't save the assessment! No item is complete.");
    // The typo is the system's own.
    s.validationQuestion = QStringLiteral("You have entered invalid user informtion. Entered charges were not saved! \r\n"
                                          "Are you sure you want to save these charges?");
    s.slipCaption = QStringLiteral("Print Assessment Slip");
    s.slipFailedText = QStringLiteral("The assessment was saved, but its slip could not be printed: ");
    // The parameter is read whenever a style is built, so a style held for long keeps the earlier
    // answer.
    s.askRequestingDoctor = core::Parameters().ClinAssessRequireDx();
    s.errorSource = QStringLiteral("frmAssessmentClinical");
    return s;
}

QString JoinSlipRemark(const QList<QPair<QString, QString>> &lines)
{
    QString remark;
    for (const auto &line : lines) {
        // The comma goes before every part but the first. Each part begins with "FOR", so the
        // remark is blank only before the first one. Lines are not merged by department: (LB,
        // fasting) and (LB, blank) give "FOR LB: fasting, FOR LB: ".
        if (!TrimBlanks(remark).isEmpty())
            remark += QStringLiteral(", ");
        remark += QStringLiteral("FOR ") + line.first + QStringLiteral(": ") + line.second;
    }
    return remark;
}

bool SaveAssessment(const AssessmentSaveWindow &w, const AssessmentSaveStyle &style)
{
    AssessmentWindow &f = *w.frame;
    ui::FlexGrid *g = f.mshflexEntry;
    const AssessmentColumns &c = style.columns;
    if (!GridReadyToSave(w, style))
        return false;
    if (!style.confirmQuestion.isEmpty() &&
        core::MsgBox(style.confirmQuestion, core::vbYesNo | core::vbInformation, style.confirmTitle) != core::vbYes)
        return false;
    DoctorValues doctor;
    if (style.askRequestingDoctor) {
        frmRequestingDoctor dialog(f.window());
        dialog.exec();
        // The dialog hands over its choice through these globals; copying them gives every line of
        // this save the same doctor.
        doctor.code = core::RequestingDoctorCode;
        doctor.name = core::RequestingDoctorName;
    }
    // Must precede the writes: the lines store core::ValidatedUserID and the slip prints it with
    // the name. Giving up here leaves the grid and the database as they were.
    if (!corewindows::ValidateUserLoop(style.validationQuestion, 0, core::vbInformation, style.validationTitle))
        return false;
    if (style.doctorByParameterCount) {
        // The procedure the save runs, asked once.
        const int params =
            modGlobals::GetProcedureParamCount(QStringLiteral("STATION"), QStringLiteral("sp_NUR_AssessmentEntry"));
        // A count of 13 or more sends code and name if the doctor was asked for, and only the code
        // if not. A count of 12 sends the code, 11 or fewer sends neither.
        doctor.sent = params > 12 && style.askRequestingDoctor ? 2 : (params > 11 ? 1 : 0);
    }

    QString number;
    QString when;
    QList<QPair<QString, QString>> remarks;
    try {
        modGlobals::GetServerDate();
        // Formatted once, so all lines and the slip carry the same time even if the writing takes
        // a while.
        when = legacy::FormatDate(core::ServerDate, kDateTime);
        // Cleared before anything can fail, so that a failed save doesn't leave the remark of an
        // earlier one behind.
        if (style.slipRemark)
            core::AssessmentRemarks.clear();
        number = core::TakeChargeSlipNumber(core::SlipNumberService::AssessmentSeries(f.txtId->text(),
                                                                                      style.allowLongFormat),
                                            core::SlipPrintTable::AssessPrint);
        // Opened only after the number is taken. An exception from any line skips the commit, so
        // the lines are stored together or not at all.
        core::Transaction t(core::Db());
        for (int r = 1; r < g->Rows(); ++r) {
            if (!w.completeRow(r))
                continue;
            WriteLine(f, c, r, number, when, doctor);
            // Collected only for rows actually written, so the slip's remark never mentions a
            // skipped row.
            remarks << qMakePair(g->TextMatrix(r, c.dept), Cell(g, r, c.remarks));
        }
        core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {number});
        t.commit();
    } catch (const std::exception &e) {
        // Nothing of the save stays; a number taken stays consumed.
        qDebug().noquote() << style.errorSource + QStringLiteral("_Save") << e.what();
        core::IsChargeSlipAllocated = false;
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    if (style.slipRemark)
        core::AssessmentRemarks = JoinSlipRemark(remarks);
    // Cleared after the commit but before printing: a failed print then can't leave saved rows in
    // the grid to be saved a second time.
    g->Clear();
    if (modSettings::IsPrintChargeSlip) {
        // Printing has its own try block because the lines are already committed. A failure here
        // only warns, and the save still returns true.
        try {
            PrintAssessmentSlip(f, number, when, style.slipRemark ? core::AssessmentRemarks : QString(),
                                QStringLiteral("ORIGINAL COPY"),
                                style.slipCaption, style.medicationSheetViewer);
        } catch (const std::exception &e) {
            qDebug().noquote() << style.errorSource + QStringLiteral("_PrintSlip") << e.what();
            Notify(style.slipFailedText + ErrorText(e), core::vbExclamation);
        }
    }
    // Runs whether or not the slip was printed, and after it, because the slip reads the window's
    // header boxes. The callback is optional, and calling an empty std::function would throw.
    if (w.reload)
        w.reload();
    return true;
}

void PrintAssessmentSlip(const AssessmentWindow &f, const QString &number, const QString &when, const QString &remark,
                         const QString &copyLabel, const QString &caption, bool medicationSheetViewer)
{
    // The report takes these by position, so the order and the repeats matter: the time is passed
    // twice, and the user's name twice alone and once behind the ID, as in "(1024) NAME". The
    // chart values come from core globals, not from the frame, so they must belong to the same
    // admission.
    const QVariantList values{
        number,
        f.txtPatient->text(),
        f.txtPno->text(),
        TrimBlanks(f.txtAge->text()) + QStringLiteral(" / ") + TrimBlanks(f.txtSex->text()),
        core::ChartMembership,
        core::CurrentCompany,
        f.txtRoom->text(),
        f.txtId->text(),
        when,
        when,
        f.txtDoctor2->text(),
        core::ChartAdmissionType,
        core::ValidatedUserName,
        QStringLiteral("(") + TrimBlanks(core::ValidatedUserID) + QStringLiteral(") ") + core::ValidatedUserName,
        core::ValidatedUserName,
        copyLabel,
        remark};
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + kSlipTemplate, values);
    modGlobals::ShowReport(false, caption, false, medicationSheetViewer);
}

AssessmentSaveStyle CashSaveStyle()
{
    AssessmentSaveStyle s;
    s.blankText = QStringLiteral("Can't save a blank charge! Please enter a charge first.");
    // Shown when no row has a description, while blankText is for a single row without a
    // department. The clinical style leaves this empty and shows blankText for both.
    s.blankDataText = QStringLiteral("Can't save a blank data. Please enter charges first.");
    s.noCompleteText = QStringLiteral("Can't save the charge(s)! No item is complete.");
    // The line feed before the carriage return is the system's own.
    s.confirmQuestion = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially the "
                                       "Department Code and the Item Code of the Procedure/Item.\n\r"
                                       "Do you want to proceed in saving these charge(s)?");
    s.confirmTitle = QStringLiteral("Important Message");
    s.validationQuestion = QStringLiteral("Selected charge(s) will not be saved! \r\n"
                                          "Are you sure you want to save these Charge(s)?");
    s.validationTitle = kNotification;
    s.slipCaption = QStringLiteral("Print Assessment Slip");
    s.slipFailedText = QStringLiteral("The assessment was saved, but its slip could not be printed: ");
    s.askRequestingDoctor = core::Parameters().ReqDoctorAssessment();
    // Makes SaveAssessment count the entry procedure's parameters and send the doctor's values
    // only as far as the count allows.
    s.doctorByParameterCount = true;
    s.allowLongFormat = true;
    s.medicationSheetViewer = false;
    s.slipRemark = false;
    s.errorSource = QStringLiteral("frmCashAssessment");
    s.columns.specimen = -1;
    // With -1, WriteLine leaves remarks and specimen out of the call altogether instead of sending
    // blanks.
    s.columns.remarks = -1;
    return s;
}

AssessmentListStyle ClinicalListStyle()
{
    AssessmentListStyle s;
    // The typos are the system's own.
    s.reprintRevokedText = QStringLiteral("Can't reprint this asssessment! It is already been REVOKED.");
    s.reprintQuestion = QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?");
    s.reprintCaption = QStringLiteral("Reprint Assessment Slip");
    s.revokeProcessedText = QStringLiteral("Can't revoke this Assessment! It is already been PROCESSED BY the CASHIER.");
    s.revokeRevokedText = QStringLiteral("Can't revoke this assessment! It is already been REVOKED.");
    // Ends in a space because RevokeAssessment appends the row's description and a question mark.
    s.revokeQuestion = QStringLiteral("Are you sure you want to revoke ");
    s.revokeValidationQuestion = QStringLiteral("Selected Assessment(s) were not revoked! \r\n"
                                                "Are you sure you want to revoke this Assessment(s)?");
    s.revokeNoRightText = QStringLiteral("Sorry, you don't have access right to revoke Assessment(s).");
    return s;
}

AssessmentListStyle CashListStyle()
{
    AssessmentListStyle s;
    s.statusQuery = QStringLiteral("SELECT * FROM station.sp_nur_assessmentstatus(?)");
    // Goes with the query above, which has one placeholder; the prefix would be a second value
    // with no place to go.
    s.statusTakesPrefix = false;
    s.listColumns = 12;
    s.statusUpperCased = true;
    // Has to be upper case because ListStatus raises the row's status before comparing; the
    // default "Given" would never match. The revoke question stays empty, so a cash revoke goes
    // straight to the user validation.
    s.processedStatus = QStringLiteral("GIVEN");
    // The typo is the system's own.
    s.reprintRevokedText = QStringLiteral("Can't reprint this asssessment. It is already been REVOKED.");
    s.reprintQuestion = QStringLiteral("Can't reprint this assessment! \r\nAre you sure you want to reprint this assessment?");
    s.reprintCaption = QStringLiteral("Reprint Assessment Slip");
    s.revokeProcessedText =
        QStringLiteral("Can't revoke this assessment. It was already processed by the Cashier department.");
    s.revokeRevokedText = QStringLiteral("Can't revoke this assessment. It is already been REVOKED.");
    s.revokeValidationQuestion = QStringLiteral("Selected Assessment(s) were not revoked! \r\n"
                                                "Are you sure you want to revoke this Assessment(s)?");
    s.revokeValidationIcon = core::vbQuestion;
    s.revokeNoRightText = QStringLiteral("Sorry, you don't have access right to revoke Assessment(s).");
    s.medicationSheetViewer = false;
    s.slipRemark = false;
    return s;
}

namespace {

// Positions in the result of the status query. Both styles' queries are read through the same
// constants, so a change of column order in either one must be matched here.
constexpr int kListKey = 1;
constexpr int kListDept = 3;
constexpr int kListDescription = 5;
constexpr int kListNumber = 6;
constexpr int kListDate = 9;
constexpr int kListStatus = 11;
constexpr int kListRemarks = 12;

void SetListWidths(ui::FlexGrid *list)
{
    // Column 5 gets width 0 when IsShowAmount is off, and LoadAssessments passes over columns of
    // width 0, so it stays hidden.
    const int widths[] = {1, 1000, 2500, 1000, 1000, modSettings::IsShowAmount ? 3000 : 0, 1000, 1000, 2500,
                          1000, 1000, 1000, 4000};
    // Bounded by both the array and the grid: with the 12 columns of the cash style, the last
    // width is not used.
    for (int c = 0; c < 13 && c < list->Cols(); ++c)
        list->setColWidth(c, widths[c]);
}

// The list's row for the action, or 0 when the list has none.
// The row's status as the window compares it.
QString ListStatus(const ui::FlexGrid *list, int row, const AssessmentListStyle &style)
{
    const QString status = TrimBlanks(list->TextMatrix(row, kListStatus));
    // With the cash style " Given " becomes "GIVEN"; with the clinical one it stays "Given". The
    // statuses in the style must be written to suit.
    return style.statusUpperCased ? status.toUpper() : status;
}

int CurrentListRow(const AssessmentWindow &f)
{
    const ui::FlexGrid *list = f.mshflexList;
    const int row = list->Row();
    // Row 0 is the heading row, which leaves 0 free to mean no row. The blank key rules out the
    // empty row shown when the admission has no assessments.
    if (row < 1 || row >= list->Rows() || TrimBlanks(list->TextMatrix(row, kListKey)).isEmpty())
        return 0;
    return row;
}

} // namespace

void LoadAssessments(AssessmentWindow &f, const AssessmentListStyle &style)
{
    ui::FlexGrid *list = f.mshflexList;
    list->Clear();
    list->setRows(2);
    list->setCols(style.listColumns);
    SetListWidths(list);
    // The number of bound values must equal the placeholders in statusQuery, so the query and
    // statusTakesPrefix have to be changed together.
    const core::Recordset rs =
        core::Db().Open(style.statusQuery, style.statusTakesPrefix ? QVariantList{f.txtId->text(), style.prefix}
                                                                    : QVariantList{f.txtId->text()});
    list->setDataSource(rs);
    // Set again after binding, so the measuring below starts from these widths whatever the
    // binding did to the columns.
    SetListWidths(list);
    // The widths are the least a column gets: headings and cells are shown whole.
    for (int c = 1; c < list->Cols(); ++c) {
        if (list->ColWidth(c) == 0)
            continue;
        // The date column starts no narrower than a full date and time. Others start at their set
        // width and only grow: from 1000, a cell needing 1400 makes it 1400, one needing 800
        // changes nothing.
        int width = c == kListDate ? qMax(list->ColWidth(c), list->DateTimeWidth()) : list->ColWidth(c);
        for (int r = 0; r < list->Rows(); ++r)
            width = qMax(width, list->FitWidth(list->TextMatrix(r, c)));
        list->setColWidth(c, width);
    }
    // An empty result is recognised by the blank key in row 1, not by the row count.
    const bool none = TrimBlanks(list->TextMatrix(1, kListKey)).isEmpty();
    f.txtMessage->setVisible(none);
    list->setEnabled(!none);
    if (!none) {
        f.cmdOption[1]->setVisible(true);
        // Gives reprint and revoke a valid current row before the user has clicked one.
        list->setRow(1);
    }
}

void ListClicked(AssessmentWindow &f)
{
    // Follows the print setting, since ReprintAssessment shows no slip when printing is off.
    f.cmdOption[0]->setEnabled(modSettings::IsPrintChargeSlip);
    f.cmdOption[1]->setEnabled(true);
}

void ReprintAssessment(AssessmentWindow &f, const AssessmentListStyle &style)
{
    const ui::FlexGrid *list = f.mshflexList;
    const int row = CurrentListRow(f);
    if (row == 0)
        return;
    if (ListStatus(list, row, style) == style.revokedStatus) {
        Notify(style.reprintRevokedText, core::vbExclamation);
        return;
    }
    if (!corewindows::ValidateUserLoop(style.reprintQuestion, 0, core::vbInformation))
        return;
    if (!modSettings::IsPrintChargeSlip)
        return;
    const QString number = TrimBlanks(list->TextMatrix(row, kListNumber));
    QList<QPair<QString, QString>> lines;
    for (int r = 1; r < list->Rows(); ++r) {
        // One slip can hold several lines, so the remark is gathered from every row with this
        // number, not just the current one.
        if (TrimBlanks(list->TextMatrix(r, kListNumber)) == number)
            lines << qMakePair(list->TextMatrix(r, kListDept), list->TextMatrix(r, kListRemarks));
    }
    // The remark stays blank when the style has none or when AssessmentRemarksPerColumn is on.
    const QString remark =
        !style.slipRemark || core::Parameters().AssessmentRemarksPerColumn() ? QString() : JoinSlipRemark(lines);
    // There is no try block here, unlike in the save: a database or report error goes on to the
    // caller.
    core::Db().ExecProc(QStringLiteral("STATION..sp_NUR_PrintAssessment"), {number});
    const QString dateText = TrimBlanks(list->TextMatrix(row, kListDate));
    // In Qt's pattern MM is the month and mm the minutes, unlike in kDateTime, so the two patterns
    // can't be swapped. A text that doesn't parse is printed as it stands in the list.
    const QDateTime saved = QDateTime::fromString(dateText, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    PrintAssessmentSlip(f, number, saved.isValid() ? legacy::FormatDate(saved, kDateTime) : dateText, remark,
                        QStringLiteral("REPRINTED COPY"), style.reprintCaption, style.medicationSheetViewer);
}

void RevokeAssessment(AssessmentWindow &f, const AssessmentListStyle &style)
{
    ui::FlexGrid *list = f.mshflexList;
    const int row = CurrentListRow(f);
    if (row == 0)
        return;
    const QString status = ListStatus(list, row, style);
    // Checked before any question, so the user isn't asked to confirm or sign for a row that can't
    // be revoked.
    if (status == style.processedStatus || status == style.revokedStatus) {
        Notify(status == style.processedStatus ? style.revokeProcessedText : style.revokeRevokedText,
               core::vbExclamation);
        return;
    }
    if (!style.revokeQuestion.isEmpty() &&
        core::MsgBox(style.revokeQuestion + list->TextMatrix(row, kListDescription) + QStringLiteral("?"),
                     core::vbYesNo | core::vbInformation, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    if (!corewindows::ValidateUserLoop(style.revokeValidationQuestion, 1, style.revokeValidationIcon))
        return;
    // The right of the validated user, not of the one signed on.
    if (!modGlobals::HasUserRight(QStringLiteral("22"), core::ValidatedUserID, 1)) {
        Notify(style.revokeNoRightText, core::vbInformation);
        return;
    }
    // Identifies the assessment by the row's key, not by the slip number that other rows may
    // share.
    core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Revoke_Assessment"),
                        {f.txtId->text(), list->TextMatrix(row, kListKey), core::ValidatedUserID,
                         core::ValidationRemark});
    // The reload puts the current row back to 1, so a second press would aim at a row the user
    // didn't pick. The button stays disabled until ListClicked enables it again.
    f.cmdOption[1]->setEnabled(false);
    LoadAssessments(f, style);
}

} // namespace assessments
