/*
 * Calls the patient search procedure with the type and the three criteria in a fixed order; empty
 * criteria are passed on unchanged.
 */
#include "receivables/receivabledata.h"

namespace receivables::data {

core::Recordset SearchPatients(const QString &type, const QString &lastName, const QString &hospitalNumber,
                               const QString &idNum)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Get_Recievable_NUPatient"),
                               {type, lastName, hospitalNumber, idNum});
}

} // namespace receivables::data
