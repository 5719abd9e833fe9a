// The chart's result pages against the real server: the load-once rule of
// the result tabs, which tabs can be selected, the x-ray, ultrasound and CT
// lists as the results service fills them, a clicked result's details and
// stored interpretation, Refresh, and failures that the chart reports and
// survives.

#include "nursing/NursingTestTools.h"
#include "ResultsTestTools.h"

#include "chart/frmFinal.h"
#include "components/clsResults.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "reports/ReportOutput.h"
#include "reports/ReportView.h"
#include "reports/frmReportViewer.h"
#include "results/RadiologyPrint.h"
#include "results/RadiologyResults.h"
#include "results/frmXray.h"
#include "results/Registrations.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/RichTextBox.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>

#include <memory>
#include <tuple>

using results::RadiologyResults;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;

namespace {

using namespace resultstest;

// One noted request to the results service. The kind is the service's own code as text: the tests
// below see "1" for x-ray, "2" for ultrasound, "3" for CT and "4" from the laboratory page.
struct Call {
    QString connection;
    QString idNum;
    QString kind;
};

// The results service as the main window makes it, noting each call; made
// to fail on request.
QList<Call> g_calls;
// While true, a read through RecordingResults throws. Both init() and cleanup() put it back to
// false, because a failed check returns from its test at once and would otherwise leave later
// tests failing too.
bool g_fail = false;

// Put in place of the global service by initTestCase(), so the chart's own loading code runs
// unchanged while the tests count its reads. Unless told to fail, it passes on to the real service
// and returns real rows.
class RecordingResults : public components::clsResults {
public:
    // The call is noted before the failure is thrown, so a refused read counts in g_calls as well.
    core::Recordset GetResults(const QString &c, const QString &idNum, const QString &kind) override
    {
        g_calls << Call{c, idNum, kind};
        if (g_fail)
            throw core::DbError(QStringLiteral("results refused for the test"));
        return clsResults::GetResults(c, idNum, kind);
    }
};

// The chart of the baby with results, entered on "&View  Results".
RadiologyResults *enterResults(const QString &hosp = QStringLiteral("HR1"), const QString &id = QStringLiteral("R-1"))
{
    // A null return means the chart did not open; callers check it before they touch a page.
    frmFinal *chart = openChart(hosp, id);
    if (!chart)
        return nullptr;
    // Entering this tab is what loads the x-ray list, so g_calls already holds one call of kind
    // "1" when this returns. Tests that count calls afterwards clear the list first.
    chart->tabSSTab1->setTab(2);
    return RadiologyResults::For(*chart);
}

// The three radiology pages share one label array. The index alone picks both page and field, for
// example 6 is the x-ray's transaction number, 17 the ultrasound's and 29 the CT's.
QString label(RadiologyResults *r, int index)
{
    return r->lblXrayInfo[index]->text();
}

// Row numbers are the grid's own, with the headings in row 0, so the first result is row 1. Column
// 0 carries no result field and is left out, which gives 8 values for the 9-column lists.
QStringList row(const ui::FlexGrid *grid, int r)
{
    QStringList out;
    for (int c = 1; c < grid->Cols(); ++c)
        out << grid->TextMatrix(r, c);
    return out;
}

// As plain text this must read "IMPRESSION: normal", a new line, then "No effusion." followed by
// an n with tilde, which is what \'f1 stands for in the ANSI character set. The word "normal"
// alone is bold. The text carries an apostrophe, so it goes into SQL as a bound value and not
// inside a literal.
const QString kRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 IMPRESSION: \\b normal\\b0\\par No effusion.\\'f1}");

// The print rows of the radiology print table, each as its 24 values in order.
QList<QStringList> printRows(const QString &where = QStringLiteral("true"))
{
    // The condition is spliced in as SQL, so a caller passes a complete expression; the default
    // "true" takes every row. Of the 27 columns read, the first three are the key (workstation,
    // user, admission).
    const core::Recordset r = admin().Open(
        QStringLiteral("SELECT hostname, userid, admnum, patientname, hospnum, attendingdoctor, examination, civilstatus, "
                       "age, sex, idnum, xraynum, room, transdate, interpretation, readingdoctor, address, telnum, "
                       "xraynum2, controlnum, printuser, radiologist2, remarks, spare, radcode, radiologist3, "
                       "radiologist4 FROM radiology.tbradioresult WHERE ")
        + where + QStringLiteral(" ORDER BY id"));
    QList<QStringList> out;
    for (const auto &row : r.rows()) {
        // Starting at column 3 drops the key, so value 0 is the patient's name, 3 the examination,
        // 8 the x-ray number, 10 the transaction date, 11 the interpretation and 13 the address. A
        // database null becomes an empty string and cannot be told from a stored blank here.
        QStringList values;
        for (int i = 3; i < row.size(); ++i)
            values << (row[i].isNull() ? QString() : row[i].toString());
        out << values;
    }
    return out;
}

// The template beside the test program overrides the source tree's; a broken
// one stands for a template that cannot be read.
struct BrokenTemplate {
    // Lives as long as the object, so the block holding a BrokenTemplate is exactly the stretch in
    // which the template is unreadable.
    QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/RadioResult.Rpt");
    BrokenTemplate()
    {
        // The Reports folder need not exist beside the test program. Without it the open would
        // fail, nothing would be written, and the source tree's good template would be used.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write("{ not a template");
    }
    // With the override gone the source tree's template applies again. Only the file is removed;
    // the folder stays.
    ~BrokenTemplate() { QFile::remove(path); }
};

} // namespace

// Qt Test runs these slots in the order they are declared, with init() and cleanup() around each
// data row. They share one database: the results inserted in initTestCase() serve them all, and a
// test that alters a result row or a table's name puts it back itself.
class tst_Results : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingReadsNothingAndEnteringReadsTheXrayListOnce();
    void selectableTabsFollowThePulmonaryParameter_data();
    void selectableTabsFollowThePulmonaryParameter();
    void eachTabLoadsOnceAndRefreshReadsAgain();
    void failedFirstLoadIsReportedAndTriedAgain();
    void listsHoldOneRowPerResult_data();
    void listsHoldOneRowPerResult();
    void emptyListClickDisablesView();
    void doctorLabelLeavesOutTheXrayMiddleName();
    void clickShowsDetailsAndStoredInterpretation();
    void refreshBlanksWhatItsLoaderBlanks();
    void awkwardTransactionsAndLongTexts();
    void failedInterpretationReadIsReported();
    void resultsServiceReadsByKind();

    void viewWritesThePrintRowAndShowsTheReport_data();
    void viewWritesThePrintRowAndShowsTheReport();
    void viewPrintsTheOpenChartsPatientAsText();
    void printRowsAreKeptPerWorkstationUserAndAdmission();
    void viewWithoutResultOrWithBrokenTemplate();
    void autoPrintMemberPrintsTheGridRowAndMarksIt();
    void autoPrintMemberWithoutResultOrWithBrokenTemplate();

    void inquiryListsThePatientsExamsOfTheType_data();
    void inquiryListsThePatientsExamsOfTheType();
    void inquiryOfOtherTypesPatientsAndRights();
};

// Builds the session, the recording service and the stored results that the later tests name by
// number. R-1 has results on each radiology page, R-4 has a single x-ray, and R-2 and its hospital
// number HR2 get none, for the empty lists.
void tst_Results::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("R"));
    results::RegisterResultsWindows();
    // Replaces the service before any chart of this class is opened, so that no load can go past
    // the recorder.
    components::ResultsService = std::make_unique<RecordingResults>();
    core::Connection &a = admin();
    // RD1 has a middle name and RD2 has none. The lists show whether the middle name is carried,
    // so RD1 is the doctor who tells the x-ray page from the other two. Rows that already exist
    // are left alone.
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('RD1', 'DELA CRUZ', 'JUAN', 'P'), ('RD2', 'SY', 'ANA', '') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcoultraexam (ultraexamid, description) VALUES "
                             "('RU1', 'CRANIAL ULTRASOUND') ON CONFLICT DO NOTHING"));
    // A separate update, because the insert above skips an examination that is already there and
    // would leave its formtype unchanged.
    a.Execute(QStringLiteral("UPDATE build_file.tbcoultraexam SET formtype = 'C' WHERE ultraexamid = 'RU1'"));
    // R-1 (baby boy H R1): three x-rays, the last not read yet; one ultrasound; one CT stored as RTF.
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES "
        "('XR-2', 'R-1', 'X1', 'CHEST AP', '2024-03-02 08:00', '2024-03-02 10:30', 'RD1', 'Clear lungs.'), "
        "('XR-1', 'R-1', 'X1', 'BABYGRAM', '2024-03-01 09:15', '2024-03-01 11:00', 'RD1', 'Tube at T2.'), "
        "('XR-3', 'R-1', 'X1', 'CHEST AP', '2024-03-03 07:00', NULL, 'RD2', NULL)"));
    // The only ultrasound of R-1, so a list of exactly one row also shows that x-rays and CTs do
    // not leak into this page.
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbulresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES ('US-1', 'R-1', 'RU1', 'CRANIAL ULTRASOUND', '2024-03-02 13:00', "
        "'2024-03-02 15:00', 'RD1', 'No hemorrhage.')"));
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbctresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES ('CT-1', 'R-1', NULL, 'CT HEAD PLAIN', '2024-03-04 14:00', '2024-03-04 18:00', "
        "'RD1', ?)"),
        {kRtf});
    // What the print-out takes from the result rows; each kind's transaction
    // also stands in another department's table, so a wrong kind shows.
    a.Execute(QStringLiteral(
        "UPDATE radiology.tbxrresult SET xraynum = 11, telnum = ' 555-01 ', controlnum = 'C-11 ', radiologist2 = ' REYES ', "
        "remarks = 'see old films', radcode = ' RC1 ', radiologist3 = 'R3', radiologist4 = 'R4' WHERE requestnum = 'XR-2'"));
    // The three results of R-1 that get printed carry x-ray numbers 11, 21 and 31, so the number
    // on a print row tells which department's table it was read from.
    a.Execute(QStringLiteral("UPDATE radiology.tbulresult SET xraynum = 21, radcode = 'RC2' WHERE requestnum = 'US-1'"));
    a.Execute(QStringLiteral("UPDATE radiology.tbctresult SET xraynum = 31, radcode = 'RC3' WHERE requestnum = 'CT-1'"));
    // These rows belong to another admission, so the lists of R-1 keep their lengths. If a View of
    // XR-2 read the CT table by mistake, the print row would show 97 where 11 is expected; US-1
    // would show 98 for 21.
    a.Execute(QStringLiteral("INSERT INTO radiology.tbctresult (requestnum, idnum, xraynum) VALUES ('XR-2', 'R-9', 97), "
                             "('US-1', 'R-9', 98)"));
    // The same trap the other way round: CT-1 read from the ultrasound table would give 99 where
    // 31 is expected.
    a.Execute(QStringLiteral("INSERT INTO radiology.tbulresult (requestnum, idnum, xraynum) VALUES ('CT-1', 'R-9', 99)"));
    // R-4: a baby whose name carries an apostrophe, an x-ray stored as RTF.
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, housestreet, town) "
        "VALUES ('HR4', 'O''NEIL', 'BABY BOY', '', 'M', '2024-03-01 08:00', '12 ROSAL ST', 'PASIG')"));
    // The chart needs the admission as well as the patient's master row; the hospital number HR4
    // joins the two.
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) "
                             "VALUES ('R-4', 'HR4', '2024-03-01 09:00', 'NUR-1', 'HR4', 'DRA')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('R-4')"));
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, examination, examdate, resultdate, readerid, xraynum, "
        "interpretation) VALUES ('XR-9', 'R-4', 'CHEST AP', '2024-03-05 08:00', '2024-03-05 09:00', 'RD1', 9, ?)"),
        {kRtf});
    // The blanks around the name and address are deliberate: the report's values are later
    // compared with the trimmed texts, such as "TEST GENERAL HOSPITAL".
    modSettings::HospitalName = QStringLiteral(" TEST GENERAL HOSPITAL ");
    modSettings::HospitalAddress = QStringLiteral(" 1 MAIN ST ");
    // A hospital whose nurses print results: the pages show their View buttons
    // (the chart reads the switch at each opening).
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (isnurseprint) VALUES (true)"));
}

void tst_Results::init()
{
    // Right "10" lets the user view results and right "16" lets the report viewer print. Tests
    // that need one of them missing set the rights again themselves.
    setRights(QStringLiteral("|10|16|"));
    g_calls.clear();
    g_fail = false;
    // Set to true so that a test which finds it false knows the click under test wrote it.
    core::ReportPrintAllowed = true;
}

// Runs after a failed test too. A viewer left open would be counted by the next test's
// openViewers(), and a chart left open would carry its loaded pages along.
void tst_Results::cleanup()
{
    closeViewers();
    nursingtest::closeChart();
    g_fail = false;
}

// Proves load-once in two steps: the statements of an opening are counted with and without the
// result pages' loaders, and then the recorder counts the reads as the tab is entered, left and
// entered again.
void tst_Results::openingReadsNothingAndEnteringReadsTheXrayListOnce()
{
    // The statements of an opening, without the result pages and with them.
    const auto openingStatements = [] {
        // The counters are zeroed just before the opening and read before the chart closes, so
        // only the opening's own statements are counted.
        core::Db().resetCounters();
        frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"));
        const auto count = core::Db().counters().statements;
        nursingtest::closeChart();
        // An opening that failed gives -1.
        return chart ? count : -1;
    };
    // An empty loader takes the page's content out of the chart. The registration further down
    // puts the three loaders back, and without it the later tests would find empty pages.
    for (const char *name : {"Get_XrayResults", "Get_UltrasoundResults", "Get_CTResults"})
        frmFinal::SetContentLoader(QString::fromLatin1(name), {});
    const auto without = openingStatements();
    results::RegisterResultsWindows();
    const auto with = openingStatements();
    // Without this check two failed openings, both -1, would compare as equal and the test would
    // pass.
    QVERIFY(without > 0);
    QCOMPARE(with, without);
    QVERIFY(g_calls.isEmpty());

    frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(chart);
    QVERIFY(g_calls.isEmpty());
    // The first entry makes the single read, of kind "1" only: the ultrasound and CT pages wait
    // until their own tabs are entered.
    chart->tabSSTab1->setTab(2);
    QCOMPARE(g_calls.size(), 1);
    QCOMPARE(g_calls.at(0).idNum, chart->txtId->text());
    QCOMPARE(g_calls.at(0).kind, QStringLiteral("1"));
    QCOMPARE(g_calls.at(0).connection, core::Db().ConnectionString());
    // The reload flag is true while the list still has to be read, and a successful load clears
    // it.
    QVERIFY(!core::Reload.ReloadXrayResults);
    // Three x-rays and the heading row.
    QCOMPARE(chart->mshflexXray->Rows(), 4);
    // Leaving and coming back must not read again, since the flag is already cleared.
    chart->tabSSTab1->setTab(0);
    chart->tabSSTab1->setTab(2);
    QCOMPARE(g_calls.size(), 1);
}

void tst_Results::selectableTabsFollowThePulmonaryParameter_data()
{
    QTest::addColumn<bool>("pulmonary");
    QTest::newRow("EnablePulmoResultPrint 0") << false;
    QTest::newRow("EnablePulmoResultPrint 1") << true;
}

void tst_Results::selectableTabsFollowThePulmonaryParameter()
{
    QFETCH(bool, pulmonary);
    // The parameter has to be set before the chart opens, as the chart fixes its tabs from it by
    // then.
    setParameter(QStringLiteral("EnablePulmoResultPrint"), pulmonary);
    frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"), 2);
    // Put back before the first check, so that a failure below cannot leave the pulmonary page
    // switched on for later tests. The open chart keeps the tabs it got, as the comparison below
    // shows.
    setParameter(QStringLiteral("EnablePulmoResultPrint"), false);
    QVERIFY(chart);
    // A tab counts as selectable only when it is both visible and enabled; a tab that shows but is
    // greyed is left out, and the order of the tabs is compared too.
    QStringList selectable;
    for (int t = 0; t < chart->tabSSTab2->Tabs(); ++t)
        if (chart->tabSSTab2->TabVisible(t) && chart->tabSSTab2->isTabEnabled(t))
            selectable << chart->tabSSTab2->TabCaption(t);
    QStringList expected{QStringLiteral("&X-ray"), QStringLiteral("&Ultrasound"), QStringLiteral("CT-Scan"),
                         QStringLiteral("&Laboratory"), QStringLiteral("Heart Station")};
    if (pulmonary)
        expected << QStringLiteral("Pulmonary");
    QCOMPARE(selectable, expected);
    QCOMPARE(chart->tabSSTab2->Tab(), 0);
    // The buttons: Refresh, no second button, View disabled.
    RadiologyResults *r = RadiologyResults::For(*chart);
    // On each page button 0 is Refresh, button 1 stays hidden and button 2 is View, which has
    // nothing to print until a result is clicked.
    for (auto page : {RadiologyResults::Xray, RadiologyResults::Ultrasound, RadiologyResults::CT}) {
        QCOMPARE(r->Button(page, 0)->text(), QStringLiteral("Refresh"));
        // Asks whether the button itself is hidden, relative to its parent. Plain isVisible()
        // would be false on the two pages that are not in front, whatever the button's own state.
        QVERIFY(r->Button(page, 0)->isVisibleTo(r->Button(page, 0)->parentWidget()));
        QVERIFY(!r->Button(page, 1)->isVisibleTo(r->Button(page, 1)->parentWidget()));
        QVERIFY(!r->Button(page, 2)->isEnabled());
    }
}

void tst_Results::eachTabLoadsOnceAndRefreshReadsAgain()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    // Drops the x-ray read that entering the results made, so the counts below start from zero.
    g_calls.clear();
    // The x-ray page was loaded on entry, so going to ultrasound, back and to ultrasound again may
    // add just one read, the first ultrasound one.
    chart->tabSSTab2->setTab(1);
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(1);
    QCOMPARE(g_calls.size(), 1);
    QCOMPARE(g_calls.at(0).kind, QStringLiteral("2"));
    QVERIFY(!core::Reload.ReloadUltrasoundResults);
    // One result and the heading row.
    QCOMPARE(r->mshflexUltra->Rows(), 2);
    // The laboratory page loads once too, by its own kind.
    chart->tabSSTab2->setTab(3);
    QVERIFY(!core::Reload.ReloadLabResults);
    QCOMPARE(g_calls.size(), 2);
    // Taking the laboratory's call off leaves one entry, the ultrasound's first load, so the
    // Refresh below must bring the count back to 2 and stand at index 1.
    QCOMPARE(g_calls.takeLast().kind, QStringLiteral("4"));

    chart->tabSSTab2->setTab(1);
    // Taking away right "16" after the chart has loaded shows that Refresh looks at the rights
    // again: the print switch, true since init(), must turn false.
    setRights(QStringLiteral("|10|"));
    // Refresh reads although the reload flag is already cleared, and leaves it cleared.
    testing::click(r->Button(RadiologyResults::Ultrasound, 0));
    QCOMPARE(g_calls.size(), 2);
    QCOMPARE(g_calls.at(1).kind, QStringLiteral("2"));
    QVERIFY(!core::Reload.ReloadUltrasoundResults);
    QVERIFY(!core::ReportPrintAllowed);
    // Still one result: a second read replaces the rows and does not add to them.
    QCOMPARE(r->mshflexUltra->Rows(), 2);
}

// Follows one page through a refused first load, a good second one and a refused Refresh, with one
// recorder throughout, so the message count also shows which steps stayed silent.
void tst_Results::failedFirstLoadIsReportedAndTriedAgain()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder messages;
    // Set only after the chart is open, so the x-ray list loads normally and the CT page is the
    // first to fail.
    g_fail = true;
    chart->tabSSTab2->setTab(2);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("results refused for the test\n\nPlease notify your IT department."));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // The flag is still set because the load did not finish, and that is what makes the next entry
    // try again.
    QVERIFY(core::Reload.ReloadCTResults);
    QCOMPARE(frmFinal::Loaded(), chart);
    QVERIFY(chart->isVisible());
    g_fail = false;
    // The load hangs on a change of tab, so the page must be left before it can be entered again.
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(2);
    // Still the one message from before, so the second load went through without a report.
    QCOMPARE(messages.count(), 1);
    QVERIFY(!core::Reload.ReloadCTResults);
    QCOMPARE(r->mshflexCT->TextMatrix(1, 1), QStringLiteral("CT-1"));

    // Refresh that fails keeps the chart open and reports the error; the flag stays as it was.
    g_fail = true;
    testing::click(r->Button(RadiologyResults::CT, 0));
    QCOMPARE(messages.count(), 2);
    // A failed Refresh does not set the flag again, so entering the tab later will not read by
    // itself; the user has to press Refresh.
    QVERIFY(!core::Reload.ReloadCTResults);
    QCOMPARE(frmFinal::Loaded(), chart);
}

void tst_Results::listsHoldOneRowPerResult_data()
{
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<QStringList>>("rows");
    // A null string equals an empty one in Qt's comparison, so this stands for a blank cell.
    const QString none;
    // The rows went into the table as XR-2, XR-1, XR-3, so this order can only come from sorting
    // by transaction date. The seventh value is blank although RD1 has the middle name P. XR-3 has
    // neither a result date nor an interpretation, and both show as blank cells, not as a default
    // date.
    QTest::newRow("three x-rays, by transaction date")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::Xray)
        << QList<QStringList>{
               {"XR-1", "BABYGRAM", "03/01/2024 09:15:00 AM", "03/01/2024 11:00:00 AM", "DELA CRUZ", "JUAN", "",
                "Tube at T2."},
               {"XR-2", "CHEST AP", "03/02/2024 08:00:00 AM", "03/02/2024 10:30:00 AM", "DELA CRUZ", "JUAN", "",
                "Clear lungs."},
               {"XR-3", "CHEST AP", "03/03/2024 07:00:00 AM", "", "SY", "ANA", "", ""}};
    // The same doctor as on the x-rays, but here with the middle name. The afternoon times check
    // the 12-hour form: 13:00 becomes 01:00:00 PM.
    QTest::newRow("one ultrasound")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::Ultrasound)
        << QList<QStringList>{{"US-1", "CRANIAL ULTRASOUND", "03/02/2024 01:00:00 PM", "03/02/2024 03:00:00 PM",
                               "DELA CRUZ", "JUAN", "P", "No hemorrhage."}};
    // The list shows the text without RTF codes, with \par as a line break and the accented letter
    // decoded.
    QTest::newRow("one CT, its stored RTF as plain text")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::CT)
        << QList<QStringList>{{"CT-1", "CT HEAD PLAIN", "03/04/2024 02:00:00 PM", "03/04/2024 06:00:00 PM",
                               "DELA CRUZ", "JUAN", "P", "IMPRESSION: normal\nNo effusion.\u00f1"}};
    // The blank row is expected as 8 empty cells, so the grid must have 2 rows and not the heading
    // alone.
    QTest::newRow("no x-rays: the header and one blank row")
        << QStringLiteral("HR2") << QStringLiteral("R-2") << int(RadiologyResults::Xray)
        << QList<QStringList>{QStringList(8, none)};
}

void tst_Results::listsHoldOneRowPerResult()
{
    QFETCH(QString, hosp);
    QFETCH(QString, id);
    QFETCH(int, page);
    QFETCH(QList<QStringList>, rows);
    RadiologyResults *r = enterResults(hosp, id);
    QVERIFY(r);
    // For the x-ray page this changes nothing, as it is already in front and loaded. For the other
    // two it triggers the load.
    frmFinal::Loaded()->tabSSTab2->setTab(page);
    const ui::FlexGrid *grid = r->Grid(RadiologyResults::Page(page));
    // The heading row comes on top of the results; the empty list also counts its one blank row.
    QCOMPARE(grid->Rows(), rows.size() + 1);
    // Column 0 plus the 8 fields of a result.
    QCOMPARE(grid->Cols(), 9);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(row(grid, i + 1), rows.at(i));
    // The 15 trailing blanks belong to the heading's text and are compared with it.
    QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Exam. Name") + QString(15, ' '));
    QCOMPARE(grid->TextMatrix(0, 8), QStringLiteral("Interpretation"));
    // Widths are checked against column 0 and not as fixed numbers, so the test holds whatever the
    // grid's basic width is.
    QCOMPARE(grid->ColWidth(2), grid->ColWidth(0) + 3000);
    QCOMPARE(grid->ColWidth(8), grid->ColWidth(0) + 1500);
}

void tst_Results::emptyListClickDisablesView()
{
    RadiologyResults *r = enterResults(QStringLiteral("HR2"), QStringLiteral("R-2"));
    QVERIFY(r);
    // Old details are planted by hand, because an empty list never fills them; otherwise the blank
    // fields below would prove nothing.
    r->lblXrayInfo[6]->setText(QStringLiteral("left over"));
    r->txtXrayInterp->setTextRTF(QStringLiteral("left over"));
    // Row 1 is the blank row of an empty list. Clicking it must be taken as no result: details and
    // text are cleared and View stays disabled.
    clickRow(frmFinal::Loaded()->mshflexXray, 1);
    QCOMPARE(label(r, 6), QString());
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    QVERIFY(!r->Button(RadiologyResults::Xray, 2)->isEnabled());
}

void tst_Results::doctorLabelLeavesOutTheXrayMiddleName()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    clickRow(chart->mshflexXray, 2);
    // The label is last name, " , ", first name, a blank and the middle name. The x-ray list has
    // no middle name, so the text ends in the blank after JUAN; the ultrasound label below ends in
    // "JUAN P" for the same doctor.
    QCOMPARE(label(r, 11), QStringLiteral("DELA CRUZ , JUAN "));
    chart->tabSSTab2->setTab(1);
    clickRow(r->mshflexUltra, 1);
    QCOMPARE(label(r, 12), QStringLiteral("DELA CRUZ , JUAN P"));
}

// Checks the layout of the pages first, then what a click fills in, then View. The clicks follow
// one another on the same page, so each also shows that the result before it is fully replaced.
void tst_Results::clickShowsDetailsAndStoredInterpretation()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(label(r, 0), QStringLiteral("Trans. No."));
    QCOMPARE(label(r, 18), QStringLiteral("Sonologist"));
    QCOMPARE(label(r, 30), QStringLiteral("Radiologist"));
    // Built on the page's first showing, every part shows, inside its page and
    // clear of the buttons.
    for (auto page : {RadiologyResults::Xray, RadiologyResults::Ultrasound, RadiologyResults::CT}) {
        // A page builds its parts when it is first shown, so each has to be brought to the front
        // before its labels can be looked for.
        chart->tabSSTab2->setTab(page);
        QWidget *tab = chart->tabSSTab2->widget(page);
        QList<QWidget *> parts{r->Grid(page), r->Interpretation(page)};
        for (QLabel *l : r->lblXrayInfo)
            if (l->parentWidget() == tab)
                parts << l;
        // The grid, the interpretation box and 12 labels. A label placed on the wrong page would
        // make one page's count too high and another's too low.
        QCOMPARE(parts.size(), 14);
        for (QWidget *w : parts) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            // A widget's geometry is in its parent's coordinates, so this and the overlap check
            // below hold only while the parts and buttons sit directly on the page.
            QVERIFY2(tab->rect().contains(w->geometry()), qPrintable(w->objectName()));
            // Button 1 is hidden and may lie under other parts.
            for (int b : {0, 2})
                QVERIFY2(!w->geometry().intersects(r->Button(page, b)->geometry()), qPrintable(w->objectName()));
        }
    }
    chart->tabSSTab2->setTab(0);
    // Grid row 2 is XR-2, because the list is sorted by transaction date.
    clickRow(chart->mshflexXray, 2);
    QCOMPARE((QStringList{label(r, 6), label(r, 7), label(r, 8), label(r, 9), label(r, 10)}),
             (QStringList{"XR-2", "03/02/2024 08:00:00 AM", "03/02/2024 10:30:00 AM", "CHEST AP", ""}));
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Clear lungs."));
    QVERIFY(r->Button(RadiologyResults::Xray, 2)->isEnabled());
    // Not read yet: the details, a blank box, and View all the same.
    clickRow(chart->mshflexXray, 3);
    // After XR-2 these fields held a result date and a text. Finding both blank shows that a click
    // clears what the new result lacks.
    QCOMPARE(label(r, 6), QStringLiteral("XR-3"));
    QCOMPARE(label(r, 8), QString());
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    QVERIFY(r->Button(RadiologyResults::Xray, 2)->isEnabled());

    // The CT's interpretation as the department formatted it.
    chart->tabSSTab2->setTab(2);
    clickRow(r->mshflexCT, 1);
    // The CT labels run the other way from the x-ray's: 29 is the transaction number, then 28, 27
    // and 26 for the dates and the examination, and 24 for the doctor.
    QCOMPARE((QStringList{label(r, 29), label(r, 28), label(r, 27), label(r, 26), label(r, 24)}),
             (QStringList{"CT-1", "03/04/2024 02:00:00 PM", "03/04/2024 06:00:00 PM", "CT HEAD PLAIN",
                          "DELA CRUZ , JUAN P"}));
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    // The first block is the line "IMPRESSION: normal". Its fragments are runs of equal
    // formatting, so "normal" stands as a fragment of its own only if the bold starts and ends
    // exactly at that word.
    const QTextBlock first = r->txtCTInterp->document()->begin();
    // Stays false when no fragment matches, so lost formatting fails the test as well.
    bool boldNormal = false;
    for (auto it = first.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QLatin1String("normal"))
            boldNormal = it.fragment().charFormat().fontWeight() >= QFont::Bold;
    QVERIFY(boldNormal);

    // View sets the viewer's print switch from right "16" and opens the report.
    MessageRecorder messages;
    // The right goes away while the chart is open, so the switch must be worked out at the click
    // and not when the chart was opened.
    setRights(QStringLiteral("|10|"));
    testing::click(r->Button(RadiologyResults::CT, 2));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!core::ReportPrintAllowed);
    QCOMPARE(openViewers().size(), 1);
    QVERIFY(!openViewers().constFirst()->CRViewer1->printButtonEnabled());
    // Opening the report leaves the clicked result's details on the page.
    QCOMPARE(label(r, 29), QStringLiteral("CT-1"));
}

// Fixes how far each Refresh reaches. The pages do not behave alike, so a result is clicked on
// each of the three before the first Refresh.
void tst_Results::refreshBlanksWhatItsLoaderBlanks()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    clickRow(chart->mshflexXray, 1);
    chart->tabSSTab2->setTab(1);
    clickRow(r->mshflexUltra, 1);
    chart->tabSSTab2->setTab(2);
    clickRow(r->mshflexCT, 1);
    QCOMPARE(label(r, 17), QStringLiteral("US-1"));

    chart->tabSSTab2->setTab(1);
    testing::click(r->Button(RadiologyResults::Ultrasound, 0));
    // The ultrasound Refresh empties its own interpretation box only. The details, the doctor and
    // the enabled View button stay, and the CT page is untouched.
    QCOMPARE(label(r, 17), QStringLiteral("US-1"));
    QCOMPARE(label(r, 12), QStringLiteral("DELA CRUZ , JUAN P"));
    QCOMPARE(r->txtUltraInterp->Text(), QString());
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    QVERIFY(r->Button(RadiologyResults::Ultrasound, 2)->isEnabled());

    chart->tabSSTab2->setTab(0);
    testing::click(r->Button(RadiologyResults::Xray, 0));
    // The x-ray Refresh blanks the detail labels of all three pages, not just its own: 12 to 17
    // are the ultrasound's and 24 to 29 the CT's.
    for (int i : {6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 24, 26, 27, 28, 29})
        QVERIFY2(label(r, i).isEmpty(), qPrintable(QString::number(i)));
    // The captions live in the same label array and must survive the blanking, so the loader may
    // not simply clear every index.
    QCOMPARE(label(r, 0), QStringLiteral("Trans. No."));
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    // Unlike the labels, the CT's interpretation box keeps its text.
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    QCOMPARE(chart->mshflexXray->Rows(), 4);
}

// Adds a patient with two x-rays: one whose number holds an apostrophe and a percent sign, and one
// with a text of 2000 characters. Both must come back unchanged from the list and from the click's
// own read.
void tst_Results::awkwardTransactionsAndLongTexts()
{
    QString longText;
    // Each finding is 27 characters, or 28 once its number has two digits, so 72 findings make
    // 2006 characters. The cut to 2000 ends the text in "abnorma", with no trailing blank that
    // trimming could hide. The numbering makes a lost or repeated stretch show in the comparison.
    for (int i = 0; longText.size() < 2000; ++i)
        longText += QStringLiteral("Finding %1: no abnormality. ").arg(i);
    longText.truncate(2000);
    // The doubled apostrophe is SQL's way of writing one, so the stored number is XR'01%. Put
    // unescaped into a statement the apostrophe would end the literal, and in a LIKE pattern the
    // percent sign would match other numbers.
    admin().Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, examination, examdate, readerid, interpretation) VALUES "
        "('XR''01%', 'R-3', 'SKULL', '2024-03-05 08:00', 'RD2', 'Quote found.'), "
        "('XR-LONG', 'R-3', 'ABDOMEN', '2024-03-06 08:00', 'RD2', ?)"),
        {longText});
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, sex) "
                                   "VALUES ('HR3', 'ONG', 'BABY', 'M')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid) "
                                   "VALUES ('R-3', 'HR3', '2024-03-05 07:00', 'NUR-1', 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('R-3')"));
    RadiologyResults *r = enterResults(QStringLiteral("HR3"), QStringLiteral("R-3"));
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(chart->mshflexXray->TextMatrix(1, 1), QStringLiteral("XR'01%"));
    clickRow(chart->mshflexXray, 1);
    // The click finds the text by the transaction number, so this shows the number went into the
    // query as plain data.
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Quote found."));
    clickRow(chart->mshflexXray, 2);
    QCOMPARE(r->txtXrayInterp->Text(), longText);
    // The list cell holds the whole text too, not a shortened preview.
    QCOMPARE(chart->mshflexXray->TextMatrix(2, 8), longText);
}

void tst_Results::failedInterpretationReadIsReported()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    // The list is already loaded at this point, so the only read left to fail is the one a click
    // makes for the interpretation.
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder messages;
    admin().Execute(QStringLiteral("ALTER TABLE radiology.tbxrresult RENAME TO tbxrresult_away"));
    clickRow(chart->mshflexXray, 1);
    // Renamed back before any check, because a failed check returns at once and every later test
    // needs this table.
    admin().Execute(QStringLiteral("ALTER TABLE radiology.tbxrresult_away RENAME TO tbxrresult"));
    QCOMPARE(messages.count(), 1);
    // Only the ending is compared, since the first part is the database's own error text.
    QVERIFY(messages.last().text.endsWith(QLatin1String("\n\nPlease notify your IT department.")));
    QCOMPARE(frmFinal::Loaded(), chart);
    // Without its interpretation the result cannot be printed, so View stays disabled.
    QVERIFY(!r->Button(RadiologyResults::Xray, 2)->isEnabled());
    // The table back, the same click reads it.
    clickRow(chart->mshflexXray, 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Tube at T2."));
}

void tst_Results::resultsServiceReadsByKind()
{
    // The service itself: an unknown kind gives no rows, codes compare as the hospital's did.
    components::clsResults service;
    const QString cs = core::Db().ConnectionString();
    QCOMPARE(service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("1")).RecordCount(), 3);
    // Lower case and a trailing blank still find R-1.
    QCOMPARE(service.GetResults(cs, QStringLiteral("r-1 "), QStringLiteral("2")).RecordCount(), 1);
    // The laboratory page asks with "4". For that kind this service answers with an empty set and
    // does not throw.
    QCOMPARE(service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("4")).RecordCount(), 0);
    core::Recordset ct = service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("3"));
    // Eight fields for the eight columns of the lists. The names are checked as well, because code
    // reads the fields by name.
    QCOMPARE(ct.fieldCount(), 8);
    for (const char *name : {"TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME", "DR. FIRSTNAME",
                             "Dr. MiddleName", "Interpretation"})
        QVERIFY2(ct.hasField(QString::fromLatin1(name)), name);
    // The service hands the interpretation over as stored, RTF codes included. Turning it into
    // plain text is left to the list, as the CT row in listsHoldOneRowPerResult_data() shows.
    QCOMPARE(ct.text(QStringLiteral("Interpretation")), kRtf);
}

void tst_Results::viewWritesThePrintRowAndShowsTheReport_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("listRow");
    // The positions count from 1 in the print row, while printRows() counts from 0: entry 0 here
    // is value 4, found at index 3.
    QTest::addColumn<QStringList>("fromResult");  // values 4, 9, 11, 12, 13, 15, 16, 17, 19, 20, 22
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("caption");
    // The texts show what is trimmed and what is not. The telephone number, control number and
    // second radiologist keep their blanks, while the code stored as " RC1 " arrives as "RC1". The
    // doctor's name has no blank before the comma here, unlike the label on the page.
    QTest::addRow("x-ray") << 0 << 2
                           << QStringList{"CHEST AP", "11", "03/02/2024 08:00:00 AM", "Clear lungs.", "DELA CRUZ, JUAN ",
                                          " 555-01 ", "11", "C-11 ", " REYES ", "see old films", "RC1"}
                           << "X-RAY SECTION" << "Xray Result";
    // Columns that the result row leaves null are expected as empty strings. The x-ray number 21
    // appears twice because the print row holds it in two columns.
    QTest::addRow("ultrasound") << 1 << 1
                                << QStringList{"CRANIAL ULTRASOUND", "21", "03/02/2024 01:00:00 PM", "No hemorrhage.",
                                               "DELA CRUZ, JUAN P", "", "21", "", "", "", "RC2"}
                                << "ULTRASOUND SECTION" << "ULTRASOUND Result";
    // The print row keeps the interpretation as RTF, codes and all; only the list shows it as
    // plain text.
    QTest::addRow("ct") << 2 << 1
                        << QStringList{"CT HEAD PLAIN", "31", "03/04/2024 02:00:00 PM", kRtf, "DELA CRUZ, JUAN P", "",
                                       "31", "", "", "", "RC3"}
                        << "C.T. SCAN SECTION" << "CTSCAN Result";
}

void tst_Results::viewWritesThePrintRowAndShowsTheReport()
{
    QFETCH(int, page);
    QFETCH(int, listRow);
    QFETCH(QStringList, fromResult);
    QFETCH(QString, section);
    QFETCH(QString, caption);
    // Emptied first, so the single row found below must come from this View.
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    const auto p = RadiologyResults::Page(page);
    chart->tabSSTab2->setTab(page);
    clickRow(r->Grid(p), listRow);
    QVERIFY(r->Button(p, 2)->isEnabled());
    // The patient list has moved on to another patient meanwhile.
    core::CurrentAddress = QStringLiteral("ANOTHER PATIENT'S ADDRESS");
    MessageRecorder messages;
    testing::click(r->Button(p, 2));
    QCOMPARE(messages.texts(), QStringList());
    // A successful View disables its own button; a result has to be clicked again before the next
    // one.
    QVERIFY(!r->Button(p, 2)->isEnabled());

    const QList<QStringList> rows = printRows();
    QCOMPARE(rows.size(), 1);
    // In the order of printRows(): chart fields for the patient, result fields for the
    // examination, and N01 as the printing user. The blank after the remarks is the spare column.
    // Only XR-2 has a third and fourth radiologist, hence the two choices by page at the end.
    const QStringList expected = {
        chart->txtPatient->text(), chart->txtPno->text(), chart->txtDoctor2->text(), fromResult[0],
        chart->txtStatus->text(), chart->txtAge->text(), chart->txtSex->text(), QStringLiteral("R-1"), fromResult[1],
        chart->txtRoom->text(), fromResult[2], fromResult[3], fromResult[4], core::ChartPatientAddress, fromResult[5],
        fromResult[6], fromResult[7], QStringLiteral("N01"), fromResult[8], fromResult[9], QString(), fromResult[10],
        page == 0 ? QStringLiteral("R3") : QString(), page == 0 ? QStringLiteral("R4") : QString()};
    QCOMPARE(rows[0], expected);
    // Guards against a match of blanks: if the chart had shown no patient, the expected and the
    // stored name would both be empty and still compare equal.
    QVERIFY(chart->txtPatient->text().contains(QStringLiteral("GARCIA")));

    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), 1);
    frmReportViewer *v = viewers.first();
    QCOMPARE(v->windowTitle(), caption);
    QVERIFY(v->report()->fileName().endsWith(QStringLiteral("RadioResult.Rpt"), Qt::CaseInsensitive));
    // The section title depends on the page. The hospital's name and address come trimmed, and the
    // user and admission tell the report which print row is its own.
    QCOMPARE(reportValues(*v->report()),
             (QStringList{section, "TEST GENERAL HOSPITAL", "1 MAIN ST", "N01", "R-1"}));
    QVERIFY(v->CRViewer1->printButtonEnabled());
}

void tst_Results::viewPrintsTheOpenChartsPatientAsText()
{
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    // Without right "16" the report still opens, but its viewer must not offer to print.
    setRights(QStringLiteral("|10|"));
    RadiologyResults *r = enterResults(QStringLiteral("HR4"), QStringLiteral("R-4"));
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    // An empty address would make the checks on the row and on the printed page meaningless.
    QVERIFY(!core::ChartPatientAddress.isEmpty());
    const QString address = core::ChartPatientAddress;
    core::CurrentAddress = QStringLiteral("SOMEWHERE ELSE");
    clickRow(chart->mshflexXray, 1);
    testing::click(r->Button(RadiologyResults::Xray, 2));
    const QList<QStringList> rows = printRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][13], address);
    QCOMPARE(rows[0][11], kRtf);  // stored as the department wrote it
    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), 1);
    QVERIFY(!viewers.first()->CRViewer1->printButtonEnabled());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("radio.pdf"));
    // Exported to a file and read back as text, because only the printed page shows whether the
    // template turned the RTF into readable words.
    reports::ExportPdf(viewers.first()->report()->document(), pdf);
    const QString text = pdfText(pdf);
    // The patient's name brings its apostrophe through to paper. Of the address only the first 11
    // characters are looked for, the length of "12 ROSAL ST", so the check does not depend on how
    // the rest is laid out.
    for (const QString &printed : {QStringLiteral("X-RAY SECTION"), QStringLiteral("IMPRESSION: normal"),
                                   QStringLiteral("No effusion.\u00f1"), QStringLiteral("O'NEIL, BABY BOY"),
                                   QStringLiteral("TEST GENERAL HOSPITAL"), QStringLiteral("CHEST AP"),
                                   QStringLiteral("03/05/2024 08:00:00 AM"), QStringLiteral("DELA CRUZ, JUAN"),
                                   address.left(11)})
        QVERIFY2(text.contains(printed), qPrintable(printed + QStringLiteral(" missing from:\n") + text));
    QVERIFY2(!text.contains(QStringLiteral("rtf1")) && !text.contains(QStringLiteral("\\b")), qPrintable(text));
}

// A print row belongs to a workstation, a user and an admission together. A second View under the
// same three replaces the row, while another workstation gets a row of its own.
void tst_Results::printRowsAreKeptPerWorkstationUserAndAdmission()
{
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QPushButton *view = r->Button(RadiologyResults::Xray, 2);
    // Two results one after the other: the second's row only.
    clickRow(chart->mshflexXray, 1);
    testing::click(view);
    // The click is needed again because the first View disabled the button.
    clickRow(chart->mshflexXray, 2);
    testing::click(view);
    QList<QStringList> rows = printRows();
    // One row, and its x-ray number 11 and date belong to XR-2, so the row of XR-1 was replaced
    // and not kept beside it.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][8], QStringLiteral("11"));
    QCOMPARE(rows[0][10], QStringLiteral("03/02/2024 08:00:00 AM"));
    closeViewers();

    // Two other workstations, the same user and admission: each keeps its row
    // and its report prints its own.
    const std::shared_ptr<core::Connection> shared = core::SharedConnection();
    QTemporaryDir dir;
    const QStringList stations = {QStringLiteral("ws-north"), QStringLiteral("ws-south")};
    // Each station prints a different x-ray of the same admission, so the date on paper tells
    // whose row the report picked up.
    const int listRows[2] = {1, 2};
    const QString dates[2] = {QStringLiteral("03/01/2024 09:15:00 AM"), QStringLiteral("03/02/2024 08:00:00 AM")};
    for (int i = 0; i < 2; ++i) {
        auto c = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), stations[i]);
        // The workstation's name, as that workstation's program gives it.
        c->Execute(QStringLiteral("SELECT set_config('application_name', ?, false)"), {stations[i]});
        // From here the chart's clicks and Views go through this station's connection.
        core::SetSharedConnection(c);
        clickRow(chart->mshflexXray, listRows[i]);
        testing::click(view);
        const QList<frmReportViewer *> viewers = openViewers();
        QCOMPARE(viewers.size(), 1);
        const QString pdf = dir.filePath(stations[i] + QStringLiteral(".pdf"));
        reports::ExportPdf(viewers.first()->report()->document(), pdf);
        const QString text = pdfText(pdf);
        // The other station's date must be missing as well: a report that printed all rows of the
        // admission would pass the first half alone.
        QVERIFY2(text.contains(dates[i]) && !text.contains(dates[1 - i]), qPrintable(text));
        // Closed in each round so that the next one finds exactly one viewer.
        closeViewers();
    }
    core::SetSharedConnection(shared);
    rows = printRows(QStringLiteral("admnum = 'R-1' AND userid = 'N01'"));
    // The row from the first half of the test, written under the test session's own workstation,
    // and one from each of the two stations.
    QCOMPARE(rows.size(), 3);
    for (int i = 0; i < 2; ++i) {
        const QList<QStringList> own = printRows(QStringLiteral("hostname = '%1'").arg(stations[i]));
        QCOMPARE(own.size(), 1);
        QCOMPARE(own[0][10], dates[i]);
    }
}

void tst_Results::viewWithoutResultOrWithBrokenTemplate()
{
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QPushButton *view = r->Button(RadiologyResults::Xray, 2);
    {
        // A broken template: the error box, View stays enabled.
        BrokenTemplate broken;
        clickRow(chart->mshflexXray, 2);
        MessageRecorder messages;
        testing::click(view);
        QCOMPARE(messages.count(), 1);
        // Nothing was shown to the user, so the same result can be viewed again without another
        // click on the list. The second half relies on that.
        QVERIFY(view->isEnabled());
        QCOMPARE(openViewers().size(), 0);
    }
    // The result left the department's table since the list was read:
    // nothing printed, no message, View disabled.
    admin().Execute(QStringLiteral("UPDATE radiology.tbxrresult SET requestnum = 'XR-2 GONE' WHERE requestnum = 'XR-2'"));
    // Clears whatever the attempt with the broken template may have written, so that the last
    // check counts only the next View.
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    MessageRecorder messages;
    testing::click(view);
    // Put back before the checks, so a failure here cannot take XR-2 away from the tests that
    // follow.
    admin().Execute(QStringLiteral("UPDATE radiology.tbxrresult SET requestnum = 'XR-2' WHERE requestnum = 'XR-2 GONE'"));
    QCOMPARE(messages.count(), 0);
    // Unlike the broken template, a vanished result leaves nothing to retry, so View is disabled.
    QVERIFY(!view->isEnabled());
    QCOMPARE(openViewers().size(), 0);
    QCOMPARE(printRows().size(), 0);
}

namespace {

// A grid laid out like the auto-print lists, its row 1 the x-ray XR-2 of R-1
// with the blanks the list's fields carry.
std::unique_ptr<ui::FlexGrid> autoPrintGrid(const QString &transaction)
{
    auto grid = std::make_unique<ui::FlexGrid>();
    grid->setCols(15);
    grid->setRows(2);
    const QStringList cells = {" GARCIA, BABY BOY ", " CHEST AP ", "3/2/2024 8:05:09 PM", " X ", " " + transaction + " ",
                               " R-1 ", " HR1 ", " NUR-1 ", " M ", " 2 DAYS ", " 3 ACACIA ST ", " S ", " DR. LOPEZ ",
                               " DELA CRUZ, JUAN P "};
    for (int c = 1; c <= 14; ++c)
        grid->setTextMatrix(1, c, cells[c - 1]);
    // The printing functions receive only the grid and no row number, so the row has to be made
    // current here.
    grid->setRow(1);
    return grid;
}

// Empties the whole queue first, so the monitor's count is 1 while this result waits and 0 once it
// is marked.
void queueVerifiedResult(const QString &transaction, const QString &department)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseresultautoprint"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, examname, "
                                   "stationid) VALUES ('R-1', ?, ?, 'CHEST AP', 'DRA')"),
                    {department, transaction});
}

// Asks the database function for station DRA, the station the queued rows are given, and so sees
// the queue as that station's monitor would.
int pendingOnMonitor()
{
    return admin().Open(QStringLiteral("SELECT * FROM station.sp_nurse_get_resultsautoprint('DRA')")).RecordCount();
}

} // namespace

void tst_Results::autoPrintMemberPrintsTheGridRowAndMarksIt()
{
    admin().Execute(QStringLiteral("DELETE FROM radiology.tbradioresult"));
    queueVerifiedResult(QStringLiteral("XR-2"), QStringLiteral("XR"));
    QCOMPARE(pendingOnMonitor(), 1);
    setRights(QStringLiteral("|10|"));  // the auto-print prints whatever right "16" says
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("auto.pdf"));
    // Sends the print job to a PDF file, so the test needs no real printer and can read what was
    // printed.
    reports::SetPrinterSetup([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    auto grid = autoPrintGrid(QStringLiteral("XR-2"));
    MessageRecorder messages;
    results::PrintXrayResult(*grid);
    // The hook is taken out before the checks, because a failed check would otherwise leave later
    // print jobs going to this file.
    reports::SetPrinterSetup({});
    QCOMPARE(messages.texts(), QStringList());
    const QList<QStringList> rows = printRows();
    QCOMPARE(rows.size(), 1);
    // Patient data and date come from the grid, the rest from the result row. Here the telephone
    // number and second radiologist are trimmed, which View does not do, while the control number
    // keeps its trailing blank in both.
    QCOMPARE(rows[0], (QStringList{"GARCIA, BABY BOY", "HR1", "DR. LOPEZ", "CHEST AP", "S", "2 DAYS", "M", "R-1", "11",
                                   "NUR-1", "03/02/2024 08:05:09 PM", "Clear lungs.", "DELA CRUZ, JUAN P",
                                   "3 ACACIA ST", "555-01", "11", "C-11 ", "N01", "REYES", "see old films", "", "RC1",
                                   "R3", "R4"}));
    // The auto-print goes straight to the printer and opens no viewer.
    QCOMPARE(openViewers().size(), 0);
    const QString text = pdfText(pdf);
    for (const QString &printed : {QStringLiteral("X-RAY SECTION"), QStringLiteral("Clear lungs."),
                                   QStringLiteral("GARCIA, BABY BOY"), QStringLiteral("03/02/2024 08:05:09 PM")})
        QVERIFY2(text.contains(printed), qPrintable(printed + QStringLiteral(" missing from:\n") + text));
    // The printed date is the mark that takes the result off the monitor, as the count below
    // confirms.
    QVERIFY(!admin().Open(QStringLiteral("SELECT printeddate FROM station.tbnurseresultautoprint WHERE resultid = 'XR-2'"))
                 .Fields(0).isNull());
    QCOMPARE(pendingOnMonitor(), 0);

    // The members' kinds and marks: CT reads the CT table, ultrasound its own.
    for (const auto &[transaction, department, xrayNum] :
         {std::tuple{"CT-1", "CT", "31"}, std::tuple{"US-1", "US", "21"}}) {
        queueVerifiedResult(QString::fromLatin1(transaction), QString::fromLatin1(department));
        reports::SetPrinterSetup([pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        auto g = autoPrintGrid(QString::fromLatin1(transaction));
        if (QLatin1String(department) == QLatin1String("CT"))
            results::PrintCTResult(*g);
        else
            results::PrintUltrasoundResult(*g);
        reports::SetPrinterSetup({});
        // The first row is enough, because each print under the same workstation, user and
        // admission replaces the one before.
        QCOMPARE(printRows().constFirst().at(8), QString::fromLatin1(xrayNum));
        // The CT title here is "CT-SCAN SECTION", while View prints "C.T. SCAN SECTION"; the two
        // ways of printing keep their own wording.
        QVERIFY(pdfText(pdf).contains(QLatin1String(department) == QLatin1String("CT") ? "CT-SCAN SECTION"
                                                                                         : "ULTRASOUND SECTION"));
        QCOMPARE(pendingOnMonitor(), 0);
    }
}

// Two ways of not printing with opposite ends: a result that no longer exists is marked, so it
// does not come up again and again, while a report that failed to print stays queued.
void tst_Results::autoPrintMemberWithoutResultOrWithBrokenTemplate()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    reports::SetPrinterSetup([pdf](QPrinter &p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
    });
    // No result row: nothing printed, still marked.
    queueVerifiedResult(QStringLiteral("XR-404"), QStringLiteral("XR"));
    // One recorder serves both halves, so the single message counted at the end belongs to the
    // broken template.
    MessageRecorder messages;
    results::PrintXrayResult(*autoPrintGrid(QStringLiteral("XR-404")));
    QCOMPARE(messages.count(), 0);
    // The hook names the file, so a missing file means that no print job was started.
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(pendingOnMonitor(), 0);
    // A broken template: the error box, not marked.
    queueVerifiedResult(QStringLiteral("XR-2"), QStringLiteral("XR"));
    {
        BrokenTemplate broken;
        results::PrintXrayResult(*autoPrintGrid(QStringLiteral("XR-2")));
    }
    reports::SetPrinterSetup({});
    QCOMPARE(messages.count(), 1);
    QVERIFY(!QFile::exists(pdf));
    // Still waiting, so the result can be printed once the template can be read.
    QCOMPARE(pendingOnMonitor(), 1);
}

void tst_Results::inquiryListsThePatientsExamsOfTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("transactions");
    // A grid row counted from the headings: 2 picks XR-2, the others have one result in row 1.
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("interpretation");
    QTest::addRow("x-ray") << "XR" << "Xray Examination Inquiry" << QStringList{"XR-1", "XR-2", "XR-3"} << 2
                           << "Clear lungs.";
    QTest::addRow("ultrasound") << "US" << "Ultrasound Examination Inquiry" << QStringList{"US-1"} << 1
                                << "No hemorrhage.";
    QTest::addRow("ct") << "CT" << "Ct-Scan Examination Inquiry" << QStringList{"CT-1"} << 1
                        << "IMPRESSION: normal\nNo effusion.\u00f1";
}

void tst_Results::inquiryListsThePatientsExamsOfTheType()
{
    QFETCH(QString, type);
    QFETCH(QString, caption);
    QFETCH(QStringList, transactions);
    QFETCH(int, clicked);
    QFETCH(QString, interpretation);
    // The inquiry goes by hospital number and not by admission, so it needs no open chart.
    core::CurrentHospitalNumber = QStringLiteral("HR1");
    QString title, shown, before;
    QStringList headings, listed;
    int rows = 0;
    bool exitHidden = false, fixed = false;
    // The inquiry blocks until its window closes, so this has to be set up before the call. The
    // window is gone once the call returns, hence everything is copied into locals and checked
    // afterwards.
    testing::whenModal<frmXray>([&](frmXray *w) {
        title = w->windowTitle();
        rows = w->mshflexXray->Rows();
        // Compared in lower case, so the spelling of capitals in the headings does not matter.
        for (int c = 1; c < w->mshflexXray->Cols(); ++c)
            headings << w->mshflexXray->TextMatrix(0, c).toLower();
        for (int r = 1; r < rows; ++r)
            listed << w->mshflexXray->TextMatrix(r, 1);
        // Button 0 must be hidden and button 1, the Exit button, showing.
        exitHidden = !w->cmdOption[0]->isVisible() && w->cmdOption[1]->isVisible();
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        fixed = w->minimumSize() == w->maximumSize() && w->txtXrayInterp->isReadOnly();
        // Read before the click, to show that the window opens with no result chosen.
        before = w->txtXrayInterp->toPlainText();
        clickRow(w->mshflexXray, clicked);
        shown = w->txtXrayInterp->toPlainText();
        // Needed for the test to go on: without the exit the inquiry call would not return.
        testing::click(w->cmdOption[1]);
    });
    MessageRecorder messages;
    if (type == QLatin1String("XR"))
        results::XrayInquiry();
    else if (type == QLatin1String("US"))
        results::UltrasoundInquiry();
    else
        results::CTInquiry();
    QCOMPARE(messages.texts(), QStringList());
    // Each of the three functions leaves its own type here, and that is what the window reads to
    // choose its list.
    QCOMPARE(core::InquiryExamType, type);
    QCOMPARE(title, caption);
    // Unlike the chart's lists, the inquiry has an admission number, since it covers the whole
    // patient, and no middle name.
    QCOMPARE(headings, (QStringList{"trans. no", "adm. no", "exam. name", "trans. date", "result date", "dr. lastname",
                                    "dr. firstname", "interpretation"}));
    QCOMPARE(listed, transactions);
    QCOMPARE(rows, transactions.size() + 1);
    QVERIFY(exitHidden);
    QVERIFY(fixed);
    QCOMPARE(before, QString());
    QCOMPARE(shown, interpretation);
    // Exit unloaded the window.
    QVERIFY(!QApplication::activeModalWidget());
}

void tst_Results::inquiryOfOtherTypesPatientsAndRights()
{
    // An unknown type: an empty grid, and nothing read.
    core::InquiryExamType = QStringLiteral("ZZ");
    core::CurrentHospitalNumber = QStringLiteral("HR1");
    // Starting values that no good run can produce, like the "?" below: if the window never
    // opened, the checks would fail on them.
    int statements = -1, rows = 0;
    QString firstCell = QStringLiteral("?");
    testing::whenModal<frmXray>([&](frmXray *w) {
        // Read while the window is open, so the count covers only what opening it did.
        statements = int(core::Db().counters().statements);
        rows = w->mshflexXray->Rows();
        // The heading and the first cell joined, so one comparison shows that both are empty; an
        // unknown type gets no headings either.
        firstCell = w->mshflexXray->TextMatrix(0, 1) + w->mshflexXray->TextMatrix(1, 1);
        w->cmdOption[1]->click();
    });
    core::Db().resetCounters();
    // Opened directly, because the three inquiry functions set the type themselves and would
    // overwrite "ZZ".
    QVERIFY(core::OpenWindow(QStringLiteral("frmXray")));
    QCOMPARE(statements, 0);
    QCOMPARE(rows, 2);
    QCOMPARE(firstCell, QString());

    // A patient without exams: the headings only; a click changes nothing.
    core::CurrentHospitalNumber = QStringLiteral("HR2");
    QString heading, shown = QStringLiteral("?");
    testing::whenModal<frmXray>([&](frmXray *w) {
        rows = w->mshflexXray->Rows();
        // Column 3, as the admission number takes column 2 in this window.
        heading = w->mshflexXray->TextMatrix(0, 3).toLower();
        firstCell = w->mshflexXray->TextMatrix(1, 1);
        // Row 1 is the blank row, so the click has no transaction to look up and the text must
        // stay empty.
        clickRow(w->mshflexXray, 1);
        shown = w->txtXrayInterp->toPlainText();
        w->cmdOption[1]->click();
    });
    results::UltrasoundInquiry();
    QCOMPARE(heading, QStringLiteral("exam. name"));
    QCOMPARE(rows, 2);
    QCOMPARE(firstCell, QString());
    QCOMPARE(shown, QString());

    // A failing read is reported and the window is not shown.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getct(text) RENAME TO nurse_getct_off"));
    MessageRecorder messages;
    results::CTInquiry();
    // The function gets its name back before the checks, so that a failure leaves the database
    // usable.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getct_off(text) RENAME TO nurse_getct"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(!QApplication::activeModalWidget());

    // Without right "10": the refusal, no window, the type left as it was.
    setRights(QStringLiteral("|16|"));
    // Deliberately not "XR": if the refused x-ray inquiry still wrote its type, the comparison
    // below would show it.
    core::InquiryExamType = QStringLiteral("CT");
    // Drops the failing read's message, so that the refusal must be the only one.
    messages.clear();
    results::XrayInquiry();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Sorry, you don't have access right to View Results.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(core::InquiryExamType, QStringLiteral("CT"));
    QVERIFY(!QApplication::activeModalWidget());
}

// The other result pages' tests share this executable (results_<pages>.cpp).
int RunDepartmentResultsTests(int argc, char **argv);
namespace resultstest {
int RunHeartStationTests(int argc, char **argv);
}

// Runs the suites one after another in one process. The radiology tests must come first, since the
// heart station tests use the session and babies they set up.
int main(int argc, char **argv)
{
    // Must exist before any suite creates a widget, and serves them all.
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The block destroys this test object before the next suite starts, while the session and
        // the database rows it made remain.
        tst_Results radiology;
        status |= QTest::qExec(&radiology, argc, argv);
    }
    status |= RunDepartmentResultsTests(argc, argv);
    // On the session and babies the radiology tests set up.
    status |= resultstest::RunHeartStationTests(argc, argv);
    { int RunLaboratoryTabTests(int, char **); status |= RunLaboratoryTabTests(argc, argv); }
    { int RunLabReleaseTests(int, char **); status |= RunLabReleaseTests(argc, argv); }
    { int RunAutoPrintTests(int, char **); status |= RunAutoPrintTests(argc, argv); }
    // Combined with "or", a failure in any suite keeps the result non-zero and the later suites
    // still run. The value is not a count of failures; only zero or not zero has a meaning.
    return status;
}
#include "tst_results.moc"
