/*
 * Registers a loader that runs TabShown rather than LoadPatientProfile, so a profile being edited
 * is not reloaded.
 */
#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/PatientProfile.h"

namespace nursing {

void RegisterPatientProfile()
{
    frmFinal::SetContentLoader(QStringLiteral("LoadPatientProfile"),
                               [](frmFinal &chart) { PatientProfile::For(chart)->TabShown(); });
}

} // namespace nursing
