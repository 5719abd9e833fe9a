/*
 * Tests and upper-cases single key codes without keeping any state.
 */
#include "components/KeyPress.h"

#include <QChar>

namespace components {

bool KeyPress::IsNumber(int keyAscii) const
{
    return keyAscii >= '0' && keyAscii <= '9';
}

int KeyPress::AllUppers(int keyAscii) const
{
    // QChar holds 16 bits: without this test 0x10061 would be cut to 'a' and come back as 'A'.
    if (keyAscii <= 0 || keyAscii > 0xFFFF)
        return keyAscii;
    const QChar upper = QChar(char16_t(keyAscii)).toUpper();
    return upper.unicode();
}

} // namespace components
