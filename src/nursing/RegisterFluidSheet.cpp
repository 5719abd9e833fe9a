#include "nursing/Registrations.h"

#include "core/WindowOpeners.h"
#include "nursing/frmFluid.h"

namespace nursing {

void RegisterFluidSheet()
{
    // The main window's "Fluid Input and Ouptut" opens it for the patient list's row.
    core::RegisterWindowOpener(QStringLiteral("frmFluid"), &frmFluid::OpenForPatientList);
}

} // namespace nursing
