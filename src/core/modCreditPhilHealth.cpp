#include "core/modCreditPhilHealth.h"

#include "core/Database.h"
#include "core/LookupHelpers.h"
#include "core/MsgBox.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"

#include <QLocale>

#include <cmath>

#include <limits>

namespace modGlobals {

using core::Db;
using core::Money;
using core::lookup::Trim;

namespace {

// The untrapped reads; the public routines and the credit-limit check decide
// what an error means.

// An amount as a whole number (halves to even), as the legacy long conversion
// gave it; beyond its range an overflow error, not a wrapped number.
qint32 WholeUnits(Money amount)
{
    const qint64 whole = amount.roundedToWhole().units() / Money::Unit;
    if (whole < std::numeric_limits<qint32>::min() || whole > std::numeric_limits<qint32>::max())
        throw core::DbError(QStringLiteral("Overflow"));
    return qint32(whole);
}

qint32 ReadCreditLine(const QString &idNum)
{
    if (Trim(idNum).isEmpty())
        return 0;
    core::Recordset rs = Db().Open(QStringLiteral("SELECT creditline FROM patient_data.tbpatient2 WHERE idnum = ?"),
                                   {idNum});
    if (rs.EOF_())
        return 0;
    // A Null credit line is an error, not an unlimited line.
    return WholeUnits(rs.Fields(QStringLiteral("CreditLine")).toMoney());
}

qint32 ReadCurrentBill(const QString &idNum)
{
    if (Trim(idNum).isEmpty())
        return 0;
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(sum(amount), 0) AS amount "
                                                  "FROM billing.tbbilldailybill WHERE idnum = ?"),
                                   {idNum});
    if (rs.EOF_())
        return 0;
    return WholeUnits(rs.Fields(QStringLiteral("Amount")).toMoney());
}

Money ReadPendingBill(const QString &idNum)
{
    if (Trim(idNum).isEmpty())
        return {};
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(sum(amount), 0) AS amount "
                                                  "FROM station.tbnurselogbook WHERE idnum = ? AND recordstatus = ''"),
                                   {idNum});
    if (rs.EOF_())
        return {};
    return rs.Fields(QStringLiteral("Amount")).toMoney();
}

// A grid cell read as a number by the workstation's numeric conversion.
Money CellAmount(const QString &cell)
{
    const QString text = cell.trimmed();
    if (const auto exact = Money::parse(text))
        return *exact;
    bool ok = false;
    double d = QLocale().toDouble(text, &ok);
    if (!ok)
        d = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(d))
        throw core::DbError(QStringLiteral("Type mismatch"));
    return Money::fromUnits(std::int64_t(std::nearbyint(d * double(Money::Unit))));
}

// Adds the selected grid's amounts into sum; a cell that is not a number
// throws with the sum of the cells before it kept.
void AddGridAmounts(qint16 source, Money &sum)
{
    const core::GridReader *grid = nullptr;
    int column = 5;
    if (source == ChargeEntryGrid) {
        grid = core::ChargeEntryGrid();
        column = 6;
    } else if (core::ChartWindow *chart = core::Chart()) {
        grid = &chart->OrdersGrid();
    }
    if (!grid)
        return;
    for (int r = 1; r <= grid->Rows() - 1; ++r) {
        const QString cell = grid->TextMatrix(r, column);
        if (!cell.isEmpty())
            sum += CellAmount(cell);
    }
}

} // namespace

qint32 GetCreditLine(const QString &idNum)
{
    try {
        return ReadCreditLine(idNum);
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return 0;
    }
}

qint32 GetTotalCurrentBill(const QString &idNum)
{
    try {
        return ReadCurrentBill(idNum);
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return 0;
    }
}

Money GetTotalPendingBill(const QString &idNum)
{
    try {
        return ReadPendingBill(idNum);
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return {};
    }
}

Money GetGridOrdersTotal(qint16 source)
{
    Money sum;
    try {
        AddGridAmounts(source, sum);
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
    return sum;
}

bool IsWithinCreditLimit(const QString &idNum, qint16 source, bool *readFailed)
{
    if (readFailed)
        *readFailed = false;
    try {
        Money grid;
        AddGridAmounts(source, grid);
        const qint32 current = ReadCurrentBill(idNum);
        const Money pending = ReadPendingBill(idNum);
        const qint32 creditLine = ReadCreditLine(idNum);
        // Fixed-point, so a total equal to the line is never pushed over it by rounding.
        return Money::fromWhole(current) + grid + pending <= Money::fromWhole(creditLine);
    } catch (...) {
        // An amount that cannot be read never lets a save through.
        modGlobals::ShowErrorMessage();
        if (readFailed)
            *readFailed = true;
        return false;
    }
}

bool CreditLimitAllowsSave(const QString &idNum, qint16 source)
{
    if (!core::Parameters().CheckCredLim())
        return true;
    bool readFailed = false;
    if (IsWithinCreditLimit(idNum, source, &readFailed))
        return true;
    if (!readFailed) {
        const Money remaining = Money::fromWhole(GetCreditLine(idNum)) -
                                (Money::fromWhole(GetTotalCurrentBill(idNum)) + GetTotalPendingBill(idNum));
        core::MsgBox(QStringLiteral("Credit amount not enough. Remaining credit balance is ") +
                         remaining.toPlainString() + QStringLiteral("."),
                     core::vbInformation, QStringLiteral("Notification"));
    }
    return false;
}

bool HasStayedOneDay(const QString &idNum)
{
    if (!Db().OpenProc(QStringLiteral("STATION..CheckIfStayedOneDay"), {idNum}).EOF_())
        return true;
    core::MsgBox(QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time "
                                "has expired."),
                 core::vbInformation | core::vbOKOnly, QStringLiteral("Notification"));
    return false;
}

bool IsPNF(const QString &itemCode)
{
    try {
        return !Db().OpenProc(QStringLiteral("Station..CheckIfPNF"), {itemCode}).EOF_();
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

namespace {
bool validPHICPatientOrThrow(const QString &idNum)
{
    return !Db().OpenProc(QStringLiteral("STATION..CheckIfValidPHICPatient"), {idNum}).EOF_();
}
} // namespace

bool IsValidPHICPatient(const QString &idNum)
{
    try {
        return validPHICPatientOrThrow(idNum);
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

bool IsCF4RequiredOrThrow(const QString &idNum)
{
    const QString start = Trim(core::Parameters().RequireCF4Start());
    if (!start.isEmpty()) {
        // Compared as text, as the parameter is written: yyyy-mm-dd.
        const QString statement =
            idNum.endsWith(QLatin1Char('B'))
                ? QStringLiteral("SELECT idnum FROM patient_data.tboutpatient WHERE idnum = ? "
                                 "AND to_char(admdate, 'YYYY-MM-DD') COLLATE \"C\" >= ? COLLATE \"C\"")
                : QStringLiteral("SELECT idnum FROM patient_data.tbpatient WHERE idnum = ? "
                                 "AND to_char(admdate, 'YYYY-MM-DD') COLLATE \"C\" >= ? COLLATE \"C\"");
        if (Db().Open(statement, {idNum, start}).EOF_())
            return false;
    }
    return validPHICPatientOrThrow(idNum);
}

bool IsCF4Required(const QString &idNum)
{
    try {
        return IsCF4RequiredOrThrow(idNum);
    } catch (...) {
        // One report, and "not required", as the item entries have always had it.
        modGlobals::ShowErrorMessage();
        return false;
    }
}

} // namespace modGlobals
