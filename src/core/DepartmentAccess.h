#pragma once
// The department access check shared by the transaction validation dialog and
// the supervisor dialog: the typed user ID and the encoded access code are
// checked by the database against the user's departments.

#include <QString>

namespace core {

// The department code the check sends: "DRA" for the clients QE and OKRU,
// "DRAV" for all others (not StationCode).
QString ValidationDepartmentCode();

// Empties ValidatedUserName, then asks Station..sp_Check_User_Department_Access
// with the trimmed user ID, the encoded trimmed access code and the department
// code. Accepted: ValidatedUserName = "LAST, FIRST MIDDLE" and true.
// Throws core::DbError when the database call fails.
bool CheckDepartmentAccess(const QString &userIdText, const QString &accessCodeText);

// "Unauthorized User for this department(<station>-<department>)".
QString UnauthorizedUserMessage();

} // namespace core
