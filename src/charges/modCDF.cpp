/*
 * Works out a patient's bill and CDF figures and hands them to the viewing window. Compute reads
 * the billing transactions, lets Classify decide which sum each row joins, then adds the
 * allotments and the utilized amount from two further queries. RunCDF wraps it, turning a database
 * error into a message and an outcome, and ComputeCDF reduces that outcome to a yes or no. The
 * window is written only after the whole computation has succeeded.
 */
#include "charges/modCDF.h"

#include "charges/frmCdfViewing.h"
#include "core/Database.h"
#include "core/Trim.h"
#include "core/modGlobals.h"

#include <QDebug>

#include <array>
#include <initializer_list>

using core::Money;

namespace modCDF {

namespace {

// How a row of the table counts its codes. BySSItem: credits for the items
// SS1 to SS4, nothing for any other item. ByItemMark: the rule for a code
// the table does not list.
enum class Rule { Charges, Credits, CdfPayment, BySSItem };

// An initializer_list refers to its codes without owning them. That holds here because kTable is a
// constant initialised in place at namespace scope; a row built from a temporary list would be
// left dangling. The array's size is fixed, so a new row also needs a higher count.
struct ClassRow {
    std::initializer_list<const char *> codes;
    Rule rule;
};

// The revenue codes in the order they are tested; the first row that holds
// the code decides. Codes are compared upper-cased and trimmed.
const std::array<ClassRow, 23> kTable{{
    {{"CP"}, Rule::CdfPayment},
    {{"X1", "RA"}, Rule::Charges},
    {{"X2", "PH", "PC"}, Rule::Charges},
    {{"X3", "CS", "CC", "NS"}, Rule::Charges},
    {{"X4", "OR", "OS", "RM"}, Rule::Charges},
    {{"X5"}, Rule::Charges},
    {{"X6"}, Rule::Charges},
    {{"X7", "DI", "KS"}, Rule::Charges},
    {{"X8", "XR", "US", "CT"}, Rule::Charges},
    {{"X9", "NU"}, Rule::Charges},
    {{"Y1", "LB"}, Rule::Charges},
    {{"Y2", "PT"}, Rule::Charges},
    {{"Y3", "NE"}, Rule::Charges},
    {{"Y4", "EL", "HS"}, Rule::Charges},
    {{"Y5", "PA"}, Rule::Charges},
    {{"Y6", "PN"}, Rule::Charges},
    {{"SS"}, Rule::BySSItem},
    {{"Z1", "Z2", "Z3", "Z4"}, Rule::Credits},
    {{"Z5", "PY"}, Rule::Credits},
    {{"Z6", "CD"}, Rule::Credits},
    {{"Z7", "PP"}, Rule::Credits},
    {{"Z8", "QF"}, Rule::Credits},
    {{"MD"}, Rule::Charges},
}};

// Compares exactly, so the caller must pass the code already trimmed and upper-cased, as Classify
// does.
bool IsSSItem(const QString &item)
{
    return item == QLatin1String("SS1") || item == QLatin1String("SS2") || item == QLatin1String("SS3") ||
           item == QLatin1String("SS4");
}

// Amounts that are null count as 0.
Money AmountOf(const core::Recordset &rs, const char *field)
{
    return rs.Fields(QString::fromLatin1(field)).toMoneyOr();
}

} // namespace

QString TrimUpper(const QString &text) { return core::TrimBlanks(text).toUpper(); }

// The table goes first and the other marks count only for codes it does not hold. For example " ph
// " becomes "PH", is found in the X2 row and is a charge, whatever its debit/credit mark says.
Counted Classify(const QString &revenueID, const QString &itemID, const QString &drCr, const QString &lgrp)
{
    const QString code = TrimUpper(revenueID);
    const QString item = TrimUpper(itemID);
    for (const ClassRow &row : kTable) {
        bool listed = false;
        for (const char *c : row.codes)
            listed = listed || code == QLatin1String(c);
        if (!listed)
            continue;
        // A listed code is settled here and never reaches the tests below the loop: code SS with
        // item SS2 is a credit, while SS with another item counts as nothing.
        switch (row.rule) {
        case Rule::Charges:
            return Counted::Charges;
        case Rule::Credits:
            return Counted::Credits;
        case Rule::CdfPayment:
            return Counted::CdfPayment;
        case Rule::BySSItem:
            return IsSSItem(item) ? Counted::Credits : Counted::Nothing;
        }
    }
    if (IsSSItem(item))
        return Counted::Credits;
    // Tested before the ledger group, so an unlisted code with mark P and group D is a charge.
    if (TrimUpper(drCr) == QLatin1String("P"))
        return Counted::Charges;
    if (TrimUpper(lgrp) == QLatin1String("D"))
        return Counted::Credits;
    return Counted::Charges;
}

CdfFigures Compute(const QString &idNum, const QString &hospitalNumber)
{
    core::Connection &db = core::Db();
    // An out-patient record ends in an upper-case B; the number itself goes as it was given.
    const bool outPatient = core::TrimBlanks(idNum).endsWith(QLatin1Char('B'));
    // The two procedures take the number in different positions: second for an out-patient, first
    // for the others, with an empty string in the free place.
    core::Recordset bill =
        outPatient ? db.OpenProc(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Marbek_Consolidated"),
                                 {QString(), idNum})
                   : db.OpenProc(QStringLiteral("billing..sp_billing_search_for_patient_transactions_Marbek"),
                                 {idNum, QString()});
    Money charges;
    Money credits;
    Money cdfPayments;
    for (; !bill.EOF_(); bill.MoveNext()) {
        const Money amount = AmountOf(bill, "Amount");
        switch (Classify(bill.text(QStringLiteral("RevenueID")), bill.text(QStringLiteral("ItemID")),
                         bill.text(QStringLiteral("DrCr")), bill.text(QStringLiteral("LGRP")))) {
        case Counted::Charges:
            charges += amount;
            break;
        // Added to both sums, since the payment lowers the bill and also uses up CDF.
        case Counted::CdfPayment:
            cdfPayments += amount;
            credits += amount;
            break;
        case Counted::Credits:
            credits += amount;
            break;
        case Counted::Nothing:
            break;
        }
    }

    // With charges of 1000, credits of 200 give 1000 - 200 and credits of -200 give 1000 + (-200);
    // the bill is 800 either way.
    CdfFigures f;
    // The credits' magnitude is taken off, whichever sign billing gave them.
    f.HospBill = credits >= Money() ? charges - credits : charges + credits;

    core::Recordset allotments = db.Open(
        QStringLiteral("SELECT amount FROM billing.tbparscdftransaction WHERE hospnum = ?"), {hospitalNumber});
    // Counts rows, not money, so an allotment with a null amount still makes this true.
    f.HasAllotment = allotments.RecordCount() > 0;
    for (; !allotments.EOF_(); allotments.MoveNext())
        f.TotalCDF += AmountOf(allotments, "Amount");

    // Starts from the CDF payments found on the bill. If these are 500 and the procedure reports
    // 300, 800 is utilized, and an allotment of 1000 leaves a balance of 200.
    Money utilized = cdfPayments;
    core::Recordset paid = db.OpenProc(QStringLiteral("Billing..sp_Pars_Get_UtilizedCDF"), {hospitalNumber});
    // Only the first row is read; no row counts as zero, like a null amount.
    const Money applied = paid.EOF_() ? Money() : AmountOf(paid, "Amount");
    // Only a positive amount adds, to the magnitude of what the bill already shows.
    if (applied > Money())
        utilized = utilized >= Money() ? utilized + applied : utilized - applied;

    f.PaidCDF = utilized;
    f.CDFBalance = f.TotalCDF - utilized;
    f.NetHospBill = f.HospBill - f.TotalCDF - utilized;
    return f;
}

CdfOutcome RunCDF(const QString &idNum, const QString &hospitalNumber)
{
    // Declared outside the try block because the figures are handed on after it.
    CdfFigures f;
    try {
        f = Compute(idNum, hospitalNumber);
    } catch (const std::exception &e) {
        qDebug().noquote() << "modCDF_ComputeCDF" << e.what();
        modGlobals::ShowErrorMessage(e);
        return CdfOutcome::Failed;
    }
    frmCdfViewing *view = frmCdfViewing::Instance();
    view->setHospBill(f.HospBill);
    view->setTotalCDF(f.TotalCDF);
    view->setPaidCDF(f.PaidCDF);
    view->setCDFBalance(f.CDFBalance);
    view->setNetHospBill(f.NetHospBill);
    // The allotment is asked for as well because utilized CDF without one also gives a balance
    // other than zero: 0 - 300 is -300, yet the answer is NoBalance. With an allotment, a negative
    // balance counts as Balance too.
    return f.HasAllotment && !f.CDFBalance.isZero() ? CdfOutcome::Balance : CdfOutcome::NoBalance;
}

// NoBalance and Failed both come out as false; a caller that must tell them apart needs RunCDF.
bool ComputeCDF(const QString &idNum, const QString &hospitalNumber)
{
    return RunCDF(idNum, hospitalNumber) == CdfOutcome::Balance;
}

} // namespace modCDF
