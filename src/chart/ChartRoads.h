#pragma once
// The chart's roads out to the windows of other subsystems: the thirteen
// patient action buttons, the hand-off of the charging windows, the pharmacy
// and central-supply gates, the other departments' list and the function
// keys F5 to F11. Each road runs all its checks first and then opens its
// window through the window-opener registry; a window that is not built yet
// is answered with "This function is not available yet.".
//
// A database error that escapes a check is reported with the standard error
// message and the chart stays open.

#include "core/Database.h"
#include "core/WindowOpeners.h"

#include <QString>

class frmFinal;

namespace chart {

// Opens the window of that given name; when none is registered says that the
// function is not available yet and answers false.
bool OpenRoad(const QString &windowName);

// A click of cmdNextPatient(index); an index outside 0 to 12 does nothing.
void ActionButtonClicked(frmFinal &chart, int index);

// The right of the discharge and room-transfer menu ("5" or "4"); false after the refusal.
bool DischargeTransferRight();
// The checks of the discharge order (right, cut-off, pending requests after
// the lists are rebuilt, unpaid assessments, remote-control charges); false
// after the refusal.
bool DischargeOrderChecks(frmFinal &chart);

// The charge entry and the cash assessment, after their gates.
void OpenPostCharges(frmFinal &chart);
void OpenCashAssessment(frmFinal &chart);
// The hand-off of a charging window: caption, station code, the departments
// (RevenueID, ItemName rows) and the sixteen header boxes.
core::ChartHandOff HeaderHandOff(const frmFinal &chart, const QString &caption, core::Recordset departments);

// The central-supply gate (frmFinal.CSR) and the pharmacy gate of F6; both
// reload the request lists after their entry window closes.
void CSR(frmFinal &chart);
void RequestPharmacyMedicines(frmFinal &chart);

// A click on a line of lstListOthers (its check box changed).
void OtherDepartmentClicked(frmFinal &chart, int index);

// Gives the chart its function keys (the window sees them before its controls).
void InstallChartKeys(frmFinal &chart);
// The chart's function keys: true when the key is F5 to F11 (it is then
// consumed, whatever the outcome); every other key is left to the control.
bool ChartKeyDown(frmFinal &chart, int key);
// F11: the patient's statement of account in the report viewer.
void ShowStatementOfAccount(frmFinal &chart);

} // namespace chart
