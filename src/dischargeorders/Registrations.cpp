/*
 * Ties two window names to the functions that open them, so callers can open an order without
 * knowing its class.
 */
#include "dischargeorders/Registrations.h"

#include "core/WindowOpeners.h"
#include "dischargeorders/frmHBPS.h"
#include "dischargeorders/frmHBPSCaseRate.h"

namespace dischargeorders {

void RegisterDischargeOrderWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmHBPS"), OpenDischargeOrder);
    core::RegisterWindowOpener(QStringLiteral("frmHBPSCaseRate"), OpenCaseRateDischargeOrder);
}

} // namespace dischargeorders
