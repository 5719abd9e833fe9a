#pragma once
// The statements of the laboratory release windows, on the shared
// connection. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace results::labreleasedata {

// The station's released results: kind "1" not yet received, "2" received;
// nine fields, the ninth the release row.
core::Recordset LabResults(const QString &station, const QString &kind);

// Records the station's receipt of one released laboratory result for the
// validated employee; a result received already stays as it was.
void SaveAcknowledgement(const QString &idNum, const QString &hospNum, const QString &labId,
                         const QString &releaseId, const QString &userID);

} // namespace results::labreleasedata
