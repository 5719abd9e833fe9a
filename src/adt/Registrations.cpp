#include "adt/Registrations.h"

#include "adt/frmDischargeComm.h"
#include "adt/frmDischargeMenu.h"
#include "adt/frmDoctors.h"
#include "core/WindowOpeners.h"

namespace adt {

void RegisterAdtWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmDischargeMenu"), &frmDischargeMenu::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDoctors"), &frmDoctors::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDischargeComm"), &frmDischargeComm::Open);
}

} // namespace adt
