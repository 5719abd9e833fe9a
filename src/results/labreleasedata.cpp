/*
 * Passes the release windows' values to two stored procedures, one listing results and one
 * recording receipt. Arguments go by position, with the fixed "LB" fourth, between the laboratory
 * and release numbers.
 */
#include "results/labreleasedata.h"

namespace results::labreleasedata {

core::Recordset LabResults(const QString &station, const QString &kind)
{
    return core::Db().OpenProc(QStringLiteral("STATION..Nurse_Get_LabResult"), {station, kind});
}

void SaveAcknowledgement(const QString &idNum, const QString &hospNum, const QString &labId,
                         const QString &releaseId, const QString &userID)
{
    core::Db().ExecProc(QStringLiteral("Station..SaveLabResultAcknowledgement"),
                        {idNum, hospNum, labId, QStringLiteral("LB"), releaseId, userID});
}

} // namespace results::labreleasedata
