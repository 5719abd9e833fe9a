/*
 * Calls the three registration functions in turn, so one call covers the whole family.
 */
#include "mainwindow/Registrations.h"

namespace mainwindow {

void RegisterMainWindowFamily()
{
    RegisterMainWindowCommands();
    RegisterPatientListWindows();
    RegisterStationReportWindows();
}

} // namespace mainwindow
