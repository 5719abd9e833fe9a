/*
 * Works out what is left of a posted charge, writes the records of its revocation and closes
 * oxygen tanks. RemainingCharge supplies the figures; the other functions write. Nothing here
 * begins or ends a transaction, so the caller must hold one open from the check to the last write.
 */
#include "charges/chargerevokedata.h"

#include "chart/ordersdata.h"
#include "core/Trim.h"

namespace charges::revokedata {

using core::Db;

std::optional<Remainder> RemainingCharge(const QString &idNum, const QString &itemID, const QString &chargeSlip,
                                         const QString &departmentCode, bool receivableName)
{
    const core::Recordset rs =
        Db().OpenProc(receivableName ? QStringLiteral("STATION..sp_VerifyNUR_Charges")
                                     : QStringLiteral("STATION..sp_VerifyNurse_Charges"),
                      {idNum, itemID, chargeSlip, departmentCode});
    // No row means no such posted charge, which differs from a Remainder with zero amounts.
    if (rs.EOF_())
        return std::nullopt;
    return Remainder{rs.Fields(QStringLiteral("Amount")).toMoneyOr(), rs.Fields(QStringLiteral("Quantity")).toMoneyOr()};
}

void AppendBillAdjustInfo(const QString &idNum, const QString &revenueID, const QString &itemID, core::Money amount,
                          const QString &supervisorID, core::Money quantity, const QString &chargeSlip,
                          const QString &remarks)
{
    // Amount and quantity are wrapped as Money variants so that they travel as numbers, while the
    // ids and remarks go as texts.
    chart::data::AppendBillAdjustInfo({idNum, revenueID, itemID, QVariant::fromValue(amount), supervisorID,
                                       QVariant::fromValue(quantity), chargeSlip, remarks});
}

void UpdateCharging(const QStringList &values)
{
    // Each text becomes a parameter of its own, in list order; the count is not checked here.
    QVariantList args;
    for (const QString &v : values)
        args << v;
    Db().ExecProc(QStringLiteral("STATION..Nurse_UpdateCharging"), args);
}

void CloseTankOfSlip(const QString &idNum, const QString &chargeSlip, const QString &userID)
{
    // The status = 1 condition protects a tank already closed: a second call changes no row and
    // keeps the first closing time and user.
    Db().Execute(QStringLiteral("UPDATE station.tbopenclosetank SET status = 0, closingtime = station.getdate(), "
                                "closeby = ? WHERE idnum = ? AND refnum = ? AND status = 1"),
                 {userID, idNum, chargeSlip});
}

void ComputePipeOxygen(const QString &idNum)
{
    Db().ExecProc(QStringLiteral("Station..Nurse_ComputePipeOxygen"), {idNum});
}

bool CloseTank(const QString &idNum, const QString &chargeSlip, const QString &userID, const QDateTime &closingTime)
{
    // RETURNING yields a row for each tank updated, so the record count tells whether one was
    // open. The values follow the placeholders, not the order of the function's parameters.
    return Db().Open(QStringLiteral("UPDATE station.tbopenclosetank SET closeby = ?, status = 0, closingtime = ? "
                                    "WHERE idnum = ? AND refnum = ? AND status = 1 RETURNING id"),
                     {userID, closingTime, idNum, chargeSlip})
               .RecordCount() > 0;
}

} // namespace charges::revokedata
