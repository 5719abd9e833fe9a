/*
 * Saves the chart's Orders grid as requests. cmdSave_Click first checks whether the patient may
 * still get orders, then has the user validated and the doctor chosen, and hands over to
 * sendOrders, which writes the rows and the direct charging in one transaction. Only after the
 * commit does afterCommit print the laboratory form, so a printing error cannot undo the orders.
 * User, doctor, supervisor and reference number travel between these steps in core globals, which
 * makes the order of the steps binding.
 */
#include "chart/SaveOrders.h"

#include "chart/DepartmentExamLists.h"
#include "chart/frmFinal.h"
#include "chart/ordersdata.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "requests/frmRequestingDoctor.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using core::TrimBlanks;

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");

// Orders grid columns read by the save.
enum Column {
    // The numbers are positions in the grid, so they must change together with its layout.
    DEPT = 1, CODE = 2, DESCRIPTION = 3, QTY = 4, AMOUNT = 5, SECTION = 6, STAT = 7, REMARKS = 8,
    SPECIMEN = 12, AMPICKUP = 15, PORTABLE = 16, REASON = 17, READER = 18, SCHEDULE = 19
};

// The schedule kept with a row, as a date text the procedures read ("" for none).
QString scheduleDateText(const QString &kept)
{
    const QString text = TrimBlanks(kept);
    if (text.isEmpty())
        return QString();
    // Only this exact pattern is read. A time without seconds, for instance, gives an empty text,
    // and the order goes out without a schedule.
    const QDateTime when = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return when.isValid() ? ProcedureDateText(when) : QString();
}

// Records which departments occur among the rows. sendOrders uses it to choose the direct
// charging, and afterCommit to decide whether a laboratory form is due.
struct SaveFlags {
    bool laboratory = false, xray = false, ultrasound = false, ct = false, heart = false;
};

// T1 to T8: every order and the direct charging in one transaction. Returns
// false (after the error box) when anything failed; nothing is then kept.
bool sendOrders(frmFinal &chart, SaveFlags &flags)
{
    ui::FlexGrid *grid = chart.mshflexOrders;
    const QString idNum = TrimBlanks(chart.txtId->text());
    const QString user = core::ValidatedUserID;
    try {
        core::Transaction transaction(core::Db());
        // Called before the date is built from core::ServerDate. The text is made once, so all
        // rows of a save bear the same time.
        modGlobals::GetServerDate();
        const QString date = ProcedureDateText(core::ServerDate);
        // Both deletions come before the loop, which adds new STAT rows for the same user, and
        // belong to the transaction, so a failed save undoes them too.
        data::DeleteUserStatRequests(user);
        data::DeleteUserDepartmentCharging(user);
        const bool schedules = core::Parameters().ShowSchedExamReq();
        const QString supervisor = TrimBlanks(core::SupervisorUserID);
        for (int r = 1; r < grid->Rows(); ++r) {
            const auto cell = [&](int c) { return TrimBlanks(grid->TextMatrix(r, c)); };
            const QString dept = cell(DEPT);
            // The procedure's values go by position, 27 of them. The blanks, the "0" and the empty
            // last text hold places and cannot be left out.
            QVariantList values{chart.txtPno->text(),
                                chart.txtId->text(),
                                QStringLiteral("I"),
                                cell(CODE),
                                cell(AMOUNT),
                                cell(QTY),
                                QStringLiteral(" "),
                                cell(SECTION),
                                date,
                                dept,
                                core::RequestingDoctorCode,
                                QStringLiteral(" "),
                                user,
                                cell(REMARKS),
                                cell(DESCRIPTION),
                                core::StationCode,
                                cell(STAT),
                                QStringLiteral("0"),
                                cell(SPECIMEN),
                                TrimBlanks(core::TransplantCode),
                                TrimBlanks(core::DialysisCode),
                                int(legacy::Val(cell(AMPICKUP))),
                                core::RequestingDoctorName,
                                int(legacy::Val(cell(PORTABLE))),
                                cell(REASON),
                                cell(READER),
                                QString()};
            // The schedule is added as a 28th value, so the places of the others are the same with
            // the setting on or off.
            if (schedules)
                values << scheduleDateText(grid->TextMatrix(r, SCHEDULE));
            const QString requestNum = data::AppendNurseLogBook(values);
            if (dept == QLatin1String("LB")) {
                data::SaveStatRequest({cell(CODE), cell(SPECIMEN), cell(SECTION), user, cell(STAT), core::StationCode,
                                       date});
                flags.laboratory = true;
            }
            if (dept == QLatin1String("XR"))
                flags.xray = true;
            else if (dept == QLatin1String("US"))
                flags.ultrasound = true;
            else if (dept == QLatin1String("CT"))
                flags.ct = true;
            else if (dept == QLatin1String("HS"))
                flags.heart = true;
            // A supervisor's id still set at this point marks the whole save as bypassed: each row
            // gets its own adjustment record, whatever its department.
            if (!supervisor.isEmpty()) {
                // The amount is brought to four decimals before it is parsed, so 150.5 goes in as
                // 150.5000. A text that Money cannot parse is recorded as zero.
                data::AppendBillAdjustInfo(
                    {idNum, dept, cell(CODE), core::Money::parse(QString::number(legacy::Val(cell(AMOUNT)), 'f', 4))
                                                  .value_or(core::Money{})
                                                  .toSqlText(),
                     supervisor, 1, TrimBlanks(requestNum),
                     TrimBlanks(core::ValidationRemark) +
                         QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request.")});
            }
        }
        if (modSettings::IsLBDirectCharging) {
            if (flags.laboratory) {
                // The request number is read before the charging, because the reference number is
                // looked up with it afterwards.
                const core::Recordset rs = data::GetRequestNumReferenceNum(idNum, user, QString(), QString());
                if (!rs.EOF_())
                    core::LastRequestNum = rs.text(QStringLiteral("RequestNum"));
                data::PrintToWard(date, core::StationCode);
                data::LaboratoryCharging(idNum);
            }
            // Emptied even when the save has no laboratory row, so that the number of an earlier
            // save does not stay; it also remains empty when the lookup below finds nothing.
            core::RequestReferenceNum.clear();
            if (flags.laboratory) {
                const core::Recordset rs =
                    data::GetRequestNumReferenceNum(idNum, user, core::LastRequestNum, QStringLiteral("X"));
                if (!rs.EOF_())
                    core::RequestReferenceNum = rs.text(QStringLiteral("ReferenceNum"));
            }
        }
        const QString trimmedUser = TrimBlanks(user);
        // Charging runs once per department, not once per row: three XR rows lead to a single
        // call.
        if (flags.xray && modSettings::IsXRDirectCharging)
            data::DepartmentCharging(QStringLiteral("XR"), idNum, trimmedUser);
        if (flags.ultrasound && modSettings::IsUSDirectCharging)
            data::DepartmentCharging(QStringLiteral("US"), idNum, trimmedUser);
        if (flags.ct && modSettings::IsCTDirectCharging)
            data::DepartmentCharging(QStringLiteral("CT"), idNum, trimmedUser);
        if (flags.heart && modSettings::IsHSDirectCharging)
            data::DepartmentCharging(QStringLiteral("HS"), idNum, trimmedUser);
        transaction.commit();
    } catch (const std::exception &e) {
        // The transaction object has already been destroyed when this handler runs, so the message
        // box does not hold it open.
        core::MsgBox(QStringLiteral("Error While Saving Request  ") + QString::fromUtf8(e.what()), core::vbOKOnly);
        return false;
    }
    return true;
}

// T9, after the commit: the laboratory request form. Its failure keeps the orders.
void afterCommit(frmFinal &chart, const SaveFlags &flags)
{
    if (flags.laboratory) {
        try {
            SaveLabRequestForm(chart);
        } catch (const std::exception &e) {
            // The orders are committed by now, so the error is only shown and the result of the
            // save stays Committed.
            core::MsgBox(QStringLiteral("The requests were sent, but the laboratory request form could not be printed: ") +
                             QString::fromUtf8(e.what()),
                         core::vbOKOnly);
        }
    }
    // Runs whether or not the form succeeded, so the schedule does not carry over to the next
    // orders.
    core::ExamScheduleDateTime.clear();
}

} // namespace

// The one date text for the stored procedures: the order rows, their schedules and the lines of
// the laboratory form all go through it.
QString ProcedureDateText(const QDateTime &when)
{
    return legacy::FormatDate(when, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// The list of window names selects the overload that takes one, so this is not a call to itself.
void UnloadExamPickers()
{
    // The heart-station and neurology pickers stay loaded.
    chart::UnloadExamPickers({QStringLiteral("frmPTFile"), QStringLiteral("frmCTfile"), QStringLiteral("frmRTfile"),
                              QStringLiteral("frmAudio"), QStringLiteral("frmNuclear")});
}

// Refused means a check stopped the save before any log-in, Declined that the user gave up or the
// chart went away, and Failed that sendOrders kept nothing.
SaveResult cmdSave_Click(frmFinal &chart)
{
    QPointer<frmFinal> self(&chart);
    try {
        if (modGlobals::IsAccountClosed(chart.txtId->text()))
            return SaveResult::Refused;
        if (modSettings::NoRequestingAfterFinalNotice && modGlobals::HasOpenDischargeNotice(chart.txtId->text())) {
            core::MsgBox(QStringLiteral("Final discharge order was already sent for ") + chart.txtPatient->text() +
                             QStringLiteral("."),
                         core::vbCritical, kNotification);
            return SaveResult::Refused;
        }
        // Only the first order row is looked at: an empty department there counts as an empty
        // grid.
        if (chart.mshflexOrders->TextMatrix(1, DEPT).isEmpty()) {
            core::MsgBox(QStringLiteral("No data to save."), core::vbInformation, kNotification);
            return SaveResult::Refused;
        }
        // The diagnosis is read for this client alone; for others the test ends at the client
        // code.
        if (modSettings::ClientCode == QLatin1String("YELD") &&
            TrimBlanks(data::ReadAdmittingDiagnosis(chart.txtId->text())).isEmpty()) {
            core::MsgBox(QStringLiteral("Can't save request with a blank admitting diagnosis."), core::vbCritical,
                         QStringLiteral("Information"));
            return SaveResult::Refused;
        }
        if (!modGlobals::CreditLimitAllowsSave(chart.txtId->text(), modGlobals::ChartOrdersGrid))
            return SaveResult::Refused;
        const core::Recordset room = data::CheckPatientRoom(chart.txtId->text(), chart.txtPno->text(),
                                                            chart.txtRoom->text());
        // A row means that the patient is now in another room than the chart shows. The save stops
        // and the chart is set up anew.
        if (!room.EOF_()) {
            core::MsgBox(QStringLiteral("Patient is transfered to room ") + room.text(QStringLiteral("RoomID")) +
                             QStringLiteral("  -") + room.text(QStringLiteral("StationID")),
                         core::vbOKOnly);
            UnloadExamPickers();
            if (self)
                chart.Initialize();
            return SaveResult::Refused;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return SaveResult::Refused;
    }

    SaveResult result = SaveResult::Declined;
    SaveFlags flags;
    // An empty ValidatedUserID counts as a cancelled log-in. Yes shows the validation again, while
    // No leaves the loop with the result still Declined.
    for (;;) {
        frmTransaction_UserValidation::Instance()->exec();
        if (!self)
            return SaveResult::Declined;
        if (!core::ValidatedUserID.isEmpty()) {
            // Disabled while the doctor is chosen and the orders are sent, so a second click
            // cannot start another save. It is enabled again at the end, after a failure too.
            chart.cmdSave->setEnabled(false);
            {
                // The doctor must be chosen before sendOrders, which puts the doctor's code and
                // name into each row.
                frmRequestingDoctor doctor(&chart);
                doctor.exec();
            }
            if (!self)
                return SaveResult::Declined;
            result = sendOrders(chart, flags) ? SaveResult::Committed : SaveResult::Failed;
            break;
        }
        const int again = core::MsgBox(QStringLiteral("Entered request(s) will not be save! ") + QStringLiteral("\r\n") +
                                           QStringLiteral("Do you want to save and send the request(s)?"),
                                       core::vbYesNo | core::vbInformation, QStringLiteral("Confirmation"));
        if (again != core::vbYes)
            break;
    }
    // The supervisor's id can be cleared only now, because sendOrders reads it. After a failed
    // save it stays, so a new attempt still records the bypass.
    if (result == SaveResult::Committed) {
        // The bypass a supervisor approved covered these orders only.
        core::SupervisorUserID.clear();
        core::IsStatBypass = false;
        afterCommit(chart, flags);
    }
    if (!self)
        return result;
    // Runs after Declined and Failed as well. An error here is shown but does not change the
    // result, since the orders are already decided.
    try {
        chart.Get_CanPenProc();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Only a committed save sets the chart up anew; otherwise this step is left out, so the user
    // can try again with the same orders.
    if (result == SaveResult::Committed) {
        UnloadExamPickers();
        chart.Initialize();
    }
    chart.cmdSave->setEnabled(true);
    return result;
}

} // namespace chart
