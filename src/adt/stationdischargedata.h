#pragma once
// The statements of the station discharge list, on the shared connection with
// bound values. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>

namespace adt::data {

// The station's admissions ready for discharge (an open billing discharge
// slip, not discharged yet), soonest "Good Up To" first.
core::Recordset ReadPatientsForDischarge(const QString &stationCode);

// isAllowShowNewResult of the nursing settings' first row (Null as false).
bool ReadShowNewResult();
// The offered texts (status 1), in the order the database gives them.
QStringList ReadResultTexts();
QStringList ReadDispositionTexts();
// A code's text, "" when the code has no row.
QString ReadResultText(const QString &resultId);
QString ReadDispositionText(const QString &dispositionId);
// The code of a text as stored, "" when no row has it.
QString ReadResultIdByText(const QString &text);
QString ReadDispositionIdByText(const QString &text);

// The admission's stored codes ("" for Null or no row).
QString ReadStoredResultId(const QString &idNum);
QString ReadStoredDispositionId(const QString &idNum);

// The admission's final diagnosis; the history row is made when missing.
void WriteFinalDiagnosis(const QString &idNum, const QString &finalDiagnosis);
void WriteResultDisposition(const QString &idNum, const QString &resultId, const QString &dispositionId);
// The account closed for billing at the server's time, unless already closed.
void WriteBillingDateIfOpen(const QString &idNum);

} // namespace adt::data
