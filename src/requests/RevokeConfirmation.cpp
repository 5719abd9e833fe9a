/*
 * Asks the question first and opens the validation dialog after a Yes, then takes the user from
 * core::ValidatedUserID, the global through which that dialog reports back.
 */
#include "requests/RevokeConfirmation.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "corewindows/frmTransaction_UserValidation.h"

namespace requests {

QString ConfirmedRevoker(const QString &question)
{
    if (core::MsgBox(question, core::vbQuestion | core::vbYesNo, QStringLiteral("Confirmation")) != core::vbYes)
        return QString();
    frmTransaction_UserValidation::setPostOrCancel(0);
    frmTransaction_UserValidation::Instance()->exec();
    return core::TrimBlanks(core::ValidatedUserID);
}

} // namespace requests
