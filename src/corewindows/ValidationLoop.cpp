/*
 * Repeats a sign-in dialog until it yields a user or the nurse declines another try. The dialogs
 * report through core globals, not through the result of exec(), so each loop tests the global ID
 * after the dialog closes.
 */
#include "corewindows/ValidationLoop.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"

namespace corewindows {

bool ValidateUserLoop(const QString &question, int postOrCancel, int icon, const QString &title)
{
    for (;;) {
        // The dialog resets its mode to 0 whenever it closes, so a second try at a cancellation
        // would otherwise open as a posting.
        if (postOrCancel >= 0)
            frmTransaction_UserValidation::setPostOrCancel(postOrCancel);
        frmTransaction_UserValidation::Instance()->exec();
        if (!core::ValidatedUserID.trimmed().isEmpty())
            return true;
        if (core::MsgBox(question, core::vbYesNo | icon, title) != core::vbYes)
            return false;
    }
}

bool SupervisorApprovalLoop(QWidget *parent, const QString &question, int icon)
{
    for (;;) {
        if (!modSettings::IsAllowSupervisorCodeForCancellationOfCharges) {
            // True is returned with an empty ID here, so an empty ID alone does not mean refusal
            // to the caller.
            core::SupervisorUserID.clear();
            return true;
        }
        {
            // The inner block destroys the dialog before the question appears.
            frmSupervisorAccessCode supervisor(parent);
            supervisor.exec();
        }
        if (!core::SupervisorUserID.trimmed().isEmpty())
            return true;
        if (core::MsgBox(question, core::vbYesNo | icon, QStringLiteral("Confirmation")) != core::vbYes)
            return false;
    }
}

} // namespace corewindows
