/*
 * Loads one patient's admission details into the object's public fields with a single query over
 * in-patient and out-patient records. LoadInfo blanks the fields, runs the query and fills them
 * from the one row it can return; fullName builds both the patient's and the doctor's name.
 */
#include "components/Patient.h"

#include "components/PatientAge.h"
#include "core/Database.h"

namespace components {

namespace {

// An out-patient record is read as an admission without a room.
const QString kLoadInfo = QStringLiteral(
    "SELECT btrim(v.idnum::text) AS idnum, btrim(v.hospnum::text) AS hospnum, "
    "       coalesce(btrim(v.stationid::text), '') AS stationid, coalesce(st.description, '') AS station, "
    "       m.lastname, m.firstname, m.middlename, coalesce(btrim(m.sex::text), '') AS sex, m.birthdate, v.admdate, "
    "       coalesce(btrim(v.roomid::text), '') AS roomid, coalesce(r.description, '') AS room, "
    "       d.lastname AS drlast, d.firstname AS drfirst, d.middlename AS drmiddle "
    "  FROM (SELECT a.idnum, a.hospnum, a.admdate, a.roomid, coalesce(a.stationid, ar.stationid) AS stationid, "
    "               a.attendingdr1, 0 AS kind "
    "          FROM patient_data.tbpatient a "
    "          LEFT JOIN build_file.tbcoroom ar ON ar.roomid = a.roomid "
    "         WHERE a.idnum = btrim(?)::code "
    "        UNION ALL "
    "        SELECT o.idnum, o.hospnum, o.admdate, NULL, o.stationid, o.attendingdr1, 1 "
    "          FROM patient_data.tboutpatient o "
    "         WHERE o.idnum = btrim(?)::code) v "
    "  JOIN patient_data.tbmaster m ON m.hospnum = v.hospnum "
    "  LEFT JOIN build_file.tbcoroom r ON r.roomid = v.roomid "
    "  LEFT JOIN build_file.tbcostation st ON st.stationid = v.stationid "
    "  LEFT JOIN build_file.tbcodoctor d ON d.doctorid = v.attendingdr1 "
    " ORDER BY v.kind LIMIT 1");

// Without a last name the result is empty, so an admission with no doctor gives "" and not a lone
// comma. The outer trim drops the blank left by a missing middle name: "CRUZ", "ANA", "" gives
// "CRUZ, ANA".
QString fullName(const core::Recordset &rs, const QString &last, const QString &first, const QString &middle)
{
    const QString l = rs.text(last).trimmed();
    if (l.isEmpty())
        return QString();
    return (l + QStringLiteral(", ") + rs.text(first).trimmed() + QLatin1Char(' ') + rs.text(middle).trimmed())
        .trimmed();
}

} // namespace

// The fields are blanked before any test or query, so neither a false result nor a database error
// leaves the previous patient's values.
bool Patient::LoadInfo(const QString &idNum)
{
    AdmissionNumber.clear();
    HospitalNumber.clear();
    StationID.clear();
    Station.clear();
    Patientname.clear();
    Doctor.clear();
    RoomNumber.clear();
    Room.clear();
    Age.clear();
    Sex.clear();
    if (idNum.trimmed().isEmpty())
        return false;
    // The number is bound twice, once for each half of the UNION. Should both tables hold it, the
    // in-patient row wins, because kind 0 sorts before 1 and LIMIT keeps one row. Room, station
    // and doctor are left joins, so their absence only blanks those fields, but a record without a
    // master row counts as not found.
    const core::Recordset rs = core::Db().Open(kLoadInfo, {idNum, idNum});
    if (rs.EOF_())
        return false;
    AdmissionNumber = rs.text(QStringLiteral("idnum"));
    HospitalNumber = rs.text(QStringLiteral("hospnum"));
    StationID = rs.text(QStringLiteral("stationid"));
    Station = rs.text(QStringLiteral("station")).trimmed();
    Patientname = fullName(rs, QStringLiteral("lastname"), QStringLiteral("firstname"), QStringLiteral("middlename"));
    Doctor = fullName(rs, QStringLiteral("drlast"), QStringLiteral("drfirst"), QStringLiteral("drmiddle"));
    RoomNumber = rs.text(QStringLiteral("roomid"));
    Room = rs.text(QStringLiteral("room")).trimmed();
    // Age is counted up to the admission date, not today, so it stays the same whenever the record
    // is read.
    Age = AgeAt(rs.Fields(QStringLiteral("birthdate")).toDateTime(),
                rs.Fields(QStringLiteral("admdate")).toDateTime());
    Sex = rs.text(QStringLiteral("sex"));
    return true;
}

} // namespace components
