#pragma once
// The statements of the heart station page, on the shared connection, every
// value bound. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QVariantList>

namespace results::heartdata {

// The admission's examinations with results (the seven list fields).
core::Recordset ReadList(const QString &admission);
// The members of a package request: FormType, RequestNum.
core::Recordset ReadPackageMembers(const QString &admission, const QString &requestNumber);
// The ECG ("E") or pulmonary ("R") result fields of a request.
core::Recordset SearchResult(const QString &kind, const QString &requestNumber);
// This workstation's ECG (21 values) or pulmonary (12 values) report row.
void AddEcgReport(const QVariantList &values);
void AddPulmonaryReport(const QVariantList &values);

} // namespace results::heartdata
