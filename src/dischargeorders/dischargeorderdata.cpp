/*
 * Reads and changes the discharge notice through stored procedures and fetches the rows that fill
 * the case-rate order's grids. Queries return an open recordset, which is at its end when nothing
 * is stored, so callers test EOF_ before reading. CheckNotice and RevokeNotice trim the admission
 * number themselves; the other functions bind what they are given. No function here opens a
 * transaction, which is left to the caller.
 */
#include "dischargeorders/dischargeorderdata.h"

#include "core/Trim.h"

#include <QVariantList>

namespace dischargeorders::data {

using core::Db;

core::Recordset CheckNotice(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_CheckDcrNotice"), {core::TrimBlanks(idNum)});
}

void SendNotice(const QVariantList &arguments)
{
    Db().ExecProc(QStringLiteral("STATION..Nurse_SendDcrNotice"), arguments);
}

void RevokeNotice(const QString &idNum, const QString &userId, const QString &reason)
{
    Db().ExecProc(QStringLiteral("Billing..sp_Billing_RevokeHBPS"), {core::TrimBlanks(idNum), userId, reason});
}

core::Recordset PostedProcedures(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Get_Patient_CurrentPostedProcedure"), {idNum});
}

core::Recordset StoredCaseRateLineByICD(const QString &idNum, const QString &icdCode)
{
    // Several lines may carry the same code; the lowest lineid wins, so repeated calls give the
    // same line.
    return Db().Open(QStringLiteral("SELECT rvs, casetype FROM station.tbpxicdrvs "
                                    "WHERE idnum = ? AND icd = ? ORDER BY lineid LIMIT 1"),
                     {idNum, icdCode});
}

core::Recordset StoredCaseRateLineByRVS(const QString &idNum, const QString &rvsCode)
{
    return Db().Open(QStringLiteral("SELECT rvs, casetype FROM station.tbpxicdrvs "
                                    "WHERE idnum = ? AND rvs = ? ORDER BY lineid LIMIT 1"),
                     {idNum, rvsCode});
}

bool HasStoredFees(const QString &idNum)
{
    // Only the presence of a row matters, so a constant is selected and the search stops at the
    // first match.
    return !Db().Open(QStringLiteral("SELECT 1 FROM station.tbnurseproffees WHERE idnum = ? LIMIT 1"), {idNum}).EOF_();
}

core::Recordset AdmissionDoctors(const QString &idNum)
{
    // Read by position: doctor n, counted from 0, has the code in column 2n and the name in 2n +
    // 1. The admitting doctor is number 5, so columns 10 and 11; a changed order here shifts the
    // doctors in the grids.
    return Db().Open(QStringLiteral("SELECT p.attendingdr1, build_file.fn_getdoctorsname(p.attendingdr1), "
                                    "p.attendingdr2, build_file.fn_getdoctorsname(p.attendingdr2), "
                                    "p.attendingdr5, build_file.fn_getdoctorsname(p.attendingdr5), "
                                    "p.attendingdr6, build_file.fn_getdoctorsname(p.attendingdr6), "
                                    "p.attendingdr7, build_file.fn_getdoctorsname(p.attendingdr7), "
                                    "p.admittingdr, build_file.fn_getdoctorsname(p.admittingdr), "
                                    "p.referringdr, build_file.fn_getdoctorsname(p.referringdr) "
                                    "FROM patient_data.tbpatient p WHERE p.idnum = ?"),
                     {idNum});
}

core::Recordset StoredFees(const QString &idNum, const QString &caseType)
{
    // Coalesce on both sides lets an empty or Null case type match either form. An amount of
    // 1500.00 comes back as 1500 and 1500.50 as 1500.5; lineid settles equal order numbers.
    return Db().Open(QStringLiteral("SELECT doctorid, doctorname, trim_scale(pf) FROM station.tbnurseproffees "
                                    "WHERE idnum = ? AND coalesce(casetype, '') = coalesce(?, '') ORDER BY ordernumber, lineid"),
                     {idNum, caseType});
}

core::Recordset AdditionalDoctors(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Get_Patient_AdditionalDoctors"), {idNum});
}

bool IsNoticeRefusal(const core::DbError &e)
{
    // The SQL state decides, not the message, so the wording of a refusal can change without
    // breaking this test.
    return e.sqlState() == QLatin1String(NoticeGoneState) || e.sqlState() == QLatin1String(NoticeProcessedState);
}

} // namespace dischargeorders::data
