// Revenue, inventory and credit-memo helpers against the real server.

#include "LookupTestSupport.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/modRevenue.h"
#include "support/TestSupport.h"

#include <QTest>

using core::Db;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {
// Values are bound to the question marks in the statement, in order; an empty QVariant among them
// is stored as Null.
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}
} // namespace

// The tests share one database and some process-wide state: the label writer, the
// FifteenCSlipFormat parameter and core::RevenueLocationID. cleanup resets the first two, the
// location test clears the third itself, and changed tables are put back or emptied within the
// tests that need it.
class tst_modRevenue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }
    // Qt Test calls this after every test and after every data row, also when a check has failed.
    void cleanup()
    {
        // The writer set by a test holds a reference to that test's local list, so it must not
        // outlive the test.
        core::SetNextChargeSlipLabelWriter({});
        // Otherwise a row with the format on would pass it to whatever runs next.
        testing::SetParameter(QStringLiteral("FifteenCSlipFormat"), QString());
    }

    void arCodesAndInventoryTypes()
    {
        // The code is found by revenue, station and a third key together; blanks around the first
        // and the last are ignored.
        QCOMPARE(modGlobals::GetARCode(QStringLiteral(" PH "), QStringLiteral("DRA"), QStringLiteral(" 1")),
                 QStringLiteral("AR-PH-1"));
        // Changing only the third key, or only the station as in the next line, already finds
        // nothing and answers an empty text.
        QCOMPARE(modGlobals::GetARCode(QStringLiteral("PH"), QStringLiteral("DRA"), QStringLiteral("2")), QString());
        QCOMPARE(modGlobals::GetARCode(QStringLiteral("PH"), QStringLiteral("ICU"), QStringLiteral("1")), QString());
        QCOMPARE(modGlobals::GetInventoryType(QStringLiteral(" CSR ")), QStringLiteral("C"));
        QCOMPARE(modGlobals::GetInventoryType(QStringLiteral("NOTYPE")), QString());
        QCOMPARE(modGlobals::GetInventoryType(QStringLiteral("NOWHERE")), QString());
    }

    void nextChargeSlipIsShownOnTheMainWindow()
    {
        QStringList writes;
        // The label is replaced by a list, so the test can see both what was written and whether
        // anything was written at all.
        core::SetNextChargeSlipLabelWriter([&writes](const QString &t) { writes << t; });
        modGlobals::ShowNextChargeSlip();
        QCOMPARE(writes.last(), QStringLiteral("10452"));
        admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        // The earlier write of 10452 has to go, or the emptiness check below would fail for the
        // wrong reason.
        writes.clear();
        modGlobals::ShowNextChargeSlip();
        QVERIFY(writes.isEmpty());   // no counter: the label stays as it is
        // This puts back the counter with the number the first check read.
        admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip) VALUES (10452)"));
    }

    // All four tables are filled for each row, so only the number asked for and the format switch
    // decide. CA-103 exists solely as a cash assessment and counts as used only with the switch
    // on; C-999 is in none of the tables.
    void referenceNumbersInUse_data()
    {
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<QString>("refNum");
        QTest::addColumn<bool>("used");
        QTest::newRow("daily bill") << false << " C-100 " << true;
        QTest::newRow("out-patient bill") << false << "C-101" << true;
        QTest::newRow("stock card") << false << "C-102" << true;
        QTest::newRow("cash assessment, format off") << false << "CA-103" << false;
        QTest::newRow("cash assessment, format on") << true << "CA-103" << true;
        QTest::newRow("unused, format on") << true << "C-999" << false;
    }
    void referenceNumbersInUse()
    {
        QFETCH(bool, fifteen);
        QFETCH(QString, refNum);
        QFETCH(bool, used);
        admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, amount) VALUES ('A-1', 'C-100', 10)"));
        admin(QStringLiteral("INSERT INTO billing.tbbillopdailyout (idnum, refnum, amount) VALUES ('O-1B', 'C-101', 10)"));
        admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum) VALUES ('A-1', 'C-102')"));
        admin(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, amount) VALUES ('A-2', 'CA-103', 10)"));
        // An empty parameter means the format is off.
        testing::SetParameter(QStringLiteral("FifteenCSlipFormat"), fifteen ? QStringLiteral("1") : QString());
        QCOMPARE(modGlobals::IsRefNumUsed(refNum), used);
        // The next data row inserts the same records again, so the tables are emptied here.
        admin(QStringLiteral("DELETE FROM billing.tbbilldailybill"));
        admin(QStringLiteral("DELETE FROM billing.tbbillopdailyout"));
        admin(QStringLiteral("DELETE FROM inventory.tbinvstockcard"));
        admin(QStringLiteral("DELETE FROM billing.tbcashassessment"));
    }

    void creditMemoLinesPerWorkstation()
    {
        // Asked before the stock card exists, this shows that the later yes comes from that card.
        QVERIFY(!modGlobals::IsCreditMemoUsed(QStringLiteral("CM-1")));
        admin(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum) VALUES ('A-1', 'C-5', 'CM-1')"));
        QVERIFY(modGlobals::IsCreditMemoUsed(QStringLiteral(" CM-1 ")));

        // At 95 characters the text is five longer than what is kept, so the stored description
        // shows the cut at 90.
        const QString longText = QString(95, QLatin1Char('X'));
        // The negative quantity has to survive as it is, and the amount keeps its third decimal:
        // 125.255 is read back as 125.2550.
        modGlobals::AppendCreditMemo(QStringLiteral("N01"), QStringLiteral("CM-1"), longText, -2.5,
                                     core::Money::parse(QStringLiteral("125.255")).value(), QStringLiteral("C-5"), 0,
                                     QStringLiteral("A-1"));
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT description, quantity, amount, chargeslip, qtyissued, idnum, userid, hostname "
            "FROM inventory.tbinvcmprint"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("description")), QString(90, QLatin1Char('X')));
        QCOMPARE(rs.Fields(QStringLiteral("quantity")).toDouble(), -2.5);
        QCOMPARE(rs.text(QStringLiteral("amount")), QStringLiteral("125.2550"));
        QCOMPARE(rs.text(QStringLiteral("chargeslip")), QStringLiteral("C-5"));
        QCOMPARE(rs.Fields(QStringLiteral("qtyissued")).toInt(), 0);
        // The line carries the name of the workstation that wrote it, which the erasing below
        // depends on.
        QCOMPARE(rs.text(QStringLiteral("hostname")), core::WorkstationName());

        // Another workstation's lines of the same memo stay.
        admin(QStringLiteral("INSERT INTO inventory.tbinvcmprint (hostname, userid, refnum, idnum, description) "
                             "VALUES ('OTHER-PC', 'N01', 'CM-1', 'A-1', 'theirs')"));
        // Both lines have the same user, admission and memo and differ only in the host name. If
        // the erasing ignored the host, it would remove the line of OTHER-PC as well.
        modGlobals::EraseCreditMemo(QStringLiteral("N01"), QStringLiteral("A-1"), QStringLiteral("CM-1"));
        rs = TestDatabase::admin().Open(QStringLiteral("SELECT description FROM inventory.tbinvcmprint"));
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text(QStringLiteral("description")), QStringLiteral("theirs"));
    }

    void doctorBillsAndSections()
    {
        QVERIFY(modGlobals::HasDoctorBill(QStringLiteral(" D01 ")));
        // An amount of zero does not count as a bill.
        admin(QStringLiteral("UPDATE build_file.tbcodoctorbill SET amount = 0 WHERE doctorid = 'D01'"));
        QVERIFY(!modGlobals::HasDoctorBill(QStringLiteral("D01")));
        // The amount is raised again in the same statement, so that only the status can be the
        // reason for the next no.
        admin(QStringLiteral("UPDATE build_file.tbcodoctorbill SET amount = 500, status = 0 WHERE doctorid = 'D01'"));
        QVERIFY(!modGlobals::HasDoctorBill(QStringLiteral("D01")));
        // The row is left with an amount of 500 and status 1, so it counts as a bill again.
        admin(QStringLiteral("UPDATE build_file.tbcodoctorbill SET status = 1 WHERE doctorid = 'D01'"));

        QVERIFY(modGlobals::IsNRSectionPRC(QStringLiteral("NR01")));     // "  PRC  " stored with blanks
        QVERIFY(!modGlobals::IsNRSectionPRC(QStringLiteral("NR02")));
        QVERIFY(!modGlobals::IsNRSectionPRC(QStringLiteral("OT01")));    // PRC, but not in the NR section
        QVERIFY(!modGlobals::IsNRSectionPRC(QStringLiteral("NONE")));
    }

    // The return value tells whether a location was found, and the global is written only on
    // success. After the three misses it still holds PHARM, so a caller must check the result
    // before using it. The next hit, for CS, replaces it.
    void revenueLocationKeepsTheLastOneFound()
    {
        // The variable is global, so it is cleared to prove that the first call sets it.
        core::RevenueLocationID.clear();
        QVERIFY(modGlobals::GetRevenueLocation(QStringLiteral(" PH ")));
        QCOMPARE(core::RevenueLocationID, QStringLiteral("PHARM"));
        QVERIFY(!modGlobals::GetRevenueLocation(QStringLiteral("MS")));   // empty location
        QVERIFY(!modGlobals::GetRevenueLocation(QStringLiteral("OX")));   // Null location
        QVERIFY(!modGlobals::GetRevenueLocation(QStringLiteral("ZZ")));   // no row
        QCOMPARE(core::RevenueLocationID, QStringLiteral("PHARM"));
        QVERIFY(modGlobals::GetRevenueLocation(QStringLiteral("CS")));
        QCOMPARE(core::RevenueLocationID, QStringLiteral("CSR"));
    }

    void revenueKindsReportTheirErrors()
    {
        // Both answers, yes and no, have to come without a message while the table is there.
        MessageRecorder box;
        QVERIFY(modGlobals::IsRevenueDRCRP(QStringLiteral("MS")));
        QVERIFY(!modGlobals::IsRevenueDRCRP(QStringLiteral("PH")));
        QVERIFY(modGlobals::IsPharmacyRevenue(QStringLiteral("PH")));
        QVERIFY(!modGlobals::IsPharmacyRevenue(QStringLiteral("CS")));
        QCOMPARE(box.count(), 0);
        // Renaming the table makes each look-up on it fail. The two yes/no questions catch the
        // error and answer false, while GetRevenueLocation lets it through.
        admin(QStringLiteral("ALTER TABLE build_file.tbcorevenuecode RENAME TO gone"));
        QVERIFY(!modGlobals::IsRevenueDRCRP(QStringLiteral("MS")));
        QVERIFY(!modGlobals::IsPharmacyRevenue(QStringLiteral("PH")));
        QVERIFY_THROWS_EXCEPTION(core::DbError, modGlobals::GetRevenueLocation(QStringLiteral("PH")));
        admin(QStringLiteral("ALTER TABLE build_file.gone RENAME TO tbcorevenuecode"));
        // One box for each of the two questions; the exception from GetRevenueLocation adds none.
        QCOMPARE(box.count(), 2);
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
    }

    // The value is a code for the row to store: "none" stores no row, an empty text stores Null,
    // and anything else is turned into a number. Of these only 1 switches it on.
    void inventorySwitch89_data()
    {
        QTest::addColumn<QString>("value");   // "none": no row
        QTest::addColumn<bool>("on");
        QTest::newRow("missing") << "none" << false;
        QTest::newRow("null") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("one") << "1" << true;
    }
    void inventorySwitch89()
    {
        QFETCH(QString, value);
        QFETCH(bool, on);
        // Starting from an empty table leaves at most the one row under test.
        admin(QStringLiteral("DELETE FROM inventory.tbinvswitch"));
        if (value != QLatin1String("none"))
            admin(QStringLiteral("INSERT INTO inventory.tbinvswitch VALUES ('89', ?)"),
                  {value.isEmpty() ? QVariant() : QVariant(value.toInt())});
        QCOMPARE(modGlobals::GetInventorySwitch89(), on);
    }
};

QTEST_MAIN(tst_modRevenue)
#include "tst_modRevenue.moc"
