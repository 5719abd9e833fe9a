// Fixed-point amounts: reading the server's decimal text, rounding and printing.

#include "core/Money.h"

#include <QtTest>

using core::Money;

class tst_Money : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("units");
        QTest::newRow("plain") << "1234.5" << true << qint64(12345000);
        QTest::newRow("blanks and sign") << " -0.25 " << true << qint64(-2500);
        QTest::newRow("fifth decimal half to even, down") << "0.00005" << true << qint64(0);
        QTest::newRow("fifth decimal half to even, up") << "0.00015" << true << qint64(2);
        QTest::newRow("beyond the half rounds up") << "0.000050001" << true << qint64(1);
        QTest::newRow("largest numeric(18,4)") << "99999999999999.9999" << true << qint64(999999999999999999);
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

    void printingAndRounding()
    {
        QCOMPARE(Money::parse(QStringLiteral("2.345")).value().toString(2), QStringLiteral("2.34"));  // half to even
        QCOMPARE(Money::parse(QStringLiteral("2.355")).value().toString(2), QStringLiteral("2.36"));
        QCOMPARE(Money::parse(QStringLiteral("-0.5")).value().roundedToWhole().toString(0), QStringLiteral("0"));
        QCOMPARE(Money::parse(QStringLiteral("201.5")).value().roundedToWhole().toString(0), QStringLiteral("202"));
        QCOMPARE(Money::fromWhole(7).toSqlText(), QStringLiteral("7.0000"));
        QCOMPARE(Money::parse(QStringLiteral("12.50")).value().times(Money::parse(QStringLiteral("2.5")).value()),
                 Money::parse(QStringLiteral("31.25")).value());
        // Ten additions of 0.1 are exactly 1.
        Money sum;
        for (int i = 0; i < 10; ++i)
            sum += Money::parse(QStringLiteral("0.1")).value();
        QCOMPARE(sum, Money::fromWhole(1));
    }
};

QTEST_MAIN(tst_Money)
#include "tst_money.moc"
