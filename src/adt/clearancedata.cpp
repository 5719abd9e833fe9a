/*
 * Reads and clears discharge notices through station procedures and lists and marks claim slips,
 * one database call per function.
 */
#include "adt/clearancedata.h"

#include "core/Trim.h"

namespace adt::data {

using core::Db;
using core::TrimBlanks;

core::Recordset ReadDischargeNotices()
{
    return Db().OpenProc(QStringLiteral("STATION..spDRAV_LoadDischargeNotice"));
}

core::Recordset ReadDischargeNoticePatient(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..spDRAV_LoadDischargeNoticePatient"), {idNum});
}

int ClearPatientForDischarge(const QString &idNum, const QString &userId, const QString &remarks)
{
    const core::Recordset rs =
        Db().OpenProc(QStringLiteral("STATION..spDRAV_ClearPatientForDischarge"), {idNum, userId, remarks});
    // A procedure that returns no row counts as nothing cleared.
    return rs.EOF_() ? 0 : rs.Fields(0).toInt();
}

core::Recordset ReadClaimSlips(const QString &stationCode)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {TrimBlanks(stationCode)});
}

// The print time comes from the database, not from this computer's clock. The status is not
// tested, so slips printed earlier get the new user and time too.
void MarkClaimSlipsPrinted(const QString &idNum, const QString &userId)
{
    Db().Execute(QStringLiteral("UPDATE billing.tbbillclaimslip SET nurseid = ?, status = 'P', "
                                "printdate = station.getdate() WHERE idnum = ?::code"),
                 {TrimBlanks(userId), TrimBlanks(idNum)});
}

} // namespace adt::data
