#pragma once
// Registration of the chart and the windows opened from it with the
// window-opener registry (core/WindowOpeners.h); called once at start-up.

namespace chart {

void RegisterChartWindows();

} // namespace chart
