#include "adt/Registrations.h"

#include "adt/frmCancelMaintainedRoom.h"
#include "adt/frmDischargeMenu.h"
#include "adt/frmDoctors.h"
#include "adt/frmMaintainedRoom.h"
#include "core/WindowOpeners.h"

namespace adt {

void RegisterAdtWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmDischargeMenu"), &frmDischargeMenu::Open);
    core::RegisterWindowOpener(QStringLiteral("frmDoctors"), &frmDoctors::Open);
    core::RegisterWindowOpener(QStringLiteral("frmMaintainedRoom"), &frmMaintainedRoom::Open);
    core::RegisterWindowOpener(QStringLiteral("frmCancelMaintainedRoom"), &frmCancelMaintainedRoom::Open);
}

} // namespace adt
