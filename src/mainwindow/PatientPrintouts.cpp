/*
 * Prints forms and reports for the patient held in the core globals, and opens the fluid window.
 * The print handlers read those globals at the moment of the click, so a patient has to be
 * selected beforehand. Values travel as a list without names, so their order must match what the
 * template expects. Most handlers go through Print, which opens a template, shows it and turns an
 * exception into an error message.
 */
#include "mainwindow/PatientPrintouts.h"

#include "components/clsCurrentuser.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/StationReports.h"
#include "reports/modReports.h"

using core::TrimBlanks;

namespace PatientPrintouts {

namespace {

// Opens a template with its values and shows it; any error is reported.
void Print(const QString &fileName, const QVariantList &values, bool groupTree, const QString &caption,
           bool modalViewer = false)
{
    // ShowReport takes no report argument, so it has to follow OpenReport; if opening throws,
    // showing is skipped. Catching everything here keeps exceptions from escaping into the menu's
    // event handling.
    try {
        modGlobals::OpenReport(StationReports::ReportPath(fileName), values);
        modGlobals::ShowReport(groupTree, caption, false, modalViewer);
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
}

// The forms keyed by the admission number as the list holds it, blanks included.
void Form(const QString &fileName, const QString &caption)
{
    Print(fileName, {core::CurrentIDNum}, false, caption);
}

QString EmployeeName()
{
    // Without a session user the result is a null string, so the value list keeps its length and
    // the report is still attempted.
    return components::SessionUser ? components::SessionUser->EmployeeName() : QString();
}

} // namespace

void mnuApgar_Click() { Form(QStringLiteral("ApgarScore.rpt"), QStringLiteral("Apgar Score")); }
void mnuNewBornClassification_Click()
{
    Form(QStringLiteral("ClassificationofNewborn.rpt"), QStringLiteral("Classification of Newborns"));
}
void mnuNewBornDiscInstructions_Click()
{
    Form(QStringLiteral("NewbornDischargeInstruction.rpt"), QStringLiteral("Newborn Discharge Instructions"));
}
void mnuMaturity_Click() { Form(QStringLiteral("NewbornMaturityRating.rpt"), QStringLiteral("Newborn Maturity Rating")); }
void mnuScreening_Click() { Form(QStringLiteral("NewbornScreeningTest.rpt"), QStringLiteral("New Born Screening Test")); }
void mnuLabChemistry_Click() { Form(QStringLiteral("LabChemistry.rpt"), QStringLiteral("LABORATORY RESULT CHEMISTRY")); }
void mnuLabHematology_Click() { Form(QStringLiteral("LabHematology.rpt"), QStringLiteral("LABORATORY RESULT HEMATOLOGY")); }
void mnuLabImmunoSerology_Click()
{
    Form(QStringLiteral("LabImmunoSerology.rpt"), QStringLiteral("LABORATORY RESULT IMMUNOSEROLOGY"));
}
void mnuLabMicrobiology_Click()
{
    Form(QStringLiteral("LabMicrobiology.rpt"), QStringLiteral("LABORATORY RESULT MICROBIOLOGY"));
}
void mnuLabMicroscopic_Click() { Form(QStringLiteral("LabMicroscopic.rpt"), QStringLiteral("LABORATORY RESULT MICROSCOPIC")); }

void mnuClinicalAbstract_Click()
{
    // Unlike the forms above, this passes the admission number trimmed, followed by the address
    // and the employee's name.
    Print(QStringLiteral("Clinical_Summary.RPT"),
          {TrimBlanks(core::CurrentIDNum), modSettings::HospitalAddress, EmployeeName()}, false,
          QStringLiteral("Clinical Abstract"));
}

void mnuDischargeSummary_Click()
{
    Print(QStringLiteral("DischargeSummaryMedical.RPT"),
          {TrimBlanks(core::CurrentIDNum), modSettings::HospitalAddress, EmployeeName()}, false,
          QStringLiteral("Discharge Summary"));
}

void mnuPrintWristBand_Click()
{
    // Keyed by the hospital number, not the admission number, and passed as the global holds it.
    Print(QStringLiteral("Wristband.Rpt"), {core::CurrentHospitalNumber}, true, QString());
}

void mnuCrib_Click()
{
    Print(QStringLiteral("CribTag.Rpt"), {TrimBlanks(core::CurrentIDNum)}, true, QString());
}

void mnuRS_Click()
{
    Print(QStringLiteral("List_of_RequestOrders.Rpt"), {TrimBlanks(core::CurrentIDNum)}, true, QString());
}

// Passes sixteen values by position. The null string holds the third place, so dropping it would
// shift the rest. The admission and hospital numbers go in twice, in places 9 and 10 and, the
// other way round, in 15 and 14.
void mnuLedger_Click()
{
    // The receivable account codes of the ledger are the station's "DRA" at every site.
    Print(QStringLiteral("Patient_Ledger.RPT"),
          {modSettings::HospitalName, modSettings::HospitalAddress, QString(),
           QStringLiteral("PATIENT'S NURSERY LEDGER"), core::CurrentPatientName, core::CurrentAddress,
           core::CurrentAccountNumber, core::CurrentCompany, TrimBlanks(core::CurrentIDNum),
           TrimBlanks(core::CurrentHospitalNumber), core::CurrentAdmissionDate, core::CurrentDischargeDate,
           core::CurrentRoomID, TrimBlanks(core::CurrentHospitalNumber), TrimBlanks(core::CurrentIDNum),
           QStringLiteral("DRA")},
          false, QString());
}

void mnuPrintDSheet_Click()
{
    const QString idNum = TrimBlanks(core::CurrentIDNum);
    // Print is not used because the procedure must finish before the report opens. Sharing one try
    // block means a failed procedure skips the report, so it is not shown over data that was not
    // refreshed.
    try {
        // The data sheet reads what the procedure gathers for this admission, every time afresh.
        core::Db().ExecProc(QStringLiteral("PATIENT_DATA..sp_Adm_PatientData"), {idNum});
        modGlobals::OpenReport(StationReports::ReportPath(QStringLiteral("DataSheet.RPT")), {idNum});
        // The last argument asks for a modal viewer, which the handlers going through Print leave
        // at false.
        modGlobals::ShowReport(false, QStringLiteral("DRAV DATA SHEET"), false, true);
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
}

void mnuFluidIO_Click()
{
    // A false result from OpenWindow becomes a notice, so the click does not pass without a
    // response.
    if (!core::OpenWindow(QStringLiteral("frmFluid")))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

} // namespace PatientPrintouts
