#include "chart/ChartRoads.h"

#include "chart/RequestGate.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"

#include <QLineEdit>
#include <QPointer>

namespace chart {

namespace {

bool isOutPatientNumber(const frmFinal &chart)
{
    return core::TrimBlanks(chart.txtId->text()).endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}

// The entry window, then the request lists it may have changed.
std::function<void()> entryThenLists(frmFinal &chart, const QString &window)
{
    QPointer<frmFinal> self(&chart);
    return [self, window] {
        if (OpenRoad(window) && self && self->IsLoaded())
            self->Get_CanPenProc();
    };
}

// The record of the stay read again; its billing date set: the account is
// closed for supplies. Out-patient numbers are read from the out-patient record.
bool stayStillOpen(frmFinal &chart)
{
    if (!components::PatientSearch)
        return true;
    QDateTime billingDate;
    if (isOutPatientNumber(chart)) {
        components::clsOutPatient &record = components::PatientSearch->PatientClass().clsOutPatient;
        const QString idNum = core::TrimBlanks(chart.txtId->text());
        // The record of another patient is never judged for this one.
        if (record.IDNum.compare(idNum, Qt::CaseInsensitive) == 0 ? !record.Refresh()
                                                                    : !record.OpenOutPatient(idNum, chart.txtPno->text()))
            record = components::clsOutPatient();
        billingDate = record.BillingDate;
    } else {
        components::PatientSearch->Admission().Refresh();
        billingDate = components::PatientSearch->Admission().BillingDate;
    }
    if (!billingDate.isValid() || billingDate == core::ZeroDate())
        return true;
    core::MsgBox(QStringLiteral("The patient's account has already been closed. ") +
                     QStringLiteral("If you have charges to make, notify the Billing staff") +
                     QStringLiteral(" immediately for further instructions."),
                 core::vbExclamation, QStringLiteral("Notification"));
    return false;
}

} // namespace

void CSR(frmFinal &chart)
{
    QPointer<frmFinal> self(&chart);
    GateInstance gate;
    gate.departmentCode = QStringLiteral("CS");
    gate.departmentName = QStringLiteral("Central Supply");
    gate.chargeLabel = QStringLiteral("Central Supply");
    gate.beforeCashBasis = [self] { return !self || stayStillOpen(*self); };
    gate.cashBasisFlag = [self] {
        return self && (isOutPatientNumber(*self) ||
                        (components::PatientSearch && components::PatientSearch->Admission().OkeyCS));
    };
    gate.clientPass = true;
    gate.statBypass = true;
    gate.bypassLastLine = QStringLiteral("Do You want to Proceed?");
    gate.setsOrderDepartment = false;
    // The approval is for the supplies of this entry, never for exams ordered later.
    gate.bypassServesOneWindow = true;
    gate.openWindow = entryThenLists(chart, QStringLiteral("frmCSREntry"));
    RunRequestGate(chart, gate);
}

void RequestPharmacyMedicines(frmFinal &chart)
{
    GateInstance gate;
    gate.departmentCode = QStringLiteral("PH");
    gate.departmentName = QStringLiteral("Pharmacy");
    gate.chargeLabel = QStringLiteral("Pharmacy");
    gate.cashBasisFlag = [] { return components::PatientSearch && components::PatientSearch->Admission().OkeyPH; };
    gate.setsOrderDepartment = false;
    // Always the plain entry, whatever the dosage and route settings say.
    gate.openWindow = entryThenLists(chart, QStringLiteral("frmPHEntry"));
    RunRequestGate(chart, gate);
}

} // namespace chart
