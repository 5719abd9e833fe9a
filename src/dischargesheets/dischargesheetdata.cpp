#include "dischargesheets/dischargesheetdata.h"

namespace dischargesheets::data {

// The saved sheet.

// The medication rows of the newer window.

// The home care plan.

core::Recordset HomeCarePlan(const QString &idNum)
{
    return core::Db().OpenProc(QStringLiteral("STATION..NurseHomeCarePlan_Retrieve"), {idNum});
}

void SaveHomeCarePlan(const QVariantList &values)
{
    core::Db().ExecProc(QStringLiteral("STATION..Save_Nurse_HomeCarePlan"), values);
}

// The list of patients for discharge or discharged today.
core::Recordset ReadPatientsForInstructions(const QString &stationCode)
{
    return core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Patient_ForDischargeInstructions_MedicationSheet"),
                               {stationCode});
}

} // namespace dischargesheets::data
