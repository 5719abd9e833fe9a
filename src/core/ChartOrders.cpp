/*
 * Fetches two grids of the registered chart window, or null when no chart is registered.
 */
#include "core/ChartOrders.h"

namespace core {

Grid *ChartOrdersGrid()
{
    ChartWindow *chart = Chart();
    return chart ? chart->EditableOrdersGrid() : nullptr;
}

Grid *ChartProfileList()
{
    ChartWindow *chart = Chart();
    return chart ? chart->ProfileGrid() : nullptr;
}

} // namespace core
