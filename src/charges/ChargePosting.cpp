// The Save command of the windows on the Post Charges frame: one routine,
// the window's layout values and hooks make each window's save.

#include "charges/ChargeEntryWindow.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/chargesavedata.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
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

namespace charges {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Row 0 of the grid is the header, so every loop over the entries starts at row 1.
enum Column {
    DEPT = 1, ITEM = 2, DESCRIPTION = 3, QUANTITY = 4, PRICE = 5, AMOUNT = 6, LOCATION = 7, ARCODE = 8,
    MARK = 11, INITIALPSI = 12, LASTPSI = 13, TANK = 14, PACKAGE = 15, DOSAGE = 18
};

void Notify(const QString &text, int icon) { core::MsgBox(text, icon, kNotification); }

} // namespace

// The conversions and the product are made only for their range check and their results dropped; a
// MoneyOutOfRange from one of them becomes false. The product is tried apart from the amount cell
// because two figures that fit can multiply past the limit: 10,000,000 times 10,000,000 is
// 100,000,000,000,000, above 99,999,999,999,999.9999.
bool ChargeEntryWindow::LineFits(int r) const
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

// Runs the checks in a fixed order, the grid first, then the question, then the user validation.
// The first one that fails ends the save with false, and SaveCharges returns before it disables
// the button or takes a slip number.
bool ChargeEntryWindow::ChargesReadyToSave()
{
    const PostingValues &pv = m_layout.posting;
    ui::FlexGrid *g = mshflexEntry;
    auto cell = [g](int r, int c) { return g->TextMatrix(r, c); };

    if (!SaveMayStart())
        return false;
    // Two rows are the header and one line. In a longer grid a blank department in row 1 is not
    // refused here but left to the description checks below.
    if (g->Rows() == 2 && (pv.blankGridWhateverItHolds || TrimBlanks(cell(1, DEPT)).isEmpty())) {
        Notify(pv.blankGridText, core::vbExclamation);
        g->setFocus();
        return false;
    }
    bool allBlank = true;
    for (int r = 1; r < g->Rows(); ++r) {
        // Only an empty quantity stops here. A typed 0 passes and is left to the CompleteRow test
        // further down.
        if (cell(r, QUANTITY).isEmpty() && !cell(r, DESCRIPTION).isEmpty()) {
            Notify(QStringLiteral("Please enter quantity to request for ") + cell(r, DESCRIPTION) + QStringLiteral("."),
                   core::vbInformation);
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        // Trimmed, so a description of spaces alone still counts as blank.
        if (!TrimBlanks(cell(r, DESCRIPTION)).isEmpty())
            allBlank = false;
    }
    if (allBlank) {
        Notify(pv.allBlankText, core::vbExclamation);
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
    if (!SaveMayGoOn())
        return false;
    // Every row that would stop the posting half way refuses the save here,
    // before anything is numbered or written.
    bool anyComplete = false;
    for (int r = 1; r < g->Rows(); ++r) {
        // This comes before the CompleteRow test, so a pharmacy row without a dosage refuses the
        // whole save even when the row itself would have been skipped.
        if (modGlobals::IsPharmacyRevenue(cell(r, DEPT)) && cell(r, DOSAGE).isEmpty()) {
            Notify(QStringLiteral("DOSAGE ID for ") + cell(r, DESCRIPTION) +
                       QStringLiteral(" is empty. The system can't process the specified item."),
                   core::vbCritical);
            return false;
        }
        if (CompleteRow(r)) {
            // An incomplete row that is not refused is passed over here, and SaveCharges skips it
            // by the same CompleteRow test. The two must agree on which rows are posted.
            anyComplete = true;
        } else if (pv.refuseIncompleteRows && !cell(r, DESCRIPTION).isEmpty() && !cell(r, QUANTITY).isEmpty()) {
            Notify(QStringLiteral("The amount of ") + cell(r, DESCRIPTION) +
                       QStringLiteral(" is zero(0). Please correct or delete the line."),
                   core::vbInformation);
            return false;
        }
    }
    // Without this a grid of skipped rows would still take a slip number and commit a slip with no
    // posted row.
    if (!anyComplete) {
        Notify(pv.noCompleteText, core::vbExclamation);
        g->setFocus();
        return false;
    }
    if (core::MsgBox(pv.question, core::vbYesNo | core::vbInformation, pv.questionTitle) != core::vbYes)
        return false;
    // The validation comes last, and the rows are then written under core::ValidatedUserID, who
    // need not be the user signed on.
    return corewindows::ValidateUserLoop(pv.validationRetry, 0, core::vbInformation);
}

// Writes one complete row inside the transaction of SaveCharges, which must be open. A row with a
// location goes to the stock card, one without goes to the charging procedure. An exception here
// undoes the whole slip, not just this row. The result is a text to show after the commit, or
// empty.
QString ChargeEntryWindow::PostChargeRow(int r, const QString &chargeSlip, const QDateTime &posted)
{
    const PostingValues &pv = m_layout.posting;
    ui::FlexGrid *g = mshflexEntry;
    auto cell = [g, r](int c) { return g->TextMatrix(r, c); };
    const QString dept = TrimBlanks(cell(DEPT));
    const QString idNum = txtId->text();
    const QString package = TrimBlanks(cell(PACKAGE));
    const QString kind = ChargePatientKind();

    if (!TrimBlanks(cell(LOCATION)).isEmpty()) {
        // Thrown rather than skipped, so that SaveCharges drops the rows already written instead
        // of posting a slip that lacks its stock lines.
        if (!components::DrugService)
            throw core::DbError(QStringLiteral("The drug service is not available."));
        // Inventory type "C" gives "CS" and any other type "PH". MSHFlexList_DblClick derives its
        // stock revenue by the same rule, so change both together.
        const QString chargeType =
            modGlobals::GetInventoryType(cell(LOCATION)) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                : QStringLiteral("PH");
        components::StockCardLine line;
        line.HospNum = txtPno->text();
        line.IDNum = idNum;
        line.ItemID = cell(ITEM);
        line.TransDate = legacy::FormatDate(posted, kDateTime);
        line.RefNum = chargeSlip;
        // A posting carries its quantity and amount as they stand in the grid; a revocation writes
        // them negated. A line of 3 for 150 is fully reversed by one of -3 for -150.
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
        line.PatientType = kind;
        line.IsPackage = 0;
        const qint64 written = components::DrugService->Drug.AppendStockCard(line);
        // The tag goes on the line just written, never on another of the item and slip.
        if (!package.isEmpty())
            data::TagStockCardLine(written, package);
        // A row outside a package always gets its print line. A package row loses it only when the
        // setting is on and the layout does not ask for every stock row.
        if (pv.printEveryStockRow || package.isEmpty() || !core::Parameters().OnlyShowPackageCSlip())
            data::SaveChargePrint(cell(ITEM), cell(AMOUNT), cell(QUANTITY), cell(DEPT), cell(DESCRIPTION));
    } else {
        const QString station = pv.chargingStation.isEmpty() ? lblDeptCode->text() : pv.chargingStation;
        // The values go by position, counted from 1: the station is the 14th and the package the
        // last. One added or moved in the middle shifts those after it.
        data::AppendCharging({txtPno->text(), idNum, cell(ITEM), cell(AMOUNT), cell(QUANTITY),
                              legacy::FormatDate(posted, kDateTime), cell(DEPT), QStringLiteral("X"),
                              core::ValidatedUserID, cell(DESCRIPTION), kind, QStringLiteral("D"), txtRoom->text(),
                              station, QStringLiteral(" "), TrimBlanks(chargeSlip), TrimBlanks(cell(ARCODE)),
                              QString(), package});
    }
    if (pv.clearsLateCharges)
        data::ClearLateCharges(TrimBlanks(idNum));
    // Written besides the charge, not instead of it, and only when the department is "OX" and the
    // mark is above zero.
    if (legacy::Val(TrimBlanks(cell(MARK))) > 0 && dept == QLatin1String("OX")) {
        data::SaveOxygenMonitoring(TrimBlanks(idNum), chargeSlip, TrimBlanks(cell(ITEM)),
                                   legacy::Val(TrimBlanks(cell(INITIALPSI))), legacy::Val(TrimBlanks(cell(LASTPSI))),
                                   TrimBlanks(cell(QUANTITY)), TrimBlanks(cell(AMOUNT)),
                                   legacy::Val(TrimBlanks(cell(TANK))), core::ValidatedUserID, core::StationCode);
    }
    // The window's own writes come last but still inside the transaction, so a failure in them
    // takes the row's charge back too.
    return PostRowExtras(r, chargeSlip, posted);
}

void ChargeEntryWindow::SaveCharges()
{
    QString chargeSlip;
    QDateTime posted;
    QString notice;
    try {
        if (!ChargesReadyToSave())
            return;
        // Disabled until the save ends, so a second click cannot post the same grid again. Both
        // the failure path and the normal path enable it again.
        Command1[0]->setEnabled(false);
        modGlobals::GetServerDate();
        // One server time is kept for the whole save: the rows and the printed slip carry the same
        // moment.
        posted = core::ServerDate;
        // The number is taken, and committed, before the first write.
        chargeSlip = m_layout.posting.ordinarySeries
                         ? core::TakeChargeSlipNumber(core::SlipNumberService::OrdinaryChargeSlipSeries(),
                                                      core::SlipPrintTable::ChargePrint)
                         : core::TakeChargeSlipNumber(txtId->text());
        // The rows, the unused package items and the slip's print lines stand or fall together: an
        // error in the third of five rows leaves none of the five posted.
        core::Transaction t(core::Db());
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (!CompleteRow(r))
                continue;
            const QString rowNotice = PostChargeRow(r, chargeSlip, posted);
            // Only the last notice is kept. If rows 1 and 3 both return one, the user sees that of
            // row 3.
            if (!rowNotice.isEmpty())
                notice = rowNotice;
        }
        if (HasPackageItems() && !TrimBlanks(mshflexPackageItems->TextMatrix(1, 1)).isEmpty())
            SaveUnusedPackageItems(chargeSlip);
        // The slip prints the lines its reprint rebuilds: every line posted
        // under it (stock, services, fees, oxygen, meals), under the same
        // package rule, so an original never differs from its reprint.
        data::ReprintChargeSlip(TrimBlanks(chargeSlip));
        t.commit();
    } catch (const std::exception &e) {
        // Nothing of the save stays; a number taken stays consumed.
        qDebug().noquote() << objectName() + QStringLiteral("_SaveCharges") << e.what();
        core::IsChargeSlipAllocated = false;
        modGlobals::ShowErrorMessage(e);
        Command1[0]->setEnabled(true);
        return;
    }

    // Shown after the commit, so an open message box never holds the transaction and its locks.
    if (!notice.isEmpty())
        Notify(notice, core::vbInformation);
    // The slip printed below reads the patient, room and doctor from the window's fields, so a
    // window's reset has to leave those filled.
    ResetAfterSave();
    txtEntry->setFocus();
    Command1[0]->setEnabled(true);
    if (modSettings::IsPrintChargeSlip) {
        // The charges are committed by now, so a printing error gets its own message saying so.
        // Reported like a failed save, it would lead the user to post the same charges twice.
        try {
            PrintChargeSlip(*this, chargeSlip, posted);
        } catch (const std::exception &e) {
            qDebug().noquote() << objectName() + QStringLiteral("_PrintChargeSlip") << e.what();
            const auto *db = dynamic_cast<const core::DbError *>(&e);
            modGlobals::ShowErrorMessage(QStringLiteral("The charges were posted, but the charge slip could not be "
                                                        "printed: ") +
                                         (db ? db->description() : QString::fromUtf8(e.what())));
        }
    }
    LoadPostedCharges();
    // Caught apart from the save, because a failure here leaves the posted charges as they are.
    try {
        modGlobals::ShowNextChargeSlip();
    } catch (const std::exception &e) {
        qDebug().noquote() << objectName() + QStringLiteral("_ShowNextChargeSlip") << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace charges
