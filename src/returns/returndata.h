#pragma once
// The statements of the return entry window (frmReturn): whether a return
// request waits for a charge slip's item, and the unit amount of a slip's
// issue. Every value goes as a bound parameter; errors reach the caller as
// core::DbError.

#include <QString>

namespace returns::data {

// A row of INVENTORY..TBPHARMACOMMUNICATION for the admission, slip and item
// whose status is Null or blank: a request the pharmacy has not taken up.
bool HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID);

// INVENTORY..Pharma_GetActualAmount (slip, item): the Amount field as decimal
// text, empty when no row comes back.
QString ActualAmount(const QString &chargeSlip, const QString &itemID);

} // namespace returns::data
