#include "charges/Registrations.h"

#include "charges/frmCharge.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"

namespace charges {

void RegisterChargeWindows()
{
    core::RegisterHandOffOpener(QStringLiteral("frmCharge"), &OpenPostCharges);
    core::SetChargeEntryGridProvider([]() -> core::GridReader * {
        frmCharge *w = ChargeWindow();
        return w ? &w->mshflexEntry->AsGrid() : nullptr;
    });
    core::SetChargeWindowProvider([]() -> core::ChargeWindow * { return ChargeWindow(); });
}

} // namespace charges
