/*
 * Runs the verified-results stored procedures on the shared connection: two return the rows
 * waiting for a station, and the third takes a request number together with a fixed laboratory
 * code.
 */
#include "results/autoprintdata.h"

namespace results::autoprintdata {

core::Recordset LabAutoPrint(const QString &stationCode)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_LabAutoPrint"), {stationCode});
}

core::Recordset RadiologyAutoPrint(const QString &stationCode, int kind)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RadiologyAutoPrint"), {stationCode, kind});
}

void MarkLabPrinted(const QString &requestNumber)
{
    core::Db().ExecProc(QStringLiteral("STATION..sp_Comm_UpdateMasterFile"), {requestNumber, QStringLiteral("LB")});
}

} // namespace results::autoprintdata
