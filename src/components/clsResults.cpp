#include "components/clsResults.h"

namespace components {

core::Recordset clsResults::GetResults(const QString &, const QString &idNum, const QString &kind)
{
    if (!core::HasDb())
        throw core::DbError(QStringLiteral("The results service has no open connection."));
    return core::Db().OpenProc(QStringLiteral("STATION..nurse_radiology_results"), {idNum, kind});
}

} // namespace components
