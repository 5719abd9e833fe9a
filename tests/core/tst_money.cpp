// Fixed-point amounts: reading the server's decimal text, rounding and
// printing, and the range of the money columns that no arithmetic leaves.

#include "core/Money.h"

#include <QTest>

using core::Money;

// Qt Test runs the slots as tests; parse and bounds run once for each row that their _data twin
// adds, so a new case is a new row.
class tst_Money : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        // Units are ten-thousandths, so 1234.5 is expected as 12345000.
        QTest::newRow("plain") << "1234.5" << true << qint64(12345000);
        QTest::newRow("blanks and sign") << " -0.25 " << true << qint64(-2500);
        // 0.00005 is half a unit, a tie between 0 and 1 that goes to the even 0; 0.00015 is 1.5
        // units and goes to 2.
        QTest::newRow("fifth decimal half to even, down") << "0.00005" << true << qint64(0);
        QTest::newRow("fifth decimal half to even, up") << "0.00015" << true << qint64(2);
        // This is 0.50001 units. The digits after the fifth decimal break the tie, so rounding on
        // that digit alone would wrongly give 0.
        QTest::newRow("beyond the half rounds up") << "0.000050001" << true << qint64(1);
        QTest::newRow("largest numeric(18,4)") << "99999999999999.9999" << true << qint64(999999999999999999);
        QTest::newRow("largest, negative") << "-99999999999999.9999" << true << qint64(-999999999999999999);
        // Text that is not a number yields no value, while a number outside the range throws, as
        // textBeyondTheRangeIsRefused checks.
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3" << false << qint64(0);
        QTest::newRow("sign only") << "-" << false << qint64(0);
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, units);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), ok);
        if (ok)
            QCOMPARE(m->units(), units);
    }

    // Beyond numeric(18,4) nothing wraps: the value is refused.
    void bounds_data()
    {
        QTest::addColumn<QString>("a");
        // "x" multiplies by another amount and "n" by a whole number; these are two overloads of
        // times.
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("result");  // empty: refused
        QTest::newRow("one beyond the largest") << "99999999999999.9999" << "+" << "0.0001" << "";
        QTest::newRow("the largest reached") << "99999999999999.9998" << "+" << "0.0001" << "99999999999999.9999";
        QTest::newRow("negative, one beyond") << "-99999999999999.9999" << "-" << "0.0001" << "";
        // The result is 120000000000000, or 1.2e18 units, which a signed 64-bit integer still
        // holds. The limit is therefore the column's, not the integer's.
        QTest::newRow("difference beyond") << "60000000000000" << "-" << "-60000000000000" << "";
        QTest::newRow("negative sum within") << "-60000000000000" << "+" << "10000000000000" << "-50000000000000.0000";
        // 18946744073710 x 100.00 once wrapped to 50000000000044.8384.
        QTest::newRow("product that wrapped") << "18946744073710" << "x" << "100" << "";
        QTest::newRow("product beyond 64 bits") << "99999999999999" << "x" << "99999999999999" << "";
        // The exact product is 100000000000000.0002; one unit less in the first factor gives the
        // largest amount in the next row.
        QTest::newRow("product just beyond") << "33333333333333.3334" << "x" << "3" << "";
        QTest::newRow("product at the largest") << "33333333333333.3333" << "x" << "3" << "99999999999999.9999";
        QTest::newRow("negative product beyond") << "-18946744073710" << "x" << "100" << "";
        QTest::newRow("negative product within") << "-999999999999.99" << "x" << "100" << "-99999999999999.0000";
        QTest::newRow("whole times beyond") << "50000000000000" << "n" << "2" << "";
        QTest::newRow("whole times within") << "49999999999999.9999" << "n" << "2" << "99999999999999.9998";
    }
    void bounds()
    {
        QFETCH(QString, a);
        QFETCH(QString, op);
        QFETCH(QString, b);
        QFETCH(QString, result);
        // Both operands must be in range by themselves, so that only the operation can throw.
        const Money x = Money::parse(a).value();
        const Money y = Money::parse(b).value();
        // Being a lambda, the operation runs inside the macro that expects the exception.
        const auto compute = [&] {
            if (op == QLatin1String("+"))
                return x + y;
            if (op == QLatin1String("-"))
                return x - y;
            // Turns the amount into a plain count: "2" is 20000 units, and divided by Unit that is
            // 2.
            if (op == QLatin1String("n"))
                return x.times(y.roundedToWhole().units() / Money::Unit);
            return x.times(y);
        };
        if (result.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, compute());
            // The compound forms keep the value they had.
            Money kept = x;
            if (op == QLatin1String("+"))
                QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, kept += y);
            else if (op == QLatin1String("-"))
                QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, kept -= y);
            // The range check has to come before the store, or a refused += or -= would leave a
            // changed amount behind.
            QCOMPARE(kept, x);
        } else {
            // Four decimals are printed, so the expected texts need them too, as in
            // -50000000000000.0000.
            QCOMPARE(compute().toString(4), result);
        }
    }

    void textBeyondTheRangeIsRefused()
    {
        // This is one unit above the largest amount.
        QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, Money::parse(QStringLiteral("100000000000000")));
        QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, Money::parse(QStringLiteral("-123456789012345678901234")));
        QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, Money::fromWhole(100000000000000));
        QVERIFY_THROWS_EXCEPTION(core::MoneyOutOfRange, Money::fromUnits(Money::MaxUnits + 1));
        // The second text is 999999999999999999.5 units; the tie goes to the even
        // 1000000000000000000, one too many. For text that is no number, fits answers false and
        // does not throw.
        QVERIFY(Money::fits(QStringLiteral("99999999999999.9999")));
        QVERIFY(!Money::fits(QStringLiteral("99999999999999.99995")));  // rounds beyond
        QVERIFY(!Money::fits(QStringLiteral("18946744073710000")));
        QVERIFY(!Money::fits(QStringLiteral("abc")));
        QCOMPARE(Money::max().toString(4), QStringLiteral("99999999999999.9999"));
    }

    void printingAndRounding()
    {
        QCOMPARE(Money::parse(QStringLiteral("2.345")).value().toString(2), QStringLiteral("2.34"));  // half to even
        QCOMPARE(Money::parse(QStringLiteral("2.355")).value().toString(2), QStringLiteral("2.36"));
        // A negative amount that rounds to zero prints without a minus sign.
        QCOMPARE(Money::parse(QStringLiteral("-0.5")).value().roundedToWhole().toString(0), QStringLiteral("0"));
        QCOMPARE(Money::parse(QStringLiteral("201.5")).value().roundedToWhole().toString(0), QStringLiteral("202"));
        QCOMPARE(Money::fromWhole(7).toSqlText(), QStringLiteral("7.0000"));
        QCOMPARE(Money::parse(QStringLiteral("12.50")).value().times(Money::parse(QStringLiteral("2.5")).value()),
                 Money::parse(QStringLiteral("31.25")).value());
        // Ten additions of 0.1 are exactly 1.
        Money sum;
        // A default Money is zero, and ten times 1000 units is exactly 10000. Binary floating
        // point would end slightly below 1.
        for (int i = 0; i < 10; ++i)
            sum += Money::parse(QStringLiteral("0.1")).value();
        QCOMPARE(sum, Money::fromWhole(1));
    }
};

QTEST_MAIN(tst_Money)
#include "tst_money.moc"
