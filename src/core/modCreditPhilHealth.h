#pragma once
// The credit-limit check of the chart's and the charge window's saves, and
// the PhilHealth checks of the discharge and item entry windows.
//
// Every routine but HasStayedOneDay and IsCF4RequiredOrThrow traps its
// errors, reports them through ShowErrorMessage and answers its default (0,
// False). Those two let a core::DbError reach their caller.

#include "core/Money.h"

#include <QString>

namespace modGlobals {

// Which entry grid GetGridOrdersTotal reads.
enum GridSource : qint16 {
    ChargeEntryGrid = 1,   // frmCharge.mshflexEntry, Amount in column 6
    ChartOrdersGrid = 2,   // frmFinal.mshflexOrders, AMOUNT in column 5 (any other value too)
};

// The admission's credit line in whole units (halves to even); 0 without a row.
qint32 GetCreditLine(const QString &idNum);
// What is already billed for the admission, in whole units (halves to even).
qint32 GetTotalCurrentBill(const QString &idNum);
// The station's requests not yet charged (status empty), with their fractions.
core::Money GetTotalPendingBill(const QString &idNum);
// The sum of the selected grid's amount column; on a cell that is not a
// number, the error is reported and the sum of the cells before it answered.
core::Money GetGridOrdersTotal(qint16 source);
// True when current bill + grid total + pending bill is not greater than the
// credit line. Fails closed: when an amount cannot be read the error is
// reported, *readFailed is set and the answer is False. Callers tell the user
// "Credit amount not enough..." only when the amounts were read.
bool IsWithinCreditLimit(const QString &idNum, qint16 source, bool *readFailed = nullptr);
// The credit-limit check of a save: True when the parameter CheckCredLim is
// off or the admission stays within its credit line; otherwise, unless an
// amount could not be read (that error was shown), tells the user "Credit
// amount not enough. Remaining credit balance is ..." and answers False.
bool CreditLimitAllowsSave(const QString &idNum, qint16 source);

// True when the stay has lasted the 24 hours PhilHealth requires; otherwise
// tells the user and answers False.
bool HasStayedOneDay(const QString &idNum);
// True when the item is on the PNF list of medicines.
bool IsPNF(const QString &itemCode);
bool IsValidPHICPatient(const QString &idNum);
// True when the admission is on or after the parameter RequireCF4Start (any
// admission when it is empty) and the patient is a valid PhilHealth patient.
// A failed read reaches the caller: a check that must fail closed uses this.
bool IsCF4RequiredOrThrow(const QString &idNum);
// The same rule; a failed read is reported and answers False (not required).
bool IsCF4Required(const QString &idNum);

} // namespace modGlobals
