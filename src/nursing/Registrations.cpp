#include "nursing/Registrations.h"

namespace nursing {

void RegisterNursingWindows()
{
    RegisterVitalSigns();
    RegisterChartReports();
    RegisterPatientProfile();
    RegisterClinicalSummary();
}

} // namespace nursing
