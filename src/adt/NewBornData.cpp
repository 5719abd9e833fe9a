/*
 * Reads and writes the records behind a newborn's registration: the mother's account, plan and
 * doctor, the birth clock setting, and the requests themselves, which are checked for duplicates,
 * saved, listed and revoked. The request lists share one column list and differ only in their
 * condition. Functions that return a Recordset leave the test for an empty result to the caller.
 * Exceptions are not caught here, so a database error reaches the caller.
 */
#include "adt/NewBornData.h"

#include "core/Trim.h"

namespace adt::data {

using core::Db;
using core::TrimBlanks;

namespace {
QString firstText(const core::Recordset &rs)
{
    // Fields are read only after the end test; no row gives a null string, which isEmpty() does
    // not tell from an empty column.
    return rs.EOF_() ? QString() : rs.Fields(0).text();
}

// The text ends in WHERE, so each use must append a condition.
const QString kRequestColumns = QStringLiteral(
    "SELECT rtrim(lastname::text) AS lastname, rtrim(firstname::text) AS firstname, middlename, admissiondatetime, "
    "rtrim(nameofmother::text) AS nameofmother, nameoffather, gender, weight::text AS weight, weightunit, status, "
    "rtrim(idnum::text) AS idnum FROM station.tbnewbornregistration WHERE ");
} // namespace

QString ReadMotherAccountNumber(const QString &motherIdNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT rtrim(accountnum::text) FROM patient_data.tbpatient "
                                              "WHERE idnum = ?::code"),
                               {TrimBlanks(motherIdNum)}));
}

QString ReadMotherHospitalPlan(const QString &motherIdNum)
{
    return firstText(Db().Open(QStringLiteral("SELECT rtrim(hospplan::text) FROM patient_data.tbpatient "
                                              "WHERE idnum = ?::code"),
                               {TrimBlanks(motherIdNum)}));
}

core::Recordset ReadMotherAttendingDoctor(const QString &motherIdNum)
{
    // The left join keeps the mother's row when her doctor is not in the doctor table; drname is
    // then just ", ", as both names are replaced by empty text.
    return Db().Open(QStringLiteral("SELECT rtrim(p.attendingdr1::text) AS drcode, "
                                    "coalesce(d.lastname, '') || ', ' || coalesce(d.firstname, '') AS drname "
                                    "FROM patient_data.tbpatient p "
                                    "LEFT JOIN build_file.tbcodoctor d ON d.doctorid = p.attendingdr1 "
                                    "WHERE p.idnum = ?::code"),
                     {TrimBlanks(motherIdNum)});
}

core::Recordset ReadBirthClockSetting()
{
    return Db().Open(QStringLiteral("SELECT isbdayserverdatetime FROM station.tbnursing_settings "
                                    "ORDER BY nursingsettingsid LIMIT 1"));
}

bool IsRequestAlreadySent(const QString &lastName, const QString &firstName, const QString &motherName,
                          const QDate &birthDate)
{
    // The day is a half-open range: a birth date of 5 March matches from 5 March 00:00 up to, but
    // not including, 6 March 00:00. The date is bound twice because each placeholder takes its own
    // value. The status is not tested, so a revoked request counts as sent too.
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT 1 FROM station.tbnewbornregistration "
                       "WHERE lastname = ?::code AND firstname = ?::code AND nameofmother = ?::code "
                       "AND admissiondatetime >= ?::date AND admissiondatetime < ?::date + 1 LIMIT 1"),
        {lastName, firstName, motherName, birthDate, birthDate});
    return !rs.EOF_();
}

QString SaveNewBornBaby(const QVariantList &arguments)
{
    return firstText(Db().OpenProc(QStringLiteral("Station..sp_Save_NewBorn_Baby"), arguments));
}

core::Recordset NewBornRequestsByName(const QString &key)
{
    // The key is bound once for each column. A missing middle name only fails its own test. The OR
    // terms are not bracketed, so a further AND condition would need brackets around them.
    return Db().Open(kRequestColumns +
                         QStringLiteral("lower(lastname) COLLATE \"C\" LIKE public.like_contains(?) "
                                        "OR lower(firstname) COLLATE \"C\" LIKE public.like_contains(?) "
                                        "OR lower(middlename) COLLATE \"C\" LIKE public.like_contains(?)"),
                     {key, key, key});
}

core::Recordset NewBornRequestsByMother(const QString &key)
{
    return Db().Open(kRequestColumns +
                         QStringLiteral("lower(nameofmother) COLLATE \"C\" LIKE public.like_contains(?)"),
                     {key});
}

core::Recordset NewBornRequestsToday()
{
    return Db().Open(kRequestColumns + QStringLiteral("admissiondatetime > date_trunc('day', station.getdate())"));
}

core::Recordset NewBornRequestsYesterday()
{
    // Midnight is worked out in the database from station.getdate(), so the workstation's clock
    // plays no part.
    return Db().Open(kRequestColumns +
                     QStringLiteral("admissiondatetime >= date_trunc('day', station.getdate()) - interval '1 day' "
                                    "AND admissiondatetime < date_trunc('day', station.getdate())"));
}

core::Recordset NewBornRequestsOn(const QDate &day)
{
    return Db().Open(kRequestColumns + QStringLiteral("admissiondatetime >= ?::date AND admissiondatetime < ?::date + 1"),
                     {day, day});
}

// Test and change are one statement, so no other station can slip in between them. The coalesce
// matters: a null status would make NOT IN yield null, and the request could not be revoked.
bool RevokeNewBornRequest(const QString &idNum)
{
    // The admitting department may have admitted the baby, or another
    // station revoked the request, since the list was read.
    const core::Recordset rs = Db().Open(
        QStringLiteral("UPDATE station.tbnewbornregistration SET status = 'R' "
                       "WHERE idnum = ?::code AND coalesce(status, '') NOT IN ('R', 'Y') RETURNING idnum"),
        {TrimBlanks(idNum)});
    // RETURNING gives a row only if one was changed; false means the request is absent or already
    // 'R' or 'Y'.
    return !rs.EOF_();
}

QVariant ReadNewBornRequestStatus(const QString &idNum)
{
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT status FROM station.tbnewbornregistration WHERE idnum = ?::code"), {TrimBlanks(idNum)});
    // An unknown number gives an invalid QVariant.
    return rs.EOF_() ? QVariant() : rs.value(QStringLiteral("status"));
}

} // namespace adt::data
