#include "nursing/Registrations.h"

namespace nursing {

void RegisterNursingWindows()
{
    RegisterVitalSigns();
    RegisterChartReports();
    RegisterPatientProfile();
    RegisterNursesNotes();
    RegisterFluidSheet();
    RegisterClinicalSummary();
}

} // namespace nursing
