#include "nursing/Registrations.h"

namespace nursing {

void RegisterNursingWindows()
{
    RegisterVitalSigns();
    RegisterChartReports();
}

} // namespace nursing
