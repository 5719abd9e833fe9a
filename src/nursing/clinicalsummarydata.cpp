/*
 * Starts a station procedure for one admission and leaves whatever it returns unread.
 */
#include "nursing/clinicalsummarydata.h"

#include "core/Database.h"

namespace nursing::clinicalsummarydata {

void RunPostedMedicines(const QString &idNum)
{
    core::Db().ExecProc(QStringLiteral("STATION..Nurse_GetPostedMedicines"), {idNum});
}

} // namespace nursing::clinicalsummarydata
