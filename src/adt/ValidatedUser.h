#pragma once
// The validation that the discharge and the room transfer ask for before
// they write: the dialog again and again until it gives a user or the nurse
// gives up.

#include <QString>

class QWidget;

namespace adt {

// Shows the validation dialog (posting mode) until it gives a user. After
// each close without one it asks retryQuestion (Yes/No with the given icon,
// title "Confirmation"): Yes shows the dialog again, No gives up. True with
// core::ValidatedUserID holding the user; false when the nurse gave up or
// the window went away meanwhile (the caller must then not touch it).
bool AskForValidatedUser(const QString &retryQuestion, int icon, QWidget *window);

} // namespace adt
