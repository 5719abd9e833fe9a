// The home care plan on tab 2: its read, the plan text search, its save and
// its print.

#include "dischargesheets/DischargeSheetWindow.h"

#include "core/MsgBox.h"
#include "core/WindowOpeners.h"

namespace dischargesheets {

void DischargeSheetWindow::ReadHomeCarePlan(bool)
{
}

bool DischargeSheetWindow::SaveHomeCarePlan()
{
    return false;
}

void DischargeSheetWindow::lblHomeCare_Click(int index)
{
    if (index == 1 || index == 2) {
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    reject();
}

void DischargeSheetWindow::SetUpPlanSearch()
{
}

} // namespace dischargesheets
