#include "adt/Registrations.h"

#include "adt/frmDischargeMenu.h"
#include "core/WindowOpeners.h"

namespace adt {

void RegisterAdtWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmDischargeMenu"), &frmDischargeMenu::Open);
}

} // namespace adt
