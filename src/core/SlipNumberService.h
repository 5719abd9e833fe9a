#pragma once
// The charge slip and assessment numbers: a series per counter of the
// station's one counter row (STATION..tbNURChargeSlip), advanced inside the
// database, with the numbers already used as reference numbers passed over.
//
// take() advances its counter in a statement of its own, committed at once,
// so no save holds the counter row while it writes its rows: call it outside
// any transaction. A number taken is consumed whether or not the save that
// took it commits. setNext() sets a counter in one transaction with the row
// locked, so a number taken at the same moment waits for it.
//
// Failures throw core::DbError: "The charge slip counter has no row." and
// "No free charge slip number was found after 1000 tries." among them.

#include "core/Database.h"

#include <QString>

#include <optional>

namespace core {

// The counters of the counter row. The database maps each to a fixed
// statement; no text ever names a column.
enum class SlipCounter { ChargeSlip, InPatientSlip, OutPatientSlip, Assessment };

struct SlipSeries {
    SlipCounter counter = SlipCounter::ChargeSlip;
    QString prefix;
    QString pattern;   // see SlipNumberService::formatCounter
    QString suffix;
    // Numbers already used as reference numbers (IsRefNumUsed) are passed over.
    bool skipUsed = true;

    QString number(qint64 value) const;
};

class SlipNumberService {
public:
    // The service on the shared connection, or on another one.
    SlipNumberService();
    explicit SlipNumberService(Connection &connection);

    // The next free number of the series; its counter moves past it.
    QString take(const SlipSeries &series);
    // The counter's next value, nothing taken; empty without a counter row.
    std::optional<qint64> peekNext(SlipCounter counter);
    // Sets the counter to the first value from `value` upward whose number
    // is free (never used, never handed out) and returns that value. Without
    // a counter row the row is made.
    qint64 setNext(const SlipSeries &series, qint64 value);

    // A counter value in a pattern: "0" a digit padded with zero, "#" a digit
    // only when there is one, every other character (".", ",", "%" too)
    // copied; digits beyond the pattern's places go in front. An empty
    // pattern gives the plain digits.
    static QString formatCounter(qint64 value, const QString &pattern);

    // The Post Charges series of an admission, from the program parameters
    // CSlipFormat, FifteenCSlipFormat and BirCSlipFormat.
    static SlipSeries ChargeSlipSeries(const QString &idNum);
    // The ordinary series of counter Chargeslip: "C", the pattern
    // CSlipFormat, "Ñ" (the one the charge slip number tool sets).
    static SlipSeries OrdinaryChargeSlipSeries();
    // The station's assessment series: "NU" and counter AssessNum in the
    // pattern CSlipFormat, no number passed over. With allowLongFormat (the
    // cash assessment) the long format of ChargeSlipSeries where it applies.
    static SlipSeries AssessmentSeries(const QString &idNum, bool allowLongFormat);

    static constexpr int kMaxTries = 1000;

private:
    Connection &m_c;
};

// The current save holds its charge slip number. False when a posting
// window loads and after each save.
inline bool IsChargeSlipAllocated = false;

// This connection's print lines a number's slip is printed from.
enum class SlipPrintTable { ChargePrint, AssessPrint };

// Takes the Post Charges number for the admission, empties this
// connection's charge slip print lines and sets IsChargeSlipAllocated.
QString TakeChargeSlipNumber(const QString &idNum);
// The same for any series and its print lines.
QString TakeChargeSlipNumber(const SlipSeries &series, SlipPrintTable printTable);

} // namespace core
