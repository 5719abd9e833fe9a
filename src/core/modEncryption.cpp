/*
 * Encodes and decodes text with a chained cipher driven by a key, and encodes access codes with
 * the station's own key and offset. EncodeAccessCode loads both afresh on each call and passes
 * them to EncryptCode. Each step depends on the encoded value before it, so characters must be
 * handled in order from the start.
 */
#include "core/modEncryption.h"

#include "core/Database.h"
#include "core/Trim.h"
#include "core/Windows1252.h"

#include <QRegularExpression>

namespace modEncryption {

namespace {

// The fixed width lets decoding step through the text in pairs: 10 becomes " A" and 255 becomes
// "FF".
QString hexField(int v)
{
    // Right-aligned in two characters: a blank, not a zero, below 16.
    return QString::number(v, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

// Val("&H" & text): the leading hex digits, 0 when there are none.
int hexValue(const QString &pair)
{
    int v = 0;
    // Trimming drops the blank that hexField puts before a small value, so " A" reads as 10 again.
    for (QChar c : QStringView(pair).trimmed()) {
        const char16_t u = c.toUpper().unicode();
        int d;
        if (u >= '0' && u <= '9')
            d = u - '0';
        else if (u >= 'A' && u <= 'F')
            d = u - 'A' + 10;
        else
            break;
        v = v * 16 + d;
    }
    return v;
}

} // namespace

QString EncryptCode(const QString &mode, const QString &key, const QString &text, int initialOffset)
{
    using core::Windows1252::Asc;
    const qsizetype n = key.size();
    if (n == 0)
        return QString();

    if (mode == QLatin1String("E")) {
        int prev = initialOffset & 0xFF;
        QString out = QString::number(prev, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        qsizetype k = 0;
        for (QChar c : text) {
            // With offset 16 and key letter "A" (65), "B" (66) gives 82, and 82 XOR 65 is 19,
            // written "13"; the whole text is then "1013".
            int v = (Asc(c) + prev) % 255;
            k = k < n ? k + 1 : 1;
            v ^= Asc(key.at(k - 1));
            out += hexField(v);
            prev = v;
        }
        return out;
    }

    if (mode == QLatin1String("D")) {
        if (text.size() < 2)
            return QString();
        int prev = hexValue(text.left(2));
        QString out;
        qsizetype k = 0;
        for (qsizetype i = 2; i < text.size(); i += 2) {
            const int v = hexValue(text.mid(i, 2));
            k = k < n ? k + 1 : 1;
            int t = Asc(key.at(k - 1)) ^ v;
            // Undoes the modulo: code 200 after 100 was encoded from 300 % 255 = 45, and 45 <= 100
            // gives 45 + 255 - 100 = 200.
            t = t <= prev ? t + 255 - prev : t - prev;
            // Modulus 255 folds "ÿ" (255) after a 255 onto 0; code 0 is never typed.
            if (t == 0)
                t = 255;
            out += core::Windows1252::Chr(t);
            prev = v;
        }
        return out;
    }

    return QString();
}

AccessCodeCipher LoadAccessCodeCipher()
{
    const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_AccessCodeCipher"));
    static const QRegularExpression keyForm(QStringLiteral("^[A-Z]{13}$"));
    AccessCodeCipher c;
    if (!rs.EOF_()) {
        c.key = rs.text(QStringLiteral("cipherkey"));
        c.offset = rs.Fields(QStringLiteral("cipheroffset")).toIntOr(0);
    }
    // A missing row leaves the key empty and the offset 0, so this one test catches absent and
    // malformed settings alike.
    if (!keyForm.match(c.key).hasMatch() || c.offset < 16 || c.offset > 255)
        throw core::DbError(QStringLiteral("The access-code cipher of this station is not set up."));
    return c;
}

QString EncodeAccessCode(const QString &accessCode)
{
    const AccessCodeCipher c = LoadAccessCodeCipher();
    return core::TrimBlanks(EncryptCode(QStringLiteral("E"), c.key, accessCode, c.offset));
}

} // namespace modEncryption
