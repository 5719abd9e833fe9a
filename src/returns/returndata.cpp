#include "returns/returndata.h"

#include "core/Database.h"

using core::Db;

namespace returns::data {

bool HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID)
{
    const core::Recordset rs = Db().Open(
        QStringLiteral("SELECT 1 FROM inventory.tbpharmacommunication "
                       " WHERE idnum = btrim(?)::code AND chargeslip = btrim(?)::code AND itemid = btrim(?)::code "
                       "   AND coalesce(btrim(recordstatus::text), '') = '' LIMIT 1"),
        {idNum, chargeSlip, itemID});
    return !rs.EOF_();
}

QString ActualAmount(const QString &chargeSlip, const QString &itemID)
{
    const core::Recordset rs = Db().OpenProc(QStringLiteral("INVENTORY..Pharma_GetActualAmount"), {chargeSlip, itemID});
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("Amount"));
}

} // namespace returns::data
