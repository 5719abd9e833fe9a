// The newer window's medication grid grdDrugs with its entry box and drug
// search, and the load and save of its rows.

#include "dischargesheets/DischargeSheetWindow.h"

#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "dischargesheets/DischargeMedicationPolicy.h"
#include "dischargesheets/dischargesheetdata.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDebug>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace dischargesheets {

using Policy = DischargeMedicationPolicy;

void DischargeSheetWindow::SetUpMedicationGrid()
{
    const Policy rules = Policy::ForSite();
    DrugsEditor = new ui::GridEntryEditor(
        grdDrugs, nullptr, rules.Policy([this](ui::GridEntryEditor &, int, int col) {
            if (col != Policy::ColDrug) {
                cmdFind->hide();
                return;
            }
            // At the right end of the Drugs cell, against the entry box, which
            // gives it room: the button never covers what is typed.
            QRect box = txtEntry->geometry();
            const int width = cmdFind->width();
            box.setWidth(std::max(box.width() - width, 1));
            txtEntry->setGeometry(box);
            const QPoint at = txtEntry->parentWidget()->mapTo(cmdFind->parentWidget(), box.topRight() + QPoint(1, 0));
            cmdFind->setGeometry(at.x(), at.y(), width, box.height());
            cmdFind->show();
            cmdFind->raise();
        }),
        this);
    txtEntry = DrugsEditor->txtEntry;
    rules.FormatGrid(*grdDrugs);
    grdDrugs->setRows(2);
}

void DischargeSheetWindow::PutTextBox(int col, int row)
{
    // Like the cell entry it serves, it ends quietly on an error.
    try {
        // The box stands only over the current cell: Enter writes where it stands.
        if (grdDrugs->Row() != row || grdDrugs->Col() != col)
            grdDrugs->setCell(row, col);
        DrugsEditor->PutTextBox(col, row);
        txtEntry->setText(grdDrugs->TextMatrix(row, col));
        if (DrugsEditor->BoxVisible())
            txtEntry->setFocus();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmDCRInstructionMedicationSheetNew_PutTextBox" << e.what();
    }
}

void DischargeSheetWindow::LoadDischargeMedications(const QString &idNum)
{
    try {
        const Policy rules = Policy::ForSite();
        grdDrugs->Clear();
        grdDrugs->setRows(2);
        rules.FormatGrid(*grdDrugs);
        grdDrugs->setDataSource(data::LoadNurseMedications(idNum), ui::FlexGrid::Headings::Keep);
        if (grdDrugs->Cols() > Policy::ColRemarks && !rules.SiteKRE())
            grdDrugs->setColWidth(Policy::ColRemarks, 0);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Nothing typed before the load stays in the box, which a click brings back.
    txtEntry->hide();
    txtEntry->clear();
    cmdFind->hide();
}

bool DischargeSheetWindow::SaveDischargeMedications()
{
    const Policy rules = Policy::ForSite();
    const QString idNum = txtIDnum->text();
    try {
        // Inside the sheet's transaction a savepoint: the rows go whole or not at all.
        core::Transaction tx(core::Db());
        data::DeleteDischargeMedications(idNum, core::ValidatedUserID);
        for (int r = 1; r < grdDrugs->Rows(); ++r) {
            if (core::TrimBlanks(grdDrugs->TextMatrix(r, Policy::ColDrug)).isEmpty())
                continue;
            QStringList cells;
            for (int c = Policy::ColDrug; c <= Policy::ColTimeC; ++c)
                cells << grdDrugs->TextMatrix(r, c);
            const QVariant remarks = rules.SiteKRE() ? QVariant(grdDrugs->TextMatrix(r, Policy::ColRemarks))
                                                     : QVariant();
            data::InsertDischargeMedication(idNum, cells, remarks, core::ValidatedUserID);
        }
        tx.commit();
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

void DischargeSheetWindow::cmdFind_Click()
{
    try {
        const QString code = components::DrugList->ShowList(txtEntry, false);
        if (!code.isEmpty() && components::DrugService->Drug.SearchDrug(code)) {
            const components::clsDrugItem &drug = components::DrugService->Drug;
            const int row = grdDrugs->Row();
            grdDrugs->setTextMatrix(row, Policy::ColDrug, drug.DrugName() + QLatin1Char(' ') + drug.Description());
            // The box over the cell shows what the cell now holds, so Enter keeps it.
            if (DrugsEditor->BoxVisible() && grdDrugs->Col() == Policy::ColDrug)
                txtEntry->setText(grdDrugs->TextMatrix(row, Policy::ColDrug));
            return;
        }
        core::MsgBox(QStringLiteral("Medicine not found in the inventory.\r\n\r\n"
                                    "You may however type the name of medicine manually."),
                     core::vbInformation, QStringLiteral("Notifcation"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace dischargesheets
