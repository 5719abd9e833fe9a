// The access-code cipher: bit-exact encoding, decoding back, the
// Windows-1252 codes it counts in, and agreement with the database's own
// encoder that provisions the stored codes.

#include "core/Database.h"
#include "core/Windows1252.h"
#include "core/modEncryption.h"
#include "support/TestSupport.h"

#include <QRandomGenerator>
#include <QTest>

using modEncryption::EncryptCode;
using testing::TestDatabase;

namespace {
const QString kKey = QStringLiteral("TESTCIPHERKEY");
const QString E = QStringLiteral("E");
const QString D = QStringLiteral("D");

QString printableText(QRandomGenerator &rng, int length)
{
    QString s;
    while (s.size() < length) {
        const int code = int(rng.bounded(32, 256));
        if (core::Windows1252::IsPrintable(code))
            s += core::Windows1252::Chr(code);
    }
    return s;
}
} // namespace

class tst_Encryption : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    void encodesBitExact_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("encoded");
        // (65 + 90) % 255 = 155 = 0x9B, XOR 'T' (0x54) = 0xCF ...
        QTest::newRow("one letter") << kKey << 90 << QStringLiteral("A") << QStringLiteral("5ACF");
        QTest::newRow("empty text") << kKey << 90 << QString() << QStringLiteral("5A");
        QTest::newRow("offset 0x10")
            << kKey << 16 << QString() << QStringLiteral("10");
        // (0x4F + 0x10) % 255 = 0x5F, XOR 'T' 0x54 = 0x0B: a blank, not a zero.
        QTest::newRow("value below 16") << kKey << 16 << QStringLiteral("O") << QStringLiteral("10 B");
        // (0xFF + 0xFE) % 255 = 0xFE, XOR 'A' 0x41 = 0xBF: modulus 255, not 256.
        QTest::newRow("modulus 255") << QStringLiteral("A") << 0xFE << QStringLiteral("\u00FF")
                                     << QStringLiteral("FEBF");
        // The euro sign counts as 0x80: (0x80 + 0x20) % 255 = 0xA0, XOR 'A' = 0xE1.
        QTest::newRow("Windows-1252 code") << QStringLiteral("A") << 0x20 << QStringLiteral("\u20AC")
                                           << QStringLiteral("20E1");
    }

    void encodesBitExact()
    {
        QFETCH(QString, key);
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(QString, encoded);
        QCOMPARE(EncryptCode(E, key, text, offset), encoded);
        QCOMPARE(EncryptCode(D, key, encoded, offset), text);
    }

    void keyIsUsedCyclically()
    {
        // With a 13-letter key the 14th character is combined with the key's
        // first letter again.
        const QString text = QStringLiteral("ABCDEFGHIJKLMN");
        const QString a = EncryptCode(E, kKey, text, 90);
        QCOMPARE(a.size(), 2 + 2 * 14);
        const int prev13 = a.mid(2 + 12 * 2, 2).trimmed().toInt(nullptr, 16);
        const int step14 = ((int('N') + prev13) % 255) ^ int('T');
        QCOMPARE(a.mid(2 + 13 * 2, 2), QString::number(step14, 16).toUpper().rightJustified(2, QLatin1Char(' ')));
        QCOMPARE(EncryptCode(D, kKey, a, 0), text);
    }

    void roundTripsPrintableTexts()
    {
        QRandomGenerator rng(20261216);
        for (int i = 0; i < 3000; ++i) {
            const QString text = printableText(rng, int(rng.bounded(0, 21)));
            const int offset = int(rng.bounded(16, 256));
            const QString encoded = EncryptCode(E, kKey, text, offset);
            QCOMPARE(encoded.size(), 2 + 2 * text.size());
            QCOMPARE(EncryptCode(D, kKey, encoded, 0), text);
        }
        // Every printable character on its own, at every position of the key.
        for (int code = 0; code < 256; ++code) {
            if (!core::Windows1252::IsPrintable(code))
                continue;
            const QString text = QString(13, QLatin1Char('x')) + core::Windows1252::Chr(code);
            QCOMPARE(EncryptCode(D, kKey, EncryptCode(E, kKey, text, 0xA7), 0), text);
        }
        // Every printable pair after every offset: this reaches the case where
        // a character's encoded value folds onto 0 ("ÿ" after a 255).
        for (int offset = 16; offset < 256; ++offset) {
            for (int first = 0x20; first < 256; ++first) {
                if (!core::Windows1252::IsPrintable(first))
                    continue;
                const QString text = QString(core::Windows1252::Chr(first)) + core::Windows1252::Chr(255);
                QCOMPARE(EncryptCode(D, kKey, EncryptCode(E, kKey, text, offset), 0), text);
            }
        }
    }

    void otherModesAndEmptyKeyGiveNothing()
    {
        QCOMPARE(EncryptCode(QStringLiteral("e"), kKey, QStringLiteral("abc"), 90), QString());
        QCOMPARE(EncryptCode(QStringLiteral("X"), kKey, QStringLiteral("abc"), 90), QString());
        QCOMPARE(EncryptCode(QString(), kKey, QStringLiteral("abc"), 90), QString());
        QCOMPARE(EncryptCode(E, QString(), QStringLiteral("abc"), 90), QString());
    }

    void windows1252CodesMatchTheServer()
    {
        for (int code = 0x20; code < 256; ++code) {
            if (!core::Windows1252::IsPrintable(code))
                continue;
            const core::Recordset rs = TestDatabase::admin().Open(
                QStringLiteral("SELECT convert_from(decode(lpad(to_hex(?::int), 2, '0'), 'hex'), 'WIN1252') AS c"),
                {code});
            const QString ch = rs.text(QStringLiteral("c"));
            QCOMPARE(ch, QString(core::Windows1252::Chr(code)));
            QCOMPARE(core::Windows1252::Asc(ch.at(0)), code);
        }
        QCOMPARE(core::Windows1252::Asc(QChar(0x0105)), int('?'));
    }

    void databaseEncoderAgreesWithTheProgram()
    {
        // The stored codes are made by the database's encoder with the site's
        // cipher; the dialogs encode with the program's.
        const modEncryption::AccessCodeCipher c = modEncryption::LoadAccessCodeCipher();
        QCOMPARE(c.key, kKey);
        QCOMPARE(c.offset, 90);
        QRandomGenerator rng(7);
        for (int i = 0; i < 200; ++i) {
            const QString text = printableText(rng, int(rng.bounded(0, 21)));
            const core::Recordset rs = TestDatabase::admin().Open(
                QStringLiteral("SELECT station.nurse_encode_accesscode(?) AS e"), {text});
            QCOMPARE(rs.text(QStringLiteral("e")), EncryptCode(E, c.key, text, c.offset));
        }
        QCOMPARE(modEncryption::EncodeAccessCode(QString()), QStringLiteral("5A"));
    }

    void cipherSettingsAreCheckedAndHidden()
    {
        // Users never read the settings table or the hashes directly.
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 core::Db().Open(QStringLiteral("SELECT * FROM station.tbnursesecuresettings")));
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 core::Db().Open(QStringLiteral("SELECT * FROM station.tbnurseaccesscodes")));
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 core::Db().Open(QStringLiteral("SELECT station.nurse_encode_accesscode('x')")));
        // A malformed key stops the encoding instead of encoding with it.
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("UPDATE station.tbnursesecuresettings SET value = 'short' "
                                     "WHERE setting = 'AccessCodeCipherKey'"));
        QVERIFY_THROWS_EXCEPTION(core::DbError, modEncryption::LoadAccessCodeCipher());
        admin.Execute(QStringLiteral("UPDATE station.tbnursesecuresettings SET value = ? "
                                     "WHERE setting = 'AccessCodeCipherKey'"),
                      {kKey});
        QCOMPARE(modEncryption::LoadAccessCodeCipher().key, kKey);
    }
};

QTEST_MAIN(tst_Encryption)
#include "tst_encryption.moc"
