#include "returns/Registrations.h"

#include "core/WindowOpeners.h"
#include "returns/frmListPosted.h"
#include "returns/frmPendingReturnedItems.h"
#include "returns/frmReturn.h"

namespace returns {

void RegisterReturnWindows()
{
    // The pharmacy and supplies menu's "Post Returned ...", after it set the
    // hand-over values (supplies or medicines, the chart's admission, return mode).
    core::RegisterWindowOpener(QStringLiteral("frmReturn"), [] { OpenReturnWindow(); });
    // The return window's "&Pending Requests", after it set the eight patient values.
    core::RegisterWindowOpener(QStringLiteral("frmPendingReturnedItems"), [] { OpenPendingReturnedItems(); });
    // The return window's "List of Posted ...", after it set the kind and the admission.
    core::RegisterWindowOpener(QStringLiteral("frmListPosted"), [] { OpenListPosted(); });
}

} // namespace returns
