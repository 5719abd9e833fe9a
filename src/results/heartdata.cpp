/*
 * Wraps the heart station's stored procedures, three that read and two that add a report row, so
 * that callers need not know procedure names or parameter order.
 */
#include "results/heartdata.h"

namespace results::heartdata {

core::Recordset ReadList(const QString &admission)
{
    return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetHrt"), {admission});
}

core::Recordset ReadPackageMembers(const QString &admission, const QString &requestNumber)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_HS_Result_PackageExams"), {admission, requestNumber});
}

core::Recordset SearchResult(const QString &kind, const QString &requestNumber)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_hrtsearchresult"), {kind, requestNumber});
}

void AddEcgReport(const QVariantList &values)
{
    // The list is passed on by position, so its order matters as much as its count. Q_ASSERT
    // checks the count in debug builds only.
    Q_ASSERT(values.size() == 21);
    core::Db().ExecProc(QStringLiteral("STATION..Nurse_addecg_rep"), values);
}

void AddPulmonaryReport(const QVariantList &values)
{
    Q_ASSERT(values.size() == 12);
    core::Db().ExecProc(QStringLiteral("STATION..Nurse_addpulmo_rep"), values);
}

} // namespace results::heartdata
