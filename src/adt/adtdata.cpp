#include "adt/adtdata.h"

#include "core/Trim.h"

namespace adt::data {

using core::Db;
using core::TrimBlanks;

namespace {
QString firstText(const core::Recordset &rs)
{
    return rs.EOF_() ? QString() : rs.Fields(0).text();
}
} // namespace

core::Recordset ReadDischargeNotice(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_CheckDischargeNotice"), {TrimBlanks(idNum)});
}

core::Recordset ReadPendingRequests(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..List_PendingRequest"), {TrimBlanks(idNum)});
}

QString ReadHAMAReason(const QString &idNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT coalesce(hamareason, '') FROM patient_data.tbpatienthistory "
                                              "WHERE idnum = ?::code"),
                               {TrimBlanks(idNum)}));
}

QString ReadReasonReferredTo(const QString &idNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT coalesce(reasonreferredto, '') FROM patient_data.tbpatient "
                                              "WHERE idnum = ?::code"),
                               {TrimBlanks(idNum)}));
}

QString ReadTransferredTo(const QString &idNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT coalesce(h.hospitalname, p.referredto, '') "
                                              "FROM patient_data.tbpatient p "
                                              "LEFT JOIN build_file.tbcohospital h ON h.hospitalid = p.hospid "
                                              "WHERE p.idnum = ?::code"),
                               {TrimBlanks(idNum)}));
}

QString ReadHospitalID(const QString &hospitalName)
{
    return firstText(Db().Open(QStringLiteral("SELECT hospitalid FROM build_file.tbcohospital "
                                              "WHERE lower(hospitalname) COLLATE \"C\" = lower(?) COLLATE \"C\" "
                                              "ORDER BY hospitalid LIMIT 1"),
                               {TrimBlanks(hospitalName)}));
}

void WriteHAMAReason(const QString &idNum, const QString &reason)
{
    // An admission without its history row still keeps the reason given.
    if (reason.isEmpty())
        Db().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET hamareason = ? WHERE idnum = ?::code"),
                     {reason, TrimBlanks(idNum)});
    else
        Db().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, hamareason) VALUES (?, ?) "
                                    "ON CONFLICT (idnum) DO UPDATE SET hamareason = excluded.hamareason"),
                     {TrimBlanks(idNum), reason});
}

void WriteReferral(const QString &idNum, const QString &reason, const QString &referredTo, const QString &hospitalID)
{
    Db().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET reasonreferredto = ?, referredto = ?, hospid = ? "
                                "WHERE idnum = ?::code"),
                 {reason, referredTo, hospitalID, TrimBlanks(idNum)});
}

} // namespace adt::data
