/*
 * Issues and sets slip numbers whose counters live in the database. The static series builders
 * choose counter, prefix, pattern and suffix from the program parameters; take() or setNext() then
 * works on that series, turning counter values into full numbers through SlipSeries::number.
 * TakeChargeSlipNumber joins the steps for a save: take the number, clear the matching print
 * lines, then set the shared flag. Since take() must run outside a transaction, so must
 * TakeChargeSlipNumber.
 */
#include "core/SlipNumberService.h"

#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modRevenue.h"

namespace core {

namespace {

QString counterName(SlipCounter counter)
{
    switch (counter) {
    case SlipCounter::ChargeSlip:
        return QStringLiteral("CHARGESLIP");
    case SlipCounter::InPatientSlip:
        return QStringLiteral("ICHARGESLIP");
    case SlipCounter::OutPatientSlip:
        return QStringLiteral("OCHARGESLIP");
    case SlipCounter::Assessment:
        return QStringLiteral("ASSESSNUM");
    }
    // A new enumerator needs its own case above: reaching this point is undefined behaviour.
    Q_UNREACHABLE();
}

const QString kNoFreeNumber = QStringLiteral("No free charge slip number was found after 1000 tries.");

} // namespace

// The used-number checks compare this whole text, prefix and suffix included, not the bare counter
// value.
QString SlipSeries::number(qint64 value) const
{
    return prefix + SlipNumberService::formatCounter(value, pattern) + suffix;
}

SlipNumberService::SlipNumberService() : m_c(Db()) {}

// Only a reference is kept, so the connection must outlive the service.
SlipNumberService::SlipNumberService(Connection &connection) : m_c(connection) {}

QString SlipNumberService::take(const SlipSeries &series)
{
    // Inside a transaction the advance would wait for the caller's commit and
    // hold the counter row meanwhile.
    Q_ASSERT(!m_c.inTransaction());
    const QString name = counterName(series.counter);
    for (int tries = 0; tries < kMaxTries; ++tries) {
        const Recordset rs = m_c.Open(QStringLiteral("SELECT station.nurse_take_slip_counter(?) AS value"), {name});
        const QString number = series.number(rs.Fields(QStringLiteral("value")).value().toLongLong());
        // A used number stays consumed: the counter has moved past it already.
        if (!series.skipUsed || !modGlobals::IsRefNumUsed(m_c, number))
            return number;
    }
    // The counter stays advanced by all the tries, so a later call goes on from there instead of
    // testing the same numbers again.
    throw DbError(kNoFreeNumber);
}

std::optional<qint64> SlipNumberService::peekNext(SlipCounter counter)
{
    const Recordset rs =
        m_c.Open(QStringLiteral("SELECT value FROM station.nurse_peek_slip_counter(?)"), {counterName(counter)});
    // A missing row and a null value both give nullopt, which keeps them apart from a real counter
    // value of 0.
    if (rs.EOF_() || rs.Fields(QStringLiteral("value")).value().isNull())
        return std::nullopt;
    return rs.Fields(QStringLiteral("value")).value().toLongLong();
}

qint64 SlipNumberService::setNext(const SlipSeries &series, qint64 value)
{
    const QString name = counterName(series.counter);
    // The lock comes before the search, so no number can be taken between finding a free value and
    // storing it. Giving up throws before commit().
    Transaction t(m_c);
    m_c.Execute(QStringLiteral("SELECT station.nurse_lock_slip_counters()"));
    qint64 next = value;
    if (series.skipUsed) {
        int tries = 0;
        // The query returns a row only when the value was already issued, so "not at end" means
        // taken. With 500 and 501 taken, a request for 500 stores and returns 502. At most
        // kMaxTries values are tested, the requested one included.
        while (!m_c.Open(QStringLiteral("SELECT 1 WHERE station.nurse_slip_counter_issued(?, ?::integer)"),
                         {name, next})
                    .EOF_() ||
               modGlobals::IsRefNumUsed(m_c, series.number(next))) {
            if (++tries >= kMaxTries)
                throw DbError(kNoFreeNumber);
            ++next;
        }
    }
    m_c.Execute(QStringLiteral("SELECT station.nurse_set_slip_counter(?, ?::integer)"), {name, next});
    t.commit();
    return next;
}

QString SlipNumberService::formatCounter(qint64 value, const QString &pattern)
{
    const QString digits = QString::number(value < 0 ? -value : value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    if (pattern.isEmpty())
        return sign + digits;
    int places = 0;
    for (QChar ch : pattern) {
        if (ch == QLatin1Char('0') || ch == QLatin1Char('#'))
            ++places;
    }
    // Without a place the pattern acts as a plain prefix: "X" with 7 gives "X7".
    if (places == 0)
        return pattern + sign + digits;
    // Right to left: each place takes the next digit from the right; a "0"
    // without one prints 0, a "#" nothing. The first place also takes every
    // digit left over.
    QString out;
    int d = int(digits.size()) - 1;
    int seen = 0;
    // In "00-000", 42 becomes "00-042". With 1234567 the four places on the right take 7, 6, 5 and
    // 4, and the first place takes the remaining "123", giving "1234-567".
    for (int i = int(pattern.size()) - 1; i >= 0; --i) {
        const QChar ch = pattern.at(i);
        if (ch != QLatin1Char('0') && ch != QLatin1Char('#')) {
            out.prepend(ch);
            continue;
        }
        ++seen;
        if (seen == places) {
            const QString rest = d >= 0 ? digits.left(d + 1) : QString();
            out.prepend(!rest.isEmpty() ? rest : (ch == QLatin1Char('0') ? QStringLiteral("0") : QString()));
            d = -1;
        } else if (d >= 0) {
            out.prepend(digits.at(d--));
        } else if (ch == QLatin1Char('0')) {
            out.prepend(QLatin1Char('0'));
        }
    }
    // The sign goes before the finished text, outside the pattern: -42 in "000" gives "-042".
    return sign + out;
}

// With the pattern "00000", counter value 42 becomes "C00042Ñ"; with an empty pattern, "C42Ñ".
SlipSeries SlipNumberService::OrdinaryChargeSlipSeries()
{
    SlipSeries s;
    s.counter = SlipCounter::ChargeSlip;
    s.prefix = QStringLiteral("C");
    s.pattern = Parameters().NewCSlipFormat();
    s.suffix = QString(QChar(0x00D1));   // Ñ
    return s;
}

SlipSeries SlipNumberService::ChargeSlipSeries(const QString &idNum)
{
    const clsParameters &p = Parameters();
    // The long format needs both its flag and a non-empty ordinary pattern, although the number
    // itself is then built from BirCSlipFormat.
    if (p.NewCSlipFormat().isEmpty() || !p.FifteenCSlipFormat())
        return OrdinaryChargeSlipSeries();
    SlipSeries s;
    // The long format: out-patients (admission numbers ending in "B") and
    // in-patients have counters of their own, and no suffix.
    const bool outPatient = TrimBlanks(idNum).endsWith(QLatin1Char('B'));
    s.counter = outPatient ? SlipCounter::OutPatientSlip : SlipCounter::InPatientSlip;
    s.prefix = outPatient ? QStringLiteral("NU1") : QStringLiteral("NU2");
    s.pattern = p.BirCSlipFormat();
    return s;
}

SlipSeries SlipNumberService::AssessmentSeries(const QString &idNum, bool allowLongFormat)
{
    const clsParameters &p = Parameters();
    // This is the reverse of the test in ChargeSlipSeries, so the call cannot end in the ordinary
    // "C" series. Keep the two in step. The long series also keeps skipUsed true, unlike the one
    // built below.
    if (allowLongFormat && !p.NewCSlipFormat().isEmpty() && p.FifteenCSlipFormat())
        return ChargeSlipSeries(idNum);
    SlipSeries s;
    s.counter = SlipCounter::Assessment;
    s.prefix = QStringLiteral("NU");
    s.pattern = p.NewCSlipFormat();
    s.skipUsed = false;
    return s;
}

QString TakeChargeSlipNumber(const QString &idNum)
{
    return TakeChargeSlipNumber(SlipNumberService::ChargeSlipSeries(idNum), SlipPrintTable::ChargePrint);
}

QString TakeChargeSlipNumber(const SlipSeries &series, SlipPrintTable printTable)
{
    // The number is taken first: if that throws, the print lines and the flag are left as they
    // were.
    const QString number = SlipNumberService().take(series);
    Db().Execute(printTable == SlipPrintTable::AssessPrint ? QStringLiteral("SELECT station.nurse_clear_assessprint()")
                                                           : QStringLiteral("SELECT station.nurse_clear_chargeprint()"));
    IsChargeSlipAllocated = true;
    return number;
}

} // namespace core
