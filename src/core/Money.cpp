/*
 * Does exact arithmetic on amounts held as whole numbers of the smallest unit, with four decimals.
 * Text enters through parse, which rounds half to even, as do roundedTo, toString and the product
 * of two amounts. Parsing and multiplying use 128-bit intermediates, and fromWide is their gate
 * back to 64 bits, throwing MoneyOutOfRange beyond the limit. Malformed text is reported
 * differently, by an empty optional.
 */
#include "core/Money.h"

#include <cstdlib>

namespace core {

namespace {

// 128 bits, enough for the product of two 64-bit values.
__extension__ typedef __int128 Wide;

// Divides by 10^k rounding half to even.
std::int64_t divRoundHalfEven(std::int64_t value, std::int64_t divisor)
{
    // Division truncates towards zero and the remainder keeps the sign, so the correction moves
    // away from zero. With divisor 10, -25 stays at -2 because that is even, and -35 goes from -3
    // to -4. The divisor must be positive.
    std::int64_t q = value / divisor;
    std::int64_t r = value % divisor;
    const std::int64_t twice = std::llabs(r) * 2;
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += (value < 0) ? -1 : 1;
    return q;
}

std::int64_t pow10(int k)
{
    std::int64_t p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

// The wide value as an amount, refused beyond the range.
Money fromWide(Wide units)
{
    if (units > Money::MaxUnits || units < -Money::MaxUnits)
        throw MoneyOutOfRange();
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

} // namespace

MoneyOutOfRange::MoneyOutOfRange()
    : std::overflow_error("The amount is beyond the largest amount that can be recorded (99,999,999,999,999.9999).")
{
}

void Money::outOfRange() { throw MoneyOutOfRange(); }

// False both for malformed text and for an amount beyond the range.
bool Money::fits(const QString &text)
{
    try {
        return parse(text).has_value();
    } catch (const MoneyOutOfRange &) {
        return false;
    }
}

// Keeps one digit more than the scale and notes whether anything nonzero follows. "2.34565" gives
// 234565, so q is 23456 with last digit 5: an exact tie on an even number stays 2.3456, while
// "2.345650001" goes up to 2.3457.
std::optional<Money> Money::parse(const QString &text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (s[0] == QLatin1Char('-') || s[0] == QLatin1Char('+')) {
        negative = s[0] == QLatin1Char('-');
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    bool tooLarge = false;
    for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
        // Stops adding digits once past the limit, so the value cannot overflow, yet the loop runs
        // on to check the rest of the text.
        if (whole <= MaxUnits / Unit)
            whole = whole * 10 + (s[i].unicode() - '0');
        if (whole > MaxUnits / Unit)
            tooLarge = true;
    }
    // Fraction digits kept to Scale + 1 places, the rest only decide ties.
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool restNonZero = false;
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        for (; i < s.size() && s[i].isDigit(); ++i, ++digits) {
            if (fracDigits < Scale + 1) {
                frac = frac * 10 + (s[i].unicode() - '0');
                ++fracDigits;
            } else if (s[i] != QLatin1Char('0')) {
                restNonZero = true;
            }
        }
    }
    // Comes before the size check, so an overlong number with a stray letter counts as malformed
    // and does not throw.
    if (i != s.size() || digits == 0)
        return std::nullopt;
    if (tooLarge)
        throw MoneyOutOfRange();
    while (fracDigits < Scale + 1) {
        frac *= 10;
        ++fracDigits;
    }
    // One digit more than the scale, so the product needs more than 64 bits.
    const Wide units = Wide(whole) * Unit * 10 + frac;
    Wide q = units / 10;
    const int last = int(units % 10);
    if (last > 5 || (last == 5 && (restNonZero || q % 2 != 0)))
        ++q;
    // The sign is applied after rounding, so both signs round alike.
    return fromWide(negative ? -q : q);
}

// Null and unreadable values become zero, but text or a double beyond the range throws.
Money Money::fromVariant(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return {};
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return fromWhole(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Only for values that did not come from a money column.
        return parse(QString::number(v.toDouble(), 'f', Scale + 2)).value_or(Money());
    }
    default:
        if (v.canConvert<Money>() && v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>();
        return parse(v.toString()).value_or(Money());
    }
}

Money Money::roundedTo(int decimals) const
{
    if (decimals >= Scale)
        return *this;
    // Divides and multiplies back, so the result still counts the smallest unit: 1.2350 to two
    // decimals is 12350, then 124 after the tie, then 12400.
    const std::int64_t d = pow10(Scale - decimals);
    return fromUnits(divRoundHalfEven(m_units, d) * d);
}

Money Money::times(Money quantity) const
{
    // Both carry four decimals: the product carries eight.
    const Wide p = static_cast<Wide>(m_units) * quantity.m_units;
    // Brings eight decimals back to four, half to even: 1.5 times 0.0001 is 15000, a tie above 1,
    // and gives 0.0002.
    Wide q = p / Unit;
    const Wide r = p % Unit;
    const Wide twice = (r < 0 ? -r : r) * 2;
    if (twice > Unit || (twice == Unit && (q % 2 != 0)))
        q += (p < 0) ? -1 : 1;
    return fromWide(q);
}

// Exact, since a whole factor adds no decimals; only the range can fail.
Money Money::times(std::int64_t n) const
{
    return fromWide(static_cast<Wide>(m_units) * n);
}

QString Money::toString(int decimals) const
{
    if (decimals > Scale)
        decimals = Scale;
    const std::int64_t d = pow10(Scale - decimals);
    const std::int64_t rounded = divRoundHalfEven(m_units, d);
    const std::int64_t base = pow10(decimals);
    // Taken after rounding, so -0.004 with two decimals shows "0.00" without a minus.
    const bool negative = rounded < 0;
    const std::uint64_t a = negative ? std::uint64_t(-rounded) : std::uint64_t(rounded);
    QString out = QString::number(a / base);
    if (decimals > 0)
        out += QLatin1Char('.') + QString::number(a % base).rightJustified(decimals, QLatin1Char('0'));
    return negative ? QLatin1Char('-') + out : out;
}

QString Money::toPlainString() const
{
    QString out = toString(Scale);
    // The point halts the loop, so 100.0000 becomes "100." and then "100", keeping its own zeros.
    while (out.endsWith(QLatin1Char('0')))
        out.chop(1);
    if (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    return out;
}

} // namespace core
