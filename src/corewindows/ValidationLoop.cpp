#include "corewindows/ValidationLoop.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "corewindows/frmTransaction_UserValidation.h"

namespace corewindows {

bool ValidateUserLoop(const QString &question, int postOrCancel, int icon)
{
    for (;;) {
        if (postOrCancel >= 0)
            frmTransaction_UserValidation::setPostOrCancel(postOrCancel);
        frmTransaction_UserValidation::Instance()->exec();
        if (!core::ValidatedUserID.trimmed().isEmpty())
            return true;
        if (core::MsgBox(question, core::vbYesNo | icon, QStringLiteral("Confirmation")) != core::vbYes)
            return false;
    }
}

} // namespace corewindows
