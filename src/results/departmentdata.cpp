/*
 * Picks the stored procedure by department and runs it with the admission number as its only
 * parameter. A value outside the four enumerators drops out of the switch and gives a
 * default-constructed recordset, with no query run.
 */
#include "results/departmentdata.h"

namespace results::departmentdata {

core::Recordset ReadResults(Department department, const QString &admission)
{
    switch (department) {
    case Department::Rehabilitation:
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetPT"), {admission});
    case Department::Nuclear:
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetNuclear"), {admission});
    case Department::Pulmonary:
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetPulmo"), {admission});
    case Department::Neurology:
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_GetNeuro"), {admission});
    }
    return {};
}

} // namespace results::departmentdata
