/*
 * Turns each question of the admission, discharge and doctors windows into one database call and
 * hands back a recordset or a plain text. Single values go through firstText(), so a missing row
 * reads as empty text. Most functions trim the admission number first, and the direct statements
 * cast it to the database's code type for the comparison. Nothing is caught or cached here, so
 * each call reads or writes the database anew.
 */
#include "adt/adtdata.h"

#include "core/Trim.h"

namespace adt::data {

using core::Db;
using core::TrimBlanks;

namespace {
// Fields() may be read only when there is a row, hence the EOF_() test first.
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

// The left join keeps the patient's row when hospid matches no listed hospital; coalesce then
// falls back to the typed referredto, and to empty text when that is Null too.
QString ReadTransferredTo(const QString &idNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT coalesce(h.hospitalname, p.referredto, '') "
                                              "FROM patient_data.tbpatient p "
                                              "LEFT JOIN build_file.tbcohospital h ON h.hospitalid = p.hospid "
                                              "WHERE p.idnum = ?::code"),
                               {TrimBlanks(idNum)}));
}

// Upper and lower case are treated alike, but otherwise the whole name must match. If several
// hospitals share the name, the lowest hospitalid is taken, so the answer stays the same from call
// to call.
QString ReadHospitalID(const QString &hospitalName)
{
    return firstText(Db().Open(QStringLiteral("SELECT hospitalid FROM build_file.tbcohospital "
                                              "WHERE lower(hospitalname) COLLATE \"C\" = lower(?) COLLATE \"C\" "
                                              "ORDER BY hospitalid LIMIT 1"),
                               {TrimBlanks(hospitalName)}));
}

// An empty reason only clears an existing row and never creates one. The two statements bind their
// values in opposite order, so they cannot share one list.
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

// All three columns are overwritten together, so an empty argument replaces what was stored
// before.
void WriteReferral(const QString &idNum, const QString &reason, const QString &referredTo, const QString &hospitalID)
{
    Db().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET reasonreferredto = ?, referredto = ?, hospid = ? "
                                "WHERE idnum = ?::code"),
                 {reason, referredTo, hospitalID, TrimBlanks(idNum)});
}

core::Recordset ReadPatientDoctors(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_LoadPxDoctors"), {idNum});
}

// Builds a code column, a name column and a doctor join for each of three slots. The result
// columns are named ADr3 to ADr5 in both cases, so the reader need not know the layout: without
// the flag, attendingdr5 comes back as ADr3Code.
core::Recordset ReadPatientDoctorsFallback(const QString &idNum, bool has3rd4thDxFields)
{
    // The column names are this program's own, never typed text.
    const int first = has3rd4thDxFields ? 3 : 5;
    QStringList columns, joins;
    for (int i = 0; i < 3; ++i) {
        const QString code = QStringLiteral("coalesce(p.attendingdr%1::text, '')").arg(first + i);
        const QString doctor = QStringLiteral("d%1").arg(i);
        // concat skips Nulls but keeps the separators, so without the CASE an empty slot would
        // show a lone comma as its name.
        columns << QStringLiteral("%1 AS \"ADr%2Code\"").arg(code).arg(3 + i)
                << QStringLiteral("CASE WHEN %1 = '' THEN '' ELSE concat(%2.lastname, ', ', %2.firstname, ' ', "
                                  "%2.middlename) END AS \"ADr%3Name\"")
                       .arg(code, doctor)
                       .arg(3 + i);
        // Each slot joins the doctor table under its own alias, d0 to d2. A left join keeps the
        // patient's row when a slot is empty.
        joins << QStringLiteral("LEFT JOIN build_file.tbcodoctor %1 ON %1.doctorid = p.attendingdr%2")
                     .arg(doctor)
                     .arg(first + i);
    }
    return Db().Open(QStringLiteral("SELECT %1 FROM patient_data.tbpatient p %2 WHERE p.idnum = ?::code")
                         .arg(columns.join(QStringLiteral(", ")), joins.join(QLatin1Char(' '))),
                     {TrimBlanks(idNum)});
}

core::Recordset ReadDoctorChangeDates(const QString &idNum)
{
    return Db().Open(QStringLiteral("SELECT * FROM station.tbupdatedrlogs WHERE idnum = ?::code"), {idNum});
}

// The procedure takes the codes by position, so an empty slot must stay in the list as an empty
// text; dropping it would shift the later doctors.
void UpdatePatientDoctors(const QString &idNum, const QStringList &codes)
{
    QVariantList values{TrimBlanks(idNum)};
    for (const QString &code : codes)
        values << code;
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_Patient_Doctors"), values);
}

} // namespace adt::data
