#include "requests/Registrations.h"

#include "core/ChartOrders.h"
#include "core/WindowOpeners.h"
#include "requests/frmRequest.h"

namespace requests {

void RegisterRequestWindows()
{
    // The chart sets the caption, the department (OrderDepartmentCode) and,
    // under its STAT bypass, IsStatBypass before it opens the window.
    core::RegisterWindowOpener(QStringLiteral("frmRequest"), [] {
        OpenRequestEntry(core::RequestEntryCaption, core::OrderDepartmentCode);
    });
}

} // namespace requests
