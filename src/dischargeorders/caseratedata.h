#pragma once
// The statements of the case-rate discharge order window itself: what its
// revocation deletes. The notice's read and revocation are shared with the
// plain order (dischargeorderdata.h). Every value goes as a bound parameter;
// errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace dischargeorders::caseratedata {

// STATION..Nurse_GetICDDiagnosis: the admission's final diagnoses in their
// order, the ICD code first and seven empty columns after it.
core::Recordset StoredDiagnoses(const QString &idNum);

// The admission's saved professional fees.
void DeleteProfessionalFees(const QString &idNum);
// The admission's final diagnoses, and its saved case-rate lines.
void DeleteFinalDiagnoses(const QString &idNum);
void DeleteCaseRateLines(const QString &idNum);

} // namespace dischargeorders::caseratedata
