/*
 * Answers a nurse-activity query through one of two stored procedures on the shared connection,
 * chosen by kind; Class_Terminate only sets a flag, which GetRequests does not consult.
 */
#include "components/clsRequest.h"


namespace components {

core::Recordset clsRequest::GetRequests(const QString &, const QString &idNum, const QString &kind)
{
    if (!core::HasDb())
        throw core::DbError(QStringLiteral("The request service has no open connection."));
    if (kind == QLatin1String("4"))
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_Get_VitalSigns"), {idNum});
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Requests"), {idNum, kind});
}

void clsRequest::Class_Terminate()
{
    m_terminated = true;
}

} // namespace components
