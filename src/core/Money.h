#pragma once
// Fixed-point amount with four decimals, the same scale and range as the
// database's numeric(18,4) money columns. Amounts never pass through binary
// floating point, and no arithmetic on them wraps: a value beyond what the
// columns hold raises MoneyOutOfRange.

#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace core {

// An amount, quantity or price beyond what the money columns hold.
class MoneyOutOfRange : public std::overflow_error {
public:
    MoneyOutOfRange();
};

class Money {
public:
    static constexpr int Scale = 4;
    static constexpr std::int64_t Unit = 10000;
    // numeric(18,4): 99,999,999,999,999.9999 either way.
    static constexpr std::int64_t MaxUnits = 999'999'999'999'999'999;

    constexpr Money() = default;
    static constexpr Money fromUnits(std::int64_t units)
    {
        if (units > MaxUnits || units < -MaxUnits)
            outOfRange();
        Money m;
        m.m_units = units;
        return m;
    }
    static constexpr Money fromWhole(std::int64_t whole)
    {
        if (whole > MaxUnits / Unit || whole < -(MaxUnits / Unit))
            outOfRange();
        return fromUnits(whole * Unit);
    }
    static constexpr Money max() { return fromUnits(MaxUnits); }
    // True when the decimal text is a number the columns hold (malformed text: false).
    static bool fits(const QString &text);

    // Parses "1234.5", "-0.25", " 12 " (decimal text as the server sends numeric).
    // More than four decimals round half to even. Empty or malformed text gives
    // nullopt; a number beyond the range raises MoneyOutOfRange.
    static std::optional<Money> parse(const QString &text);
    // A database value: numeric arrives as text, integers as numbers; Null is zero.
    static Money fromVariant(const QVariant &v);

    constexpr std::int64_t units() const { return m_units; }
    // Plain decimal text with the given number of decimals, rounded half to even.
    QString toString(int decimals = 2) const;
    // Plain decimal text as a grid cell shows a number: no trailing zeros or point ("350", "12.5").
    QString toPlainString() const;
    // Text as the server takes it for a numeric parameter.
    QString toSqlText() const { return toString(Scale); }
    double toDouble() const { return double(m_units) / Unit; }

    // Rounds to whole units, half to even (the integer conversion of the legacy system).
    Money roundedToWhole() const { return roundedTo(0); }
    Money roundedTo(int decimals) const;
    bool isZero() const { return m_units == 0; }

    // Both operands lie within the range, so the 64-bit sum cannot wrap
    // before fromUnits checks it.
    friend constexpr Money operator+(Money a, Money b) { return fromUnits(a.m_units + b.m_units); }
    friend constexpr Money operator-(Money a, Money b) { return fromUnits(a.m_units - b.m_units); }
    friend constexpr Money operator-(Money a) { return fromUnits(-a.m_units); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    // Amount times a quantity given as an amount (e.g. 2.5 pieces); the product is
    // rounded half to even back to four decimals.
    Money times(Money quantity) const;
    Money times(std::int64_t n) const;
    friend constexpr auto operator<=>(Money a, Money b) = default;

private:
    [[noreturn]] static void outOfRange();
    std::int64_t m_units = 0;
};

} // namespace core

Q_DECLARE_METATYPE(core::Money)
