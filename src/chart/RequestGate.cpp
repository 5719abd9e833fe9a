/*
 * Decides whether a request window may open for the chart's patient and opens it. RunRequestGate
 * runs the whole sequence for one GateInstance, while the list picks call the same steps singly
 * and put their line back in between. An account under cash basis gets a warning, after which the
 * client pass or the STAT bypass can still open the window. The steps pass their results on
 * through core globals: the department code, the supervisor's id and the IsStatBypass flag, which
 * is true only while the bypassed window is open.
 */
#include "chart/RequestGate.h"

#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmSupervisorAccessCode.h"

#include <QLineEdit>
#include <QPointer>

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

void openInstanceWindow(const GateInstance &instance)
{
    // Set before the window opens, so that it is already in place for whatever openWindow runs.
    if (instance.setsOrderDepartment)
        core::OrderDepartmentCode = instance.departmentCode;
    if (instance.openWindow)
        instance.openWindow();
    else
        core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
}

// Answers false when there is no patient search object, which the gate takes as cash basis.
bool admissionFlag(bool components::clsAdmission::*flag)
{
    return components::PatientSearch && components::PatientSearch->Admission().*flag;
}

} // namespace

bool GateRightCheck(const GateInstance &instance)
{
    if (instance.rightMessage.isEmpty())
        return true;
    if (modGlobals::HasUserRight(QStringLiteral("1"), QString(), 0))
        return true;
    core::MsgBox(instance.rightMessage, core::vbInformation, kNotification);
    return false;
}

// A department that has already cleared the patient takes no new requests, so a true answer from
// IsDepartmentCleared refuses.
bool GateClearanceCheck(frmFinal &chart, const GateInstance &instance)
{
    if (!modGlobals::IsDepartmentCleared(chart.txtId->text(), instance.departmentCode))
        return true;
    core::MsgBox(QStringLiteral("Patient is already cleared by (") + instance.departmentName +
                     QStringLiteral(" Department). ") + QStringLiteral("If you have requests to make, notify the Billing staff") +
                     QStringLiteral(" immediately for further instructions."),
                 core::vbInformation, kNotification);
    return false;
}

bool GateFinalNoticeCheck(frmFinal &chart)
{
    // With the setting off the notice is not looked up at all.
    if (!modSettings::NoRequestingAfterFinalNotice || !modGlobals::HasOpenDischargeNotice(chart.txtId->text()))
        return true;
    core::MsgBox(QStringLiteral("Final discharge order was already sent for ") + chart.txtPatient->text() +
                     QStringLiteral("."),
                 core::vbCritical, kNotification);
    return false;
}

void ShowCashBasisWarning(const GateInstance &instance)
{
    const QString head = QStringLiteral("The patient's account has been placed under cash basis ");
    if (instance.creditCollectionOfficer) {
        // Each part of the text ends in a blank of its own, so the words stay apart when the
        // breaks are left out.
        const QString brk = instance.warningLineBreaks ? QStringLiteral("\r") : QString();
        core::MsgBox(head + brk + QStringLiteral("for ( ") + instance.chargeLabel +
                         QStringLiteral(" Charges ) by the Credit & Collection Officer. ") + brk +
                         QStringLiteral("Please refer to Credit & Collection Department for further instructions."),
                     core::vbExclamation, kNotification);
        return;
    }
    core::MsgBox(head + QStringLiteral("for ( ") + instance.chargeLabel + QStringLiteral(" Charges ) by the Billing Officer. ") +
                     QStringLiteral("Please advise the patient/watcher to see the Billing staff immediately for "
                                    "further instructions."),
                 core::vbExclamation, kNotification);
}

// Refused covers a failed check as well as an error. CashBasisWarned means that only the warning
// was shown, and Opened that openInstanceWindow was reached at least once.
GateOutcome RunRequestGate(frmFinal &chart, const GateInstance &instance)
{
    QPointer<frmFinal> self(&chart);
    try {
        if (!GateRightCheck(instance))
            return GateOutcome::Refused;
        if (modGlobals::IsAccountClosed(chart.txtId->text()))
            return GateOutcome::Refused;
        if (!GateClearanceCheck(chart, instance) || !GateFinalNoticeCheck(chart))
            return GateOutcome::Refused;
        if (instance.beforeCashBasis && !instance.beforeCashBasis())
            return GateOutcome::Refused;
        // An instance without a cashBasisFlag is never opened here and always goes on to the
        // warning.
        if (instance.cashBasisFlag && instance.cashBasisFlag()) {
            // The window opens inside the try, so an exception that escapes it is shown and the
            // outcome becomes Refused.
            openInstanceWindow(instance);
            return GateOutcome::Opened;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return GateOutcome::Refused;
    }
    ShowCashBasisWarning(instance);
    GateOutcome outcome = GateOutcome::CashBasisWarned;
    if (instance.clientPass && modSettings::ClientCode == QLatin1String("QVR")) {
        openInstanceWindow(instance);
        outcome = GateOutcome::Opened;
        // The window may have outlived the chart, and the bypass below needs the chart as parent
        // of its dialog.
        if (!self)
            return outcome;
    }
    if (!instance.statBypass)
        return outcome;
    // A declined bypass does not undo the client pass: if the window was opened above, the outcome
    // stays Opened.
    return RunStatBypass(chart, instance) == GateOutcome::Opened ? GateOutcome::Opened : outcome;
}

GateOutcome RunStatBypass(frmFinal &chart, const GateInstance &instance)
{
    QPointer<frmFinal> self(&chart);
    const GateOutcome outcome = GateOutcome::CashBasisWarned;
    // Cleared before any early return, so a flag left from before cannot survive a declined or
    // disallowed bypass.
    core::IsStatBypass = false;
    if (!modSettings::IsAllowByPassClinicalDepartmentCashBasis)
        return outcome;
    const QString prompt =
        QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.") +
        QStringLiteral("\n\r") +
        QStringLiteral("Provided that you will enter the reason for the STAT request and a Supervisor Log-in.") +
        QStringLiteral("\n\r\n\r") + instance.bypassLastLine;
    if (core::MsgBox(prompt, core::vbYesNo | core::vbInformation, kConfirmation) != core::vbYes)
        return outcome;
    // Repeats until a supervisor's id is there or the user gives up. An empty log-in answered with
    // Yes shows the dialog again; No ends with CashBasisWarned.
    for (;;) {
        {
            // The inner block destroys the dialog before the chart is tested and the question is
            // asked.
            frmSupervisorAccessCode supervisor(&chart);
            supervisor.exec();
        }
        if (!self)
            return outcome;
        if (!core::TrimBlanks(core::SupervisorUserID).isEmpty())
            break;
        const int again = core::MsgBox(
            QStringLiteral("Selected transaction will not continue! ") + QStringLiteral("\r\n") +
                QStringLiteral("Are you sure you want to by pass the cash basis condition if the request is really a 'STAT'?"),
            core::vbYesNo | core::vbInformation, kConfirmation);
        if (again != core::vbYes)
            return outcome;
    }
    // From here on the supervisor counts as the validated user.
    core::ValidatedUserID = core::SupervisorUserID;
    core::IsStatBypass = true;
    // The flag never outlives the window, not even when its opening fails.
    struct BypassEnd {
        // When false, SupervisorUserID stays set after the window closes. The save then still
        // finds it, writes a bypass note for each order and clears it once the orders are
        // committed.
        bool clearSupervisor;
        ~BypassEnd()
        {
            core::IsStatBypass = false;
            if (clearSupervisor) {
                core::SupervisorUserID.clear();
                core::ValidationRemark.clear();
            }
        }
    } end{instance.bypassServesOneWindow};
    // The flag is cleared as soon as this call returns, so openWindow must block until its window
    // is closed; a window that returned at once would run without the bypass.
    openInstanceWindow(instance);
    return GateOutcome::Opened;
}

// The availability test comes first, so an unavailable window leaves the caption and department
// code untouched by this function.
void OpenRequestEntry(const QString &caption, const QString &departmentCode)
{
    if (!core::IsWindowAvailable(QStringLiteral("frmRequest"))) {
        core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
        return;
    }
    core::RequestEntryCaption = caption;
    core::OrderDepartmentCode = departmentCode;
    core::OpenWindow(QStringLiteral("frmRequest"));
}

namespace {

// Builds the gate the three search buttons share. The officer flag stays false, so their warning
// is the Billing Officer form, and the name serves both as clearance name and as charge label.
GateInstance searchGate(const QString &rightMessage, const QString &code, const QString &name,
                        bool components::clsAdmission::*flag, const QString &lastLine, const QString &caption)
{
    GateInstance g;
    g.rightMessage = rightMessage;
    g.departmentCode = code;
    g.departmentName = name;
    g.chargeLabel = name;
    // Only the pointer to the flag is captured; the admission is read when the gate runs, not when
    // it is built.
    g.cashBasisFlag = [flag] { return admissionFlag(flag); };
    g.clientPass = true;
    g.statBypass = true;
    g.bypassLastLine = lastLine;
    g.openWindow = [caption, code] { OpenRequestEntry(caption, code); };
    return g;
}

} // namespace

GateInstance LaboratorySearchGate()
{
    return searchGate(QStringLiteral("Sorry, you don't have access right to request Laboratory Exams."),
                      QStringLiteral("LB"), QStringLiteral("Laboratory"), &components::clsAdmission::OkeyLab,
                      QStringLiteral("Do you want to proceed?"), QStringLiteral("Laboratory Request Entry"));
}

GateInstance UltrasoundSearchGate()
{
    return searchGate(QStringLiteral("Sorry, you don't have access right to Request Ultrasound Exams."),
                      QStringLiteral("US"), QStringLiteral("Ultrasound"), &components::clsAdmission::OkeyUltra,
                      QStringLiteral("Do You want to Proceed?"), QStringLiteral("Ultrasound Request Entry"));
}

GateInstance XraySearchGate()
{
    return searchGate(QStringLiteral("Sorry, you don't have access right to Request Xray Exams."), QStringLiteral("XR"),
                      QStringLiteral("Xray"), &components::clsAdmission::OkeyXray,
                      QStringLiteral("Do You want to Proceed?"), QStringLiteral("Xray Request Entry"));
}

} // namespace chart
