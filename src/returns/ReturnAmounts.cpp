/*
 * Does exact decimal arithmetic on grid texts: read turns a text into an integer with a decimal
 * scale, products and sums are taken on 128-bit integers, and text writes the result back without
 * trailing zeros. No double is used on the way, so 0.1 plus 0.2 gives 0.3.
 */
#include "returns/ReturnAmounts.h"

#include <QRegularExpression>

namespace returns {

namespace {

__extension__ typedef __int128 Wide;

// Units of 1e-12; a cell that does not start with a number is 0.
constexpr int kScale = 12;

struct Scaled {
    Wide units = 0;  // value times 10^scale
    int scale = 0;
};

Scaled read(const QString &text)
{
    // The parts are all optional, so a blank cell matches with no digits and reads as 0. Reading
    // stops at the first character that does not fit: "5 tabs" gives 5.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?)(\\d*)(?:\\.(\\d*))?"));
    const QRegularExpressionMatch m = number.match(text);
    Scaled out;
    if (!m.hasMatch())
        return out;
    // Digits past the grid's twelve decimals carry nothing the cells show.
    const QString whole = m.captured(2).left(12);
    const QString decimals = m.captured(3).left(kScale);
    for (QChar c : whole + decimals)
        out.units = out.units * 10 + (c.unicode() - '0');
    out.scale = int(decimals.size());
    if (m.captured(1) == QLatin1String("-"))
        out.units = -out.units;
    return out;
}

Wide pow10(int n)
{
    Wide p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString text(Wide units, int scale)
{
    const bool negative = units < 0;
    if (negative)
        units = -units;
    QString digits;
    do {
        digits.prepend(QChar(char('0' + int(units % 10))));
        units /= 10;
    } while (units > 0);
    // Pads until one digit stands before the point: units 5 at scale 3 become 0005 and print as
    // 0.005.
    while (digits.size() <= scale)
        digits.prepend(QLatin1Char('0'));
    QString out = scale > 0 ? digits.left(digits.size() - scale) + QLatin1Char('.') + digits.right(scale) : digits;
    if (scale > 0) {
        while (out.endsWith(QLatin1Char('0')))
            out.chop(1);
        if (out.endsWith(QLatin1Char('.')))
            out.chop(1);
    }
    return negative && out != QLatin1String("0") ? QLatin1Char('-') + out : out;
}

} // namespace

QString DecimalProduct(const QString &a, const QString &b)
{
    const Scaled x = read(a);
    const Scaled y = read(b);
    // The scales add up: 2.5 times 25 is 25 times 25 at scale 1 + 0, so 625 prints as 62.5.
    return text(x.units * y.units, x.scale + y.scale);
}

QString DecimalSum(const QStringList &values)
{
    Wide total = 0;
    for (const QString &v : values) {
        const Scaled s = read(v);
        // Brings the value to 24 decimals before adding: 12.25 is 1225 at scale 2 and is
        // multiplied by 10^22.
        total += s.units * pow10(2 * kScale - s.scale);
    }
    return text(total, 2 * kScale);
}

} // namespace returns
