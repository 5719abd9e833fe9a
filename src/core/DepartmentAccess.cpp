/*
 * Accepts a typed user when the stored procedure returns a row, and leaves that user's name in a
 * shared global for the caller.
 */
#include "core/DepartmentAccess.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/modEncryption.h"
#include "core/modSettings.h"

namespace core {

QString ValidationDepartmentCode()
{
    const QString &client = modSettings::ClientCode;
    return client == QLatin1String("QE") || client == QLatin1String("OKRU") ? QStringLiteral("DRA")
                                                                            : QStringLiteral("DRAV");
}

bool CheckDepartmentAccess(const QString &userIdText, const QString &accessCodeText)
{
    // Cleared before the call, so that a refusal or a thrown DbError cannot leave the previous
    // user's name behind.
    ValidatedUserName.clear();
    const QString userId = TrimBlanks(userIdText);
    const QString encoded = modEncryption::EncodeAccessCode(TrimBlanks(accessCodeText));
    const Recordset rs = Db().OpenProc(QStringLiteral("Station..sp_Check_User_Department_Access"),
                                       {userId, encoded, ValidationDepartmentCode()});
    // A new Recordset stands on row 0, so this holds only when no row came back.
    if (rs.EOF_())
        return false;
    // Null parts read as empty text, so a null middle name leaves a trailing space, as in "LAST,
    // FIRST ".
    ValidatedUserName = rs.text(QStringLiteral("Lastname")) + QStringLiteral(", ") +
                        rs.text(QStringLiteral("FirstName")) + QLatin1Char(' ') +
                        rs.text(QStringLiteral("MiddleName"));
    return true;
}

QString UnauthorizedUserMessage()
{
    return QStringLiteral("Unauthorized User for this department(") + TrimBlanks(StationCode) +
           QLatin1Char('-') + TrimBlanks(DepartmentName) + QLatin1Char(')');
}

} // namespace core
