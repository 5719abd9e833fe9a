#pragma once
// The statements of a charge posting and of the charge slip print: the
// charging procedures, the stock-card package tag, the tank opening, the
// oxygen readings, the supervised prices and the slip's print lines. Every
// value goes as a bound parameter; errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>

namespace charges::data {

// Tags the first stock-card line of the item under the slip that has no
// package yet with the package id.
void TagStockCardPackage(const QString &idNum, const QString &itemID, const QString &chargeSlip,
                         const QString &packageID);

// STATION..sp_NUR_SaveChargePrint: item, amount, quantity, department, description.
void SaveChargePrint(const QString &itemID, const QString &amount, const QString &quantity,
                     const QString &departmentCode, const QString &description);
// STATION..sp_NUR_ReprintChargeSlip: this connection's print lines become the slip's posted lines.
void ReprintChargeSlip(const QString &chargeSlip);

// STATION..Nurse_AppendCharging with its nineteen texts, in order.
void AppendCharging(const QStringList &values);

// After the tank of the admission was opened: its slip, and the quantity and
// unit price as entered.
void SetOpenTankCharge(const QString &idNum, const QString &chargeSlip, const QString &quantity,
                       const QString &unitPrice);
// The charge of the opening tank item at no cost, in the log book and the bill.
void ClearTankOpeningCharge(const QString &idNum, const QString &chargeSlip, const QString &itemID);

// STATION..sp_Save_Oxygen_Monitoring.
void SaveOxygenMonitoring(const QString &idNum, const QString &chargeSlip, const QString &itemID, double initial,
                          double last, const QString &quantity, const QString &amount, double tankNumber,
                          const QString &userID, const QString &stationCode);

// STATION..sp_Save_Supervisor_Transaction with its nine texts, in order.
void SaveSupervisorTransaction(const QStringList &values);

} // namespace charges::data
