/*
 * Runs the chart's order and charging statements on the one connection that Db() gives: plain SQL
 * for the short lookups, updates and deletes, stored procedures for the rest. Input travels as
 * bound values in the order of the placeholders or procedure parameters, so a caller that passes a
 * ready-made list must keep that order. Reads hand back either the recordset itself or one value
 * taken from its first row. The functions keep no state between calls, and none starts a
 * transaction, so a caller that needs several steps to hold together must arrange that around
 * them.
 */
#include "chart/ordersdata.h"

namespace chart::data {

using core::Db;

bool IsExamUnrestricted(ExamMaster master, const QString &examID)
{
    // One fixed statement per master.
    QString statement;
    // Table and key column differ per master, and identifiers cannot be bound as values, so each
    // master has its whole statement; only the exam ID goes through the placeholder.
    switch (master) {
    case ExamMaster::Laboratory:
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcolabexam WHERE labexamid = ?");
        break;
    case ExamMaster::Ultrasound:
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcoultraexam WHERE ultraexamid = ?");
        break;
    case ExamMaster::Xray:
        statement = QStringLiteral("SELECT unrestricted FROM build_file.tbcoxrayexam WHERE xrayexamid = ?");
        break;
    }
    const core::Recordset rs = Db().Open(statement, {examID});
    // EOF_ is tested first because without a row there is no field to look at.
    if (rs.EOF_() || rs.Fields(QStringLiteral("Unrestricted")).isNull())
        return false;
    // Trimming makes a padded "0 " count as "0" and so as restricted; "1" gives true.
    return rs.text(QStringLiteral("Unrestricted")).trimmed() != QLatin1String("0");
}

core::Recordset ReadExamAmount(const QString &departmentCode, const QString &rateCode, const QString &examID)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_GetExamAmount"), {departmentCode, rateCode, examID});
}

QString SignedAmountText(core::Money amount)
{
    QString digits = amount.toString(core::Money::Scale);
    // Zeros are stripped only behind a decimal point, since without this test "150" would shrink
    // to "15". "12.5000" becomes "12.5"; "150.0000" first becomes "150." and then loses the point
    // as well.
    if (digits.contains(QLatin1Char('.'))) {
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (digits.endsWith(QLatin1Char('.')))
            digits.chop(1);
    }
    // A tiny negative amount that shows as "-0.0000" is "-0" after the stripping; it becomes "0"
    // here and so gets the blank below instead of a minus.
    if (digits == QLatin1String("-0"))
        digits = QStringLiteral("0");
    return digits.startsWith(QLatin1Char('-')) ? digits : QStringLiteral(" ") + digits;
}

QString ReadAdmittingDiagnosis(const QString &idNum)
{
    const core::Recordset rs =
        Db().Open(QStringLiteral("SELECT admittingdiagnosis FROM patient_data.tbpatienthistory WHERE idnum = ?"), {idNum});
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("admittingdiagnosis"));
}

core::Recordset CheckPatientRoom(const QString &idNum, const QString &hospitalNumber, const QString &room)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_CheckPatientRoom"), {idNum, hospitalNumber, room});
}

void DeleteUserStatRequests(const QString &userID)
{
    // The user ID is the only condition, so the user's rows for all patients go, not just those of
    // the admission in hand.
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurse_statrequest WHERE userid = ?"), {userID});
}

void DeleteUserDepartmentCharging(const QString &userID)
{
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurse_departmentcharging WHERE userid = ?"), {userID});
}

QString AppendNurseLogBook(const QVariantList &values)
{
    const core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"), values);
    // An empty result means the procedure gave no row, so a caller has to test for it before using
    // it as a request number.
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("RequestNum"));
}

void SaveStatRequest(const QVariantList &values)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_SaveStatRequest"), values);
}

void AppendBillAdjustInfo(const QVariantList &values)
{
    Db().ExecProc(QStringLiteral("Station..sp_Nurse_Append_tbBillAdjustInfo"), values);
}

core::Recordset GetRequestNumReferenceNum(const QString &idNum, const QString &userID, const QString &requestNum,
                                          const QString &kind)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                         {idNum, userID, requestNum, kind});
}

void PrintToWard(const QString &dateText, const QString &stationCode)
{
    Db().OpenProc(QStringLiteral("STATION..spNurse_PrintToWard"), {dateText, stationCode});
}

void LaboratoryCharging(const QString &idNum)
{
    Db().ExecProc(QStringLiteral("LABORATORY..Lab_NurseCharging2"), {idNum});
}

void DepartmentCharging(const QString &departmentCode, const QString &idNum, const QString &userID)
{
    QString procedure;
    // The match is exact and case-sensitive: "XR" charges, while "xr" or any other code returns
    // without a database call and without telling the caller. A new department needs its own
    // branch here.
    if (departmentCode == QLatin1String("XR"))
        procedure = QStringLiteral("STATION..sp_Nurse_Save_XRCharging");
    else if (departmentCode == QLatin1String("US"))
        procedure = QStringLiteral("STATION..sp_Nurse_Save_USCharging");
    else if (departmentCode == QLatin1String("CT"))
        procedure = QStringLiteral("STATION..sp_Nurse_Save_CTCharging");
    else if (departmentCode == QLatin1String("HS"))
        procedure = QStringLiteral("STATION..sp_Nurse_Save_HSCharging");
    else
        return;
    Db().ExecProc(procedure, {idNum, userID});
}

core::Recordset ReadLabRequestsOfSave(const QString &idNum, const QString &userID, const QString &referenceNum)
{
    return Db().OpenProc(QStringLiteral("STATION..sp_Nurse__GetLabStatRequest_RequestNumber"),
                         {idNum, userID, referenceNum});
}

void CleanUpLabRequestForm(const QString &userID)
{
    Db().ExecProc(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {userID});
}

void SaveLabRequestFormRow(const QVariantList &values)
{
    Db().ExecProc(QStringLiteral("LABORATORY..Lab_SaveRequestForm"), values);
}

void SetLabPrintGroup(const QString &requestNum, const QString &printGroup)
{
    // The revenueid condition keeps rows of other revenue IDs that carry the same request number
    // unchanged. The print group is bound first because its placeholder stands first in the
    // statement.
    Db().Execute(QStringLiteral("UPDATE station.tbnursecommunicationfile SET printgroup = ? "
                                "WHERE requestnum = ? AND revenueid = 'LB'"),
                 {printGroup, requestNum});
}

} // namespace chart::data
