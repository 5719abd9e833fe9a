// The legacy value rules: leading-number reading, integer conversion, the
// number and date formats in use, minute counting.

#include "core/LegacyValues.h"

#include <QTest>

using namespace legacy;

// Table-driven checks of free functions, with no database and no state between tests. QtTest pairs
// each test with the function of the same name ending in _data and runs it once per row, so a new
// case usually needs only a new row.
class tst_LegacyValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Val skips blanks and tabs even between digits, stops at the first character that cannot
    // continue the number, and gives 0 when nothing was read. It never reports an error, unlike
    // CInt and CLng below.
    void val_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("amount");  // the same read exactly (ValMoney)
        QTest::newRow("plain") << "12" << 12.0 << "12";
        QTest::newRow("trailing text") << "12abc" << 12.0 << "12";
        QTest::newRow("blanks inside") << " 1 2\t3" << 123.0 << "123";
        QTest::newRow("decimal") << "-3.75 kg" << -3.75 << "-3.75";
        QTest::newRow("second point stops") << "1.2.3" << 1.2 << "1.2";
        // The exponent is read as part of the number, 2.5 * 100 = 250, and the x ends it. The next
        // row shows that D works like E.
        QTest::newRow("exponent") << "2.5e2x" << 250.0 << "250";
        QTest::newRow("D exponent") << "1D3" << 1000.0 << "1000";
        QTest::newRow("comma stops") << "1,234" << 1.0 << "1";
        // The prefixes choose the base: &HFF is 15 * 16 + 15 = 255 and &O17 is 1 * 8 + 7 = 15.
        QTest::newRow("hex") << "&HFF" << 255.0 << "255";
        QTest::newRow("octal") << "&O17" << 15.0 << "15";
        QTest::newRow("empty") << "" << 0.0 << "0";
        QTest::newRow("no number") << "abc" << 0.0 << "0";
        QTest::newRow("sign only") << "-" << 0.0 << "0";
        QTest::newRow("slash stops") << "1/2" << 1.0 << "1";
        // The one row where the two readings differ. Money keeps four decimals, and 0.00005 lies
        // halfway between 0.0000 and 0.0001, so it goes to the even 0.0000, while Val keeps the
        // value.
        QTest::newRow("fifth decimal to even") << "0.00005" << 0.00005 << "0";
        QTest::newRow("exact tenths") << "1500.5" << 1500.5 << "1500.5";
    }
    void val()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QFETCH(QString, amount);
        QCOMPARE(Val(text), expected);
        QCOMPARE(ValMoney(text), core::Money::parse(amount).value());
    }

    void moneyPlainText_data()
    {
        // The text has no grouping and no trailing zeros, but keeps the zero before the point:
        // "0.0025", where NumberText would start with the point.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << "150" << "150";
        QTest::newRow("tenths") << "1500.5" << "1500.5";
        QTest::newRow("four decimals") << "0.0025" << "0.0025";
        QTest::newRow("negative") << "-0.25" << "-0.25";
        QTest::newRow("zero") << "0" << "0";
    }
    void moneyPlainText()
    {
        QFETCH(QString, amount);
        QFETCH(QString, text);
        QCOMPARE(core::Money::parse(amount).value().toPlainString(), text);
    }

    void integerConversion_data()
    {
        QTest::addColumn<double>("value");
        // Both markers lie outside the range of the conversion they stand for, 16 bits for CInt
        // and 32 bits for CLng, so no real result can be mistaken for an overflow. That is also
        // why the second column is a qint64.
        QTest::addColumn<int>("cint");     // -99999 = overflow
        QTest::addColumn<qint64>("clng");  // -9999999999 = overflow
        // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4, -2.5 to -2. FormatNumber rounds
        // halves differently, away from zero.
        QTest::newRow("half to even down") << 2.5 << 2 << qint64(2);
        QTest::newRow("half to even up") << 3.5 << 4 << qint64(4);
        QTest::newRow("negative half") << -2.5 << -2 << qint64(-2);
        QTest::newRow("above half") << 2.51 << 3 << qint64(3);
        QTest::newRow("cint max") << 32767.4 << 32767 << qint64(32767);
        // The range is checked after rounding. 32767.4 becomes 32767 and fits; 32767.5 lies
        // halfway, goes to the even 32768 and is one too many for CInt, though not for CLng.
        QTest::newRow("cint overflow") << 32767.5 << -99999 << qint64(32768);
        QTest::newRow("cint min") << -32768.0 << -32768 << qint64(-32768);
        // The same edge for CLng: the half goes to the even 2147483648, one above the largest
        // 32-bit value.
        QTest::newRow("clng overflow") << 2147483647.5 << -99999 << qint64(-9999999999);
    }
    void integerConversion()
    {
        QFETCH(double, value);
        QFETCH(int, cint);
        QFETCH(qint64, clng);
        if (cint == -99999)
            QVERIFY_THROWS_EXCEPTION(ValueError, CInt(value));
        else
            QCOMPARE(int(CInt(value)), cint);
        if (clng == -9999999999)
            QVERIFY_THROWS_EXCEPTION(ValueError, CLng(value));
        else
            QCOMPARE(qint64(CLng(value)), clng);
    }

    void integerConversionOfText()
    {
        // Blanks around the number are accepted, and 12.5 again rounds to the even 12. The text
        // must be a number as a whole, though: "12abc" and empty text throw here, where Val gives
        // 12 and 0.
        QCOMPARE(int(CInt(QStringLiteral(" 12.5 "))), 12);
        QCOMPARE(int(CLng(QStringLiteral("-7"))), -7);
        QVERIFY_THROWS_EXCEPTION(ValueError, CInt(QStringLiteral("12abc")));
        QVERIFY_THROWS_EXCEPTION(ValueError, CLng(QString()));
        // Written as try and catch because the message is checked as well as the type. 40000 is a
        // valid number, but above 32767.
        try {
            CInt(QStringLiteral("40000"));
            QFAIL("no overflow");
        } catch (const ValueError &e) {
            QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Overflow"));
        }
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // A # prints nothing for a missing digit, but the point stays. 12 therefore gives "12."
        // and zero leaves only ".".
        QTest::newRow("hash point keeps point") << "12" << "#####.##" << "12.";
        QTest::newRow("hash decimals") << "12.5" << "#####.##" << "12.5";
        QTest::newRow("hash rounds") << "3.456" << "#####.##" << "3.46";
        QTest::newRow("hash zero") << "0" << "#####.##" << ".";
        // The places before the point are no limit: five are given, and all seven digits are still
        // printed.
        QTest::newRow("hash wider than pattern") << "1234567.891" << "#####.##" << "1234567.89";
        QTest::newRow("grouped") << "1234.5" << "#,##0.00" << "1,234.50";
        // The exact half .005 goes away from zero to .01, also for a negative number.
        QTest::newRow("grouped millions") << "-1234567.005" << "#,##0.00" << "-1,234,567.01";
        QTest::newRow("grouped zero") << "0" << "#,##0.00" << "0.00";
        QTest::newRow("grouped small") << "0.5" << "#,##0.00" << "0.50";
        QTest::newRow("fixed half away from zero") << "2.345" << "0.00" << "2.35";
        // Rounding leaves zero, and the minus sign must go with it.
        QTest::newRow("fixed negative zero") << "-0.001" << "0.00" << "0.00";
        QTest::newRow("fixed carry") << "9.999" << "0.00" << "10.00";
        QTest::newRow("whole") << "1234.5" << "#,##0" << "1,235";
        QTest::newRow("numeric text from the server") << "1500.0000" << "#,##0.00" << "1,500.00";
        // Text that is not a number comes back unchanged, so a column may mix amounts and remarks.
        QTest::newRow("not a number") << "N/A" << "#,##0.00" << "N/A";
        QTest::newRow("prefix") << "5" << "P #,##0.00" << "P 5.00";
    }
    void numberFormats()
    {
        QFETCH(QString, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(FormatNumber(value, pattern), expected);
    }

    void numberFormatsOfDoubles()
    {
        // 2.345 is 2.34499... in binary; the printed value is the decimal one.
        QCOMPARE(FormatNumber(2.345, QStringLiteral("0.00")), QStringLiteral("2.35"));
        // A double this size must come out in plain digits, not as 1e+06, before the grouping is
        // applied.
        QCOMPARE(FormatNumber(1e6, QStringLiteral("#,##0.00")), QStringLiteral("1,000,000.00"));
        QCOMPARE(Format(QVariant(1234.5), QStringLiteral("#,##0.00")), QStringLiteral("1,234.50"));
        QCOMPARE(Format(QVariant(42), QStringLiteral("0.00")), QStringLiteral("42.00"));
    }

    void dateFormats_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        // Month 12, minute 9 and second 5 all differ, so a pattern that mixes up month and minutes
        // shows at once; the single digits show the padding.
        const QDateTime afternoon(QDate(2026, 12, 14), QTime(16, 9, 5));
        const QDateTime morning(QDate(2026, 3, 2), QTime(0, 7, 0));
        QTest::newRow("date") << afternoon << "mm/dd/yyyy" << "12/14/2026";
        QTest::newRow("date and time") << afternoon << "mm/dd/yyyy hh:mm:ss AM/PM" << "12/14/2026 04:09:05 PM";
        // mm is the month unless it stands next to the time: the first MM gives 12, the one after
        // HH gives the minutes, 09. Without AM/PM in the pattern the hour runs to 23, so 16 stays
        // 16.
        QTest::newRow("file stamp") << afternoon << "MM-DD-YYYY-HHmm" << "12-14-2026-1609";
        QTest::newRow("file stamp morning") << morning << "MM-DD-YYYY-HHmm" << "03-02-2026-0007";
        QTest::newRow("time") << afternoon << "hh:mm AM/PM" << "04:09 PM";
        // Hour 0 is written as 12 with AM, so 00:07 gives 12:07 AM.
        QTest::newRow("midnight is 12 AM") << morning << "hh:mm AM/PM" << "12:07 AM";
        QTest::newRow("long date") << morning << "mmmm dd, yyyy" << "March 02, 2026";
        QTest::newRow("short names") << afternoon << "ddd mmm d yy" << "Mon Dec 14 26";
        QTest::newRow("lower am/pm") << afternoon << "h:nn am/pm" << "4:09 pm";
        // No hour comes before it, but the seconds after it are enough to make mm the minutes: 09,
        // not month 12.
        QTest::newRow("minutes before seconds") << afternoon << "mm:ss" << "09:05";
        // Quoted text is copied as it stands; otherwise its D would be read as a day.
        QTest::newRow("quoted text") << afternoon << "\"Date\" mm/dd" << "Date 12/14";
    }
    void dateFormats()
    {
        QFETCH(QDateTime, value);
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        QCOMPARE(FormatDate(value, pattern), expected);
        // Format must recognise a date inside a QVariant and give the same text as FormatDate.
        QCOMPARE(Format(QVariant(value), pattern), expected);
    }

    void formatOfOtherValues()
    {
        // An empty value gives empty text. Without a pattern a date gets mm/dd/yyyy and plain text
        // stays as it is; with a date pattern, ISO text is read as a date first.
        QCOMPARE(Format(QVariant()), QString());
        QCOMPARE(Format(QVariant(QDate(2026, 12, 14))), QStringLiteral("12/14/2026"));
        QCOMPARE(Format(QVariant(QStringLiteral("H001"))), QStringLiteral("H001"));
        QCOMPARE(Format(QVariant(QStringLiteral("2026-12-14T16:09:00")), QStringLiteral("mm/dd/yyyy hh:mm AM/PM")),
                 QStringLiteral("12/14/2026 04:09 PM"));
    }

    void minutes_data()
    {
        QTest::addColumn<QDateTime>("a");
        QTest::addColumn<QDateTime>("b");
        QTest::addColumn<qint64>("expected");
        const QDate d(2026, 12, 14);
        // Counts the minute marks passed, not the time elapsed: one second across 11:00:00 counts
        // as 1, while 59 seconds within the same minute count as 0.
        QTest::newRow("boundary crossed") << QDateTime(d, QTime(10, 59, 59)) << QDateTime(d, QTime(11, 0, 0)) << qint64(1);
        QTest::newRow("same minute") << QDateTime(d, QTime(11, 0, 0)) << QDateTime(d, QTime(11, 0, 59)) << qint64(0);
        QTest::newRow("over midnight") << QDateTime(d, QTime(23, 30)) << QDateTime(d.addDays(1), QTime(0, 15)) << qint64(45);
        // The sign follows the order of the arguments: negative when the second time is the
        // earlier one.
        QTest::newRow("backwards") << QDateTime(d, QTime(12, 0)) << QDateTime(d, QTime(11, 0)) << qint64(-60);
    }
    void minutes()
    {
        QFETCH(QDateTime, a);
        QFETCH(QDateTime, b);
        QFETCH(qint64, expected);
        QCOMPARE(MinutesBetween(a, b), expected);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole quotient") << 150.0 / 3 << QStringLiteral("50");
        QTest::newRow("below one, no leading zero") << 1.0 / 2 << QStringLiteral(".5");
        QTest::newRow("negative below one") << -0.25 << QStringLiteral("-.25");
        // Fifteen significant digits in all, two before the point and thirteen after.
        QTest::newRow("fifteen significant digits") << 100.0 / 3 << QStringLiteral("33.3333333333333");
        // The sum is stored as 0.30000000000000004; at fifteen digits the tail disappears and the
        // trailing zeros are dropped, leaving .3.
        QTest::newRow("binary noise rounded away") << 0.1 + 0.2 << QStringLiteral(".3");
        QTest::newRow("no grouping") << 1234567.5 << QStringLiteral("1234567.5");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0");
        // These four rows fix both edges of the plain form: 0.0001 is still plain and 0.00001 is
        // not; 999999999999999 has fifteen digits and is plain, while 1E+15 would need sixteen.
        QTest::newRow("small in exponent form") << 0.00001 << QStringLiteral("1E-05");
        QTest::newRow("smallest plain") << 0.0001 << QStringLiteral(".0001");
        QTest::newRow("large in exponent form") << 1e15 << QStringLiteral("1E+15");
        QTest::newRow("largest plain") << 999999999999999.0 << QStringLiteral("999999999999999");
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberText(value), expected);
    }
};

// Nothing here opens a window, so a QCoreApplication is enough and the test runs without a
// display.
QTEST_GUILESS_MAIN(tst_LegacyValues)
#include "tst_legacyvalues.moc"
