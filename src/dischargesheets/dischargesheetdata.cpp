#include "dischargesheets/dischargesheetdata.h"

namespace dischargesheets::data {

// The saved sheet.

// The medication rows of the newer window.

// The home care plan.

// The list of patients for discharge or discharged today.

} // namespace dischargesheets::data
