// Tab 0: the station's patients for discharge or discharged today, choosing
// one, and what entering the list tab does.

#include "dischargesheets/DischargeSheetWindow.h"

#include "core/clsParameters.h"
#include "core/modGlobals.h"

namespace dischargesheets {

void DischargeSheetWindow::LoadDischargeList()
{
    ApplyPrintSet();
    try {
        modGlobals::GetServerDate();
        SetPickersToServerDate();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (core::Parameters().AllowPrintHCPDraft())
        ShowPrintButtons();
}

void DischargeSheetWindow::tabDcr_Click(int)
{
}

void DischargeSheetWindow::mshFlexDcrList_DblClick()
{
}

void DischargeSheetWindow::mshFlexDcrList_EnterCell()
{
}

void DischargeSheetWindow::cmdRefreshList_Click()
{
    Load();
}

void DischargeSheetWindow::imgLegend_Click(int)
{
    reject();
}

} // namespace dischargesheets
