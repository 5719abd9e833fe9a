#pragma once
// The newborn's weight in exact decimal: the typed text read as a number, and
// the unit conversions rounded once to 2 decimals, half to even.

#include "core/Money.h"

#include <QString>

#include <optional>

namespace adt {

// Grams in a pound and in a kilogram.
inline const core::Money GramsPerPound = core::Money::fromUnits(4535924);
inline const core::Money GramsPerKilogram = core::Money::fromWhole(1000);

// Empty for a text that is not a number ("1..5", "1/2").
std::optional<core::Money> ParseWeight(const QString &text);
// "The weight <text> is not a number."
QString WeightNotANumber(const QString &text);
// value × factor and value ÷ factor, rounded straight to 2 decimals.
core::Money WeightTimes(core::Money value, core::Money factor);
core::Money WeightDividedBy(core::Money value, core::Money factor);

} // namespace adt
