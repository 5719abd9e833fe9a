#pragma once
// The statements of the return entry window (frmReturn): whether a return
// request waits for a charge slip's item, the unit amount of a slip's issue,
// and the writes of a return posting, which run inside the posting's one
// transaction and commit nothing. Every value goes as a bound parameter;
// errors reach the caller as core::DbError.

#include "core/Database.h"

#include <QString>
#include <QVariantList>

namespace returns::data {

// A row of INVENTORY..TBPHARMACOMMUNICATION for the admission, slip and item
// whose status is Null or blank: a request the pharmacy has not taken up.
bool HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID);

// INVENTORY..Pharma_GetActualAmount (slip, item): the Amount field as decimal
// text, empty when no row comes back.
QString ActualAmount(const QString &chargeSlip, const QString &itemID);

// Gives this station to the log-book rows of the returned item of the slip
// (the stock-card writer leaves them without one).
void MarkLogBook(const QString &idNum, const QString &revenueID, const QString &itemID, const QString &chargeSlip,
                 const QString &stationCode);

// Holds the issued line for a return of the quantity until the posting's
// transaction ends; refused (SQL state ReturnRefusedState) when less than
// that can still come back, another workstation having returned or revoked it.
void HoldReturnable(const QString &idNum, const QString &chargeSlip, const QString &itemID, double quantity);
inline constexpr const char *ReturnRefusedState = "23514";

// STATION..sp_Nurse_Save_CreditMemo_CommunicationFile with its 12 or 13 values.
void SaveReturnRecord(const QVariantList &values);

// The posting's remark on every stock-card line of the credit memo.
void SetStockCardRemark(const QString &creditMemo, const QString &remark);

} // namespace returns::data

namespace returns::data {

// STATION..LoadPendingReturnedItems: the admission's return requests, newest
// first, under the headings of the pending requests list.
core::Recordset PendingReturnedItems(const QString &idNum);

// Revokes the request while it is still pending and writes its station-log
// row, in one transaction. False (nothing written) when it no longer waits.
bool RevokeReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemID,
                         const QString &creditMemo, const QString &userID, const QString &reason,
                         const QString &stationCode);

} // namespace returns::data

namespace returns::data {

// The remark of the credit memo's bill adjustments (the first one), "" without one.
QString CreditMemoRemarks(const QString &creditMemo);

// INVENTORY..Pharma_GetCMPrint (admission, credit memo): the credit memo's return lines.
core::Recordset CreditMemoPrintRows(const QString &idNum, const QString &creditMemo);

} // namespace returns::data
