/*
 * Runs the nursing registrations in turn; each hands callbacks to the chart or to the
 * window-opener registry.
 */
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
    RegisterORSchedule();
    RegisterChartDialogs();
    RegisterAdministeredMeds();
}

} // namespace nursing
