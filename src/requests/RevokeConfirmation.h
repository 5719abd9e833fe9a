#pragma once
// The revocations of the exam request windows: the nurse confirms the
// question, then someone validates in posting mode, and that person is the
// one the revocation names.

#include <QString>

namespace requests {

// Asks the question (question icon, Yes and No, title "Confirmation"); on Yes
// shows the validation dialog in posting mode. The validated user, trimmed,
// or "" when the answer was No or the validation was cancelled or refused.
QString ConfirmedRevoker(const QString &question);

} // namespace requests
