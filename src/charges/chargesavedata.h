#pragma once
// The statements of a charge posting and of the charge slip print: the
// charging procedures, the stock-card package tag, the tank opening, the
// oxygen readings, the supervised prices and the slip's print lines. Every
// value goes as a bound parameter; errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QStringList>

namespace charges::data {

// Gives the package id to the stock-card line with that SequenceNumber (the
// line a posting or a revocation just wrote).
void TagStockCardLine(qint64 sequenceNumber, const QString &packageID);

// LateCharges = 0 for the admission: in PATIENT_DATA..tbOutPatient for an
// admission number ending in "B", else in PATIENT_DATA..tbPatient.
void ClearLateCharges(const QString &idNum);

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
