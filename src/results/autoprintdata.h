#pragma once
// The statements of the verified-results auto-print, on the shared
// connection. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace results::autoprintdata {

// The station's laboratory results waiting to be printed.
core::Recordset LabAutoPrint(const QString &stationCode);
// The station's radiology results waiting to be printed, by the station's
// kind numbers: 1 x-ray, 2 CT, 3 ultrasound.
core::Recordset RadiologyAutoPrint(const QString &stationCode, int kind);
// Marks a laboratory request printed ("LB").
void MarkLabPrinted(const QString &requestNumber);

} // namespace results::autoprintdata
