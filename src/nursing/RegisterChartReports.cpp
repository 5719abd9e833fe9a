/*
 * Gives the chart a callback that passes its reports action on to ChartReports' double-click
 * handler.
 */
#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/ChartReports.h"

namespace nursing {

void RegisterChartReports()
{
    frmFinal::SetReportsAction([](frmFinal &chart) { ChartReports::mshflexReports_DblClick(chart); });
}

} // namespace nursing
