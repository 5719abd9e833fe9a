#include "charges/Registrations.h"

#include "core/WindowOpeners.h"

namespace charges {

void RegisterChargeWindows()
{
}

} // namespace charges
