/*
 * Ties two window names to openers that create a sheet on the heap, load it, run it modally and
 * then dispose of it.
 */
#include "dischargesheets/Registrations.h"

#include "core/WindowOpeners.h"
#include "dischargesheets/DischargeSheetWindow.h"
#include "dischargesheets/frmDCRInstructionMedicationSheet.h"
#include "dischargesheets/frmDCRInstructionMedicationSheetNew.h"

#include <QPointer>

namespace dischargesheets {

void OpenSheet(bool newer)
{
    DischargeSheetWindow *window = newer ? static_cast<DischargeSheetWindow *>(new frmDCRInstructionMedicationSheetNew)
                                         : new frmDCRInstructionMedicationSheet;
    // If the window is destroyed while Load or exec runs, the QPointer turns null, so neither the
    // modal call nor deleteLater touches a dead object.
    QPointer<DischargeSheetWindow> guard(window);
    window->Load();
    if (guard)
        window->exec();
    if (guard)
        guard->deleteLater();
}

void RegisterDischargeSheetWindows()
{
    core::RegisterWindowOpener(QStringLiteral("frmDCRInstructionMedicationSheet"), [] { OpenSheet(false); });
    core::RegisterWindowOpener(QStringLiteral("frmDCRInstructionMedicationSheetNew"), [] { OpenSheet(true); });
}

} // namespace dischargesheets
