#pragma once
// What core routines need of the signed-on user. The sign-on component
// (SessionUser) lives above core, so it registers where to read these values
// once it has signed the user on; until then both are empty.

#include <QString>

#include <functional>

namespace core {

struct SessionUserInfo {
    QString EmployeeCode;      // SessionUser.EmployeeCode
    QString PasswordDeptCode;  // SessionUser.PasswordDeptCode
    QString EmployeeName = {}; // SessionUser.EmployeeName
};

using SessionUserSource = std::function<SessionUserInfo()>;
// Installed by the sign-on component (tests install their own).
void SetSessionUserSource(SessionUserSource source);
SessionUserInfo SessionUser();

} // namespace core
