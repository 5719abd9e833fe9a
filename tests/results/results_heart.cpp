// The chart's heart station page against the real server: the list and its
// load-once rule, a clicked row's details, Refresh, View by form type letter
// (each template in a viewer of its own, in order, with its values), the
// package's members one by one, the renal-artery site rule, the report rows
// of the double-click, failures, and the fifteen templates read back as PDF.
// Runs after tst_Results in the same program, on its session and babies
// (R-1 GARCIA, R-2 without heart results, R-4 O'NEIL).

#include "nursing/NursingTestTools.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "results/HeartResults.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using results::HeartResults;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Fixture rows, renamed functions and checks of stored rows go through this connection. The
// statement counts are taken on core::Db() instead, see statements().
core::Connection &admin()
{
    return TestDatabase::admin();
}

// The chart opened as the patient list opens it, entered on "&View  Results"
// and its "Heart Station" tab.
HeartResults *openHeart(const QString &hosp, const QString &id)
{
    // A successful load clears ReloadHeartResults, as the first test checks, so the flag is raised
    // again for each opening. All nine flags are set together, which leaves no page of the chart
    // marked as already read.
    core::ChartReloadFlags &f = core::Reload;
    f.ReloadXrayResults = f.ReloadUltrasoundResults = f.ReloadCTResults = f.ReloadLabResults = true;
    f.ReloadHeartResults = f.ReloadPTResults = f.ReloadNuclearResults = f.ReloadPulmoResults = true;
    f.ReloadNeuroResults = true;
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, 0);
    frmFinal *chart = frmFinal::Loaded();
    // The page is touched only once Timer1 has stopped. When no chart is loaded or the wait fails,
    // the caller gets a null pointer, so each test checks the result before using it.
    if (!chart || !testing::waitFor([chart] { return !chart->Timer1->isActive(); }))
        return nullptr;
    chart->tabSSTab1->setTab(2);
    // Entering inner tab 4 is what starts the load of the heart list. The failed-load test relies
    // on this when it leaves for tab 0 and comes back to try again.
    chart->tabSSTab2->setTab(4);
    return HeartResults::For(*chart);
}

// Looks for an exact match in column 1, starting below the heading in row 0, and gives -1 when
// there is none. A cell padded with blanks does not match, so tests that pad the request number
// look up the row first.
int rowOf(const ui::FlexGrid *grid, const QString &request)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, 1) == request)
            return r;
    return -1;
}

// Sends a real mouse click to the middle of the row's column 1. Grid rows count the heading as row
// 0 while the model starts at the first data row, so grid row 1 is model row 0. The row must be 1
// or higher.
void clickRow(ui::FlexGrid *grid, int row)
{
    // The list as the nurse sees it: laid out, its scroll bar shown when the rows need one.
    QCoreApplication::processEvents();
    // Going to the top first makes the final scroll position independent of where an earlier click
    // left the list.
    grid->scrollToTop();
    grid->scrollTo(grid->model()->index(row - 1, 1));
    // visualRect answers in viewport coordinates for the current scroll position, so it has to be
    // read after the scrolling.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    testing::click(grid->viewport(), cell.center());
}

// Clicks the row before double-clicking it, so the detail labels, including the two doctors,
// already belong to this row when the double-click is handled. The cell's position is worked out
// again after the first click.
void doubleClickRow(ui::FlexGrid *grid, int row)
{
    clickRow(grid, row);
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    testing::doubleClick(grid->viewport(), cell.center());
}

// Tests read this counter before and after an action. Equal values mean that the action ran
// nothing on the program's connection.
qint64 statements()
{
    return core::Db().counters().statements;
}

// The viewers in the order they were opened: file, caption and values.
struct Shown {
    // The file name without its folder, so that cases can name a template by itself.
    QString file;
    QString caption;
    QStringList values;
};

// Borrowed from m_area, which owns the area. It stands outside the class because the free helper
// functions and the captureless provider lambda need to reach it.
QMdiArea *g_area = nullptr;

QList<Shown> shownViewers()
{
    QList<Shown> out;
    // Creation order is asked for because the stacking order changes when a window is activated,
    // while the expected lists follow the order of opening.
    for (QMdiSubWindow *sub : g_area->subWindowList(QMdiArea::CreationOrder)) {
        auto *v = qobject_cast<frmReportViewer *>(sub->widget());
        if (!v)
            continue;
        QStringList values;
        for (const auto &value : v->report()->parameterValues().values)
            values << (value ? value->toString() : QStringLiteral("<none>"));
        out << Shown{QFileInfo(v->report()->fileName()).fileName(), v->windowTitle(), values};
    }
    return out;
}

// Closing a subwindow that deletes itself only posts its deletion. Delivering the deferred deletes
// at once takes the viewers out of the area, so the next shownViewers() starts from an empty list.
void closeViewers()
{
    g_area->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A template beside the test program that cannot be read.
struct BrokenTemplate {
    QString path;
    explicit BrokenTemplate(const QString &name)
        : path(reporttest::writeTemplate(name, "{ not a template"))
    {
    }
    // The unreadable file lasts only as long as the enclosing block, so later cases do not meet
    // it.
    ~BrokenTemplate() { QFile::remove(path); }
};

// Case values: "$req" the request number, "$patient", "$address", "$age",
// "$sex", "$room" the chart's header, "$att" and "$card" the two doctor
// labels, "$hosp" the hospital's address.
QStringList expand(const QStringList &values, const QString &request, const frmFinal &chart, const HeartResults &h)
{
    // Only an entry that is a placeholder as a whole is replaced; "HS-P2" or "$id" passes through
    // unchanged. The labels and header fields are read at the moment of the call, so call it while
    // the row in question is still the one last clicked.
    QStringList out;
    for (const QString &v : values) {
        if (v == QLatin1String("$req"))
            out << request;
        else if (v == QLatin1String("$patient"))
            out << chart.txtPatient->text();
        else if (v == QLatin1String("$address"))
            out << core::ChartPatientAddress;
        else if (v == QLatin1String("$age"))
            out << chart.txtAge->text();
        else if (v == QLatin1String("$sex"))
            out << chart.txtSex->text();
        else if (v == QLatin1String("$room"))
            out << chart.txtRoom->text();
        else if (v == QLatin1String("$att"))
            out << h.lblHEart[10]->text();
        else if (v == QLatin1String("$card"))
            out << h.lblHEart[11]->text();
        else if (v == QLatin1String("$hosp"))
            out << modSettings::HospitalAddress;
        else
            out << v;
    }
    return out;
}

// The fifteen parameters of the echo form in template order. The request number stands twice, in
// the second and the last place, and places 8 to 11, 13 and 14 are blank.
const QStringList kEcho = {"$hosp", "$req", "$patient", "$address", "$age", "$sex", "$att", "", "", "", "", "$room",
                           "", "", "$req"};

using Expected = QList<std::tuple<QString, QString, QStringList>>;

} // namespace

// Lets an Expected travel in a QVariant, which QTest::addColumn and QFETCH need for the "viewers"
// column. The macro has to stand at global scope, hence after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Expected)

class tst_HeartStation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void pageLoadsOnceAndListsTheResults();
    void pageFitsAtTheStationFont();
    void emptyListAndFailedFirstLoad();
    void clickShowsDetailsAndRefreshEmptiesThem();
    void viewPrintsTheRowsForm_data();
    void viewPrintsTheRowsForm();
    void packagePrintsEachMember_data();
    void packagePrintsEachMember();
    void printFailures();
    void doubleClickWritesTheReportRow_data();
    void doubleClickWritesTheReportRow();
    void templatesPrintTheirResult_data();
    void templatesPrintTheirResult();

private:
    // Owns the area that receives the viewers. It is created in initTestCase and released in
    // cleanupTestCase, so the widget exists only while the tests run.
    std::unique_ptr<QMdiArea> m_area;
    // The client code found before the first test. It is put back around every test because the
    // print cases overwrite the global setting.
    QString m_clientCode;
};

// Sets up what the whole run shares: the area for viewers, the remembered client code and the
// seeded results. Rows for the doctor and the examinations may already exist, and ON CONFLICT DO
// NOTHING then leaves them as they are.
void tst_HeartStation::initTestCase()
{
    m_area = std::make_unique<QMdiArea>();
    m_area->resize(1000, 700);
    g_area = m_area.get();
    // Viewers opened by the page land in this area, which is where shownViewers() looks for them.
    reports::SetMdiAreaProvider([] { return g_area; });
    m_clientCode = modSettings::ClientCode;
    core::Connection &a = admin();
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('HC1', 'GUEVARRA', 'PAOLO', 'RIVERA') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcohsexam (hsexamid, description) VALUES "
                             "('HECHO', '2D ECHO'), ('HECG', 'ELECTROCARDIOGRAM'), ('HPKG', 'CARDIAC PACKAGE') "
                             "ON CONFLICT DO NOTHING"));
    // R-1: single examinations, a package of three, an empty package, a
    // package of one renal scan, and a member and an unreleased result that
    // the list leaves out.
    a.Execute(QStringLiteral(
        "INSERT INTO station.tbhsresult (requestnum, idnum, hsexamid, formtype, packagerequest, examdate, resultdate, "
        "attendingid, cardiologistid) VALUES "
        "('HS-1', 'R-1', 'HECHO', 'A', NULL, '2024-03-01 08:00', '2024-03-01 10:00', 'RD1', 'HC1'), "
        "('HS-2', 'R-1', 'HECG', 'C', NULL, '2024-03-01 09:00', '2024-03-01 11:00', 'RD1', 'HC1'), "
        "('HS-3', 'R-1', 'HECG', 'I', NULL, '2024-03-01 10:00', '2024-03-01 12:00', 'RD1', NULL), "
        "('HS-P', 'R-1', 'HPKG', NULL, NULL, '2024-03-02 08:00', '2024-03-02 12:00', 'RD1', 'HC1'), "
        "('HS-P1', 'R-1', 'HECHO', 'A', 'HS-P', '2024-03-02 08:00', '2024-03-02 09:00', 'RD1', 'HC1'), "
        "('HS-P2', 'R-1', 'HECG', 'I', 'HS-P', '2024-03-02 08:10', '2024-03-02 09:10', 'RD1', 'HC1'), "
        "('HS-P3', 'R-1', 'HECG', 'C', 'HS-P', '2024-03-02 08:20', '2024-03-02 09:20', 'RD1', 'HC1'), "
        "('HS-Q', 'R-1', 'HPKG', NULL, NULL, '2024-03-03 08:00', '2024-03-03 12:00', 'RD1', 'HC1'), "
        "('HS-R', 'R-1', 'HPKG', NULL, NULL, '2024-03-04 08:00', '2024-03-04 12:00', 'RD1', 'HC1'), "
        "('HS-R1', 'R-1', 'HECG', 'G', 'HS-R', '2024-03-04 08:00', '2024-03-04 09:00', 'RD1', 'HC1'), "
        "('HS-R2', 'R-1', 'HECG', 'N', 'HS-R', '2024-03-04 08:30', '2024-03-04 09:30', 'RD1', 'HC1'), "
        "('HS-9', 'R-1', 'HECG', 'I', NULL, '2024-03-05 08:00', NULL, 'RD1', 'HC1'), "
        "('HS-X', 'R-2', 'HECG', 'I', 'HS-P', '2024-03-02 08:00', '2024-03-02 09:00', 'RD1', 'HC1')"));
    // Fills HS-3 with the values that the double-click cases expect to find in the report tables.
    // The T wave stays NULL on purpose, to show how a missing value is stored.
    a.Execute(QStringLiteral(
        "UPDATE station.tbhsresult SET rhythm = 'SINUS', atrial = '150', ventric = '148', pwave = 'NORMAL', "
        "pr_inter = '0.10', qrs = '0.06', st_seg = 'ISOELECTRIC', twave = NULL, qt_inter = '0.28', "
        "interpret = 'Sinus rhythm.', examtime = '10:05', residentid = 'RES1', bp = '60/35', wt = '1.6', "
        "transtime = '10:20', height = '42 CM', result = 'Saturation 98 %' WHERE requestnum = 'HS-3'"));
}

void tst_HeartStation::cleanupTestCase()
{
    // The provider and the borrowed pointer are cleared before the area is destroyed, so neither
    // can lead to a deleted widget.
    reports::SetMdiAreaProvider({});
    g_area = nullptr;
    m_area.reset();
}

// Runs before each test and each data row. The upsert gives N01 the same rights whether or not a
// row is already there, so a case does not depend on what ran earlier.
void tst_HeartStation::init()
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                                   "('N01', '|10|16|') ON CONFLICT (employeeid) DO UPDATE SET employeerights = "
                                   "excluded.employeerights"));
    modSettings::ClientCode = m_clientCode;
    core::ReportPrintAllowed = true;
}

// Qt Test also runs this after a failed check, so a case that stops halfway still leaves no
// viewers, no open chart and no changed client code to the next one.
void tst_HeartStation::cleanup()
{
    closeViewers();
    nursingtest::closeChart();
    modSettings::ClientCode = m_clientCode;
}

void tst_HeartStation::pageLoadsOnceAndListsTheResults()
{
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    frmFinal *chart = frmFinal::Loaded();
    // The cleared flag is the sign that the load succeeded; after a failed one it stays set.
    QVERIFY(!core::Reload.ReloadHeartResults);
    ui::FlexGrid *g = h->mshflexHeart;
    // Columns 0 to 8. The last has no heading and comes back blank from a load; the other tests
    // write the report kind or a site code into it by hand.
    QCOMPARE(g->Cols(), 9);
    QVERIFY(g->isEnabled());
    QVERIFY(g->isVisible());
    QCOMPARE(g->TextMatrix(0, 1).trimmed(), QStringLiteral("Trans. No"));
    QCOMPARE(g->TextMatrix(0, 5).trimmed(), QStringLiteral("FORM"));
    QCOMPARE(g->TextMatrix(0, 7).trimmed(), QStringLiteral("CARDIOLOGIST"));
    QCOMPARE(g->TextMatrix(0, 8), QString());
    // Widths in twips, kept as whole pixels.
    QVERIFY(qAbs(g->ColWidth(2) - (g->ColWidth(0) + 3000)) < 15);
    // The width is compared with column 0 plus an offset, and rounding to whole pixels may shift
    // it a little. At 96 dpi one pixel is 1440 / 96 = 15 twips, so a difference below 15 is less
    // than one pixel.
    QVERIFY(qAbs(g->ColWidth(6) - (g->ColWidth(0) + 4000)) < 15);
    // The single results and the packages by exam date; members and an
    // unreleased result stay out; column 8 stays empty.
    QStringList requests;
    for (int r = 1; r < g->Rows(); ++r) {
        requests << g->TextMatrix(r, 1);
        QCOMPARE(g->TextMatrix(r, 8), QString());
    }
    // Eight of the fourteen seeded rows are absent: five package members of R-1, the unreleased
    // HS-9 and R-2's HS-X are left out by the list.
    QCOMPARE(requests, (QStringList{"HS-1", "HS-2", "HS-3", "HS-P", "HS-Q", "HS-R"}));
    // Row 1 shows how stored values reach the list: '2024-03-01 08:00' becomes "03/01/2024
    // 08:00:00 AM", and the doctor's last, first and middle names are joined as "GUEVARRA, PAOLO
    // RIVERA".
    const QStringList first = {g->TextMatrix(1, 2), g->TextMatrix(1, 3), g->TextMatrix(1, 4), g->TextMatrix(1, 5),
                               g->TextMatrix(1, 6), g->TextMatrix(1, 7)};
    QCOMPARE(first, (QStringList{"2D ECHO", "03/01/2024 08:00:00 AM", "03/01/2024 10:00:00 AM", "A",
                                 "DELA CRUZ, JUAN P", "GUEVARRA, PAOLO RIVERA"}));
    QCOMPARE(g->TextMatrix(3, 7), QString());  // no cardiologist
    // HS-P is stored without a form type, so its FORM cell is blank. Its members carry the
    // letters.
    QCOMPARE(g->TextMatrix(rowOf(g, "HS-P"), 5), QString());
    // View stays disabled until a row has been clicked.
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    QCOMPARE(h->cmdExitResultE[1]->text(), QStringLiteral("Refresh"));
    QCOMPARE(h->cmdExitResultE[2]->text(), QStringLiteral("View"));
    // Labels 0 to 5 are the captions and 6 to 11 the values of the clicked row.
    for (int i = 0; i < 12; ++i)
        QVERIFY(h->lblHEart[i]->isVisible());

    // Shown again: not read again.
    const qint64 before = statements();
    // Leaving the tab and returning must not run a statement, because the reload flag is already
    // clear.
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(4);
    QCOMPARE(statements(), before);
    // A double-click on the loaded list runs nothing (its ninth column is empty).
    MessageRecorder messages;
    // The helper clicks before it double-clicks, so the unchanged count below also shows that
    // filling the details reads nothing from the database.
    doubleClickRow(g, 3);
    QCOMPARE(statements(), before);
    QCOMPARE(messages.count(), 0);
    // Relies on running before the double-click cases, which leave rows in this table.
    QCOMPARE(admin().Open(QStringLiteral("SELECT count(*) FROM station.tbhsecgreport")).Fields(0).toInt(), 0);
}

void tst_HeartStation::pageFitsAtTheStationFont()
{
    // Created before the chart is opened and kept to the end of the test, so that opening,
    // measuring and the screenshot all happen while it exists.
    nursingtest::StationFont font;
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    frmFinal *chart = frmFinal::Loaded();
    // Fills the value labels. Left blank, they would pass the text width check without proving
    // anything.
    clickRow(h->mshflexHeart, 1);
    QWidget *page = chart->tabSSTab2->widget(4);
    QVERIFY(page->isVisible());
    QList<QWidget *> controls = {static_cast<QWidget *>(h->mshflexHeart), h->fraHeart, h->cmdExitResultE[1], h->cmdExitResultE[2]};
    for (QLabel *l : h->lblHEart)
        controls << l;
    for (QWidget *w : controls) {
        QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
        // geometry() is given in the parent's coordinates, so comparing it with the parent's
        // rect() finds a control that is partly cut off.
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
        // Stays empty for the grid and the frame, whose text width then counts as zero.
        QString text;
        if (auto *l = qobject_cast<QLabel *>(w))
            text = l->text();
        else if (auto *b = qobject_cast<QPushButton *>(w))
            text = b->text();
        // Keeps two pixels free: a contents area 100 pixels wide accepts text of at most 98.
        QVERIFY2(w->fontMetrics().horizontalAdvance(text) <= w->contentsRect().width() - 2, qPrintable(w->objectName()));
    }
    // Starting j at i + 1 compares each pair once, 12 * 11 / 2 = 66 pairs, and never a label with
    // itself.
    for (int i = 0; i < 12; ++i)
        for (int j = i + 1; j < 12; ++j)
            QVERIFY2(!h->lblHEart[i]->geometry().intersects(h->lblHEart[j]->geometry()),
                     qPrintable(QStringLiteral("%1 %2").arg(i).arg(j)));
    QVERIFY(!h->mshflexHeart->geometry().intersects(h->fraHeart->geometry()));
    QVERIFY(!h->fraHeart->geometry().intersects(h->cmdExitResultE[1]->geometry()));
    nursingtest::screenshot(chart, QStringLiteral("heart_station"));
}

void tst_HeartStation::emptyListAndFailedFirstLoad()
{
    HeartResults *h = openHeart(QStringLiteral("HR2"), QStringLiteral("R-2"));
    QVERIFY(h);
    QCOMPARE(h->mshflexHeart->Cols(), 9);
    // An empty list still has two rows, the heading and one blank row. The row count alone
    // therefore does not tell that there are no results; the blank request number and the disabled
    // grid do.
    QCOMPARE(h->mshflexHeart->Rows(), 2);
    QCOMPARE(h->mshflexHeart->TextMatrix(1, 1), QString());
    QVERIFY(!h->mshflexHeart->isEnabled());
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    // The chart goes away here together with its page, so h must not be used again until
    // openHeart() has assigned it anew.
    nursingtest::closeChart();

    // A failing first load is reported, the chart stays and the flag stays set.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_gethrt(text) RENAME TO nurse_gethrt_off"));
    // The recorder has to exist before the chart is opened, since the failure is reported during
    // the opening.
    MessageRecorder messages;
    h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    // The function gets its name back before the first check. A failed QVERIFY or QCOMPARE returns
    // at once and would otherwise leave it renamed for all later tests.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_gethrt_off(text) RENAME TO nurse_gethrt"));
    QVERIFY(h);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
    QVERIFY(core::Reload.ReloadHeartResults);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart && chart->isVisible());
    // With the flag still set, leaving the tab and coming back tries the load again. The message
    // count below stays at one, so the second attempt reports nothing.
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(4);
    QVERIFY(!core::Reload.ReloadHeartResults);
    QCOMPARE(h->mshflexHeart->TextMatrix(1, 1), QStringLiteral("HS-1"));
    QCOMPARE(messages.count(), 1);
}

void tst_HeartStation::clickShowsDetailsAndRefreshEmptiesThem()
{
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    ui::FlexGrid *g = h->mshflexHeart;
    clickRow(g, 2);
    QVERIFY(h->cmdExitResultE[2]->isEnabled());
    // Entry i is the grid column shown in label 6 + i, because the labels follow another order
    // than the columns. For i = 3, label 9 shows column 2, the examination.
    const int columnOf[6] = {1, 3, 4, 2, 6, 7};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(h->lblHEart[6 + i]->text(), g->TextMatrix(2, columnOf[i]));
    QCOMPARE(h->lblHEart[10]->text(), QStringLiteral("DELA CRUZ, JUAN P"));
    QCOMPARE(h->lblHEart[0]->text(), QStringLiteral("Request No."));
    QCOMPARE(h->lblHEart[5]->text(), QStringLiteral("Cardiologist"));

    // Refresh reads the list again, empties the details and disables View;
    // a failing one is reported and keeps View as it was.
    admin().Execute(QStringLiteral("UPDATE station.tbhsresult SET resultdate = '2024-03-05 09:00' WHERE requestnum = 'HS-9'"));
    // HS-9 has a result date only during this click. Its appearance in the list proves that the
    // rows were really read again, not just redrawn.
    testing::click(h->cmdExitResultE[1]);
    // Taken back straight away, before any check can end the test, because the list of R-1 is
    // expected without HS-9 elsewhere.
    admin().Execute(QStringLiteral("UPDATE station.tbhsresult SET resultdate = NULL WHERE requestnum = 'HS-9'"));
    // HS-9 has the latest exam date, so it is expected in the last row.
    QCOMPARE(g->TextMatrix(g->Rows() - 1, 1), QStringLiteral("HS-9"));
    for (int i = 6; i <= 11; ++i)
        QCOMPARE(h->lblHEart[i]->text(), QString());
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    // Refresh has just disabled View. This click enables it again, so that the failing Refresh has
    // an enabled button to leave alone.
    clickRow(g, 1);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_gethrt(text) RENAME TO nurse_gethrt_off"));
    MessageRecorder messages;
    testing::click(h->cmdExitResultE[1]);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_gethrt_off(text) RENAME TO nurse_gethrt"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(h->cmdExitResultE[2]->isEnabled());
}

void tst_HeartStation::viewPrintsTheRowsForm_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("letter");  // written into the row's FORM; "-" keeps the list's
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("firstRowCode");  // column 8 of row 1
    QTest::addColumn<Expected>("viewers");
    const QStringList req{"$req"};
    // Shared by C and F, which print the same two templates.
    const Expected carotid = {{"Carotid.rpt", "Carotid Examination", req}, {"Carotid2.rpt", "Carotid Examination", req}};
    QTest::newRow("A: fifteen values") << "HS-1" << "-" << "" << ""
                                       << Expected{{"Exam_2DEcho_Adult.rpt", "Echocardiographic Report", kEcho}};
    QTest::newRow("B") << "HS-1" << "B" << "" << ""
                       << Expected{{"AbdominalAorta2.rpt", "Abdominal Aorta Examination", req}};
    QTest::newRow("C: two viewers") << "HS-2" << "-" << "" << "" << carotid;
    QTest::newRow("D") << "HS-2" << "D" << "" << ""
                       << Expected{{"ArterialLower.rpt", "Arterial Lower Evaluation", req},
                                   {"ArterialLower2.rpt", "Arterial Duplex Scan", req}};
    QTest::newRow("E") << "HS-2" << "E" << "" << ""
                       << Expected{{"ArterialUpper.rpt", "Arterial Evaluation", req},
                                   {"ArterialUpper2.rpt", "Arterial Duplex Scan", req}};
    QTest::newRow("F as C") << "HS-2" << "F" << "" << "" << carotid;
    QTest::newRow("G") << "HS-2" << "G" << "" << ""
                       << Expected{{"RenalArtery.rpt", "Renal Artery Duplex Scan", req}};
    // At client YELD the form changes to RenalArtery1.rpt, unless column 8 of row 1 is exactly
    // "D11". The printed row is HS-2 in row 2, so these cases also show that the code is read from
    // the first row and not from the clicked one.
    QTest::newRow("G at YELD") << "HS-2" << "G" << "YELD" << ""
                               << Expected{{"RenalArtery1.rpt", "Renal Artery Duplex Scan", req}};
    QTest::newRow("G at YELD, D11 in row 1") << "HS-2" << "G" << "YELD" << "D11"
                                             << Expected{{"RenalArtery.rpt", "Renal Artery Duplex Scan", req}};
    QTest::newRow("G at YELD, D11 trimmed is not D11") << "HS-2" << "G" << "YELD" << " D11"
                                                       << Expected{{"RenalArtery1.rpt", "Renal Artery Duplex Scan", req}};
    // The client code has to match as a whole: "YELDX" merely begins with YELD and gets the
    // ordinary template.
    QTest::newRow("G at another client, any code") << "HS-2" << "G" << "YELDX" << ""
                                                   << Expected{{"RenalArtery.rpt", "Renal Artery Duplex Scan", req}};
    QTest::newRow("H") << "HS-2" << "H" << "" << ""
                       << Expected{{"Transcranial.rpt", "Transcranial Ultrasonography", req}};
    QTest::newRow("I") << "HS-3" << "-" << "" << "" << Expected{{"ResultECG.rpt", "ECG Examination", req}};
    QTest::newRow("J: four values") << "HS-2" << "J" << "" << ""
                                    << Expected{{"Exam_Hemodynamic.rpt", "Hemodynamic Cardiovascular Laboratory",
                                                 {"$req", "$patient", "$att", "$card"}}};
    QTest::newRow("K") << "HS-2" << "K" << "" << ""
                       << Expected{{"VenousUpper.rpt", "Venous Upper Examination", req}};
    QTest::newRow("L") << "HS-2" << "L" << "" << "" << Expected{{"VenousLower.rpt", "VenousLower", req}};
    QTest::newRow("M as H") << "HS-2" << "M" << "" << ""
                            << Expected{{"Transcranial.rpt", "Transcranial Ultrasonography", req}};
    // Letters without a form, a lower-case letter and a known letter with a blank beside it open
    // no viewer. The cell is thus compared exactly, unlike the request number, which may have
    // blanks around it.
    for (const char *letter : {"N", "T", "a", "Z", " C", "C "})
        QTest::newRow(qPrintable(QStringLiteral("'%1': nothing").arg(QString::fromLatin1(letter))))
            << "HS-2" << letter << "" << "" << Expected{};
}

void tst_HeartStation::viewPrintsTheRowsForm()
{
    QFETCH(QString, request);
    QFETCH(QString, letter);
    QFETCH(QString, client);
    QFETCH(QString, firstRowCode);
    QFETCH(Expected, viewers);
    // Set before the chart is opened, so the page works under this client from the start.
    // cleanup() puts the remembered code back.
    modSettings::ClientCode = client;
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    frmFinal *chart = frmFinal::Loaded();
    ui::FlexGrid *g = h->mshflexHeart;
    const int row = rowOf(g, request);
    QVERIFY(row > 0);
    // The request number stands in the list with blanks around it.
    g->setTextMatrix(row, 1, QLatin1Char(' ') + request + QLatin1Char(' '));
    // Only the grid cell changes, while the stored result keeps its own form type. The case
    // therefore shows that View goes by the letter in the list.
    if (letter != QLatin1String("-"))
        g->setTextMatrix(row, 5, letter);
    g->setTextMatrix(1, 8, firstRowCode);
    // Clicked after the cells have been changed, so the details are filled from the changed row.
    clickRow(g, row);
    QVERIFY(h->cmdExitResultE[2]->isEnabled());
    MessageRecorder messages;
    const qint64 before = statements();
    testing::click(h->cmdExitResultE[2]);
    // Comparing the texts instead of a count makes an unexpected message readable in the test
    // output.
    QCOMPARE(messages.texts(), QStringList());
    // View is used up by a print, even one that opened nothing; another click on a row is needed
    // before the next.
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    if (viewers.isEmpty())
        QCOMPARE(statements(), before);  // printing only reads, and nothing was printed

    const QList<Shown> shown = shownViewers();
    QCOMPARE(shown.size(), viewers.size());
    for (int i = 0; i < shown.size(); ++i) {
        const auto &[file, caption, values] = viewers.at(i);
        QCOMPARE(shown[i].file, file);
        QCOMPARE(shown[i].caption, caption);
        // The request is expanded without blanks although the cell has them, so a viewer that was
        // handed " HS-2 " would fail here.
        QCOMPARE(shown[i].values, expand(values, request, *chart, *h));
    }
}

void tst_HeartStation::packagePrintsEachMember_data()
{
    QTest::addColumn<QString>("package");
    QTest::addColumn<QString>("client");
    QTest::addColumn<Expected>("viewers");
    // Three members give four viewers, because the C member opens both carotid templates. The
    // later entries name their requests directly, as "$req" stands for the first member.
    QTest::newRow("A, I, C") << "HS-P" << ""
                             << Expected{{"Exam_2DEcho_Adult.rpt", "Echocardiographic Report", kEcho},
                                         {"ResultECG.rpt", "ECG Examination", {"HS-P2"}},
                                         {"Carotid.rpt", "Carotid Examination", {"HS-P3"}},
                                         {"Carotid2.rpt", "Carotid Examination", {"HS-P3"}}};
    // Inside a package the G member prints RenalArtery.rpt even at YELD, where a single row with
    // nothing in column 8 of row 1 prints RenalArtery1.rpt. The N member has no form and adds no
    // viewer.
    QTest::newRow("G at YELD, then N") << "HS-R" << "YELD"
                                       << Expected{{"RenalArtery.rpt", "Renal Artery Duplex Scan", {"HS-R1"}}};
    QTest::newRow("empty") << "HS-Q" << "" << Expected{};
}

void tst_HeartStation::packagePrintsEachMember()
{
    QFETCH(QString, package);
    QFETCH(QString, client);
    QFETCH(Expected, viewers);
    modSettings::ClientCode = client;
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    frmFinal *chart = frmFinal::Loaded();
    // The admission and request numbers reach the procedure trimmed.
    chart->txtId->setText(QStringLiteral(" R-1 "));
    clickRow(h->mshflexHeart, rowOf(h->mshflexHeart, package));
    MessageRecorder messages;
    testing::click(h->cmdExitResultE[2]);
    QCOMPARE(messages.texts(), QStringList());
    // Holds for the empty package too: View is disabled although nothing was shown.
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    const QList<Shown> shown = shownViewers();
    // The counts are compared first, which keeps the index into the expected list within its
    // bounds below.
    QCOMPARE(shown.size(), viewers.size());
    for (int i = 0; i < shown.size(); ++i) {
        const auto &[file, caption, values] = viewers.at(i);
        QCOMPARE(shown[i].file, file);
        QCOMPARE(shown[i].caption, caption);
        // The first member's request number is HS-P1.
        QCOMPARE(shown[i].values, expand(values, QStringLiteral("HS-P1"), *chart, *h));
    }
}

void tst_HeartStation::printFailures()
{
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    ui::FlexGrid *g = h->mshflexHeart;
    {
        // The package's second member cannot be printed: the first stays
        // shown, the walk ends, View is disabled.
        BrokenTemplate broken(QStringLiteral("ResultECG.rpt"));
        // Member HS-P1 prints the echo form, then HS-P2 needs the broken ECG template. HS-P3 is
        // never reached, so no carotid viewer may appear.
        clickRow(g, rowOf(g, QStringLiteral("HS-P")));
        MessageRecorder messages;
        testing::click(h->cmdExitResultE[2]);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(shownViewers().size(), 1);
        QCOMPARE(shownViewers().at(0).file, QStringLiteral("Exam_2DEcho_Adult.rpt"));
        QVERIFY(!h->cmdExitResultE[2]->isEnabled());
    }
    // Removes the echo viewer, so that the count in the next block covers only its own viewers.
    closeViewers();
    {
        // A two-template row whose second cannot be printed: the first stays
        // shown and View keeps its state.
        BrokenTemplate broken(QStringLiteral("Carotid2.rpt"));
        clickRow(g, rowOf(g, QStringLiteral("HS-2")));
        MessageRecorder messages;
        testing::click(h->cmdExitResultE[2]);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(shownViewers().size(), 1);
        QCOMPARE(shownViewers().at(0).file, QStringLiteral("Carotid.rpt"));
        // A single row that fails leaves View enabled, in contrast to the package above, so the
        // nurse can press it again without another click on the row.
        QVERIFY(h->cmdExitResultE[2]->isEnabled());
    }
    closeViewers();
    // The package's procedure fails.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_nurse_hs_result_packageexams(text, text) RENAME TO pkg_off"));
    MessageRecorder messages;
    clickRow(g, rowOf(g, QStringLiteral("HS-P")));
    testing::click(h->cmdExitResultE[2]);
    // Renamed back before the checks, because a failing check would leave the procedure missing
    // for the tests that follow.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.pkg_off(text, text) RENAME TO sp_nurse_hs_result_packageexams"));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(shownViewers().size(), 0);
    QVERIFY(!h->cmdExitResultE[2]->isEnabled());
}

void tst_HeartStation::doubleClickWritesTheReportRow_data()
{
    QTest::addColumn<QString>("kind");  // written into column 8 of the row
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("shownAs");  // the row's request number as the list shows it
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("row");  // "$..." as in the print cases, "$id" the admission, "$date" column 4
    // Blanks around the kind and the request number do no harm. Result fields are stored with one
    // blank added, so "SINUS" becomes "SINUS " and the missing T wave a single blank; values from
    // the chart, the labels and the list are stored without it.
    QTest::newRow("E") << " E " << "HS-3" << " HS-3 " << "tbhsecgreport"
                       << QStringList{"SINUS ", "150 ", "148 ", "NORMAL ", "0.10 ", "0.06 ", "ISOELECTRIC ", " ",
                                      "0.28 ", "Sinus rhythm. ", "$patient", "$id", "$age", "$date", "10:05 ",
                                      "$room", "$att", "$card", "RES1 ", "60/35 ", "1.6 "};
    QTest::newRow("R") << "R" << "HS-3" << "HS-3" << "tbhspulmoreport"
                       << QStringList{"$patient", "$age", "", "$room", "$sex", "$att", "10:20 ", "42 CM ", "$date",
                                      "Saturation 98 % ", "$card", "$id"};
    // An empty table name means that no report row may be written and that no message appears.
    // Here the search finds nothing; in the two cases below the kind is neither "E" nor "R", which
    // are matched with regard to case.
    QTest::newRow("E of a request without result") << "E" << "HS-3" << "HS-NONE" << "" << QStringList{};
    QTest::newRow("another kind") << "I" << "HS-3" << "HS-3" << "" << QStringList{};
    QTest::newRow("lower case") << "e" << "HS-3" << "HS-3" << "" << QStringList{};
}

void tst_HeartStation::doubleClickWritesTheReportRow()
{
    QFETCH(QString, kind);
    QFETCH(QString, request);
    QFETCH(QString, shownAs);
    QFETCH(QString, table);
    QFETCH(QStringList, row);
    // Both tables are emptied for every data row, so the counts below belong to this case alone.
    admin().Execute(QStringLiteral("DELETE FROM station.tbhsecgreport"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbhspulmoreport"));
    // Another workstation's row stays.
    admin().Execute(QStringLiteral("INSERT INTO station.tbhsecgreport (hostname, rhythm) VALUES ('OTHER-PC', 'X')"));
    HeartResults *h = openHeart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(h);
    frmFinal *chart = frmFinal::Loaded();
    ui::FlexGrid *g = h->mshflexHeart;
    // The row is found by its stored number before that cell is replaced by the text of the case.
    const int r = rowOf(g, request);
    g->setTextMatrix(r, 8, kind);
    g->setTextMatrix(r, 1, shownAs);
    MessageRecorder messages;
    doubleClickRow(g, r);
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(shownViewers().isEmpty());
    const int ecg = admin().Open(QStringLiteral("SELECT count(*) FROM station.tbhsecgreport WHERE hostname <> 'OTHER-PC'"))
                        .Fields(0).toInt();
    const int pulmo = admin().Open(QStringLiteral("SELECT count(*) FROM station.tbhspulmoreport")).Fields(0).toInt();
    QCOMPARE(ecg, table == QLatin1String("tbhsecgreport") ? 1 : 0);
    QCOMPARE(pulmo, table == QLatin1String("tbhspulmoreport") ? 1 : 0);
    // Cases without a report row end here and do not go through the failing search at the end.
    if (table.isEmpty())
        return;
    // The columns are listed in the same order as the expected values of the data row, since the
    // two are compared by position.
    const QString columns = table == QLatin1String("tbhsecgreport")
                                ? QStringLiteral("rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter, "
                                                 "interpret, patientname, idnum, age, resultdate, examtime, room, "
                                                 "attending, cardiologist, residentid, bp, wt")
                                : QStringLiteral("patientname, age, other, room, sex, attending, transtime, height, "
                                                 "resultdate, result, cardiologist, idnum");
    const core::Recordset stored = admin().Open(QStringLiteral("SELECT hostname, %1 FROM station.%2 WHERE hostname <> "
                                                               "'OTHER-PC'").arg(columns, table));
    // The expected host name is asked for on the program's own connection, because the database
    // decides it and the report row is written for that workstation.
    QCOMPARE(stored.text(QStringLiteral("hostname")), core::Db().Open(QStringLiteral("SELECT station.host_name()")).Fields(0).text());
    QStringList got;
    // Field 0 is the host name, checked above, so the comparison starts at field 1.
    for (int i = 1; i < stored.fieldCount(); ++i)
        got << stored.Fields(i).text();
    QStringList expected = expand(row, request, *chart, *h);
    // expand() leaves "$id" and "$date" alone, so they are filled in here from the chart and from
    // the result date in column 4.
    expected.replaceInStrings(QStringLiteral("$id"), chart->txtId->text());
    expected.replaceInStrings(QStringLiteral("$date"), g->TextMatrix(r, 4));
    QCOMPARE(got, expected);
    // The doctors are those of the row last clicked.
    QCOMPARE(h->lblHEart[10]->text(), QStringLiteral("DELA CRUZ, JUAN P"));
    QCOMPARE(admin().Open(QStringLiteral("SELECT count(*) FROM station.tbhsecgreport WHERE hostname = 'OTHER-PC'"))
                 .Fields(0).toInt(),
             1);

    // A failing search is reported.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_hrtsearchresult(text, text) RENAME TO hrt_off"));
    // No message has been recorded up to this point, so the single one counted below comes from
    // this second double-click.
    doubleClickRow(g, r);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.hrt_off(text, text) RENAME TO sp_hrtsearchresult"));
    QCOMPARE(messages.count(), 1);
}

void tst_HeartStation::templatesPrintTheirResult_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<bool>("findings");        // the result's findings
    QTest::addColumn<bool>("interpretation");  // and its interpretation
    // A two-part form prints the findings on its first template and the
    // interpretation on its second.
    const struct {
        // One entry per template. The letter picks the stored result, so the two templates of C,
        // D, E and G read the same row. The flags say what must be printed and, when false, what
        // must not.
        const char *file, *letter;
        bool findings, interpretation;
    } files[15] = {{"Exam_2DEcho_Adult.rpt", "A", true, true}, {"AbdominalAorta2.rpt", "B", true, true},
                   {"Carotid.rpt", "C", true, false},          {"Carotid2.rpt", "C", false, true},
                   {"ArterialLower.rpt", "D", true, false},    {"ArterialLower2.rpt", "D", false, true},
                   {"ArterialUpper.rpt", "E", true, false},    {"ArterialUpper2.rpt", "E", false, true},
                   {"RenalArtery.rpt", "G", true, true},       {"RenalArtery1.rpt", "G", true, true},
                   {"Transcranial.rpt", "H", true, true},      {"ResultECG.rpt", "I", false, true},
                   {"Exam_Hemodynamic.rpt", "J", true, true},  {"VenousUpper.rpt", "K", true, true},
                   {"VenousLower.rpt", "L", true, true}};
    for (const auto &f : files)
        QTest::newRow(f.file) << QString::fromLatin1(f.file) << QString::fromLatin1(f.letter) << f.findings
                              << f.interpretation;
}

void tst_HeartStation::templatesPrintTheirResult()
{
    QFETCH(QString, file);
    QFETCH(QString, letter);
    QFETCH(bool, findings);
    QFETCH(bool, interpretation);
    // R-4 (O'NEIL, BABY BOY): one result per form, the ECG's with a long interpretation.
    QString longText;
    // Each word is six characters with its blank, "w0001 ", so the loop stops after 334 words at
    // 2004 characters. The numbering makes a lost or misplaced word visible.
    for (int i = 1; longText.size() < 2000; ++i)
        longText += QStringLiteral("w%1 ").arg(i, 4, 10, QLatin1Char('0'));
    const QString request = QStringLiteral("HK4-") + letter;
    // Letters with two templates come here twice with the same request number and the same texts;
    // ON CONFLICT DO NOTHING lets the second pass use the row that the first one left.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbhsresult (requestnum, idnum, hsexamid, formtype, examdate, resultdate, attendingid, "
        "cardiologistid, findings, interpret, rhythm) VALUES (?, 'R-4', 'HECG', ?, '2024-03-06 08:00', "
        "'2024-03-06 09:00', 'RD1', 'HC1', ?, ?, 'SINUS') ON CONFLICT DO NOTHING"),
                    {request, letter, QStringLiteral("Findings of form ") + letter,
                     letter == QLatin1String("I") ? longText.trimmed() : QStringLiteral("Interpretation of form ") + letter});
    const QString patient = QStringLiteral("O'NEIL, BABY BOY");
    QVariantList values;
    // The values are written out by hand because no chart is open here. The order is that of the
    // echo form, with null where kEcho has an empty string.
    if (letter == QLatin1String("A"))
        values = {QStringLiteral("1 MAIN ST"), request, patient, QStringLiteral("12 ROSAL ST PASIG"), QStringLiteral("5 D"),
                  QStringLiteral("M"), QStringLiteral("DELA CRUZ, JUAN P"), {}, {}, {}, {}, QStringLiteral("NUR-1"), {}, {},
                  request};
    else if (letter == QLatin1String("J"))
        values = {request, patient, QStringLiteral("DELA CRUZ, JUAN P"), QStringLiteral("GUEVARRA, PAOLO RIVERA")};
    else
        values = {request};
    // Opens the template directly, without the heart page, and leaves the report in
    // modGlobals::CurrentReport, from where it is exported.
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + file, values);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("heart.pdf"));
    reports::ExportPdf(modGlobals::CurrentReport->document(), pdf);
    // Released as soon as the PDF is written, before any check can leave the test, so no report
    // stays behind for the next data row.
    modGlobals::CurrentReport.reset();
    // With NURSE_SCREENSHOTS set to a folder, the PDF is kept there under the template's name.
    // QFile::copy does not overwrite, so a file from an earlier run stays as it was.
    if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(file + QStringLiteral(".pdf")));
    const QString text = reporttest::pdfText(pdf);
    QVERIFY2(text.contains(request), qPrintable(text));
    QVERIFY(text.contains(patient));
    // Compares both ways: Carotid2.rpt fails if the findings appear on it, just as Carotid.rpt
    // fails if they do not.
    QCOMPARE(text.contains(QStringLiteral("Findings of form ") + letter), findings);
    if (letter == QLatin1String("I")) {
        // Every word of the long interpretation, in order, within the page's lines.
        QStringList words;
        // The interpretation is wrapped over several lines, so the words are gathered line by
        // line. Five characters beginning with "w" pick out the numbered words from the rest of
        // the page.
        for (const QString &line : text.split(QLatin1Char('\n')))
            for (const QString &w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (w.size() == 5 && w.startsWith(QLatin1Char('w')))
                    words << w;
        // Joined again with single blanks, the words must equal the whole text, so one that was
        // cut off, repeated or out of order fails.
        QCOMPARE(words.join(QLatin1Char(' ')), longText.trimmed());
        QVERIFY(text.contains(QStringLiteral("SINUS")));
    } else {
        QCOMPARE(text.contains(QStringLiteral("Interpretation of form ") + letter), interpretation);
    }
    if (letter == QLatin1String("J"))
        QVERIFY(text.contains(QStringLiteral("GUEVARRA, PAOLO RIVERA")));
}

namespace resultstest {

// Runs the test slots in the order of their declaration, which some of them depend on, and returns
// zero when all passed. The tests create widgets, so the application object must exist before this
// is called.
int RunHeartStationTests(int argc, char **argv)
{
    tst_HeartStation tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace resultstest

#include "results_heart.moc"
