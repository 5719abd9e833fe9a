/*
 * Asks the database the questions behind the main window's alerts and counters, with one call for
 * each function and nothing kept between calls. The yes-or-no checks share hasRows(), while the
 * others read a field from the first row and give a default when there is none.
 */
#include "mainwindow/mainwindowdata.h"

#include "core/Database.h"

namespace mainwindowdata {

namespace {
// A recordset is empty when it stands at its beginning and its end together; here either mark
// alone already counts as no rows.
bool hasRows(const QString &procedure, const QVariantList &values)
{
    const core::Recordset rs = core::Db().OpenProc(procedure, values);
    return !rs.BOF_() && !rs.EOF_();
}
} // namespace

bool HasNewLabResults(const QString &stationCode)
{
    return hasRows(QStringLiteral("STATION..Nurse_Get_LabResult"), {stationCode, QStringLiteral("1")});
}

bool HasResultsToPrint(const QString &stationCode)
{
    return hasRows(QStringLiteral("Station..sp_Nurse_Get_ResultsAutoPrint"), {stationCode});
}

bool HasClaimSlips(const QString &stationCode)
{
    return hasRows(QStringLiteral("Station..sp_Nurse_Get_Patient_ClaimSlip"), {stationCode});
}

bool HasDischargeInstructions(const QString &stationCode)
{
    return hasRows(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                   {stationCode});
}

DischargeCheck PatientsForDischarge(const QString &stationCode)
{
    const core::Recordset rs =
        core::Db().OpenProc(QStringLiteral("Station..sp_Nurse_Get_Patient_ForDischarge"), {stationCode});
    DischargeCheck out;
    if (rs.BOF_() || rs.EOF_())
        return out;
    out.found = true;
    // Read only after the check for rows, since an empty result has no current row. Later rows are
    // not looked at.
    out.goodUpTo = rs.Fields(QStringLiteral("Good Up To")).toDateTime();
    return out;
}

int DischargeNoticeCount()
{
    const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..spDRAV_LoadDischargeNoticeCount"));
    // No row gives 0, and 0 is also the fallback for a field that does not convert to a number.
    return rs.EOF_() ? 0 : rs.Fields(QStringLiteral("recCount")).toIntOr(0);
}

QString NextChargeSlip()
{
    const core::Recordset rs = core::Db().Open(QStringLiteral("SELECT chargeslip FROM station.tbnurchargeslip LIMIT 1"));
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("chargeslip")).trimmed();
}

} // namespace mainwindowdata
