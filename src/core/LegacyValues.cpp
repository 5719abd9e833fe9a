/*
 * Reads numbers out of text and turns numbers, dates and other values into patterned text. Val and
 * ValMoney take whatever number a text starts with, while CInt, CLng, IsNumeric and NumericText
 * demand that the whole text be one. Number formatting works on decimal digits held as strings:
 * parseDecimal splits them, roundDecimal rounds them and FormatNumber lays them out, so a double
 * enters only as fifteen-digit text. Date formatting turns the pattern into tokens, cached per
 * thread, and formatDateParts walks them. Format picks between the two paths by the type of the
 * value and, for plain text, by the kind of pattern.
 */
#include "core/LegacyValues.h"

#include "core/Money.h"

#include <QHash>
#include <QLocale>

#include <cmath>

namespace legacy {

namespace {

// scanLeadingNumber drops these characters wherever they stand, so "12 34" reads as 1234.
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'); }

// Sign, integer digits and fraction digits of a decimal text, exponent applied.
struct Decimal {
    // Kept apart from the digits, so rounding works on magnitudes; a zero may still carry it, and
    // FormatNumber drops it there.
    bool negative = false;
    // Empty for a value below 1; the "0" in front of the point is added by FormatNumber when
    // wanted.
    QString whole;     // no leading zeros
    QString fraction;  // no trailing zeros
    // While false the other fields may be half filled and must not be used.
    bool ok = false;
};

// Gathers the digits without their point and remembers the point as an index into them, so an
// exponent only has to shift that index. "1.5e3" gives digits "15" and point 1, shifted to 4,
// hence whole "1500" and no fraction. Apart from blanks at the ends, the whole text must be a
// number, or ok stays false.
Decimal parseDecimal(const QString &text)
{
    Decimal d;
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        d.negative = t[i] == QLatin1Char('-');
        ++i;
    }
    QString digits;
    int point = -1;
    int nDigits = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.isDigit()) {
            digits += c;
            ++nDigits;
        } else if (c == QLatin1Char('.') && point < 0) {
            // A second point does not match here and ends the loop; as it is no exponent letter
            // either, "1.2.3" is refused.
            point = digits.size();
        } else {
            break;
        }
    }
    // Refuses empty text, a lone sign and a lone point.
    if (nDigits == 0)
        return d;
    if (point < 0)
        point = digits.size();
    if (i < t.size()) {
        if (t[i] != QLatin1Char('e') && t[i] != QLatin1Char('E'))
            return d;
        bool okExp = false;
        // The rest of the text must be the exponent and nothing else, so "1e" and "1e5x" are
        // refused while "1e+20", as QString::number writes it, passes.
        const int exp = QStringView(t).mid(i + 1).toInt(&okExp);
        if (!okExp)
            return d;
        point += exp;
    }
    // A negative index stands for zeros between the point and the first digit: "2.5e-3" has digits
    // "25" and point -2, which become "0025" and point 0.
    while (point < 0) {
        digits.prepend(QLatin1Char('0'));
        ++point;
    }
    while (point > digits.size())
        digits.append(QLatin1Char('0'));
    d.whole = digits.left(point);
    d.fraction = digits.mid(point);
    // With zeros stripped from both ends, zero has exactly one form, two empty strings, and
    // FormatNumber tests for that.
    while (d.whole.startsWith(QLatin1Char('0')))
        d.whole.remove(0, 1);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
    d.ok = true;
    return d;
}

// Rounds half away from zero to the given number of decimals.
void roundDecimal(Decimal &d, int decimals)
{
    // A shorter fraction is left as it is; padding to the pattern's width is up to FormatNumber.
    if (d.fraction.size() <= decimals)
        return;
    // The first dropped digit alone decides, which is enough for half away from zero: 2.345 to two
    // decimals drops a 5, so 234 becomes 235.
    const bool up = d.fraction[decimals].digitValue() >= 5;
    QString digits = d.whole + d.fraction.left(decimals);
    if (up) {
        // Carries through trailing nines. 9.996 to two decimals turns "999" into "000" and then
        // "1000"; 0.5 to none starts with no digits at all, so k is -1 at once and the result is
        // "1".
        int k = digits.size() - 1;
        while (k >= 0 && digits[k] == QLatin1Char('9')) {
            digits[k] = QLatin1Char('0');
            --k;
        }
        if (k < 0)
            digits.prepend(QLatin1Char('1'));
        else
            digits[k] = QChar(char16_t(u'0' + digits[k].digitValue() + 1));
    }
    // Counted from the right, so a digit added in front by the carry falls into the whole part:
    // "1000" splits into "10" and "00".
    const int wholeLen = digits.size() - decimals;
    d.whole = digits.left(wholeLen);
    d.fraction = digits.mid(wholeLen);
    // Rounding can expose new zeros at the end, so the stripped form is restored: 1.204 to two
    // decimals leaves "20", then "2".
    while (d.whole.startsWith(QLatin1Char('0')))
        d.whole.remove(0, 1);
    while (d.fraction.endsWith(QLatin1Char('0')))
        d.fraction.chop(1);
}

// The text is fed to parseDecimal. A sum such as 0.1 + 0.2 comes out as "0.3"; an infinity or NaN
// gives a word that parseDecimal refuses, so FormatNumber hands it back unchanged.
QString decimalTextOf(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Fifteen significant digits: the decimal value the legacy runtime formatted.
    return QString::number(value, 'g', 15);
}

// 2.5 gives 2 and 3.5 gives 4. CInt and CLng call this before they check their range.
double roundHalfEven(double v)
{
    return std::nearbyint(v);  // default rounding mode: to nearest, ties to even
}

// The strict reading behind IsNumeric, CInt and CLng. It tries a decimal number in the C locale,
// whatever the user's settings are, then "&H" hexadecimal. On failure out is left untouched, so
// callers must look at the result first.
bool parseWholeNumber(const QString &text, double &out)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok) {
        out = v;
        return true;
    }
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
        // The conversion must consume all that follows the prefix and fit 64 bits, otherwise the
        // text is not numeric.
        const qlonglong h = t.mid(2).toLongLong(&ok, 16);
        if (ok) {
            out = double(h);
            return true;
        }
    }
    return false;
}

} // namespace

namespace {

// The text without blanks and the decimal number at its start (sign, digits,
// one point); end is where the number stops.
struct LeadingNumber {
    QString text;
    // Sign, digits and point as written, without exponent, so ValMoney can pass it on without a
    // double in between.
    QString number;
    // An index into text, not into the caller's string, as blanks are already gone.
    int end = 0;
    // Tells a real number from a lone sign or point.
    bool hasDigit = false;
    bool radix = false;  // &H or &O
};

// "12 34kg" gives text "1234kg", number "1234" and end 4. The exponent is left to hasExponent.
LeadingNumber scanLeadingNumber(const QString &text)
{
    LeadingNumber n;
    n.text.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c))
            n.text += c;
    const QString &s = n.text;
    if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("&O"), Qt::CaseInsensitive)) {
        // The other fields keep their defaults here, so callers have to test radix before they
        // look at hasDigit or number.
        n.radix = true;
        return n;
    }
    int i = 0;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+')))
        n.number += s[i++];
    bool seenPoint = false;
    for (; i < s.size(); ++i) {
        if (s[i].isDigit()) {
            n.number += s[i];
            n.hasDigit = true;
        } else if (s[i] == QLatin1Char('.') && !seenPoint) {
            n.number += s[i];
            seenPoint = true;
        } else {
            break;
        }
    }
    n.end = i;
    return n;
}

// Requires a digit after the letter and its optional sign. Without that, "5 days", which is
// "5days" once blanks are gone, would have its d taken for an exponent.
bool hasExponent(const LeadingNumber &n)
{
    const QString &s = n.text;
    int j = n.end;
    if (j >= s.size() || (s[j].toUpper() != QLatin1Char('E') && s[j].toUpper() != QLatin1Char('D')))
        return false;
    ++j;
    if (j < s.size() && (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+')))
        ++j;
    return j < s.size() && s[j].isDigit();
}

} // namespace

// Val never refuses a text: one without a number gives 0. Prefixed digits are added up here, so
// "&H1F" gives 31 and "&O17" gives 15; a decimal number is put together from the scanned parts and
// converted in the C locale.
double Val(const QString &text)
{
    const LeadingNumber n = scanLeadingNumber(text);
    const QString &s = n.text;
    if (n.radix) {
        // Index 1 exists, since radix is set only after a two-character prefix has matched.
        const int base = s[1].toUpper() == QLatin1Char('H') ? 16 : 8;
        qlonglong v = 0;
        int i = 2;
        for (; i < s.size(); ++i) {
            const int dv = s[i].isDigit() ? s[i].digitValue()
                         : (base == 16 && s[i].toUpper() >= QLatin1Char('A') && s[i].toUpper() <= QLatin1Char('F'))
                             ? s[i].toUpper().unicode() - u'A' + 10 : -1;
            // Also stops octal at 8 or 9, which isDigit lets through: "&O18" gives 1.
            if (dv < 0 || dv >= base)
                break;
            v = v * base + dv;
        }
        return double(v);
    }
    if (!n.hasDigit)
        return 0;
    QString num = n.number;
    if (hasExponent(n)) {
        // The letter is always rewritten as "e", because the conversion does not know D: "1.5D2"
        // becomes "1.5e2", which is 150.
        QString exp = QStringLiteral("e");
        int j = n.end + 1;
        if (s[j] == QLatin1Char('-') || s[j] == QLatin1Char('+'))
            exp += s[j++];
        for (; j < s.size() && s[j].isDigit(); ++j)
            exp += s[j];
        num += exp;
    }
    return QLocale::c().toDouble(num);
}

// Plain digits go straight to Money::parse, so "12.34abc" is read as exactly 12.34. A text without
// a number gives a zero amount, but one too large lets MoneyOutOfRange through to the caller.
core::Money ValMoney(const QString &text)
{
    const LeadingNumber n = scanLeadingNumber(text);
    // Prefixed and exponent forms do pass through a double. The 'f' format writes them out in
    // full, as Money::parse accepts no exponent.
    if (n.radix || hasExponent(n))
        return core::Money::parse(QString::number(Val(text), 'f', core::Money::Scale)).value_or(core::Money());
    if (!n.hasDigit)
        return core::Money();
    return core::Money::parse(n.number).value_or(core::Money());
}

// The same test as in CInt and CLng, so a text that passes here can fail there only with
// "Overflow".
bool IsNumeric(const QString &text)
{
    double v;
    return parseWholeNumber(text, v);
}

QString NumericText(const QString &text)
{
    if (!IsNumeric(text))
        return QString();
    QString t = text.trimmed();
    // The conversion needs no check of its own: a text with this prefix passed IsNumeric only
    // because the same conversion succeeded.
    if (t.startsWith(QLatin1String("&H"), Qt::CaseInsensitive))
        return QString::number(t.mid(2).toLongLong(nullptr, 16));
    // Edits the text rather than reprinting a number, so digits beyond the precision of a double
    // survive. An exponent stays too.
    t.remove(QLatin1Char(','));
    if (t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    return t;
}

qint16 CInt(double value)
{
    const double r = roundHalfEven(value);
    // The range applies to the rounded value: 32767.4 gives 32767, but 32767.5 rounds to 32768 and
    // overflows. NaN passes both comparisons, hence the separate test for finite values.
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        throw ValueError("Overflow");
    return qint16(r);
}

// Accepts all that IsNumeric accepts, so "&H10" gives 16 and "2.5" gives 2.
qint16 CInt(const QString &text)
{
    double v;
    if (!parseWholeNumber(text, v))
        throw ValueError("Type mismatch");
    return CInt(v);
}

qint32 CLng(double value)
{
    const double r = roundHalfEven(value);
    // A double holds every 32-bit integer exactly, so both limits compare without error.
    if (!std::isfinite(r) || r < -2147483648.0 || r > 2147483647.0)
        throw ValueError("Overflow");
    return qint32(r);
}

qint32 CLng(const QString &text)
{
    double v;
    if (!parseWholeNumber(text, v))
        throw ValueError("Type mismatch");
    return CLng(v);
}

// Splits the pattern into prefix, body and suffix, rounds the digits to the body's decimals, then
// pads and groups them. "-1234.5" with "$#,##0.00" has prefix "$", one required whole digit,
// grouping and two decimals, and gives "-$1,234.50", with the sign ahead of the prefix.
QString FormatNumber(const QString &decimalText, const QString &pattern)
{
    Decimal d = parseDecimal(decimalText);
    if (!d.ok)
        return decimalText;
    if (pattern.isEmpty()) {
        QString plain = (d.whole.isEmpty() ? QStringLiteral("0") : d.whole);
        if (!d.fraction.isEmpty())
            plain += QLatin1Char('.') + d.fraction;
        // The sign is dropped for zero, so "-0.0" gives "0".
        return (d.negative && plain != QLatin1String("0") ? QStringLiteral("-") : QString()) + plain;
    }
    int first = -1, last = -1;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // The body runs from the first mark to the last. Other characters in between belong to it
        // and are not copied to the result.
        if (c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',')) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    // Without a single mark the pattern is plain text, and the number does not appear.
    if (first < 0)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString body = pattern.mid(first, last - first + 1);
    const int point = body.indexOf(QLatin1Char('.'));
    const QString intPart = point < 0 ? body : body.left(point);
    const QString fracPart = point < 0 ? QString() : body.mid(point + 1);
    // Only the number of zeros matters, not their place: "0#" and "#0" both ask for at least one
    // digit.
    const int intZeros = int(intPart.count(QLatin1Char('0')));
    const bool grouping = intPart.contains(QLatin1Char(','));
    const int fracZeros = int(fracPart.count(QLatin1Char('0')));
    // Zeros set the least number of decimals, zeros and "#" together the most: "0.0#" shows 1.5 as
    // "1.5" and 1.256 as "1.26".
    const int decimals = fracZeros + int(fracPart.count(QLatin1Char('#')));

    // Must come before padding and grouping, since a carry can lengthen the whole part: 999.995
    // with "#,##0.00" gives "1,000.00".
    roundDecimal(d, decimals);
    QString whole = d.whole;
    // Filled up before grouping, so added zeros are grouped too: 12 with "0,000" gives "0,012".
    // Without any "0" the whole part may stay empty, and 0.5 with "#.00" gives ".50".
    while (whole.size() < intZeros)
        whole.prepend(QLatin1Char('0'));
    if (grouping) {
        // Works from right to left, so a comma already inserted does not shift the places still to
        // come: 1234567 gets one at 4, then at 1.
        for (int k = int(whole.size()) - 3; k > 0; k -= 3)
            whole.insert(k, QLatin1Char(','));
    }
    QString fraction = d.fraction;
    while (fraction.size() < fracZeros)
        fraction.append(QLatin1Char('0'));
    // Judged on the rounded digits, not the padded text, so -0.004 with "0.00" shows "0.00"
    // without a sign.
    const bool zero = d.whole.isEmpty() && d.fraction.isEmpty();
    QString out = (d.negative && !zero) ? QStringLiteral("-") : QString();
    out += prefix + whole;
    if (point >= 0)
        out += QLatin1Char('.') + fraction;
    return out + suffix;
}

QString FormatNumber(double value, const QString &pattern)
{
    return FormatNumber(decimalTextOf(value), pattern);
}

namespace {

// Month also stands for minutes written with "m" until the second pass of parseDatePattern sorts
// them out.
enum class Tok { Literal, Day, Month, Year, Hour, Minute, Second, AmPm };
struct DateTok {
    Tok kind;
    // Length of the letter run, which picks plain number, two digits, short name or full name; for
    // AmPm it is 5 or 3 and tells the two spellings apart.
    int len = 0;
    QString text;  // literal text, or the AM/PM spelling
};

// The first pass cuts the pattern into tokens. The second settles what "m" means, which needs the
// tokens on both sides: in "mm/dd/yyyy hh:mm" the first run stays a month and the second, after
// the hour, becomes minutes.
QList<DateTok> parseDatePattern(const QString &p)
{
    QList<DateTok> toks;
    auto literal = [&](const QString &s) {
        if (!toks.isEmpty() && toks.back().kind == Tok::Literal)
            toks.back().text += s;
        else
            toks.push_back({Tok::Literal, 0, s});
    };
    int i = 0;
    while (i < p.size()) {
        const QChar c = p[i];
        const QChar lc = c.toLower();
        if (c == QLatin1Char('"')) {
            // A quote that is never closed takes the rest of the pattern as literal text.
            const int end = p.indexOf(QLatin1Char('"'), i + 1);
            literal(p.mid(i + 1, (end < 0 ? p.size() : end) - i - 1));
            i = end < 0 ? int(p.size()) : end + 1;
            continue;
        }
        // A backslash at the very end has nothing to copy after it and falls through to be a
        // literal itself.
        if (c == QLatin1Char('\\') && i + 1 < p.size()) {
            literal(p.mid(i + 1, 1));
            i += 2;
            continue;
        }
        // Has to be tested before the single letters, or the M would be read as a month.
        if (QStringView(p).mid(i, 5).compare(QLatin1String("AM/PM"), Qt::CaseInsensitive) == 0) {
            toks.push_back({Tok::AmPm, 5, p.mid(i, 5)});
            i += 5;
            continue;
        }
        if (QStringView(p).mid(i, 3).compare(QLatin1String("A/P"), Qt::CaseInsensitive) == 0) {
            toks.push_back({Tok::AmPm, 3, p.mid(i, 3)});
            i += 3;
            continue;
        }
        if (QStringLiteral("dmyhns").contains(lc)) {
            int j = i;
            while (j < p.size() && p[j].toLower() == lc)
                ++j;
            Tok kind = lc == QLatin1Char('d') ? Tok::Day : lc == QLatin1Char('m') ? Tok::Month
                     : lc == QLatin1Char('y') ? Tok::Year : lc == QLatin1Char('h') ? Tok::Hour
                     : lc == QLatin1Char('n') ? Tok::Minute : Tok::Second;
            toks.push_back({kind, j - i, QString()});
            i = j;
            continue;
        }
        literal(QString(c));
        ++i;
    }
    // "m" is minutes right after an hour or right before seconds.
    for (int k = 0; k < toks.size(); ++k) {
        // Three or more letters ask for a month name and are never minutes.
        if (toks[k].kind != Tok::Month || toks[k].len > 2)
            continue;
        int prev = k - 1;
        // Literals are stepped over on both sides, so a separator such as ":" does not hide the
        // hour or the seconds.
        while (prev >= 0 && toks[prev].kind == Tok::Literal)
            --prev;
        int next = k + 1;
        while (next < toks.size() && toks[next].kind == Tok::Literal)
            ++next;
        if ((prev >= 0 && toks[prev].kind == Tok::Hour) || (next < toks.size() && toks[next].kind == Tok::Second))
            toks[k].kind = Tok::Minute;
    }
    return toks;
}

// A report formats every row's dates with the same few patterns: each is
// read once per thread.
const QList<DateTok> &tokenizeDate(const QString &p)
{
    // One table per thread needs no lock. The returned reference points into it, and a later call
    // with a new pattern may move or clear the entries, so callers must finish with the list
    // before calling again.
    thread_local QHash<QString, QList<DateTok>> known;
    if (const auto it = known.constFind(p); it != known.constEnd())
        return it.value();
    // Bounds the table when patterns keep varying; dropping everything only costs reading them
    // again.
    if (known.size() > 256)
        known.clear();
    return known.insert(p, parseDatePattern(p)).value();
}

// 7 gives "07". The usual range is built directly, and other values take the slower general
// formatting.
QString two(int v)
{
    if (v >= 0 && v < 100) {
        const QChar digits[2] = {QLatin1Char(char('0' + v / 10)), QLatin1Char(char('0' + v % 10))};
        return QString(digits, 2);
    }
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Declared ahead because FormatDate uses it before its definition.
QString formatDateParts(const QDate &d, const QTime &tm, const QString &pattern);

} // namespace

// One token that is not literal is enough. "0.00" has none, but an unquoted letter counts: "0
// days" is a date pattern because of its d, y and s.
bool IsDatePattern(const QString &pattern)
{
    for (const DateTok &t : tokenizeDate(pattern))
        if (t.kind != Tok::Literal)
            return true;
    return false;
}

QString FormatDate(const QDateTime &value, const QString &pattern)
{
    return formatDateParts(value.date(), value.time(), pattern);
}

namespace {
// A date or a time alone is formatted from its parts: a local date and time
// would be converted through the time zone for every value.
QString formatDateParts(const QDate &d, const QTime &tm, const QString &pattern)
{
    const QList<DateTok> &toks = tokenizeDate(pattern);
    // Looked up before any output, since the AM/PM mark usually follows the hour it affects.
    bool twelve = false;
    for (const DateTok &t : toks)
        if (t.kind == Tok::AmPm)
            twelve = true;
    // Day and month names are English whatever the system's locale is.
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    QString out;
    for (const DateTok &t : toks) {
        switch (t.kind) {
        case Tok::Literal: out += t.text; break;
        case Tok::Day:
            out += t.len == 1 ? QString::number(d.day()) : t.len == 2 ? two(d.day())
                 : t.len == 3 ? en.dayName(d.dayOfWeek(), QLocale::ShortFormat) : en.dayName(d.dayOfWeek());
            break;
        case Tok::Month:
            out += t.len == 1 ? QString::number(d.month()) : t.len == 2 ? two(d.month())
                 : t.len == 3 ? en.monthName(d.month(), QLocale::ShortFormat) : en.monthName(d.month());
            break;
        case Tok::Year:
            // One or two letters give two digits, longer runs the full year.
            out += t.len <= 2 ? two(d.year() % 100) : QString::number(d.year());
            break;
        case Tok::Hour: {
            int h = tm.hour();
            if (twelve) {
                // Hour 0 becomes 12, 12 stays 12 and 13 becomes 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += t.len == 1 ? QString::number(h) : two(h);
            break;
        }
        case Tok::Minute: out += t.len == 1 ? QString::number(tm.minute()) : two(tm.minute()); break;
        case Tok::Second: out += t.len == 1 ? QString::number(tm.second()) : two(tm.second()); break;
        case Tok::AmPm: {
            const bool pm = tm.hour() >= 12;
            if (t.len == 5) {
                // The first letter of the spelling sets the case of the whole mark.
                const bool upper = t.text[0].isUpper();
                out += upper ? (pm ? QStringLiteral("PM") : QStringLiteral("AM"))
                             : (pm ? QStringLiteral("pm") : QStringLiteral("am"));
            } else {
                const bool upper = t.text[0].isUpper();
                out += upper ? (pm ? QStringLiteral("P") : QStringLiteral("A"))
                             : (pm ? QStringLiteral("p") : QStringLiteral("a"));
            }
            break;
        }
        }
    }
    return out;
}
} // namespace

// Tests the type before the pattern: dates, times, numbers and amounts each have their own path,
// and only what remains is read as text.
QString Format(const QVariant &value, const QString &pattern)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
        QDate d;
        QTime tm(0, 0);
        if (type == QMetaType::QDate) {
            d = value.toDate();
        } else {
            const QDateTime dt = value.toDateTime();
            d = dt.date();
            tm = dt.time();
        }
        if (!pattern.isEmpty())
            return formatDateParts(d, tm, pattern);
        // Without a pattern, midnight counts as no time given and shows the date alone.
        return formatDateParts(d, tm, tm == QTime(0, 0) ? QStringLiteral("mm/dd/yyyy")
                                                        : QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
    }
    // A time has no day, so date letters in the pattern show the day that MinutesBetween counts
    // from.
    if (type == QMetaType::QTime)
        return formatDateParts(QDate(1899, 12, 30), value.toTime(),
                               pattern.isEmpty() ? QStringLiteral("hh:mm:ss AM/PM") : pattern);
    if (type == QMetaType::Double || type == QMetaType::Float)
        return FormatNumber(value.toDouble(), pattern);
    // Passed on as integer text, so a long value keeps all its digits, where the double path would
    // round to fifteen.
    if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short
        || type == QMetaType::UInt || type == QMetaType::ULongLong)
        return FormatNumber(QString::number(value.toLongLong()), pattern);
    if (value.canConvert<core::Money>() && type == qMetaTypeId<core::Money>())
        return FormatNumber(value.value<core::Money>().toSqlText(), pattern);
    // The pattern plays no part for a truth value.
    if (type == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    const QString text = value.toString();
    if (pattern.isEmpty())
        return text;
    // The pattern decides how the text is read: as an ISO date and time for a date pattern,
    // otherwise as a number. Text that does not fit comes back unchanged either way.
    if (IsDatePattern(pattern)) {
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
        return dt.isValid() ? FormatDate(dt, pattern) : text;
    }
    return FormatNumber(text, pattern);
}

// Numbers each minute from a fixed day and subtracts, so the choice of that day cancels out. From
// 23:50 to 00:10 the next day is 1440 + 10 - 1430, which is 20.
qint64 MinutesBetween(const QDateTime &a, const QDateTime &b)
{
    // Both as naive local wall-clock values, so a clock change does not count.
    auto minuteOf = [](const QDateTime &t) {
        const qint64 days = QDate(1899, 12, 30).daysTo(t.date());
        const qint64 mins = t.time().hour() * 60 + t.time().minute();
        return days * 1440 + mins;
    };
    return minuteOf(b) - minuteOf(a);
}

QString NumberText(double value)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // Negative zero also compares equal and so gives "0" without a sign.
    if (value == 0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    // Exponent form returns here, before the removal of a leading zero.
    if (e >= 0) {
        text[e] = QLatin1Char('E');
        return text;
    }
    // "0.5" becomes ".5"; in "-0.25" the zero sits behind the sign, hence index 1.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

} // namespace legacy
