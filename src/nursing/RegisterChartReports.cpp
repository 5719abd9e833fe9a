#include "nursing/Registrations.h"

namespace nursing {

void RegisterChartReports()
{
}

} // namespace nursing
