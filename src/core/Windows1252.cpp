/*
 * Maps characters to the codes 0..255 and back, going through one 32-entry table for 0x80..0x9F,
 * where code and code point differ.
 */
#include "core/Windows1252.h"

namespace core::Windows1252 {

namespace {
// Unicode code points of 0x80..0x9F; 0 marks an undefined code.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};
} // namespace

int Asc(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return int(u);
    for (int i = 0; i < 32; ++i) {
        // A 0 entry matches the control character of the same number, so U+0081 gives 0x81; U+0080
        // matches nothing, as 0x80 belongs to U+20AC, and ends as '?'.
        if (kHigh[i] == 0 ? u == char16_t(0x80 + i) : kHigh[i] == u)
            return 0x80 + i;
    }
    return '?';
}

QChar Chr(int code)
{
    if (code < 0 || code > 255)
        return QChar('?');
    if (code >= 0x80 && code <= 0x9F && kHigh[code - 0x80] != 0)
        return QChar(kHigh[code - 0x80]);
    return QChar(char16_t(code));
}

bool IsPrintable(int code)
{
    if (code >= 32 && code <= 126)
        return true;
    return code >= 128 && code <= 255 && !(code <= 0x9F && kHigh[code - 0x80] == 0);
}

} // namespace core::Windows1252
