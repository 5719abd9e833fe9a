#pragma once
// The value rules of the legacy runtime that stored data, printed reports and
// the windows rely on: reading a leading number, integer conversion with
// banker's rounding, the number and date formats in use, and minute counting.
//
// Format patterns follow the legacy runtime's syntax:
//  numbers  "0" digit always shown, "#" digit shown when significant, "." the
//           decimal point, "," anywhere in the integer part groups thousands;
//           other characters are copied. "#####.##" keeps its point even
//           without decimals (12 gives "12."), as the legacy runtime did.
//  dates    d dd ddd dddd, m mm mmm mmmm (minutes when they follow an hour or
//           precede seconds), yy yyyy, h hh (12-hour with AM/PM), n nn, s ss,
//           AM/PM am/pm A/P a/p; letters compare without regard to case;
//           "quoted" text and \x are copied.
// Rounding of a number to the pattern's decimals is half away from zero on
// the decimal value (2.345 gives "2.35"), which is what the printed forms show.

#include "core/Money.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <stdexcept>

namespace legacy {

// Raised by the integer conversions, with the runtime's text "Overflow" or "Type mismatch".
class ValueError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The number at the start of a text: blanks, tabs and line feeds are skipped
// everywhere, an optional sign, digits, one point, an exponent (E or D), or
// &H / &O radix prefixes. Reading stops at the first other character; no
// number gives 0.
double Val(const QString &text);
// The same number read exactly as an amount (four decimals, half to even),
// for amounts that must not pass through binary floating point.
core::Money ValMoney(const QString &text);

// Round half to even and check the range: CInt -32768..32767, CLng
// -2147483648..2147483647. A text must be numeric as a whole (blanks around
// allowed), otherwise "Type mismatch"; out of range gives "Overflow".
qint16 CInt(double value);
qint16 CInt(const QString &text);
qint32 CLng(double value);
qint32 CLng(const QString &text);

// True when the text is a number as a whole (what IsNumeric answers for text).
bool IsNumeric(const QString &text);

// A numeric text (IsNumeric) in the form a database reads: thousands
// separators dropped and "&H" hexadecimal as its decimal value, digits
// otherwise unchanged ("1,234.50" gives "1234.50", "&H10" gives "16").
// Empty when the text is not numeric.
QString NumericText(const QString &text);

// Formats a number, given as decimal text ("1234.5", "-0.25") so no binary
// rounding enters, with a number pattern. Text that is not a number is returned as it is.
QString FormatNumber(const QString &decimalText, const QString &pattern);
QString FormatNumber(double value, const QString &pattern);

// Formats a date and time with a date pattern.
QString FormatDate(const QDateTime &value, const QString &pattern);

// Formats any value as the report and window texts do: dates with a date
// pattern, numbers (and numeric text) with a number pattern, other text as it
// is. Null gives "". An empty pattern gives the plain text of the value
// (dates as "mm/dd/yyyy hh:mm:ss AM/PM", or "mm/dd/yyyy" at midnight).
QString Format(const QVariant &value, const QString &pattern = QString());

// True when the pattern is a date pattern rather than a number pattern.
bool IsDatePattern(const QString &pattern);

// Minutes between two date-times counted as minute boundaries crossed
// (10:59:59 to 11:00:00 is one minute); negative when b is before a.
qint64 MinutesBetween(const QDateTime &a, const QDateTime &b);

// The text the legacy runtime gives a number of its own: up to 15
// significant digits, a point, no grouping, no trailing zeros and no leading
// zero below 1 (".5", "-.25"); very large and very small values in exponent
// form ("1E+15", "1E-05").
QString NumberText(double value);

} // namespace legacy
