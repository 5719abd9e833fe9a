/*
 * Runs the database statements behind the operating-room schedule request list and the
 * hemodialysis notification, through core::Db(). The list functions hand their recordset straight
 * back, so reading it is the caller's work. The two hemodialysis writes pair a stored procedure
 * with a station-log line inside one transaction, while the schedule revocation is a single
 * procedure call without a log line here.
 */
#include "requests/orhemodata.h"

#include "core/modGlobals.h"

namespace requests::orhemo {

using core::Db;

core::Recordset ListORScheduleRequests(const QString &stationCode)
{
    return Db().OpenProc(QStringLiteral("SCHEDULE..sp_ListORSchedule_Request"), {stationCode});
}

void RevokeORScheduleRequest(const QString &key1, const QString &key2, const QString &userID, qint32 recordNum)
{
    Db().ExecProc(QStringLiteral("SCHEDULE..sp_Revoke_ORSchedule_Request"), {key1, key2, userID, recordNum});
}

core::Recordset ListDialyzers(const QString &beginning)
{
    return Db().Open(QStringLiteral("SELECT dialyzerid::text AS code, description FROM hemodialysis.tbhemodialyzer "
                                    "WHERE lower(description) COLLATE \"C\" LIKE public.like_prefix(?) "
                                    "ORDER BY description"),
                     {beginning});
}

// A false return leaves patientClass untouched, so a caller that reuses the variable must test the
// result before reading it.
bool ReadPatientClass(const QString &idNum, QString &patientClass)
{
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT coalesce(patientclass::text, '') AS patientclass FROM patient_data.tbpatient2 "
                       "WHERE idnum = ?"),
        {idNum});
    if (rs.EOF_())
        return false;
    patientClass = rs.text(QStringLiteral("patientclass"));
    return true;
}

core::Recordset PendingNotification(const QString &idNum)
{
    // A null, empty or blank recordstatus counts as pending. With several pending rows only the
    // one with the latest transdate comes back.
    return Db().Open(QStringLiteral("SELECT transdate FROM hemodialysis.tbhemo_communication "
                                    "WHERE idnum = ? AND coalesce(btrim(recordstatus), '') = '' "
                                    "ORDER BY transdate DESC LIMIT 1"),
                     {idNum});
}

void SendHemodialysisRequest(const QVariantList &values, const QString &idNum, const QString &userID,
                             const QString &stationCode)
{
    // Commit comes last and is reached only when both the procedure and the log write return; an
    // exception from either skips it.
    core::Transaction tx(Db());
    Db().ExecProc(QStringLiteral("HEMODIALYSIS..sp_Save_Hemodialysis_Request"), values);
    modGlobals::WriteStationLogOrThrow(idNum, QStringLiteral("Hemodialysis notification sent"), userID, stationCode);
    tx.commit();
}

core::Recordset ListHemodialysisRequests(const QString &stationCode)
{
    return Db().OpenProc(QStringLiteral("HEMODIALYSIS..sp_Get_Hemodialysis_Request"), {stationCode});
}

void RevokeHemodialysisRequest(const QString &key, const QString &idNum, const QString &userID,
                               const QString &stationCode)
{
    core::Transaction tx(Db());
    Db().ExecProc(QStringLiteral("HEMODIALYSIS..sp_Revoke_Hemodialysis_Request"), {key});
    // The log text ends with the revoked key, so key "12" is logged as "Hemodialysis request
    // revoked: 12".
    modGlobals::WriteStationLogOrThrow(idNum, QStringLiteral("Hemodialysis request revoked: ") + key, userID,
                                       stationCode);
    tx.commit();
}

} // namespace requests::orhemo
