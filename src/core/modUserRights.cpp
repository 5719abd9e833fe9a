/*
 * Decides whether an employee holds a right by searching a list, separated by bars, that is stored
 * in one text column. HasUserRight settles whose list to use and ReadUserRights fetches it; no
 * employee or no list means no right.
 */
#include "core/modUserRights.h"

#include "core/Database.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"

namespace modGlobals {

using core::TrimBlanks;

QString ReadUserRights(const QString &employeeID)
{
    const core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT employeerights FROM station.tbnurseuserrights WHERE employeeid = ? LIMIT 1"),
        {TrimBlanks(employeeID)});
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("employeerights"));
}

bool HasUserRight(const QString &rightCode, const QString &employeeID, int useGivenEmployee)
{
    QString who = TrimBlanks(employeeID);
    // With useGivenEmployee at 1 a blank id is not replaced by the session's user, and the answer
    // is false.
    if (who.isEmpty() && useGivenEmployee != 1)
        who = TrimBlanks(core::SessionUser().EmployeeCode);
    if (who.isEmpty())
        return false;

    const QString rights = ReadUserRights(who);
    if (rights.size() <= 1)
        return false;
    const QString code = TrimBlanks(rightCode);
    const QStringList parts = rights.split(QLatin1Char('|'));
    // Starts at 1 because the text before the first bar is not a right: "X|A1|B2" grants A1 and
    // B2, not X.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        if (TrimBlanks(parts.at(i)) == code)
            return true;
    }
    return false;
}

} // namespace modGlobals
