#include "nursing/Registrations.h"

#include "core/WindowOpeners.h"
#include "nursing/frmAdministeredMeds.h"

namespace nursing {

void RegisterAdministeredMeds()
{
    // The chart's "Medicines Administered" opens it after its validation.
    core::RegisterWindowOpener(QStringLiteral("frmAdministeredMeds"), &frmAdministeredMeds::OpenForChart);
}

} // namespace nursing
