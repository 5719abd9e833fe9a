#pragma once
// Look-ups for the entry windows that post charges, receivables, assessments,
// requests and returns: revenue codes, inventory locations and types, doctor's
// bills, the inventory switch "89", AR codes, charge-slip and credit-memo
// numbering, and the credit memo print lines.
//
// IsRevenueDRCRP and IsPharmacyRevenue report an error through
// ShowErrorMessage and answer False; every other routine lets a
// core::DbError reach its caller.

#include "core/Money.h"

namespace core {
class Connection;
}

#include <QString>

namespace modGlobals {

// The account code of a department's entry line; "" when none.
QString GetARCode(const QString &revenueCode, const QString &locationCode, const QString &kindDigit);
QString GetInventoryType(const QString &locationID);
// Writes the next charge slip counter into the main window's label lblCS(1).
void ShowNextChargeSlip();
// True when the reference number exists in the billing or stock card tables
// (and among cash assessments when the parameter FifteenCSlipFormat is on).
bool IsRefNumUsed(const QString &referenceNumber);
// The same on another connection (a second workstation's, in the tests).
bool IsRefNumUsed(core::Connection &connection, const QString &referenceNumber);
// Erases the credit memo print lines of this user, admission and memo.
void EraseCreditMemo(const QString &userID, const QString &idNum, const QString &referenceNumber);
bool IsCreditMemoUsed(const QString &creditMemoNumber);
// Appends one credit memo print line; the description is cut to 90 characters.
void AppendCreditMemo(const QString &userID, const QString &referenceNumber, const QString &description,
                      double quantity, core::Money amount, const QString &chargeSlip, qint16 quantityIssued,
                      const QString &idNum);
bool HasDoctorBill(const QString &doctorID);
bool IsNRSectionPRC(const QString &otherRevenueID);
// True when the revenue code has a location; RevenueLocationID is then set to it.
bool GetRevenueLocation(const QString &revenueID);
bool IsRevenueDRCRP(const QString &revenueID);
bool IsPharmacyRevenue(const QString &revenueID);
bool GetInventorySwitch89();

} // namespace modGlobals
