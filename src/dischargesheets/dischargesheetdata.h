#pragma once
// The statements of the discharge sheet windows, each through the shared
// connection with bound values. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QVariantList>

namespace dischargesheets::data {

// The saved sheet.

// The medication rows of the newer window.

// The home care plan.
// The admission's plan with the description of its plan text; no row when
// none was saved.
core::Recordset HomeCarePlan(const QString &idNum);
// Creates or replaces the admission's plan from the page's seventeen values,
// in the procedure's order.
void SaveHomeCarePlan(const QVariantList &values);

// The list of patients for discharge or discharged today.
// The station's patients for discharge or discharged today, as the main
// window's alert reads them: "IDNum", "HospNum", "Patient Name", "Discharge
// Date", "Notice Date", "Admitted", "Admission Date", "Room".
core::Recordset ReadPatientsForInstructions(const QString &stationCode);

} // namespace dischargesheets::data
