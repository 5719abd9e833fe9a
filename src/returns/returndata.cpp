/*
 * Reads and writes return records through the shared connection Db(), one statement or procedure
 * per function. The posting writes open no transaction themselves, so they join the one the caller
 * holds; RevokeReturnRequest differs, opening and committing its own. Lookups turn an empty result
 * into false or an empty string.
 */
#include "returns/returndata.h"

#include "core/Database.h"

using core::Db;

namespace returns::data {

bool HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID)
{
    // Only the arguments are trimmed; the columns are compared as stored. Null and blank statuses
    // count alike, and one row is enough because the answer is mere existence.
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
    // No row gives an empty string, which stays distinct from an amount of "0".
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("Amount"));
}

void MarkLogBook(const QString &idNum, const QString &revenueID, const QString &itemID, const QString &chargeSlip,
                 const QString &stationCode)
{
    Db().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET stationid = ? "
                                " WHERE idnum = btrim(?)::code AND revenueid = btrim(?)::code "
                                "   AND itemid = btrim(?)::code AND referencenum = btrim(?)::code"),
                 {stationCode, idNum, revenueID, itemID, chargeSlip});
}

void HoldReturnable(const QString &idNum, const QString &chargeSlip, const QString &itemID, double quantity)
{
    // The returned row is not read: a refusal arrives as a database error, which leaves this
    // function before the caller can go on to its next write.
    Db().Open(QStringLiteral("SELECT inventory.nurse_hold_returnable(?, ?, ?, ?::numeric)"),
              {idNum, chargeSlip, itemID, quantity});
}

void SaveReturnRecord(const QVariantList &values)
{
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Save_CreditMemo_CommunicationFile"), values);
}

void SetStockCardRemark(const QString &creditMemo, const QString &remark)
{
    Db().Execute(QStringLiteral("UPDATE inventory.tbinvstockcard SET remarks = ? WHERE creditmemonum = btrim(?)::code"),
                 {remark, creditMemo});
}

} // namespace returns::data

namespace returns::data {

core::Recordset PendingReturnedItems(const QString &idNum)
{
    return Db().OpenProc(QStringLiteral("STATION..LoadPendingReturnedItems"), {idNum});
}

bool RevokeReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID,
                         const QString &creditMemo, const QString &userID, const QString &reason,
                         const QString &stationCode)
{
    core::Transaction t(Db());
    const core::Recordset rs =
        Db().Open(QStringLiteral("SELECT station.nurse_revoke_return_request(?, ?, ?, ?, ?, ?, ?)"),
                  {idNum, chargeSlip, itemID, creditMemo, userID, reason, stationCode});
    // No row, or a null first field, reads as not changed. The commit follows either way, while an
    // error in the call above skips it.
    const bool changed = !rs.EOF_() && rs.Fields(0).toBool();
    t.commit();
    return changed;
}

} // namespace returns::data

namespace returns::data {

QString CreditMemoRemarks(const QString &creditMemo)
{
    // The lowest id wins when several adjustments share the number; a null remark and a missing
    // row both come back as empty text.
    const core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(remarks, '') AS remarks FROM station.tbbilladjustinfo "
                                                        " WHERE requestnum = btrim(?)::code ORDER BY id LIMIT 1"),
                                         {creditMemo});
    return rs.EOF_() ? QString() : rs.text(QStringLiteral("remarks"));
}

core::Recordset CreditMemoPrintRows(const QString &idNum, const QString &creditMemo)
{
    return Db().OpenProc(QStringLiteral("Inventory.dbo.Pharma_GetCMPrint"), {idNum, creditMemo});
}

} // namespace returns::data
