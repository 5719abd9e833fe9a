#pragma once
// A connection whose server went away, and signing on again. A statement
// that finds the server gone marks the connection lost and fails with one of
// the texts below. The next statement outside a transaction offers the
// sign-on again (through the handler the sign-on component sets); inside a
// transaction it fails at once, since the server has rolled that back. The
// program keeps no password: signing on again asks it of the same employee.

#include "core/Database.h"

#include <exception>
#include <functional>

namespace core {

// The server went away: a fault of the surroundings, which a window tells
// once and a monitor keeps quiet.
bool IsConnectionLost(const std::exception &error);
// True after a statement found the server gone, until signed on again.
bool IsLost(const Connection &connection);

// Opens the connection's session again as the same login with the password
// typed again, with the session settings of the first opening. Throws DbError
// with the server's text when it fails; the connection stays lost then.
void Reopen(Connection &connection, const QString &password);

// The sign-on component's offer to sign on again; false when the employee
// cancels. Asked at most once per turn of the event loop, so an action that
// was cancelled is not asked again by each of its later statements.
using SignOnAgainHandler = std::function<bool(Connection &)>;
void SetSignOnAgain(SignOnAgainHandler handler);

// While one exists, a lost connection is not offered for signing on again:
// the monitors' ticks, which no nurse started, fail quietly instead.
class UnattendedWork {
public:
    UnattendedWork();
    ~UnattendedWork();
    UnattendedWork(const UnattendedWork &) = delete;
    UnattendedWork &operator=(const UnattendedWork &) = delete;
};

// The texts of a lost connection, as the windows show them.
QString ConnectionLostText();
QString ConnectionLostInSaveText();
QString ConnectionLostAtCommitText();
QString NotConnectedText();

} // namespace core
