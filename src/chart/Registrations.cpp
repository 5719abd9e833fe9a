#include "chart/Registrations.h"

#include "chart/frmFinal.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"

#include <QTextEdit>

namespace chart {

void RegisterChartWindows()
{
    core::SetChartOpener([](const QString &hospitalNumber, const QString &idNum, int tab) {
        frmFinal::Open(hospitalNumber, idNum, tab);
    });
    // Reaching the chart loads it when it is not loaded.
    core::SetChartWindowProvider([]() -> core::ChartWindow * { return frmFinal::Instance(); });
    modGlobals::SetChartTextBoxProvider([]() -> QTextEdit * { return frmFinal::Instance()->rtbClinical; });
}

} // namespace chart
