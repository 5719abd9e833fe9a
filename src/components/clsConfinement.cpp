/*
 * Runs the stored procedures behind the confinement lookups on the shared connection, after
 * checking that there is one, and returns their recordsets as they come. The connection string
 * argument is ignored.
 */
#include "components/clsConfinement.h"
#include "components/clsConfinementResults.h"

namespace components {

namespace {
void requireConnection()
{
    if (!core::HasDb())
        throw core::DbError(QStringLiteral("The confinement service has no open connection."));
}
} // namespace

core::Recordset clsConfinement::GetConfinementPeriod(const QString &, const QString &hospitalNumber,
                                                     const QDateTime &date)
{
    requireConnection();
    return core::Db().OpenProc(QStringLiteral("STATION..Nurse_Get_ConfinementPeriod"), {hospitalNumber, date});
}

core::Recordset clsConfinementResults::GetConfinementResults(const QString &, const QString &idNum,
                                                             const QString &kind)
{
    requireConnection();
    // The medicines procedure takes only the admission. Any other kind, such as "2", is passed on
    // untrimmed for the exams procedure to interpret.
    if (kind.trimmed() == QLatin1String("1"))
        return core::Db().OpenProc(QStringLiteral("STATION..Nurse_Get_ConfinementMedicines"), {idNum});
    return core::Db().OpenProc(QStringLiteral("STATION..Nurse_Get_ConfinementExams"), {idNum, kind});
}

} // namespace components
