/*
 * Repeats the validation dialog until a user is given or the question is declined, watching that
 * the calling window survives.
 */
#include "adt/ValidatedUser.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "corewindows/frmTransaction_UserValidation.h"

#include <QPointer>
#include <QWidget>

namespace adt {

bool AskForValidatedUser(const QString &retryQuestion, int icon, QWidget *window)
{
    const QPointer<QWidget> guard(window);
    for (;;) {
        frmTransaction_UserValidation::Instance()->exec();
        // Tested before the user, so a validation that outlived its window is not reported as
        // success.
        if (!guard)
            return false;
        if (!core::TrimBlanks(core::ValidatedUserID).isEmpty())
            return true;
        if (core::MsgBox(retryQuestion, core::vbYesNo | icon, QStringLiteral("Confirmation")) != core::vbYes)
            return false;
    }
}

} // namespace adt
