#include "core/ChartOrders.h"

namespace core {

namespace {
ChartOrdersProvider g_orders;
} // namespace

void SetChartOrdersProvider(ChartOrdersProvider provider)
{
    g_orders = std::move(provider);
}

ChartOrders *CurrentChartOrders()
{
    return g_orders ? g_orders() : nullptr;
}

} // namespace core
