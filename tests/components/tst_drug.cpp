// The drug service and the stock item list against the real stock tables:
// exact code search per location, prices by room class, the current item read
// anew, the stock-card line with its bill line inside the caller's
// transaction, and the location's pick list; what the returns ask: the issued
// lines and their pick lists, the unit amount of an issue, the credit memo
// counter, the posted list and the patient of an admission.

#include "components/Patient.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "components/clsListDrugs.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

using components::clsDrugItem;
using components::StockCardLine;
using testing::TestDatabase;

// Each slot calls the component services as the program would and then compares the answers with
// rows written or read directly through the admin connection. Qt Test runs initTestCase first and
// the other slots in declaration order, and a slot ending in _data feeds its rows to the slot of
// the same name. All slots share one seeded database, so a slot that moves stock sets the quantity
// back, and a new slot has to do the same or use codes of its own. Posting goes through core::Db()
// inside a core::Transaction, which keeps its work only when commit is called.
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
        // On-hand quantities, prices and locations here are expected values further down: 40 and
        // 85.5 for 0012, 10 and 120 for 12. OTHER is stocked at PH2 alone, which is what proves
        // that a search or a list stays within its location.
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) VALUES "
            "('PH1', '0012', 40, 85.5, 60), ('PH1', '12', 10, 120, 100), ('PH1', 'OLD1', 3, 50, 40), "
            "('PH1', 'GAUZE', 0, 12, 8), ('PH1', 'P%1', 1, 1, 1), ('PH2', 'OTHER', 5, 5, 5)"));
        // Only item 12 has a price of its own for room class A, 150 against the 120 of its stock
        // row, so the two sources can be told apart.
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvroomclassprice (locationid, itemid, roomclassid, "
                                     "sellingprice) VALUES ('PH1', '12', 'A', 150)"));
        // Ties revenue code PHT to location PH1. A stock card line that names no revenue code is
        // later expected to carry this one.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid) "
                                     "VALUES ('PHT', 'PHARMACY TEST', 'PH1')"));

        // Admission R-1: slip SA issued 5 of item 12, a revocation took 2 back and
        // 1 came back under a credit memo; the pharmacy issued 4 of 0012 against
        // request RQ1 on slip SP, of which 1 waits in a return request (another
        // request was revoked); slip SA also issued 10 gauze pads.
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate, "
            "userid, recordstatus, creditmemonum, requestnum) VALUES "
            "('R-1', 'SA', 'PH1', '12', -5, 1250.50, '2026-12-10 08:00', 'N01', NULL, NULL, NULL), "
            "('R-1', 'SA', 'PH1', '12', 2, -500.20, '2026-12-10 09:00', 'N01', 'D', NULL, NULL), "
            "('R-1', 'SA', 'PH1', '12', 1, -250.10, '2026-12-10 10:00', 'N01', NULL, '0000900', NULL), "
            "('R-1', 'SP', 'PH1', '0012', -4, 480, '2026-12-10 11:00', 'N02', NULL, NULL, 'RQ1'), "
            "('R-1', 'SA', 'PH1', 'GAUZE', -10, 120, '2026-12-10 08:00', 'N01', NULL, NULL, NULL), "
            "('R-2', 'SB', 'PH1', '12', -7, 840, '2026-12-10 08:00', 'N01', NULL, NULL, NULL)"));
        // Only the first request counts against what can still be returned: 4 issued less 1
        // waiting leaves 3. The second has status R, and if it were counted the answer would drop
        // to 1.
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbpharmacommunication (idnum, chargeslip, itemid, creditmemo, qtyissued, "
            "qtyreturned, amount, recordstatus) VALUES ('R-1', 'SP', '0012', '0000950', 4, 1, 120, NULL), "
            "('R-1', 'SP', '0012', '0000951', 4, 2, 240, 'R')"));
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
        // PH1 does carry P%1, so a search that treated the typed text as a LIKE pattern would find
        // it and fail this row.
        QTest::newRow("a pattern is no code") << "P%" << "PH1" << "";
    }
    void codeMatchesAsItStands()
    {
        QFETCH(QString, typed);
        QFETCH(QString, location);
        QFETCH(QString, found);
        clsDrugItem drug;
        // An empty expected code stands for "not found", so one comparison covers both outcomes of
        // the search.
        QCOMPARE(drug.SearchDrug(typed, location), !found.isEmpty());
        if (!found.isEmpty())
            QCOMPARE(drug.DrugCode(), found);
    }

    void currentItemIsTheLastFoundAndReadAnew()
    {
        clsDrugItem drug;
        // With no item found yet there is no current item, and asking for its name raises a
        // DbError instead of answering an empty text.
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
        // The row is changed through the other connection, without telling the drug object.
        // Reading 7 next shows that StockOnHand asks the database each time and keeps no copy from
        // the search.
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 7 WHERE itemid = '0012' AND locationid = 'PH1'"));
        QCOMPARE(drug.Invent.StockOnHand(), 7.0);
        // Puts the shared stock row back to its seeded 40 for the slots that follow.
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 40 WHERE itemid = '0012' AND locationid = 'PH1'"));

        // An inactive item is still found by its code, so callers that must refuse it have to look
        // at Status().
        QVERIFY(drug.SearchDrug(QStringLiteral("OLD1"), QStringLiteral("PH1")));
        QVERIFY(drug.Status());
    }

    void outPatientPriceFallsBackToTheOnePrice_data()
    {
        QTest::addColumn<QVariant>("priceOut");
        QTest::addColumn<double>("in");
        QTest::addColumn<double>("out");
        QTest::newRow("own out-patient price") << QVariant(60.0) << 50.0 << 60.0;
        // An invalid QVariant marks a stock row without an out-patient price. The expected
        // out-patient price is then the ordinary selling price, 50.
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
        // Both data rows insert the same item at the same location, so the stock row left by the
        // first is removed before the next insert. The master row can stay, as its insert ignores
        // a conflict.
        admin.Execute(QStringLiteral("DELETE FROM inventory.tbinvstock WHERE itemid = 'OUTP'"));
        // The missing price is bound as a null of type double and cast to numeric in the
        // statement, so the parameter has a definite type even when it holds no value.
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, "
                                     "sellingpriceout) VALUES ('PH9', 'OUTP', 5, 50, ?::numeric)"),
                      {priceOut.isValid() ? priceOut : QVariant(QMetaType(QMetaType::Double))});
        // The second pass searches without a location. The item is stocked at PH9 alone, so both
        // passes must reach the same row and the same two prices.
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
        // An admission that isn't known is no error for the search: the item is found and priced
        // at the 120 of the stock row, just as for a room class without a price.
        QTest::newRow("unknown admission") << "NONE" << 120.0;
    }
    void admissionTakesItsRoomClassPrice()
    {
        QFETCH(QString, admission);
        QFETCH(double, price);
        clsDrugItem drug;
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1"), QVariant(), admission));
        QCOMPARE(drug.Invent.SellingPriceIn(), price);
        // The same object searches again without an admission. Getting 120 shows that the room
        // class price of the search before is not carried over.
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")));
        QCOMPARE(drug.Invent.SellingPriceIn(), 120.0);
    }

    void stockCardLineWithItsBillLine()
    {
        // The slip number ends in a letter outside ASCII, so the comparison further down also
        // proves that the text survives the way to the database and back. No other slot uses this
        // number, which lets the counts below rely on it alone.
        const QString slip = QStringLiteral("C1234\u00d1");
        QVariantList positions = {QStringLiteral("H001"), QStringLiteral("A-1"), QStringLiteral("12"),
                                  QStringLiteral("12/15/2026 09:30:00 AM"), slip, 2.0, 0, 240.0,
                                  QStringLiteral("N01"), QStringLiteral("TID"), QString(), QStringLiteral("PH1"),
                                  QString(), QStringLiteral("NICU-1"), 1, QStringLiteral("PH"), QStringLiteral("PH"),
                                  QVariant(), QVariant(), QVariant(), QVariant(), QStringLiteral("I"), QVariant(),
                                  QVariant(), QVariant(), 0};
        // The positional form has a fixed length of 26. Meaning depends on place alone, so an
        // entry added or dropped in the middle would shift all that follow: index 4 is the slip, 5
        // the quantity, 7 the amount, 11 the location.
        QCOMPARE(positions.size(), 26);
        const StockCardLine line = StockCardLine::FromPositions(positions);
        QCOMPARE(line.IDNum, QStringLiteral("A-1"));
        QCOMPARE(line.ItemID, QStringLiteral("12"));
        // Null positions must leave these two fields unset, which is different from set but empty.
        QVERIFY(!line.RecordStatus && !line.RevenueID);

        core::Connection &admin = TestDatabase::admin();
        // Counts the lines of this slip in a given table. The table name is put into the text
        // because SQL can't bind an identifier, while the slip is bound as a parameter.
        auto lines = [&admin, &slip](const char *table) {
            return admin.Open(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE refnum = ?").arg(QLatin1String(table)),
                              {slip}).Fields(QStringLiteral("n")).value().toInt();
        };
        clsDrugItem drug;
        {
            // Left without a commit, so the destructor rolls back. Both counts below must then be
            // 0, which shows that AppendStockCard commits nothing by itself and that the stock
            // card and bill lines stand or fall with the caller's transaction.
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
        // Tells an empty text from a null: the line above would pass for either, but the column
        // must hold a value.
        QVERIFY(!card.Fields(QStringLiteral("packageid")).isNull());
        // The call answers the new line's key.
        QVERIFY(sequence > 0);
        QCOMPARE(card.Fields(QStringLiteral("sequencenumber")).value().toLongLong(), sequence);
        // The charge of 2 is an issue: negative on the stock card, beside the charged amount.
        QCOMPARE(card.Fields(QStringLiteral("quantity")).value().toDouble(), -2.0);
        QCOMPARE(card.Fields(QStringLiteral("amount")).value().toDouble(), 240.0);
        // The positions gave no revenue code, so PHT was found through the line's location PH1.
        QCOMPARE(card.text(QStringLiteral("revenueid")).trimmed(), QStringLiteral("PHT"));
        QCOMPARE(card.text(QStringLiteral("dosageid")).trimmed(), QStringLiteral("TID"));
        // The time was passed as month/day/year with AM and must be stored as 15 December 09:30,
        // with day and month not swapped.
        QCOMPARE(card.text(QStringLiteral("at")), QStringLiteral("2026-12-15 09:30"));
        // Stepping past the first row must reach the end, so the slip has exactly one stock card
        // line.
        card.MoveNext();
        QVERIFY(card.EOF_());
        QCOMPARE(lines("billing.tbbilldailybill"), 1);
        QCOMPARE(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")), true);
        // 10 less the 2 charged. The posting that was rolled back must not count, or the stock
        // would stand at 6.
        QCOMPARE(drug.Invent.StockOnHand(), 8.0);
        // Back to 10, which returnLineIsACredit starts from when it expects 12.
        admin.Execute(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 10 WHERE itemid = '12'"));
    }

    // A return is the opposite of an issue: stock up, a credit on the stock
    // card and the bill, the credit memo number on the line.
    void returnLineIsACredit()
    {
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid) "
                                     "VALUES ('PC', 'PHARMACY RETURNS', NULL) ON CONFLICT DO NOTHING"));
        StockCardLine line;
        line.HospNum = QStringLiteral("H001");
        line.IDNum = QStringLiteral("A-1");
        line.ItemID = QStringLiteral("12");
        line.TransDate = QStringLiteral("12/16/2026 14:05:00");
        line.RefNum = QStringLiteral("RET-SLIP");
        // Quantity and amount are handed over as positive numbers for a return too. The signs
        // found in the tables below are set during the posting, so a caller that negated them
        // first would not be passing what is tested here.
        line.Quantity = 2;
        line.Amount = 240;
        line.UserID = QStringLiteral("N01");
        line.LocationID = QStringLiteral("PH1");
        line.ChargeType = QStringLiteral("PC");
        line.RevenueID = QStringLiteral("PC");
        line.CreditMemoNum = QStringLiteral("0000501");
        clsDrugItem drug;
        {
            core::Transaction t(core::Db());
            drug.AppendStockCard(line);
            t.commit();
        }
        core::Recordset card = admin.Open(
            QStringLiteral("SELECT quantity, amount, creditmemonum, revenueid, to_char(transdate, 'HH24:MI') AS at "
                           "FROM inventory.tbinvstockcard WHERE refnum = 'RET-SLIP'"));
        QCOMPARE(card.RecordCount(), 1);
        // The two tables use opposite signs for the quantity. The stock card counts what enters
        // the stock, so 2 returned is +2, while the bill counts what is charged, so it is -2. The
        // amount is -240 in both.
        QCOMPARE(card.Fields(QStringLiteral("quantity")).value().toDouble(), 2.0);
        QCOMPARE(card.Fields(QStringLiteral("amount")).value().toDouble(), -240.0);
        QCOMPARE(card.text(QStringLiteral("creditmemonum")).trimmed(), QStringLiteral("0000501"));
        QCOMPARE(card.text(QStringLiteral("revenueid")).trimmed(), QStringLiteral("PC"));
        // The time was given in the 24-hour form without AM or PM, and that form must be read as
        // well.
        QCOMPARE(card.text(QStringLiteral("at")), QStringLiteral("14:05"));
        core::Recordset bill = admin.Open(QStringLiteral(
            "SELECT quantity, amount FROM billing.tbbilldailybill WHERE refnum = 'RET-SLIP'"));
        QCOMPARE(bill.Fields(QStringLiteral("quantity")).value().toDouble(), -2.0);
        QCOMPARE(bill.Fields(QStringLiteral("amount")).value().toDouble(), -240.0);
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")));
        // The seeded 10 plus the 2 returned.
        QCOMPARE(drug.Invent.StockOnHand(), 12.0);
        admin.Execute(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 10 WHERE itemid = '12'"));
    }

    void issuedLinesLessWhatCameBack()
    {
        clsDrugItem drug;
        // 5 issued less the 2 revoked gives 3. The 1 that came back under a credit memo is not
        // taken off here; it lowers only the returnable quantity, 3 - 1 = 2, in the list below.
        // The 7 issued to R-2 stay out, and blanks around the admission number don't matter.
        QCOMPARE(drug.QuantityIssued(QStringLiteral(" R-1 "), QStringLiteral("12")), 3.0);
        QCOMPARE(drug.QuantityIssued(QStringLiteral("R-1"), QStringLiteral("0012")), 4.0);
        // An item that was not issued and an unknown admission both answer 0, with no error to
        // tell them apart.
        QCOMPARE(drug.QuantityIssued(QStringLiteral("R-1"), QStringLiteral("OLD1")), 0.0);
        QCOMPARE(drug.QuantityIssued(QStringLiteral("NONE"), QStringLiteral("12")), 0.0);

        // The nurse picks from all the admission's medicines, Enter on the second line.
        components::clsIssuedMedicines list;
        QStringList seen;
        // The handler is set up before the call that opens the dialog, because that call blocks
        // until the dialog closes and nothing after it could operate the window.
        testing::whenModal<components::frmIssuedMedicines>([&seen](components::frmIssuedMedicines *w) {
            // List items count from 1, but their columns count from 0.
            for (int i = 1; i <= w->lvwIssued->ListItemCount(); ++i) {
                QStringList line;
                for (int c = 0; c < 5; ++c)
                    line << w->lvwIssued->ListItem(i)->text(c);
                seen << line.join(QLatin1Char('|'));
            }
            // The list opens on its first line, so one Down and then Return choose the second,
            // slip SP with item 0012.
            QTest::keyClick(w->lvwIssued, Qt::Key_Down);
            QTest::keyClick(w->lvwIssued, Qt::Key_Return);
        });
        QCOMPARE(list.ListIssuedbyDrugs(QStringLiteral("R-1"), QStringLiteral("List of Issued Medicines")),
                 QStringLiteral("0012"));
        // The last two columns are issued and returnable quantity. Item 12 shows 3 and 2, item
        // 0012 shows 4 and 3, the latter less the 1 that still waits in a return request. The
        // gauze pads are missing because they are not a drug.
        QCOMPARE(seen, (QStringList{QStringLiteral("SA|12|AMPICILLIN VIAL 250MG|3|2"),
                                    QStringLiteral("SP|0012|PARACETAMOL DROPS 100MG/ML|4|3")}));
        // The call answers only the item code. The slip and the quantities of the chosen line are
        // kept on the list object and must be read before its next call, which replaces them.
        QCOMPARE(list.Chargeslip(), QStringLiteral("SP"));
        QCOMPARE(list.IssuedQuantity(), 4.0);
        QCOMPARE(list.ReturnableQuantity(), 3.0);

        // Supplies of one slip, picked by a double-click; the patient's name whole.
        list.DrugsORCSR = false;
        QLabel name(QStringLiteral(" O'BRIEN, BABY GIRL"));
        QString shownName;
        testing::whenModal<components::frmIssuedMedicines>([&shownName](components::frmIssuedMedicines *w) {
            shownName = w->lblPatient->text();
            QTreeWidgetItem *line = w->lvwIssued->ListItem(1);
            const QRect r = w->lvwIssued->visualItemRect(line);
            testing::click(w->lvwIssued->viewport(), r.center());
            testing::doubleClick(w->lvwIssued->viewport(), r.center());
        });
        // Slip SA holds both item 12 and the gauze pads, and with DrugsORCSR false only the pads
        // are offered. The slip is passed with blanks around it and must still match.
        QCOMPARE(list.ShowList(QStringLiteral("R-1"), QStringLiteral(" SA "), &name), QStringLiteral("GAUZE"));
        // The label's leading blank is gone, and the apostrophe and comma come through unchanged.
        QCOMPARE(shownName, QStringLiteral("O'BRIEN, BABY GIRL"));
        QCOMPARE(list.IssuedQuantity(), 10.0);

        // A list closed without a choice answers "" and forgets the last one.
        testing::whenModal<components::frmIssuedMedicines>(
            [](components::frmIssuedMedicines *w) { QTest::keyClick(w->lvwIssued, Qt::Key_Escape); });
        QCOMPARE(list.ShowList(QStringLiteral("R-1"), QStringLiteral("SA"), &name), QString());
        QCOMPARE(list.Chargeslip(), QString());
        QCOMPARE(list.IssuedQuantity(), 0.0);
    }

    void actualAmountOfAnIssue_data()
    {
        QTest::addColumn<QString>("slip");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("amount");
        // The issue's amount divided by its quantity: 480 / 4 = 120.
        QTest::newRow("480 for 4") << "SP" << "0012" << "120";
        // 1250.50 / 5 = 250.1. Three stock card lines match this slip and item, but only the issue
        // may give a row. The slip is typed in lower case with a trailing blank and is found all
        // the same.
        QTest::newRow("the issue, not its revocation or return") << "sa " << "12" << "250.1";
        QTest::newRow("unknown slip") << "NONE" << "12" << "";
        QTest::newRow("item not on the slip") << "SP" << "12" << "";
    }
    void actualAmountOfAnIssue()
    {
        QFETCH(QString, slip);
        QFETCH(QString, item);
        QFETCH(QString, amount);
        core::Recordset rs = core::Db().Open(
            QStringLiteral("SELECT * FROM inventory.pharma_getactualamount(?, ?)"), {slip, item});
        // An unknown slip, or an item that isn't on it, gives no row at all, so a caller has to
        // check for that before reading the amount.
        QCOMPARE(rs.RecordCount(), amount.isEmpty() ? 0 : 1);
        if (!amount.isEmpty())
            QCOMPARE(rs.text(QStringLiteral("Amount")), amount);
    }

    void postedListByKind()
    {
        clsDrugItem drug;
        // Kind 2 answers issues together with what came back, for drugs only. The gauze pads of
        // the same slip appear in ListPostedCSR further down.
        core::Recordset rs = drug.ListPostedDrugs(QStringLiteral("R-1"), 2);
        QCOMPARE(rs.fieldCount(), 14);
        QStringList rows;
        for (; !rs.EOF_(); rs.MoveNext())
            rows << QStringList{rs.Fields(1).text(), rs.Fields(4).text(), rs.Fields(5).text(), rs.Fields(6).text(),
                                rs.Fields(7).text(), rs.Fields(13).text()}
                        .join(QLatin1Char('|'));
        // Quantities and amounts are shown without sign, so the revocation stored as -500.20 reads
        // 500.20 and only the kind column tells the direction. A line returned under a credit memo
        // shows the memo number in place of the slip, and its slip moves to the remark.
        QCOMPARE(rows, (QStringList{QStringLiteral("SA|12|ISSUED|5|1,250.50|Charge slip SA"),
                                    QStringLiteral("SA|12|ADJUSTED|2|500.20|Revoked from charge slip SA"),
                                    QStringLiteral("0000900|12|Returned|1|250.10|"
                                                   "Credit memo 0000900, returned from charge slip SA"),
                                    QStringLiteral("SP|0012|ISSUED|4|480.00|Charge slip SP, request RQ1")}));
        core::Recordset supplies = drug.ListPostedCSR(QStringLiteral("R-1"), 2);
        QCOMPARE(supplies.RecordCount(), 1);
        QCOMPARE(supplies.Fields(4).text(), QStringLiteral("GAUZE"));
        // A kind outside the known ones is refused with an error and not answered with an empty
        // list.
        QVERIFY_THROWS_EXCEPTION(core::DbError, drug.ListPostedDrugs(QStringLiteral("R-1"), 3));
    }

    void genericAndClassificationOfTheItem()
    {
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvclassification (classificationid, description) "
                                     "VALUES ('I', 'INJECTABLE') ON CONFLICT DO NOTHING"));
        admin.Execute(QStringLiteral(
            "UPDATE inventory.tbinvmaster SET genericname = 'AMPICILLIN', classificationid = 'I' WHERE itemid = '12'"));
        clsDrugItem drug;
        QVERIFY(drug.SearchDrug(QStringLiteral("12"), QStringLiteral("PH1")));
        QCOMPARE(drug.GenericName(), QStringLiteral("AMPICILLIN"));
        QCOMPARE(drug.Classification.ClassificationCode(), QStringLiteral("I"));
        QCOMPARE(drug.Classification.Classification(), QStringLiteral("INJECTABLE"));
        // Moving on to an item without generic name or classification must give empty texts, not
        // those of item 12 from the search before.
        QVERIFY(drug.SearchDrug(QStringLiteral("GAUZE"), QStringLiteral("PH1")));
        QCOMPARE(drug.GenericName(), QString());
        QCOMPARE(drug.Classification.ClassificationCode(), QString());
    }

    // The posting's number: a second station waits for the first one's
    // commit, a rollback gives the number back, a used number is passed over.
    void creditMemoCounter()
    {
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("DELETE FROM inventory.tbinvcreditmemo"));
        admin.Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvcreditmemo (creditmemo, adjustmentslip) VALUES ('0000101', '0000051')"));
        // Marks 0000102 as used on a stock card line, so the counter has a number to pass over
        // after 0000101.
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum) "
                                     "VALUES ('R-9', 'S9', '0000102')"));
        clsDrugItem drug;
        // Reading the current number doesn't take it: TakeCreditMemo below still gets the same
        // 0000101.
        QCOMPARE(drug.Chargeslip.CurrentCreditMemo(), QStringLiteral("0000101"));
        QCOMPARE(drug.Chargeslip.CurrentAdjustmentSlip(), QStringLiteral("0000051"));

        // Declared outside the block because the process must outlive the transaction: it starts
        // while the number is held and can finish only after the commit.
        QProcess other;
        {
            core::Transaction t(core::Db());
            QCOMPARE(drug.Chargeslip.TakeCreditMemo(), QStringLiteral("0000101"));
            // The second station has to be a separate process with its own session. A second call
            // on this connection would belong to the same transaction and would not wait. The
            // options -X, -A and -t skip the startup file and leave the bare number as output.
            other.start(QStringLiteral("psql"),
                        {QStringLiteral("-X"), QStringLiteral("-A"), QStringLiteral("-t"), QStringLiteral("-U"),
                         qEnvironmentVariable("NURSE_TEST_ADMIN"), QStringLiteral("-d"), TestDatabase::databaseName(),
                         QStringLiteral("-c"), QStringLiteral("SELECT inventory.pharma_takecreditmemo()")});
            QVERIFY(other.waitForStarted());
            // Waits until the server reports one session blocked on a lock, instead of sleeping
            // for a guessed time. This query contains the function's name itself, but it isn't
            // waiting for a lock and so doesn't count itself.
            QVERIFY(testing::waitFor([&admin] {
                return admin.Open(QStringLiteral("SELECT count(*) AS n FROM pg_stat_activity WHERE "
                                                 "wait_event_type = 'Lock' AND query LIKE '%pharma_takecreditmemo%'"))
                           .Fields(QStringLiteral("n")).value().toInt() == 1;
            }));
            QCOMPARE(other.state(), QProcess::Running);
            t.commit();
        }
        QVERIFY(other.waitForFinished(10000));
        // 0000101 went to the first station and 0000102 is already used, so the second gets
        // 0000103 and the counter then stands at 0000104.
        QCOMPARE(QString::fromUtf8(other.readAllStandardOutput()).trimmed(), QStringLiteral("0000103"));
        QCOMPARE(drug.Chargeslip.CurrentCreditMemo(), QStringLiteral("0000104"));

        {
            core::Transaction t(core::Db());
            // The block ends without a commit, so 0000104 is taken and then given back, as the
            // next check shows.
            QCOMPARE(drug.Chargeslip.TakeCreditMemo(), QStringLiteral("0000104"));
        }
        QCOMPARE(drug.Chargeslip.CurrentCreditMemo(), QStringLiteral("0000104"));
        // Moves the counter on by one without answering a number, from 0000104 to 0000105.
        drug.Chargeslip.UpdateCreditMemo();
        QCOMPARE(drug.Chargeslip.CurrentCreditMemo(), QStringLiteral("0000105"));

        // A thousand used numbers in a row: none is found and the counter stays.
        admin.Execute(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum) "
                                     "SELECT 'R-9', 'S9', lpad(g::text, 7, '0') FROM generate_series(105, 1104) g"));
        try {
            drug.Chargeslip.TakeCreditMemo();
            QFAIL("a number was taken");
        } catch (const core::DbError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("No unused credit memo number was found.")),
                     qPrintable(e.description()));
        }
        QCOMPARE(drug.Chargeslip.CurrentCreditMemo(), QStringLiteral("0000105"));
    }

    void patientOfAnAdmission()
    {
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcostation (stationid, description) "
                                     "VALUES ('ST9', 'NEONATAL ICU') ON CONFLICT DO NOTHING"));
        admin.Execute(QStringLiteral(
            "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
            "('H-R9', 'O''BRIEN', 'BABY GIRL', 'DELA CRUZ', 'F', '2026-12-01 03:00')"));
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, stationid) "
                                     "VALUES ('R-9', 'H-R9', '2026-12-01 04:00', 'ST9')"));
        // The second visit of the same patient is in the out-patient table. LoadInfo takes only a
        // number, so it has to find admissions in both tables.
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, stationid) "
                                     "VALUES ('R-9B', 'H-R9', '2026-12-15 09:00', 'ST9')"));
        components::Patient patient;
        QVERIFY(!patient.LoadInfo(QStringLiteral("NONE")));
        // Blanks and lower case are accepted in the search, but AdmissionNumber then holds the
        // number as stored, R-9.
        QVERIFY(patient.LoadInfo(QStringLiteral(" r-9 ")));
        QCOMPARE(patient.AdmissionNumber, QStringLiteral("R-9"));
        QCOMPARE(patient.HospitalNumber, QStringLiteral("H-R9"));
        QCOMPARE(patient.Patientname, QStringLiteral("O'BRIEN, BABY GIRL DELA CRUZ"));
        QCOMPARE(patient.StationID, QStringLiteral("ST9"));
        QCOMPARE(patient.Station, QStringLiteral("NEONATAL ICU"));
        // Age is counted up to the admission, not to today: born on 1 December at 03:00 and
        // admitted at 04:00 gives 0 days, and the visit on 15 December gives 14. The expected
        // texts therefore don't change with the day of the run.
        QCOMPARE(patient.Age, QStringLiteral("0 D"));
        QCOMPARE(patient.Sex, QStringLiteral("F"));
        QVERIFY(patient.LoadInfo(QStringLiteral("R-9B")));
        QCOMPARE(patient.AdmissionNumber, QStringLiteral("R-9B"));
        QCOMPARE(patient.Age, QStringLiteral("14 D"));
        QCOMPARE(patient.RoomNumber, QString());
        // A failed load clears the patient loaded before. This differs from SearchDrug, which
        // keeps its last item when a search fails.
        QVERIFY(!patient.LoadInfo(QStringLiteral("R-8B")));
        QCOMPARE(patient.Patientname, QString());
    }

    void stockCardFailureRaisesTheServerText_data()
    {
        // Positions count from 1 here, while the list counts from 0: position 5 is index 4, the
        // slip.
        QTest::addColumn<int>("position");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("creditMemo");
        QTest::addColumn<QString>("text");
        QTest::newRow("no slip") << 5 << QVariant(QString()) << "" << "reference number";
        QTest::newRow("poster not validated here") << 9 << QVariant(QStringLiteral("N99")) << "" << "validated";
        QTest::newRow("return by a poster not validated here")
            << 9 << QVariant(QStringLiteral("N99")) << "0000777" << "validated";
        // The quantity of 0 is tried with a credit memo number, which makes the line a return, and
        // the refusal must say that it has to be above 0.
        QTest::newRow("a return of nothing") << 6 << QVariant(0.0) << "0000777" << "above 0";
        // OTHER exists in the item master but is stocked only at PH2, so posting it at PH1 must
        // fail on the location.
        QTest::newRow("item not at the location") << 3 << QVariant(QStringLiteral("OTHER")) << "" << "not carried";
    }
    void stockCardFailureRaisesTheServerText()
    {
        QFETCH(int, position);
        QFETCH(QVariant, value);
        QFETCH(QString, creditMemo);
        QFETCH(QString, text);
        // Starts with 26 null entries and fills in only what a line needs to be accepted, so the
        // one value replaced below is the cause of the failure.
        QVariantList positions(26);
        positions[1] = QStringLiteral("A-1");
        positions[2] = QStringLiteral("0012");
        positions[4] = QStringLiteral("FAIL-1");
        positions[5] = 1.0;
        positions[7] = 85.5;
        positions[8] = QStringLiteral("N01");
        positions[11] = QStringLiteral("PH1");
        if (!creditMemo.isEmpty())
            positions[17] = creditMemo;
        // Comes last so that the broken value overwrites the good one set above.
        positions[position - 1] = value;
        clsDrugItem drug;
        // Never committed, so whatever the attempt does is rolled back when the slot ends.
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
        // The order is by name, not by code: AMPICILLIN, GAUZE, PARACETAMOL, PERCENT_ITEM. The
        // inactive OLD1 is left out, while the gauze pads are offered although none are on hand.
        QTest::newRow("empty: all the location carries")
            << "" << QStringList{QStringLiteral("12"), QStringLiteral("GAUZE"), QStringLiteral("0012"),
                                 QStringLiteral("P%1")};
        // PERCENT_ITEM would match if the percent sign were a wildcard, so an empty list shows
        // that it is taken literally.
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
            testing::click(w->cmdCancel);
        });
        // Cancelling answers an empty text and leaves the entry as typed, so the caller can tell
        // that nothing was chosen.
        QCOMPARE(list.ShowList(&entry, false, QStringLiteral("PH1")), QString());
        QCOMPARE(seen, offered);
        QCOMPARE(entry.text(), typed);

        // With nothing offered there is no line to choose, so the second half applies only to the
        // other rows.
        if (offered.isEmpty())
            return;
        // Pressing the select button without touching the list takes the first line, so the
        // expected answer is the first code offered.
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *w) { testing::click(w->cmdSelect); });
        QCOMPARE(list.ShowList(&entry, false, QStringLiteral("PH1")), offered.first());
    }
};

// The dialogs need a QApplication, which this macro creates before running the slots. The moc
// output has to be included below because the Q_OBJECT class is declared in a .cpp file, not in a
// header.
QTEST_MAIN(tst_Drug)
#include "tst_drug.moc"
