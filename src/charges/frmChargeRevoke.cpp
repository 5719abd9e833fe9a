// The Post Charges window's own steps of the frame's revocation (the account
// and package checks, the package right, the tank a revoked slip opened) and
// its Close Tank command.

#include "charges/chargerevokedata.h"
#include "charges/frmCharge.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using core::TrimBlanks;
namespace data = charges::revokedata;

namespace {

// Titles of the message boxes: Notification for plain notices and refusals, Confirmation for the
// yes/no question before a tank is closed.
const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

void Notify(const QString &text, int icon = core::vbInformation) { core::MsgBox(text, icon, kNotification); }

bool Zotav() { return modSettings::ClientCode == QLatin1String("ZOTAV"); }

} // namespace

// The refusals are tried in a fixed order and the first that applies ends the check; only the two
// package refusals show a message here. Column 11 holds the line's package, so a blank there
// passes both package rules.
bool frmCharge::RevocationMayStart(int row)
{
    const ui::FlexGrid *l = MSHFlexList;
    const QString package = TrimBlanks(l->TextMatrix(row, 11));
    if (modGlobals::IsAccountClosed(txtId->text()))
        return false;
    if (core::Parameters().NoPackageItemExclude() && !package.isEmpty()) {
        Notify(QStringLiteral("Sorry, you are not allowed to revoke package items."));
        return false;
    }
    // For this client a package line whose column 5 comes to 0 counts as revoked already, while
    // one with 150 there goes on.
    if (Zotav() && legacy::Val(l->TextMatrix(row, 5)) == 0 && !package.isEmpty()) {
        Notify(QStringLiteral("Sorry, this package is already revoked."));
        return false;
    }
    return true;
}

// Lines without a package, and clients other than ZOTAV, pass without the right being looked up,
// because the conditions are tested from left to right.
bool frmCharge::RevokerMayRevoke(int row, const QString &revoker)
{
    // The package right is the revoking user's, the one the revocation records.
    if (Zotav() && !TrimBlanks(MSHFlexList->TextMatrix(row, 11)).isEmpty() &&
        !modGlobals::HasUserRight(QStringLiteral("38"), revoker, 0)) {
        Notify(QStringLiteral("Sorry, you are not allowed to revoke packages."));
        return false;
    }
    return true;
}

// Closes a tank only when column 1 is OX, the open/close tank setting is on and column 2 is the
// configured tank item; any other reversed line is left alone. The slip in column 6 says which
// tank is meant.
void frmCharge::AfterServiceReversal(int row, const QString &revoker)
{
    const ui::FlexGrid *l = MSHFlexList;
    if (TrimBlanks(l->TextMatrix(row, 1)) == QLatin1String("OX") && modSettings::isallowopenclosetank &&
        core::Parameters().OXTankItemCode() == TrimBlanks(l->TextMatrix(row, 2)))
        data::CloseTankOfSlip(txtId->text(), l->TextMatrix(row, 6), revoker);
}

void frmCharge::cmdCloseTank_Click()
{
    // Row 0 is the heading, so a value below 1 means that no charge line is chosen.
    const int row = MSHFlexList->Row();
    if (row < 1)
        return;
    // The modal dialogs below run their own event loop, in which this window may be destroyed; the
    // pointer then turns null.
    const QPointer<frmCharge> self(this);
    try {
        if (!IsOxygenTankLine(row)) {
            Notify(QStringLiteral("Please select oxygen tank to close."));
            return;
        }
        // Slip and patient are copied before the dialogs open, so the later steps keep to the
        // chosen tank even if the grid's current row changes meanwhile.
        const QString slip = MSHFlexList->TextMatrix(row, 6);
        const QString idNum = txtId->text();
        if (IsTankClosed(slip, idNum, false))
            return;
        if (core::MsgBox(QStringLiteral("Are you sure you want to close this tank?"),
                         core::vbYesNo | core::vbInformation | core::vbDefaultButton2, kConfirmation) != core::vbYes)
            return;
        frmTransaction_UserValidation::setPostOrCancel(0);
        frmTransaction_UserValidation::Instance()->exec();
        // The window is tested first, since no member may be touched once it is gone. An empty
        // user ID ends the command before anything is written.
        if (!self || core::ValidatedUserID.isEmpty())
            return;
        // The result is kept outside the block so that the transaction has ended before a message
        // box waits for the user.
        bool closed = false;
        {
            // The oxygen charge and the close stand or fall together.
            core::Transaction t(core::Db());
            data::ComputePipeOxygen(idNum);
            // The close takes its time from core::ServerDate, so the refresh has to come before
            // it.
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
