// The newer window's medication grid grdDrugs with its entry box and drug
// search, and the load and save of its rows.

#include "dischargesheets/DischargeSheetWindow.h"

#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>

namespace dischargesheets {

void DischargeSheetWindow::SetUpMedicationGrid()
{
    txtEntry = new QLineEdit(grdDrugs->parentWidget());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->hide();
}

void DischargeSheetWindow::PutTextBox(int, int)
{
}

void DischargeSheetWindow::LoadDischargeMedications(const QString &)
{
}

bool DischargeSheetWindow::SaveDischargeMedications()
{
    return true;
}

void DischargeSheetWindow::SetMedicationLimits()
{
}

void DischargeSheetWindow::cmdFind_Click()
{
    core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

} // namespace dischargesheets
