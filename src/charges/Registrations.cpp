/*
 * Connects the charge windows to the core registries, so that other code can open them by name or
 * reach the entry grid and window without including their headers.
 */
#include "charges/Registrations.h"

#include "charges/frmCharge.h"
#include "charges/frmChargeSlipVerification.h"
#include "charges/frmListPackage.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"

namespace charges {

void RegisterChargeWindows()
{
    core::RegisterHandOffOpener(QStringLiteral("frmCharge"), &OpenPostCharges);
    // View Packages: the list for browsing, without grids.
    core::RegisterWindowOpener(QStringLiteral("frmListPackage"), [] { ShowPackageList(nullptr, nullptr); });
    core::RegisterWindowOpener(QStringLiteral("frmChargeSlipVerification"), [] {
        frmChargeSlipVerification tool(core::MainWindow());
        tool.exec();
    });
    // The window is looked up at each call, not at registration, when it need not exist yet.
    // Callers must expect null while there is no charge window.
    core::SetChargeEntryGridProvider([]() -> core::GridReader * {
        frmCharge *w = ChargeWindow();
        return w ? &w->mshflexEntry->AsGrid() : nullptr;
    });
    core::SetChargeWindowProvider([]() -> core::ChargeWindow * { return ChargeWindow(); });
}

} // namespace charges
