// The Post Charges window's revocation of a posted line and its Close Tank
// command. A revocation writes a reversing entry, never deletes: a stock line
// through the drug service's stock card and a bill adjustment record, any
// other line through the station's charge update (which also closes the tank
// its slip opened). Each runs its writes in one transaction, verifying the
// line again inside it with the posted line locked, so two workstations
// never reverse one line twice.

#include "charges/chargerevokedata.h"
#include "charges/frmCharge.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"
#include "corewindows/frmTransaction_UserValidation.h"

#include <QDebug>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

using core::TrimBlanks;
namespace data = charges::revokedata;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kZeroAmount = QStringLiteral("Can't revoke this charge. The Total Amount is already zero.");
const QString kDateFormat = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

void Notify(const QString &text, int icon = core::vbInformation) { core::MsgBox(text, icon, kNotification); }

// True when the verification finds nothing left of the line (revoked, or
// returned, in full); no posting found lets the revocation go on.
bool AlreadyZero(const std::optional<data::Remainder> &left) { return left && left->amount <= core::Money(); }

bool AlreadyZero(const QString &idNum, const QString &item, const QString &slip, const QString &dept)
{
    return AlreadyZero(data::RemainingCharge(idNum, item, slip, dept));
}

// The line refused inside the transaction: a reversal elsewhere got there first.
class AlreadyRevoked : public std::exception {};

} // namespace

void frmCharge::MSHFlexList_DblClick()
{
    ui::FlexGrid *l = MSHFlexList;
    const int row = l->Row();
    if (!l->isEnabled() || row < 1)
        return;
    // Each value is read from the chosen line when it is used.
    const auto col = [l, row](int c) { return l->TextMatrix(row, c); };
    const QPointer<frmCharge> self(this);
    try {
        if (modGlobals::IsAccountClosed())
            return;
        const bool zotav = modSettings::ClientCode == QLatin1String("ZOTAV");
        if (core::Parameters().NoPackageItemExclude() && !TrimBlanks(col(11)).isEmpty()) {
            Notify(QStringLiteral("Sorry, you are not allowed to revoke package items."));
            return;
        }
        if (zotav && legacy::Val(col(5)) == 0 && !TrimBlanks(col(11)).isEmpty()) {
            Notify(QStringLiteral("Sorry, this package is already revoked."));
            return;
        }
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);

        const QString idNum = txtId->text();
        if (AlreadyZero(idNum, col(2), col(6), col(1))) {
            Notify(kZeroAmount, core::vbCritical);
            return;
        }
        if (core::MsgBox(QStringLiteral("Are you sure you want to revoke ") + col(3) + QStringLiteral("?"),
                         core::vbYesNo | core::vbQuestion, kConfirmation) != core::vbYes)
            return;
        if (!corewindows::ValidateUserLoop(QStringLiteral("Selected charges will not be revoked! ") +
                                               QStringLiteral("\r\n") +
                                               QStringLiteral("Are you sure you want to revoke this charge?"),
                                           1, core::vbInformation))
            return;
        if (!self)
            return;
        // The supervisor dialog empties the remark: the typed reason is kept first.
        const QString reason = core::ValidationRemark;
        const QString revoker = core::ValidatedUserID;
        if (!modGlobals::HasUserRight(QStringLiteral("22"), revoker, 0)) {
            Notify(QStringLiteral("Sorry, you don't have access right to revoke charges."));
            return;
        }
        // The package right is the revoking user's, the one the revocation records.
        if (zotav && !TrimBlanks(col(11)).isEmpty() && !modGlobals::HasUserRight(QStringLiteral("38"), revoker, 0)) {
            Notify(QStringLiteral("Sorry, you are not allowed to revoke packages."));
            return;
        }
        const bool asked = modSettings::IsAllowSupervisorCodeForCancellationOfCharges;
        const bool approved = corewindows::SupervisorApprovalLoop(
            this,
            QStringLiteral("Selected charge(s) will not be cancelled! ") + QStringLiteral("\r\n") +
                QStringLiteral("Are you sure you want to revoke ") + col(3) + QStringLiteral("?"),
            core::vbInformation);
        if (!self || !approved)
            return;
        QString remark = asked ? core::ValidationRemark + reason : reason;
        remark = TrimBlanks(remark);
        const QString supervisor = TrimBlanks(core::SupervisorUserID);

        modGlobals::GetServerDate();
        const QString amountText = col(5);
        const QString arCode = modGlobals::GetARCode(col(1), QStringLiteral("DRA"), QStringLiteral("2"));
        const QString location = TrimBlanks(col(9));
        // The stock side's revenue is known before the transaction starts.
        const QString stockRevenue =
            location.isEmpty() ? QString()
                               : modGlobals::GetInventoryType(col(9)) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                            : QStringLiteral("PH");
        try {
            core::Transaction t(core::Db());
            const std::optional<data::Remainder> left = data::RemainingCharge(idNum, col(2), col(6), col(1));
            if (AlreadyZero(left))
                throw AlreadyRevoked();
            if (!location.isEmpty()) {
                // What came back under a credit memo is credited already: only the rest is reversed.
                core::Money quantity = legacy::ValMoney(col(4));
                core::Money amount = legacy::ValMoney(amountText);
                if (left) {
                    quantity = std::min(quantity, left->quantity);
                    amount = std::min(amount, left->amount);
                }
                components::StockCardLine line;
                line.HospNum = txtPno->text();
                line.IDNum = idNum;
                line.ItemID = col(2);
                line.TransDate = legacy::FormatDate(core::ServerDate, kDateFormat);
                line.RefNum = col(6);
                line.Quantity = -quantity.toDouble();
                line.IsReturn = 0;
                line.Amount = -amount.toDouble();
                line.UserID = revoker;
                line.DosageID = l->Cols() > 12 ? col(12) : QString();
                line.LocationID = col(9);
                line.RoomID = txtRoom->text();
                line.Posted = 1;
                line.ChargeType = stockRevenue;
                line.IssueType = stockRevenue;
                line.RecordStatus = QStringLiteral("D");
                // The reversal is this station's line, of the posted line's department.
                line.StationID = core::StationCode;
                line.RevenueID = TrimBlanks(col(1));
                line.PatientType = QStringLiteral("I");
                line.IsPackage = 0;
                components::DrugService->Drug.AppendStockCard(line);
                data::AppendBillAdjustInfo(TrimBlanks(idNum), stockRevenue, TrimBlanks(col(2)),
                                           -amount, supervisor, -quantity,
                                           col(6), remark);
                if (l->Cols() > 11 && !TrimBlanks(col(11)).isEmpty())
                    data::TagReversalWithPackage(TrimBlanks(idNum), TrimBlanks(col(2)), TrimBlanks(col(6)),
                                                 TrimBlanks(col(11)));
            } else {
                data::UpdateCharging({txtPno->text(), idNum, col(2), amountText, col(4),
                                      legacy::FormatDate(core::ServerDate, kDateFormat), col(1), revoker,
                                      QStringLiteral("I"), QStringLiteral("C"), txtRoom->text(), col(6), arCode,
                                      supervisor, remark});
                if (TrimBlanks(col(1)) == QLatin1String("OX") && modSettings::isallowopenclosetank &&
                    core::Parameters().OXTankItemCode() == TrimBlanks(col(2)))
                    data::CloseTankOfSlip(idNum, col(6), revoker);
            }
            t.commit();
        } catch (const AlreadyRevoked &) {
            Notify(kZeroAmount, core::vbCritical);
        }
        LoadPostedCharges();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_MSHFlexList_DblClick" << e.what();
        modGlobals::ShowErrorMessage(e);
        // Nothing of a failed reversal stays; the list shows what the database holds.
        if (self)
            LoadPostedCharges();
    }
}

void frmCharge::cmdCloseTank_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1)
        return;
    const QPointer<frmCharge> self(this);
    try {
        if (!IsOxygenTankLine(row)) {
            Notify(QStringLiteral("Please select oxygen tank to close."));
            return;
        }
        const QString slip = MSHFlexList->TextMatrix(row, 6);
        const QString idNum = txtId->text();
        if (IsTankClosed(slip, idNum, false))
            return;
        if (core::MsgBox(QStringLiteral("Are you sure you want to close this tank?"),
                         core::vbYesNo | core::vbInformation | core::vbDefaultButton2, kConfirmation) != core::vbYes)
            return;
        frmTransaction_UserValidation::setPostOrCancel(0);
        frmTransaction_UserValidation::Instance()->exec();
        if (!self || core::ValidatedUserID.isEmpty())
            return;
        bool closed = false;
        {
            // The oxygen charge and the close stand or fall together.
            core::Transaction t(core::Db());
            data::ComputePipeOxygen(idNum);
            modGlobals::GetServerDate();
            closed = data::CloseTank(idNum, slip, core::ValidatedUserID, core::ServerDate);
            if (closed)
                t.commit();
        }
        if (!closed) {
            // Closed at another workstation meanwhile.
            core::MsgBox(QStringLiteral("Sorry, this tank is already closed."), core::vbCritical,
                         QStringLiteral("Warning"));
            LoadPostedCharges();
            return;
        }
        Notify(QStringLiteral("Tank successfully closed."));
        cmdCloseTank->setEnabled(false);
        LoadPostedCharges();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_cmdCloseTank" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}
