#pragma once
// The receivable entry's statements: the patient search and the charging
// departments. Every value is bound.

#include "core/Database.h"

#include <QString>

namespace receivables::data {

// Discharged or billed admissions of the type ("A" in-patients, "O"
// out-patients) by one criterion; the six list fields and cashbasis (1 on
// cash basis).
core::Recordset SearchPatients(const QString &type, const QString &lastName, const QString &hospitalNumber,
                               const QString &idNum);

} // namespace receivables::data
