// The revocation of a posted line from the list of the windows on the Post
// Charges frame. A revocation writes a reversing entry, never deletes: a
// stock line through the drug service's stock card and a bill adjustment
// record, any other line through the station's charge update. The writes are
// one transaction that verifies the line again with the posted lines locked,
// so two workstations never reverse one line twice.

#include "charges/ChargeEntryWindow.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/chargerevokedata.h"
#include "charges/chargesavedata.h"
#include "components/clsDrug.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <algorithm>

using core::TrimBlanks;

namespace charges {

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
const QString kDateFormat = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

void Notify(const QString &text, int icon = core::vbInformation) { core::MsgBox(text, icon, kNotification); }

// A layout text with the line's description where it has "%1".
QString Named(const QString &text, const QString &description)
{
    return text.contains(QLatin1String("%1")) ? text.arg(description) : text;
}

// True when the verification finds nothing left of the line (revoked, or
// returned, in full); no posting found lets the revocation go on.
bool AlreadyZero(const std::optional<revokedata::Remainder> &left) { return left && left->amount <= core::Money(); }

// The line refused inside the transaction: a reversal elsewhere got there first.
class AlreadyRevoked : public std::exception {};

} // namespace

void ChargeEntryWindow::MSHFlexList_DblClick()
{
    const RevocationValues &rv = m_layout.revocation;
    ui::FlexGrid *l = MSHFlexList;
    const int row = l->Row();
    if (!l->isEnabled() || row < 1)
        return;
    // Each value is read from the chosen line when it is used.
    const auto col = [l, row](int c) { return l->TextMatrix(row, c); };
    const QPointer<ChargeEntryWindow> self(this);
    try {
        if (!RevocationMayStart(row))
            return;
        cmdOption[0]->setEnabled(false);
        cmdOption[1]->setEnabled(true);

        const QString idNum = txtId->text();
        const auto remaining = [&] {
            return revokedata::RemainingCharge(idNum, col(2), col(6), col(1), rv.receivableVerification);
        };
        if (AlreadyZero(remaining())) {
            Notify(rv.zeroAmountText, core::vbCritical);
            return;
        }
        if (core::MsgBox(Named(rv.question, col(3)), core::vbYesNo | core::vbQuestion, kConfirmation) != core::vbYes)
            return;
        if (!corewindows::ValidateUserLoop(Named(rv.validationRetry, col(3)), 1, core::vbInformation))
            return;
        if (!self)
            return;
        // The supervisor dialog empties the remark: the typed reason is kept first.
        const QString reason = core::ValidationRemark;
        const QString revoker = core::ValidatedUserID;
        if (!modGlobals::HasUserRight(QStringLiteral("22"), revoker, 0)) {
            Notify(rv.noRightText);
            return;
        }
        if (!RevokerMayRevoke(row, revoker))
            return;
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
        const QString arCode = modGlobals::GetARCode(col(1), rv.arStation, QStringLiteral("2"));
        const QString location = TrimBlanks(col(9));
        const QString kind = ChargePatientKind();
        // The stock side's revenue is known before the transaction starts.
        const QString stockRevenue =
            location.isEmpty() ? QString()
                               : modGlobals::GetInventoryType(col(9)) == QLatin1String("C") ? QStringLiteral("CS")
                                                                                            : QStringLiteral("PH");
        try {
            core::Transaction t(core::Db());
            const std::optional<revokedata::Remainder> left = remaining();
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
                // The reversal is this station's line, of the posted line's
                // department: the verification finds it beside the posting.
                line.StationID = core::StationCode;
                line.RevenueID = TrimBlanks(col(1));
                line.PatientType = kind;
                line.IsPackage = 0;
                const qint64 written = components::DrugService->Drug.AppendStockCard(line);
                revokedata::AppendBillAdjustInfo(TrimBlanks(idNum), stockRevenue, TrimBlanks(col(2)), -amount, supervisor,
                                           -quantity, col(6), remark);
                // The tag goes on the credit line just written, never an older one.
                if (l->Cols() > 11 && !TrimBlanks(col(11)).isEmpty())
                    data::TagStockCardLine(written, TrimBlanks(col(11)));
            } else {
                const QString when = rv.serviceDateFromList ? ListDateText(col(7))
                                                            : legacy::FormatDate(core::ServerDate, kDateFormat);
                const QString room = kind == QLatin1String("I") ? txtRoom->text() : QStringLiteral("OPD/ER");
                revokedata::UpdateCharging({txtPno->text(), idNum, col(2), amountText, col(4), when, col(1), revoker, kind,
                                      QStringLiteral("C"), room, col(6), arCode, supervisor, remark});
                AfterServiceReversal(row, revoker);
            }
            t.commit();
        } catch (const AlreadyRevoked &) {
            Notify(rv.zeroAmountText, core::vbCritical);
        }
        LoadPostedCharges();
    } catch (const std::exception &e) {
        qDebug().noquote() << objectName() + QStringLiteral("_MSHFlexList_DblClick") << e.what();
        modGlobals::ShowErrorMessage(e);
        // Nothing of a failed reversal stays; the list shows what the database holds.
        if (self)
            LoadPostedCharges();
    }
}

} // namespace charges
