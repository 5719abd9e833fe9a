// The newer window's medication grid: typing rows through the floating box,
// the site layout of KRE, the drug search, and the load and save of the rows.
// The server's clock is pinned to 03/10/2025 09:30:00.

#include "SheetFixture.h"

#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"
#include "ui/ListView.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>

#include <memory>

using sheettest::Admin;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Drives the discharge window's medication page with simulated clicks and keys, then checks both
// the grid and the rows stored in station.tbnursedischargemedications. Admissions, a nurse and two
// medicines are seeded once; before each test the medication table is emptied and the user, client
// code and clock are set again. A test calls open() first, because grid(), box() and place() work
// on the window it creates, and cleanup() destroys that window. Grid positions count the heading
// as row 0 and the number column as column 0, so the first drug cell is (1, 1).
const QDateTime kServerNow(QDate(2025, 3, 10), QTime(9, 30, 0));
// Compared as a whole with the message shown, so wording, line breaks and the closing full stop
// all have to match.
const QString kNotFound = QStringLiteral("Medicine not found in the inventory.\r\n\r\n"
                                         "You may however type the name of medicine manually.");

using Window = frmDCRInstructionMedicationSheetNew;

// Hidden columns and the number column are included, so callers cut out what they need: mid(1, 7)
// gives Drugs to N, mid(0, 8) leaves out the ninth column.
QStringList rowTexts(const ui::FlexGrid &g, int row)
{
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(row, c);
    return out;
}

// Picks the listed item of that code in the drug pick list (cancels it when none is listed).
void pick(components::frmListDrugs *list, const QString &code)
{
    // The search narrows the list to the code first, so that the first item left is the one
    // wanted.
    list->Search(code);
    // The list is modal: without the click on Cancel an empty result would leave it open and the
    // test waiting. The warning names the code, as the caller sees only a cancelled search.
    if (list->lvwItems->ListItemCount() == 0) {
        qWarning("nothing listed for %s", qPrintable(code));
        testing::click(list->cmdCancel);
        return;
    }
    // ListItem counts from 1, so this is the first item listed.
    list->lvwItems->setCurrentItem(list->lvwItems->ListItem(1));
    testing::click(list->cmdSelect);
}

QPoint cellCentre(const ui::FlexGrid &g, int row, int col)
{
    // The model leaves out the heading, so grid row 2 is model row 1, while columns are the same
    // in both. The point is in the viewport's coordinates, which is why clickCell clicks the
    // viewport and not the grid.
    return g.visualRect(g.model()->index(row - 1, col)).center();
}

// The saved rows of an admission: drug to remarks, the user and the time, in key order.
QList<QStringList> savedRows(const QString &idNum)
{
    // The positions in each list follow the SELECT: 0 to 6 are drug to timec, matching grid
    // columns 1 to 7, then 7 remarks, 8 user, 9 time. A null remark is turned into '<null>' so
    // that tests can tell it from an empty one, and the user id is trimmed to compare with a plain
    // 'N01'.
    const core::Recordset rs = Admin().Open(
        QStringLiteral("SELECT drug, dose, frequency, duration, timea, timeb, timec, "
                       "coalesce(remarks, '<null>') AS remarks, btrim(userid) AS userid, "
                       "to_char(transdate, 'YYYY-MM-DD HH24:MI:SS') AS transdate "
                       "FROM station.tbnursedischargemedications WHERE idnum = ? ORDER BY id"),
        {idNum});
    QList<QStringList> out;
    for (const QVector<QVariant> &r : rs.rows()) {
        QStringList row;
        for (const QVariant &v : r)
            row << v.toString();
        out << row;
    }
    return out;
}

void addSavedRow(const QString &idNum, const QString &drug)
{
    // Names neither timeb, timec, remarks nor transdate, so these take whatever the table gives by
    // default. Tests that use such a row look at its drug or count the rows.
    Admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargemedications (idnum, drug, dose, frequency, "
                                   "duration, timea, userid) VALUES (?, ?, '1ML', 'OD', '7 DAYS', '8AM', 'N01')"),
                    {idNum, drug});
}

} // namespace

// Qt runs each private slot as a test, in the order declared, with init() before and cleanup()
// after it; a slot ending in _data supplies the rows for the test of the same name. What a test
// changes in globals or tables has to be put back there, or the next test starts from it.
class tst_sheetmedications : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;
    // Empty until open() succeeds in building the window, and emptied again by cleanup(). The
    // small helpers below use it without a check.
    std::unique_ptr<Window> m_window;

    // The newer window in patient mode on the admission, shown and active,
    // its medication page chosen by the nurse.
    Window *open(const QString &idNum = QStringLiteral("DM-1"))
    {
        // The admission and the chart flag are set before the window is built, so that they are in
        // place when Load runs.
        m_chart.txtId = idNum;
        core::DCRSheetIDNo = idNum;
        core::DCRSheetFromChart = true;
        m_window = std::make_unique<Window>();
        m_window->Load();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        // Focus checks and key presses need an active window. Giving up with a null pointer makes
        // the caller's QVERIFY fail here instead of at some later, less clear check.
        if (!QTest::qWaitForWindowActive(m_window.get()))
            return nullptr;
        // Null also when the page could not be chosen; the window is still owned by m_window and
        // goes away in cleanup().
        return chooseMedications() ? m_window.get() : nullptr;
    }

    bool chooseMedications()
    {
        // Clicks the tab as a nurse would, so that the window's own reaction to the page change
        // runs. Tabs count from 0, so 1 is the second page, and the result is true only if that
        // page really came up.
        QTabBar *bar = m_window->SSTab2->tabBar();
        return testing::click(bar, bar->tabRect(1).center()) && m_window->SSTab2->Tab() == 1;
    }

    ui::FlexGrid &grid() { return *m_window->grdDrugs; }
    QLineEdit *box() { return m_window->txtEntry; }
    // A row and column pair, not a screen position: x is the row and y the column, which lets
    // QCOMPARE check both at once.
    QPoint place() { return QPoint(grid().Row(), grid().Col()); }

    // Types the text into the box and presses Enter.
    bool enter(const QString &text)
    {
        // The box shows the cell's present text, and typing would add to it, so it is emptied
        // first. Passing an empty text therefore enters a blank cell.
        box()->clear();
        // When typing fails, Enter is not pressed and the grid stays as it was.
        if (!text.isEmpty() && !testing::type(box(), text))
            return false;
        QTest::keyClick(box(), Qt::Key_Return);
        return true;
    }
    bool clickCell(int row, int col) { return testing::click(grid().viewport(), cellCentre(grid(), row, col)); }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt skip all the tests, since none can run without the shared setup.
        QVERIFY(sheettest::SetUpSheets(m_chart));
        // Both objects are globals that outlive the single tests; cleanupTestCase() releases them
        // before the shared setup is taken down.
        components::DrugList = std::make_unique<components::clsListDrugs>();
        components::DrugService = std::make_unique<components::clsDrug>();
        // DM-1 is the admission the tests work on. DM-2 is there to show that saving DM-1 leaves
        // other rows alone and that loading another admission clears the first.
        for (const QString &id : {QStringLiteral("DM-1"), QStringLiteral("DM-2")})
            sheettest::AddAdmission({id, QStringLiteral("H") + id, QStringLiteral("MEDINA"), QStringLiteral("LUZ"),
                                     QString(), QDateTime(QDate(2025, 3, 2), QTime(10, 0)), QDateTime(),
                                     QStringLiteral("D01"), QStringLiteral("SEPSIS")});
        // The nurse who signs the sheet's draft save in aFailedInsertUndoesTheSheetsSave. ON
        // CONFLICT DO NOTHING lets the setup run against a database that already holds these rows.
        Admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station) "
            "VALUES ('N07', 'tgina', 'LOPEZ', 'GINA', '', 'GL', 'DRA') ON CONFLICT DO NOTHING"));
        Admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                       "VALUES ('N07', 'DRA'), ('N07', 'DRAV') ON CONFLICT DO NOTHING"));
        // The same user and code are given to validateAs later, so the two places have to change
        // together.
        Admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N07', 'gina77')"));
        // A medicine the pharmacy carries, and one the pick list offers that no
        // location carries: the drug search finds only the first.
        Admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, "
                                       "recordstatus) VALUES ('DM0012', 'PARACETAMOL DROPS', '100MG/ML', true, 'A'), "
                                       "('DMNOSTOCK', 'NOSTOCK SYRUP', '', true, 'A') ON CONFLICT DO NOTHING"));
        Admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, "
                                       "averagecost) VALUES ('PH1', 'DM0012', 40, 85.5, 60) ON CONFLICT DO NOTHING"));
    }
    void init()
    {
        // Pinned anew for each test because cleanup() releases the clock; the saved times are
        // compared to the second.
        TestDatabase::pinServerTime(kServerNow);
        // One test sets this to a user the server refuses, so it is put back before the next.
        core::ValidatedUserID = QStringLiteral("N01");
        modSettings::ClientCode.clear();
        // Clears the rows of both admissions, so that row counts in a test include only what that
        // test added.
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargemedications"));
    }
    void cleanup()
    {
        // The window goes first, while the clock and the client code it worked with are still in
        // place.
        m_window.reset();
        TestDatabase::pinServerTime({});
        modSettings::ClientCode.clear();
        core::DCRSheetFromChart = false;
    }
    void cleanupTestCase()
    {
        components::DrugService.reset();
        components::DrugList.reset();
        sheettest::TearDownSheets();
    }

    // A new sheet: one empty row without a number; Enter walks the row and
    // appends the next one from N only when the row is complete.
    void enterWalksTheRowAndAppendsACompleteOne()
    {
        Window *w = open();
        QVERIFY(w);
        QCOMPARE(grid().Cols(), 9);  // the procedure's remarks column, hidden here
        QCOMPARE(grid().ColWidth(8), 0);
        QCOMPARE(grid().Rows(), 2);
        // The trailing blanks belong to the headings: "Drugs" is followed by 61 of them. The ninth
        // heading is cut off, as its column is hidden here.
        QCOMPARE(rowTexts(grid(), 0).mid(0, 8),
                 (QStringList{"#", "Drugs" + QString(61, QLatin1Char(' ')), "Dose     ", "Frequency     ",
                              "Duration     ", "A        ", "P        ", "N        "}));
        QCOMPARE(grid().TextMatrix(1, 0), QString());
        QCOMPARE(place(), QPoint(1, 1));
        QVERIFY(w->DrugsEditor->BoxVisible() && box()->hasFocus());
        QVERIFY(!w->cmdFind->isHidden());

        QVERIFY(enter(QStringLiteral("PARACETAMOL DROPS")));
        QCOMPARE(place(), QPoint(1, 2));
        QVERIFY(w->cmdFind->isHidden());
        // Dose to N, columns 2 to 7. The last Enter falls in N and appends the next row; P and N
        // may stay blank because A is filled.
        for (const char *text : {"0.6ML", "Q4H PRN", "3 DAYS", "8AM", "", ""})
            QVERIFY(enter(QString::fromLatin1(text)));
        // Rows() includes the heading, so 3 means two rows of medicines.
        QCOMPARE(grid().Rows(), 3);
        QCOMPARE(rowTexts(grid(), 1).mid(0, 8),
                 (QStringList{"1", "PARACETAMOL DROPS", "0.6ML", "Q4H PRN", "3 DAYS", "8AM", "", ""}));
        // The appended row has its number at once, while still empty. The first row had none until
        // now and received its 1 with this append.
        QCOMPARE(grid().TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(place(), QPoint(2, 1));
        QVERIFY(w->DrugsEditor->BoxVisible());
        QCOMPARE(box()->text(), QString());
        QVERIFY(!w->cmdFind->isHidden());
        // The search button follows the box down to the new row.
        QCOMPARE(w->cmdFind->y(), box()->y());
    }

    void enterInNAppendsOnlyACompleteRow_data()
    {
        // Seven texts entered in turn from column 1, so that the last Enter always falls in N. The
        // cases show that dose, duration and at least one of A, P and N are needed.
        QTest::addColumn<QStringList>("cells");  // Drugs to N
        QTest::addColumn<bool>("appended");
        QTest::newRow("no duration") << QStringList{"ZINC", "1ML", "OD", "", "8AM", "", ""} << false;
        QTest::newRow("none of A, P, N") << QStringList{"ZINC", "1ML", "OD", "5 DAYS", "", "", ""} << false;
        QTest::newRow("no dose") << QStringList{"ZINC", "", "OD", "5 DAYS", "", "", "9PM"} << false;
        QTest::newRow("N alone") << QStringList{"ZINC", "1ML", "OD", "5 DAYS", "", "", "9PM"} << true;
        // A single blank passes the completeness check, although the save treats a drug made of
        // blanks as no drug.
        QTest::newRow("blanks count as filled") << QStringList{" ", " ", " ", " ", "", " ", ""} << true;
    }
    void enterInNAppendsOnlyACompleteRow()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, appended);
        QVERIFY(open());
        for (const QString &text : cells)
            QVERIFY(enter(text));
        QCOMPARE(grid().Rows(), appended ? 3 : 2);
        // Enter in N of an incomplete row goes back to the row's own drug cell; after an append it
        // goes to the drug cell of the new row.
        QCOMPARE(place(), QPoint(appended ? 2 : 1, 1));
        QCOMPARE(rowTexts(grid(), 1).mid(1, 7), cells);
        QCOMPARE(grid().TextMatrix(1, 0), appended ? QStringLiteral("1") : QString());
        // Enter again in N of a complete row with an empty last row adds nothing more.
        if (appended) {
            // Goes back to N of the finished row. Row 2 is still empty, so Enter only moves on to
            // it and the count stays at 3.
            grid().setCell(1, 7);
            QTest::keyClick(box(), Qt::Key_Return);
            QCOMPARE(grid().Rows(), 3);
            QCOMPARE(place(), QPoint(2, 1));
        }
    }

    // Leaving N for another cell appends the row as Enter does; leaving
    // another column does not.
    void leavingTheLastColumnAppends()
    {
        QVERIFY(open());
        for (const char *text : {"ZINC", "1ML", "OD", "5 DAYS", "8AM"})
            QVERIFY(enter(QString::fromLatin1(text)));
        // Five entries have left the box in P, column 6. The row is complete by now, yet leaving P
        // adds nothing.
        QVERIFY(clickCell(1, 1));
        QCOMPARE(grid().Rows(), 2);
        QVERIFY(clickCell(1, 7));
        QCOMPARE(grid().Rows(), 2);
        // The box stood in N, so this click appends row 2, but the place stays at the clicked cell
        // (1, 3) and does not jump to the new row.
        QVERIFY(clickCell(1, 3));
        QCOMPARE(grid().Rows(), 3);
        QCOMPARE(grid().TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(place(), QPoint(1, 3));
        QVERIFY(!box()->isHidden());
    }

    void kreKeepsDrugFrequencyAndRemarks()
    {
        // Has to be set before open(), as the window is laid out for the client while it is being
        // built.
        modSettings::ClientCode = QStringLiteral("KRE");
        Window *w = open();
        QVERIFY(w);
        QCOMPARE(grid().Cols(), 9);
        QCOMPARE(grid().TextMatrix(0, 8), QStringLiteral("Remarks"));
        // Dose, Duration, A, P and N have no width, and Enter passes over them: it goes from
        // column 1 to 3 and from there to 8.
        for (int c : {2, 4, 5, 6, 7})
            QCOMPARE(grid().ColWidth(c), 0);
        QVERIFY(grid().ColWidth(8) >= 4000);
        QVERIFY(enter(QStringLiteral("FERROUS SULFATE")));
        QCOMPARE(place(), QPoint(1, 3));
        QVERIFY(enter(QStringLiteral("OD")));
        QCOMPARE(place(), QPoint(1, 8));
        // A row with drug and frequency is complete, the remarks empty.
        QVERIFY(enter(QString()));
        QCOMPARE(grid().Rows(), 3);
        QCOMPARE(rowTexts(grid(), 1), (QStringList{"1", "FERROUS SULFATE", "", "OD", "", "", "", "", ""}));
        QCOMPARE(place(), QPoint(2, 1));
        // Remarks take any length.
        QVERIFY(enter(QStringLiteral("VITAMIN D")));
        QVERIFY(enter(QStringLiteral("OD")));
        // Longer than the 200 characters the widest of the other columns takes, so a limit carried
        // over to the remarks would show.
        const QString remarks(300, QLatin1Char('r'));
        QApplication::clipboard()->setText(remarks);
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(grid().TextMatrix(2, 8), remarks);
        QVERIFY(w->SaveDischargeMedications());
        const QList<QStringList> saved = savedRows(QStringLiteral("DM-1"));
        QCOMPARE(saved.size(), 2);
        // With this layout an empty remark is saved as an empty text; with the usual layout the
        // saved remark is null, as textsAreStoredAsTyped checks.
        QCOMPARE(saved.at(0).mid(0, 8), (QStringList{"FERROUS SULFATE", "", "OD", "", "", "", "", ""}));
        QCOMPARE(saved.at(1).at(7), remarks);
    }

    void typedAndPastedLengths_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("kept");
        // The most characters each column keeps, whether typed or pasted.
        QTest::newRow("Drugs") << 1 << 200;
        QTest::newRow("Dose") << 2 << 20;
        QTest::newRow("Frequency") << 3 << 50;
        QTest::newRow("Duration") << 4 << 50;
        QTest::newRow("A") << 5 << 20;
        QTest::newRow("P") << 6 << 20;
        QTest::newRow("N") << 7 << 20;
    }
    void typedAndPastedLengths()
    {
        QFETCH(int, col);
        QFETCH(int, kept);
        QVERIFY(open());
        QVERIFY(clickCell(1, col));
        // 250 characters, more than any limit here. The two halves differ so that the Drugs case
        // also shows which end is cut: its 200 are 125 times a and 75 times b.
        const QString typed = QString(125, QLatin1Char('a')) + QString(125, QLatin1Char('b'));
        QVERIFY(testing::type(box(), typed));
        QCOMPARE(box()->text(), typed.left(kept));
        // The box is already full from typing, so without this a paste would add nothing and the
        // check would prove only the typing limit.
        box()->clear();
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(box(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box()->text(), typed.left(kept));
        QTest::keyClick(box(), Qt::Key_Return);
        QCOMPARE(grid().TextMatrix(1, col), typed.left(kept));
    }

    // Apostrophes and other signs are typed and stored as they are.
    void textsAreStoredAsTyped()
    {
        Window *w = open();
        QVERIFY(w);
        QVERIFY(enter(QStringLiteral("MOTHER'S MILK FORTIFIER")));
        QVERIFY(enter(QStringLiteral("1 sachet ")));
        QVERIFY(enter(QStringLiteral("5% DEXTROSE")));
        QCOMPARE(place(), QPoint(1, 4));
        // Moves the box away and back to the drug, so that the text it shows next has been read
        // from the grid.
        grid().setCell(1, 1);
        QCOMPARE(box()->text(), QStringLiteral("MOTHER'S MILK FORTIFIER"));
        QVERIFY(w->SaveDischargeMedications());
        const QList<QStringList> saved = savedRows(QStringLiteral("DM-1"));
        QCOMPARE(saved.size(), 1);
        // The blank after "1 sachet" survives the save. Cells never filled are stored as empty
        // texts, only the remarks as null.
        QCOMPARE(saved.at(0).mid(0, 8),
                 (QStringList{"MOTHER'S MILK FORTIFIER", "1 sachet ", "5% DEXTROSE", "", "", "", "", "<null>"}));
        QCOMPARE(saved.at(0).mid(8), (QStringList{"N01", "2025-03-10 09:30:00"}));
        w->LoadDischargeMedications(QStringLiteral("DM-1"));
        QCOMPARE(rowTexts(grid(), 1).mid(1, 3), (QStringList{"MOTHER'S MILK FORTIFIER", "1 sachet ", "5% DEXTROSE"}));
    }

    // Text typed and then left without Enter is not stored; the guards of
    // Up and Down leave the box, its cell and its text where they are.
    void upDownAndClicksDropWhatWasTyped()
    {
        QVERIFY(open());
        // The heading and four rows, with gaps left on purpose: row 2 lacks a frequency and row 3
        // a drug, which the moves below run into.
        grid().setRows(5);
        grid().setTextMatrix(1, 1, QStringLiteral("ZINC"));
        grid().setTextMatrix(1, 3, QStringLiteral("OD"));
        grid().setTextMatrix(2, 1, QStringLiteral("IRON"));  // no frequency
        grid().setTextMatrix(3, 3, QStringLiteral("BID"));   // no drug
        grid().setTextMatrix(4, 1, QStringLiteral("LAST"));

        struct Move {
            QPoint from;
            Qt::Key key;
            QPoint to;
        };
        // Whether the key moves depends on the column and on the row it would enter. Column 2 is
        // refused when that row has no drug and column 4 when it has no frequency, while column 3
        // may enter row 2 although its frequency is empty.
        const Move moves[] = {
            {{1, 1}, Qt::Key_Up, {1, 1}},    // row 1
            {{2, 1}, Qt::Key_Up, {1, 1}},
            {{3, 2}, Qt::Key_Up, {2, 2}},
            {{2, 2}, Qt::Key_Down, {2, 2}},  // the row below has no drug
            {{3, 1}, Qt::Key_Up, {2, 1}},
            {{1, 4}, Qt::Key_Down, {1, 4}},  // the row below has no frequency
            {{1, 3}, Qt::Key_Down, {2, 3}},
            {{2, 2}, Qt::Key_Up, {1, 2}},
            {{4, 2}, Qt::Key_Up, {4, 2}},    // the row above has no drug
            {{3, 1}, Qt::Key_Down, {4, 1}},
            {{4, 1}, Qt::Key_Down, {4, 1}},  // no row below
        };
        for (const Move &m : moves) {
            // Each move starts with its own click, so it does not depend on where the one before
            // it ended.
            QVERIFY(clickCell(m.from.x(), m.from.y()));
            const QString before = grid().TextMatrix(m.from.x(), m.from.y());
            QVERIFY(testing::type(box(), QStringLiteral("typed")));
            QTest::keyClick(box(), m.key);
            QCOMPARE(place(), m.to);
            QCOMPARE(grid().TextMatrix(m.from.x(), m.from.y()), before);
            // A refused key leaves the typed text behind the old one, as "ZINCtyped" in the first
            // move. After a real move the box shows the text of the cell it came to.
            QCOMPARE(box()->text(), m.to == m.from ? before + QStringLiteral("typed")
                                                   : grid().TextMatrix(m.to.x(), m.to.y()));
        }
        QVERIFY(clickCell(1, 1));
        QVERIFY(testing::type(box(), QStringLiteral(" TABS")));
        QVERIFY(clickCell(2, 1));
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("ZINC"));
        QCOMPARE(box()->text(), QStringLiteral("IRON"));
    }

    // Choosing the page again puts the box on row 1, column 1 with its
    // text, wherever the grid's cell was.
    void choosingThePageOpensRowOne()
    {
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("ZINC"));
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("IRON"));
        Window *w = open();
        QVERIFY(w);
        w->LoadDischargeMedications(QStringLiteral("DM-1"));
        // Puts the box away from row 1, column 1, so that the position checked after the page
        // change cannot be a leftover.
        QVERIFY(clickCell(2, 3));
        QVERIFY(testing::click(w->SSTab2->tabBar(), w->SSTab2->tabBar()->tabRect(0).center()));
        QVERIFY(chooseMedications());
        QCOMPARE(place(), QPoint(1, 1));
        QVERIFY(box()->hasFocus());
        QCOMPARE(box()->text(), QStringLiteral("ZINC"));
        // Model row 0 is grid row 1, so this is the first drug cell.
        const QRect cell = grid().visualRect(grid().model()->index(0, 1));
        // The cell's corner is in viewport coordinates and the box's position in those of its
        // parent, so the corner is mapped across before the inset of Px(25) is added on both
        // sides.
        QCOMPARE(box()->pos(), grid().viewport()->mapTo(box()->parentWidget(), cell.topLeft()) +
                                   QPoint(core::Px(25), core::Px(25)));
        // Enter writes where the box stands.
        QVERIFY(enter(QStringLiteral("ZINC SULFATE")));
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("ZINC SULFATE"));
        QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("IRON"));
    }

    void drugSearch()
    {
        Window *w = open();
        QVERIFY(w);
        grid().setRows(3);
        // Works in row 2 so that a result written to a fixed first row would be noticed; the check
        // that cell (1, 1) is still empty relies on it.
        QVERIFY(clickCell(2, 1));
        QVERIFY(testing::type(box(), QStringLiteral("PARA")));
        QString searched;
        // Registered before the click, because the click opens the modal list and returns only
        // once it is closed. The text in the list's search field shows that what was typed in the
        // box was handed over.
        testing::whenModal<components::frmListDrugs>([&searched](components::frmListDrugs *l) {
            searched = l->txtSearch->text();
            pick(l, QStringLiteral("DM0012"));
        });
        MessageRecorder messages;
        QVERIFY(testing::click(w->cmdFind));
        QCOMPARE(searched, QStringLiteral("PARA"));
        QCOMPARE(messages.count(), 0);
        // The description and the item details, joined by one blank.
        QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        // The box over the cell shows it, so that Enter keeps it.
        QCOMPARE(box()->text(), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
        QCOMPARE(grid().TextMatrix(1, 1), QString());

        // Nothing picked, or a listed item the inventory does not carry: the message, nothing written.
        for (const QString &code : {QString(), QStringLiteral("DMNOSTOCK")}) {
            // A known text in the cell, so that an overwrite by the failed search would show.
            grid().setTextMatrix(2, 1, QStringLiteral("TYPED BY HAND"));
            testing::whenModal<components::frmListDrugs>([code](components::frmListDrugs *l) {
                if (code.isEmpty()) {
                    testing::click(l->cmdCancel);
                    return;
                }
                pick(l, code);
            });
            // One recorder serves both rounds; emptied here so that the count of 1 belongs to this
            // click.
            messages.clear();
            QVERIFY(testing::click(w->cmdFind));
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().text, kNotFound);
            QCOMPARE(messages.last().title, QStringLiteral("Notifcation"));
            QCOMPARE(messages.last().icon, int(core::vbInformation));
            QCOMPARE(grid().TextMatrix(2, 1), QStringLiteral("TYPED BY HAND"));
        }
    }

    // The save replaces the admission's rows by the grid's rows with a drug,
    // cells as typed; the rows load back in the order saved.
    void saveReplacesTheRowsAndLoadKeepsTheirOrder()
    {
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("OLD ONE"));
        addSavedRow(QStringLiteral("DM-2"), QStringLiteral("OTHER PATIENT"));
        Window *w = open();
        QVERIFY(w);
        const QList<QStringList> typed{
            {"ZINC", "1ML", "OD", "5 DAYS", "8AM", "", ""},
            {"   ", "2ML", "BID", "", "", "", ""},  // no drug: not saved
            {"  IRON ", "", "", "", "", "", ""},    // a drug alone, kept untrimmed
            {"ACETYLCYSTEINE", "0.5ML", "TID", "3 DAYS", "8AM", "2PM", "8PM"},
        };
        // One more than the medicines, for the heading: typed.at(0).at(0) goes to cell (1, 1) and
        // typed.at(3).at(6) to cell (4, 7).
        grid().setRows(int(typed.size()) + 1);
        for (int r = 0; r < typed.size(); ++r)
            for (int c = 0; c < 7; ++c)
                grid().setTextMatrix(r + 1, c + 1, typed.at(r).at(c));
        core::ValidatedUserID = QStringLiteral("N01");
        QVERIFY(w->SaveDischargeMedications());
        const QList<QStringList> saved = savedRows(QStringLiteral("DM-1"));
        QCOMPARE(saved.size(), 3);
        for (int i : {0, 1, 2}) {
            // The second typed row has no drug and was left out, so saved rows 0, 1, 2 match typed
            // rows 0, 2, 3.
            QCOMPARE(saved.at(i).mid(0, 7), typed.at(i == 0 ? 0 : i + 1));
            QCOMPARE(saved.at(i).mid(7), (QStringList{"<null>", "N01", "2025-03-10 09:30:00"}));
        }
        // The save removed only the rows of its own admission.
        QCOMPARE(savedRows(QStringLiteral("DM-2")).size(), 1);

        w->LoadDischargeMedications(QStringLiteral("DM-1"));
        // The heading and the three saved rows; the load adds no empty row after them.
        QCOMPARE(grid().Rows(), 4);
        QCOMPARE(rowTexts(grid(), 1).mid(1, 7), typed.at(0));
        QCOMPARE(rowTexts(grid(), 2).mid(1, 7), typed.at(2));
        QCOMPARE(rowTexts(grid(), 3).mid(1, 7), typed.at(3));

        // Drugs all cleared: nothing stays saved.
        for (int r = 1; r < grid().Rows(); ++r)
            grid().setTextMatrix(r, 1, QStringLiteral(" "));
        QVERIFY(w->SaveDischargeMedications());
        QVERIFY(savedRows(QStringLiteral("DM-1")).isEmpty());
        w->LoadDischargeMedications(QStringLiteral("DM-1"));
        // With nothing saved the load still leaves one empty row to type in, without a number.
        QCOMPARE(grid().Rows(), 2);
        QCOMPARE(rowTexts(grid(), 1), QStringList(9, QString()));
    }

    // Another patient's load leaves nothing of the first in the grid or the box.
    void loadingAnotherPatientEmptiesTheBox()
    {
        addSavedRow(QStringLiteral("DM-2"), QStringLiteral("IRON"));
        Window *w = open();
        QVERIFY(w);
        // Typed but not entered, so the text is only in the box when the other admission is
        // loaded.
        QVERIFY(testing::type(box(), QStringLiteral("TYPED FOR DM-1")));
        w->LoadDischargeMedications(QStringLiteral("DM-2"));
        QVERIFY(box()->isHidden() && box()->text().isEmpty());
        QVERIFY(w->cmdFind->isHidden());
        QCOMPARE(grid().TextMatrix(1, 1), QStringLiteral("IRON"));
        QCOMPARE(grid().Rows(), 2);
    }

    // A failing insert leaves the admission's rows as they were; the error
    // is shown and the grid keeps what was typed.
    void aFailedSaveKeepsTheOldRows()
    {
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("OLD ONE"));
        Window *w = open();
        QVERIFY(w);
        // Four drugs with the third refused, so that a failure comes in the middle of the rows and
        // the rows before it have to be undone too.
        grid().setRows(5);
        for (int r = 1; r <= 4; ++r)
            grid().setTextMatrix(r, 1, QStringLiteral("DRUG %1").arg(r));
        // Raises an error for 'DRUG 3' alone and lets any other row through unchanged.
        Admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.test_third_medication_fails() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.drug = 'DRUG 3' THEN RAISE EXCEPTION 'third medication refused'; END IF; RETURN NEW; END $$"));
        Admin().Execute(QStringLiteral("CREATE TRIGGER test_third_medication_fails BEFORE INSERT ON "
                                       "station.tbnursedischargemedications FOR EACH ROW "
                                       "EXECUTE FUNCTION station.test_third_medication_fails()"));
        MessageRecorder messages;
        // Starts as true so that only a false returned by the save can satisfy the check below.
        bool saved = true;
        {
            // The block ends this transaction before the trigger is dropped. DROP TRIGGER needs an
            // exclusive lock on the table and would wait for another connection that still had it
            // in use.
            core::Transaction tx(core::Db());
            saved = w->SaveDischargeMedications();
        }
        // Comes before the checks, because a failing QVERIFY leaves the function at once and the
        // trigger would then disturb the tests that follow.
        Admin().Execute(QStringLiteral("DROP TRIGGER test_third_medication_fails ON station.tbnursedischargemedications"));
        QVERIFY(!saved);
        QCOMPARE(messages.count(), 1);
        // The server's own text comes first and the window's standing sentence last; what lies
        // between them is not checked.
        QVERIFY(messages.last().text.startsWith(QStringLiteral("third medication refused")));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        const QList<QStringList> kept = savedRows(QStringLiteral("DM-1"));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.at(0).at(0), QStringLiteral("OLD ONE"));
        QCOMPARE(grid().TextMatrix(4, 1), QStringLiteral("DRUG 4"));
        QCOMPARE(grid().Rows(), 5);
    }

    // The sheet's draft save with the third medication insert failing: the
    // sheet and the old rows stay as they were, no success message, the
    // window keeps what was typed.
    void aFailedInsertUndoesTheSheetsSave()
    {
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("OLD ONE"));
        // init() clears only the medications, so an earlier sheet has to be removed here for the
        // later count of 0 to mean that nothing was saved.
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargeinstructions"));
        Window *w = open();
        QVERIFY(w);
        w->txtDCRInstructions->setPlainText(QStringLiteral("KEEP THE BABY WARM."));
        QVERIFY(testing::type(w->txtCheckUp, QStringLiteral("DR. VILLANUEVA")));
        grid().setRows(5);
        for (int r = 1; r <= 4; ++r)
            grid().setTextMatrix(r, 1, QStringLiteral("DRUG %1").arg(r));
        Admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.test_third_medication_fails() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.drug = 'DRUG 3' THEN RAISE EXCEPTION 'third medication refused'; END IF; RETURN NEW; END $$"));
        Admin().Execute(QStringLiteral("CREATE TRIGGER test_third_medication_fails BEFORE INSERT ON "
                                       "station.tbnursedischargemedications FOR EACH ROW "
                                       "EXECUTE FUNCTION station.test_third_medication_fails()"));
        MessageRecorder messages;
        // The answer to the validation is prepared before the click that leads to it, with the
        // access code set in initTestCase().
        testing::validateAs(QStringLiteral("N07"), QStringLiteral("gina77"));
        // The result is kept and checked only after the trigger is gone, for the reason that a
        // failed check ends the test.
        const bool clicked = testing::click(w->lblExit[2]);
        Admin().Execute(QStringLiteral("DROP TRIGGER test_third_medication_fails ON station.tbnursedischargemedications"));
        QVERIFY(clicked);
        // Exactly one message, the error; a success message as well would make it two.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("third medication refused")));
        // The sheet's own record must be undone together with the medications, so none may exist
        // for the admission.
        QCOMPARE(Admin().Open(QStringLiteral("SELECT count(*) AS n FROM station.tbnursedischargeinstructions "
                                             "WHERE idnum = 'DM-1'")).Fields(0).toInt(), 0);
        const QList<QStringList> kept = savedRows(QStringLiteral("DM-1"));
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.at(0).at(0), QStringLiteral("OLD ONE"));
        QCOMPARE(grid().TextMatrix(4, 1), QStringLiteral("DRUG 4"));
        QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("KEEP THE BABY WARM."));
    }

    // The saving user must be the session's own or one validated in it.
    void theServerRefusesAnUnvalidatedUser()
    {
        addSavedRow(QStringLiteral("DM-1"), QStringLiteral("OLD ONE"));
        Window *w = open();
        QVERIFY(w);
        grid().setTextMatrix(1, 1, QStringLiteral("ZINC"));
        // Changed only after the window is open, so that the refusal comes from the save. init()
        // puts N01 back for the next test.
        core::ValidatedUserID = QStringLiteral("N99");
        MessageRecorder messages;
        QVERIFY(!w->SaveDischargeMedications());
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("N99")));
        // value() gives an empty text when no row is left, so a lost row is reported as a mismatch
        // and does not stop the program.
        QCOMPARE(savedRows(QStringLiteral("DM-1")).value(0).value(0), QStringLiteral("OLD ONE"));
    }
};

// Returns what qExec returns, 0 when all tests passed. It creates no QApplication, so the caller
// must have one alive for the windows and the clipboard.
int RunSheetMedicationTests(int argc, char **argv)
{
    tst_sheetmedications tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_medications.moc"
