#pragma once
// The validation loop of postings and cancellations: the transaction
// validation dialog is shown until someone is validated or the nurse gives up.

#include "core/MsgBox.h"

#include <QString>

class QWidget;

namespace corewindows {

// Shows frmTransaction_UserValidation; while core::ValidatedUserID comes back
// empty, asks `question` (Yes/No, title "Confirmation"): Yes shows the dialog
// again, No gives up. True when a user was validated (core::ValidatedUserID).
// postOrCancel 0 (posting) or 1 (cancellation) sets the dialog's mode before
// every showing; -1 leaves the mode as it is. icon and title are the question's.
bool ValidateUserLoop(const QString &question, int postOrCancel = -1, int icon = core::vbQuestion,
                      const QString &title = QStringLiteral("Confirmation"));

// The supervisor's approval of a cancellation: while the site setting
// IsAllowSupervisorCodeForCancellationOfCharges holds, shows
// frmSupervisorAccessCode until core::SupervisorUserID comes back set or the
// nurse answers No to `question` (Yes/No, `icon`, title "Confirmation").
// With the setting off SupervisorUserID is cleared. True to go on; false
// when the nurse gave up. The caller checks that its window still exists.
bool SupervisorApprovalLoop(QWidget *parent, const QString &question, int icon = core::vbQuestion);

} // namespace corewindows
