#pragma once
// User rights: the right codes an employee holds, kept per employee in
// STATION..tbNurseUserRights as "|1|3|22" (each code preceded by a pipe).

#include <QString>

namespace modGlobals {

// True when the employee holds the right code. With flag 0 and an empty
// employee ID the signed-on user (SessionUser.EmployeeCode) is asked; a given
// ID, or flag 1, asks that employee. Flag 1 with a blank ID (a cancelled
// validation) answers false without reading anything. Codes compare exactly
// after trimming blanks; text before the first pipe is never a right. Shows
// nothing; a database error reaches the caller.
bool HasUserRight(const QString &rightCode, const QString &employeeID, int useGivenEmployee);

// The stored rights text of an employee ("" for no row or Null).
QString ReadUserRights(const QString &employeeID);

} // namespace modGlobals
