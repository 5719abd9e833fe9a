/*
 * Repeats the modal user validation until someone is validated or the nurse declines to try again.
 */
#include "nursing/ValidationLoop.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "corewindows/frmTransaction_UserValidation.h"

namespace nursing {

bool ValidateUserLoop(const QString &question)
{
    for (;;) {
        frmTransaction_UserValidation::Instance()->exec();
        // An ID made up of blanks counts as nobody validated.
        if (!core::ValidatedUserID.trimmed().isEmpty())
            return true;
        if (core::MsgBox(question, core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
            return false;
    }
}

} // namespace nursing
