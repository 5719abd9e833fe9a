#include "nursing/Registrations.h"

namespace nursing {

void RegisterNursingWindows()
{
    RegisterVitalSigns();
    RegisterChartReports();
    RegisterPatientProfile();
    RegisterNursesNotes();
    RegisterFluidSheet();
}

} // namespace nursing
