#pragma once
// The statements of the radiology result pages, on the shared connection.
// Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace results::radiologydata {

enum class Department { Xray, Ultrasound, CT };

// The stored result of a transaction (its Interpretation field; the
// ultrasound row also carries its exam's FormType, "" when none). One fixed
// statement per department, the number bound as a value.
core::Recordset ReadInterpretation(Department department, const QString &transactionNumber);

} // namespace results::radiologydata
