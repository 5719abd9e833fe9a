#include "returns/Registrations.h"

#include "core/WindowOpeners.h"
#include "returns/frmReturn.h"

namespace returns {

void RegisterReturnWindows()
{
    // The pharmacy and supplies menu's "Post Returned ...", after it set the
    // hand-over values (supplies or medicines, the chart's admission, return mode).
    core::RegisterWindowOpener(QStringLiteral("frmReturn"), [] { OpenReturnWindow(); });
}

} // namespace returns
