#pragma once
// The statements of the rehabilitation, nuclear, pulmonary and neurology
// result pages, on the shared connection. Errors reach the caller as
// core::DbError.

#include "core/Database.h"

#include <QString>

namespace results::departmentdata {

enum class Department { Rehabilitation, Nuclear, Pulmonary, Neurology };

// The admission's results of the department, through its station list
// procedure, the admission number passed as given.
core::Recordset ReadResults(Department department, const QString &admission);

} // namespace results::departmentdata
