// The saved sheet of the entry tab: its load, the roads of lblExit, the
// "Other Instructions" frame and the spell checking of the older window.

#include "dischargesheets/DischargeSheetWindow.h"

#include "core/MsgBox.h"
#include "core/WindowOpeners.h"

#include <QGroupBox>

namespace dischargesheets {

void DischargeSheetWindow::LoadDischargeSheet()
{
}

void DischargeSheetWindow::ShowOtherInstructions()
{
    if (fraDCROtherInstructions)
        fraDCROtherInstructions->show();
}

void DischargeSheetWindow::lblExit_Click(int index)
{
    if (index == 1 || index == 2) {
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    reject();
}

void DischargeSheetWindow::SetUpSpellChecking()
{
}

} // namespace dischargesheets
