#pragma once
// Character codes of the Windows-1252 ("ANSI") code page, in which the
// access-code cipher counts. Qt 6 carries no codec for it, so the 32 codes of
// 0x80..0x9F that differ from Latin-1 are listed here once.

#include <QChar>
#include <QString>

namespace core::Windows1252 {

// The Windows-1252 code (0..255) of a character. A character the code page
// cannot hold gives 63 ('?'), as the workstation's ANSI conversion does.
int Asc(QChar c);

// The character of a code 0..255. The five codes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) give the control character of the
// same number, as the workstation's conversion does.
QChar Chr(int code);

// True for the codes of visible characters and the blank: 32..126 and
// 128..255 without the five undefined codes.
bool IsPrintable(int code);

} // namespace core::Windows1252
