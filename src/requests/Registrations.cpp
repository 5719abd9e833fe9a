#include "requests/Registrations.h"

#include "core/ChartOrders.h"
#include "core/WindowOpeners.h"
#include "requests/frmPrintRequestForm.h"
#include "requests/frmReprintLabForm.h"
#include "requests/frmRequest.h"

namespace requests {

void RegisterRequestWindows()
{
    // The chart sets the caption, the department (OrderDepartmentCode) and,
    // under its STAT bypass, IsStatBypass before it opens the window.
    core::RegisterWindowOpener(QStringLiteral("frmRequest"), [] {
        OpenRequestEntry(core::RequestEntryCaption, core::OrderDepartmentCode);
    });
    // The reprint menu sets the current patient (CurrentIDNum, CurrentPatientName) first.
    core::RegisterWindowOpener(QStringLiteral("frmReprintLabForm"), [] { OpenReprintLabForm(); });
    // Kept for the chart: asks after the form went to the printer. The chart
    // hands over its header boxes, from which REPRINT rebuilds the form.
    core::RegisterHandOffOpener(QStringLiteral("frmPrintRequestForm"), [](const core::ChartHandOff &handOff) {
        frmPrintRequestForm window;
        window.setChartHeader(handOff.header);
        window.exec();
    });
}

} // namespace requests
