#include "dischargeorders/Registrations.h"

namespace dischargeorders {

void RegisterDischargeOrderWindows()
{
    // The case-rate look-ups need no registration; the discharge order
    // windows register their openers here as they join the library.
}

} // namespace dischargeorders
