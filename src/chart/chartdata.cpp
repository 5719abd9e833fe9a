/*
 * Reads what the patient chart shows: exam catalogues, the report list and, by admission or
 * hospital number, diet, membership, PhilHealth and assessments. Each function makes one call and
 * returns the recordset as it came. The chart looks the columns up by name, so the aliases in the
 * SQL must stay as they are.
 */
#include "chart/chartdata.h"

namespace chart::data {

using core::Db;

// The number in each branch is cast back to a Catalogue by frmFinal::fillCatalogues(), 3 for
// Others and 10 for Neuro, so the enum and the branches must be changed together.
core::Recordset ReadCatalogues()
{
    // The branches in the order of Catalogue; the server returns each
    // branch's rows together, in the order its view gives them. Every chart
    // opening reads them: the session keeps the plan.
    return Db().OpenPrepared(QStringLiteral(
        "SELECT 0 AS catalogue, status::text AS status, description::text AS description, code, "
        "       sectioncode::text AS sectioncode, common::text AS common FROM station.laboratoryexams "
        "UNION ALL SELECT 1, status, description, code, NULL, common FROM station.xrayexams "
        "UNION ALL SELECT 2, status, description, code, NULL, common FROM station.ultraexams "
        "UNION ALL SELECT 3, NULL, itemname, revenueid::text, NULL, NULL FROM station.otherexams "
        "UNION ALL SELECT 4, status, description, code, NULL, NULL FROM station.ptexams "
        "UNION ALL SELECT 5, status, description, code, NULL, NULL FROM station.ctexams "
        "UNION ALL SELECT 6, status, description, code, NULL, NULL FROM station.rtsexams "
        "UNION ALL SELECT 7, status, description, code, NULL, NULL FROM station.audioexams "
        "UNION ALL SELECT 8, status, description, code, NULL, NULL FROM station.hsexams "
        "UNION ALL SELECT 9, status, description, code, NULL, NULL FROM station.nuclearexams "
        "UNION ALL SELECT 10, status, description, code, NULL, NULL FROM station.neuroexams"));
}

core::Recordset ReadReportList()
{
    // The blank second column lands in the reports grid's column 2, where fillReportsGrid() puts
    // the icons.
    return Db().Open(QStringLiteral(
        "SELECT reporttype::text AS \"ReportType\", '' AS \" \", reportname AS \"Report Name\" "
        "FROM station.tbnurse_reportlist WHERE recordstatus = 1 ORDER BY reportname"));
}

core::Recordset ReadDiet(const QString &idNum)
{
    // The left join keeps an admission without a diet: it gives one row with a null diet.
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
    // A null comes back as '0', which the chart labels NON-PHIC.
    return Db().Open(QStringLiteral("SELECT coalesce(philhealth, '0') AS philhealth FROM patient_data.tbmaster2 "
                                    "WHERE hospnum = ?"),
                     {hospitalNumber});
}

core::Recordset ReadAssessments(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Clinical_AssessmentStatus"), {idNum});
}

} // namespace chart::data
