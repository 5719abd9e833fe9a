#pragma once
// The statement of the clinical summary that goes past the confinement
// components, on the shared connection. Errors reach the caller as core::DbError.

#include <QString>

namespace nursing::clinicalsummarydata {

// Runs the station's posted-medicines procedure for the admission; nothing
// of its rows is read.
void RunPostedMedicines(const QString &idNum);

} // namespace nursing::clinicalsummarydata
