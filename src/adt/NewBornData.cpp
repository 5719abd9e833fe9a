#include "adt/NewBornData.h"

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

} // namespace adt::data
