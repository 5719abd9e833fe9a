#include "components/clsResults.h"

namespace components {

core::Recordset clsResults::GetResults(const QString &, const QString &idNum, const QString &kind)
{
    if (!core::HasDb())
        throw core::DbError(QStringLiteral("The results service has no open connection."));
    // The laboratory keeps its results apart from the three radiology departments.
    if (kind.trimmed() == QLatin1String("4"))
        return core::Db().OpenProc(QStringLiteral("STATION..nurse_laboratory_results"), {idNum});
    return core::Db().OpenProc(QStringLiteral("STATION..nurse_radiology_results"), {idNum, kind});
}

} // namespace components
