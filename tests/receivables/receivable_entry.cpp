// The Enter key of the receivable entry's box, typed as the nurse types, for
// the patient the window loaded: the department code and which of price and
// amount may be edited, medicines and supplies with the formulary and the
// dosage, doctors' fees, other revenue by the rate letter, oxygen by the
// gauge, the quantity, the unit price and the amount, bad input and an error
// during a look-up.

#include "ReceivableTesting.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmPSIReading.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "receivables/frmRecievable.h"
#include "core/LookupTestSupport.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

// Runs a statement on the test database's admin connection, with the values bound to the question
// marks in order. The fixtures and SetSite write through it.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// The site's amount settings as the window loads them.
void SetSite(bool showAmount, bool editAmount)
{
    // Empties the table first, so the row added next is the only one and holds both settings. Call
    // this before open, since the window picks the settings up as it loads. A test that wants
    // other settings than those from init calls it again before its own open.
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isalloweditamount) "
                         "VALUES ('TEST HOSPITAL', ?, ?)"),
          {showAmount, editAmount});
}

// Reads just the listed columns, in the order given, so a check can name the cells it cares about
// and pass over the rest.
QStringList Cells(ui::FlexGrid *g, int row, const QList<int> &cols)
{
    QStringList out;
    for (int c : cols)
        out << g->TextMatrix(row, c);
    return out;
}

// Both ends are included: from 2 to 18 gives 17 texts, which is why the checks for an emptied line
// compare with a list of 17 empty strings.
QStringList Span(ui::FlexGrid *g, int row, int from, int to)
{
    QStringList out;
    for (int c = from; c <= to; ++c)
        out << g->TextMatrix(row, c);
    return out;
}

// Packs the current cell into a QPoint with the row as x and the column as y, so QPoint(2, 1)
// reads as row 2, column 1, not as a screen position.
QPoint Place(ui::FlexGrid *g) { return {g->Row(), g->Col()}; }

// The PSI dialog: "close" leaves it without a reading, otherwise the tank's readings are saved.
void AnswerPSI(const QString &initial, const QString &last)
{
    // Must be called before the Enter that opens the dialog, because that key does not return
    // while the dialog is up. The texts are captured by value, as this function has ended by the
    // time the handler runs.
    testing::whenModal<frmPSIReading>([initial, last](frmPSIReading *d) {
        if (initial == QLatin1String("close")) {
            testing::click(d->lblExit[0]);
            return;
        }
        // The tank is entered with Enter first, as a user would, and only then the readings.
        testing::click(d->txtTank);
        testing::typeEnter(d->txtTank, QStringLiteral("1999"));
        // Both readings at once: the dialog checks each against the other.
        d->txtInitialReading->setText(initial);
        d->txtLastReading->setText(last);
        // The second exit label saves the readings, while the first one, used above, leaves the
        // dialog without any.
        testing::click(d->lblExit[1]);
    });
}

} // namespace

// Drives the real window through clicks and keys and reads the results back from its grid. The
// build file, stock and patients are inserted once for the whole class, while each test opens a
// window of its own, which cleanup closes again. A test therefore sets site settings and
// parameters before open, global switches after it, and m_pick before the Enter that shows a pick
// list.
class tst_ReceivableEntry : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Neither pointer owns anything. Both are set by open, are valid only while that window lives,
    // and are put back to null in cleanup once it is gone.
    frmRecievable *w = nullptr;
    ui::FlexGrid *g = nullptr;
    // The pick lists' choice: the first match starting with it; empty closes the list.
    QString m_pick;

    // The window with the admission loaded as the patient search hands it over
    // (the search itself is tested with the window).
    void open(const QString &idNum, const QString &hospNum)
    {
        // The window is opened by name through the registry and then fetched, so the tests work on
        // the same instance a user would get.
        core::OpenWindow(QStringLiteral("frmRecievable"));
        w = receivables::ReceivableWindow();
        QVERIFY(w);
        g = w->mshflexEntry;
        // LoadPatient takes no arguments and finds the admission through these globals, so they
        // have to be filled before the call. The check of txtId below proves that the right
        // admission arrived.
        core::ReceivableIDNum = idNum;
        core::ReceivableHospitalNumber = hospNum;
        w->LoadPatient();
        QCOMPARE(w->txtId->text(), idNum);
        // Reset at every open, so a value changed by one test does not reach the next. A test that
        // needs another value sets it after open, or it would be overwritten here. Note the sense
        // of AllowZeroOnHand: the stock tests set it to true to have the stock checked, and false
        // leaves it unchecked.
        modSettings::AllowZeroOnHand = false;
        modSettings::PSIOxygenComputationType = 0;
        modSettings::AppendDrugDescCharge = false;
    }

    // Clicks the middle of a cell given in grid numbering, where row 0 is the heading. The model
    // does not count the heading, so grid row 1 is model row 0, while the columns are the same in
    // both.
    void clickCell(int row, int col)
    {
        // The cell is scrolled into view first, because visualRect has to give a point inside the
        // viewport for the click to land on.
        g->scrollTo(g->model()->index(row - 1, col));
        QVERIFY(testing::click(g->viewport(), g->visualRect(g->model()->index(row - 1, col)).center()));
    }

    // For a cell that is open to typing. The place is checked before typing, since the text goes
    // to the one shared entry box and would otherwise end up in whatever cell is current.
    void enterAt(int row, int col, const QString &text)
    {
        clickCell(row, col);
        QCOMPARE(Place(g), QPoint(row, col));
        testing::typeEnter(w->txtEntry, text);
    }

    // Types the department and then the item without a second click, relying on an accepted
    // department moving the box to column 2 of the same row. With a refused department the check
    // in between fails. Where the item needs a pick list, m_pick has to be set before the call.
    void enterLine(int row, const QString &dept, const QString &item)
    {
        enterAt(row, 1, dept);
        QCOMPARE(Place(g), QPoint(row, 2));
        testing::typeEnter(w->txtEntry, item);
    }

private Q_SLOTS:
    // Runs once before all tests. The main window must exist and be registered with its MDI area
    // before any test opens the receivable window inside it.
    void initTestCase()
    {
        m_main = std::make_unique<QMainWindow>();
        auto *area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(area);
        m_main->resize(1280, 800);
        core::SetMainWindow(m_main.get(), area);
        m_main->show();
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // Replaces the pick list dialog with a function that answers from m_pick, so no test has
        // to operate the list. It captures this object and reads m_pick at the time of the call,
        // so a test can change the choice between two lines.
        components::clsCodeSearch::SetChooser([this](const QStringList &choices) {
            for (int i = 0; !m_pick.isEmpty() && i < choices.size(); ++i) {
                if (choices.at(i).startsWith(m_pick))
                    return i;
            }
            return -1;
        });

        Admin(QStringLiteral("INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder) VALUES "
                             "('CS', false, 5), ('DR', false, 6) ON CONFLICT DO NOTHING"));
        // The two locations tie the departments to their stock: PH sells from RPH and CS from RCS
        // through the revenue codes below.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES "
                             "('RPH', 'PHARMACY', 'P'), ('RCS', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // Existing codes are overwritten here rather than kept, because the tests depend on the
        // location and drcr of each code. PH and CS lead to a stock location, while MS, OX and DR
        // have none.
        Admin(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr) VALUES "
            "('PH', 'PHARMACY', 'RPH', NULL), ('CS', 'CENTRAL SUPPLY', 'RCS', NULL), ('MS', 'MISCELLANEOUS', NULL, NULL), "
            "('OX', 'OXYGEN', NULL, NULL), ('DR', 'DOCTORS FEES', NULL, 'P') "
            "ON CONFLICT (revenueid) DO UPDATE SET locationid = excluded.locationid, drcr = excluded.drcr"));
        // Both kinds are given different codes so that the grid shows which one was taken. The
        // tests expect the codes of kind 3, such as AR-PH-3, for in-patients and out-patients
        // alike.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode) VALUES "
                             "('PH', 'DRA', '1', 'AR-PH-1'), ('PH', 'DRA', '3', 'AR-PH-3'), "
                             "('MS', 'DRA', '1', 'AR-MS-1'), ('MS', 'DRA', '3', 'AR-MS-3') ON CONFLICT DO NOTHING"));
        // Item 807 is the inactive one, with status I, for the refusal of inactive records.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) VALUES "
            "('801', 'AMOXICILLIN', '', 'A'), ('802', 'ITEM A', '', 'A'), ('803', 'ITEM B', '', 'A'), "
            "('804', 'BRAND X TABLET', '', 'A'), ('805', 'GAUZE PAD', '', 'A'), ('806', 'VITAMIN K', '', 'A'), "
            "('807', 'OLD SYRUP', '', 'I') ON CONFLICT DO NOTHING"));
        // The in-patient and out-patient prices differ for each item, so a mix-up shows: 802 costs
        // 45.5 inside and 60 outside. The quantities on hand serve the stock checks: 2 of 801, 10
        // of 802, 100 of 803 and none of 806.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost) "
            "VALUES ('RPH', '801', 2, 100, 130, 80), ('RPH', '802', 10, 45.5, 60, 30), ('RPH', '803', 100, 5, 6, 4), "
            "('RPH', '804', 30, 25, 28, 20), ('RCS', '805', 500, 12, 15, 8), ('RPH', '806', 0, 45, 50, 30), "
            "('RPH', '807', 0, 50, 55, 40) ON CONFLICT DO NOTHING"));
        // Only 801 and 802 are entered in the formulary here. The tests use 804 and 805 as items
        // outside it.
        Admin(QStringLiteral("INSERT INTO build_file.tbcopnf (itemid, description) VALUES ('801', 'AMOXICILLIN'), "
                             "('802', 'ITEM A') ON CONFLICT DO NOTHING"));
        // The frequency is forced to 3 even if the dosage already exists, since the dosage test
        // multiplies by it.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                             "('TID', 'THREE TIMES A DAY', 3) ON CONFLICT (dosageid) DO UPDATE SET frequency = 3"));
        // RS1 has a different rate for each letter (A 100, B 110, C 120, H 70), so the price alone
        // tells which letter was used. RZ is zero throughout and leaves the price to the nurse.
        // ROX is 40 throughout, so the patient's room does not matter to the oxygen test.
        Admin(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, status, ratea, "
            "rateb, ratec, rateh, unrestricted) VALUES ('RS1', 'NEBULIZATION', 'MS', 'A', 100, 110, 120, 70, 1), "
            "('RZ', 'OPEN PRICE SERVICE', 'MS', 'A', 0, 0, 0, 0, 1), ('ROX', 'OXYGEN TANK', 'OX', 'A', 40, 40, 40, 40, 1) "
            "ON CONFLICT DO NOTHING"));
        // Room class J exists for admission RE-4, whose price must come from the rates by class
        // rather than from a letter.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate) VALUES "
                             "('J', 'JUNIOR SUITE', 0) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description) "
                             "VALUES ('RJ-1', 'J', 'DRA', 0, 'JUNIOR SUITE 1') ON CONFLICT DO NOTHING"));
        // These amounts differ from the letter rates of RS1 (100, 110, 120 and 70), so a price of
        // 85 or 95 can only have come from this table.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate) "
                             "VALUES ('MS', 'RS1', 'B', 90, 85), ('MS', 'RS1', 'J', 95, 75) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex) VALUES "
                             "('RE01', 'RELATE', 'BABY BOY', 'A', 'M'), ('RE02', 'REHMO', 'BABY GIRL', 'B', 'F') "
                             "ON CONFLICT DO NOTHING"));
        // The admissions differ in room and account: RE-1, RE-4 and RE-5 are the same person in
        // three rooms on their own account, and RE-2 is on the account HMO1. There is no conflict
        // clause, so the insert fails if one of them already exists.
        Admin(QStringLiteral(
            "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, accountnum, "
            "stationid) VALUES ('RE-1', 'RE01', '2026-11-01 06:00', '2026-11-09 10:00', '2026-11-09 08:00', 'NICU-1', "
            "'RE01', 'DRA'), ('RE-2', 'RE02', '2026-11-02 06:00', '2026-11-10 10:00', '2026-11-10 08:00', 'NUR-1', "
            "'HMO1', 'DRA'), ('RE-4', 'RE01', '2026-10-01 06:00', '2026-10-09 10:00', '2026-10-09 08:00', 'RJ-1', "
            "'RE01', 'DRA'), ('RE-5', 'RE01', '2026-09-01 06:00', '2026-09-09 10:00', '2026-09-09 08:00', 'NUR-1', "
            "'RE01', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('RE-1', true), "
                             "('RE-2', true), ('RE-4', true), ('RE-5', true) ON CONFLICT (idnum) DO NOTHING"));
        // An out-patient lives in a table of its own and has no room here, so no room class can be
        // found for RE-3B. It shares the account HMO1 with RE-2, which gives the rate test an HMO
        // patient of either kind.
        Admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, dcrdate, billingdate, "
                             "accountnum, stationid) VALUES ('RE-3B', 'RE02', '2026-12-01 09:00', '2026-12-01 11:00', "
                             "'2026-12-01 10:30', 'HMO1', 'DRA')"));
        // Among the admissions added here only RE-1 gets this row. It is what sets RE-1 apart from
        // RE-5 in the formulary test, though both belong to the same person.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, eligible) "
                             "VALUES ('RE-1', '11-0000001-1', true) ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) VALUES "
                             "('RD1', 'ROXAS', 'MIGUEL'), ('RD9', 'SANTOS', 'JUAN') ON CONFLICT DO NOTHING"));
        // RD1 has one fee and RD9 none, so RD9 leads to the message about a missing fee.
        Admin(QStringLiteral("INSERT INTO build_file.tbcodoctorbill (doctorid, description, amount, status) VALUES "
                             "('RD1', 'ATTENDING FEE', 150, 1)"));
    }

    // Runs before each test and before each data row. Amounts are shown but not editable unless a
    // test says otherwise, and with an empty m_pick a list closes without a choice.
    void init()
    {
        SetSite(true, false);
        m_pick.clear();
    }

    // Qt Test calls this after a failed test too, so parameters and an open window do not carry
    // over into the next one.
    void cleanup()
    {
        for (const char *key : {"DRAVShowDosagePostMedicines", "CheckPNF", "NoPNFByPass", "EnableDRAVHMORate",
                                "DRAVHMORateByRoomClass", "DRAVSupervisorEditAmountPostCharge"})
            SetParameter(QString::fromLatin1(key), QString());
        // Closing the window may raise its question about leaving, which the helper answers with
        // Yes. It then waits until the window is really deleted, so the next open starts with a
        // fresh one.
        QVERIFY(receivabletest::CloseWindowAndDialogs());
        w = nullptr;
        g = nullptr;
    }

    void cleanupTestCase()
    {
        // The chooser holds a pointer to this object, so it is taken out before the object goes.
        components::clsCodeSearch::SetChooser({});
        m_main.reset();
    }

    // A doctor's fee with amount editing off: the unit price only upwards, the line ending at the quantity.
    void doctorsFeePriceOnlyUpwards()
    {
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        MessageRecorder messages;
        m_pick = QStringLiteral("RD1");
        // Picks the first fee in the dialog with Enter. It is registered before enterLine, since
        // the dialog opens inside that call and waits there.
        testing::whenModal<frmDoctorsFee>([](frmDoctorsFee *d) {
            d->mshFlexDoctorsFee->setCell(1, 1);
            QTest::keyClick(d->mshFlexDoctorsFee, Qt::Key_Return);
        });
        enterLine(1, QStringLiteral("DR"), QStringLiteral("RD1"));
        // Columns 4, 5 and 6 are quantity, unit price and amount. Column 9 keeps the price as it
        // was looked up and serves below as the floor for a typed price.
        QCOMPARE(Cells(g, 1, {2, 3, 4, 5, 6, 9}), (QStringList{"RD1", "ROXAS, MIGUEL", "1", "150", "150", "150"}));
        QCOMPARE(Place(g), QPoint(1, 4));
        testing::typeEnter(w->txtEntry, QStringLiteral("2"));
        // 2 times 150 gives 300.
        QCOMPARE(Cells(g, 1, {4, 6}), (QStringList{"2", "300"}));
        // The quantity ends the line; the unit price stays open to a click.
        QCOMPARE(Place(g), QPoint(2, 1));
        QCOMPARE(messages.count(), 0);

        // 120 is below the fee of 150, so it is refused, and both the grid and the box return to
        // 150.
        enterAt(1, 5, QStringLiteral("120"));
        QCOMPARE(messages.texts(), QStringList{"Unit Price should be greater >= 150"});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Cells(g, 1, {5, 6}), (QStringList{"150", "300"}));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("150"));
        testing::typeEnter(w->txtEntry, QStringLiteral("180"));
        // 2 times 180 gives 360. Column 9 stays at 150, so raising the price does not raise the
        // floor.
        QCOMPARE(Cells(g, 1, {5, 6, 9}), (QStringList{"180", "360", "150"}));
        // The amount is not open: Enter on the unit price stays on it.
        QCOMPARE(Place(g), QPoint(1, 5));

        // Up and Down between the rows; nothing beyond the first and the last.
        QTest::keyClick(w->txtEntry, Qt::Key_Up);
        QCOMPARE(g->Row(), 1);
        QTest::keyClick(w->txtEntry, Qt::Key_Down);
        QCOMPARE(g->Row(), 2);
        QTest::keyClick(w->txtEntry, Qt::Key_Down);
        QCOMPARE(g->Row(), 2);

        // Without a fee row, amounts hidden: the receivable entry names EDP and empties the row.
        messages.clear();
        // The window has already loaded its settings, so the switch is changed directly. The next
        // open loads it again from the table.
        modSettings::IsShowAmount = false;
        m_pick = QStringLiteral("RD9");
        enterLine(2, QStringLiteral("DR"), QStringLiteral("RD9"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\n"
                                                              "Please contact EDP for further assistance.")});
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        // Here the department goes as well, all 18 columns, and the box returns to column 1. The
        // refusals of stock items keep the department and stay on column 2.
        QCOMPARE(Span(g, 2, 1, 18), QStringList(18, QString()));
        QCOMPARE(Place(g), QPoint(2, 1));
    }

    // Amounts shown and editable: the unit price is fixed, the amount only upwards.
    void amountEntry()
    {
        // Replaces the settings from init and therefore has to come before open.
        SetSite(true, true);
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        MessageRecorder messages;
        m_pick = QStringLiteral("RZ");
        enterLine(1, QStringLiteral("MS"), QStringLiteral("RZ"));
        // A zero price with the amounts shown stays; the row is not complete.
        QCOMPARE(messages.count(), 0);
        QCOMPARE(Cells(g, 1, {2, 4, 5, 6, 8, 9}), (QStringList{"RZ", "1", "0", "0", "AR-MS-3", "0"}));
        // Two rows are the heading and the line being entered. A new line is added only once this
        // one is complete.
        QCOMPARE(g->Rows(), 2);
        testing::typeEnter(w->txtEntry, QStringLiteral("2"));
        // Enter on the quantity skips the unit price in column 5, which is not open in this mode,
        // and goes straight to the amount.
        QCOMPARE(Place(g), QPoint(1, 6));
        testing::typeEnter(w->txtEntry, QStringLiteral("250"));
        // With no price on the service the unit price is worked out from the amount: 250 divided
        // by 2 is 125.
        QCOMPARE(Cells(g, 1, {4, 5, 6}), (QStringList{"2", "125", "250"}));
        // The amount ends the line: the row is complete and a new one follows.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(Place(g), QPoint(2, 1));
        QCOMPARE(messages.count(), 0);

        m_pick = QStringLiteral("RS1");
        enterLine(2, QStringLiteral("MS"), QStringLiteral("RS1"));
        testing::typeEnter(w->txtEntry, QStringLiteral("2"));
        QCOMPARE(Cells(g, 2, {4, 5, 6}), (QStringList{"2", "100", "200"}));
        QCOMPARE(Place(g), QPoint(2, 6));
        // The smallest step below the minimum of 2 times 100, so the limit itself is tested.
        testing::typeEnter(w->txtEntry, QStringLiteral("199.99"));
        QCOMPARE(messages.texts(), QStringList{"Total Amount should be greater than or equal to QTY * Unit Price."});
        QCOMPARE(g->TextMatrix(2, 6), QStringLiteral("200"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("200"));
        messages.clear();
        testing::typeEnter(w->txtEntry, QStringLiteral("0"));
        // 0 is below the minimum as well, yet the message is the one about zero, so that check
        // comes first.
        QCOMPARE(messages.texts(), QStringList{"Amount should be greater than zero(0)."});
        QCOMPARE(Cells(g, 2, {5, 6}), (QStringList{"100", "200"}));
        messages.clear();
        testing::typeEnter(w->txtEntry, QStringLiteral("260.5"));
        // Unlike RZ above, this service has a price of its own, so it stays at 100 and is not
        // recalculated to 130.25.
        QCOMPARE(Cells(g, 2, {5, 6}), (QStringList{"100", "260.5"}));
        QCOMPARE(messages.count(), 0);
        // The unit price is not open to a click.
        clickCell(2, 5);
        QVERIFY(!w->txtEntry->isVisible());
    }

    // The department code: refused codes, the change question, and which of price and amount may be typed.
    void departmentCode()
    {
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        MessageRecorder messages;
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        QCOMPARE(Cells(g, 1, {1, 2, 3}), (QStringList{"PH", "802", "ITEM A"}));
        // A refused code stays in the box to be corrected, while the grid keeps PH and the rest of
        // the line.
        enterAt(1, 1, QStringLiteral("ZZ"));
        QCOMPARE(messages.texts(), QStringList{"Department code does not exist."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("PH"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ZZ"));
        QCOMPARE(Cells(g, 1, {2, 3, 5}), (QStringList{"802", "ITEM A", "45.5"}));

        // A fourth letter does not go in.
        clickCell(1, 1);
        w->txtEntry->clear();
        testing::type(w->txtEntry, QStringLiteral("msxy"));
        // Small letters become capitals and the box stops at three characters, so msxy ends as
        // MSX.
        QCOMPARE(w->txtEntry->text(), QStringLiteral("MSX"));

        // Another department on a filled row: No keeps it, Yes empties the line.
        messages.clear();
        messages.answer(core::vbNo);
        testing::typeEnter(w->txtEntry, QStringLiteral("MS"));
        QCOMPARE(messages.texts(), QStringList{"This will remove ITEM A.\r\n\r\nAre you sure you want to continue?"});
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(Cells(g, 1, {1, 2}), (QStringList{"PH", "802"}));
        // No closes the box, so the next try has to click the cell again.
        QVERIFY(!w->txtEntry->isVisible());
        messages.clear();
        messages.answer(core::vbYes);
        enterAt(1, 1, QStringLiteral("MS"));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("MS"));
        // Columns 2 to 18 are emptied. The department in column 1 is already the new one.
        QCOMPARE(Span(g, 1, 2, 18), QStringList(17, QString()));

        // The last accepted code decides for every row: after a doctors' fee
        // code the unit price of the service row is open too, after another code not.
        m_pick = QStringLiteral("RS1");
        QCOMPARE(Place(g), QPoint(1, 2));
        testing::typeEnter(w->txtEntry, QStringLiteral("RS1"));
        // The service row is complete with its quantity of 1, so row 2 is there for the codes
        // typed next.
        QCOMPARE(g->Rows(), 3);
        clickCell(1, 5);
        QVERIFY(!w->txtEntry->isVisible());
        // Only the department is typed in row 2, which is enough to change what row 1 allows.
        enterAt(2, 1, QStringLiteral("DR"));
        clickCell(1, 5);
        QCOMPARE(Place(g), QPoint(1, 5));
        QVERIFY(w->txtEntry->isVisible());
        enterAt(2, 1, QStringLiteral("PH"));
        clickCell(1, 5);
        QVERIFY(!w->txtEntry->isVisible());
    }

    // The same item for both kinds of patient, so the price is the only difference between the two
    // rows.
    void stockPriceByPatientKind_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient: in-patient price") << "RE-1" << "RE01" << "45.5";
        QTest::newRow("out-patient: out-patient price") << "RE-3B" << "RE02" << "60";
    }
    void stockPriceByPatientKind()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(QString, price);
        open(idNum, hospNum);
        MessageRecorder messages;
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        QCOMPARE(messages.count(), 0);
        // With a quantity of 1 the unit price, the amount and the looked-up price in column 9 are
        // equal. Column 7 is the stock location.
        QCOMPARE(Span(g, 1, 2, 9),
                 (QStringList{"802", "ITEM A", "1", price, price, "RPH", "AR-PH-3", price}));
        QCOMPARE(Place(g), QPoint(1, 4));
    }

    // An answer of 0 means that no question is expected, and filled tells whether the item stays
    // on the line.
    void formulary_data()
    {
        QTest::addColumn<bool>("noByPass");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("filled");
        const QString ask = QStringLiteral("Item is not under PNF list. Would you like to continue?");
        // RE-1 is a PhilHealth patient (CF4 required), RE-5 is not.
        QTest::newRow("off the formulary, no bypass")
            << true << "RE-1" << "PH" << "804" << 0 << "Item is not under PNF list." << false;
        QTest::newRow("off the formulary, asked, No")
            << false << "RE-1" << "PH" << "804" << int(core::vbNo) << ask << false;
        QTest::newRow("off the formulary, asked, Yes")
            << false << "RE-1" << "PH" << "804" << int(core::vbYes) << ask << true;
        QTest::newRow("on the formulary") << true << "RE-1" << "PH" << "802" << 0 << "" << true;
        // 805 is not among the formulary items set up here, and bypassing is off, yet it goes in.
        // The department decides, not the item.
        QTest::newRow("central supply: never checked") << true << "RE-1" << "CS" << "805" << 0 << "" << true;
        // The item and parameters of the first row, which refused it. Only the patient differs.
        QTest::newRow("no CF4 required: not checked") << true << "RE-5" << "PH" << "804" << 0 << "" << true;
    }
    void formulary()
    {
        QFETCH(bool, noByPass);
        QFETCH(QString, idNum);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, filled);
        // Both parameters are set before the window opens and are cleared again by cleanup.
        SetParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
        SetParameter(QStringLiteral("NoPNFByPass"), noByPass ? QStringLiteral("1") : QString());
        open(idNum, QStringLiteral("RE01"));
        MessageRecorder messages;
        if (answer)
            messages.answer(answer);
        enterLine(1, dept, item);
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (filled) {
            QCOMPARE(g->TextMatrix(1, 2), item);
            QVERIFY(!g->TextMatrix(1, 5).isEmpty());
            QCOMPARE(Place(g), QPoint(1, 4));
        } else {
            // A refusal empties columns 2 to 9 and leaves the box on the item, so the nurse can
            // type another code under the same department.
            QCOMPARE(Span(g, 1, 2, 9), QStringList(8, QString()));
            QCOMPARE(Place(g), QPoint(1, 2));
        }
    }

    void dosage()
    {
        SetParameter(QStringLiteral("DRAVShowDosagePostMedicines"), QStringLiteral("1"));
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        MessageRecorder messages;
        // Picked: the dosage's frequency is the quantity, the amount follows it.
        m_pick = QStringLiteral("TID");
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        QCOMPARE(messages.count(), 0);
        // The frequency of TID is 3, so the amount is 3 times 45.5, which is 136.5. Column 18
        // keeps the dosage code.
        QCOMPARE(Cells(g, 1, {2, 4, 5, 6, 18}), (QStringList{"802", "3", "45.5", "136.5", "TID"}));

        // Three a day with two on hand, the stock checked: refused, the line emptied from the item on.
        modSettings::AllowZeroOnHand = true;
        enterLine(2, QStringLiteral("PH"), QStringLiteral("801"));
        QCOMPARE(messages.texts(), QStringList{"There is no stock left for AMOXICILLIN. The system can't process "
                                               "the specified item."});
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("PH"));
        QCOMPARE(Span(g, 2, 2, 18), QStringList(17, QString()));
        QCOMPARE(Place(g), QPoint(2, 2));

        // The dosage list closed with no dosage on the row: refused, the box on the item.
        modSettings::AllowZeroOnHand = false;
        messages.clear();
        m_pick.clear();
        // The refusal before left the box on the item of row 2, so the code is typed without a
        // click or a new department.
        testing::typeEnter(w->txtEntry, QStringLiteral("801"));
        QCOMPARE(messages.texts(), QStringList{"DOSAGE ID for AMOXICILLIN is empty. The system can't process the "
                                               "specified item."});
        QCOMPARE(Place(g), QPoint(2, 2));
    }

    void otherRevenueRateLetter_data()
    {
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("hospNum");
        QTest::addColumn<bool>("hmoRate");
        QTest::addColumn<bool>("byRoomClass");
        QTest::addColumn<QString>("price");
        QTest::newRow("room class A") << "RE-1" << "RE01" << true << true << "100";
        // A class B patient without an HMO pays letter rate B, 110, although the rates by class
        // hold 90 for class B. That table is not used for this patient even with both parameters
        // on.
        QTest::newRow("room class B") << "RE-5" << "RE01" << true << true << "110";
        QTest::newRow("out-patient: A") << "RV-8B" << "RV02" << true << true << "100";
        // 85 is the HMO rate for class B in the rates by class, not the ordinary rate of 90 beside
        // it.
        QTest::newRow("HMO in-patient: the HMO rate of the class") << "RE-2" << "RE02" << true << true << "85";
        QTest::newRow("HMO in-patient, not by class: RateH") << "RE-2" << "RE02" << true << false << "70";
        // By class is switched on, but an out-patient has no room class to look up, so RateH
        // applies.
        QTest::newRow("HMO out-patient: RateH") << "RE-3B" << "RE02" << true << true << "70";
        // The HMO patient is priced like any other in class B once the HMO rates are off, even
        // with the switch by class on.
        QTest::newRow("HMO rates off: the room class") << "RE-2" << "RE02" << false << true << "110";
        // Class J is priced from the rates by class with its ordinary rate of 95. The 75 beside it
        // is for HMO patients.
        QTest::newRow("room class J: the rate of the class") << "RE-4" << "RE01" << true << true << "95";
    }
    void otherRevenueRateLetter()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, hospNum);
        QFETCH(bool, hmoRate);
        QFETCH(bool, byRoomClass);
        QFETCH(QString, price);
        SetParameter(QStringLiteral("EnableDRAVHMORate"), hmoRate ? QStringLiteral("1") : QString());
        SetParameter(QStringLiteral("DRAVHMORateByRoomClass"), byRoomClass ? QStringLiteral("1") : QString());
        open(idNum, hospNum);
        // The patient list's patient elsewhere: the window prices for its own.
        core::CurrentRoomClassID = QStringLiteral("C");
        // The globals point to another patient in class C on purpose. Rate C is 120, which no row
        // expects, so a price taken from them would fail the test.
        core::CurrentIDNum = QStringLiteral("A-1");
        MessageRecorder messages;
        m_pick = QStringLiteral("RS1");
        enterLine(1, QStringLiteral("MS"), QStringLiteral("RS1"));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(Span(g, 1, 2, 9), (QStringList{"RS1", "NEBULIZATION", "1", price, price, "", "AR-MS-3", price}));
        QCOMPARE(Place(g), QPoint(1, 4));
        // The same service again: refused.
        enterLine(2, QStringLiteral("MS"), QStringLiteral("RS1"));
        QCOMPARE(messages.texts(), QStringList{"Can't charge the same Service."});
        QCOMPARE(g->TextMatrix(2, 3), QString());
    }

    // The stock road's refusals, the stock checked: each ends the key with the box on the item.
    void stockRefusals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown code") << "899" << "Code does not exist.";
        // 807 has nothing on hand either, so this message shows that the status is looked at
        // before the stock.
        QTest::newRow("inactive, before the stock") << "807" << "Record is inactive. Please check build file of items.";
        QTest::newRow("no stock") << "806" << "VITAMIN K has no stocks left. The system can't process the specified item.";
        QTest::newRow("the same item again") << "802" << "Can't charge the same Medicine/Supply.";
    }
    void stockRefusals()
    {
        QFETCH(QString, item);
        QFETCH(QString, message);
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        // Set after open, which resets it. Without it the row with no stock would not be refused.
        modSettings::AllowZeroOnHand = true;
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        // Created after the first line is in, so it records only what the second line causes.
        MessageRecorder messages;
        enterLine(2, QStringLiteral("PH"), item);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Span(g, 2, 3, 9), QStringList(7, QString()));
        QCOMPARE(Place(g), QPoint(2, 2));
    }

    void stockOfTheRowsOwnItem()
    {
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        modSettings::AllowZeroOnHand = true;
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        enterLine(2, QStringLiteral("PH"), QStringLiteral("803"));
        MessageRecorder messages;
        // 50 is more than the 10 on hand of 802 but less than the 100 of 803, the item entered
        // last. The refusal with 10 shows that the row's own item is looked up.
        enterAt(1, 4, QStringLiteral("50"));
        QCOMPARE(messages.texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 10"});
        QCOMPARE(g->TextMatrix(1, 4), QString());
        // Exactly the remaining stock is still accepted, and 10 times 45.5 gives 455.
        enterAt(1, 4, QStringLiteral("10"));
        QCOMPARE(Cells(g, 1, {4, 6}), (QStringList{"10", "455"}));
    }

    // The cells are quantity, amount and column 11, which is 1 when a reading was saved and 0 when
    // not.
    void oxygen_data()
    {
        QTest::addColumn<int>("computation");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QStringList>("cells");
        // 1000 minus 750 is 250 PSI. The price of 40 counts per 100 PSI, so 2.5 times 40 gives
        // 100.
        QTest::newRow("250 PSI: two and a half unit prices") << 0 << "1000" << "750" << QStringList{"250", "100", "1"};
        // 50 PSI would come to half a price, 20, but at least one full unit price of 40 is
        // charged.
        QTest::newRow("50 PSI: one unit price") << 0 << "1000" << "950" << QStringList{"50", "40", "1"};
        // Type 1 multiplies the PSI by the unit price directly: 250 times 40 gives 10000.
        QTest::newRow("250 PSI by type 1") << 1 << "1000" << "750" << QStringList{"250", "10000", "1"};
        // Without a reading the line falls back to a quantity of 1 at the unit price.
        QTest::newRow("no reading") << 0 << "close" << "" << QStringList{"1", "40", "0"};
    }
    void oxygen()
    {
        QFETCH(int, computation);
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(QStringList, cells);
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        modSettings::PSIOxygenComputationType = computation;
        m_pick = QStringLiteral("ROX");
        enterLine(1, QStringLiteral("OX"), QStringLiteral("ROX"));
        QCOMPARE(Cells(g, 1, {2, 5}), (QStringList{"ROX", "40"}));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        AnswerPSI(initial, last);
        // The 7 only triggers the question. After Yes the quantity comes from the readings, or is
        // 1 without them, so 7 appears in none of the expected cells.
        testing::typeEnter(w->txtEntry, QStringLiteral("7"));
        QCOMPARE(messages.texts(), QStringList{"Is this a PSI Oxygen?"});
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(Cells(g, 1, {4, 6, 11}), cells);
        // No stat question in this window.
        QCOMPARE(messages.count(), 1);
    }

    // Each refusal leaves the row's item and prices as they were.
    void badQuantity_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "0" << "Quantity should be greater than zero(0).";
        QTest::newRow("2.5") << "2.5" << "You are only allowed to enter whole number for quantity.";
        // An empty box counts as zero and gets the same message.
        QTest::newRow("empty") << "" << "Quantity should be greater than zero(0).";
    }
    void badQuantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        // Taken with the quantity of 1 already on the line, so the comparison below also proves
        // that the old quantity stays. A refusal for lack of stock empties it instead.
        const QStringList before = Span(g, 1, 1, 18);
        MessageRecorder messages;
        enterAt(1, 4, typed);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Span(g, 1, 1, 18), before);
    }

    void lettersAreDropped()
    {
        // Amount editing has to be on for column 6 to open at all.
        SetSite(true, true);
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        enterLine(1, QStringLiteral("PH"), QStringLiteral("802"));
        for (int col : {4, 6}) {
            clickCell(1, col);
            w->txtEntry->clear();
            // The minus sign is dropped along with the letters, so a negative number cannot be
            // typed. Without Enter only the filter of the box is tested.
            testing::type(w->txtEntry, QStringLiteral("a-b3"));
            QCOMPARE(w->txtEntry->text(), QStringLiteral("3"));
        }
    }

    void errorDuringALookUp()
    {
        open(QStringLiteral("RE-1"), QStringLiteral("RE01"));
        enterAt(1, 1, QStringLiteral("PH"));
        // Taken after the department is accepted, so PH is part of what has to survive the error.
        const QStringList before = Span(g, 1, 0, 18);
        MessageRecorder messages;
        {
            // Swaps the stock search for one that raises an error, for as long as this object
            // lives. The inner braces end it before the second try below.
            testing::ReplacedFunction failing(
                QStringLiteral("inventory.nurse_search_drug(text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION inventory.nurse_search_drug(p_itemid text, p_locationid text, "
                               "p_idnum text) RETURNS TABLE (itemid text, drugname text, itemdetails text, inactive "
                               "boolean, onhand numeric, sellingprice numeric, averagecost numeric) LANGUAGE plpgsql "
                               "AS $$ BEGIN RAISE EXCEPTION 'stock search down'; END $$"));
            testing::typeEnter(w->txtEntry, QStringLiteral("802"));
        }
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QLatin1String("stock search down")), qPrintable(messages.last().text));
        QCOMPARE(Span(g, 1, 0, 18), before);
        QCOMPARE(Place(g), QPoint(1, 2));
        // The window goes on: the same Enter again, the search back.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(Cells(g, 1, {2, 5}), (QStringList{"802", "45.5"}));
    }
};

namespace receivabletest {

// Gives the test program one function to call for this class. The result is the number of failed
// tests, 0 when all passed, and the arguments go to Qt Test, so a single test can be chosen on the
// command line.
int RunReceivableEntryTests(int argc, char **argv)
{
    tst_ReceivableEntry tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace receivabletest

#include "receivable_entry.moc"
