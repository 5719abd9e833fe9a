#pragma once
// The CDF of a patient: the hospital bill of an admission from its billing
// transactions, the CDF allotted to the patient (by hospital number), the CDF
// already utilized, the balance and the net bill after CDF. The entry windows
// enable their CDF button by the result and show frmCdfViewing, which holds
// the figures of the last computation.
//
// Errors: ComputeCDF reports a database error itself (ShowErrorMessage),
// answers False and leaves the window's figures as they were; it never
// closes a window. An empty utilized amount and every null amount count as 0.

#include "core/Money.h"

#include <QString>

namespace modCDF {

// The text upper-cased, with leading and trailing spaces removed.
QString TrimUpper(const QString &text);

// Where a bill transaction is counted.
enum class Counted { Charges, Credits, CdfPayment, Nothing };

// The bill row's place by its revenue code, item code, debit/credit mark and
// ledger group (each compared after TrimUpper). A CDF payment is a credit
// that is also CDF utilized.
Counted Classify(const QString &revenueID, const QString &itemID, const QString &drCr, const QString &lgrp);

// The five figures, as they go to the window.
struct CdfFigures {
    core::Money HospBill;
    core::Money TotalCDF;
    core::Money PaidCDF;
    core::Money CDFBalance;
    core::Money NetHospBill;
    // The patient has at least one CDF allotment.
    bool HasAllotment = false;
};

// The computation alone; a database error reaches the caller.
CdfFigures Compute(const QString &idNum, const QString &hospitalNumber);

enum class CdfOutcome { Balance, NoBalance, Failed };

// Computes and hands the figures to frmCdfViewing. Balance when the patient
// has an allotment and the balance is not zero; Failed after the error message.
CdfOutcome RunCDF(const QString &idNum, const QString &hospitalNumber);

// True when RunCDF answers Balance.
bool ComputeCDF(const QString &idNum, const QString &hospitalNumber);

} // namespace modCDF
