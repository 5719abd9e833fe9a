/*
 * Keeps the database calls of the search window and the pickers in one place, each run through
 * core::Db(). Values travel as procedure arguments or bound parameters, apart from the statement
 * text. Three functions return only a query text, in the form PickerQuery takes, with ## marking
 * the place of the search text. Nothing is caught here, so a database error reaches the caller.
 */
#include "mainwindow/frmSearchData.h"

namespace mainwindow::data {

using core::Db;

core::Recordset PatientList(const QString &mode, const QString &lastName, const QString &hospitalNumber,
                            const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Get_NUR_PatientList"), {mode, lastName, hospitalNumber, idNum});
}

core::Recordset CurrentMothers(const QString &searchText)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Get_Current_PatientList"), {QStringLiteral("M"), searchText});
}

// The values bind by position, station first. Since only rows with status 1 pass the filter, the
// status column reads ACTIVE in each row returned.
core::Recordset HomeCarePlans(const QString &stationCode, const QString &searchText)
{
    return Db().Open(
        QStringLiteral("SELECT code, description, CASE WHEN status = 1 THEN 'ACTIVE' ELSE 'INACTIVE' END AS status, "
                       "activitylevel, dietinstruction, treatment, whattoobserve, consideration "
                       "FROM station.tbhcpinterpretation "
                       "WHERE stationid = ? AND lower(description) COLLATE \"C\" LIKE public.like_prefix(?) "
                       "AND status = 1 ORDER BY description"),
        {stationCode, searchText});
}

core::Recordset PostedProcedures(const QString &hospitalNumber)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Get_Patient_PostedProcedure"),
                         {hospitalNumber, QStringLiteral("DR")});
}

// Turns each ## into a bound ? and adds the search text once for each mark: "f(##)" becomes "f(?)"
// with one value, and two marks bind the same text twice. A query without a mark runs with no
// values.
core::Recordset PickerQuery(const QString &query, const QString &searchText)
{
    QVariantList values;
    QString statement;
    statement.reserve(query.size());
    for (qsizetype i = 0; i < query.size(); ++i) {
        // The length test keeps the look at the next character inside the text; a single # is
        // copied as it is.
        if (query.at(i) == QLatin1Char('#') && i + 1 < query.size() && query.at(i + 1) == QLatin1Char('#')) {
            statement += QLatin1Char('?');
            values << searchText;
            // Skips the second # of the pair, so "###" gives "?#".
            ++i;
        } else {
            statement += query.at(i);
        }
    }
    return Db().Open(statement, values);
}

QString AdmissionTypeQuery()
{
    return QStringLiteral("SELECT description, code FROM patient_data.sp_adm_searchadmissiontype(##)");
}

// Has no ## mark, so the search text has no effect and the whole table comes back.
QString AllVesselsQuery()
{
    return QStringLiteral("SELECT vesselname, vesselcode FROM build_file.tbcovessel ORDER BY vesselcode");
}

QString HospitalQuery()
{
    return QStringLiteral("SELECT hospitalname, hospitalid FROM build_file.tbcohospital "
                          "WHERE lower(hospitalname) COLLATE \"C\" LIKE public.like_prefix(##) ORDER BY hospitalname");
}

core::Recordset AdmissionTypes(const QString &code)
{
    return Db().OpenProc(QStringLiteral("Patient_Data..sp_Adm_SearchAdmissionType"), {code});
}

// Returns the code first and the name second, the reverse of AllVesselsQuery. A caller reading by
// column number cannot exchange one for the other; the two hospital queries differ in the same
// way.
core::Recordset VesselsByName(const QString &start)
{
    return Db().Open(QStringLiteral("SELECT vesselcode, vesselname FROM build_file.tbcovessel "
                                    "WHERE lower(vesselname) COLLATE \"C\" LIKE public.like_prefix(?) "
                                    "ORDER BY vesselcode"),
                     {start});
}

core::Recordset HospitalsByName(const QString &start)
{
    return Db().Open(QStringLiteral("SELECT hospitalid, hospitalname FROM build_file.tbcohospital "
                                    "WHERE lower(hospitalname) COLLATE \"C\" LIKE public.like_prefix(?) "
                                    "ORDER BY hospitalname"),
                     {start});
}

} // namespace mainwindow::data
