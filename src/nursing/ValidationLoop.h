#pragma once
// The validation loop of the nursing postings: the transaction validation
// dialog is shown until someone is validated or the nurse gives up.

#include <QString>

namespace nursing {

// Shows frmTransaction_UserValidation; while core::ValidatedUserID comes back
// empty, asks `question` (Yes/No, title "Confirmation"): Yes shows the dialog
// again, No gives up. True when a user was validated (core::ValidatedUserID).
bool ValidateUserLoop(const QString &question);

} // namespace nursing
