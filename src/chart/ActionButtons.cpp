/*
 * Carries out the chart window's action buttons. ActionButtonClicked catches the errors and
 * runButton picks the action by index; an action typically passes its checks, sets the shared
 * values in core, and opens a window by name. A check shows its own refusal and returns false, so
 * checks are chained with && and || and their order decides which message the user sees. Windows
 * that need the patient's header get it from HeaderHandOff as a bundle of texts. Where the chart
 * is used again after another window has been open, a QPointer first tells whether it still
 * exists.
 */
#include "chart/ChartRoads.h"

#include "chart/RequestGate.h"
#include "chart/actiondata.h"
#include "chart/chartdata.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPointer>

using core::TrimBlanks;

namespace chart {

namespace {

const QString kNotification = QStringLiteral("Notification");

bool hasRight(const QString &code)
{
    return modGlobals::HasUserRight(code, QString(), 0);
}

// Returns false in every case, so that a check can end in "return refuse(...)" or put it behind
// ||.
bool refuse(const QString &message, int icon = core::vbInformation)
{
    core::MsgBox(message, icon, kNotification);
    return false;
}

// The right of a button; false after its refusal.
bool rightCheck(const QString &code, const QString &message)
{
    // The message appears only when the right is missing, because || stops at a right that is
    // held.
    return hasRight(code) || refuse(message);
}

void refreshAdmission()
{
    if (components::PatientSearch)
        components::PatientSearch->Admission().Refresh();
}

// The loaded admission's room class, as the header load left it.
bool roomClassCheck()
{
    // With no patient search object the class is empty too, so that case is refused like a patient
    // without a room.
    const QString roomClass =
        components::PatientSearch ? TrimBlanks(components::PatientSearch->Admission().Room.RoomClassID) : QString();
    if (!roomClass.isEmpty())
        return true;
    return refuse(QStringLiteral("Patient has incomplete admission records! Please refer to the admission department "
                                 "to check his/her record especially the room."),
                  core::vbCritical);
}

bool dischargeOrderCheck(const frmFinal &chart)
{
    // The notice is looked up only when the parameter forbids charges after a discharge order;
    // with the parameter off the check passes at once.
    if (!core::Parameters().NoChargesAfterDOrder() || !modGlobals::HasOpenDischargeNotice(chart.txtId->text()))
        return true;
    return refuse(QStringLiteral("Sorry, discharge order was already sent for this patient."), core::vbCritical);
}

GateInstance buttonGate(const QString &rightMessage, const QString &code, const QString &name)
{
    // Only these three fields are filled; the rest of the gate keeps its defaults.
    GateInstance gate;
    gate.rightMessage = rightMessage;
    gate.departmentCode = code;
    gate.departmentName = name;
    return gate;
}

void pharmacyMenu(frmFinal &chart, const QString &revenue)
{
    // Taken before the window opens, since the chart may be destroyed in the meantime. The
    // reference must not be touched until self has been tested.
    QPointer<frmFinal> self(&chart);
    // Medicines ("PH") and central supplies ("CS") open the same window and differ only in this
    // shared value, so it has to be set before OpenRoad.
    core::PharmacyRequestRevenue = revenue;
    if (OpenRoad(QStringLiteral("frmPharmacyRequest")) && self && self->IsLoaded())
        chart.Get_CanPenProc();
}

void pharmacyButton(frmFinal &chart)
{
    const GateInstance gate = buttonGate(QStringLiteral("Sorry, you don't have access right to Request Medicines."),
                                         QStringLiteral("PH"), QStringLiteral("Pharmacy"));
    // The chain stops at the first check that fails, so the later ones are not run and show
    // nothing.
    if (!GateRightCheck(gate) || modGlobals::IsAccountClosed(chart.txtId->text()) ||
        !GateClearanceCheck(chart, gate) || !GateFinalNoticeCheck(chart))
        return;
    // A notice only: the request goes on after it.
    if (modGlobals::HasPatientsOwnMedicines(chart.txtId->text()))
        core::MsgBox(QStringLiteral("Records indicate that this Patient is under patients medicine."),
                     core::vbInformation, kNotification);
    pharmacyMenu(chart, QStringLiteral("PH"));
}

void dietButton(frmFinal &chart)
{
    // The gate's right message is empty because this button does not call GateRightCheck; its
    // right is tested by rightCheck below, and the gate serves the clearance check alone.
    const GateInstance gate = buttonGate(QString(), QStringLiteral("DT"), QStringLiteral("Dietary"));
    if (!rightCheck(QStringLiteral("6"), QStringLiteral("Sorry, you don't have access right to Post New Diet.")) ||
        modGlobals::IsAccountClosed(chart.txtId->text()) || !GateClearanceCheck(chart, gate))
        return;
    QPointer<frmFinal> self(&chart);
    if (!OpenRoad(QStringLiteral("frmPostDiet")) || !self || !self->IsLoaded())
        return;
    // The diet may have changed while the window was open, so it is read again; no record empties
    // the box.
    const core::Recordset diet = data::ReadDiet(chart.txtId->text());
    chart.txtAdiet->setText(diet.EOF_() ? QString() : diet.text(QStringLiteral("diet")));
}

// The daily cut-off of the discharge order: the day of the last server date
// read, at the time of day of the setting.
bool cutoffCheck()
{
    if (!modSettings::IsCutoffClearance)
        return true;
    QTime time = modSettings::CutoffClearanceTime.time();
    // Rebuilt without milliseconds, so the limit falls on the full second. With a setting of
    // 17:00:00, a server time of 16:59:59 passes and 17:00:00 itself is refused.
    time = QTime(time.hour(), time.minute(), time.second());
    const QDateTime cutoff(core::ServerDate.date(), time);
    if (cutoff > core::ServerDate)
        return true;
    return refuse(QStringLiteral("Sending of Clearance/Discharge Order! is up to ") + QLatin1Char(' ') +
                  legacy::FormatDate(cutoff, QStringLiteral("hh:mm:ss AM/PM")) + QStringLiteral(" only.") +
                  QStringLiteral("\r\n") + QStringLiteral("Please notify the Billing staff immediately for further instructions."));
}

void dischargeOrderButton(frmFinal &chart)
{
    // DischargeOrderChecks returns false when the chart has gone, so the chart is tested again
    // only after the order window.
    QPointer<frmFinal> self(&chart);
    if (!DischargeOrderChecks(chart))
        return;
    // Either the client code or the setting is enough to choose the case rate window.
    const bool caseRate = modSettings::ClientCode == QLatin1String("BXO") || modSettings::DOrderCaseRate;
    if (OpenRoad(caseRate ? QStringLiteral("frmHBPSCaseRate") : QStringLiteral("frmHBPS")) && self && self->IsLoaded())
        refreshAdmission();
}

void clinicalAssessmentButton(frmFinal &chart)
{
    if (!dischargeOrderCheck(chart))
        return;
    // The setting goes to the query as 1 or 0, and the departments it returns travel with the
    // header to the assessment window.
    const core::Recordset departments = data::ReadClinicalDepartments(
        TrimBlanks(chart.txtId->text()), modSettings::IsAllowClinicalAssessmentWithoutValidation ? 1 : 0);
    if (!core::OpenHandOffWindow(QStringLiteral("frmAssessmentClinical"), HeaderHandOff(chart, QString(), departments)))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
}

// Maps a button's index to its action, so the numbers must match the order of the buttons on the
// chart. Rights are tested before anything is opened or handed over. An index without a case does
// nothing.
void runButton(frmFinal &chart, int index)
{
    QPointer<frmFinal> self(&chart);
    switch (index) {
    case 0:
        // The admission is read again only if the window opened and the chart is still loaded
        // afterwards.
        if (OpenRoad(QStringLiteral("frmHtWt")) && self && self->IsLoaded())
            refreshAdmission();
        break;
    case 1:
        pharmacyButton(chart);
        break;
    case 2:
        if (rightCheck(QStringLiteral("1"), QStringLiteral("Sorry, you don't have access right to Request Central Supplies.")))
            pharmacyMenu(chart, QStringLiteral("CS"));
        break;
    case 3:
        dietButton(chart);
        break;
    case 4:
        if (DischargeTransferRight())
            OpenRoad(QStringLiteral("frmDischargeMenu"));
        break;
    case 5:
        // The right comes first, so a user without it is not told about the patient's room.
        if (rightCheck(QStringLiteral("3"), QStringLiteral("Sorry, you don't have access right to Post Charges.")) &&
            roomClassCheck())
            OpenPostCharges(chart);
        break;
    case 6:
        dischargeOrderButton(chart);
        break;
    case 7:
        if (rightCheck(QStringLiteral("9"), QStringLiteral("Sorry, you don't have access right for Assessment Entry.")) &&
            roomClassCheck())
            OpenCashAssessment(chart);
        break;
    case 8:
        // Both numbers are set before the window opens. Nothing of the chart is used afterwards,
        // so the result of OpenRoad is not needed.
        core::HemodialysisIdNum = chart.txtId->text();
        core::HemodialysisHospNum = chart.txtPno->text();
        OpenRoad(QStringLiteral("frmNotificationforHemodialysis"));
        break;
    case 9:
        // The posting mode: nobody has set a cancellation before this dialog.
        frmTransaction_UserValidation::Instance()->exec();
        // The result of exec() is not looked at: the validated user comes back in
        // core::ValidatedUserID, and a blank one ends the action.
        if (self && self->IsLoaded() && !TrimBlanks(core::ValidatedUserID).isEmpty())
            OpenRoad(QStringLiteral("frmAdministeredMeds"));
        break;
    case 10:
        // The mode and the patient are set before opening; afterwards the header is loaded again,
        // as the doctors shown in it may have changed.
        core::DoctorsSMSMode = false;
        core::DoctorsIdNum = chart.txtId->text();
        core::DoctorsPName = chart.txtPatient->text();
        if (OpenRoad(QStringLiteral("frmDoctors")) && self && self->IsLoaded())
            chart.LoadPatientHeader();
        break;
    case 11:
        clinicalAssessmentButton(chart);
        break;
    case 12:
        // Set for both sheets; the parameter then picks the window.
        core::DCRSheetFromChart = true;
        if (core::Parameters().NewDischargeMedication()) {
            core::DCRSheetIDNo = chart.txtId->text();
            OpenRoad(QStringLiteral("frmDCRInstructionMedicationSheetNew"));
        } else {
            OpenRoad(QStringLiteral("frmDCRInstructionMedicationSheet"));
        }
        break;
    default:
        break;
    }
}

} // namespace

bool DischargeTransferRight()
{
    // Either right is enough. Right 4 is asked for only when 5 is missing, and the refusal appears
    // only when both are.
    return hasRight(QStringLiteral("5")) || hasRight(QStringLiteral("4")) ||
           refuse(QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient."));
}

// Runs the right, the cut-off, pending requests, unpaid assessments and remote control charges in
// that order and stops at the first refusal. It also returns false, without a message, when the
// chart is destroyed on the way.
bool DischargeOrderChecks(frmFinal &chart)
{
    if (!rightCheck(QStringLiteral("6"),
                    QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")) ||
        !cutoffCheck())
        return false;
    QPointer<frmFinal> self(&chart);
    // Has to run before the grid is read below. The chart may be gone when it returns, which is
    // why self is tested next.
    chart.Get_CanPenProc();
    if (!self)
        return false;
    // The first data cell speaks for the whole list: any text in it means that a request is still
    // pending.
    if (!TrimBlanks(chart.mshflexProcessed[1]->TextMatrix(1, 1)).isEmpty())
        return refuse(QStringLiteral("You can't send discharge order at this time. There are still pending requests."));
    // The parameter is tested first, so the assessments are not queried when the rule is switched
    // off.
    if (core::Parameters().ChkUnpaidAssessDOrder() &&
        modGlobals::HasUnpaidAssessments(chart.txtId->text(), QStringLiteral("NU")))
        return refuse(QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."));
    const core::Recordset remote = data::ReadRemoteControlCharges(TrimBlanks(chart.txtId->text()));
    // No row, a null amount and zero all pass; 0.01 is already refused.
    if (!remote.EOF_() && remote.Fields(QStringLiteral("Amount")).toMoneyOr() > core::Money())
        return refuse(QStringLiteral("Records indicate that the patient has Remote Control charges. ") +
                      QStringLiteral("\r\n") +
                      QStringLiteral("Please credit first the remote control charge before sending Discharge Order."));
    return true;
}

// Tells the caller whether the window was opened, so that follow-up steps such as a refresh are
// left out after the "not available" message.
bool OpenRoad(const QString &windowName)
{
    if (core::OpenWindow(windowName))
        return true;
    core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
    return false;
}

void ActionButtonClicked(frmFinal &chart, int index)
{
    // The actions do not catch database errors themselves. One thrown midway ends the action here,
    // with its remaining steps undone and the shared values it had already set still in place.
    try {
        runButton(chart, index);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

core::ChartHandOff HeaderHandOff(const frmFinal &chart, const QString &caption, core::Recordset departments)
{
    core::ChartHandOff handOff;
    handOff.caption = caption;
    // Station and room class come from the shared values in core, not from the chart's boxes.
    handOff.deptCode = core::StationCode;
    handOff.roomClassID = core::CurrentRoomClassID;
    for (; !departments.EOF_(); departments.MoveNext())
        handOff.departments.append({departments.text(QStringLiteral("RevenueID")), departments.text(QStringLiteral("ItemName"))});
    // The keys are the box names written out as text, so renaming a member does not change its
    // key. The boxes must all exist, because text() is called on each without a test.
    const std::pair<const char *, QLineEdit *> boxes[] = {
        {"txtPatient", chart.txtPatient}, {"txtDoctor1", chart.txtDoctor1},   {"txtDoctor2", chart.txtDoctor2},
        {"txtDoctor3", chart.txtDoctor3}, {"txtId", chart.txtId},             {"txtPno", chart.txtPno},
        {"txtDateAdmitted", chart.txtDateAdmitted}, {"txtDateDischarged", chart.txtDateDischarged},
        {"txtDob", chart.txtDob},         {"txtRoom", chart.txtRoom},         {"txtAge", chart.txtAge},
        {"txtSex", chart.txtSex},         {"txtBloodType", chart.txtBloodType}, {"txtStatus", chart.txtStatus},
        {"txtAdiet", chart.txtAdiet},     {"txtDiagnosis", chart.txtDiagnosis}};
    for (const auto &[name, box] : boxes)
        handOff.header.insert(QString::fromLatin1(name), box->text());
    return handOff;
}

void OpenPostCharges(frmFinal &chart)
{
    // The admission is refreshed before the checks, so they and the charge window start from a
    // fresh record.
    refreshAdmission();
    core::ReportPrintAllowed = true;
    // A nursery clearance (NC) blocks posting before the account itself is looked at.
    if (modGlobals::IsDepartmentCleared(chart.txtId->text(), QStringLiteral("NC"))) {
        refuse(QStringLiteral("Patient is already cleared by (Nursery Department). ") +
               QStringLiteral("If you have charges to make, notify the Billing staff") +
               QStringLiteral(" immediately for further instructions."));
        return;
    }
    if (modGlobals::IsAccountClosed(chart.txtId->text()))
        return;
    // For a patient on cash basis the setting skips this block. Otherwise the warning is shown and
    // posting ends, except for client QVR, which is warned and then goes on to the discharge order
    // check.
    if (modGlobals::IsOnCashBasis(chart.txtId->text()) && !modSettings::ISAllowDRAVPostChargesIfCashBasis) {
        GateInstance station;
        station.chargeLabel = QStringLiteral("DRAV");
        ShowCashBasisWarning(station);
        if (modSettings::ClientCode != QLatin1String("QVR"))
            return;
    }
    if (!dischargeOrderCheck(chart))
        return;
    if (!core::OpenHandOffWindow(QStringLiteral("frmCharge"),
                                 HeaderHandOff(chart, QStringLiteral("POST CHARGES"), data::ReadChargingCodes())))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
}

void OpenCashAssessment(frmFinal &chart)
{
    core::ReportPrintAllowed = true;
    // The suffix is matched in either case here, so an ID ending in b is an out-patient as well.
    const bool outPatient = chart.txtId->text().endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
    // Any one of three conditions opens the entry: an out-patient, an account on cash basis, or
    // the parameter that enables it for all. The refusal needs all three to fail.
    if (!outPatient && !modGlobals::IsOnCashBasis(chart.txtId->text()) &&
        !core::Parameters().EnableCashAssessmentForAll()) {
        refuse(QStringLiteral("The patient's account has not been placed under cash basis ") + QStringLiteral("\r\n") +
                   QStringLiteral(" for ( DRAV Charges ). Please use the Post Charges Option to enter charges."),
               core::vbExclamation);
        return;
    }
    if (!dischargeOrderCheck(chart))
        return;
    // Takes the same charging codes as Post Charges; the window name and the caption are what
    // differ.
    if (!core::OpenHandOffWindow(QStringLiteral("frmCashAssessment"),
                                 HeaderHandOff(chart, QStringLiteral("Cash Assessment Entry"), data::ReadChargingCodes())))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, kNotification);
}

} // namespace chart
