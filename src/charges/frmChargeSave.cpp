// The Save command of the Post Charges window.

#include "charges/ChargeSlipPrint.h"
#include "charges/chargedialogsdata.h"
#include "charges/chargesavedata.h"
#include "charges/frmCharge.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kBlank = QStringLiteral("Can't save a blank data. Please enter charges first.");
const QString kDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

enum Column {
    DEPT = 1, ITEM = 2, DESCRIPTION = 3, QUANTITY = 4, PRICE = 5, AMOUNT = 6, LOCATION = 7, ARCODE = 8,
    FIRSTPRICE = 9, MARK = 11, INITIALPSI = 12, LASTPSI = 13, TANK = 14, PACKAGE = 15, DOSAGE = 18
};

void Notify(const QString &text, int icon) { core::MsgBox(text, icon, kNotification); }

} // namespace

bool frmCharge::LineFits(int r) const
{
    const ui::FlexGrid *g = mshflexEntry;
    try {
        const core::Money quantity = legacy::ValMoney(g->TextMatrix(r, QUANTITY));
        (void)quantity.times(legacy::ValMoney(g->TextMatrix(r, PRICE)));
        (void)legacy::ValMoney(g->TextMatrix(r, AMOUNT));
        return true;
    } catch (const core::MoneyOutOfRange &) {
        return false;
    }
}

bool frmCharge::ChargesReadyToSave()
{
    ui::FlexGrid *g = mshflexEntry;
    auto cell = [g](int r, int c) { return g->TextMatrix(r, c); };

    if (modGlobals::IsAccountClosed())
        return false;
    if (g->Rows() == 2 && TrimBlanks(cell(1, DEPT)).isEmpty()) {
        Notify(kBlank, core::vbExclamation);
        g->setFocus();
        return false;
    }
    bool allBlank = true;
    for (int r = 1; r < g->Rows(); ++r) {
        if (cell(r, QUANTITY).isEmpty() && !cell(r, DESCRIPTION).isEmpty()) {
            Notify(QStringLiteral("Please enter quantity to request for ") + cell(r, DESCRIPTION) + QStringLiteral("."),
                   core::vbInformation);
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        if (!TrimBlanks(cell(r, DESCRIPTION)).isEmpty())
            allBlank = false;
    }
    if (allBlank) {
        Notify(kBlank, core::vbExclamation);
        g->setFocus();
        return false;
    }
    if (HasDuplicateEntries()) {
        Notify(QStringLiteral("Please double-check list for duplicate items."), core::vbInformation);
        return false;
    }
    // A line whose figures the amount columns cannot hold is never posted.
    for (int r = 1; r < g->Rows(); ++r) {
        if (!cell(r, DESCRIPTION).isEmpty() && !LineFits(r)) {
            Notify(QStringLiteral("The amount of ") + cell(r, DESCRIPTION) +
                       QStringLiteral(" is beyond 99,999,999,999,999.9999. Please correct or delete the line."),
                   core::vbInformation);
            return false;
        }
    }
    if (!modGlobals::CreditLimitAllowsSave(txtId->text(), modGlobals::ChargeEntryGrid))
        return false;
    // Every row that would stop the posting half way refuses the save here,
    // before anything is numbered or written.
    bool anyComplete = false;
    for (int r = 1; r < g->Rows(); ++r) {
        if (modGlobals::IsPharmacyRevenue(cell(r, DEPT)) && cell(r, DOSAGE).isEmpty()) {
            Notify(QStringLiteral("DOSAGE ID for ") + cell(r, DESCRIPTION) +
                       QStringLiteral(" is empty. The system can't process the specified item."),
                   core::vbCritical);
            return false;
        }
        if (CompleteRow(r)) {
            anyComplete = true;
        } else if (!cell(r, DESCRIPTION).isEmpty() && !cell(r, QUANTITY).isEmpty()) {
            Notify(QStringLiteral("The amount of ") + cell(r, DESCRIPTION) +
                       QStringLiteral(" is zero(0). Please correct or delete the line."),
                   core::vbInformation);
            return false;
        }
    }
    if (!anyComplete) {
        Notify(kBlank, core::vbExclamation);
        g->setFocus();
        return false;
    }
    // The line feed before the carriage return is the message's own.
    if (core::MsgBox(QStringLiteral("Please verify that the items entered are true and correct. \n\r"
                                    "Do you want to proceed in saving these charges?"),
                     core::vbYesNo | core::vbInformation, QStringLiteral("Confirmation")) != core::vbYes)
        return false;
    return corewindows::ValidateUserLoop(QStringLiteral("Selected charges will not be saved! \r\n"
                                                        "Are you sure you want to save these charges?"),
                                         0, core::vbInformation);
}

bool frmCharge::PostChargeRow(int r, const QString &chargeSlip, const QDateTime &posted)
{
    ui::FlexGrid *g = mshflexEntry;
    auto cell = [g, r](int c) { return g->TextMatrix(r, c); };
    const QString dept = TrimBlanks(cell(DEPT));
    const QString idNum = txtId->text();
    const QString package = TrimBlanks(cell(PACKAGE));
    const core::clsParameters &params = core::Parameters();
    bool tankOpened = false;

    if (!TrimBlanks(cell(LOCATION)).isEmpty()) {
        if (!components::DrugService)
            throw core::DbError(QStringLiteral("The drug service is not available."));
        const QString chargeType =
            modGlobals::GetInventoryType(cell(LOCATION)) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                : QStringLiteral("PH");
        components::StockCardLine line;
        line.HospNum = txtPno->text();
        line.IDNum = idNum;
        line.ItemID = cell(ITEM);
        line.TransDate = legacy::FormatDate(posted, kDateTime);
        line.RefNum = chargeSlip;
        line.Quantity = legacy::Val(cell(QUANTITY));
        line.IsReturn = 0;
        line.Amount = legacy::Val(cell(AMOUNT));
        line.UserID = core::ValidatedUserID;
        line.DosageID = cell(DOSAGE);
        line.LocationID = cell(LOCATION);
        line.RoomID = txtRoom->text();
        line.Posted = 1;
        line.ChargeType = chargeType;
        line.IssueType = chargeType;
        line.PatientType = QStringLiteral("I");
        line.IsPackage = 0;
        components::DrugService->Drug.AppendStockCard(line);
        if (!package.isEmpty())
            charges::data::TagStockCardPackage(TrimBlanks(idNum), TrimBlanks(cell(ITEM)), TrimBlanks(chargeSlip),
                                               package);
        if (package.isEmpty() || !params.OnlyShowPackageCSlip())
            charges::data::SaveChargePrint(cell(ITEM), cell(AMOUNT), cell(QUANTITY), cell(DEPT), cell(DESCRIPTION));
    } else {
        charges::data::AppendCharging({txtPno->text(), idNum, cell(ITEM), cell(AMOUNT), cell(QUANTITY),
                                       legacy::FormatDate(posted, kDateTime), cell(DEPT), QStringLiteral("X"),
                                       core::ValidatedUserID, cell(DESCRIPTION), QStringLiteral("I"),
                                       QStringLiteral("D"), txtRoom->text(), lblDeptCode->text(), QStringLiteral(" "),
                                       TrimBlanks(chargeSlip), TrimBlanks(cell(ARCODE)), QString(), package});
        if (dept == QLatin1String("OX") && modSettings::isallowopenclosetank &&
            TrimBlanks(cell(ITEM)) == params.OXTankItemCode()) {
            chargedialogsdata::OpenCloseTank(core::StationCode, txtPno->text(), idNum, cell(ITEM),
                                             legacy::FormatDate(posted, kDateTime),
                                             TrimBlanks(core::ValidatedUserID), QStringLiteral("0"));
            charges::data::SetOpenTankCharge(idNum, chargeSlip, cell(QUANTITY), cell(PRICE));
            if (params.PipeOXNoInitialCharge())
                charges::data::ClearTankOpeningCharge(idNum, chargeSlip, cell(ITEM));
            tankOpened = true;
        }
    }
    if (legacy::Val(TrimBlanks(cell(MARK))) > 0 && dept == QLatin1String("OX")) {
        charges::data::SaveOxygenMonitoring(TrimBlanks(idNum), chargeSlip, TrimBlanks(cell(ITEM)),
                                            legacy::Val(TrimBlanks(cell(INITIALPSI))),
                                            legacy::Val(TrimBlanks(cell(LASTPSI))), TrimBlanks(cell(QUANTITY)),
                                            TrimBlanks(cell(AMOUNT)), legacy::Val(TrimBlanks(cell(TANK))),
                                            core::ValidatedUserID, core::StationCode);
    }
    // On an oxygen row column 11 is the PSI mark, not a supervisor.
    if (modSettings::isAllowEditAmount && dept != QLatin1String("OX") && !TrimBlanks(cell(MARK)).isEmpty()) {
        charges::data::SaveSupervisorTransaction({idNum, cell(DEPT), cell(ITEM), TrimBlanks(cell(MARK)), chargeSlip,
                                                  QStringLiteral("Editing of Unit Price"),
                                                  legacy::NumberText(legacy::Val(cell(FIRSTPRICE))),
                                                  legacy::NumberText(legacy::Val(cell(PRICE))),
                                                  core::ValidatedUserID});
    }
    return tankOpened;
}

void frmCharge::SaveCharges()
{
    QString chargeSlip;
    QDateTime posted;
    bool tankOpened = false;
    try {
        if (!ChargesReadyToSave())
            return;
        Command1[0]->setEnabled(false);
        modGlobals::GetServerDate();
        posted = core::ServerDate;
        // The number is taken, and committed, before the first write.
        chargeSlip = core::TakeChargeSlipNumber(txtId->text());
        core::Transaction t(core::Db());
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (CompleteRow(r) && PostChargeRow(r, chargeSlip, posted))
                tankOpened = true;
        }
        if (HasPackageItems() && !TrimBlanks(mshflexPackageItems->TextMatrix(1, 1)).isEmpty())
            SaveUnusedPackageItems(chargeSlip);
        // The slip prints the lines its reprint rebuilds: every line posted
        // under it (stock, services, fees, oxygen, meals), under the same
        // package rule, so an original never differs from its reprint.
        charges::data::ReprintChargeSlip(TrimBlanks(chargeSlip));
        t.commit();
    } catch (const std::exception &e) {
        // Nothing of the save stays; a number taken stays consumed.
        qDebug().noquote() << "frmCharge_SaveCharges" << e.what();
        core::IsChargeSlipAllocated = false;
        modGlobals::ShowErrorMessage(e);
        Command1[0]->setEnabled(true);
        return;
    }

    if (tankOpened)
        Notify(QStringLiteral("Oxygen tank successfully opened."), core::vbInformation);
    mshflexEntry->Clear();
    Form_Load();
    txtEntry->setFocus();
    Command1[0]->setEnabled(true);
    if (modSettings::IsPrintChargeSlip) {
        try {
            charges::PrintChargeSlip(*this, chargeSlip, posted);
        } catch (const std::exception &e) {
            qDebug().noquote() << "frmCharge_PrintChargeSlip" << e.what();
            const auto *db = dynamic_cast<const core::DbError *>(&e);
            modGlobals::ShowErrorMessage(QStringLiteral("The charges were posted, but the charge slip could not be "
                                                        "printed: ") +
                                         (db ? db->description() : QString::fromUtf8(e.what())));
        }
    }
    LoadPostedCharges();
    try {
        modGlobals::ShowNextChargeSlip();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_ShowNextChargeSlip" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}
