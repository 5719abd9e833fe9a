// The central supply request window against the real masters: its grid and
// entry box, the supply pick by typed code and by the stock item list of
// location "21" with every check that refuses or prices a supply, the keys of
// a row and the quantity against the row's own stock; Save in one transaction
// with its bypass records and the request form, Close and Delete.

#include "RequestEntryTesting.h"

#include "components/clsListDrugs.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "medication/Registrations.h"
#include "medication/frmCSREntry.h"
#include "reports/ReportTestTools.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

using requesttest::Admin;

// Reads through the admin connection, so a check on the tables does not lean on the grants that
// the window's own role needs.
core::Recordset Query(const QString &sql) { return TestDatabase::admin().Open(sql); }

// A site switch of the hospital information or the nursing settings, then the load.
void Site(const QString &column, const QVariant &value)
{
    // These two columns live in the nursing settings table, and any other name is taken as a
    // column of the hospital information. A test that switches a further nursing setting has to
    // add its name here, or the UPDATE goes to the wrong table.
    const bool nursing = column == QLatin1String("printphcsrequest") || column == QLatin1String("appenddrugdesccharge");
    // The table and column are put into the statement as text because SQL cannot bind identifiers
    // as parameters; the value itself is bound, so booleans and strings both pass through
    // unchanged.
    TestDatabase::admin().Execute(QStringLiteral("UPDATE %1 SET %2 = ?")
                                      .arg(nursing ? QStringLiteral("station.tbnursing_settings")
                                                   : QStringLiteral("patient_data.tbhospitalinfo"),
                                           column),
                                  {value});
    // The UPDATE alone changes the table, not the settings already loaded in the process. Tests
    // call Site before open() so that the window is built with the new values.
    modSettings::LoadSettings();
}

// The log book's procedure, wrapped so that every call leaves its values
// behind; the wrapped procedure still does the work.
const char *const kRecordingLogBook[] = {
    "CREATE TABLE public.tst_logbook_calls (n serial PRIMARY KEY, args text)",
    "GRANT SELECT, INSERT ON public.tst_logbook_calls TO nurse_station",
    "GRANT USAGE ON SEQUENCE public.tst_logbook_calls_n_seq TO nurse_station",
    R"SQL(ALTER FUNCTION station.nurse_appendnurselogbook(text, text, text, text, text, text, text, text, text, text,
    text, text, text, text, text, text, text, text, text, text, text, integer, text, integer, text, text, text, text)
    RENAME TO nurse_appendnurselogbook_wrapped)SQL",
    R"SQL(CREATE FUNCTION station.nurse_appendnurselogbook(a1 text, a2 text, a3 text, a4 text, a5 text, a6 text,
    a7 text, a8 text, a9 text, a10 text, a11 text, a12 text, a13 text, a14 text, a15 text, a16 text, a17 text,
    a18 text, a19 text, a20 text, a21 text, a22 integer, a23 text, a24 integer DEFAULT 0, a25 text DEFAULT '',
    a26 text DEFAULT '', a27 text DEFAULT '', a28 text DEFAULT '')
    RETURNS TABLE (requestnum text) LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO public.tst_logbook_calls (args) VALUES (array_to_string(ARRAY[a1, a2, a3, a4, a5, a6, a7, a8, a9,
        a10, a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22::text, a23], '|', '<null>'));
    RETURN QUERY SELECT * FROM station.nurse_appendnurselogbook_wrapped(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10,
        a11, a12, a13, a14, a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28);
END $$)SQL",
};

} // namespace

// Each test slot runs between init() and cleanup(): init() puts the site switches, the patient and
// the shared globals back to one baseline, the test changes what it needs and calls open(), and
// cleanup() destroys the window. The helpers below drive the window through its entry box, while
// the checks read the grid, the recorded messages and the database.
class tst_CSREntry : public QObject {
    Q_OBJECT
    requesttest::HeaderChart m_chart;
    // Empty until open() runs, and grid(), row(), pick() and typeEnter() all dereference it, so a
    // test has to open the window before using them. A window that was closed stays owned here,
    // which lets tests check isVisible() after Save or Close.
    std::unique_ptr<frmCSREntry> w;

    // Site switches, the bypass flag and the chart's admission are set before this call by the
    // tests that need them from the start. Calling it a second time builds the new window first
    // and then destroys the old one, because the assignment replaces the pointer last.
    void open()
    {
        w = std::make_unique<frmCSREntry>();
        w->show();
        // Showing a window is asynchronous on most platforms, so the keys and clicks that follow
        // wait until it is exposed. QVERIFY returns from the function it stands in, which here is
        // open() and not the calling test.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    ui::FlexGrid *grid() const { return w->mshflexEntry; }

    QStringList row(int r) const { return requesttest::GridRow(grid(), r); }
    void pick(int r, const QString &text) { requesttest::EnterCode(w.get(), r, text); }
    void typeEnter(const QString &text) { requesttest::TypeEnter(w->txtEntry, text); }

    // A row as the pick and the keys would have left it (no row appended).
    void putRow(int r, const QString &code, const QString &description, const QString &quantity,
                const QString &amount, const QString &stat = QStringLiteral("N"))
    {
        // The grid grows just far enough to hold the row and never shrinks. Since no empty row is
        // added after it, the row written here can be the grid's last one, which
        // lastRowIsNotComparedForDuplicates relies on.
        if (grid()->Rows() <= r)
            grid()->setRows(r + 1);
        // The cells follow the grid's columns: 0 row number, 1 code, 2 description, 4 quantity, 5
        // amount, 6 remarks, 8 STAT. Column 7 gets the same figure as column 5, which is how a
        // pick leaves the two at quantity 1.
        const QStringList cells{QString::number(r), code, description, "", quantity, amount, "", amount, stat};
        for (int c = 0; c < cells.size(); ++c)
            grid()->setTextMatrix(r, c, cells.at(c));
    }

    // Two supplies through the keys: gauze, 3 at 12.5, STAT; syringes, 1, routine.
    void typeTwoRows()
    {
        // The pick leaves the box on Quantity, so the three entries after it land in Quantity,
        // Remarks and STAT in turn. The quantity makes the amount 3 x 12.5 = 37.5, and a valid
        // STAT ends the line and moves to row 2.
        pick(1, QStringLiteral("30101"));
        typeEnter(QStringLiteral("3"));
        typeEnter(QStringLiteral("FOR CORD CARE"));
        typeEnter(QStringLiteral("Y"));
        QCOMPARE(grid()->Row(), 2);
        pick(2, QStringLiteral("30106"));
        // Enter without typing accepts the quantity 1 that the pick already put in the box, so
        // this row stays at 1 x 8 = 8.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        typeEnter(QString());
        typeEnter(QStringLiteral("N"));
        // Four rows are the header, the two supplies and the empty row appended after the second.
        // Tests that use this helper count on row 3 being free.
        QCOMPARE(grid()->Rows(), 4);
    }

    // Has to be called before the click on Save: the two dialogs are modal and open inside that
    // click, so their answers must be waiting when it starts.
    void doctorAndValidation(const QString &user, const QString &code)
    {
        requesttest::AnswerDoctorAndValidation(user, code);
    }

    // Counts what really stands in the log book for the patient, so a save that was rolled back
    // gives 0 here even though its calls were made.
    int logBookRows() { return Query(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'")).Fields(0).toInt(); }

    // Returns the recorded calls in the order they were made, one string per call with the
    // arguments joined by "|" and a null written as "<null>". init() empties the table, so the
    // list holds the current test's calls.
    QStringList logBookCalls()
    {
        QStringList out;
        for (core::Recordset rs = Query(QStringLiteral("SELECT args FROM public.tst_logbook_calls ORDER BY n"));
             !rs.EOF_(); rs.MoveNext())
            out << rs.text(QStringLiteral("args"));
        return out;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once for the whole class. The rename of the log book procedure further down could
        // not be repeated, because the wrapped name would already be taken, so that setup belongs
        // here and not in init().
        requesttest::SetUpRequestWindows(m_chart);
        medication::RegisterMedicationWindows();
        // Central supply's stock; "123" is carried by the pharmacy too, at
        // another price, and "20102" by the pharmacy alone.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                             "VALUES ('20', 'PHARMACY', 'P'), ('21', 'CENTRAL SUPPLY', 'C') ON CONFLICT DO NOTHING"));
        // Each item serves a case. 30103 has unrestricted 0 for the cash basis check, 30104 is
        // inactive, and 30105 is active but will have no stock; 30101, 30102 and 30106 are
        // ordinary supplies that the other tests pick.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, recordstatus, unrestricted) "
            "VALUES ('123', 'COTTON BALLS', 'STERILE', false, 'A', 1), "
            "('20102', 'AMPICILLIN VIAL', '500MG', true, 'A', 1), "
            "('30101', 'GAUZE PAD 4X4', 'STERILE', false, 'A', 1), "
            "('30102', 'FEEDING TUBE FR 5', 'SINGLE USE', false, 'A', 1), "
            "('30103', 'IV CANNULA G24', 'WITH WINGS', false, 'A', 0), "
            "('30104', 'UMBILICAL CORD CLAMP', 'PLASTIC', false, 'I', 1), "
            "('30105', 'PULSE OXIMETER PROBE', 'NEONATAL', false, 'A', 1), "
            "('30106', 'TUBERCULIN SYRINGE 1ML', 'WITH NEEDLE', false, 'A', 1) ON CONFLICT (itemid) DO NOTHING"));
        // The stock row decides what a location carries and at what price: "123" costs 7 at "21"
        // and 99 at "20", so a search at the wrong location shows up in the amount. 30106 has just
        // 5 on hand, small enough for a quantity to exceed it.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                             "('20', '123', 10, 99), ('21', '123', 80, 7), ('20', '20102', 100, 12.5), "
                             "('21', '30101', 500, 12.5), ('21', '30102', 40, 35), ('21', '30103', 60, 85), "
                             "('21', '30104', 100, 20), ('21', '30105', 0, 450), ('21', '30106', 5, 8)"));
        // 30102 has a company price of 30 at central supply against its selling price of 35. 30101
        // has one at the pharmacy alone, so a price of 11 in the grid would mean that the location
        // had been ignored.
        Admin(QStringLiteral("INSERT INTO inventory.tbinvcompanyprice (locationid, itemid, companyprice) "
                             "VALUES ('21', '30102', 30), ('20', '30101', 11)"));
        // The order in the array matters: the table must exist before the grants on it, and the
        // original procedure must be renamed before the recording one can take its name.
        for (const char *statement : kRecordingLogBook)
            Admin(QString::fromLatin1(statement));
    }

    void init()
    {
        // The bypass flag is a process-wide global, so it is cleared both here and in cleanup()
        // and cannot carry over from one test to the next.
        core::IsStatBypass = false;
        // The baseline: amounts shown, items without stock not allowed, selling prices, no client
        // name. A test changes one of these through Site and need not restore it, as the next
        // init() does.
        Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET isshowamount = true, allowzeroonhand = false, "
                             "iscompanyprice = false, clientname = ''"));
        Admin(QStringLiteral("UPDATE station.tbnursing_settings SET printphcsrequest = false, appenddrugdesccharge = false"));
        // The station okey lifts the cash basis restriction. restrictedOnlyForCashBasisAtQVR turns
        // it off for single cases, so it is set again before each test.
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true WHERE idnum = 'A-1'"));
        testing::SetParameter(QStringLiteral("NurseHideCSPHRequestAmt"), QString());
        // Comes after the updates above, since it is this load that makes them effective.
        modSettings::LoadSettings();
        // A new list component for each test drops any state the last one left in it, and
        // DrugsORCSR false makes it offer supplies instead of drugs.
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::StockItemList->DrugsORCSR = false;
        Admin(QStringLiteral("DELETE FROM public.tst_logbook_calls"));
        requesttest::ResetRequests(m_chart);
    }

    void cleanup()
    {
        // Qt Test runs cleanup() after a failed test as well, so the window goes away even when a
        // check returned early.
        w.reset();
        core::IsStatBypass = false;
    }

    void freshWindow_data() { requesttest::AmountAndSaveCaptionCases(); }
    // The data rows combine the amount switch, the hide parameter and the print switch, and give
    // the Amount width and the Save caption that should follow from them. All three are set before
    // open(), because the window is checked as it first appears.
    void freshWindow()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, hideParameter);
        QFETCH(bool, print);
        QFETCH(int, width);
        QFETCH(QString, caption);
        const int amountWidth = width;
        Site(QStringLiteral("isshowamount"), showAmount);
        Site(QStringLiteral("printphcsrequest"), print);
        testing::SetParameter(QStringLiteral("NurseHideCSPHRequestAmt"), hideParameter);
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Central Supply Request Entry"));
        QCOMPARE(w->size(), core::PxSize(11730, 7035));
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w->Label1->text().contains(QStringLiteral("and Central Supplies department will be notified.")));
        QCOMPARE(w->cmdMedOption[0]->text(), caption);
        ui::FlexGrid *g = grid();
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->Cols(), 9);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(0, 8), QStringLiteral("STAT"));
        // Widths are in twips. Columns 0 and 3 are hidden with width 0, column 7 is one twip wide,
        // and column 5 takes its width from the data row.
        const int widths[] = {0, 800, 4900, 0, 1000, amountWidth, 2200, 1, 600};
        // A width goes through whole pixels on its way into the grid and back, so a difference of
        // less than one pixel's worth of twips counts as equal.
        for (int c = 0; c < 9; ++c)
            QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>."));
        QVERIFY(!w->txtEntry->isHidden());
        // Only Code takes the box until a supply is picked; blanks are no description.
        g->setTextMatrix(1, 2, QStringLiteral("   "));
        g->setCell(1, 4);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->txtEntry->isHidden());

        // A hidden Amount still holds the price.
        MessageRecorder rec;
        pick(1, QStringLiteral("30101"));
        QCOMPARE(rec.count(), 0);
        // Read in every data row, including those where the Amount column has no width: hiding the
        // column must not stop the price from being stored, since Save sends the amount from the
        // row.
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("12.5"));
    }

    void pickedSupply_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("routine") << false;
        QTest::newRow("STAT bypass") << true;
    }
    // Follows one supply from the code to the next row, through Quantity, Remarks and STAT. Under
    // the bypass STAT is already "Y" and locked, so the line ends one cell earlier and the test
    // returns there.
    void pickedSupply()
    {
        QFETCH(bool, bypass);
        core::IsStatBypass = bypass;
        open();
        MessageRecorder rec;
        // Central supply's own price: "123" is searched at location "21".
        pick(1, QStringLiteral("123"));
        QCOMPARE(rec.count(), 0);
        const QString stat = bypass ? QStringLiteral("Y") : QStringLiteral("N");
        // Quantity starts at 1, so the amount in column 5 and the price in column 7 are both 7. A
        // pharmacy lookup would have given 99.
        QCOMPARE(row(1), (QStringList{"1", "123", "COTTON BALLS", "", "1", "7", "", "7", stat}));
        // The complete row appended the next at once; the box waits on Quantity.
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(grid()->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(grid()->Row(), 1);
        QCOMPARE(grid()->Col(), 4);
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));

        typeEnter(QStringLiteral("3"));
        QCOMPARE(rec.count(), 0);
        // The new quantity reprices the row: 3 x 7 = 21.
        QCOMPARE(grid()->TextMatrix(1, 5), QStringLiteral("21"));
        QCOMPARE(grid()->Col(), 6);
        // The prompt names the empty cell the box moved to.
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Addition Remarks and then Press <Enter>."));
        // End never reaches STAT; Home steps over the locked columns.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(grid()->Col(), 6);
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(grid()->Col(), 4);
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(grid()->Col(), 6);
        typeEnter(QStringLiteral("for cord care"));
        QCOMPARE(grid()->TextMatrix(1, 6), QStringLiteral("FOR CORD CARE"));
        QCOMPARE(grid()->Rows(), 3);
        if (bypass) {
            // Remarks ends the line; STAT is locked.
            QCOMPARE(grid()->Row(), 2);
            QCOMPARE(grid()->Col(), 1);
            grid()->setCell(1, 8);
            w->Editor()->EnterCurrentCell();
            QVERIFY(w->txtEntry->isHidden());
            return;
        }
        QCOMPARE(grid()->Col(), 8);
        // A letter other than Y or N is refused, the cell keeps the "N" from the pick, and the box
        // stays on STAT.
        typeEnter(QStringLiteral("X"));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type [Y]-YES if the medicine is STAT and [N]-NO if it is "
                                                       "Routine and then Press <Enter>."));
        QCOMPARE(rec.texts(), QStringList{"Invalid entry! Please Enter <Y> STAT and <N> Non STAT."});
        QCOMPARE(grid()->TextMatrix(1, 8), QStringLiteral("N"));
        QCOMPARE(grid()->Col(), 8);
        // Home steps back one open cell at a time and does not jump to the first: from STAT it
        // reaches Remarks, as it reached Quantity from Remarks above.
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(grid()->Col(), 6);
        grid()->setCell(1, 8);
        w->Editor()->EnterCurrentCell();
        // A small "y" is stored as "Y", and a valid STAT ends the line on the Code cell of row 2.
        typeEnter(QStringLiteral("y"));
        QCOMPARE(grid()->TextMatrix(1, 8), QStringLiteral("Y"));
        QCOMPARE(grid()->Row(), 2);
        QCOMPARE(grid()->Col(), 1);
        // Up goes back to the row above, Down down again.
        QTest::keyClick(w->txtEntry, Qt::Key_Up);
        QCOMPARE(grid()->Row(), 1);
        QTest::keyClick(w->txtEntry, Qt::Key_Down);
        QCOMPARE(grid()->Row(), 2);
    }

    void stockItemList_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "GAU";
        QTest::newRow("zero") << "0";
        QTest::newRow("nothing") << "";
    }
    // Text that is no item code, a lone zero and an empty box all open the stock item list. Row 1
    // is filled first so that the test can show that neither cancelling nor choosing in row 2
    // disturbs it.
    void stockItemList()
    {
        QFETCH(QString, typed);
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("30106"));
        const QStringList first = row(1);
        // Cancelled: nothing changes.
        QString searched;
        QStringList offered;
        // Armed before the pick because the list is modal: pick() does not come back until the
        // list is closed, so the handler has to do its reading and its click from inside.
        testing::whenModal<components::frmListDrugs>([&](components::frmListDrugs *l) {
            searched = l->txtSearch->text();
            // Clearing the search after noting the typed text brings up the whole list, so the
            // checks on offered items do not depend on what was typed. The list items are counted
            // from 1.
            l->Search(QString());
            for (int i = 1; i <= l->lvwItems->ListItemCount(); ++i)
                offered << l->lvwItems->ListItem(i)->text(0);
            testing::click(l->cmdCancel);
        });
        pick(2, typed);
        QCOMPARE(searched, typed);
        // Central supply's active items only: no pharmacy item, no inactive one.
        QVERIFY(offered.contains(QStringLiteral("30101")));
        QVERIFY(!offered.contains(QStringLiteral("20102")));
        QVERIFY(!offered.contains(QStringLiteral("30104")));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(grid()->Rows(), 3);
        QCOMPARE(row(1), first);
        QCOMPARE(row(2), (QStringList{"2", "", "", "", "", "", "", "", ""}));
        // The typed text stays in the box after a cancel, which is why the plain Enter further
        // down opens the list again without anything being retyped.
        QCOMPARE(w->txtEntry->text(), typed);

        // A choice is picked as its code.
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) {
            l->Search(QStringLiteral("FEEDING"));
            testing::click(l->cmdSelect);
        });
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.count(), 0);
        // The chosen item goes through the same pricing as a typed code: quantity 1 at the selling
        // price 35, STAT "N".
        QCOMPARE(row(2), (QStringList{"2", "30102", "FEEDING TUBE FR 5", "", "1", "35", "", "35", "N"}));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("codeLeft");
        // 20102 exists in the item master but is stocked at the pharmacy alone, so for central
        // supply it counts as unknown. This is the one refusal that leaves the typed code in its
        // cell; the others blank it.
        QTest::newRow("no such code") << "20102" << "" << "Code does not exist." << int(core::vbInformation)
                                      << "20102";
        QTest::newRow("inactive") << "30104" << "" << "Record is inactive. Please check build of items."
                                  << int(core::vbExclamation) << "";
        // Allowing items with zero on hand is switched on here and the supply is still refused, so
        // that switch does not open the pick for a supply without stock.
        QTest::newRow("no stock") << "30105" << "UPDATE patient_data.tbhospitalinfo SET allowzeroonhand = true"
                                  << "There is no stock left for PULSE OXIMETER PROBE. The system can't process "
                                     "the specified item."
                                  << int(core::vbCritical) << "";
        // The earlier request has an empty recordstatus, which is what makes it pending. The word
        // "pending" in the message column is a marker for the test and not the text expected.
        QTest::newRow("requested already")
            << "30101"
            << "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, quantity, amount, "
               "recordstatus, requestdate) VALUES ('9001', 'A-1', 'CS', '30101', 1, 12.5, '', '2026-12-15 08:00')"
            << "pending" << int(core::vbOKOnly) << "";
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(QString, codeLeft);
        // The pending message is built from these two globals around a part that varies, so the
        // test sets both and compares just the beginning of the text.
        core::PendingExamMessageHead = QStringLiteral("Already requested on ");
        core::PendingExamMessageTail = QStringLiteral(". Please check.");
        if (!setup.isEmpty())
            Admin(setup);
        // The setup statement may have changed a site switch after init() loaded them, so they are
        // loaded again before the window opens.
        modSettings::LoadSettings();
        open();
        MessageRecorder rec;
        pick(1, code);
        QCOMPARE(rec.count(), 1);
        if (message == QLatin1String("pending"))
            QVERIFY(rec.last().text.startsWith(QStringLiteral("Already requested on ")));
        else
            QCOMPARE(rec.last().text, message);
        QCOMPARE(rec.last().icon, icon);
        // A refused pick appends no row: the header and row 1 remain, and the box is still on
        // Code.
        QCOMPARE(grid()->Rows(), 2);
        QCOMPARE(row(1), (QStringList{"1", codeLeft, "", "", "", "", "", "", ""}));
        QCOMPARE(grid()->Col(), 1);
    }

    void restrictedOnlyForCashBasisAtQVR_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("okey");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("refused");
        QTest::newRow("QVR, cash basis, typed") << "QVR" << false << "30103" << true;
        QTest::newRow("QVR, cash basis, chosen from the list") << "QVR" << false << "IV" << true;
        QTest::newRow("QVR, station okey") << "QVR" << true << "30103" << false;
        QTest::newRow("other client") << "ABC" << false << "30103" << false;
        QTest::newRow("QVR, unrestricted supply") << "QVR" << false << "30101" << false;
    }
    // The refusal needs three things together: client QVR, no station okey, and a supply whose
    // unrestricted value is 0. Each accepted case takes away one of them, and the list case shows
    // that choosing from the list does not get round the check.
    void restrictedOnlyForCashBasisAtQVR()
    {
        QFETCH(QString, client);
        QFETCH(bool, okey);
        QFETCH(QString, code);
        QFETCH(bool, refused);
        Site(QStringLiteral("clientname"), client);
        // The okey belongs to the patient's record and not to the site settings, so it is written
        // directly and needs no reload.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = ? WHERE idnum = 'A-1'"),
                                      {okey});
        open();
        MessageRecorder rec;
        // "IV" is not a code and opens the list, where Select takes the current item without a
        // further search.
        if (code == QLatin1String("IV"))
            testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) { testing::click(l->cmdSelect); });
        pick(1, code);
        QCOMPARE(rec.texts(),
                 refused ? QStringList{"This ITEM/SERVICE/EXAM is restricted for cash basis patients."} : QStringList());
        // The description tells whether the pick went through, because a refused supply leaves it
        // empty.
        QCOMPARE(grid()->TextMatrix(1, 2).isEmpty(), refused);
    }

    void quantity_data()
    {
        requesttest::QuantityRefusalCases();
        QTest::newRow("whole number") << "3" << "";
    }
    void quantity()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open();
        pick(1, QStringLiteral("30101"));
        // Created after the pick, so it collects messages caused by the quantity alone.
        MessageRecorder rec;
        typeEnter(typed);
        if (message.isEmpty()) {
            QCOMPARE(rec.count(), 0);
            QCOMPARE(grid()->TextMatrix(1, 4), typed);
            // The accepted case reprices the row: 3 x 12.5 = 37.5.
            QCOMPARE(grid()->TextMatrix(1, 5), QStringLiteral("37.5"));
            return;
        }
        QCOMPARE(rec.texts(), QStringList{message});
        // Back on Quantity with what the cell holds.
        QCOMPARE(grid()->Col(), 4);
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));
        // A refused quantity changes nothing in the row; the old quantity 1 and its amount 12.5
        // both stay.
        QCOMPARE(row(1), (QStringList{"1", "30101", "GAUZE PAD 4X4", "", "1", "12.5", "", "12.5", "N"}));
    }

    void quantityAgainstTheRowsOwnStock()
    {
        // With zero on hand allowed, the quantity is still held against the stock that the row's
        // supply has.
        Site(QStringLiteral("allowzeroonhand"), true);
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("30106"));
        // Row 2's gauze (stock 500) was looked up last; row 1 still counts its own 5.
        pick(2, QStringLiteral("30101"));
        QCOMPARE(rec.count(), 0);
        // Goes back to Quantity of row 1 although the last pick was in row 2. That is the point of
        // the test: a stock figure kept per window, and not per row, would be the gauze's 500 and
        // would let 6 pass.
        const auto quantity = [&](const QString &q) { requesttest::EnterCell(w.get(), 1, 4, q); };
        quantity(QStringLiteral("6"));
        QCOMPARE(rec.texts(),
                 QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 5"});
        // Here the refusal empties the cell and the box, unlike the refusals in quantity(), which
        // keep the old value. Save then asks for the quantity if nobody fills it in.
        QCOMPARE(grid()->TextMatrix(1, 4), QString());
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(grid()->Col(), 4);
        quantity(QStringLiteral("5"));
        // Still the one message from before: 5 equals the stock and is accepted, which makes the
        // amount 5 x 8 = 40.
        QCOMPARE(rec.count(), 1);
        QCOMPARE(grid()->TextMatrix(1, 5), QStringLiteral("40"));
    }

    void duplicates_data()
    {
        QTest::addColumn<bool>("fromList");
        QTest::addColumn<int>("intoRow");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("typed, the row being typed blanked") << false << 3 << "Can't request the same supply." << 4;
        QTest::newRow("from the list, the row being typed blanked") << true << 3 << "Can't Request the Same Supply."
                                                                     << 4;
        QTest::newRow("typed over an earlier row, which is removed") << false << 2 << "Can't request the same supply."
                                                                      << 3;
    }
    // Starts with gauze in row 1, syringes in row 2 and an empty row 3. Gauze entered in row 3
    // blanks that row and leaves four rows; gauze typed over the syringes removes row 2 and leaves
    // three. Both end on the empty last row.
    void duplicates()
    {
        QFETCH(bool, fromList);
        QFETCH(int, intoRow);
        QFETCH(QString, message);
        QFETCH(int, rowsAfter);
        open();
        pick(1, QStringLiteral("30101"));
        pick(2, QStringLiteral("30106"));
        QCOMPARE(grid()->Rows(), 4);
        MessageRecorder rec;
        const int r = intoRow;
        if (fromList)
            testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) {
                l->Search(QStringLiteral("GAUZE"));
                testing::click(l->cmdSelect);
            });
        // The typed and the listed duplicate use messages that differ in their capitals, so the
        // exact text also shows which of the two paths refused the supply.
        pick(r, fromList ? QStringLiteral("GAUZE") : QStringLiteral("30101"));
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(grid()->Rows(), rowsAfter);
        QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("30101"));
        QCOMPARE(grid()->TextMatrix(grid()->Rows() - 1, 1), QString());
        QCOMPARE(grid()->Row(), grid()->Rows() - 1);
    }

    void lastRowIsNotComparedForDuplicates()
    {
        open();
        pick(1, QStringLiteral("30101"));
        // Leaving STAT appends no row: the grid's last row then holds the syringes.
        grid()->setCell(1, 8);
        putRow(2, QStringLiteral("30106"), QStringLiteral("TUBERCULIN SYRINGE 1ML"), QStringLiteral("1"),
               QStringLiteral("8"));
        // The rows run from 0 to 2, so the syringes put in row 2 are the last row and there is no
        // empty one below.
        QCOMPARE(grid()->Rows(), 3);
        MessageRecorder rec;
        // Row 1 now repeats the code of row 2 and no message appears, because the comparison
        // leaves out the grid's last row, which is normally the empty one.
        pick(1, QStringLiteral("30106"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("30106"));
        QCOMPARE(grid()->TextMatrix(2, 1), QStringLiteral("30106"));
    }

    void companyPrice()
    {
        Site(QStringLiteral("iscompanyprice"), true);
        // Admission A-2 is the one that pays company prices here, and the chart has to name it
        // before the pick looks up the price.
        m_chart.admission = QStringLiteral("A-2");
        m_chart.boxes = {{"txtId", "A-2"}, {"txtPno", "H002"}};
        open();
        MessageRecorder rec;
        pick(1, QStringLiteral("30102"));
        // 30 is the company price at central supply; the selling price of the same tube is 35.
        QCOMPARE(grid()->TextMatrix(1, 5), QStringLiteral("30"));
        QCOMPARE(grid()->TextMatrix(1, 7), QStringLiteral("30"));
        // No company price at central supply: the selling price, not the last supply's company price.
        pick(2, QStringLiteral("30101"));
        QCOMPARE(grid()->TextMatrix(2, 5), QStringLiteral("12.5"));
        QCOMPARE(grid()->TextMatrix(2, 7), QStringLiteral("12.5"));
        // The patient's own account pays the selling price.
        m_chart.admission = QStringLiteral("A-1");
        // The same window stays open while the admission changes, so the price is worked out at
        // each pick and not once when the window opens. The code is entered over itself in row 1,
        // and a row is not a duplicate of itself.
        pick(1, QStringLiteral("30102"));
        QCOMPARE(grid()->TextMatrix(1, 5), QStringLiteral("35"));
        QCOMPARE(rec.count(), 0);
    }

    void faultDuringAPick_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("described");
        QTest::newRow("company price procedure gone") << "procedure" << "sp_get_companyprice";
        QTest::newRow("no drug component") << "component" << "drug component";
    }
    // Breaks something the pick depends on, picks into row 2, repairs it and then looks at what
    // the window did. Company prices and admission A-2 are set so that the pick really reaches the
    // price procedure.
    void faultDuringAPick()
    {
        QFETCH(QString, fault);
        QFETCH(QString, described);
        Site(QStringLiteral("iscompanyprice"), true);
        m_chart.admission = QStringLiteral("A-2");
        open();
        pick(1, QStringLiteral("30101"));
        typeEnter(QStringLiteral("2"));
        // Row 1 and the row count are noted before the fault, as the values the window must still
        // show afterwards.
        const QStringList first = row(1);
        const int rows = grid()->Rows();
        MessageRecorder rec;
        // Holds the drug component while it is taken away. Moving it out leaves the global pointer
        // empty, and this pointer being set or not tells the repair below which of the two faults
        // to undo.
        std::unique_ptr<components::clsDrug> drugs;
        if (fault == QLatin1String("procedure"))
            Admin(QStringLiteral("ALTER FUNCTION inventory.sp_get_companyprice(text, text) RENAME TO tst_gone"));
        else
            drugs = std::move(components::DrugService);
        pick(2, QStringLiteral("30106"));
        // The repair comes before any check: a failing QCOMPARE returns at once and would leave
        // the procedure renamed or the component missing for all later tests.
        if (drugs)
            components::DrugService = std::move(drugs);
        else
            Admin(QStringLiteral("ALTER FUNCTION inventory.tst_gone(text, text) RENAME TO sp_get_companyprice"));
        QCOMPARE(rec.count(), 1);
        QVERIFY2(rec.last().text.startsWith(QStringLiteral("Error While Selecting Supply.  ")), qPrintable(rec.last().text));
        QVERIFY2(rec.last().text.contains(described), qPrintable(rec.last().text));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // The window stays with its rows; the row is as before the key.
        QVERIFY(w->isVisible());
        QCOMPARE(grid()->Rows(), rows);
        QCOMPARE(row(1), first);
        QCOMPARE(row(2), (QStringList{"2", "", "", "", "", "", "", "", ""}));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("30106"));
        // Once the fault is gone the same key goes through.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        // The count is still the one message from the fault, so the repeated Enter brought no new
        // one.
        QCOMPARE(rec.count(), 1);
        QCOMPARE(grid()->TextMatrix(2, 2), QStringLiteral("TUBERCULIN SYRINGE 1ML"));
    }

    void badInput()
    {
        open();
        // The apostrophe is dropped and the box stops at five characters, so the seven keys leave
        // "30101", which is a valid code and moves on to Quantity.
        testing::type(w->txtEntry, QStringLiteral("30'1012"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("30101"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(grid()->Col(), 4);
        w->txtEntry->clear();
        // Quantity takes digits: the letter, the apostrophe and the minus sign are dropped and "2"
        // remains.
        testing::type(w->txtEntry, QStringLiteral("a'-2"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("2"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(grid()->Col(), 6);
        // Remarks turns letters into capitals and drops the apostrophe.
        testing::type(w->txtEntry, QStringLiteral("baby's"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("BABYS"));
        w->txtEntry->clear();
        // One character more than Remarks holds: 31 are typed and 30 are kept.
        testing::type(w->txtEntry, QString(31, QLatin1Char('x')));
        QCOMPARE(w->txtEntry->text(), QString(30, QLatin1Char('X')));
        // Amount and Item Description never take the box.
        for (int c : {2, 3, 5, 7}) {
            grid()->setCell(1, c);
            w->Editor()->EnterCurrentCell();
            QVERIFY2(w->txtEntry->isHidden(), qPrintable(QString::number(c)));
        }
    }

    // Goes through three refusals in one window: an empty grid, a row without quantity, and a
    // patient cleared by the department. Nothing may reach the log book in any of them.
    void saveRefusals()
    {
        open();
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Please enter supplies to request."});
        putRow(1, QStringLiteral("30101"), QStringLiteral("GAUZE PAD 4X4"), QStringLiteral("2"), QStringLiteral("25"));
        // The quantity is left empty in the second row, so the message has to name that row's
        // supply and not the first.
        putRow(2, QStringLiteral("30102"), QStringLiteral("FEEDING TUBE FR 5"), QString(), QStringLiteral("35"));
        rec.clear();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Please enter quantity to request for FEEDING TUBE FR 5."});
        QVERIFY(w->txtEntry->isHidden());
        Admin(QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                             "VALUES ('A-1', 'CS', '2026-12-15 08:00')"));
        rec.clear();
        // Row 2 still lacks its quantity, yet the message is about the clearance, so Save looks at
        // the clearance before it looks at the rows.
        testing::click(w->cmdMedOption[0]);
        // Removed before the check, so that a failure here cannot leave the patient cleared for
        // the tests that follow.
        Admin(QStringLiteral("DELETE FROM station.tbnurseclearance WHERE idnum = 'A-1'"));
        QCOMPARE(rec.texts(), QStringList{"Patient is already cleared by (Central Supply Department). If you have "
                                          "requests to make, notify the Billing staff immediately for further "
                                          "instructions."});
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
    }

    void validationRefused()
    {
        open();
        typeTwoRows();
        MessageRecorder rec;
        testing::whenModal<frmRequestingDoctor>([](frmRequestingDoctor *d) { testing::click(d->cmdOption); });
        // The validation is cancelled twice, and after each time the window asks whether to save;
        // that is why the same question is expected twice.
        testing::cancelValidationTwiceThenGiveUp(rec);
        testing::click(w->cmdMedOption[0]);
        const QString question = QStringLiteral("You entered invalid user information. Entered request(s) will not "
                                                "be saved! \r\nDo you want to save the request(s)?");
        QCOMPARE(rec.texts(), (QStringList{question, question}));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
        // The two supplies and the empty row are still there, so the user can try again without
        // retyping.
        QCOMPARE(grid()->Rows(), 4);
    }

    void saveTwoRows()
    {
        // The log book call carries the server's time, so it is pinned to make the expected string
        // exact: 14:07:09 appears as 02:07:09 PM.
        TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        open();
        typeTwoRows();
        MessageRecorder rec;
        // A code that no supply has stays in its row, which is never sent.
        pick(3, QStringLiteral("99999"));
        QCOMPARE(rec.texts(), QStringList{"Code does not exist."});
        QCOMPARE(grid()->TextMatrix(3, 1), QStringLiteral("99999"));
        rec.clear();
        // An answer is ready in case the save asks a question, and the count of 0 below shows that
        // no message came up.
        rec.answer(core::vbNo);
        doctorAndValidation(QStringLiteral("N02"), QStringLiteral("raf456"));
        testing::click(w->cmdMedOption[0]);
        // The clock is released right after the click and before any check, so a failing check
        // cannot leave it pinned for later tests.
        TestDatabase::pinServerTime(QDateTime());
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        const QStringList calls = logBookCalls();
        // Two calls for three filled Code cells: row 3 has a code but no description and is
        // skipped.
        QCOMPARE(calls.size(), 2);
        const QString date = QStringLiteral("03/05/2024 02:07:09 PM");
        // Fields are counted from 0. Field 4 is the row's amount, 3 x 12.5 = 37.5, and not the
        // price of one piece; field 5 is the quantity. Field 15 is left out of the comparison,
        // which goes on from field 16.
        QCOMPARE(calls.at(0).section('|', 0, 14),
                 QStringLiteral("H001|A-1|I|30101|37.5|3|| |%1|CS|D01| |N02|FOR CORD CARE|GAUZE PAD 4X4").arg(date));
        QCOMPARE(calls.at(0).section('|', 16), QStringLiteral("Y|0|0|0|0|0|VILLANUEVA, ROSA"));
        // The syringes were entered without remarks, which shows as the empty field before the
        // description.
        QCOMPARE(calls.at(1).section('|', 0, 14),
                 QStringLiteral("H001|A-1|I|30106|8|1|| |%1|CS|D01| |N02||TUBERCULIN SYRINGE 1ML").arg(date));
        QCOMPARE(calls.at(1).section('|', 16), QStringLiteral("N|0|0|0|0|0|VILLANUEVA, ROSA"));
        // Both wait among the chart's pending requests.
        core::Recordset rs = Query(QStringLiteral("SELECT itemid, stat FROM station.tbnursecommunicationfile "
                                                  "WHERE idnum = 'A-1' AND revenueid = 'CS' AND recordstatus = '' "
                                                  "ORDER BY logid"));
        QCOMPARE(rs.RecordCount(), 2);
        // Without the bypass a save writes no adjustment records.
        QCOMPARE(Query(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")).Fields(0).toInt(), 0);
    }

    // Every value of the sweep in every cell of a picked supply's row, then Save.
    void badInputInEveryCell_data() { testing::BadInputCases(); }
    void badInputInEveryCell()
    {
        QFETCH(QString, typed);
        open();
        pick(1, QStringLiteral("30101"));
        // The callback readies the doctor and validation answers, which the Save at the end of the
        // sweep needs.
        requesttest::BadInputThroughTheRow(w.get(), typed, 6, {{4, QStringLiteral("2")}}, [this] {
            doctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
        });
    }

    void faultAtTheSecondRow()
    {
        open();
        typeTwoRows();
        MessageRecorder rec;
        {
            // The refusal lasts as long as this object, so the inner block ends it before the
            // second attempt to save.
            requesttest::RefusedLogBookItem refused(QStringLiteral("30106"));
            rec.answer(core::vbNo);
            doctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
            testing::click(w->cmdMedOption[0]);
        }
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Error while saving requested supplies.  ")));
        QVERIFY(rec.last().text.contains(QStringLiteral("the log book refused the line")));
        QCOMPARE(rec.last().icon, int(core::vbCritical));
        QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        // The gauze in row 1 was accepted before the syringes failed, and its line is gone as
        // well: the rows of one Save stand or fall together.
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(grid()->TextMatrix(1, 1), QStringLiteral("30101"));
        QCOMPARE(grid()->TextMatrix(2, 1), QStringLiteral("30106"));
        // Saved again, it goes through.
        rec.clear();
        // The second Save goes through the doctor and validation dialogs again, so their answers
        // are set up a second time.
        rec.answer(core::vbNo);
        doctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(logBookRows(), 2);
    }

    void bypassRecords_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("opened under the bypass") << true;
        QTest::newRow("a supervisor left from an earlier approval") << false;
    }
    // A supervisor and a remark are present in both cases, and just the flag differs. Records must
    // follow from the flag, not from a supervisor that an earlier approval left in the globals.
    void bypassRecords()
    {
        QFETCH(bool, bypass);
        core::IsStatBypass = bypass;
        core::SupervisorUserID = QStringLiteral("N03");
        // The trailing space matters: the note is appended directly, giving "Allowed Note: ...".
        core::ValidationRemark = QStringLiteral("Allowed ");
        open();
        pick(1, QStringLiteral("30101"));
        typeEnter(QStringLiteral("2"));
        pick(2, QStringLiteral("30102"));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        doctorAndValidation(QStringLiteral("N03"), QStringLiteral("liz789"));
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(logBookRows(), 2);
        const QStringList lines = requesttest::BypassRecords();
        if (!bypass) {
            QCOMPARE(lines, QStringList());
            return;
        }
        const QString note = QStringLiteral("N03|Allowed Note: By pass Cash Basis Condition For STAT Request.");
        // Each line has the department, code, amount and quantity ahead of the note: 2 x 12.5 = 25
        // for the gauze and 35 for one feeding tube.
        QCOMPARE(lines, (QStringList{"CS|30101|25|2|" + note, "CS|30102|35|1|" + note}));
        // The approval served this save only.
        QCOMPARE(core::SupervisorUserID, QString());
    }

    void requestForm()
    {
        // Set before open(), because the window takes the caption of its Save button from this
        // switch.
        Site(QStringLiteral("printphcsrequest"), true);
        m_chart.boxes = {{"txtId", "A-1"},  {"txtPno", "H001"}, {"txtPatient", "DELA PAZ, BABY BOY"},
                         {"txtAge", "7 D"}, {"txtSex", "M"},    {"txtPxAccount", "PERSONAL"},
                         {"txtRoom", "NICU-1"}};
        open();
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        typeTwoRows();
        MessageRecorder rec;
        rec.answer(core::vbNo);
        doctorAndValidation(QStringLiteral("N02"), QStringLiteral("raf456"));
        // Set up before the click, since the form is produced while Save is still running.
        const auto shown = requesttest::CatchRequestForm();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(shown->caption, QStringLiteral("CSSR REQUEST FORM"));
        QStringList values = shown->values;
        QCOMPARE(values.size(), 13);
        // Value 8 is the validated nurse's name.
        values.removeAt(7);
        // Age and sex come from two chart boxes and are joined into one value, "7 D" and "M"
        // giving "7 D/M".
        QCOMPARE(values, (QStringList{"ORIGINAL COPY", "DELA PAZ, BABY BOY", "H001", "7 D/M", "", "PERSONAL", "NICU-1",
                                      "CS", "A-1", "N02", "false", ""}));
        for (const char *text : {"CENTRAL SUPPLY REQUEST FORM", "DELA PAZ, BABY BOY", "GAUZE PAD 4X4",
                                 "TUBERCULIN SYRINGE 1ML", "FOR CORD CARE"})
            QVERIFY2(shown->text.contains(QLatin1String(text)), text);
    }

    void requestFormFails()
    {
        Site(QStringLiteral("printphcsrequest"), true);
        // A template that cannot be read makes the form fail at the point where the requests have
        // already been saved. It is removed straight after the click, before any check can return,
        // so later tests do not find it.
        const QString path = reporttest::writeTemplate(QStringLiteral("PHCSRequest.RPT"), QByteArray("{ broken"));
        open();
        pick(1, QStringLiteral("30101"));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        doctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->cmdMedOption[0]);
        QFile::remove(path);
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        // The requests stay saved and the window is gone.
        QCOMPARE(logBookRows(), 1);
        QVERIFY(!w->isVisible());
    }

    void closeAndDelete()
    {
        // A doctor left from earlier is put in the globals so that the test can see the click
        // clear them.
        core::RequestingDoctorCode = QStringLiteral("D09");
        core::RequestingDoctorName = QStringLiteral("EARLIER, DOCTOR");
        open();
        MessageRecorder rec;
        // An empty list closes without a question; every click forgets the doctor.
        testing::click(w->cmdMedOption[1]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(core::RequestingDoctorCode, QString());
        QCOMPARE(core::RequestingDoctorName, QString());

        // The first window was closed by its button, so a fresh one is opened; its grid is empty,
        // which is what the refusal to delete needs.
        open();
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
        pick(1, QStringLiteral("30101"));
        pick(2, QStringLiteral("30106"));
        rec.clear();
        rec.answer(core::vbYes);
        // F3 does what Delete does.
        grid()->setCell(1, 4);
        // The key goes to the window and not to the grid, so the shortcut works wherever the focus
        // is.
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete GAUZE PAD 4X4?"});
        QCOMPARE(grid()->Rows(), 3);
        // The syringes move up and are numbered 1, and the empty row below becomes 2. The editor's
        // own row counter has to follow, or the next appended row would get a wrong number.
        QCOMPARE(row(1), (QStringList{"1", "30106", "TUBERCULIN SYRINGE 1ML", "", "1", "8", "", "8", "N"}));
        QCOMPARE(grid()->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->Editor()->RowCounter(), 2);

        // With a supply still in the grid, Close has to ask before it discards the row, unlike the
        // empty window above.
        requesttest::CloseAsksFirst(w.get(), w->cmdMedOption[1]);
        QCOMPARE(logBookRows(), 0);
    }

    void escapeKeepsTheRows()
    {
        open();
        pick(1, QStringLiteral("30101"));
        // Escape must leave the window and its rows alone; the close check after it needs the
        // supply still to be there.
        requesttest::EscapeKeepsTheWindow(w.get(), w->txtEntry, grid());
        requesttest::CloseAsksFirst(w.get(), w->cmdMedOption[1]);
    }

    // An approval serves the entry opened under it: closed unsaved, the
    // window ends it.
    void bypassEndsWithTheWindow()
    {
        // The three globals together stand for an approval just given, and they are set before
        // open() as the entry is opened under it.
        core::IsStatBypass = true;
        core::SupervisorUserID = QStringLiteral("N03");
        core::ValidationRemark = QStringLiteral("Allowed ");
        open();
        pick(1, QStringLiteral("30101"));
        QCOMPARE(grid()->TextMatrix(1, 8), QStringLiteral("Y"));
        MessageRecorder rec;
        // Yes answers the question that Close asks because a supply has been picked.
        rec.answer(core::vbYes);
        testing::click(w->cmdMedOption[1]);
        QVERIFY(!w->isVisible());
        // Closing clears the supervisor and the remark as a save does, so the approval cannot be
        // used for a later entry.
        QCOMPARE(core::SupervisorUserID, QString());
        QCOMPARE(core::ValidationRemark, QString());
        QCOMPARE(logBookRows(), 0);
    }

    // Opens the window by name through the registry that initTestCase() filled, and not through
    // open(), so the fixture's own pointer is not used here.
    void chartGateOpensTheWindow()
    {
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmCSREntry")));
        QString title;
        // OpenWindow runs the window modally and returns after it closes, so the title is read
        // from inside the handler. The grid is empty, so Close asks nothing.
        testing::whenModal<frmCSREntry>([&title](frmCSREntry *d) {
            title = d->windowTitle();
            testing::click(d->cmdMedOption[1]);
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmCSREntry")));
        QCOMPARE(title, QStringLiteral("Central Supply Request Entry"));
    }
};

// Provides main() with the application object that widgets need. The include after it brings in
// the code generated for the Q_OBJECT class, which is declared in this source file and not in a
// header.
QTEST_MAIN(tst_CSREntry)
#include "tst_csrentry.moc"
