#include "chart/chartdata.h"

namespace chart::data {

using core::Db;

core::Recordset ReadCatalogue(Catalogue catalogue)
{
    // A fixed statement per catalogue: nothing of the caller reaches the text.
    switch (catalogue) {
    case Catalogue::Laboratory:
        return Db().Open(QStringLiteral("SELECT status, description, code, sectioncode, common FROM station.laboratoryexams"));
    case Catalogue::Xray:
        return Db().Open(QStringLiteral("SELECT status, description, code, common FROM station.xrayexams"));
    case Catalogue::Ultrasound:
        return Db().Open(QStringLiteral("SELECT status, description, code, common FROM station.ultraexams"));
    case Catalogue::Others:
        return Db().Open(QStringLiteral("SELECT revenueid::text AS revenueid, itemname FROM station.otherexams"));
    case Catalogue::PT:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.ptexams"));
    case Catalogue::CT:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.ctexams"));
    case Catalogue::RTS:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.rtsexams"));
    case Catalogue::Audio:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.audioexams"));
    case Catalogue::HS:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.hsexams"));
    case Catalogue::Nuclear:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.nuclearexams"));
    case Catalogue::Neuro:
        return Db().Open(QStringLiteral("SELECT status, description, code FROM station.neuroexams"));
    }
    return {};
}

core::Recordset ReadReportList()
{
    return Db().Open(QStringLiteral(
        "SELECT reporttype::text AS \"ReportType\", '' AS \" \", reportname AS \"Report Name\" "
        "FROM station.tbnurse_reportlist WHERE recordstatus = 1 ORDER BY reportname"));
}

core::Recordset ReadDiet(const QString &idNum)
{
    return Db().Open(QStringLiteral("SELECT d.diet FROM patient_data.tbpatient2 a "
                                    "LEFT OUTER JOIN build_file.tbcodiet d ON d.dietid = a.dietid WHERE a.idnum = ?"),
                     {idNum});
}

core::Recordset ReadMembership(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Get_Patient_ADMTypeMembership"), {idNum});
}

core::Recordset ReadMasterPhilHealth(const QString &hospitalNumber)
{
    return Db().Open(QStringLiteral("SELECT coalesce(philhealth, '0') AS philhealth FROM patient_data.tbmaster2 "
                                    "WHERE hospnum = ?"),
                     {hospitalNumber});
}

core::Recordset ReadAssessments(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {idNum});
}

} // namespace chart::data
