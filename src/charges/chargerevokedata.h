#pragma once
// The statements of revoking a posted charge and of closing an oxygen tank
// from the Post Charges window. Every value goes as a bound parameter; errors
// reach the caller as core::DbError. The writers commit nothing: the window
// runs them inside one transaction.

#include "core/Database.h"
#include "core/Money.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace charges::revokedata {

// What is left of a posted charge: its lines and their revocations, less
// what came back of the slip's item under credit memos.
struct Remainder {
    core::Money amount;
    core::Money quantity;
};

// STATION..sp_VerifyNurse_Charges: the remainder of the posted charge, none
// when nothing was posted so. Inside a transaction the posted lines stay
// locked until it ends.
// With receivableName the same verification under the receivable entry's
// name, STATION..sp_VerifyNUR_Charges.
std::optional<Remainder> RemainingCharge(const QString &idNum, const QString &itemID, const QString &chargeSlip,
                                         const QString &departmentCode, bool receivableName = false);

// The bill adjustment record of a revocation (the chart's one call of
// Station..sp_Nurse_Append_tbBillAdjustInfo), amount and quantity as numbers.
void AppendBillAdjustInfo(const QString &idNum, const QString &revenueID, const QString &itemID, core::Money amount,
                          const QString &supervisorID, core::Money quantity, const QString &chargeSlip,
                          const QString &remarks);

// STATION..Nurse_UpdateCharging, its fifteen texts in order.
void UpdateCharging(const QStringList &values);

// Closes the open tank of the slip at the server's time (a revocation).
void CloseTankOfSlip(const QString &idNum, const QString &chargeSlip, const QString &userID);

// Station..Nurse_ComputePipeOxygen.
void ComputePipeOxygen(const QString &idNum);

// Closes the open tank of the slip at the given time; false when it was not open.
bool CloseTank(const QString &idNum, const QString &chargeSlip, const QString &userID, const QDateTime &closingTime);

} // namespace charges::revokedata
