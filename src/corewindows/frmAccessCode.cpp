/*
 * Asks for the access code and, once the database confirms it, runs the user-rights window on top
 * of this dialog. Enter in the single box starts the check and Escape closes the dialog. When the
 * rights window closes, this dialog closes too and answers Accepted.
 */
#include "corewindows/frmAccessCode.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "corewindows/SignInLayout.h"
#include "corewindows/frmUserRights.h"
#include "ui/KeyPreview.h"
#include "core/Twips.h"

namespace {
constexpr int kWidth = 4650;
constexpr int kHeight = 1950;
} // namespace

frmAccessCode::frmAccessCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmAccessCode"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));
    corewindows::AddBand(this, QStringLiteral("Access Code Entry"), kWidth);
    corewindows::AddInstruction(this, QStringLiteral("Please sign in to access the system"), 450, kWidth);
    txtAccessCode = corewindows::AddSignInBox(this, QStringLiteral("txtAccessCode"), true, 945, 1080, 2760);
    txtAccessCode->setAlignment(Qt::AlignCenter);
    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmAccessCode::enter);
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { reject(); });
}

// Leaves the dialog open in every case but success: another department code or a wrong code does
// nothing visible, while a database error is shown first.
void frmAccessCode::enter()
{
    if (core::SessionUser().PasswordDeptCode != QLatin1String("00"))
        return;
    bool valid = false;
    try {
        // The site's code is kept only as a hash: the database compares.
        const core::Recordset rs =
            core::Db().Open(QStringLiteral("SELECT station.sp_nurse_check_userrightsaccesscode(?) AS valid"),
                            {core::TrimBlanks(txtAccessCode->text()).toUpper()});
        // No row, or a Null that converts to false, counts as a wrong code.
        valid = !rs.EOF_() && rs.Fields(QStringLiteral("valid")).toBool();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (!valid)
        return;
    // Emptied before the nested window opens, so the code does not sit in the box behind it.
    txtAccessCode->clear();
    auto *rights = new frmUserRights(this);
    rights->exec();
    // exec() has returned by now; deleting here keeps closed windows from piling up as children of
    // this dialog.
    rights->deleteLater();
    accept();
}
