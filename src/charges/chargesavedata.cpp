/*
 * Writes what a charge posting leaves behind: charge lines, stock-card tags, tank and oxygen data,
 * supervised prices and the slip's print lines. The procedures with long value lists go through
 * ExecTexts, the rest bind their values directly. The functions share no state and open no
 * transaction, so the caller decides the order and which writes belong together.
 */
#include "charges/chargesavedata.h"

namespace charges::data {

using core::Db;

namespace {

// Binds each text as a separate parameter, so the list's order must be the procedure's order.
void ExecTexts(const QString &procedure, const QStringList &values)
{
    QVariantList v;
    for (const QString &s : values)
        v << s;
    Db().ExecProc(procedure, v);
}

} // namespace

void TagStockCardLine(qint64 sequenceNumber, const QString &packageID)
{
    // Zero stands for no stock-card line, so there is nothing to tag and no statement is sent.
    if (sequenceNumber == 0)
        return;
    Db().Execute(QStringLiteral("UPDATE inventory.tbinvstockcard SET packageid = ? WHERE sequencenumber = ?"),
                 {packageID, sequenceNumber});
}

// The test is case-sensitive: "1234B" updates tboutpatient, while "1234" and "1234b" update
// tbpatient.
void ClearLateCharges(const QString &idNum)
{
    // One fixed statement per table: the admission number never picks a table name.
    if (idNum.endsWith(QLatin1Char('B')))
        Db().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET latecharges = 0 WHERE idnum = ?"), {idNum});
    else
        Db().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET latecharges = 0 WHERE idnum = ?"), {idNum});
}

void SaveChargePrint(const QString &itemID, const QString &amount, const QString &quantity,
                     const QString &departmentCode, const QString &description)
{
    Db().ExecProc(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                  {itemID, amount, quantity, departmentCode, description});
}

void ReprintChargeSlip(const QString &chargeSlip)
{
    Db().ExecProc(QStringLiteral("STATION..sp_NUR_ReprintChargeSlip"), {chargeSlip});
}

void AppendCharging(const QStringList &values)
{
    // Q_ASSERT checks the count in debug builds only; callers must supply exactly nineteen values
    // in any build.
    Q_ASSERT(values.size() == 19);
    ExecTexts(QStringLiteral("STATION..Nurse_AppendCharging"), values);
}

void SetOpenTankCharge(const QString &idNum, const QString &chargeSlip, const QString &quantity,
                       const QString &unitPrice)
{
    // Quantity and price arrive as entered and are parsed by the server. The tank is found by
    // admission and status 1, so its row must already be open, and every open tank of the
    // admission would get this slip.
    Db().Execute(QStringLiteral("UPDATE station.tbopenclosetank SET refnum = ?, "
                                "quantity = station.nurse_parse_number(?), amount = station.nurse_parse_number(?) "
                                "WHERE idnum = ? AND status = 1"),
                 {chargeSlip, quantity, unitPrice, idNum});
}

void ClearTankOpeningCharge(const QString &idNum, const QString &chargeSlip, const QString &itemID)
{
    // The log book and the bill are changed by separate statements, and the slip column is named
    // differently in each: referencenum here, refnum in the bill. Only a caller's transaction
    // keeps the two in step if the second fails.
    Db().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET amount = 0 "
                                "WHERE idnum = ? AND referencenum = ? AND itemid = ?"),
                 {idNum, chargeSlip, itemID});
    Db().Execute(QStringLiteral("UPDATE billing.tbbilldailybill SET amount = 0 "
                                "WHERE idnum = ? AND refnum = ? AND itemid = ?"),
                 {idNum, chargeSlip, itemID});
}

void SaveOxygenMonitoring(const QString &idNum, const QString &chargeSlip, const QString &itemID, double initial,
                          double last, const QString &quantity, const QString &amount, double tankNumber,
                          const QString &userID, const QString &stationCode)
{
    // PostgreSQL does not turn a double into numeric by itself when it looks up a function, hence
    // the casts on the two readings and the tank number. Quantity and amount stay texts.
    Db().Execute(QStringLiteral("SELECT station.sp_save_oxygen_monitoring(?, ?, ?, ?::numeric, ?::numeric, ?, ?, "
                                "?::numeric, ?, ?)"),
                 {idNum, chargeSlip, itemID, initial, last, quantity, amount, tankNumber, userID, stationCode});
}

void SaveSupervisorTransaction(const QStringList &values)
{
    Q_ASSERT(values.size() == 9);
    ExecTexts(QStringLiteral("STATION..sp_Save_Supervisor_Transaction"), values);
}

} // namespace charges::data
