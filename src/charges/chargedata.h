#pragma once
// The statements of the Post Charges window: the list of posted charges, the
// station's table of open and closed oxygen tanks (an open tank of the
// admission: modGlobals::HasOpenTank), and the record of the
// package items a posting left out. Every value goes as a bound parameter;
// errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>

namespace charges::data {

// STATION..List_All_NURCharges: the posted lines of the admission at the
// station, oldest first, in the list's column order.
core::Recordset PostedCharges(const QString &hospitalNumber, const QString &idNum, const QString &stationCode);

// The tank of this slip has a row, open or closed.
bool TankExists(const QString &referenceNumber, const QString &idNum);
// The tank of this slip has a row with status 1.
bool IsTankOpen(const QString &referenceNumber, const QString &idNum);

// STATION..sp_Save_PackageItems_Unused, nine texts in the procedure's order.
void SavePackageItemUnused(const QString &idNum, const QString &packageID, const QString &itemID,
                           const QString &departmentCode, const QString &quantity, const QString &unitPrice,
                           const QString &locationID, const QString &userID, const QString &chargeSlip);

} // namespace charges::data
