#pragma once
// The statements of the discharge sheet windows, each through the shared
// connection with bound values. Errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace dischargesheets::data {

// The saved sheet.

// The medication rows of the newer window.

// The home care plan.

// The list of patients for discharge or discharged today.

} // namespace dischargesheets::data
