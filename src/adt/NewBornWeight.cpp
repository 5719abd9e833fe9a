/*
 * Does the newborn weight arithmetic on whole units of 1/10000 in 128 bits, so products do not
 * overflow before the single rounding.
 */
#include "adt/NewBornWeight.h"

namespace adt {

using core::Money;

namespace {
__extension__ typedef __int128 Wide;

// numerator ÷ denominator to a whole number, half to even.
std::int64_t roundHalfEven(Wide numerator, Wide denominator)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    Wide q = numerator / denominator;
    Wide r = numerator % denominator;
    // Taken from the remainder because the quotient may be 0: -3/4 gives q 0 and r -3, and must
    // become -1.
    const bool negative = r < 0;
    if (negative)
        r = -r;
    // On a tie only an odd q moves: 5/2 stays 2, 7/2 becomes 4.
    if (2 * r > denominator || (2 * r == denominator && q % 2 != 0))
        q += negative ? -1 : 1;
    return std::int64_t(q);
}
} // namespace

std::optional<Money> ParseWeight(const QString &text)
{
    return Money::parse(text);
}

QString WeightNotANumber(const QString &text)
{
    return QStringLiteral("The weight ") + text + QStringLiteral(" is not a number.");
}

Money WeightTimes(Money value, Money factor)
{
    // Two four-decimal values give eight decimals; hundredths are 10^6 of those.
    return Money::fromUnits(roundHalfEven(Wide(value.units()) * factor.units(), 1000000) * 100);
}

// The factor must not be zero. 1000 g by 453.5924 gives 220.46 hundredths, so 2.20.
Money WeightDividedBy(Money value, Money factor)
{
    return Money::fromUnits(roundHalfEven(Wide(value.units()) * 100, factor.units()) * 100);
}

} // namespace adt
