/*
 * Checks a supervisor's sign-in and passes the outcome on in core globals. exec() empties those
 * globals, approve() fills them only after both the department check and the rights check succeed,
 * and cancel() empties them again. A refusal or an error closes the dialog at once, so another try
 * needs a new exec(), as SupervisorApprovalLoop does.
 */
#include "corewindows/frmSupervisorAccessCode.h"

#include "core/DepartmentAccess.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "corewindows/SignInLayout.h"
#include "ui/KeyPreview.h"
#include "core/Twips.h"

using namespace corewindows;

namespace {
constexpr int kWidth = 4650;
constexpr int kHeight = 2985;
} // namespace

frmSupervisorAccessCode::frmSupervisorAccessCode(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSupervisorAccessCode"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xE0, 0xFF));
    setPalette(p);

    AddBand(this, QStringLiteral("Supervisor Access"), kWidth);
    AddInstruction(this, QStringLiteral("Please sign in to validate user."), 450, kWidth);
    AddCaption(this, QStringLiteral("User ID/Code"), 90, 960, 1500);
    txtUserID = AddSignInBox(this, QStringLiteral("txtUserID"), false, 1680, 930, 2760);
    AddCaption(this, QStringLiteral("User Password"), 90, 1560, 1500);
    txtAccessCode = AddSignInBox(this, QStringLiteral("txtAccessCode"), true, 1680, 1530, 2760);
    cmdOption[0] = AddButton(this, QStringLiteral("cmdOption(0)"), QStringLiteral("OK"), 2040, 2340, 1140, 435);
    cmdOption[1] = AddButton(this, QStringLiteral("cmdOption(1)"), QStringLiteral("Close"), 3300, 2340, 1140, 435);

    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmSupervisorAccessCode::approve);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmSupervisorAccessCode::approve);
    connect(cmdOption[1], &QPushButton::clicked, this, &frmSupervisorAccessCode::cancel);

    auto *keys = new ui::KeyPreview(this);
    // Escape goes to cancel() and not straight to reject(), so that the shared results are emptied
    // as well.
    keys->onEscape([this] { cancel(); });
    // Enter in the user box moves on to the password box; only Enter there starts the check.
    keys->enterAsTab(txtUserID);
}

// The results are emptied before the dialog appears, so an approval left from an earlier operation
// cannot be taken for this one.
int frmSupervisorAccessCode::exec()
{
    core::SupervisorUserID.clear();
    core::ValidationRemark.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtUserID->setFocus();
    return QDialog::exec();
}

// Shared exit for Close, Escape, a refused sign-in and a database error.
void frmSupervisorAccessCode::cancel()
{
    core::SupervisorUserID.clear();
    core::ValidationRemark.clear();
    txtAccessCode->clear();
    reject();
}

// The sign-in is checked first, so the rights lookup runs only for a user who passed it. Both
// calls may throw, and one handler treats either failure as not approved.
void frmSupervisorAccessCode::approve()
{
    // The trimmed ID serves the rights lookup and the result; the department check receives the
    // text as typed.
    const QString userId = core::TrimBlanks(txtUserID->text());
    try {
        if (!core::CheckDepartmentAccess(txtUserID->text(), txtAccessCode->text())) {
            core::MsgBox(core::UnauthorizedUserMessage(), core::vbInformation | core::vbOKOnly,
                         QStringLiteral("Notification"));
            cancel();
            return;
        }
        // Flag 1 asks about the typed employee and not the signed-on one. Codes match whole:
        // stored rights of "|1|29" pass, "|1|129" do not.
        if (!modGlobals::HasUserRight(QStringLiteral("29"), userId, 1)) {
            core::MsgBox(QStringLiteral("Sorry, you don't have supervisory rights."),
                         core::vbInformation | core::vbOKOnly, QStringLiteral("Notification"));
            cancel();
            return;
        }
    } catch (const std::exception &e) {
        // The caller expects an approving ID or an empty one.
        modGlobals::ShowErrorMessage(e);
        cancel();
        return;
    }
    // Written only now, after both checks, because callers read a non-empty ID as approval.
    core::SupervisorUserID = userId;
    core::ValidationRemark = QStringLiteral("Allowed ");
    txtAccessCode->clear();
    accept();
}
