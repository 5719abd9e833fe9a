/*
 * Turns each question of the chart's gates into one call to the database: four functions run a
 * stored procedure by name, the last picks one of two fixed SELECTs. No function looks at the rows
 * it gets, so testing for an empty result and reading the columns are left to the caller.
 */
#include "chart/actiondata.h"

namespace chart::data {

using core::Db;

core::Recordset ReadChargingCodes()
{
    return Db().OpenProc(QStringLiteral("STATION..sp_NUR_ChargingCodes"));
}

core::Recordset ReadClinicalDepartments(const QString &idNum, int withoutValidation)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Assess_ClinicalDeparment"), {idNum, withoutValidation});
}

core::Recordset ReadRemoteControlCharges(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("Station..sp_Check_RemoteControl_Charges"), {idNum});
}

core::Recordset ReadOtherDepartmentCashBasis(const QString &idNum, const QString &departmentCode)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_OtherDept_If_CashBasis"), {idNum, departmentCode});
}

// Whatever is not Mri takes the okeymammo statement, so a value added to SpecialFlag needs a
// branch of its own here.
core::Recordset ReadSpecialDepartmentFlag(const QString &idNum, SpecialFlag flag)
{
    // A fixed statement per flag: the column is never built from a value.
    return Db().Open(flag == SpecialFlag::Mri
                         ? QStringLiteral("SELECT CASE WHEN coalesce(okeymri, false) THEN 1 ELSE 0 END AS okey "
                                          "FROM patient_data.tbpatient2 WHERE idnum = ?")
                         : QStringLiteral("SELECT CASE WHEN coalesce(okeymammo, false) THEN 1 ELSE 0 END AS okey "
                                          "FROM patient_data.tbpatient2 WHERE idnum = ?"),
                     {idNum});
}

} // namespace chart::data
