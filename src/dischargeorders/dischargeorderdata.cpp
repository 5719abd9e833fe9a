#include "dischargeorders/dischargeorderdata.h"

#include "core/Trim.h"

#include <QVariantList>

namespace dischargeorders::data {

using core::Db;

core::Recordset CheckNotice(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {core::TrimBlanks(idNum)});
}

void SendNotice(const QStringList &arguments)
{
    QVariantList values;
    for (const QString &a : arguments)
        values << a;
    Db().ExecProc(QStringLiteral("STATION..Nurse_SendDcrNotice"), values);
}

void RevokeNotice(const QString &idNum, const QString &userId, const QString &reason)
{
    Db().ExecProc(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), {core::TrimBlanks(idNum), userId, reason});
}

} // namespace dischargeorders::data
