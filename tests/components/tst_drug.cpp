// The drug service and the stock item list against the real stock tables:
// exact code search per location, prices by room class, the current item read
// anew, the stock-card line with its bill line inside the caller's
// transaction, and the location's pick list.

#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "support/TestSupport.h"
#include "ui/ListView.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using components::clsDrugItem;
using components::StockCardLine;
using testing::TestDatabase;

class tst_Drug : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, recordstatus) VALUES "
            "('0012', 'PARACETAMOL DROPS', '100MG/ML', true, 'A'), ('12', 'AMPICILLIN VIAL', '250MG', true, 'A'), "
            "('OLD1', 'OLD SYRUP', '', true, 'I'), ('GAUZE', 'GAUZE PAD', '', false, 'A'), "
            "('P%1', 'PERCENT_ITEM', '', true, 'A'), ('OTHER', 'PARACETAMOL ELSEWHERE', '', true, 'A')"));
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) VALUES "
            "('PH1', '0012', 40, 85.5, 60), ('PH1', '12', 10, 120, 100), ('PH1', 'OLD1', 3, 50, 40), "
            "('PH1', 'GAUZE', 0, 12, 8), ('PH1', 'P%1', 1, 1, 1), ('PH2', 'OTHER', 5, 5, 5)"));
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvroomclassprice (locationid, itemid, roomclassid, "
                                     "sellingprice) VALUES ('PH1', '12', 'A', 150)"));
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid) "
                                     "VALUES ('PHT', 'PHARMACY TEST', 'PH1')"));
    }

    void codeMatchesAsItStands_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("found");
        QTest::newRow("leading zeros kept") << "0012" << "PH1" << "0012";
        QTest::newRow("no leading zeros") << "12" << "PH1" << "12";
        QTest::newRow("trailing blanks, other case") << "gauze  " << "PH1" << "GAUZE";
        QTest::newRow("a zero more is another code") << "00012" << "PH1" << "";
        QTest::newRow("not carried at this location") << "OTHER" << "PH1" << "";
        QTest::newRow("another location") << "OTHER" << "PH2" << "OTHER";
        QTest::newRow("a pattern is no code") << "P%" << "PH1" << "";
    }
    void codeMatchesAsItStands()
    {
        QFETCH(QString, typed);
        QFETCH(QString, location);
        QFETCH(QString, found);
        clsDrugItem drug;
        QCOMPARE(drug.SearchDrug(typed, location), !found.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(drug.DrugCode(), found);
    }

    void currentItemIsTheLastFoundAndReadAnew()
    {
        clsDrugItem drug;
        QVERIFY_THROWS_EXCEPTION(core::DbError, drug.DrugName());
        QVERIFY(drug.SearchDrug(QStringLiteral("0012"), QStringLiteral("PH1")));
        QCOMPARE(drug.DrugName(), QStringLiteral("PARACETAMOL DROPS"));
        QCOMPARE(drug.Description(), QStringLiteral("100MG/ML"));
        QVERIFY(!drug.Status());
        QCOMPARE(drug.Invent.StockOnHand(), 40.0);
        QCOMPARE(drug.Invent.SellingPriceIn(), 85.5);
        QCOMPARE(drug.Invent.averagecost(), 60.0);

        // A failed search keeps the item; a stock that moves shows at once.
        QVERIFY(!drug.SearchDrug(QStringLiteral("NONE"), QStringLiteral("PH1")));
        QCOMPARE(drug.DrugCode(), QStringLiteral("0012"));
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 7 WHERE itemid = '0012' AND locationid = 'PH1'"));
        QCOMPARE(drug.Invent.StockOnHand(), 7.0);
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 40 WHERE itemid = '0012' AND locationid = 'PH1'"));

        QVERIFY(drug.SearchDrug(QStringLiteral("OLD1"), QStringLiteral("PH1")));
        QVERIFY(drug.Status());
    }

    void outPatientPriceFallsBackToTheOnePrice_data()
    {
        QTest::addColumn<QVariant>("priceOut");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("own out-patient price") << QVariant(60.0) << 50.0 << 60.0;
        QTest::newRow("none: the one price") << QVariant() << 50.0 << 50.0;
    }
    void outPatientPriceFallsBackToTheOnePrice()
    {
        QFETCH(QVariant, priceOut);
        QFETCH(double, in);
        QFETCH(double, out);
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description) VALUES ('OUTP', 'SPLINT') "
                                     "ON CONFLICT DO NOTHING"));
        admin.Execute(QStringLiteral("DELETE FROM inventory.tbinvstock WHERE itemid = 'OUTP'"));
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, "
                                     "sellingpriceout) VALUES ('PH9', 'OUTP', 5, 50, ?::numeric)"),
                      {priceOut.isValid() ? priceOut : QVariant(QMetaType(QMetaType::Double))});
        for (const QString &location : {QStringLiteral("PH9"), QString()}) {
            clsDrugItem drug;
            QVERIFY(drug.SearchDrug(QStringLiteral("OUTP"), location));
            QCOMPARE(drug.Invent.SellingPriceIn(), in);
            QCOMPARE(drug.Invent.SellingPriceOut(), out);
        }
    }

    void admissionTakesItsRoomClassPrice_data()
    {
        QTest::addColumn<QString>("admission");
        QTest::addColumn<double>("price");
        QTest::newRow("room class with a price") << "A-1" << 150.0;
        QTest::newRow("room class without one") << "A-2" << 120.0;
        QTest::newRow("unknown admission") << "NONE" << 120.0;
    }
    void admissionTakesItsRoomClassPrice()
    {
        QFETCH(QString, admission);
        QFETCH(double, price);
        clsDrugItem drug;
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1"), QVariant(), admission));
        QCOMPARE(drug.Invent.SellingPriceIn(), price);
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")));
        QCOMPARE(drug.Invent.SellingPriceIn(), 120.0);
    }

    void stockCardLineWithItsBillLine()
    {
        const QString slip = QStringLiteral("C1234\u00d1");
        QVariantList positions = {QStringLiteral("H001"), QStringLiteral("A-1"), QStringLiteral("12"),
                                  QStringLiteral("12/15/2026 09:30:00 AM"), slip, 2.0, 0, 240.0,
                                  QStringLiteral("N01"), QStringLiteral("TID"), QString(), QStringLiteral("PH1"),
                                  QString(), QStringLiteral("NICU-1"), 1, QStringLiteral("PH"), QStringLiteral("PH"),
                                  QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("I"), QVariant(),
                                  QVariant(), QVariant(), 0};
        QCOMPARE(positions.size(), 26);
        const StockCardLine line = StockCardLine::FromPositions(positions);
        QCOMPARE(line.IDNum, QStringLiteral("A-1"));
        QCOMPARE(line.ItemID, QStringLiteral("12"));
        QVERIFY(!line.RecordStatus && !line.RevenueID);

        core::Connection &admin = TestDatabase::admin();
        auto lines = [&admin, &slip](const char *table) {
            return admin.Open(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE refnum = ?").arg(QLatin1String(table)),
                              {slip}).Fields(QStringLiteral("n")).value().toInt();
        };
        clsDrugItem drug;
        {
            core::Transaction t(core::Db());
            drug.AppendStockCard(positions);
        }
        QCOMPARE(lines("inventory.tbinvstockcard"), 0);
        QCOMPARE(lines("billing.tbbilldailybill"), 0);

        qint64 sequence = 0;
        {
            core::Transaction t(core::Db());
            sequence = drug.AppendStockCard(positions);
            t.commit();
        }
        core::Recordset card = admin.Open(
            QStringLiteral("SELECT idnum, itemid, refnum, packageid, sequencenumber, quantity, amount, revenueid, "
                           "dosageid, to_char(transdate, 'YYYY-MM-DD HH24:MI') AS at "
                           "FROM inventory.tbinvstockcard WHERE refnum = ?"),
            {slip});
        QVERIFY(!card.EOF_());
        QCOMPARE(card.text(QStringLiteral("idnum")).trimmed(), QStringLiteral("A-1"));
        QCOMPARE(card.text(QStringLiteral("itemid")).trimmed(), QStringLiteral("12"));
        QCOMPARE(card.text(QStringLiteral("refnum")).trimmed(), slip);
        QCOMPARE(card.text(QStringLiteral("packageid")).trimmed(), QString());
        QVERIFY(!card.Fields(QStringLiteral("packageid")).isNull());
        // The call answers the new line's key.
        QVERIFY(sequence > 0);
        QCOMPARE(card.Fields(QStringLiteral("sequencenumber")).value().toLongLong(), sequence);
        // The charge of 2 is an issue: negative on the stock card, beside the charged amount.
        QCOMPARE(card.Fields(QStringLiteral("quantity")).value().toDouble(), -2.0);
        QCOMPARE(card.Fields(QStringLiteral("amount")).value().toDouble(), 240.0);
        QCOMPARE(card.text(QStringLiteral("revenueid")).trimmed(), QStringLiteral("PHT"));
        QCOMPARE(card.text(QStringLiteral("dosageid")).trimmed(), QStringLiteral("TID"));
        QCOMPARE(card.text(QStringLiteral("at")), QStringLiteral("2026-12-15 09:30"));
        card.MoveNext();
        QVERIFY(card.EOF_());
        QCOMPARE(lines("billing.tbbilldailybill"), 1);
        QCOMPARE(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")), true);
        QCOMPARE(drug.Invent.StockOnHand(), 8.0);
        admin.Execute(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 10 WHERE itemid = '12'"));
    }

    void stockCardFailureRaisesTheServerText_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("no slip") << 5 << QVariant(QString()) << "reference number";
        QTest::newRow("poster not validated here") << 9 << QVariant(QStringLiteral("N99")) << "validated";
        QTest::newRow("item not at the location") << 3 << QVariant(QStringLiteral("OTHER")) << "not carried";
    }
    void stockCardFailureRaisesTheServerText()
    {
        QFETCH(int, position);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QVariantList positions(26);
        positions[1] = QStringLiteral("A-1");
        positions[2] = QStringLiteral("0012");
        positions[4] = QStringLiteral("FAIL-1");
        positions[5] = 1.0;
        positions[7] = 85.5;
        positions[8] = QStringLiteral("N01");
        positions[11] = QStringLiteral("PH1");
        positions[position - 1] = value;
        clsDrugItem drug;
        core::Transaction t(core::Db());
        try {
            drug.AppendStockCard(positions);
            QFAIL("the line was written");
        } catch (const core::DbError &e) {
            QVERIFY2(e.description().contains(text), qPrintable(e.description()));
        }
    }

    void stockListOffersTheLocationsItems_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("begins with, by name") << "para" << QStringList{QStringLiteral("0012")};
        QTest::newRow("empty: all the location carries")
            << "" << QStringList{QStringLiteral("12"), QStringLiteral("GAUZE"), QStringLiteral("0012"),
                                 QStringLiteral("P%1")};
        QTest::newRow("a wildcard is a letter") << "perc%" << QStringList{};
        QTest::newRow("an underscore too") << "percent_" << QStringList{QStringLiteral("P%1")};
    }
    void stockListOffersTheLocationsItems()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, offered);
        components::clsListDrugs list;
        list.DrugsORCSR = false;
        QLineEdit entry(typed);
        QStringList seen;
        testing::whenModal<components::frmListDrugs>([&seen](components::frmListDrugs *w) {
            for (int i = 1; i <= w->lvwItems->ListItemCount(); ++i)
                seen << w->lvwItems->ListItem(i)->text(0);
            w->cmdCancel->click();
        });
        QCOMPARE(list.ShowList(&entry, false, QStringLiteral("PH1")), QString());
        QCOMPARE(seen, offered);
        QCOMPARE(entry.text(), typed);

        if (offered.isEmpty())
            return;
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *w) { w->cmdSelect->click(); });
        QCOMPARE(list.ShowList(&entry, false, QStringLiteral("PH1")), offered.first());
    }
};

QTEST_MAIN(tst_Drug)
#include "tst_drug.moc"
