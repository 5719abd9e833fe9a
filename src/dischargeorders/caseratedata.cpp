#include "dischargeorders/caseratedata.h"

#include "core/Database.h"

namespace dischargeorders::caseratedata {

using core::Db;

core::Recordset StoredDiagnoses(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..Nurse_GetICDDiagnosis"), {idNum});
}

void DeleteProfessionalFees(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM station.tbnurseproffees WHERE idnum = ?"), {idNum});
}

void DeleteFinalDiagnoses(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientdiagnosis WHERE idnum = ?"), {idNum});
}

void DeleteCaseRateLines(const QString &idNum)
{
    Db().Execute(QStringLiteral("DELETE FROM station.tbpxicdrvs WHERE idnum = ?"), {idNum});
}

} // namespace dischargeorders::caseratedata
