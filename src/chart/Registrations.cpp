#include "chart/Registrations.h"

#include "core/WindowOpeners.h"

namespace chart {

void RegisterChartWindows()
{
}

} // namespace chart
