// The keys of the Post Charges entry box against the real masters, typed as
// the nurse types them: the department code, the quantity with its stock,
// markup, oxygen, stat/holiday and doctors' meal rules, the unit price with
// its floor and supervisor, where a line ends, Up and Down; and the item
// column's remaining branches (dosage, rate letters, fee picker, formulary,
// zero price, meal rows).

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "support/BadInput.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using chargetest::Cells;
using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

// Runs on the test database's admin connection, so seeding and mid-test changes do not pass
// through the window. Values fill the `?` placeholders in order.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// Both refusals are compared letter for letter by the oxygen test and by quantityRefused, so a
// change of wording in the window has to be made here too.
const QString kZero = QStringLiteral("Quantity should be greater than zero(0).");
const QString kWhole = QStringLiteral("You are only allowed to enter whole number for quantity.");

frmCharge *Open()
{
    // The departments given here are the ones the tests type in column 1. Each code also has a row
    // in build_file.tbcorevenuecode, seeded by initTestCase; a code added to one list needs the
    // other. The pointer can be null, which init checks before using it.
    return chargetest::openPostCharges(QStringLiteral("IT1"), QStringLiteral("HIT1"), QStringLiteral("NICU-1"),
                                       {{QStringLiteral("PH"), QStringLiteral("PHARMACY")},
                                        {QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY")},
                                        {QStringLiteral("MS"), QStringLiteral("MISCELLANEOUS")},
                                        {QStringLiteral("OX"), QStringLiteral("OXYGEN")},
                                        {QStringLiteral("DR"), QStringLiteral("DOCTORS' FEES")},
                                        {QStringLiteral("NR"), QStringLiteral("NURSING")}});
}

// The key goes straight to the entry box, whichever cell the grid has current. The box's own key
// handling then decides where the grid moves.
void Press(frmCharge *w, Qt::Key key) { QTest::keyClick(w->txtEntry, key); }

// The nurse's text in the box, then Enter.
void Type(frmCharge *w, const QString &text)
{
    // setText replaces the whole content without any key press, so it skips the filtering of
    // single characters. Tests about which characters the box takes must use testing::type or
    // TypeKeys instead.
    w->txtEntry->setText(text);
    Press(w, Qt::Key_Return);
}

// Department and item of a row typed into its first two cells.
void EnterLine(frmCharge *w, int row, const QString &dept, const QString &item)
{
    // Leaves the grid wherever the item's Enter took it: column 4 for an accepted item, column 2
    // for several refusals, column 1 when the row was emptied. Callers check that place
    // themselves, since no failure is reported from here for a refused item.
    ui::FlexGrid *g = w->mshflexEntry;
    // A line may be entered below one that was never completed, and only a completed line gets a
    // new row by itself. The missing rows are therefore added first.
    while (g->Rows() <= row)
        g->setRows(g->Rows() + 1);
    // setCell only moves the grid's current cell; EnterCurrentCell then puts the entry box on it
    // with the cell's text. Tests that move by hand need both steps, in this order.
    g->setCell(row, 1);
    w->Editor()->EnterCurrentCell();
    Type(w, dept);
    // An accepted department moves on to the item column. Without that move the item code would be
    // typed over the department. A failed QCOMPARE returns from this helper only, so the calling
    // test runs on and may report further failures that follow from this one.
    QCOMPARE(g->Col(), 2);
    Type(w, item);
}


// The point's x is the row and its y the column, so QPoint(2, 1) means row 2, column 1. One
// comparison then covers both, and a failure prints both.
QPoint Place(frmCharge *w) { return {w->mshflexEntry->Row(), w->mshflexEntry->Col()}; }

// The PSI dialog answered: "close" leaves it without a reading, otherwise
// the tank's initial and last readings are saved.
void AnswerPSI(const QString &initial, const QString &last)
{
    // Must be called before the Enter that opens the dialog, because the modal dialog holds up
    // that call until it is answered. The handler runs after this function has returned, which is
    // why both readings are captured by value.
    testing::whenModal<frmPSIReading>([initial, last](frmPSIReading *d) {
        if (initial == QLatin1String("close")) {
            testing::click(d->lblExit[0]);
            return;
        }
        // The tank number is typed and confirmed with Enter before the readings are filled in. The
        // readings are then set directly, and lblExit[1] saves them, while lblExit[0] above leaves
        // without saving.
        d->txtTank->setFocus();
        testing::type(d->txtTank, QStringLiteral("1999"));
        QTest::keyClick(d->txtTank, Qt::Key_Return);
        d->txtInitialReading->setText(initial);
        d->txtLastReading->setText(last);
        testing::click(d->lblExit[1]);
    });
}

// The meals popup answered with an amount (empty: as shown), counting its showings.
void AnswerMeal(const QString &amount, int *shown)
{
    // Armed before the quantity is typed, like the PSI answer. The counter is a pointer into the
    // calling test, so that variable has to live until the popup has been answered.
    testing::whenModal<frmMeals>([amount, shown](frmMeals *popup) {
        ++*shown;
        if (!amount.isEmpty())
            popup->txtAmount->setText(amount);
        // With an empty amount the popup is confirmed untouched, which lets a test show that the
        // meal already on the row is offered again and kept.
        testing::click(popup->cmdOK);
    });
}

// Waits out a dialog that must not appear; true when it did.
template <typename T>
bool Appeared(const std::function<void()> &action)
{
    // The flag is shared between this function and the handler, so it stays valid however late the
    // handler is released.
    auto seen = std::make_shared<bool>(false);
    testing::whenModal<T>([seen](T *d) {
        *seen = true;
        // Closing the unexpected dialog ends its modal loop. Otherwise the action would never
        // return and the test would hang instead of failing.
        d->done(QDialog::Rejected);
    }, 300);
    action();
    // The wait of 350 ms outlasts the 300 ms for which the handler watches. A dialog that opens
    // slightly late is still seen, and no watcher is left over to close a dialog of the next step.
    QTest::qWait(350);
    return *seen;
}

} // namespace

// All tests share one database, seeded once, and settings that are global. init puts the settings,
// the grid and the admission type of IT1 back before each test, and cleanup clears the parameters
// and the list chooser after it. A test that changes anything else has to restore it itself, as
// anErrorIsShownAndTheWindowStays does with the stock row.
class tst_ChargeEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Set again by init for each test. The window can be gone by the time cleanup runs, so cleanup
    // asks charges::ChargeWindow() before it uses this pointer.
    frmCharge *w = nullptr;

private Q_SLOTS:
    // Seeds the masters for the whole suite. Most inserts skip rows that are already there, so the
    // amounts expected below hold only if existing rows with the same keys carry the same values.
    void initTestCase()
    {
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        // The signed-in nurse is N01, the same user who later approves a price as supervisor and
        // confirms the save. The row in station.tbnurseuserrights at the end of this function
        // gives that user the rights.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
        core::StationCode = QStringLiteral("DRA");
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();

        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES "
                             "('PH1', 'PHARMACY', 'P'), ('CS1', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // Unlike most of the seeds, this one overwrites existing rows, because the location and
        // drcr of a department decide how its items are found and priced. PH and CS point to the
        // stock locations inserted above; the others have no location. DR is the only one with a
        // drcr value.
        Admin(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid) "
            "VALUES ('PH', 'PHARMACY', 'PH1', NULL, 'PH'), ('CS', 'CENTRAL SUPPLY', 'CS1', NULL, NULL), "
            "('MS', 'MISCELLANEOUS', NULL, NULL, NULL), ('OX', 'OXYGEN', NULL, NULL, NULL), "
            "('DR', 'DOCTORS FEES', NULL, 'P', NULL), ('NR', 'NURSING', NULL, NULL, NULL) "
            "ON CONFLICT (revenueid) DO UPDATE SET locationid = excluded.locationid, drcr = excluded.drcr, "
            "stockcardrevenueid = excluded.stockcardrevenueid"));
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus, unrestricted) VALUES "
            "('501', 'AMOXICILLIN SYRUP', '', 'A', 1), ('502', 'COTTON BALLS', '', 'A', 1), "
            "('505', 'CEFALEXIN DROPS', '', 'A', 1), ('509', 'BRAND X TABLET', '', 'A', 1) ON CONFLICT DO NOTHING"));
        // The quantities on hand are chosen for the stock tests. Item 501 has 10, so 10 passes and
        // 12 fails; 502 has 100, so 50 passes where 501 refuses it; 505 has 5, between the dosage
        // frequencies 3 and 6.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) VALUES "
            "('PH1', '501', 10, 100, 100), ('PH1', '502', 100, 5, 4), ('PH1', '505', 5, 50, 40), "
            "('PH1', '509', 30, 25, 20) ON CONFLICT DO NOTHING"));
        // Only 501 is on the formulary list. Item 509 must stay off it, since formulary() relies
        // on it being questioned or refused.
        Admin(QStringLiteral("INSERT INTO build_file.tbcopnf (itemid, description) VALUES ('501', 'AMOXICILLIN') "
                             "ON CONFLICT DO NOTHING"));
        // The markup applies to admission type 9 alone. IT1 normally has type 1, so amounts are
        // plain quantity times price except in amountOfTheQuantity, which switches the type.
        Admin(QStringLiteral("INSERT INTO station.tbcomarkup (admissiontypeid, markup) VALUES ('9', 10) "
                             "ON CONFLICT DO NOTHING"));
        // The chooser answers by position in a list sorted by description. "EVERY 4 HOURS" comes
        // before "THREE TIMES A DAY", so index 0 is Q4 and index 1 is TID. A further dosage seeded
        // here can shift both.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                             "('TID', 'THREE TIMES A DAY', 3), ('Q4', 'EVERY 4 HOURS', 6) ON CONFLICT DO NOTHING"));
        // HM1 has a different price in each rate column (100, 60 and 70), so the price that
        // appears on the line shows which column was read. SV1 has the same price in all three,
        // which keeps the tests that use it independent of the rate letter.
        Admin(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, status, ratea, "
            "ratef, rateh, unrestricted) VALUES ('SV1', 'NEBULIZATION', 'MS', 'A', 100, 100, 100, 1), "
            "('HM1', 'SUCTIONING', 'MS', 'A', 100, 60, 70, 1), ('ZP', 'FREE SERVICE', 'MS', 'A', 0, 0, 0, 1), "
            "('OX1', 'OXYGEN TANK', 'OX', 'A', 40, 40, 40, 1), ('NRM', 'DOCTORS MEAL', 'NR', 'A', 100, 100, 100, 1) "
            "ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate) VALUES "
                             "('X', 'EXTRA', 0) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description) "
                             "VALUES ('RX-1', 'X', 'DRA', 0, 'EXTRA ROOM') ON CONFLICT DO NOTHING"));
        // These class rates differ from each other and from the rates on HM1 itself: 90 and 80 for
        // class A, 95 and 85 for class X. rateLetter can therefore tell a class rate from a plain
        // one, and the HMO rate from the ordinary one.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate) "
                             "VALUES ('MS', 'HM1', 'A', 90, 80), ('MS', 'HM1', 'X', 95, 85) ON CONFLICT DO NOTHING"));
        // Admission 12345 is billed to account HMO1, while IT1 is billed to its own hospital
        // number. That account is what separates the HMO rows of rateLetter from the others. The
        // out-patient 12345B below uses the same HMO account.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                             "stationid) VALUES ('IT1', 'H001', '2026-12-10 06:40', 'NICU-1', 'H001', 'DRA'), "
                             "('12345', 'H001', '2026-12-10 06:40', 'NICU-1', 'HMO1', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, accountnum, stationid) "
                             "VALUES ('12345B', 'H001', '2026-12-15 09:00', 'HMO1', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, admissiontypeid) VALUES "
                             "('IT1', true, '1'), ('12345', true, '1') ON CONFLICT (idnum) DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, eligible) "
                             "VALUES ('IT1', '11-0000001-1', true) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) VALUES "
                             "('DF1', 'ROXAS', 'MIGUEL'), ('DF2', 'BELTRAN', 'ISABEL'), ('DR9', 'SANTOS', 'JUAN') "
                             "ON CONFLICT DO NOTHING"));
        // DF1 has three fees, so the picker has something to choose from, and the third has a
        // fraction that would show up any rounding. DR9 gets none here, only a rate in the next
        // table, which the tests use both where that rate serves and where it does not.
        Admin(QStringLiteral("INSERT INTO build_file.tbcodoctorbill (doctorid, description, amount, status) VALUES "
                             "('DF1', 'CONSULTATION', 2500, 1), ('DF1', 'ATTENDING FEE', 800, 1), "
                             "('DF1', 'RESUSCITATION', 1500.5, 1), ('DF2', 'NEWBORN EXAM', 950, 1)"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcodoctorrate (doctorid, rateclass, amount) "
                             "VALUES ('DR9', 'A', 100) ON CONFLICT DO NOTHING"));
        // An existing N01 takes over these rights, so the supervisor approval does not depend on
        // what an earlier run or another suite left in the table.
        Admin(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|29') "
                             "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"));
    }

    // The chooser and the session source are global hooks and would outlive this object. They are
    // cleared before the main window is destroyed.
    void cleanupTestCase()
    {
        components::clsCodeSearch::SetChooser({});
        core::SetSessionUserSource({});
        m_main.reset();
    }

    // Also called directly from zeroPrice to start again halfway through a test, so it must work
    // on a window that is already in use.
    void init()
    {
        w = Open();
        QVERIFY(w);
        w->txtId->setText(QStringLiteral("IT1"));
        w->txtRoom->setText(QStringLiteral("NICU-1"));
        // These settings are global and keep whatever the last test gave them. Each one that a
        // test changes belongs in this list, otherwise the result would depend on the order of the
        // tests.
        modSettings::ClientCode = QString();
        modSettings::AllowZeroOnHand = false;
        modSettings::islistcost = false;
        modSettings::IsShowAmount = true;
        modSettings::isAllowEditAmount = false;
        modSettings::isstat = false;
        modSettings::CashStatRate = 0;
        modSettings::PSIOxygenComputationType = 0;
        modSettings::AppendDrugDescCharge = false;
        modSettings::isallowopenclosetank = false;
        // The window may be the one the previous test used, so the lines it left are cleared here.
        w->InitEntryGrid();
        // amountOfTheQuantity moves IT1 to type 9, which carries the markup. Without this reset,
        // all later pharmacy amounts would be 10 percent higher.
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true, admissiontypeid = '1' "
                             "WHERE idnum = 'IT1'"));
    }

    void cleanup()
    {
        // The window stays open for the next test's patient, which is IT1 again.
        if (charges::ChargeWindow()) {
            w->txtId->setText(QStringLiteral("IT1"));
            w->txtRoom->setText(QStringLiteral("NICU-1"));
        }
        // Choosers set by the tests may capture their local variables, as in dosageOfAMedicine, so
        // none may stay installed once the test has returned.
        components::clsCodeSearch::SetChooser({});
        // Holds the name of every parameter these tests set. A test that sets a new one has to add
        // it here, or the value stays in the database for the tests that follow.
        for (const char *key : {"DRAVSupervisorEditAmountPostCharge", "ShowNRMealDoctors", "DRAVShowDosagePostMedicines",
                                "CheckPNF", "NoPNFByPass", "EnableDRAVHMORate", "DRAVHMORateByRoomClass"})
            SetParameter(QString::fromLatin1(key), QString());
    }

    // --- the quantity ---

    void amountOfTheQuantity_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("stat");  // "": no question; Y or N: the answer
        QTest::addColumn<QString>("amount");
        // Two at 100.00 make 200, and the 10 percent markup of admission type 9 makes 220. The
        // rows below remove one condition at a time: the client, then the kind of department.
        QTest::newRow("stock item with markup") << "" << "PH" << "501" << "2" << "" << "220";
        QTest::newRow("no markup at FUNV") << "FUNV" << "PH" << "501" << "2" << "" << "200";
        QTest::newRow("a service has no markup") << "" << "MS" << "SV1" << "2" << "" << "200";
        QTest::newRow("a doctor's fee has no markup") << "" << "DR" << "DR9" << "2" << "" << "200";
        // The stat rate of 30 percent is taken once on the unit price, not on the whole line: 3 x
        // 100 = 300, plus 30, is 330. Taken on the line it would be 390.
        QTest::newRow("stat: one unit price's share") << "" << "MS" << "SV1" << "3" << "Y" << "330";
        QTest::newRow("not stat") << "" << "MS" << "SV1" << "3" << "N" << "300";
        // The markup and the stat share are added separately: 200 plus 20 markup plus 30 stat is
        // 250. The stat share comes from the plain price of 100; from a marked-up price of 110 it
        // would be 33, and the amount 253.
        QTest::newRow("stat on a markup line") << "" << "PH" << "501" << "2" << "Y" << "250";
        QTest::newRow("a markup line not stat") << "" << "PH" << "501" << "2" << "N" << "220";
    }
    void amountOfTheQuantity()
    {
        QFETCH(QString, client);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, quantity);
        QFETCH(QString, stat);
        QFETCH(QString, amount);
        modSettings::ClientCode = client;
        modSettings::islistcost = true;
        modSettings::isstat = !stat.isEmpty();
        // The rate is set in every row, including those without the question, so the amounts also
        // show that a rate alone adds nothing unless stat is switched on and answered with Yes.
        modSettings::CashStatRate = 30;
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET admissiontypeid = '9' WHERE idnum = 'IT1'"));
        MessageRecorder rec;
        EnterLine(w, 1, dept, item);
        // The unit price stays at the plain 100 even for an item with a markup. The markup appears
        // only in the amount, once the quantity is entered.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("100"));
        QCOMPARE(w->mshflexEntry->Col(), 4);
        // The answer is queued just before the quantity, since the stat question belongs to the
        // quantity and not to the item.
        if (!stat.isEmpty())
            rec.answer(stat == QLatin1String("Y") ? core::vbYes : core::vbNo);
        Type(w, quantity);
        QCOMPARE(Cells(w, 1, {4, 6}), (QStringList{quantity, amount}));
        // Checks the number of questions as well: exactly one where stat is on, none where it is
        // off.
        QCOMPARE(rec.texts(), stat.isEmpty() ? QStringList() : QStringList{QStringLiteral("Is it Stat/Holiday?")});
    }

    void oxygenQuantity_data()
    {
        QTest::addColumn<bool>("psi");
        QTest::addColumn<int>("computation");
        QTest::addColumn<bool>("stat");
        QTest::addColumn<QString>("initial");  // the PSI dialog's readings; "close" leaves it
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("cells");  // columns 4, 6 and 11
        QTest::addColumn<QString>("message");
        // The quantity is the drop in pressure, 1000 - 750 = 250, and the typed 7 is ignored. The
        // amount of 100 is 2.5 times the price of 40. In the next row a drop of only 50 is still
        // charged one full unit price, 40.
        QTest::newRow("PSI 250") << true << 0 << false << "1000" << "750" << "7" << QStringList{"250", "100", "1"} << "";
        QTest::newRow("PSI 50, one unit") << true << 0 << false << "1000" << "950" << "7"
                                          << QStringList{"50", "40", "1"} << "";
        // Leaving the dialog is not an error: the line falls back to quantity 1 at 40 and the
        // typed 7 is dropped. Column 11 holds 0 here, against 1 after a saved reading.
        QTest::newRow("no reading saved") << true << 0 << false << "close" << "" << "7" << QStringList{"1", "40", "0"}
                                          << "";
        // With computation type 1 the drop itself is multiplied by the price: 250 x 40 = 10000.
        QTest::newRow("PSI times the price") << true << 1 << false << "1000" << "750" << "7"
                                             << QStringList{"250", "10000", "1"} << "";
        QTest::newRow("PSI 250, not stat") << true << 0 << true << "1000" << "750" << "7"
                                           << QStringList{"250", "100", "1"} << "";
        QTest::newRow("not PSI, 3") << false << 0 << false << "" << "" << "3" << QStringList{"3", "120", "0"} << "";
        // A refused quantity leaves the line as the item made it, 1 at 40. Column 11 is still
        // empty rather than 0, so the refusal comes before that mark is written. The row for 1.5
        // expects the same.
        QTest::newRow("not PSI, 0") << false << 0 << false << "" << "" << "0" << QStringList{"1", "40", ""} << kZero;
        QTest::newRow("not PSI, 1.5") << false << 0 << false << "" << "" << "1.5" << QStringList{"1", "40", ""}
                                      << kWhole;
    }
    void oxygenQuantity()
    {
        QFETCH(bool, psi);
        QFETCH(int, computation);
        QFETCH(bool, stat);
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(QString, typed);
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        modSettings::PSIOxygenComputationType = qint16(computation);
        modSettings::isstat = stat;
        modSettings::CashStatRate = 30;
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("OX"), QStringLiteral("OX1"));
        // The item alone already gives a complete line of one unit. This is the state that the
        // refused quantities have to return to.
        QCOMPARE(Cells(w, 1, {4, 5, 6}), (QStringList{"1", "40", "40"}));
        // Answers are used up in the order they are queued. The PSI question comes first and the
        // stat question second, so swapping these steps would give each question the wrong answer.
        rec.answer(psi ? core::vbYes : core::vbNo);
        if (stat)
            rec.answer(core::vbNo);
        if (psi)
            AnswerPSI(initial, last);
        Type(w, typed);
        QCOMPARE(Cells(w, 1, {4, 6, 11}), cells);
        QCOMPARE(rec.messages().first().text, QStringLiteral("Is this a PSI Oxygen?"));
        // The second button, No, is the default, so a nurse who only presses Enter does not get
        // the PSI dialog.
        QCOMPARE(rec.messages().first().style & core::vbDefaultButton2, int(core::vbDefaultButton2));
        if (!message.isEmpty()) {
            QCOMPARE(rec.last().text, message);
            // The stored quantity is back in the box.
            QCOMPARE(Place(w), QPoint(1, 4));
            QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));
        }
    }

    void quantityRefused_data()
    {
        QTest::addColumn<bool>("stockTest");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("quantity");  // the cell afterwards
        QTest::newRow("zero") << false << "0" << kZero << "1";
        QTest::newRow("a fraction") << false << "2.5" << kWhole << "1";
        // Its amount at 100.00 is beyond the money columns (it once wrapped to 50000000000044.8384).
        QTest::newRow("amount beyond the columns")
            << false << "18946744073710"
            << "Quantity is too large: the line's amount would be beyond 99,999,999,999,999.9999." << "1";
        // Here the quantity has 24 digits and is too large before any multiplication, yet the
        // nurse has to see the same message and not a conversion error.
        QTest::newRow("beyond the columns itself")
            << false << "123456789012345678901234"
            << "Quantity is too large: the line's amount would be beyond 99,999,999,999,999.9999." << "1";
        // This refusal empties the quantity cell, while the ones above put back the 1. The box is
        // empty as well, because it shows the cell again.
        QTest::newRow("above the stock") << true << "12"
                                         << "Stock is not enough for the quantity entered. Remaining stock is: 10"
                                         << "";
        QTest::newRow("stock test off") << false << "12" << "" << "12";
        // The limit is inclusive: 10 asked with 10 on hand is accepted.
        QTest::newRow("the whole stock") << true << "10" << "" << "10";
    }
    void quantityRefused()
    {
        QFETCH(bool, stockTest);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, quantity);
        // Whatever the name suggests, true is the value that switches the stock test on. With
        // false, 12 is accepted although only 10 are on hand.
        modSettings::AllowZeroOnHand = stockTest;
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        MessageRecorder rec;
        Type(w, typed);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), quantity);
        if (!message.isEmpty()) {
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
            QCOMPARE(Place(w), QPoint(1, 4));
            QCOMPARE(w->txtEntry->text(), quantity);
            // After a refusal the box must still be open on the quantity, so the nurse can correct
            // it without selecting the cell again.
            QVERIFY(w->Editor()->BoxVisible());
        } else {
            // The price column is skipped because init closes price editing, so an accepted
            // quantity ends the line and opens row 2.
            QCOMPARE(Place(w), QPoint(2, 1));
        }
    }

    // Row 2 is the last item looked up, and its 100 on hand would allow 50. Going back up to row 1
    // must test against that row's own item, which has 10, and not against the latest lookup.
    void stockOfTheRowsOwnItem()
    {
        modSettings::AllowZeroOnHand = true;
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        Type(w, QStringLiteral("1"));
        QCOMPARE(Place(w), QPoint(2, 1));
        Type(w, QStringLiteral("PH"));
        Type(w, QStringLiteral("502"));
        QCOMPARE(Place(w), QPoint(2, 4));
        Press(w, Qt::Key_Up);
        QCOMPARE(Place(w), QPoint(1, 4));
        Type(w, QStringLiteral("50"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Stock is not enough for the quantity entered. "
                                                         "Remaining stock is: 10")});
        // Row 2's item takes the same quantity.
        rec.clear();
        w->mshflexEntry->setCell(2, 4);
        w->Editor()->EnterCurrentCell();
        Type(w, QStringLiteral("50"));
        QCOMPARE(rec.count(), 0);
        // 50 at 5.00 is 250, without markup because IT1 is of type 1 here.
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 6), QStringLiteral("250"));
    }

    void anErrorIsShownAndTheWindowStays()
    {
        modSettings::AllowZeroOnHand = true;
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("502"));
        // The item has been accepted, and its stock row disappears before the quantity is entered.
        // The stock test then has nothing to read and raises the error this test is about.
        Admin(QStringLiteral("DELETE FROM inventory.tbinvstock WHERE itemid = '502'"));
        MessageRecorder rec;
        Type(w, QStringLiteral("3"));
        // Put back before the first comparison, because a failed comparison leaves the test at
        // once and the later tests would then lack item 502.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) "
                             "VALUES ('PH1', '502', 100, 5, 4)"));
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Item 502 is no longer carried at location PH1.")));
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The line is as it was before the failed Enter: the item is kept and the quantity is
        // still 1, not the typed 3.
        QCOMPARE(Cells(w, 1, {2, 4}), (QStringList{"502", "1"}));
        QVERIFY(charges::ChargeWindow());
    }

    void whatTheQuantityBoxTakes()
    {
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        w->txtEntry->clear();
        // Typed key by key, because the filter works on key presses. The letters are dropped and
        // the digits kept, so a1b2 becomes 12.
        testing::type(w->txtEntry, QStringLiteral("a1b2"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("12"));
        w->txtEntry->clear();
        // Pasting has to go through the same filter as typing: the minus sign is lost and the 5
        // stays. The test replaces the contents of the system clipboard.
        QApplication::clipboard()->setText(QStringLiteral("-5"));
        QTest::keyClick(w->txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("5"));
    }

    // --- the unit price ---

    void unitPriceFloorAndSupervisor()
    {
        // Both are needed: the setting lets the box stop on the unit price, and the parameter
        // makes a changed price ask for a supervisor.
        modSettings::isAllowEditAmount = true;
        SetParameter(QStringLiteral("DRAVSupervisorEditAmountPostCharge"), QStringLiteral("1"));
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("MS"), QStringLiteral("SV1"));
        Type(w, QStringLiteral("2"));
        QCOMPARE(Place(w), QPoint(1, 5));

        // A price below the base of 100 is refused outright, before any supervisor is asked, and
        // the cell and the box both return to 100.
        Type(w, QStringLiteral("90"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Unit Price should be greater >= 100")});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("100"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("100"));

        // Refused: the base price back, the amount of it, the box still on the price.
        rec.clear();
        testing::whenModal<frmSupervisorAccessCode>(
            [](frmSupervisorAccessCode *d) { testing::click(d->cmdOption[1]); });
        // The price is typed with a thousands separator and still gets as far as the supervisor
        // dialog. When that is declined, the amount is 2 x 100 = 200 again.
        Type(w, QStringLiteral("1,200"));
        QCOMPARE(Cells(w, 1, {5, 6, 11}), (QStringList{"100", "200", ""}));
        QCOMPARE(Place(w), QPoint(1, 5));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("100"));

        // Approved: the supervisor is kept on the line, and asked no more.
        testing::whenModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode *d) {
            testing::type(d->txtUserID, QStringLiteral("N01"));
            QTest::keyClick(d->txtUserID, Qt::Key_Return);
            testing::type(d->txtAccessCode, QStringLiteral("ana123"));
            QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
        });
        Type(w, QStringLiteral("120"));
        // Column 11 holds the approving user, and 2 x 120 = 240. On an oxygen line the same column
        // carries the PSI mark, 0 or 1, so its meaning depends on the kind of line.
        QCOMPARE(Cells(w, 1, {5, 6, 11}), (QStringList{"120", "240", "N01"}));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Place(w), QPoint(2, 1));
        w->mshflexEntry->setCell(1, 5);
        w->Editor()->EnterCurrentCell();
        // Column 11 already names a supervisor, so raising the price again must not open the
        // dialog. The new price still counts: 2 x 130 = 260.
        QVERIFY(!Appeared<frmSupervisorAccessCode>([this] { Type(w, QStringLiteral("130")); }));
        QCOMPARE(Cells(w, 1, {5, 6, 11}), (QStringList{"130", "260", "N01"}));
    }

    // --- the amount (the box reaches it only when a window puts it there) ---

    void amountColumn_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("cells");  // columns 5 and 6 afterwards
        const QString below = QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price.");
        // 250.5 is above 2 x 100 and is kept as typed, without changing the unit price. The next
        // row, 150, is below 200 and brings the old amount back.
        QTest::newRow("above quantity x price") << "2" << "100" << "250.5" << "" << QStringList{"100", "250.5"};
        QTest::newRow("below it") << "2" << "100" << "150" << below << QStringList{"100", "200"};
        // 3 x 33.333 is 99.999, which is more than the typed 99.995. Rounded to cents both are
        // 100.00, so the amount is accepted, and the cell keeps the unrounded 99.995.
        QTest::newRow("rounded to cents first")
            << "3" << "33.333" << "99.995" << "" << QStringList{"33.333", "99.995"};
        QTest::newRow("zero") << "2" << "100" << "0" << "Amount should be greater than zero(0)."
                              << QStringList{"100", "200"};
        // With a price of zero the calculation runs the other way, and 50 / 4 gives a unit price
        // of 12.5.
        QTest::newRow("no price: derived from the amount") << "4" << "0" << "50" << "" << QStringList{"12.5", "50"};
        QTest::newRow("no quantity: nothing changes") << "" << "100" << "300" << "" << QStringList{"100", "200"};
        // One hundred trillion is just above the limit named in the message, so this is close to
        // the smallest amount that is refused.
        QTest::newRow("beyond the columns") << "2" << "100" << "100000000000000"
                                            << "Amount is too large: it can't be beyond 99,999,999,999,999.9999."
                                            << QStringList{"100", "200"};
    }
    void amountColumn()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QStringList, cells);
        ui::FlexGrid *g = w->mshflexEntry;
        // The row is written straight into the grid, since the keys alone do not lead to the
        // amount column. The starting amount of 200 makes it visible whether a refusal left the
        // old value in place.
        const QStringList row{" 1", "MS", "SV1", "NEBULIZATION", quantity, price, "200"};
        for (int c = 0; c < row.size(); ++c)
            g->setTextMatrix(1, c, row.at(c));
        g->setCell(1, 6);
        MessageRecorder rec;
        Type(w, typed);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Cells(w, 1, {5, 6}), cells);
    }

    // --- the department code ---

    void departmentCode()
    {
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        w->mshflexEntry->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        // An unknown code is not written: the cell keeps PH. The box, however, keeps ZZ so the
        // nurse can correct what was typed, unlike a refused quantity, where the stored value
        // comes back.
        Type(w, QStringLiteral("ZZ"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Department code does not exist. Please refer to the list "
                                                         "of department codes.")});
        QCOMPARE(rec.last().title, QStringLiteral("Notification."));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("PH"));
        QCOMPARE(Place(w), QPoint(1, 1));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ZZ"));

        // The same code again asks nothing.
        rec.clear();
        // Only a different department empties the line. Entering PH over PH keeps item 501 and
        // simply moves on.
        Type(w, QStringLiteral("PH"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Place(w), QPoint(1, 2));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("501"));

        const QString question = QStringLiteral("This will remove AMOXICILLIN SYRUP.\r\n\r\n"
                                                "Are you sure you want to continue?");
        w->mshflexEntry->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        // Answering No keeps the old department and closes the box, so the test has to enter the
        // cell again before it can type.
        rec.answer(core::vbNo);
        Type(w, QStringLiteral("CS"));
        QCOMPARE(rec.texts(), QStringList{question});
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("PH"));
        QVERIFY(!w->Editor()->BoxVisible());

        rec.clear();
        w->Editor()->EnterCurrentCell();
        Type(w, QStringLiteral("CS"));  // the default button, Yes
        QCOMPARE(rec.texts(), QStringList{question});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("CS"));
        // Changing the department clears everything from the item onward, since the item, its
        // price and its quantity belonged to the old one. Column 0, the line number, is not part
        // of this check.
        for (int c = 2; c < w->mshflexEntry->Cols(); ++c)
            QCOMPARE(w->mshflexEntry->TextMatrix(1, c), QString());
        QCOMPARE(Place(w), QPoint(1, 2));
    }

    // --- where a line ends, Up and Down ---

    void whereALineEnds_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<bool>("editAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QList<QPoint>>("places");  // after the item, then after each Enter
        // Each list gives the cell after the item and then the cell after each further Enter. {2,
        // 1} is the department of the new row, where a finished line leads.
        QTest::newRow("amounts hidden") << false << false << "PH" << "501" << QList<QPoint>{{1, 4}, {2, 1}};
        QTest::newRow("prices open") << true << true << "PH" << "501" << QList<QPoint>{{1, 4}, {1, 5}, {2, 1}};
        QTest::newRow("prices closed") << true << false << "PH" << "501" << QList<QPoint>{{1, 4}, {2, 1}};
        // The price of a doctor's line can be changed even with price editing closed, so this row
        // expects the extra stop at column 5 that the row above does not have.
        QTest::newRow("a doctor's price is open") << true << false << "DR" << "DR9"
                                                  << QList<QPoint>{{1, 4}, {1, 5}, {2, 1}};
    }
    void whereALineEnds()
    {
        QFETCH(bool, showAmount);
        QFETCH(bool, editAmount);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QList<QPoint>, places);
        modSettings::IsShowAmount = showAmount;
        modSettings::isAllowEditAmount = editAmount;
        EnterLine(w, 1, dept, item);
        QCOMPARE(Place(w), places.first());
        for (int i = 1; i < places.size(); ++i) {
            // Entering the box's own text again stands for a nurse who accepts the offered value
            // with Enter.
            Type(w, w->txtEntry->text());
            QCOMPARE(Place(w), places.at(i));
        }
        // The complete line got a new row, and the box is on its first cell.
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral(" 2"));
        QVERIFY(w->Editor()->BoxVisible());
    }

    void upAndDown()
    {
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        Type(w, QStringLiteral("1"));
        QCOMPARE(Place(w), QPoint(2, 1));
        ui::FlexGrid *g = w->mshflexEntry;
        // Shows that a refused move changes nothing: the place is the same, the typed text is
        // still in the box, and the cell has not taken it.
        const auto stays = [&](int row, int col, Qt::Key key) {
            g->setCell(row, col);
            w->Editor()->EnterCurrentCell();
            w->txtEntry->setText(QStringLiteral("TYPED"));
            Press(w, key);
            QCOMPARE(Place(w), QPoint(row, col));
            QCOMPARE(w->txtEntry->text(), QStringLiteral("TYPED"));
            QVERIFY(g->TextMatrix(row, col) != QLatin1String("TYPED"));
        };
        stays(1, 2, Qt::Key_Up);    // no row above
        stays(2, 1, Qt::Key_Down);  // no row below
        stays(1, 2, Qt::Key_Down);  // the row below has no department
        // Prices closed: no Up or Down in the unit price column.
        g->setTextMatrix(2, 1, QStringLiteral("PH"));
        g->setTextMatrix(2, 3, QStringLiteral("COTTON BALLS"));
        g->setCell(1, 5);
        w->txtEntry->setText(QStringLiteral("TYPED"));
        Press(w, Qt::Key_Down);
        QCOMPARE(Place(w), QPoint(1, 5));
        // Otherwise the row changes, the column stays and nothing typed is written.
        g->setCell(1, 4);
        w->Editor()->EnterCurrentCell();
        // Up and Down leave a cell without storing it. The 7 is lost, row 1 keeps its 1, and
        // coming back shows that 1 in the box.
        w->txtEntry->setText(QStringLiteral("7"));
        Press(w, Qt::Key_Down);
        QCOMPARE(Place(w), QPoint(2, 4));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("1"));
        Press(w, Qt::Key_Up);
        QCOMPARE(Place(w), QPoint(1, 4));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));
    }

    // --- doctors' meals ---

    void mealOfAnNRRow()
    {
        SetParameter(QStringLiteral("ShowNRMealDoctors"), QStringLiteral("1"));
        modSettings::isAllowEditAmount = true;
        int shown = 0;
        EnterLine(w, 1, QStringLiteral("NR"), QStringLiteral("NRM"));
        // The item column: the rate, column 16 still empty.
        QCOMPARE(Cells(w, 1, {5, 6, 16}), (QStringList{"100", "100", ""}));
        // The popup belongs to the quantity, so its answer is armed only after the item. 1 x 100
        // plus a meal of 50 is 150, and the meal itself is kept in column 16.
        AnswerMeal(QStringLiteral("50"), &shown);
        Type(w, QStringLiteral("1"));
        QCOMPARE(shown, 1);
        QCOMPARE(Cells(w, 1, {6, 16}), (QStringList{"150", "50"}));
        QCOMPARE(Place(w), QPoint(1, 5));
        // Every quantity opens the popup again; the meal still counts once.
        const auto quantity = [&](const QString &typed) {
            w->mshflexEntry->setCell(1, 4);
            w->Editor()->EnterCurrentCell();
            AnswerMeal(QString(), &shown);
            Type(w, typed);
        };
        // 2 x 100 + 50 is 250. The amount is worked out afresh from the row, because adding to the
        // old amount would count the meal twice.
        quantity(QStringLiteral("2"));
        QCOMPARE(shown, 2);
        QCOMPARE(Cells(w, 1, {6, 16}), (QStringList{"250", "50"}));
        // A later unit price: quantity x price and the meal once.
        w->mshflexEntry->setCell(1, 5);
        w->Editor()->EnterCurrentCell();
        // 2 x 120 + 50 is 290. No supervisor is asked, since the parameter for that is not set
        // here.
        Type(w, QStringLiteral("120"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), QStringLiteral("290"));
        // The changed price of 120 is kept when the quantity changes: 1 x 120 + 50 is 170.
        quantity(QStringLiteral("1"));
        QCOMPARE(shown, 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), QStringLiteral("170"));
        // The item column entered again adds the meal already on the row.
        w->mshflexEntry->setCell(1, 2);
        w->Editor()->EnterCurrentCell();
        // Entering the item again brings back the quantity 1 and the master price of 100, but the
        // meal in column 16 stays and is added: 150. No popup opens here.
        Type(w, QStringLiteral("NRM"));
        QCOMPARE(Cells(w, 1, {4, 5, 6}), (QStringList{"1", "100", "150"}));
    }

    // --- the item column ---

    void dosageOfAMedicine()
    {
        SetParameter(QStringLiteral("DRAVShowDosagePostMedicines"), QStringLiteral("1"));
        modSettings::AllowZeroOnHand = true;
        // The chooser reads this variable by reference each time it is called, so setting it
        // steers the next pick. -1 stands for a cancelled list.
        int pick = -1;
        components::clsCodeSearch::SetChooser([&pick](const QStringList &) { return pick; });
        MessageRecorder rec;
        // Cancelled with no dosage yet: refused, the box keeps the code.
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("DOSAGE ID for AMOXICILLIN SYRUP is empty. The system "
                                                         "can't process the specified item.")});
        QCOMPARE(Place(w), QPoint(1, 2));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("501"));
        // Cancelled with a dosage on the row: accepted with it.
        rec.clear();
        // Column 18 holds the dosage. Writing it by hand sets up the case in which cancelling the
        // list is allowed because a dosage is already there.
        w->mshflexEntry->setTextMatrix(1, 18, QStringLiteral("TID"));
        Type(w, QStringLiteral("501"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Place(w), QPoint(1, 4));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 18), QStringLiteral("TID"));
        // Picked: its frequency is the quantity, tested against the stock.
        pick = 0;  // "Q4 - EVERY 4 HOURS", 6 a day (the list goes by name)
        EnterLine(w, 2, QStringLiteral("PH"), QStringLiteral("505"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("There is no stock left for CEFALEXIN DROPS. The system "
                                                         "can't process the specified item.")});
        for (int c = 2; c < w->mshflexEntry->Cols(); ++c)
            QCOMPARE(w->mshflexEntry->TextMatrix(2, c), QString());
        QCOMPARE(Place(w), QPoint(2, 2));
        pick = 1;  // "TID", 3 a day
        // Three a day fits within the 5 on hand, so the same item is now accepted and 3 is entered
        // as the quantity without being typed.
        Type(w, QStringLiteral("505"));
        QCOMPARE(Cells(w, 2, {2, 4, 18}), (QStringList{"505", "3", "TID"}));
    }

    void rateLetter_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("price");
        // 12345 and 12345B are HMO patients; IT1 is not.
        QTest::newRow("H, out-patient: RateH") << "" << "12345B" << "NICU-1" << "70";
        QTest::newRow("H, in-patient: HMO rate of the room's class") << "" << "12345" << "NICU-1" << "80";
        // Class A has a letter with its own rate column, so the price is the 100 from the item
        // itself and not the class rate of 90.
        QTest::newRow("room class A: RateA") << "" << "IT1" << "NICU-1" << "100";
        QTest::newRow("a letter outside A-I: rate of the class") << "" << "IT1" << "RX-1" << "95";
        // 60 exists only in the F rate of HM1, so this price shows that the patient type stored
        // for the site replaced the class of the room.
        QTest::newRow("ZERT: the site's own type") << "ZERT" << "IT1" << "NICU-1" << "60";
    }
    void rateLetter()
    {
        QFETCH(QString, client);
        QFETCH(QString, admission);
        QFETCH(QString, room);
        QFETCH(QString, price);
        SetParameter(QStringLiteral("EnableDRAVHMORate"), QStringLiteral("1"));
        SetParameter(QStringLiteral("DRAVHMORateByRoomClass"), QStringLiteral("1"));
        // Inserted for every row of the table, not only for ZERT. The other IT1 rows then also
        // show that this patient type is ignored at other clients.
        Admin(QStringLiteral("INSERT INTO station.tbnursepatienttype (idnum, patientkind, isspecial, pravino) "
                             "VALUES ('IT1', 'I', '0', 'JC') ON CONFLICT DO NOTHING"));
        modSettings::ClientCode = client;
        w->txtId->setText(admission);
        w->txtRoom->setText(room);
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("MS"), QStringLiteral("HM1"));
        // Column 9 keeps the price the item was found with, next to the unit price in column 5,
        // which can be changed later.
        QCOMPARE(Cells(w, 1, {5, 9}), (QStringList{price, price}));
        QCOMPARE(core::PatientTypeCode, admission.endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I"));
        QCOMPARE(rec.count(), 0);
    }

    void doctorsFeeFromTheItemColumn()
    {
        MessageRecorder rec;
        testing::whenModal<frmDoctorsFee>([](frmDoctorsFee *d) {
            // The heading is row 0, so row 3 is the third fee of DF1, the 1500.5 one. Enter on the
            // grid chooses it.
            d->mshFlexDoctorsFee->setCell(3, 1);
            QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Return);
        });
        EnterLine(w, 1, QStringLiteral("DR"), QStringLiteral("DF1"));
        QCOMPARE(Cells(w, 1, {2, 3, 5, 6, 9}),
                 (QStringList{"DF1", "ROXAS, MIGUEL", "1500.5", "1500.5", "1500.5"}));
        QCOMPARE(Place(w), QPoint(1, 4));
        // Another doctor, the picker left without a choice: no price, the box on the item.
        testing::whenModal<frmDoctorsFee>([](frmDoctorsFee *d) { d->done(QDialog::Rejected); });
        EnterLine(w, 2, QStringLiteral("DR"), QStringLiteral("DF2"));
        QCOMPARE(Cells(w, 2, {2, 5, 6, 9}), (QStringList{"DF2", "", "", ""}));
        QCOMPARE(Place(w), QPoint(2, 2));
        QCOMPARE(rec.count(), 0);

        // A doctor without fees where the rate table does not serve: the row is emptied.
        modSettings::IsShowAmount = false;
        EnterLine(w, 3, QStringLiteral("DR"), QStringLiteral("DR9"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\n"
                                                         "Please contact IT Department for further assistance.")});
        QCOMPARE(rec.last().icon, int(core::vbCritical));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // The department is cleared too, so the check starts at column 1, and the box returns to
        // that column.
        for (int c = 1; c < w->mshflexEntry->Cols(); ++c)
            QCOMPARE(w->mshflexEntry->TextMatrix(3, c), QString());
        QCOMPARE(Place(w), QPoint(3, 1));
    }

    void formulary_data()
    {
        QTest::addColumn<bool>("noByPass");
        QTest::addColumn<QString>("item");
        // 0 means that no question is expected, so no answer is queued for those rows.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("priced");
        const QString ask = QStringLiteral("Item is not under PNF list. Would you like to continue?");
        QTest::newRow("no bypass") << true << "509" << 0 << "Item is not under PNF list." << false;
        QTest::newRow("asked, No") << false << "509" << int(core::vbNo) << ask << false;
        QTest::newRow("asked, Yes") << false << "509" << int(core::vbYes) << ask << true;
        QTest::newRow("a formulary medicine") << true << "501" << 0 << "" << true;
    }
    void formulary()
    {
        QFETCH(bool, noByPass);
        QFETCH(QString, item);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, priced);
        SetParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
        SetParameter(QStringLiteral("NoPNFByPass"), noByPass ? QStringLiteral("1") : QString());
        MessageRecorder rec;
        if (answer)
            rec.answer(answer);
        EnterLine(w, 1, QStringLiteral("PH"), item);
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // An item that is refused or declined leaves no price, and the box stays on the item
        // column. Only an accepted one moves on to the quantity.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5).isEmpty(), !priced);
        QCOMPARE(Place(w), priced ? QPoint(1, 4) : QPoint(1, 2));
    }

    void zeroPrice()
    {
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("MS"), QStringLiteral("ZP"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Cells(w, 1, {2, 5}), (QStringList{"ZP", "0"}));
        QCOMPARE(Place(w), QPoint(1, 4));

        // Starts again with an empty grid. It must come before the next line, because init
        // switches the showing of amounts back on.
        init();
        modSettings::IsShowAmount = false;
        EnterLine(w, 1, QStringLiteral("MS"), QStringLiteral("ZP"));
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! "
                                                         "\r\nPlease contact EDP for further assistance.")});
        // Here even the line number in column 0 is gone, so the whole row is checked. With amounts
        // shown, the same item was accepted at 0 above.
        for (int c = 0; c < w->mshflexEntry->Cols(); ++c)
            QCOMPARE(w->mshflexEntry->TextMatrix(1, c), QString());
        QCOMPARE(Place(w), QPoint(1, 1));
    }

    // --- from the keys to the posted slip ---

    void typedLinesArePosted()
    {
        // Two lines entered only by keys, then Save: both go under one slip
        // with the quantities and amounts the keys worked out.
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        // The table is left with a single counter row, so the slip number is known in advance and
        // can be compared below.
        Admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip) "
                             "VALUES (4321, 1, 1)"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = 0 WHERE idnum = 'IT1'"));
        chargetest::OpenAdmission admission(QStringLiteral("IT1"));
        // The provider refers to an object local to this test. It has to be cleared at the end, or
        // the window would later ask for an admission that no longer exists.
        core::SetPatientAdmissionProvider([&admission] { return &admission; });
        // A medicine takes its dosage from the list ("TID", 3 a day), then the typed quantity.
        SetParameter(QStringLiteral("DRAVShowDosagePostMedicines"), QStringLiteral("1"));
        components::clsCodeSearch::SetChooser([](const QStringList &) { return 1; });
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("PH"), QStringLiteral("501"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 18), QStringLiteral("TID"));
        // The dosage had set the quantity to 3. The typed 2 replaces it, and the amount follows: 2
        // x 100 = 200.
        Type(w, QStringLiteral("2"));
        EnterLine(w, 2, QStringLiteral("MS"), QStringLiteral("SV1"));
        Type(w, QStringLiteral("3"));
        QCOMPARE(Cells(w, 1, {4, 6}), (QStringList{"2", "200"}));
        QCOMPARE(Cells(w, 2, {4, 6}), (QStringList{"3", "300"}));
        QCOMPARE(rec.count(), 0);
        // The validation opens while the save is running, so its answer has to be ready before the
        // click.
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Command1[0]);
        QCOMPARE(rec.count(), 1);  // the confirmation, answered Yes
        const QString slip = QStringLiteral("C4321") + QChar(0x00D1);
        // trim_scale removes trailing zeros, so the stored numbers can be compared as plain text
        // whatever the scale of the column.
        core::Recordset stock = TestDatabase::admin().Open(
            QStringLiteral("SELECT trim_scale(quantity)::text AS q, trim_scale(amount)::text AS a "
                           "FROM inventory.tbinvstockcard WHERE idnum = 'IT1' AND itemid = '501' AND refnum = ?"),
            {slip});
        QVERIFY(!stock.EOF_());
        QCOMPARE(stock.text(QStringLiteral("q")), QStringLiteral("-2"));  // an issue
        QCOMPARE(stock.text(QStringLiteral("a")), QStringLiteral("200"));
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT count(*) AS n FROM billing.tbbilldailybill WHERE refnum = ? "
                                          "AND itemid IN ('501', 'SV1')"),
                           {slip})
                     .Fields(0)
                     .toInt(),
                 2);
        // The grid is fresh for the next charges.
        QVERIFY(w->mshflexEntry->TextMatrix(1, 2).isEmpty());
        core::SetPatientAdmissionProvider({});
    }

    // Every value of the sweep typed key by key into every cell of a
    // service's line that takes the entry box, then into the next line's
    // department, then Save: no server error reaches the nurse raw, and the
    // slip is posted whole (one bill per line kept) or not at all, the typed
    // line kept.
    void badInputInEveryCell_data() { testing::BadInputCases(); }
    void badInputInEveryCell()
    {
        QFETCH(QString, typed);
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        Admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip) "
                             "VALUES (5000, 1, 1)"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = 0 WHERE idnum = 'IT1'"));
        chargetest::OpenAdmission admission(QStringLiteral("IT1"));
        core::SetPatientAdmissionProvider([&admission] { return &admission; });
        // Bills from earlier tests of IT1 remain in the table, so the test counts the difference
        // and not the total.
        const auto bills = [] {
            return TestDatabase::admin()
                .Open(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'IT1'"))
                .Fields(0)
                .toInt();
        };
        const int before = bills();
        testing::DialogCloser closer;
        MessageRecorder rec;
        EnterLine(w, 1, QStringLiteral("MS"), QStringLiteral("SV1"));
        ui::FlexGrid *g = w->mshflexEntry;
        // Starts after the item, so the department and item stay valid and the bad text reaches
        // the other cells of a real line. Columns that do not open the box are skipped.
        for (int c = 3; c < g->Cols(); ++c) {
            g->setCell(1, c);
            w->Editor()->EnterCurrentCell();
            // isHidden tells whether the box itself was hidden, regardless of whether the window
            // around it is on screen, which isVisible would not.
            if (w->txtEntry->isHidden())
                continue;
            w->txtEntry->clear();
            testing::TypeKeys(w->txtEntry, typed);
            Press(w, Qt::Key_Return);
        }
        // The sweep can leave the quantity empty. It is filled with 1 so that the save meets a
        // line that is complete apart from what the bad text did.
        if (g->TextMatrix(1, 4).trimmed().isEmpty()) {
            g->setCell(1, 4);
            w->Editor()->EnterCurrentCell();
            Type(w, QStringLiteral("1"));
        }
        if (g->Rows() > 2) {
            g->setCell(2, 1);
            w->Editor()->EnterCurrentCell();
            if (!w->txtEntry->isHidden()) {
                w->txtEntry->clear();
                testing::TypeKeys(w->txtEntry, typed);
                Press(w, Qt::Key_Return);
            }
        }
        // Taken after all the typing and just before the save, so the comparison below concerns
        // only what the save itself changed.
        QStringList line;
        for (int c = 1; c < g->Cols(); ++c)
            line << g->TextMatrix(1, c);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Command1[0]);
        const QStringList raw = testing::RawServerErrors(rec);
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
        const int written = bills() - before;
        // Nothing written means the save was refused, and the nurse's line has to be unchanged.
        if (written == 0) {
            QStringList now;
            for (int c = 1; c < g->Cols(); ++c)
                now << g->TextMatrix(1, c);
            QCOMPARE(now, line);
        } else {
            // Only the first line has an item, so a posted slip must have added exactly one bill
            // and emptied the grid. Any other count would mean a save that went through only
            // partly or twice.
            QCOMPARE(written, 1);
            QVERIFY(g->TextMatrix(1, 2).isEmpty());
        }
        core::SetPatientAdmissionProvider({});
    }
};

namespace chargetest {

int RunChargeEntryTests(int argc, char **argv)
{
    // The test object and the main window it owns live only for this call. qExec returns 0 when
    // all tests passed, and passing the arguments on lets the usual Qt Test options, such as a
    // single test name, work.
    tst_ChargeEntry tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace chargetest

#include "chargeitems_entry.moc"
