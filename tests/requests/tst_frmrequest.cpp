// The request entry window driven offscreen: its grid and entry box as the
// nurse types, Accept into a stand-in chart's Orders grid and profile list,
// Delete, the checks the exam code look-up calls, and Enter in the code,
// quantity, STAT and remarks columns against the real masters.

#include "components/clsCodeSearch.h"
#include "support/NurseActions.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "core/LookupTestSupport.h"
#include "requests/Registrations.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequest.h"
#include "requests/RemarksAnswerer.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::PlainGrid;
using testing::RemarksAnswerer;
using testing::TestDatabase;

namespace {

// This text is expected for the code column and also in each data row of whichCellsGetTheBox where
// the cell is refused the box, so a change of wording in the window breaks both kinds of check.
const QString kCodePrompt = QStringLiteral(
    "Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");

// The chart as far as the window reaches it: plain grids, the admission and its room.
class OrdersChart : public testing::FakeChart {
public:
    // Five columns and two rows: a header and one empty line, the same five columns the window's
    // own profile list is expected to have.
    PlainGrid profiles{5, 2};
    // This matches the roomid of the admissions inserted in initTestCase; change both together.
    QString room = QStringLiteral("PRV-1");
    OrdersChart()
    {
        // Twenty columns are needed because Accept shifts the window's columns: its column 15
        // lands in chart column 19, the last one here. The two rows are the header and one empty
        // line.
        orders = PlainGrid(20, 2);
        // The admission must exist in the patient tables that initTestCase fills, since pricing
        // and the cash basis flags are looked up by it.
        admission = QStringLiteral("RQ-1");
    }
    QString RoomNumber() const override { return room; }
    // The window gets the address of the chart's own grid, so whatever Accept writes can be read
    // straight from m_chart->orders afterwards. The chart has to outlive the window's use of it.
    core::Grid *EditableOrdersGrid() override { return &orders; }
    core::Grid *ProfileGrid() override { return &profiles; }
};

// Types into the box over the line's code cell and presses Enter.
void EnterCode(frmRequest &w, int row, const QString &typed)
{
    // Moving to the cell comes first because it loads the cell's stored text into the box.
    // Clearing before the move would leave the old code in place and the typed one would be mixed
    // with it.
    w.mshflexEntry->setCell(row, 1);
    w.txtEntry->clear();
    // The code goes in as key events so that the column's key filter applies: "12'3" reaches the
    // search as 123 and "ql" as QL.
    testing::type(w.txtEntry, typed);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// Replaces the box's text over a cell and presses Enter.
void EnterText(frmRequest &w, int row, int col, const QString &text)
{
    w.mshflexEntry->setCell(row, col);
    // setText puts the whole text in at once, without key events, so a value such as "2.5" can
    // reach the Enter handling although typing key by key stops a quantity at two characters.
    w.txtEntry->setText(text);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// Column 0, the line number, is included, so an index into the result equals the grid column:
// at(1) is the code and at(7) the remarks.
QStringList RowCells(const frmRequest &w, int row)
{
    QStringList cells;
    for (int c = 0; c < w.mshflexEntry->Cols(); ++c)
        cells << w.mshflexEntry->TextMatrix(row, c);
    return cells;
}

// The line number counts as content here: a line that kept only its " 2" in column 0 is not empty.
// This is stricter than the editor's RowHasEntries, which is expected to be false for a blanked
// line that still reads "1".
bool RowIsEmpty(const frmRequest &w, int row)
{
    for (const QString &cell : RowCells(w, row)) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// Opens the window with show() instead of running it modally, so the test keeps control and can
// read result() and the grid after Accept has hidden it. The caller owns the window, and it is
// destroyed even when a failed QCOMPARE returns early.
std::unique_ptr<frmRequest> Open(const QString &dept, bool statBypass = false)
{
    // The globals are set before the window is constructed, as they would be when the chart opens
    // it. init() puts IsStatBypass back to false for the next test; the department code simply
    // stays until the next call.
    core::IsStatBypass = statBypass;
    core::OrderDepartmentCode = dept;
    auto w = std::make_unique<frmRequest>();
    w->setWindowTitle(QStringLiteral("Laboratory Request Entry"));
    w->txtDept->setText(dept);
    w->setDepartment(dept);
    w->show();
    return w;
}

// Writes a line's cells from column 1, as the exam look-up would.
void Fill(frmRequest &w, int row, const QStringList &cells)
{
    // The first list item goes to column 1, which leaves the line number in column 0 alone. No row
    // is appended, so a test that needs another line calls the editor's AddRow afterwards.
    for (int c = 0; c < cells.size(); ++c)
        w.mshflexEntry->setTextMatrix(row, c + 1, cells.at(c));
}

// Gives columns 1 to 7 of a line that the editor accepts as complete. Line("A1") yields A1, "A1
// NAME", quantity 1, amount 100, section HE, STAT N and "remark A1".
QStringList Line(const QString &code)
{
    return {code, code + QStringLiteral(" NAME"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("HE"),
            QStringLiteral("N"), QStringLiteral("remark ") + code};
}

// Rows are counted as the grid counts them, with the header as row 0. The model has no header row,
// hence row - 1 for each index, while columns need no shift.
void Click(ui::FlexGrid *g, int row, int col)
{
    // The nurse scrolls a cell into sight before she clicks it.
    g->scrollTo(g->model()->index(row - 1, col));
    // Pending scroll and layout events are handled before the cell is measured. visualRect depends
    // on the scroll position, so a rectangle taken too early would send the click to another cell.
    QCoreApplication::processEvents();
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    testing::click(g->viewport(), r.center());
}

// Works out where the box should lie over a cell. The cell's corner is mapped from the viewport to
// the grid's parent, because geometry() is given in parent coordinates. The box then starts 25
// twips in and down, is 20 twips narrower than the column and as high as the row.
QRect BoxOverCell(ui::FlexGrid *g, int row, int col)
{
    QRect r = g->visualRect(g->model()->index(row - 1, col));
    const QPoint at = g->viewport()->mapTo(g->parentWidget(), r.topLeft());
    return QRect(at + QPoint(core::Px(25), core::Px(25)), QSize(core::Px(g->ColWidth(col) - 20), g->rowHeight(row - 1)));
}

} // namespace

// Qt Test runs the slots in the order they are declared: initTestCase once, init before each test
// and again before each row of its data, cleanupTestCase last. A slot named with _data supplies
// the rows its partner reads with QFETCH. The database rows live for the whole run, while the
// chart and the settings are renewed by init.
class tst_frmRequest : public QObject {
    Q_OBJECT
    OrdersChart *m_chart = nullptr;
    // Counts how often the code look-up asked for a choice since init, so a test can tell that the
    // pick list was really reached.
    int m_picks = 0;
    int m_pick = -1;

private Q_SLOTS:
    // Inserts the master rows and admissions once for the whole run. Tests refer to them by code,
    // and several rely on details such as a NULL flag or a price for one letter, so a changed row
    // can break tests far below.
    void initTestCase()
    {
        TestDatabase::setUp();
        // Three values of the flag, NULL, 1 and 0, for cashBasisRestriction. NULL and 0 both have
        // to count as restricted.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, unrestricted) VALUES "
            "('CB1', 'RESTRICTED EXAM', NULL), ('CB2', 'OPEN EXAM', 1), ('CB3', 'MARKED EXAM', 0)"));
        // CB1 is also an x-ray code, here unrestricted. The same code must therefore give
        // different answers under LB and XR, which shows that the department picks the master
        // table.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, unrestricted) VALUES ('CB1', 'CHEST', 1)"));
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, unrestricted) VALUES "
            "('OR1', 'MRI BRAIN', 0)"));

        // The masters the exam code look-up searches (status 'A' is active).
        core::Connection &admin = TestDatabase::admin();
        // The eight rate columns are shared by the inserts below, where the values have to follow
        // in the same order, A to H.
        const QString rates = QStringLiteral("ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh");
        // QL1 and QL2 share a prefix, so "ql" leads to the pick list, while a full code is taken
        // at once. They also differ in maximum quantity, 5 against 1, which decides whether the
        // quantity column opens. LP is the one profile, and LR has a NULL flag for the cash basis
        // gate.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, status, labsectionid, isprofile, isprocedure, "
            "openquantity, maxqty, unrestricted, %1) VALUES "
            "('QL1', 'QTY FIVE', 'A', 'CC', false, 1, 1, 5, 1, 100, 100, 100, 100, 100, 100, 100, 100), "
            "('QL2', 'QTY ONE', 'A', 'HE', false, 1, 1, 1, 1, 80, 80, 80, 80, 80, 80, 80, 80), "
            "('LP', 'SEPSIS PANEL', 'A', 'HE', true, NULL, NULL, NULL, 1, 900, 900, 900, 900, 900, 900, 900, 900), "
            "('LM1', 'MEMBER ONE', 'A', 'HE', false, NULL, NULL, NULL, 1, 50, 50, 50, 50, 50, 50, 50, 50), "
            "('LM2', 'MEMBER TWO', 'A', 'HE', false, NULL, NULL, NULL, 1, 55, 55, 55, 55, 55, 55, 55, 55), "
            "('LR', 'RESTRICTED LAB', 'A', 'HE', false, NULL, NULL, NULL, NULL, 70, 70, 70, 70, 70, 70, 70, 70), "
            "('123', 'TYPED CODE', 'A', 'HE', false, NULL, NULL, NULL, 1, 60, 60, 60, 60, 60, 60, 60, 60)")
                          .arg(rates));
        // The profile's two members, in the order laboratoryProfiles expects them to be listed:
        // LM1, then LM2.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcolabprofileexam (profileid, labexamid, sortorder) "
                                     "VALUES ('LP', 'LM1', 1), ('LP', 'LM2', 2)"));
        // Each letter has its own price, from 310 for A to 380 for H, so the amount on a line
        // tells which rate was used.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, unrestricted, %1) VALUES "
            "('QX1', 'CHEST PA', 'A', 1, 310, 320, 330, 340, 350, 360, 370, 380)")
                          .arg(rates));
        // Room class C is the one class with a price here. refusedCodes sets class I, for which
        // neither this table nor the eight rates above has a value, and expects the zero amount
        // message.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, "
                                     "hmorate) VALUES ('XR', 'QX1', 'C', 330, 299.5)"));
        // Each string carries the table name, the opening bracket and the key column, so with %1
        // replaced the statement begins "INSERT INTO build_file.tbcohsexam (hsexamid,
        // description". The five masters get the same code QH1, so one code serves the tests of
        // several departments.
        for (const char *table : {"tbcohsexam (hsexamid", "tbcoctexam (ctexamid", "tbcoptexam (ptexamid",
                                  "tbcortsexam (rtsexamid", "tbconuclearexam (nuclearexamid"}) {
            // The flag is NULL on purpose: the exam would be refused if its department had a cash
            // basis gate, and cashBasisGatesAtQVR expects it to pass.
            admin.Execute(QStringLiteral("INSERT INTO build_file.%1, description, status, unrestricted, %2) VALUES "
                                         "('QH1', 'DEPARTMENT EXAM', 'A', NULL, 410, 420, 430, 440, 450, 460, 470, 480)")
                              .arg(QLatin1String(table), rates));
        }
        // These rows also have a ninth rate, ratei. The section column tells MR from WC, and the
        // flags differ so that QMR is restricted and QWC is not.
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, status, "
            "unrestricted, %1, ratei) VALUES "
            "('QMR', 'MRI SPINE', 'MR', 'A', 0, 510, 520, 530, 540, 550, 560, 570, 580, 590), "
            "('QWC', 'WOUND DRESSING', 'WC', 'A', 1, 610, 620, 630, 640, 650, 660, 670, 680, 690)")
                          .arg(rates));
        // Admissions: plain, of a special patient type, of an HMO, and an out-patient record.
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname) VALUES "
                                     "('RQH', 'REYES', 'BABY BOY')"));
        // RQ-H is the admission whose accountnum differs from its hospital number, which makes it
        // the HMO case in pricing. RQ-1B has no row here at all.
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                     "stationid) VALUES ('RQ-1', 'RQH', '2024-05-01', 'PRV-1', 'RQH', 'DRA'), "
                                     "('RQ-S', 'RQH', '2024-05-01', 'PRV-1', 'RQH', 'DRA'), "
                                     "('RQ-H', 'RQH', '2024-05-01', 'PRV-1', 'HMO1', 'DRA')"));
        admin.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('RQ-1'), ('RQ-S'), ('RQ-H'), ('RQ-1B')"));
        admin.Execute(QStringLiteral("INSERT INTO station.tbnursepatienttype (idnum, patientkind, isspecial) VALUES "
                                     "('RQ-1', 'I', '0'), ('RQ-S', 'I', '1'), ('RQ-1B', 'O', '0')"));

        // The searches are global objects that the window and init() use, so they have to exist
        // before the first init() runs.
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    }

    // Puts back the shared state a test may have changed, so that each test and each data row
    // starts the same way whatever ran before it.
    void init()
    {
        // On the first run the pointer is null and delete does nothing. Later the old chart goes
        // together with the orders the last test put in it.
        delete m_chart;
        m_chart = new OrdersChart;
        // The provider reads m_chart when it is called, so it hands out the current chart. It is
        // installed again each time because acceptWithoutAChartKeepsTheLines takes it away.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return m_chart; });
        // KRE is a client for which neither the BXO rule on reasons nor the QVR cash basis gates
        // are expected to apply.
        modSettings::ClientCode = QStringLiteral("KRE");
        modSettings::blnRequireRadioReason = false;
        core::IsStatBypass = false;
        core::CurrentRoomClassID = QStringLiteral("C");
        core::RemarksCancelled = false;
        components::clsAdmission &admission = components::PatientSearch->Admission();
        // With the flags set the patient is not held to cash basis; a test of the gate clears the
        // one it needs.
        admission.OkeyLab = admission.OkeyXray = admission.OkeyUltra = true;
        // A text that is not one code would open the pick list: no pick unless a test says so.
        m_picks = 0;
        // The offered list is ignored and m_pick is read at the time of the call, so a test can
        // change its answer between two searches.
        components::clsCodeSearch::SetChooser([this](const QStringList &) {
            ++m_picks;
            return m_pick;
        });
        // aCancelledSearchChangesNothing leaves the answer at 1, which would make later searches
        // pick an exam by themselves.
        m_pick = -1;
        // An empty value turns both HMO rate settings off. pricing writes them, and they would
        // otherwise carry over into the tests that follow.
        testing::SetParameter(QStringLiteral("EnableDRAVHMORate"), QString());
        testing::SetParameter(QStringLiteral("DRAVHMORateByRoomClass"), QString());
    }

    // The hooks are emptied before anything is deleted, because both lambdas refer to this object
    // and one of them hands out m_chart.
    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        components::clsCodeSearch::SetChooser({});
        components::CodeSearch.reset();
        components::PatientSearch.reset();
        delete m_chart;
    }

    void opensWithTheBoxOverTheCodeCell()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        // Sixteen columns, 0 to 15, and two rows: the header and one line ready for typing.
        QCOMPARE(g->Cols(), 16);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("CODE"));
        QCOMPARE(g->TextMatrix(0, 13), QStringLiteral("REASON"));
        QCOMPARE(g->TextMatrix(1, 0), QString());
        // W = 11295 / 13 = 869 twips, to the nearest pixel.
        QCOMPARE(g->ColWidth(1), core::Twips(core::Px(869)));
        // The remarks column takes 2650 twips more than the others, 3519 in all. Widths are kept
        // in whole pixels, so the expected value makes the same trip to pixels and back; at 15
        // twips a pixel 869 comes back as 870.
        QCOMPARE(g->ColWidth(7), core::Twips(core::Px(869 + 2650)));
        // A column of no width still carries data: an accepted exam writes into it and Accept
        // copies it to the chart.
        QCOMPARE(g->ColWidth(8), 0);
        QVERIFY(w->mshflexProfileList->isHidden());
        QCOMPARE(w->mshflexProfileList->Cols(), 5);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->txtEntry->geometry(), BoxOverCell(g, 1, 1));
        QCOMPARE(w->lblMessage->text(), kCodePrompt);
        QCOMPARE(w->findChild<QGroupBox *>(QStringLiteral("fraMessage"))->title(), QStringLiteral("Message"));
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("cmdOption(2)"))->text(), QStringLiteral("&Delete"));
    }

    // Each row names a cell and says whether the box may open there. Columns 2, 4 and 5 stay
    // closed even on a named line; 3, 6 and 7 need an exam name first; the STAT bypass closes 6
    // and department WC closes 3.
    void whichCellsGetTheBox_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<bool>("named");  // the line's exam name is filled
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("prompt");
        const QString stat = QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.");
        for (int col : {2, 4, 5})
            QTest::addRow("LB always exempt %d", col) << "LB" << false << true << col << false << kCodePrompt;
        for (int col : {3, 6, 7})
            QTest::addRow("LB no exam name %d", col) << "LB" << false << false << col << false << kCodePrompt;
        QTest::newRow("LB quantity") << "LB" << false << true << 3 << true << QString();
        QTest::newRow("LB stat") << "LB" << false << true << 6 << true << stat;
        QTest::newRow("LB stat under bypass") << "LB" << true << true << 6 << false << kCodePrompt;
        QTest::newRow("LB remarks") << "LB" << false << true << 7 << true << QStringLiteral("Type additional remarks.");
        QTest::newRow("WC quantity") << "WC" << false << true << 3 << false << kCodePrompt;
        QTest::newRow("MR quantity") << "MR" << false << true << 3 << true << QString();
        QTest::newRow("beyond remarks") << "LB" << false << true << 13 << false << kCodePrompt;
    }

    void whichCellsGetTheBox()
    {
        QFETCH(QString, dept);
        QFETCH(bool, bypass);
        QFETCH(bool, named);
        QFETCH(int, col);
        QFETCH(bool, box);
        QFETCH(QString, prompt);
        auto w = Open(dept, bypass);
        // A quantity is put in so that the last check compares the box with real text for column
        // 3, not with an empty cell.
        w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("2"));
        if (named)
            w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        // Columns too narrow to aim at, or beyond what the grid shows, are entered by code.
        const QRect cell = w->mshflexEntry->visualRect(w->mshflexEntry->model()->index(0, col));
        // ColWidth is in twips, so 100 is only a few pixels. Such a cell, or one whose centre lies
        // outside the viewport, cannot be hit by a click.
        if (w->mshflexEntry->ColWidth(col) < 100 || !w->mshflexEntry->viewport()->rect().contains(cell.center()))
            w->mshflexEntry->setCell(1, col);
        else
            Click(w->mshflexEntry, 1, col);
        // The current cell moves to the column even where the box is refused; only the box and the
        // message differ.
        QCOMPARE(w->mshflexEntry->Col(), col);
        QCOMPARE(w->txtEntry->isVisible(), box);
        QCOMPARE(w->lblMessage->text(), prompt);
        if (box) {
            QCOMPARE(w->txtEntry->geometry(), BoxOverCell(w->mshflexEntry, 1, col));
            QCOMPARE(w->txtEntry->text(), w->mshflexEntry->TextMatrix(1, col));
        }
    }

    // Each row gives the keys typed and what is left of them. "a- '1" in the quantity leaves "1",
    // and "123" leaves "12" because two characters are the limit there; remarks keep their blanks
    // but lose the apostrophe.
    void keyFilters_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("quantity drops letters, signs, blanks") << 3 << QStringLiteral("a- '1") << QStringLiteral("1");
        QTest::newRow("quantity takes point and slash") << 3 << QStringLiteral("./") << QStringLiteral("./");
        QTest::newRow("quantity length 2") << 3 << QStringLiteral("123") << QStringLiteral("12");
        QTest::newRow("remarks upper-cased") << 7 << QStringLiteral("x ray's") << QStringLiteral("X RAYS");
        QTest::newRow("code length 10") << 1 << QStringLiteral("abcdefghijkl") << QStringLiteral("ABCDEFGHIJ");
        QTest::newRow("stat one letter") << 6 << QStringLiteral("yn") << QStringLiteral("Y");
    }

    void keyFilters()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto w = Open(QStringLiteral("LB"));
        // Without an exam name the box would not open over columns 3, 6 and 7, and the check that
        // it is visible would fail.
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setCell(1, col);
        QVERIFY(w->txtEntry->isVisible());
        testing::type(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), shown);
    }

    // Pasted text has to obey the same rules as typed text: the apostrophe is dropped, letters are
    // upper-cased, and 150 characters are cut to the 100 that remarks may hold.
    void backspaceAndPasteFollowTheColumnsFilter()
    {
        auto w = Open(QStringLiteral("LB"));
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setCell(1, 3);
        testing::type(w->txtEntry, QStringLiteral("12"));
        QTest::keyClick(w->txtEntry, Qt::Key_Backspace);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));

        w->mshflexEntry->setCell(1, 7);
        QApplication::clipboard()->setText(QStringLiteral("o'brien"));
        QTest::keyClick(w->txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("OBRIEN"));
        w->txtEntry->clear();
        QApplication::clipboard()->setText(QString(150, QLatin1Char('a')));
        QTest::keyClick(w->txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtEntry->text(), QString(100, QLatin1Char('A')));

        // An apostrophe typed anywhere in the window never arrives.
        QSignalSpy gridKeys(w->mshflexEntry, &ui::FlexGrid::KeyDown);
        // The apostrophe is sent once by key code and once as a character, since the two arrive as
        // different key events. The spy on the grid's KeyDown has to see neither.
        QTest::keyClick(w->mshflexEntry, Qt::Key_Apostrophe, {}, 0);
        testing::type(w->mshflexEntry, QStringLiteral("'"));
        QCOMPARE(gridKeys.count(), 0);
    }

    // The limit of 100 applies to typing and pasting, not to text a cell already holds. Remarks of
    // 120 characters are loaded whole, and Enter writes them back unchanged instead of cutting
    // them.
    void storedTextLongerThanTheLimitStaysWhole()
    {
        auto w = Open(QStringLiteral("LB"));
        const QString remarks = QString(120, QLatin1Char('R'));
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setTextMatrix(1, 7, remarks);
        w->mshflexEntry->setCell(1, 7);
        QCOMPARE(w->txtEntry->text(), remarks);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 7), remarks);
        QCOMPARE(w->mshflexEntry->Col(), 1);
    }

    // A new line appears when the cursor leaves certain columns of a complete line, and then only
    // if the last line is complete too; otherwise each move through a finished line would add
    // another empty one.
    void completeRowsAppendOneNumberedRow()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        // The first six cells leave the remarks empty, which shows that a line counts as complete
        // without them.
        Fill(*w, 1, Line(QStringLiteral("A1")).mid(0, 6));
        g->setCell(1, 3);
        Click(g, 1, 6);  // leaving column 3 of the complete last row
        QCOMPARE(g->Rows(), 3);
        // A number given by AddRow has a leading blank, " 2", unlike the plain "2" that the Delete
        // button leaves after renumbering.
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(w->Editor()->RowCounter(), qint16(2));
        Click(g, 1, 7);  // row 1 complete again, but the last row is not
        QCOMPARE(g->Rows(), 3);
        g->setCell(2, 1);  // leaving column 7 adds nothing either
        QCOMPARE(g->Rows(), 3);
    }

    void f3RemovesARowWithoutRenumbering()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        ui::GridEntryEditor *e = w->Editor();
        for (int r = 1; r <= 3; ++r) {
            Fill(*w, r, Line(QStringLiteral("E%1").arg(r)));
            e->AddRow(r);
        }
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));
        g->setCell(2, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("E1"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("E3"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 3"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral(" 4"));
        QCOMPARE(e->RowCounter(), qint16(3));
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->txtEntry->geometry(), BoxOverCell(g, 3, 1));
        Fill(*w, 3, Line(QStringLiteral("E4")));
        e->AddRow(3);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));

        // On row 1 the line is blanked and stays.
        g->setCell(1, 7);
        QTest::keyClick(w->mshflexEntry, Qt::Key_F3);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->TextMatrix(1, 7), QString());
        QCOMPARE(g->Row(), 4);
    }

    // Home and End step to the previous or next column that may take the box, Up and Down change
    // the line, and Return on the remarks goes on to a code cell. The steps build on each other,
    // so the row counts below depend on the lines appended before them.
    void navigationKeys()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("A2")));
        QLineEdit *box = w->txtEntry;

        g->setCell(1, 7);
        QTest::keyClick(box, Qt::Key_End);  // nothing served beyond remarks
        QCOMPARE(g->Col(), 7);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(g->Col(), 6);
        QTest::keyClick(box, Qt::Key_Home);  // over the exempt amount and section
        QCOMPARE(g->Col(), 3);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 3);
        // Leaving complete row 1 while the last row was complete appended one.
        QCOMPARE(g->Rows(), 4);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);  // the last row
        QCOMPARE(g->Row(), 3);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(g->Row(), 2);

        // Typing replaces the remarks the box was loaded with, and Left brings them back, because
        // the cell itself is written only on Enter.
        g->setCell(1, 7);
        testing::type(box, QStringLiteral("abc"));
        QCOMPARE(box->text(), QStringLiteral("ABC"));
        QTest::keyClick(box, Qt::Key_Left);  // drops what Enter has not taken
        QCOMPARE(box->text(), QStringLiteral("remark A1"));
        QCOMPARE(g->Col(), 7);

        QTest::keyClick(box, Qt::Key_Return);  // remarks: to the next row's code
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(w->lblMessage->text(), kCodePrompt);
        QTest::keyClick(box, Qt::Key_End);  // code: past the exempt name to the quantity
        QCOMPARE(g->Col(), 3);
        Fill(*w, 3, Line(QStringLiteral("A3")));
        g->setCell(3, 7);
        QTest::keyClick(box, Qt::Key_Return);  // Enter on the complete last row appends one
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
        // Only the name is set, so the line is incomplete: Enter appends nothing and goes back to
        // the code cell of the same line.
        g->setTextMatrix(4, 2, QStringLiteral("X"));
        g->setCell(4, 7);
        QTest::keyClick(box, Qt::Key_Return);  // the last row, incomplete: stays on it
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
    }

    void scrollingHidesTheBoxUntilAClick()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        QVERIFY(w->txtEntry->isVisible());
        QScrollBar *bar = g->horizontalScrollBar();
        // The scroll bar gets its range only once the grid is laid out. Setting 5 before that
        // would be cut to the smaller range and nothing would scroll.
        QVERIFY(testing::waitFor([bar] { return bar->maximum() > 5; }));
        bar->setValue(5);
        QVERIFY(!w->txtEntry->isVisible());
        // Scrolling would leave the box floating away from its cell, so it is hidden and the
        // current column becomes 0. A click on the cell brings both back.
        QCOMPARE(g->Col(), 0);
        Click(g, 1, 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(g->Col(), 1);
    }

    // Accept with nothing entered still counts as accepted and closes the window, but the chart
    // keeps its header and one blank line.
    void acceptWithOnlyTheEmptyRowWritesNothing()
    {
        auto w = Open(QStringLiteral("LB"));
        w->cmdOption[0]->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->isVisible());
        QCOMPARE(m_chart->orders.Rows(), 2);
        QCOMPARE(m_chart->orders.TextMatrix(1, 1), QString());
    }

    // Fills each column of two lines with a value that names its own line and column, so a value
    // that lands in the wrong chart column shows up at once.
    void acceptCopiesLinesAndProfiles()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        for (int r = 1; r <= 2; ++r) {
            QStringList cells = Line(QStringLiteral("L%1").arg(r));
            // 8 to 14 as the dialog left them; 15 the exam's schedule.
            for (int c = 8; c <= 15; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            Fill(*w, r, cells);
            w->Editor()->AddRow(r);
        }
        ui::FlexGrid *p = w->mshflexProfileList;
        p->setTextMatrix(1, 1, QStringLiteral("M1"));
        p->setTextMatrix(1, 2, QStringLiteral("MEMBER ONE"));
        p->setTextMatrix(1, 3, QStringLiteral("L1"));
        p->setTextMatrix(1, 4, QStringLiteral("L1 NAME"));
        // AddItem splits the text at tabs from column 0 on, so the leading tab leaves column 0
        // empty and M2 goes to column 1, where the member code belongs.
        p->AddItem(QStringLiteral("\tM2\tMEMBER TWO\tL1\tL1 NAME"));
        // The chart's profile list already holds a row: the window's rows follow it.
        m_chart->profiles.SetTextMatrix(1, 1, QStringLiteral("OLD"));

        w->cmdOption[0]->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const PlainGrid &o = m_chart->orders;
        // The header and the two lines: the empty third line of the window is not copied, and the
        // chart's blank first line is used up.
        QCOMPARE(o.Rows(), 3);
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(o.TextMatrix(r, 1), QStringLiteral("LB"));
            // Chart column 1 holds the department, so columns 1 to 7 of the window move one to the
            // right: the code from 1 to 2, the remarks from 7 to 8.
            for (int c = 1; c <= 7; ++c)
                QCOMPARE(o.TextMatrix(r, c + 1), g->TextMatrix(r, c));
            for (int c = 9; c <= 11; ++c)
                QCOMPARE(o.TextMatrix(r, c), QString());
            // Columns 8 to 15 move by four, past the three chart columns left empty, so "r1c8" is
            // found in column 12 and "r1c15" in column 19.
            for (int c = 8; c <= 15; ++c)
                QCOMPARE(o.TextMatrix(r, c + 4), QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        const PlainGrid &pl = m_chart->profiles;
        // The header, the row OLD that was there before, then M1 and M2 in their order.
        QCOMPARE(pl.Rows(), 4);
        QCOMPARE(pl.TextMatrix(2, 1), QStringLiteral("M1"));
        QCOMPARE(pl.TextMatrix(3, 2), QStringLiteral("MEMBER TWO"));
        QCOMPARE(pl.TextMatrix(3, 4), QStringLiteral("L1 NAME"));
    }

    // A reason is required for MR at client BXO and for XR when the setting is on. LB at BXO and
    // US with neither condition are let through.
    void acceptAsksForTheReasonOfProcedure_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("BXO MR") << "BXO" << false << "MR" << true;
        QTest::newRow("BXO LB") << "BXO" << false << "LB" << false;
        QTest::newRow("setting XR") << "KRE" << true << "XR" << true;
        QTest::newRow("neither, US") << "KRE" << false << "US" << false;
    }

    void acceptAsksForTheReasonOfProcedure()
    {
        QFETCH(QString, client);
        QFETCH(bool, required);
        QFETCH(QString, dept);
        QFETCH(bool, refused);
        modSettings::ClientCode = client;
        modSettings::blnRequireRadioReason = required;
        MessageRecorder messages;
        auto w = Open(dept);
        Fill(*w, 1, Line(QStringLiteral("R1")));
        w->mshflexEntry->setTextMatrix(1, 13, QStringLiteral("follow-up"));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("R2")));
        w->Editor()->AddRow(2);
        w->cmdOption[0]->click();
        if (refused) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().text, QStringLiteral("Please enter reason of procedure: R2 NAME  ."));
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            QCOMPARE(messages.last().icon, int(core::vbCritical));
            QVERIFY(w->isVisible());
            QCOMPARE(m_chart->orders.TextMatrix(1, 1), QString());
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(m_chart->orders.Rows(), 3);
        }
    }

    // With no chart to write to, Accept reports it and keeps the window open, so what the nurse
    // typed is not lost. init() installs the provider again for the next test.
    void acceptWithoutAChartKeepsTheLines()
    {
        core::SetChartWindowProvider({});
        MessageRecorder messages;
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->cmdOption[0]->click();
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("The patient chart is not open")));
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("A1"));
    }

    // Goes through Delete on an empty window, Delete answered No, Delete answered Yes, and Delete
    // on the only line.
    void deleteButton()
    {
        MessageRecorder messages;
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        w->cmdOption[2]->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Row cannot be deleted because there are no entries yet.")});
        QCOMPARE(messages.last().icon, int(core::vbInformation));

        Fill(*w, 1, Line(QStringLiteral("P1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("X2")));
        w->Editor()->AddRow(2);
        ui::FlexGrid *p = w->mshflexProfileList;
        // Column 3 of the profile list holds the profile a member belongs to. M1 and M2 belong to
        // P1 with Q1 between them, so deleting P1 must take out rows that are not next to each
        // other.
        p->setTextMatrix(1, 1, QStringLiteral("M1"));
        p->setTextMatrix(1, 3, QStringLiteral("P1"));
        p->AddItem(QStringLiteral("\tQ1\t\tQ"));
        p->AddItem(QStringLiteral("\tM2\t\tP1"));

        g->setCell(1, 1);
        messages.clear();
        messages.answer(core::vbNo);
        w->cmdOption[2]->click();
        QCOMPARE(messages.last().text, QStringLiteral("Are you sure to delete the request?"));
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        // After No, both grids keep their rows and the numbers are untouched.
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(p->Rows(), 4);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));

        messages.answer(core::vbYes);
        w->cmdOption[2]->click();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("X2"));
        // Unlike F3, Delete numbers the remaining lines afresh, here as plain "1" and "2", and
        // hides the box.
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->Editor()->RowCounter(), qint16(2));
        QVERIFY(!w->txtEntry->isVisible());
        // Both members of P1 are gone. What is left is the header and Q1, which has moved up to
        // row 1.
        QCOMPARE(p->Rows(), 2);
        QCOMPARE(p->TextMatrix(1, 1), QStringLiteral("Q1"));

        // The only line: blanked, one empty row stays.
        auto single = Open(QStringLiteral("LB"));
        Fill(*single, 1, Line(QStringLiteral("S1")));
        single->mshflexEntry->setTextMatrix(1, 13, QStringLiteral("why"));
        messages.answer(core::vbYes);
        single->cmdOption[2]->click();
        QCOMPARE(single->mshflexEntry->Rows(), 2);
        // RowHasEntries passes over the line number, so the blanked line counts as empty although
        // column 0 still reads "1".
        QVERIFY(!single->Editor()->RowHasEntries(1));
        QCOMPARE(single->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
    }

    void duplicateLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("another line") << " A1 " << true;
        QTest::newRow("the current line") << "B2" << false;
        QTest::newRow("the last row is never compared") << "C3" << false;
        QTest::newRow("no line") << "D4" << false;
    }

    void duplicateLines()
    {
        QFETCH(QString, code);
        QFETCH(bool, duplicate);
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("B2")));
        w->Editor()->AddRow(2);
        w->mshflexEntry->setTextMatrix(3, 1, QStringLiteral("C3"));
        w->mshflexEntry->setCell(2, 1);
        QCOMPARE(w->Editor()->DuplicateItem(code), duplicate);
    }

    void examAlreadyInOrders_data()
    {
        QTest::addColumn<QString>("ordersDept");
        QTest::addColumn<QString>("ordersCode");
        QTest::addColumn<bool>("found");
        QTest::newRow("same department") << "LB" << "123" << true;
        QTest::newRow("blanks around") << " LB " << "123 " << true;
        QTest::newRow("other department") << "XR" << "123" << false;
        QTest::newRow("other code") << "LB" << "1234" << false;
    }

    // An order of another department fills row 1, so the match has to be found further down.
    // Department and code must both be equal once blanks are trimmed: "1234" does not match 123,
    // and XR with 123 does not match in an LB window.
    void examAlreadyInOrders()
    {
        QFETCH(QString, ordersDept);
        QFETCH(QString, ordersCode);
        QFETCH(bool, found);
        auto w = Open(QStringLiteral("LB"));
        m_chart->orders.SetTextMatrix(1, 1, QStringLiteral("US"));
        m_chart->orders.SetTextMatrix(1, 2, QStringLiteral("9"));
        m_chart->orders.AddRow();
        m_chart->orders.SetTextMatrix(2, 1, ordersDept);
        m_chart->orders.SetTextMatrix(2, 2, ordersCode);
        QCOMPARE(w->IsExamInOrdersList(QStringLiteral("123")), found);
    }

    // An exam that is in the master with a NULL or 0 flag is restricted, but a code with no master
    // row is not. The code with quotes must be compared as plain text; it names no exam, so it
    // gives no restriction.
    void cashBasisRestriction_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("null counts as restricted") << "LB" << "CB1" << true;
        QTest::newRow("zero") << "LB" << "CB3" << true;
        QTest::newRow("unrestricted") << "LB" << "CB2" << false;
        QTest::newRow("x-ray master") << "XR" << "CB1" << false;
        QTest::newRow("other revenue") << "MI" << "OR1" << true;
        QTest::newRow("no master row") << "LB" << "NONE" << false;
        QTest::newRow("quote stays a value") << "LB" << "X' OR '1'='1" << false;
    }

    void cashBasisRestriction()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, restricted);
        MessageRecorder messages;
        auto w = Open(dept);
        // Code and name are filled so that the test can see them cleared when the exam is
        // restricted, and left alone when it is not.
        Fill(*w, 1, {code, QStringLiteral("NAME")});
        QCOMPARE(w->CheckCashBasisRestriction(dept, code), restricted);
        if (restricted) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().text, QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
            QCOMPARE(messages.last().title, QStringLiteral("Restricted"));
            QCOMPARE(messages.last().icon, int(core::vbExclamation));
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), code);
        }
    }

    void theChartOpensTheWindowThroughTheRegistry()
    {
        requests::RegisterRequestWindows();
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmRequest")));
        core::RequestEntryCaption = QStringLiteral("Xray Request Entry");
        core::OrderDepartmentCode = QStringLiteral("XR");
        core::IsStatBypass = true;
        QString caption, dept, property;
        // Starts as true so that the check below fails if the callback never runs.
        bool statBoxShown = true;
        // The callback is set up first because OpenWindow does not return while the window is
        // open. It copies what it needs into locals and then presses the button that ends the
        // window.
        testing::whenModal<frmRequest>([&](frmRequest *w) {
            caption = w->windowTitle();
            dept = w->txtDept->text();
            property = w->Department();
            w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CHEST"));
            w->mshflexEntry->setCell(1, 6);
            statBoxShown = w->txtEntry->isVisible();
            w->cmdOption[1]->click();
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmRequest")));
        QCOMPARE(caption, QStringLiteral("Xray Request Entry"));
        QCOMPARE(dept, QStringLiteral("XR"));
        QCOMPARE(property, QStringLiteral("XR"));
        QVERIFY(!statBoxShown);
        core::IsStatBypass = false;
    }

    // Escape in the pick list must leave the line exactly as it was, with no message and no
    // remarks dialog. The box keeps what was typed, so the nurse can go on from there.
    void aCancelledSearchChangesNothing()
    {
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("QL2")));
        const QStringList before = RowCells(*w, 1);
        EnterCode(*w, 1, QStringLiteral("ql"));  // two exams begin so: the pick list, answered Escape
        QCOMPARE(m_picks, 1);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(remarks.shown, 0);
        QCOMPARE(RowCells(*w, 1), before);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("QL"));
        QCOMPARE(w->mshflexEntry->Col(), 1);

        // A pick from the list is taken like a typed code.
        m_pick = 1;
        // Index 1 is the second exam offered, QL2, which is then completed as if its code had been
        // typed in full.
        EnterCode(*w, 1, QStringLiteral("ql"));
        QCOMPARE(remarks.shown, 1);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("QL2"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("QTY ONE"));
    }

    void anAcceptedExamFillsItsLine()
    {
        MessageRecorder messages;
        RemarksAnswerer remarks;
        QString dept, exam;
        bool specimenEnabled = true;
        QString statBeforeDialog;
        // Runs as the dialog appears, before it is answered. The grid is found through the
        // dialog's parent, which shows what the line already held at that moment.
        remarks.look = [&](frmRemarks *d) {
            dept = d->DeptID;
            exam = d->ExamID;
            statBeforeDialog = d->parentWidget()->findChild<ui::FlexGrid *>(QStringLiteral("mshflexEntry"))->TextMatrix(1, 6);
        };
        // The click closes the dialog, but the window goes on only after this callback returns.
        // The remarks set after the click are therefore the ones it reads.
        remarks.act = [&](frmRemarks *d) {
            specimenEnabled = d->cmdSpecimen->isEnabled();
            d->txtReason->setPlainText(QString(100, QLatin1Char('R')));
            d->Command1->click();
            // The remarks as the dialog hands them back, with a Windows line break.
            core::ExamRemarks = QStringLiteral("A\r\nB");
        };
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(*w, 1, QStringLiteral("12'3"));  // the apostrophe never reaches the search
        QCOMPARE(messages.count(), 0);
        QCOMPARE(remarks.shown, 1);
        QCOMPARE(dept, QStringLiteral("LB"));
        QCOMPARE(exam, QStringLiteral("123"));
        QVERIFY(specimenEnabled);
        QCOMPARE(statBeforeDialog, QStringLiteral("N"));
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("123"));
        QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("TYPED CODE"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("60"));
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("HE"));
        // The carriage return and the line feed each become a blank, so "A\r\nB" ends up with two
        // blanks in the middle.
        QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("A  B"));
        QCOMPARE(g->TextMatrix(1, 8), QStringLiteral("0"));  // no specimen
        QCOMPARE(g->TextMatrix(1, 11), QStringLiteral("0"));
        QCOMPARE(g->TextMatrix(1, 12), QStringLiteral("0"));
        QCOMPARE(g->TextMatrix(1, 13), QString(100, QLatin1Char('R')));
        // The line is complete: a numbered row follows, and a quantity of at most 1 is skipped.
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 6);

        // Under the STAT bypass the line is STAT before the dialog, and other
        // departments get no specimen.
        auto xray = Open(QStringLiteral("XR"), true);
        // The same look and act are used again, so the variables now hold the values of the x-ray
        // dialog. The empty exam is what a department other than the laboratory is expected to
        // hand over.
        EnterCode(*xray, 1, QStringLiteral("qx1"));
        QCOMPARE(statBeforeDialog, QStringLiteral("Y"));
        QCOMPARE(exam, QString());
        QVERIFY(!specimenEnabled);
        QCOMPARE(xray->mshflexEntry->TextMatrix(1, 5), QString());
    }

    // An empty message means that the code is accepted. The same x-ray code is refused when it was
    // ordered under XR and accepted when it was ordered under LB.
    void refusedCodes_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("ordersDept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("same code on another line") << "LB" << "C" << "" << "QL1" << "Can't request the same examination.";
        QTest::newRow("in the Orders grid") << "XR" << "C" << "XR" << "QX1" << "Examination is already in the Orders List.";
        QTest::newRow("ordered under another department") << "XR" << "C" << "LB" << "QX1" << "";
        QTest::newRow("no price for the letter") << "XR" << "I" << "" << "QX1"
                                                 << "Cannot charge examination with Zero(0) amount.";
    }

    void refusedCodes()
    {
        QFETCH(QString, dept);
        QFETCH(QString, roomClass);
        QFETCH(QString, ordersDept);
        QFETCH(QString, code);
        QFETCH(QString, message);
        core::CurrentRoomClassID = roomClass;
        // With no department given, both cells stay empty and the Orders grid holds nothing that
        // could match.
        m_chart->orders.SetTextMatrix(1, 1, ordersDept);
        m_chart->orders.SetTextMatrix(1, 2, ordersDept.isEmpty() ? QString() : code);
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(dept);
        ui::FlexGrid *g = w->mshflexEntry;
        Fill(*w, 1, Line(QStringLiteral("QL1")));
        w->Editor()->AddRow(1);
        // The line typed over was priced 350 for another exam.
        Fill(*w, 2, {QStringLiteral("OLD"), QStringLiteral("OLD EXAM"), QStringLiteral("1"), QStringLiteral("350")});
        EnterCode(*w, 2, code);
        if (message.isEmpty()) {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(remarks.shown, 1);
            QCOMPARE(g->TextMatrix(2, 1), code);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbExclamation));
        QCOMPARE(remarks.shown, 0);
        // A refusal clears the whole line, its number included, and an old price of 350 must not
        // be taken for the price of the new exam. The cursor stays on the code cell for another
        // try.
        QVERIFY(RowIsEmpty(*w, 2));
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("QL1"));
    }

    // With room class C the plain price is rate C: 330 for x-ray, 430 for the heart station. A
    // special patient pays rate F, 460, an out-patient record rate A, 410, and an HMO patient rate
    // H, 380 or 480. By room class the HMO price is the 299.5 of the class table. Without the HMO
    // setting, or without an HMO account, the plain price stays.
    void pricing_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<bool>("hmoRate");
        QTest::addColumn<bool>("byRoomClass");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("patientType");
        QTest::newRow("x-ray by room class") << "XR" << "RQ-1" << false << false << "330" << "I";
        QTest::newRow("heart station, plain patient") << "HS" << "RQ-1" << false << false << "430" << "I";
        QTest::newRow("heart station, special type") << "HS" << "RQ-S" << false << false << "460" << "I";
        QTest::newRow("out-patient record") << "HS" << "RQ-1B" << false << false << "410" << "O";
        QTest::newRow("HMO rate H, x-ray") << "XR" << "RQ-H" << true << false << "380" << "I";
        QTest::newRow("HMO rate H, heart station") << "HS" << "RQ-H" << true << false << "480" << "I";
        QTest::newRow("HMO by room class") << "XR" << "RQ-H" << true << true << "299.5" << "I";
        QTest::newRow("HMO rate off") << "XR" << "RQ-H" << false << true << "330" << "I";
        QTest::newRow("not an HMO patient") << "XR" << "RQ-1" << true << false << "330" << "I";
    }

    void pricing()
    {
        QFETCH(QString, dept);
        QFETCH(QString, admission);
        QFETCH(bool, hmoRate);
        QFETCH(bool, byRoomClass);
        QFETCH(QString, amount);
        QFETCH(QString, patientType);
        testing::SetParameter(QStringLiteral("EnableDRAVHMORate"), hmoRate ? QStringLiteral("1") : QString());
        testing::SetParameter(QStringLiteral("DRAVHMORateByRoomClass"), byRoomClass ? QStringLiteral("1") : QString());
        m_chart->admission = admission;
        // Cleared first so that the type checked at the end was set by this entry and not left
        // over from an earlier one.
        core::PatientTypeCode.clear();
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(dept);
        EnterCode(*w, 1, dept == QLatin1String("XR") ? QStringLiteral("QX1") : QStringLiteral("QH1"));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(remarks.stuck, 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), amount);
        QCOMPARE(core::PatientTypeCode, patientType);
    }

    // "04" is in range and is stored as typed, while the amount is worked out from its value. The
    // wording for a maximum of 1 differs between laboratory and x-ray.
    void quantity_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const QString five = QStringLiteral("Quantity should be > 0 and <=  5.");
        QTest::newRow("zero") << "LB" << "QL1" << "0" << five;
        QTest::newRow("above the maximum") << "LB" << "QL1" << "6" << five;
        QTest::newRow("empty") << "LB" << "QL1" << "" << five;
        QTest::newRow("a fraction") << "LB" << "QL1" << "2.5" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("a slash") << "LB" << "QL1" << "1/2" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("laboratory maximum 1") << "LB" << "QL2" << "2"
                                              << "You may only enter one(1) as quantity for this procedure.";
        QTest::newRow("x-ray maximum 1") << "XR" << "QX1" << "2"
                                         << "You can only enter one(1) as quantity for this procedure.";
        QTest::newRow("in range") << "LB" << "QL1" << "04" << "";
    }

    void quantity()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RemarksAnswerer remarks;
        auto w = Open(dept);
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(*w, 1, code);
        QCOMPARE(remarks.shown, 1);
        // Quantity and amount are set to 2 and 200, which differ from what the exam filled in. A
        // refused entry then has to bring back exactly these, and the accepted 4 gives 4 x 100 =
        // 400.
        g->setTextMatrix(1, 3, QStringLiteral("2"));
        g->setTextMatrix(1, 4, QStringLiteral("200"));
        // The recorder starts only now, so the messages compared below come from the quantity
        // alone.
        MessageRecorder messages;
        // Quantity columns are entered by code where the last exam closed them.
        EnterText(*w, 1, 3, typed);
        if (message.isEmpty()) {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(g->TextMatrix(1, 3), typed);
            QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("400"));
            QCOMPARE(g->Col(), 6);
            return;
        }
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("2"));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("200"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("2"));
        // The old quantity is put back selected, so the next key typed replaces it.
        QCOMPARE(w->txtEntry->selectedText(), QStringLiteral("2"));
        QCOMPARE(g->Col(), 3);
    }

    void quantityTimesTheUnitPriceAndTheQuantityColumn()
    {
        RemarksAnswerer remarks;
        MessageRecorder messages;
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        QLineEdit *box = w->txtEntry;
        EnterCode(*w, 1, QStringLiteral("QL1"));
        QCOMPARE(g->Col(), 3);  // a maximum of 5 opens the quantity
        testing::type(box, QStringLiteral("2"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("200"));
        EnterText(*w, 1, 3, QStringLiteral("2.5"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("You are only allowed to enter whole number for quantity.")});
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("2"));
        // The new amount is 3 x 100 = 300. Multiplying the 200 already on the line would give a
        // wrong total, so the unit price has to be used each time.
        EnterText(*w, 1, 3, QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 3), QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, 4), QStringLiteral("300"));

        // An exam of maximum 1 closes the quantity of every line.
        EnterCode(*w, 2, QStringLiteral("QL2"));
        QCOMPARE(remarks.shown, 2);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 6);
        // The entry is invalid and raises the STAT message, the second one after the fraction. The
        // quantity column must still be closed afterwards.
        EnterText(*w, 2, 6, QStringLiteral("X"));  // a message box comes and goes
        QCOMPARE(messages.count(), 2);
        for (int row : {1, 2}) {
            g->setCell(row, 1);
            QTest::keyClick(box, Qt::Key_End);
            QCOMPARE(g->Col(), 6);
            Click(g, row, 3);
            QVERIFY(!box->isVisible());
        }
        // For other departments a typed quantity is not stored.
        auto mri = Open(QStringLiteral("MR"));
        // QMR opens the quantity, but the 4 typed there is dropped: the line keeps 1 and rate C,
        // 530, and the cursor still goes on to the STAT column.
        EnterCode(*mri, 1, QStringLiteral("QMR"));
        QCOMPARE(mri->mshflexEntry->Col(), 3);
        testing::type(mri->txtEntry, QStringLiteral("4"));
        QTest::keyClick(mri->txtEntry, Qt::Key_Return);
        QCOMPARE(mri->mshflexEntry->TextMatrix(1, 3), QStringLiteral("1"));
        QCOMPARE(mri->mshflexEntry->TextMatrix(1, 4), QStringLiteral("530"));
        QCOMPARE(mri->mshflexEntry->Col(), 6);
    }

    void statColumn_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("warned");
        QTest::newRow("y") << "y" << "Y" << false;
        QTest::newRow("n") << "n" << "N" << false;
        QTest::newRow("X") << "X" << "N" << true;
        QTest::newRow("empty") << "" << "N" << true;
    }

    // Anything other than Y or N, an empty box included, is answered with a message and then
    // stored as N. The cursor goes on to the remarks in each case.
    void statColumn()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(bool, warned);
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("S1")));
        MessageRecorder messages;
        // Starts with a text that is not empty, so the check for an empty box also proves that the
        // message handler ran.
        QString boxAtMessage = QStringLiteral("unset");
        messages.answerWith([&](const core::MessageRecord &) {
            boxAtMessage = w->txtEntry->text();
            return int(core::vbOK);
        });
        EnterText(*w, 1, 6, typed);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), stored);
        QCOMPARE(w->mshflexEntry->Col(), 7);
        if (warned) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please enter Y (STAT) or N (Routine).")});
            QCOMPARE(messages.last().icon, int(core::vbInformation));
            QCOMPARE(boxAtMessage, QString());
        } else {
            QCOMPARE(messages.count(), 0);
        }
    }

    // The gate is expected at client QVR only, and only for restricted exams. The laboratory goes
    // by one flag; MR needs both the MRI and the mammography flag, so either one at 0 refuses the
    // exam.
    void cashBasisGatesAtQVR_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("okeyLab");
        QTest::addColumn<int>("okeyMRI");
        QTest::addColumn<int>("okeyMammo");
        QTest::addColumn<bool>("refused");
        QTest::newRow("laboratory on cash basis") << "QVR" << "LB" << "LR" << false << 1 << 1 << true;
        QTest::newRow("another client") << "KRE" << "LB" << "LR" << false << 0 << 0 << false;
        QTest::newRow("laboratory not on cash basis") << "QVR" << "LB" << "LR" << true << 0 << 0 << false;
        QTest::newRow("unrestricted exam") << "QVR" << "LB" << "QL1" << false << 1 << 1 << false;
        QTest::newRow("MRI flag") << "QVR" << "MR" << "QMR" << true << 0 << 1 << true;
        QTest::newRow("mammography flag") << "QVR" << "MR" << "QMR" << true << 1 << 0 << true;
        QTest::newRow("both flags set") << "QVR" << "MR" << "QMR" << true << 1 << 1 << false;
        QTest::newRow("unrestricted other revenue") << "QVR" << "WC" << "QWC" << true << 0 << 0 << false;
        // QH1 has a NULL flag and each flag of the patient is off, so these rows pass only because
        // their departments have no gate.
        for (const char *dept : {"CT", "HS", "PT", "PA", "NU"})
            QTest::addRow("no gate %s", dept) << "QVR" << dept << "QH1" << false << 0 << 0 << false;
    }

    void cashBasisGatesAtQVR()
    {
        QFETCH(QString, client);
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, okeyLab);
        QFETCH(int, okeyMRI);
        QFETCH(int, okeyMammo);
        QFETCH(bool, refused);
        modSettings::ClientCode = client;
        components::PatientSearch->Admission().OkeyLab = okeyLab;
        // The laboratory flag is set on the admission object, but these two are set in the record
        // of RQ-1, the chart's admission. The update has to come before the code is entered.
        TestDatabase::admin().Execute(
            QStringLiteral("UPDATE patient_data.tbpatient2 SET okeymri = ?, okeymammo = ? WHERE idnum = 'RQ-1'"),
            {okeyMRI, okeyMammo});
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(dept);
        Fill(*w, 1, {QString(), QString(), QString(), QString(), QString(), QString(), QStringLiteral("KEPT")});
        EnterCode(*w, 1, code);
        if (refused) {
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Item/Exam is restricted for Cash Basis Patients! ")});
            QCOMPARE(remarks.shown, 0);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
            // This refusal clears only code and name. The remarks stay, unlike the refusals in
            // refusedCodes, which empty the whole line.
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 7), QStringLiteral("KEPT"));
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(remarks.shown, 1);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), code);
        }
    }

    // A profile and its members must not be ordered side by side. The test takes both orders of
    // entry: a profile after its member replaces the member, and a member after its profile is
    // refused.
    void laboratoryProfiles()
    {
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        ui::FlexGrid *p = w->mshflexProfileList;
        EnterCode(*w, 1, QStringLiteral("LM2"));
        QCOMPARE(remarks.shown, 1);
        // The profile after one of its members: the member's line goes, the profile waits.
        EnterCode(*w, 2, QStringLiteral("LP"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The Exam MEMBER TWO in the ORDER LIST is included in this Profile(SEPSIS PANEL)")});
        QCOMPARE(remarks.shown, 1);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("LP"));
        QCOMPARE(g->TextMatrix(1, 7), QString());
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("LP"));
        // Enter again completes it, its members listed once.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(remarks.shown, 2);
        QCOMPARE(messages.count(), 1);
        // Each member is written as code/profile, so one comparison covers the order, the profile
        // it belongs to, and that none is listed twice.
        QStringList members;
        for (int r = 1; r < p->Rows(); ++r)
            members << p->TextMatrix(r, 1) + QLatin1Char('/') + p->TextMatrix(r, 3);
        QCOMPARE(members, (QStringList{QStringLiteral("LM1/LP"), QStringLiteral("LM2/LP")}));

        // A member after its profile, in this window or on the chart.
        messages.clear();
        EnterCode(*w, 2, QStringLiteral("LM1"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("This Exam MEMBER ONE is included in this Profile(SEPSIS PANEL)")});
        QVERIFY(RowIsEmpty(*w, 2));
        // A new window has an empty profile list of its own, so the refusal here can come only
        // from the chart's list filled in below.
        auto second = Open(QStringLiteral("LB"));
        m_chart->profiles.SetTextMatrix(1, 1, QStringLiteral("LM2"));
        m_chart->profiles.SetTextMatrix(1, 2, QStringLiteral("MEMBER TWO"));
        m_chart->profiles.SetTextMatrix(1, 3, QStringLiteral("LP"));
        m_chart->profiles.SetTextMatrix(1, 4, QStringLiteral("SEPSIS PANEL"));
        messages.clear();
        EnterCode(*second, 1, QStringLiteral("LM2"));
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("This Exam MEMBER TWO is included in this Profile(SEPSIS PANEL)")});
        QVERIFY(RowIsEmpty(*second, 1));
        QCOMPARE(remarks.shown, 2);
    }

    // The member sits in the chart's Orders grid, not in the window. Entering the profile takes
    // LM1 off the chart and leaves the x-ray order alone; the remarks dialog comes with the second
    // Enter.
    void aProfileAfterAMemberOnTheChart()
    {
        m_chart->orders.SetTextMatrix(1, 1, QStringLiteral("LB"));
        m_chart->orders.SetTextMatrix(1, 2, QStringLiteral("LM1"));
        m_chart->orders.AddRow();
        m_chart->orders.SetTextMatrix(2, 1, QStringLiteral("XR"));
        m_chart->orders.SetTextMatrix(2, 2, QStringLiteral("QX1"));
        MessageRecorder messages;
        RemarksAnswerer remarks;
        auto w = Open(QStringLiteral("LB"));
        EnterCode(*w, 1, QStringLiteral("LP"));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The Exam MEMBER ONE in the ORDER LIST is included in this Profile(SEPSIS PANEL)")});
        QCOMPARE(remarks.shown, 0);
        QCOMPARE(m_chart->orders.column(2), QStringList{QStringLiteral("QX1")});
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(remarks.shown, 1);
    }

    // Every value of the sweep typed key by key into every cell of a picked
    // exam's line that takes the box (Code last, a nurse typing over the exam
    // she picked), then Accept: no server error shown raw, and the chart gets
    // the lines as the grid held them, or the window stays with them.
    void badInputInEveryCell_data() { testing::BadInputCases(); }
    void badInputInEveryCell()
    {
        QFETCH(QString, typed);
        RemarksAnswerer remarks;
        auto w = Open(QStringLiteral("LB"));
        EnterCode(*w, 1, QStringLiteral("QL1"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("QL1"));
        testing::DialogCloser closer;
        closer.keep(w.get());
        MessageRecorder messages;
        ui::FlexGrid *g = w->mshflexEntry;
        for (QWidget *box : testing::TypingBoxes(w.get())) {
            // The box over the grid is left to TypeIntoEveryCell below, which moves it from cell
            // to cell.
            if (box == w->txtEntry)
                continue;
            box->setFocus();
            testing::TypeKeys(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        }
        testing::TypeIntoEveryCell(w.get(), 1, typed);
        QCOMPARE(remarks.stuck, 0);
        // The lines are copied before Accept as the record to compare with. A line whose code is
        // blank or only spaces is left out, since the chart is not expected to get it.
        QList<QStringList> lines;
        for (int r = 1; r < g->Rows(); ++r) {
            if (!g->TextMatrix(r, 1).trimmed().isEmpty())
                lines << RowCells(*w, r);
        }
        w->cmdOption[0]->click();
        const QStringList raw = testing::RawServerErrors(messages);
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
        // Accept may refuse the input, but then the window must still be open with its first line
        // unchanged. If no line had a code, the default makes this comparison hold by itself.
        if (w->result() != int(QDialog::Accepted)) {
            QVERIFY(w->isVisible());
            QCOMPARE(RowCells(*w, 1), lines.value(0, RowCells(*w, 1)));
            return;
        }
        const PlainGrid &o = m_chart->orders;
        int copied = 0;
        for (int r = 1; r < o.Rows(); ++r) {
            // The chart starts with one blank line, which remains if nothing was copied, so lines
            // without a code are passed over.
            if (o.TextMatrix(r, 2).isEmpty())
                continue;
            // Checked before the list is indexed: a line too many on the chart then fails the test
            // instead of reading past the end of the list.
            QVERIFY(copied < lines.size());
            for (int c = 1; c <= 7; ++c)
                QCOMPARE(o.TextMatrix(r, c + 1), lines.at(copied).at(c));
            ++copied;
        }
        QCOMPARE(copied, lines.size());
    }

    // Escape takes back the whole entry: the line is emptied along with the exam that stood there
    // before, and no profile members are listed. The typed code stays in the box.
    void escapeInTheRemarksDialogOrdersNothing()
    {
        MessageRecorder messages;
        RemarksAnswerer remarks;
        remarks.act = [](frmRemarks *d) { QTest::keyClick(d, Qt::Key_Escape); };
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, {QStringLiteral("OLD"), QStringLiteral("OLD EXAM")});
        EnterCode(*w, 1, QStringLiteral("LP"));
        QCOMPARE(remarks.shown, 1);
        QVERIFY(RowIsEmpty(*w, 1));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("LP"));
        QCOMPARE(w->mshflexProfileList->Rows(), 2);
        QCOMPARE(w->mshflexProfileList->TextMatrix(1, 1), QString());
        // The flag has to be down again afterwards, or the next exam could be taken for a
        // cancelled one.
        QVERIFY(!core::RemarksCancelled);
        // Accept then finds no line to copy, so the chart's orders and profile list both stay
        // empty.
        w->cmdOption[0]->click();
        QCOMPARE(m_chart->orders.Rows(), 2);
        QCOMPARE(m_chart->orders.TextMatrix(1, 2), QString());
        QCOMPARE(m_chart->profiles.TextMatrix(1, 1), QString());
    }
};

// Supplies main with a QApplication and runs the slots above. The class with Q_OBJECT is declared
// in this .cpp, so its generated moc code has to be included after it.
QTEST_MAIN(tst_frmRequest)
#include "tst_frmrequest.moc"
