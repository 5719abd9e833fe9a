// Enter in the item column of the Post Charges window against the real
// masters: a stock item found by its code or picked from the location's
// list, refused or priced; an other-revenue service refused for cash basis
// or an open tank; what the box takes.

#include "ChargeTestTools.h"
#include "charges/ChargeItemStep.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QTest>

#include <memory>

using chargetest::Cells;
using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

// Runs a statement on the admin connection of the test database, with the values bound to its ?
// marks in order.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// Opens the window for patient IT1 with four departments. The codes match the tbcorevenuecode rows
// seeded in initTestCase(), which is how a department leads to its stock location: PH to PH1, CS
// to CS1, none for MS and OX.
frmCharge *Open()
{
    return chargetest::openPostCharges(QStringLiteral("IT1"), QStringLiteral("HIT1"), QStringLiteral("NICU-1"),
                                       {{QStringLiteral("PH"), QStringLiteral("PHARMACY")},
                                        {QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY")},
                                        {QStringLiteral("MS"), QStringLiteral("MISCELLANEOUS")},
                                        {QStringLiteral("OX"), QStringLiteral("OXYGEN")}});
}

// Enter with the box over row's item cell holding the text.
void EnterItem(frmCharge *w, int row, const QString &dept, const QString &text)
{
    // The grid only grows here and existing rows are kept, so a test can fill row 1 and then row 2
    // in the same window. Rows count from zero, so entering in row 3 needs at least four of them.
    ui::FlexGrid *g = w->mshflexEntry;
    while (g->Rows() <= row)
        g->setRows(g->Rows() + 1);
    // The department goes straight into column 1 and has to be there before Enter, because the
    // same code can mean another stock row and price in another department.
    g->setTextMatrix(row, 1, dept);
    g->setCell(row, 2);
    w->Editor()->EnterCurrentCell();
    // setText() replaces whatever the box held and sends no key events; only the Return below
    // arrives as a key.
    w->txtEntry->setText(text);
    // keyClick() delivers the key synchronously, so the messages and cells can be checked as soon
    // as this function returns. If Enter opens a modal list, the call does not come back until
    // that list closes.
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}


} // namespace

// QtTest calls initTestCase() once, then init() before every test function and again before each
// data row. The database rows seeded at the start are shared by all tests, while the window and
// the settings are renewed each time.
class tst_ChargeItems : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Replaced by init() for each test; this class never deletes it.
    frmCharge *w = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Registration, the main window and the global services come first, since init() opens the
        // window straight after this.
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::StockItemList->DrugsORCSR = false;
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();

        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES "
                             "('PH1', 'PHARMACY', 'P'), ('CS1', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // An existing row keeps its description but has its location and drcr overwritten, so the
        // department-to-location links are the ones the tests rely on.
        Admin(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr) VALUES "
                             "('PH', 'PHARMACY', 'PH1', NULL), ('CS', 'CENTRAL SUPPLY', 'CS1', NULL), "
                             "('MS', 'MISCELLANEOUS', NULL, NULL), ('OX', 'OXYGEN', NULL, NULL) "
                             "ON CONFLICT (revenueid) DO UPDATE SET locationid = excluded.locationid, drcr = excluded.drcr"));
        // '0012' and '12' are separate items, so a code that lost its leading zeros would find the
        // wrong one. '12AB' has a null unrestricted flag, which makes it the stock item refused
        // for cash basis.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus, unrestricted) VALUES "
            "('0012', 'PARACETAMOL DROPS', '100MG/ML', 'A', 1), ('12', 'AMPICILLIN VIAL', '250MG', 'A', 1), "
            "('12AB', 'CEFUROXIME VIAL', '750MG', 'A', NULL), ('ZERO', 'EMPTY SYRUP', '', 'A', 1), "
            "('GZ', 'GAUZE PAD', '', 'A', 1)"));
        // Item 12 is stocked in both locations at different selling prices, 120 in PH1 and 125 in
        // CS1, so the price shows which location was read. Its average cost of 100 differs from
        // both, which keeps cost pricing and selling pricing apart.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) VALUES "
            "('PH1', '0012', 40, 85.5, 60), ('PH1', '12', 10, 120, 100), ('PH1', '12AB', 5, 300, 250), "
            "('PH1', 'ZERO', 0, 40, 30), ('CS1', 'GZ', 100, 12, 8), ('CS1', '12', 10, 125, 100)"));
        // Only admission type 9 gets a markup; stockItemPrice() compares it with type 1.
        Admin(QStringLiteral("INSERT INTO station.tbcomarkup (admissiontypeid, markup) VALUES ('9', 10)"));
        // OXT and OXP share section OX, so openOxygenTank() can show that the refusal hangs on the
        // item and not on the department. MS1 has a null unrestricted flag, the service
        // counterpart of 12AB.
        Admin(QStringLiteral("INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, "
                             "status, ratea, unrestricted) VALUES ('OXT', 'OXYGEN TANK', 'OX', 'A', 500, 1), "
                             "('OXP', 'OXYGEN PIPE', 'OX', 'A', 50, 1), ('MS1', 'DRESSING', 'MS', 'A', 80, NULL)"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, admissiontypeid) "
                             "VALUES ('IT1', true, '1') ON CONFLICT (idnum) DO UPDATE SET okeydrav = true"));
        // Names OXT as the tank item; OXP stays an ordinary service.
        SetParameter(QStringLiteral("DRAVOXTankItemCode"), QStringLiteral("OXT"));
    }

    void cleanupTestCase() { m_main.reset(); }

    // Gives each test a new window and puts back what another test may have changed: the global
    // settings, the patient's account flag and admission type, and the open tank rows. Stock
    // quantities are not reset here.
    void init()
    {
        w = Open();
        QVERIFY(w);
        w->InitEntryGrid();
        modSettings::ClientCode = QString();
        modSettings::AllowZeroOnHand = false;
        modSettings::islistcost = false;
        modSettings::IsShowAmount = true;
        modSettings::AppendDrugDescCharge = false;
        modSettings::isallowopenclosetank = false;
        // True keeps the account off cash basis; cashBasisRestriction() turns it to false for its
        // own run.
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true, admissiontypeid = '1' WHERE idnum = 'IT1'"));
        Admin(QStringLiteral("DELETE FROM station.tbopenclosetank WHERE idnum = 'IT1'"));
    }

    // What counts as a code: text starting with digits is looked up, even with letters after them,
    // while letters, a lone 0 and an empty box open the list.
    void codeOrStockList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("item");
        QTest::newRow("leading zeros are a code") << "0012" << false << "0012";
        QTest::newRow("a number then letters") << "12AB" << false << "12AB";
        QTest::newRow("letters open the list") << "ABC" << true << "";
        QTest::newRow("zero opens the list") << "0" << true << "";
        QTest::newRow("empty opens the list") << "" << true << "";
    }
    void codeOrStockList()
    {
        QFETCH(QString, typed);
        QFETCH(bool, listed);
        QFETCH(QString, item);
        MessageRecorder rec;
        bool opened = false;
        // The handler has to be in place before Enter, because the modal list blocks inside
        // EnterItem() and nothing after that call could close it.
        if (listed)
            testing::whenModal<components::frmListDrugs>([&opened](components::frmListDrugs *l) {
                opened = true;
                testing::click(l->cmdCancel);
            }, 2000);
        EnterItem(w, 1, QStringLiteral("PH"), typed);
        // Checked in both directions: a code must not open the list, and the other texts must.
        QCOMPARE(opened, listed);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), item);
        // The description in column 3 is filled exactly when an item was accepted, so cancelling
        // the list leaves both cells empty.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3).isEmpty(), item.isEmpty());
        QCOMPARE(rec.count(), 0);
    }

    void stockItemPrice_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("listCost");
        QTest::addColumn<QString>("admissionType");
        QTest::addColumn<QStringList>("priced");
        // The three prices are columns 5, 6 and 9. Item 12 costs 100 on average in PH1 and the
        // markup of 10 makes it 110, giving 100, 110, 100. The other rows each change one
        // condition and fall back to the selling price, 120 in all three.
        QTest::newRow("type 9 at average cost plus markup") << "" << true << "9" << QStringList{"100", "110", "100"};
        QTest::newRow("at FUNV the selling price") << "FUNV" << true << "9" << QStringList{"120", "120", "120"};
        QTest::newRow("list cost off") << "" << false << "9" << QStringList{"120", "120", "120"};
        QTest::newRow("another admission type") << "" << true << "1" << QStringList{"120", "120", "120"};
    }
    void stockItemPrice()
    {
        QFETCH(QString, client);
        QFETCH(bool, listCost);
        QFETCH(QString, admissionType);
        QFETCH(QStringList, priced);
        modSettings::ClientCode = client;
        modSettings::islistcost = listCost;
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET admissiontypeid = ? WHERE idnum = 'IT1'"), {admissionType});
        EnterItem(w, 1, QStringLiteral("PH"), QStringLiteral("12"));
        // Besides code and description, an accepted item gets 1 in column 4 and its stock location
        // in column 7.
        QCOMPARE(Cells(w, 1, {2, 3, 4, 7}), (QStringList{"12", "AMPICILLIN VIAL", "1", "PH1"}));
        QCOMPARE(Cells(w, 1, {5, 6, 9}), priced);
        // After an accepted item the current cell moves on to column 4; a refused one stays on
        // column 2, as noStockLeftByCode() checks.
        QCOMPARE(w->mshflexEntry->Col(), 4);
    }

    // With nothing on hand, the item is refused when AllowZeroOnHand is true and accepted without
    // a message when it is false.
    void noStockLeftByCode()
    {
        Admin(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 0 WHERE itemid = '0012'"));
        for (bool on : {true, false}) {
            // Called by hand because QtTest runs init() only once for this function, and the
            // second pass needs an empty grid. The flag is set afterwards, since init() sets it to
            // false.
            init();
            modSettings::AllowZeroOnHand = on;
            MessageRecorder rec;
            EnterItem(w, 1, QStringLiteral("PH"), QStringLiteral("0012"));
            if (on) {
                QCOMPARE(rec.texts(), QStringList{QStringLiteral("There is no stock left for PARACETAMOL DROPS. "
                                                                 "The system can't process the specified item.")});
                // A refusal keeps the row number and the department and empties every cell from
                // column 2 on.
                QCOMPARE(Cells(w, 1, {0, 1}), (QStringList{" 1", "PH"}));
                for (int c = 2; c < w->mshflexEntry->Cols(); ++c)
                    QCOMPARE(w->mshflexEntry->TextMatrix(1, c), QString());
                QCOMPARE(w->mshflexEntry->Col(), 2);
            } else {
                QCOMPARE(rec.count(), 0);
                QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("0012"));
            }
        }
        // Restores the seeded quantity, which init() leaves alone.
        Admin(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 40 WHERE itemid = '0012'"));
    }

    void sameItemTwice()
    {
        MessageRecorder rec;
        EnterItem(w, 1, QStringLiteral("PH"), QStringLiteral("12"));
        QCOMPARE(rec.count(), 0);
        // Enter again on the row's own item is no duplicate.
        EnterItem(w, 1, QStringLiteral("PH"), QStringLiteral("12"));
        QCOMPARE(rec.count(), 0);
        // Under another department the same code is another charge.
        EnterItem(w, 2, QStringLiteral("CS"), QStringLiteral("12"));
        QCOMPARE(rec.count(), 0);
        // 125 is the CS1 price; 120 would mean the row was priced from PH1.
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 5), QStringLiteral("125"));
        // Stale text planted in the description cell, to prove that the duplicate refusal clears
        // it.
        w->mshflexEntry->setTextMatrix(3, 3, QStringLiteral("OLD TEXT"));
        EnterItem(w, 3, QStringLiteral("PH"), QStringLiteral("12"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Can't charge the same Medicine/Supply.")});
        QCOMPARE(w->mshflexEntry->TextMatrix(3, 3), QString());
    }

    // The rule is checked twice: by calling IsCashBasisRestricted() directly, then by entering the
    // item in the grid.
    void cashBasisRestriction_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("stock item, Unrestricted null") << "PH" << "12AB" << true;
        QTest::newRow("stock item, unrestricted") << "PH" << "12" << false;
        QTest::newRow("service, Unrestricted null") << "MS" << "MS1" << true;
        // An item without a master row counts as not restricted and raises no message.
        QTest::newRow("item missing from its master") << "PH" << "NOSUCH" << false;
    }
    void cashBasisRestriction()
    {
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(bool, restricted);
        MessageRecorder rec;
        QCOMPARE(charges::IsCashBasisRestricted(item, dept), restricted);
        QCOMPARE(rec.count(), restricted ? 1 : 0);
        if (restricted)
            QCOMPARE(rec.last().text, QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."));

        // Through the item column, at QVR with the account on cash basis.
        rec.clear();
        // Both conditions are set after init(), which clears the client code and takes the account
        // off cash basis.
        modSettings::ClientCode = QStringLiteral("QVR");
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false WHERE idnum = 'IT1'"));
        // NOSUCH has no master row to price, so it is covered by the direct call alone.
        if (item != QLatin1String("NOSUCH")) {
            EnterItem(w, 1, dept, item);
            // The price in column 5 tells the outcome: empty when the item was refused, filled
            // when it was accepted.
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 5).isEmpty(), restricted);
        }
    }

    void openOxygenTank()
    {
        modSettings::isallowopenclosetank = true;
        // A row with status 1 for this patient and item is what makes the tank count as open.
        // init() deletes it before the next test.
        Admin(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, refnum, status, itemid) "
                             "VALUES ('IT1', 'S1', 1, 'OXT')"));
        MessageRecorder rec;
        EnterItem(w, 1, QStringLiteral("OX"), QStringLiteral("OXT"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Sorry, patient still has an open oxygen tank.")});
        QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QString());
        rec.clear();
        // With the tank still open, another service of the same department goes through.
        EnterItem(w, 2, QStringLiteral("OX"), QStringLiteral("OXP"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 2), QStringLiteral("OXP"));
    }

    void theBoxTakesEightCharactersWithoutQuotes()
    {
        ui::FlexGrid *g = w->mshflexEntry;
        g->setTextMatrix(1, 1, QStringLiteral("PH"));
        g->setCell(1, 2);
        w->Editor()->EnterCurrentCell();
        w->txtEntry->clear();
        w->txtEntry->setFocus();
        // Sent as key presses, unlike the setText() in EnterItem(), because the subject here is
        // what the box accepts while typing. The quote is dropped and the letters around it stay.
        testing::type(w->txtEntry, QStringLiteral("AB'C"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ABC"));
        w->txtEntry->clear();
        // Nine characters typed; the ninth is ignored and the first eight remain.
        testing::type(w->txtEntry, QStringLiteral("123456789"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("12345678"));
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    TestDatabase::setUp();
    int failed = 0;
    {
        tst_ChargeItems items;
        // qExec() returns the number of failed tests, so the sum over the three suites is the exit
        // code and zero means all passed. The braces destroy this test object before the other
        // suites start.
        failed += QTest::qExec(&items, argc, argv);
    }
    failed += chargetest::RunChargeEntryTests(argc, argv);
    failed += chargetest::RunChargeAccountTests(argc, argv);
    return failed;
}

#include "tst_chargeitems.moc"
