// The clinical assessment window as the nurse meets it: opened modally from
// the chart's Clinical Assessment button with the chart's header and
// departments, the keys of its entry box, the row limit after leaving a cell
// and after Enter, F3, where a click lays the box, and the ways it does not
// close. The Enter steps that price a line are in assessmentclinical_entry.cpp.

#include "assessments/Registrations.h"
#include "assessments/frmAssessmentClinical.h"
#include "chart/ChartTestTools.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using charttest::admin;
using testing::MessageRecorder;

namespace {

// Drives the clinical assessment window with simulated clicks and keys and checks its grid, entry
// box and prompts. A test usually writes its site switches to the database, builds a window
// through OpenWindow, acts on cells by grid row and column, then reads the grid or the box back.
// The switches have to be stored before the window loads, since the load reads them. One test goes
// through a real chart and the modal loop instead, so its checks wait until the window has closed.
// After each test the chart is closed and the default switches are put back. The main function
// runs this class first and then the other suites in the same process, adding up their failures.
const QString kCaption = QStringLiteral("Assessment Entry For Clinical Departments");
const QString kExitQuestion = QStringLiteral("Are you sure you want to leave Clinical Assessment?");

// The defaults are what SetSite({}) restores: amounts shown but not editable, and 0 for the item
// limit, which the row limit test uses as "no limit".
struct Site {
    bool showAmount = true;
    bool editAmount = false;
    int maxItems = 0;
};

// The site's switches, read again by the window's load.
void SetSite(const Site &s)
{
    // Each table is emptied before its insert, so exactly one row of settings remains and values
    // from an earlier test cannot be picked up.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isalloweditamount, "
                                   "isallowclinicalassessmentwithoutvalidation) VALUES ('TEST HOSPITAL', ?, ?, true)"),
                    {s.showAmount, s.editAmount});
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (assessmentmaxitems) VALUES (?)"),
                    {s.maxItems});
    // Has to come after both inserts, or the settings in memory would be those of the previous
    // test.
    modSettings::LoadSettings();
}

// The order of the departments matters: LB is list item 1 and DF is item 2, and the double-click
// test picks them by these numbers.
core::ChartHandOff HandOff()
{
    core::ChartHandOff h;
    h.deptCode = QStringLiteral("DRA");
    h.departments = {{QStringLiteral("LB"), QStringLiteral("LABORATORY")}, {QStringLiteral("DF"), QStringLiteral("DOCTORS FEE")}};
    h.header[QStringLiteral("txtId")] = QStringLiteral("O-1");
    h.header[QStringLiteral("txtPno")] = QStringLiteral("OH1");
    return h;
}

// The window as the opener leaves it, shown without its modal loop.
std::unique_ptr<frmAssessmentClinical> OpenWindow()
{
    // Load runs before the hand-off, and both before the window is shown. The caller owns the
    // window, so it is destroyed when the test function ends, even after a failed check.
    auto w = std::make_unique<frmAssessmentClinical>();
    w->Form_Load();
    w->ApplyHandOff(HandOff());
    w->resize(w->Frame->minimumSize());
    w->show();
    QApplication::setActiveWindow(w.get());
    // Gives the event loop a turn, so that work queued by showing and activating the window is
    // done before the test clicks or types.
    QTest::qWait(1);
    return w;
}

// Grid rows count from 1 here while model rows count from 0, so row 3 is model row 2; columns are
// the same in both. The cell is scrolled into view first because the click goes to viewport
// coordinates, and a cell outside the view would not receive it.
void Click(ui::FlexGrid *g, int row, int col)
{
    g->scrollTo(g->model()->index(row - 1, col));
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    testing::click(g->viewport(), r.center());
}

// A row as the item look-up leaves it: department, item, description,
// quantity, unit price, amount, and the fix-rate flag.
void Fill(ui::FlexGrid *g, int row, const QString &dept, const QString &fixRate = QStringLiteral("Y"))
{
    // The list starts at grid column 1, so cell c goes to column c + 1. Row 2 with LB becomes LB,
    // I2, ITEM 2, 1, 10, 10 in columns 1 to 6, where quantity 1 at price 10 agrees with the amount
    // 10.
    const QStringList cells{dept, QStringLiteral("I%1").arg(row), QStringLiteral("ITEM %1").arg(row),
                            QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")};
    for (int c = 0; c < cells.size(); ++c)
        g->setTextMatrix(row, c + 1, cells.at(c));
    g->setTextMatrix(row, 17, fixRate);
}

// Starts at row 1, leaving row 0 out, so a grid whose Rows() is 4 gives three texts.
QStringList Column(ui::FlexGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// True when the entry box is visible and its top left corner lies Px(25) right of and below the
// cell's corner, within one pixel either way for rounding. The cell's corner is mapped to the
// grid's parent so that both positions are in the same coordinates. The size of the box is not
// compared.
bool BoxOver(const frmAssessmentClinical &w, int row, int col)
{
    ui::FlexGrid *g = w.Frame->mshflexEntry;
    const QRect cell = g->visualRect(g->model()->index(row - 1, col));
    const QPoint at = g->viewport()->mapTo(g->parentWidget(), cell.topLeft());
    return w.Frame->txtEntry->isVisible() && qAbs(w.Frame->txtEntry->x() - at.x() - core::Px(25)) <= 1 &&
           qAbs(w.Frame->txtEntry->y() - at.y() - core::Px(25)) <= 1;
}

} // namespace

class tst_assessmentclinical : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(charttest::setUpChartSession());
        assessments::RegisterAssessmentWindows();
        charttest::addOrderingPatients();
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, drcr) "
                                       "VALUES ('DF', 'DOCTORS FEE', 'P') ON CONFLICT DO NOTHING"));
        // The sort orders 0, 1 and 9 give the order DF, LB, XR that the chart test expects. A row
        // that already exists is left as it is.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder) "
                                       "VALUES ('DF', true, 0), ('LB', true, 1), ('XR', true, 9) ON CONFLICT DO NOTHING"));
    }

    // Qt Test calls this after every test function and data row, failed ones included, so a test
    // that stops early still leaves no chart open and no altered switches.
    void cleanup()
    {
        charttest::closeChart();
        SetSite({});
    }

    void chartButtonOpensTheModalWindow()
    {
        SetSite({});
        frmFinal *chart = charttest::openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
        QVERIFY(chart);
        MessageRecorder messages;
        // What the nurse sees, gathered inside the modal loop; the window is
        // always left through Exit so that a failed look never hangs the test.
        QStringList seen;
        QStringList departments;
        QMap<QString, QString> header;
        bool modal = false, putBack = false, boxOverFirstCell = false, boxHasFocus = false, openAfterEscape = false, openAfterClose = false,
             openAfterNo = false;
        QString deptCode, prompt, gridKept;
        // Registered before the button is clicked, because that click does not return until the
        // modal window has closed. The results go into locals captured by reference, which are
        // still alive then; a QVERIFY in here would only leave the lambda, not the test.
        testing::whenModal<frmAssessmentClinical>([&](frmAssessmentClinical *w) {
            modal = QApplication::activeModalWidget() == w && w->isModal();
            seen << w->windowTitle();
            for (QLineEdit *box : w->Frame->frame3->findChildren<QLineEdit *>())
                header[box->objectName()] = box->text();
            deptCode = w->Frame->lblDeptCode->text();
            for (int i = 1; i <= w->Frame->lvwDepartments->ListItemCount(); ++i)
                departments << w->Frame->lvwDepartments->ListItem(i)->text(0);
            prompt = w->Frame->lblMessage->text();
            boxOverFirstCell = BoxOver(*w, 1, 1);
            boxHasFocus = w->focusWidget() == w->Frame->txtEntry;
            // Moves the window away and allows up to a second for it to return to its old place.
            const QPoint place = w->pos();
            w->move(place + QPoint(40, 30));
            testing::waitFor([&] { return w->pos() == place; }, 1000);
            putBack = w->pos() == place;
            // Typed in lower case and left in the box through Escape, the close request and the
            // answer No. Finding LB at the end shows both the upper-casing and that none of these
            // steps cleared the entry.
            testing::type(w->Frame->txtEntry, QStringLiteral("lb"));
            QTest::keyClick(w->Frame->txtEntry, Qt::Key_Escape);
            QTest::qWait(1);
            openAfterEscape = w->isVisible();
            w->close();
            QTest::qWait(1);
            openAfterClose = w->isVisible();
            // The answer is queued before the click because the question is asked while the click
            // is still being handled.
            messages.answer(core::vbNo);
            testing::click(w->Frame->Command1[2]);
            openAfterNo = w->isVisible();
            gridKept = w->Frame->txtEntry->text();
            messages.answer(core::vbYes);
            testing::click(w->Frame->Command1[2]);
            // Fallback that ends the modal loop if Exit with Yes did not, so that the test can go
            // on to its checks.
            if (w->isVisible())
                w->done(0);
        });
        // Enabled by hand, since a disabled button would ignore the click and no window would
        // open.
        chart->cmdNextPatient[11]->setEnabled(true);
        testing::click(chart->cmdNextPatient[11]);

        QVERIFY(modal);
        QCOMPARE(seen, QStringList{kCaption});
        // The count guards the loop below, which would pass without checking anything if no boxes
        // had been found.
        QCOMPARE(header.size(), 16);
        for (auto it = header.cbegin(); it != header.cend(); ++it) {
            auto *box = chart->findChild<QLineEdit *>(it.key());
            QVERIFY2(box, qPrintable(it.key()));
            QCOMPARE(it.value(), box->text());
        }
        QCOMPARE(header.value(QStringLiteral("txtId")), QStringLiteral("O-1"));
        QCOMPARE(deptCode, core::StationCode);
        // In the procedure's order (its sort order, then the code).
        QCOMPARE(departments, (QStringList{"DF", "LB", "XR"}));
        QCOMPARE(prompt, QStringLiteral("Enter Department Code."));
        QVERIFY(boxOverFirstCell);
        QVERIFY(boxHasFocus);
        QVERIFY(putBack);
        QVERIFY(openAfterEscape);
        QVERIFY(openAfterClose);
        QVERIFY(openAfterNo);
        QCOMPARE(gridKept, QStringLiteral("LB"));
        // Two questions for two clicks on Exit, one answered No and one Yes. Escape and the close
        // request therefore kept the window open without asking anything.
        QCOMPARE(messages.texts(), (QStringList{kExitQuestion, kExitQuestion}));
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QVERIFY(!messages.texts().contains(core::NotAvailableText()));
    }

    // A row fills either typed or pasted, and the empty one is skipped. In the first row the
    // letter, the dash and the spaces are dropped, so "a - 1 2 . 5" leaves 12.5.
    void keysOfTheEntryBox_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("shown");
        QTest::newRow("quantity takes digits, point and slash") << 4 << "a - 1 2 . 5" << "" << "12.5";
        QTest::newRow("a half") << 4 << "1/2" << "" << "1/2";
        QTest::newRow("unit price too") << 5 << "x9'9" << "" << "99";
        QTest::newRow("item code upper-cased") << 2 << "abc" << "" << "ABC";
        QTest::newRow("ninth item-code character refused") << 2 << "abcdefghi" << "" << "ABCDEFGH";
        QTest::newRow("apostrophe typed") << 2 << "o'k" << "" << "OK";
        QTest::newRow("apostrophe pasted") << 2 << "" << "o'k" << "OK";
        // The 2000 letters are both upper-cased and cut to the three characters that the
        // department box holds.
        QTest::newRow("2000 characters pasted into the department") << 1 << "" << QString(2000, QLatin1Char('l'))
                                                                  << "LLL";
    }
    void keysOfTheEntryBox()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, pasted);
        QFETCH(QString, shown);
        // Amount editing is switched on for these rows, one of which types into the unit price.
        SetSite({.showAmount = true, .editAmount = true});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        // The row needs a department first: without one, a click on the item code lays no box.
        g->setTextMatrix(1, 1, QStringLiteral("LB"));
        g->setTextMatrix(1, 3, QStringLiteral("COMPLETE BLOOD COUNT"));
        Click(g, 1, col);
        QVERIFY(BoxOver(*w, 1, col));
        QLineEdit *box = w->Frame->txtEntry;
        // Selects what the box took from the cell, so that typing replaces it instead of adding to
        // it.
        box->selectAll();
        if (!typed.isEmpty())
            testing::type(box, typed);
        if (!pasted.isEmpty()) {
            // The department box already holds LB from the grid; it is emptied so that only the
            // pasted text counts.
            if (col == 1)
                box->clear();
            QApplication::clipboard()->setText(pasted);
            // Pasted by key through the clipboard, so the text takes the box's own paste path,
            // which setText would bypass.
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        }
        QCOMPARE(box->text(), shown);
    }

    // Rows() includes row 0. Three filled lines under a limit of 3 therefore give 4, while without
    // a limit a fourth, blank line follows and gives 5.
    void rowLimitAfterLeavingAndAfterEnter_data()
    {
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<bool>("byEnter");
        QTest::addColumn<int>("rows");
        QTest::newRow("limit 3, leaving the cell") << 3 << false << 4;
        QTest::newRow("limit 3, Enter") << 3 << true << 4;
        QTest::newRow("no limit, leaving the cell") << 0 << false << 5;
        QTest::newRow("no limit, Enter") << 0 << true << 5;
    }
    void rowLimitAfterLeavingAndAfterEnter()
    {
        QFETCH(int, maxItems);
        QFETCH(bool, byEnter);
        QFETCH(int, rows);
        SetSite({.maxItems = maxItems});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        for (int r = 1; r <= 3; ++r) {
            // Checks that the previous pass has added the row about to be clicked; only the first
            // one is there from the start.
            QVERIFY(g->Rows() > r);
            // The box is laid over the department before the row is filled behind it. The cell is
            // then left either by Enter in the box or by a click on the quantity, the two paths
            // being compared.
            Click(g, r, 1);
            Fill(g, r, QStringLiteral("LB"));
            if (byEnter)
                testing::typeEnter(w->Frame->txtEntry, QStringLiteral("LB"));
            else
                Click(g, r, 4);
        }
        QCOMPARE(g->Rows(), rows);
        // Column 0 of the last row carries its own line number, "3" with the limit and "4"
        // without.
        QCOMPARE(g->TextMatrix(rows - 1, 0), QString::number(rows - 1));
    }

    void f3RemovesOrBlanksARow()
    {
        SetSite({});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        g->setRows(5);
        for (int r = 1; r <= 4; ++r) {
            g->setTextMatrix(r, 0, QString::number(r));
            g->setTextMatrix(r, 1, QStringLiteral("LB"));
            g->setTextMatrix(r, 3, QStringLiteral("ITEM %1").arg(r));
        }
        // The lines were written straight into the grid, so the editor's counter is set to match
        // them before F3 lowers it.
        w->Editor()->setRowCounter(4);
        Click(g, 3, 1);
        QTest::keyClick(w->Frame->txtEntry, Qt::Key_F3);
        QCOMPARE(Column(g, 0), (QStringList{"1", "2", "4"}));
        QCOMPARE(Column(g, 3), (QStringList{"ITEM 1", "ITEM 2", "ITEM 4"}));
        QCOMPARE(w->Editor()->RowCounter(), qint16(3));

        Click(g, 1, 1);
        QTest::keyClick(w->Frame->txtEntry, Qt::Key_F3);
        QCOMPARE(g->Rows(), 4);
        for (int c = 0; c < g->Cols(); ++c)
            QVERIFY2(g->TextMatrix(1, c).isEmpty(), qPrintable(QString::number(c)));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("2"));
    }

    // The prompt is compared only where a box is expected, so the empty prompts in the other rows
    // are not checked.
    void whereAClickLaysTheBox_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("prompt");
        const QString price = QStringLiteral("Enter unit price.");
        QTest::newRow("item code without department") << true << "" << 2 << false << "";
        QTest::newRow("fixed-rate unit price") << true << "LB" << 5 << true << price;
        QTest::newRow("doctors' fee unit price") << true << "DF" << 5 << true << price;
        QTest::newRow("amount") << true << "LB" << 6 << false << "";
        QTest::newRow("description") << true << "LB" << 3 << false << "";
        QTest::newRow("hidden unit price") << false << "LB" << 5 << false << "";
        QTest::newRow("quantity") << false << "LB" << 4 << true << "Enter quantity to charge.";
    }
    void whereAClickLaysTheBox()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, dept);
        QFETCH(int, col);
        QFETCH(bool, box);
        QFETCH(QString, prompt);
        // Amount editing stays off here, yet the unit price still gets a box as long as amounts
        // are shown.
        SetSite({.showAmount = showAmount});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        if (!dept.isEmpty())
            Fill(g, 1, dept);
        // Cleared so that a prompt found afterwards can only come from the selection or click
        // below, not from opening the window.
        w->Frame->lblMessage->clear();
        // The click lands on the column even where the column is zero wide.
        g->setCell(1, col);
        // A zero-wide column has no area to click, so there the cell is only made current by
        // setCell.
        if (g->ColWidth(col) > 0)
            Click(g, 1, col);
        QCOMPARE(w->Frame->txtEntry->isVisible(), box);
        if (box) {
            QVERIFY(BoxOver(*w, 1, col));
            QCOMPARE(w->Frame->lblMessage->text(), prompt);
        }
    }

    // The same line is entered twice with only the fix-rate flag changed. With Y, Enter at the
    // quantity skips the unit price; with N it stops there, in column 5.
    void enterPassesAFixedUnitPrice()
    {
        SetSite({});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        Fill(g, 1, QStringLiteral("LB"));
        g->setTextMatrix(1, 6, QString());
        Click(g, 1, 4);
        QTest::keyClick(w->Frame->txtEntry, Qt::Key_Return);
        // The line ends at the quantity: column 1 of the same (last) row.
        QCOMPARE(g->Col(), 1);
        Fill(g, 1, QStringLiteral("LB"), QStringLiteral("N"));
        g->setTextMatrix(1, 6, QString());
        Click(g, 1, 4);
        QTest::keyClick(w->Frame->txtEntry, Qt::Key_Return);
        QCOMPARE(g->Col(), 5);
    }

    void departmentDoubleClickFillsOnlyTheDepartmentCode()
    {
        SetSite({});
        auto w = OpenWindow();
        ui::FlexGrid *g = w->Frame->mshflexEntry;
        ui::ListView *list = w->Frame->lvwDepartments;
        // Takes the list's own numbering from 1. A plain click comes before the double click, as
        // it does with a real mouse.
        auto doubleClick = [list](int index) {
            const QRect r = list->visualItemRect(list->ListItem(index));
            testing::click(list->viewport(), r.center());
            testing::doubleClick(list->viewport(), r.center());
        };
        doubleClick(2);
        QCOMPARE(w->Frame->txtEntry->text(), QStringLiteral("DF"));
        Fill(g, 1, QStringLiteral("LB"));
        Click(g, 1, 4);
        doubleClick(1);
        // With the box over the quantity, double-clicking LB leaves the 1 alone; the department
        // code goes in only while the box is over the department column.
        QCOMPARE(w->Frame->txtEntry->text(), QStringLiteral("1"));
    }
};

namespace clinicaltest {
// The entry box's Enter steps (assessmentclinical_entry.cpp), run after these.
int RunClinicalEntryTests(int argc, char **argv);
int RunClinicalServicesTests(int argc, char **argv);
int RunClinicalSaveTests(int argc, char **argv);
int RunCashEntryTests(int argc, char **argv);
int RunCashSaveTests(int argc, char **argv);
} // namespace clinicaltest

// The one QApplication serves every suite, since a process can have only one at a time. The result
// is the sum of all failures, so it is zero only when every suite passes, and a failing suite does
// not stop the later ones.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Fixes the assumed screen resolution at 96 dots per inch, so that sizes do not depend on the
    // display the tests run on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int failed = 0;
    {
        // Kept in its own block so that the test object is destroyed before the next suite starts.
        tst_assessmentclinical window;
        failed += QTest::qExec(&window, argc, argv);
    }
    failed += clinicaltest::RunClinicalEntryTests(argc, argv);
    failed += clinicaltest::RunClinicalServicesTests(argc, argv);
    failed += clinicaltest::RunClinicalSaveTests(argc, argv);
    failed += clinicaltest::RunCashEntryTests(argc, argv);
    failed += clinicaltest::RunCashSaveTests(argc, argv);
    return failed;
}

#include "tst_assessmentclinical.moc"
