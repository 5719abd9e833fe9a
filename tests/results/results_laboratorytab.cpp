// The chart's laboratory page against the real server: the list coloured by
// section, its rows, the three statements of a load, the view buttons and
// what they hand the result viewer, the switch to the table and back,
// Refresh, the graph of an examination row, and the viewer itself in its two
// modes with its print-outs read back. Runs after the other result pages'
// tests in the same program, on their session.

#include "nursing/NursingTestTools.h"
#include "ResultsTestTools.h"

#include "chart/frmFinal.h"
#include "components/Labresultviewer.h"
#include "components/clsResults.h"
#include "components/frmLabResultViewer.h"
#include "core/Globals.h"
#include "core/ShutDown.h"
#include "core/WindowServices.h"
#include "core/Trim.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "results/LaboratoryResults.h"
#include "results/LaboratoryTabular.h"
#include "results/Registrations.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

#include <optional>

using results::LaboratoryResults;
using testing::MessageRecorder;

namespace {

using namespace resultstest;

// Counts the GetResults calls that reach the double below. init sets it to 0, and the load test
// sets it to 0 again just before its Refresh click, so the chart's own opening does not count.
int g_calls = 0;
// While set, the laboratory call throws instead of asking the server. The load test ends with it
// still set, so cleanup has to clear it for the tests after it.
bool g_fail = false;

// Stands in for the results service: it counts, may refuse, and otherwise passes the call to the
// real class, so the pages still show what the server holds.
class CountingResults : public components::clsResults {
public:
    core::Recordset GetResults(const QString &c, const QString &idNum, const QString &kind) override
    {
        // Counted before the refusal is decided, so a refused call counts as well.
        ++g_calls;
        // Kind "4" is the one refused. Calls for other kinds still go through, so the chart can
        // open while the laboratory page fails.
        if (g_fail && kind == QLatin1String("4"))
            throw core::DbError(QStringLiteral("laboratory results refused for the test"));
        return clsResults::GetResults(c, idNum, kind);
    }
};

// What the chart handed the viewer when it called Show_Results.
struct ViewerCall {
    // Plain copies of the viewer's fields, so the first call can still be compared after a second
    // one has filled the viewer with other values. The order of the members matters: Show_Results
    // below fills all fourteen by position.
    QString CSNumber, RequestNum, HospitalNumber, IDNumber, RoomNumber, Patientname, Age, Sex, Status, UserID,
        StationID;
    bool AutoPrint = false;
    qint16 ViewMode = -1;
    core::Connection *SQLConnection = nullptr;
};
QList<ViewerCall> g_viewerCalls;
// False: a call is recorded and returns at once, with no window to close. True: the real window
// opens as well, so a test must have something ready to close it before it clicks.
bool g_realViewer = false;

// Takes the place of the viewer that the view buttons call. It derives from the real one, so the
// fields the chart fills are the same fields that are recorded.
class RecordingViewer : public components::Labresultviewer {
public:
    void Show_Results() override
    {
        // Recorded before the real viewer runs, because in mode 0 that call does not come back
        // until its window is closed.
        g_viewerCalls << ViewerCall{CSNumber, RequestNum, HospitalNumber, IDNumber, RoomNumber, Patientname, Age, Sex,
                                    Status,   UserID,     StationID,      AutoPrint, ViewMode, SQLConnection};
        if (g_realViewer)
            Labresultviewer::Show_Results();
    }
};

// An admission needs a row in each of these three tables. The hospital number serves as the
// account number too, and every patient is BABY GIRL, born an hour before the admission, so tests
// tell them apart by last name. The values are bound, so D'ANGELO needs no escaping.
void addPatient(const QString &hosp, const QString &id, const QString &last)
{
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate) VALUES (?, ?, 'BABY GIRL', '', 'F', '2024-03-01 08:00')"),
                    {hosp, last});
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES (?, ?, '2024-03-01 09:00', 'NUR-1', ?, 'DRA')"),
                    {id, hosp, hosp});
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES (?)"), {id});
}

// Unit, normal values, flag and sort order are the same for each result, glucose included; the
// print-out tests look for exactly these texts. The date goes in as text and the server casts it
// to a timestamp.
void addResult(const QString &id, const QString &request, const QString &slip, const QString &section,
               const QString &exam, const QString &name, const QString &result, const QString &date)
{
    admin().Execute(QStringLiteral("INSERT INTO laboratory.tblabresult (idnum, requestnum, referencenum, sectionid, "
                                   "examid, examname, result, unit, normalvalues, flag, sortorder, resultdate) VALUES "
                                   "(?, ?, ?, ?, ?, ?, ?, 'g/dL', '11 - 16', 'N', 1, ?::timestamp)"),
                    {id, request, slip, section, exam, name, result, date});
}

// The 2 000-character result: numbered words, so a lost or doubled piece shows.
QString longResult()
{
    // Each word with its blank takes 6 characters. The loop stops at 334 words, 2004 characters,
    // and the cut to 2000 leaves "w0" of the last one. So 333 whole words remain, and
    // numberedWords drops the stump on both sides of the comparison.
    QString text;
    for (int i = 1; text.size() < 2000; ++i)
        text += QStringLiteral("w%1 ").arg(i, 4, 10, QLatin1Char('0'));
    return text.left(2000);
}

// The chart entered on "&View  Results" and its "&Laboratory" tab.
LaboratoryResults *openLab(const QString &hosp, const QString &id)
{
    // Rights have to be set before this call, since the page is loaded in the course of it. A
    // chart that does not open gives null, which the callers check before they touch the page.
    frmFinal *chart = openChart(hosp, id);
    if (!chart)
        return nullptr;
    chart->tabSSTab1->setTab(2);
    // Showing this inner tab is what loads the laboratory list, so the outer tab is chosen first
    // and the page is ready when For returns it.
    chart->tabSSTab2->setTab(3);
    return LaboratoryResults::For(*chart);
}

// Grid rows count the header as row 0 and the model does not, so grid row 2 is model row 1;
// columns are the same in both. Row 0 has no model index and cannot be asked for here.
QPoint cellCentre(ui::FlexGrid *grid, int row, int col)
{
    // Scrolled first, because visualRect is measured in the viewport: a cell out of sight would
    // give a point that no click can reach.
    grid->scrollTo(grid->model()->index(row - 1, col));
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

bool clickCell(ui::FlexGrid *grid, int row, int col = 1)
{
    return testing::click(grid->viewport(), cellCentre(grid, row, col));
}

// Finds the first row whose cell matches once its outer blanks are trimmed, so a stored "
// HEMATOLOGY " is found as "HEMATOLOGY". The search starts below the header. No match gives -1,
// which callers rule out by asking for a row above 0.
int rowOf(const ui::FlexGrid *grid, int col, const QString &text)
{
    for (int r = 1; r < grid->Rows(); ++r)
        if (core::TrimBlanks(grid->TextMatrix(r, col)) == text)
            return r;
    return -1;
}

// Statements run on the application's connection since its counters were last reset; a test resets
// them just before the step it measures.
qint64 statements()
{
    return core::Db().counters().statements;
}

// Printing goes to a PDF file of this test.
struct PrintToPdf {
    // Must stay declared before path, whose initialiser already uses it. Each object gets a fresh
    // folder, so a file at path can only come from a print made during this object's life.
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("lab.pdf"));
    PrintToPdf()
    {
        // The setup function is kept by the report code, so it captures a copy of the path and not
        // this object.
        const QString file = path;
        reports::SetPrinterSetup([file](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
        });
    }
    // Without this, a later print would still be sent to a folder that is deleted along with this
    // object.
    ~PrintToPdf() { reports::SetPrinterSetup({}); }
    bool printed() const { return QFile::exists(path); }
    QString text() const
    {
        // With NURSE_SCREENSHOTS set, a copy is kept for viewing. The counter is shared by all
        // objects of this type, giving labviewer-1.pdf, labviewer-2.pdf and so on; QFile::copy
        // does not overwrite a file left by an earlier run.
        if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty()) {
            static int n = 0;
            QFile::copy(path, QDir(keep).filePath(QStringLiteral("labviewer-%1.pdf").arg(++n)));
        }
        return pdfText(path);
    }
};

// The numbered words of a print-out, in order.
QString numberedWords(const QString &pdf)
{
    // A word counts if it has five characters and starts with a small w, as "w0001" does. Line
    // breaks and runs of blanks are ignored, so the text may be wrapped in any way on the page and
    // still compare equal.
    QStringList words;
    for (const QString &line : pdf.split(QLatin1Char('\n')))
        for (const QString &w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (w.size() == 5 && w.startsWith(QLatin1Char('w')))
                words << w;
    return words.join(QLatin1Char(' '));
}

} // namespace

// Qt Test runs the slots in the order they are declared: initTestCase once, then init and cleanup
// around each test, and around each row of a test with data. The tests share the rows put in by
// initTestCase and do not change them. The shut-down test is kept last.
class tst_LaboratoryTab : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listIsColouredBySection();
    void listHoldsOneRowPerResult_data();
    void listHoldsOneRowPerResult();
    void loadRunsThreeStatementsAndFailuresAreReported();
    void viewButtonsHandTheViewerTheClickedRow();
    void switchingFormsKeepsTheLastClickedSlip();
    void refreshKeepsTheTableShown();
    void tableRowAsksForItsGraph();
    void graphPlotsNumbersAndListsTheRest();
    void viewerPrintsAtOnceInModeOne();
    void viewerShowsAndPrintsInModeZero();
    void viewerWithoutPrintRightPrintsNothing();
    void awkwardSlipAndLongResultShowAndPrintWhole();
    void shutDownReleasesTheTableBuilder();
};

void tst_LaboratoryTab::initTestCase()
{
    results::RegisterResultsWindows();
    // Both doubles go in before a chart is opened, so every chart of this class talks to them.
    components::ResultsService = std::make_unique<CountingResults>();
    components::LabResultViewer = std::make_unique<RecordingViewer>();
    core::Connection &a = admin();
    // Section names as the laboratory may spell them: padded, lower case,
    // the usual spelling of microbiology and the colour table's own.
    a.Execute(QStringLiteral(
        "INSERT INTO laboratory.tblabsection (sectionid, sectionname, sortorder) VALUES "
        "('T1', '  HEMATOLOGY ', 1), ('T2', 'hematology', 2), ('T3', 'MICROBIOLOGY', 3), ('T4', 'MICBIOLOGY', 4), "
        "('T5', 'BLOOD CHEMISTRY', 5), ('T6', 'SEROLOGY', 6), ('T7', 'HISTOPATHOLOGY', 7), ('T8', 'BLOOD BANK', 8), "
        "('T9', 'VIROLOGY', 9), ('TA', 'CLINICAL MICROSCOPY', 10)"));
    // L-1: the hemoglobin on three days, on two charge slips.
    addPatient(QStringLiteral("HL1"), QStringLiteral("L-1"), QStringLiteral("ABAD"));
    // CS-1 carries LQ-1, and CS-2 carries LQ-2 and LQ-3. That lets the viewer tests tell a choice
    // by slip alone, which gives 13 and 14, from a choice by slip and request, where CS-2 with
    // LQ-3 gives only 14.
    addResult(QStringLiteral("L-1"), QStringLiteral("LQ-1"), QStringLiteral("CS-1"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("12"),
              QStringLiteral("2024-03-01 08:00"));
    addResult(QStringLiteral("L-1"), QStringLiteral("LQ-2"), QStringLiteral("CS-2"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("13"),
              QStringLiteral("2024-03-02 08:00"));
    addResult(QStringLiteral("L-1"), QStringLiteral("LQ-3"), QStringLiteral("CS-2"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("14"),
              QStringLiteral("2024-03-03 08:00"));
    // L-2: one result in each section.
    addPatient(QStringLiteral("HL2"), QStringLiteral("L-2"), QStringLiteral("BANZON"));
    // In the same order as the colours expected in listIsColouredBySection, which matches them row
    // by row.
    const char *const sections[] = {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "TA"};
    int n = 0;
    for (const char *s : sections) {
        ++n;
        // The hour rises with n, from 9:00 for the first section to 18:00 for the tenth, so each
        // result has a time of its own and times follow the order of the sections.
        addResult(QStringLiteral("L-2"), QStringLiteral("LS-%1").arg(n), QStringLiteral("CS-S"), QString::fromLatin1(s),
                  QStringLiteral("X%1").arg(n), QStringLiteral("EXAM %1").arg(n), QStringLiteral("1"),
                  QStringLiteral("2024-03-01 %1:00").arg(n + 8));
    }
    // L-3: none. L-5: one.
    addPatient(QStringLiteral("HL3"), QStringLiteral("L-3"), QStringLiteral("CRUZ"));
    addPatient(QStringLiteral("HL5"), QStringLiteral("L-5"), QStringLiteral("ESPIRITU"));
    addResult(QStringLiteral("L-5"), QStringLiteral("LE-1"), QStringLiteral("CS-5"), QStringLiteral("T5"),
              QStringLiteral("GLU"), QStringLiteral("GLUCOSE"), QStringLiteral("3.1"), QStringLiteral("2024-03-01 06:00"));
    // L-4: an awkward charge slip, a long microscopy text, a result not a
    // number and a result dated far ahead.
    addPatient(QStringLiteral("HL4"), QStringLiteral("L-4"), QStringLiteral("D'ANGELO"));
    // The quote would end an SQL string and the percent sign is a wildcard in LIKE, so this slip
    // is found whole only if it is handled as plain data. All four results of L-4 are on it, and
    // the first two share a day, 08:00 and 20:00.
    addResult(QStringLiteral("L-4"), QStringLiteral("LD-1"), QStringLiteral("CS'9%"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("11"),
              QStringLiteral("2099-12-30 08:00"));
    addResult(QStringLiteral("L-4"), QStringLiteral("LD-1"), QStringLiteral("CS'9%"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("HEMOLYZED"),
              QStringLiteral("2099-12-30 20:00"));
    addResult(QStringLiteral("L-4"), QStringLiteral("LD-2"), QStringLiteral("CS'9%"), QStringLiteral("T1"),
              QStringLiteral("HGB"), QStringLiteral("HEMOGLOBIN"), QStringLiteral("15"),
              QStringLiteral("2099-12-31 08:00"));
    addResult(QStringLiteral("L-4"), QStringLiteral("LD-2"), QStringLiteral("CS'9%"), QStringLiteral("TA"),
              QStringLiteral("MIC"), QStringLiteral("MICROSCOPIC DESCRIPTION"), longResult(),
              QStringLiteral("2099-12-31 09:00"));
}

void tst_LaboratoryTab::init()
{
    // Set again for every test because two of them narrow the rights; the viewer's printing
    // depends on the 16.
    setRights(QStringLiteral("|10|16|"));
    g_calls = 0;
    g_fail = false;
    // Emptied so that a check for one or two calls counts this test's clicks alone.
    g_viewerCalls.clear();
    g_realViewer = false;
}

void tst_LaboratoryTab::cleanup()
{
    // Also runs when a check failed and left its test early, so that open viewers and the chart do
    // not carry over into the next one.
    closeViewers();
    nursingtest::closeChart();
    g_fail = false;
    g_realViewer = false;
}

void tst_LaboratoryTab::listIsColouredBySection()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL2"), QStringLiteral("L-2"));
    QVERIFY(lab);
    ui::FlexGrid *grid = lab->mshflexLab;
    // Ten results and the header row.
    QCOMPARE(grid->Rows(), 11);
    // An empty colour means the row must keep the plain background. Blanks around a name do not
    // matter but its case does: "  HEMATOLOGY " is coloured, "hematology" is not. Of the two
    // microbiology spellings, MICBIOLOGY is the one that gets a colour.
    const QList<std::pair<QString, std::optional<QColor>>> expected = {
        {QStringLiteral("  HEMATOLOGY "), QColor(255, 128, 128)},
        {QStringLiteral("hematology"), std::nullopt},
        {QStringLiteral("MICROBIOLOGY"), std::nullopt},
        {QStringLiteral("MICBIOLOGY"), QColor(128, 255, 128)},
        {QStringLiteral("BLOOD CHEMISTRY"), QColor(255, 192, 192)},
        {QStringLiteral("SEROLOGY"), QColor(255, 128, 0)},
        {QStringLiteral("HISTOPATHOLOGY"), QColor(255, 255, 128)},
        {QStringLiteral("BLOOD BANK"), QColor(128, 255, 255)},
        {QStringLiteral("VIROLOGY"), QColor(128, 128, 255)},
        {QStringLiteral("CLINICAL MICROSCOPY"), QColor(255, 128, 255)},
    };
    for (int i = 0; i < expected.size(); ++i) {
        const int row = i + 1;
        // The cell shows the name as stored, padding included; trimming plays a part in choosing
        // the colour, not in what is shown.
        QCOMPARE(grid->TextMatrix(row, 5), expected[i].first);
        for (int c = 1; c <= 6; ++c) {
            // An invalid QColor means the cell has no colour of its own. Columns 1 to 6 are
            // coloured as a whole row, while column 0 stays plain even on a coloured one.
            const QColor shown = grid->CellBackColor(row, c);
            if (expected[i].second)
                QCOMPARE(shown, *expected[i].second);
            else
                QVERIFY2(!shown.isValid(), qPrintable(expected[i].first));
        }
        QVERIFY(!grid->CellBackColor(row, 0).isValid());
    }
}

void tst_LaboratoryTab::listHoldsOneRowPerResult_data()
{
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("requests");
    QTest::newRow("none") << "HL3" << "L-3" << QStringList();
    QTest::newRow("one") << "HL5" << "L-5" << QStringList{"LE-1"};
    QTest::newRow("three") << "HL1" << "L-1" << QStringList{"LQ-1", "LQ-2", "LQ-3"};
}

void tst_LaboratoryTab::listHoldsOneRowPerResult()
{
    QFETCH(QString, hosp);
    QFETCH(QString, id);
    QFETCH(QStringList, requests);
    LaboratoryResults *lab = openLab(hosp, id);
    QVERIFY(lab);
    ui::FlexGrid *grid = lab->mshflexLab;
    QCOMPARE(grid->Cols(), 7);
    // The grid keeps one blank row under the header when there is nothing to show: no results give
    // max(2, 1) = 2 rows, one gives 2 and three give 4. The row count alone therefore does not
    // tell none from one, and the cells are checked too.
    QCOMPARE(grid->Rows(), int(std::max<qsizetype>(2, requests.size() + 1)));
    QCOMPARE(grid->TextMatrix(0, 1), QStringLiteral("Request No."));
    QCOMPARE(grid->TextMatrix(0, 6), QStringLiteral("Reference"));
    for (int r = 0; r < requests.size(); ++r)
        QCOMPARE(grid->TextMatrix(r + 1, 1), requests[r]);
    const bool any = !requests.isEmpty();
    if (!any)
        for (int c = 0; c < 7; ++c)
            QCOMPARE(grid->TextMatrix(1, c), QString());
    // The list and the switch to the table work only with results. The two view buttons stay off
    // even then, as they wait for a row click.
    QCOMPARE(grid->isEnabled(), any);
    QCOMPARE(lab->cmdTabular->isEnabled(), any);
    QVERIFY(!lab->cmdLabView[0]->isEnabled());
    QVERIFY(!lab->cmdLabView[1]->isEnabled());
    QVERIFY(!lab->cmdPrintTab->isEnabled());
    // Refresh stays on even for an empty list, so that results which arrive later can be loaded.
    QVERIFY(lab->cmdExitResultL[1]->isEnabled());
    if (id == QLatin1String("L-5")) {
        // Stored as 2024-03-01 06:00 and shown with the month first, seconds, and a twelve-hour
        // clock.
        QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("03/01/2024 06:00:00 AM"));
        QCOMPARE(grid->TextMatrix(1, 3), QStringLiteral("GLU"));
        QCOMPARE(grid->TextMatrix(1, 4), QStringLiteral("GLUCOSE"));
        QCOMPARE(grid->TextMatrix(1, 5), QStringLiteral("BLOOD CHEMISTRY"));
        QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("CS-5"));
    }
}

void tst_LaboratoryTab::loadRunsThreeStatementsAndFailuresAreReported()
{
    // The first showing fails: reported, the flag kept, the next showing loads.
    g_fail = true;
    // Made before the chart opens, so the report of the very first load is caught.
    MessageRecorder messages;
    frmFinal *chart = openChart(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(chart);
    chart->tabSSTab1->setTab(2);
    chart->tabSSTab2->setTab(3);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("laboratory results refused for the test")));
    // The flag asks for a load at the next showing. A failed load must leave it up, or the page
    // would stay empty when the user comes back to it.
    QVERIFY(core::Reload.ReloadLabResults);
    g_fail = false;
    // Leaving the tab and returning makes a new showing, and the flag still being up makes that
    // showing load.
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(3);
    QVERIFY(!core::Reload.ReloadLabResults);
    LaboratoryResults *lab = LaboratoryResults::For(*chart);
    QCOMPARE(lab->mshflexLab->Rows(), 4);

    // Refresh: the results call and the two tabular procedures.
    g_calls = 0;
    // Reset after the chart is open, because opening it ran statements too. Of the three counted
    // below, one belongs to the single GetResults call.
    core::Db().resetCounters();
    QVERIFY(testing::click(lab->cmdExitResultL[1]));
    QCOMPARE(statements(), 3);
    QCOMPARE(g_calls, 1);
    QCOMPARE(lab->mshflexLab->Rows(), 4);

    // A failed Refresh is reported; the chart stays open.
    g_fail = true;
    messages.clear();
    QVERIFY(testing::click(lab->cmdExitResultL[1]));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QVERIFY(frmFinal::Loaded() && frmFinal::Loaded()->isVisible());
    // Drawing is switched on again even though the load was cut short by an exception; a grid left
    // with it off would not show later changes.
    QVERIFY(lab->mshflexLab->Redraw());
}

void tst_LaboratoryTab::viewButtonsHandTheViewerTheClickedRow()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    frmFinal *chart = frmFinal::Loaded();
    // Row 2 is LQ-2 on slip CS-2. The click stores the slip and turns on both view buttons.
    QVERIFY(clickCell(lab->mshflexLab, 2));
    QCOMPARE(lab->SelectedLabReference, QStringLiteral("CS-2"));
    QVERIFY(lab->cmdLabView[0]->isEnabled() && lab->cmdLabView[1]->isEnabled());

    // The first button asks for one examination: slip and request together, to be printed as the
    // window opens. The second one below hands over the slip without a request and without
    // printing.
    QVERIFY(testing::click(lab->cmdLabView[0]));
    QCOMPARE(g_viewerCalls.size(), 1);
    const ViewerCall exam = g_viewerCalls.last();
    QCOMPARE(exam.CSNumber, QStringLiteral("CS-2"));
    QCOMPARE(exam.RequestNum, QStringLiteral("LQ-2"));
    QVERIFY(exam.AutoPrint);
    QCOMPARE(exam.ViewMode, qint16(0));
    QCOMPARE(exam.Status, QString());
    QCOMPARE(exam.StationID, QStringLiteral("ER"));
    QCOMPARE(exam.UserID, QStringLiteral("N01"));
    // Compares addresses: the viewer must work on the application's own connection and not on
    // another one.
    QCOMPARE(exam.SQLConnection, &core::Db());
    QCOMPARE(exam.HospitalNumber, QStringLiteral("HL1"));
    QCOMPARE(exam.IDNumber, QStringLiteral("L-1"));
    QCOMPARE(exam.RoomNumber, core::TrimBlanks(chart->txtRoom->text()));
    QCOMPARE(exam.Patientname, chart->txtPatient->text());
    QVERIFY(exam.Patientname.contains(QStringLiteral("ABAD")));
    QCOMPARE(exam.Age, chart->txtAge->text());
    QCOMPARE(exam.Sex, chart->txtSex->text());

    QVERIFY(testing::click(lab->cmdLabView[1]));
    QCOMPARE(g_viewerCalls.size(), 2);
    QCOMPARE(g_viewerCalls.last().CSNumber, QStringLiteral("CS-2"));
    // Must be empty and not LQ-2 left over from the first button, or the viewer would show one
    // request instead of the whole slip.
    QCOMPARE(g_viewerCalls.last().RequestNum, QString());
    QVERIFY(!g_viewerCalls.last().AutoPrint);
    QCOMPARE(g_viewerCalls.last().ViewMode, qint16(0));
    QCOMPARE(g_viewerCalls.last().StationID, QStringLiteral("ER"));
    QVERIFY(lab->cmdLabView[0]->isEnabled() && lab->cmdLabView[1]->isEnabled());

    // A viewer that cannot be reached is reported; the chart stays.
    auto saved = std::move(components::LabResultViewer);
    MessageRecorder messages;
    QVERIFY(testing::click(lab->cmdLabView[1]));
    // Put back before the count is checked. A failed QCOMPARE leaves the test at once, and the
    // viewer would be destroyed with the local variable, leaving none for the tests that follow.
    components::LabResultViewer = std::move(saved);
    QCOMPARE(messages.count(), 1);
    QVERIFY(frmFinal::Loaded());
}

void tst_LaboratoryTab::switchingFormsKeepsTheLastClickedSlip()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    QVERIFY(lab->mshflexLab->isVisible());
    QVERIFY(!lab->mshflexLabTabular->isVisible());
    QCOMPARE(lab->cmdTabular->text(), QStringLiteral("View Tabular Format"));
    QVERIFY(testing::click(lab->cmdTabular));
    QVERIFY(lab->mshflexLabTabular->isVisible());
    QVERIFY(!lab->mshflexLab->isVisible());
    QCOMPARE(lab->cmdTabular->text(), QStringLiteral("View Complete List"));
    // The view buttons act on a row of the list, so they go off while the table is shown, and the
    // table's print button comes on in their place.
    QVERIFY(!lab->cmdLabView[0]->isEnabled() && !lab->cmdLabView[1]->isEnabled());
    QVERIFY(lab->cmdPrintTab->isEnabled());
    QVERIFY(testing::click(lab->cmdTabular));
    QVERIFY(lab->mshflexLab->isVisible());
    QVERIFY(!lab->mshflexLabTabular->isVisible());
    QCOMPARE(lab->cmdTabular->text(), QStringLiteral("View Tabular Format"));
    QVERIFY(!lab->cmdPrintTab->isEnabled());
    // Both enabled again without a row click; no row clicked since the chart opened.
    QVERIFY(lab->cmdLabView[0]->isEnabled() && lab->cmdLabView[1]->isEnabled());
    QVERIFY(testing::click(lab->cmdLabView[1]));
    QCOMPARE(g_viewerCalls.last().CSNumber, QString());

    // The last click is kept across a load and a switch.
    QVERIFY(clickCell(lab->mshflexLab, 1));
    // Refresh first, then to the table and back. If any of these three steps dropped the stored
    // slip, the viewer would get an empty one as it did above, and not CS-1.
    QVERIFY(testing::click(lab->cmdExitResultL[1]));
    QVERIFY(testing::click(lab->cmdTabular));
    QVERIFY(testing::click(lab->cmdTabular));
    QVERIFY(testing::click(lab->cmdLabView[1]));
    QCOMPARE(g_viewerCalls.last().CSNumber, QStringLiteral("CS-1"));
}

void tst_LaboratoryTab::refreshKeepsTheTableShown()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    // A row is clicked first so that the view buttons are on before the switch. Refresh then has
    // to leave them off, with the table still in front.
    QVERIFY(clickCell(lab->mshflexLab, 1));
    QVERIFY(testing::click(lab->cmdTabular));
    QVERIFY(testing::click(lab->cmdExitResultL[1]));
    QVERIFY(lab->mshflexLabTabular->isVisible());
    QVERIFY(!lab->mshflexLab->isVisible());
    QCOMPARE(lab->cmdTabular->text(), QStringLiteral("View Complete List"));
    QVERIFY(lab->cmdPrintTab->isEnabled());
    QVERIFY(!lab->cmdLabView[0]->isEnabled() && !lab->cmdLabView[1]->isEnabled());
    QVERIFY(lab->cmdTabular->isEnabled());
}

void tst_LaboratoryTab::tableRowAsksForItsGraph()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    QVERIFY(testing::click(lab->cmdTabular));
    ui::FlexGrid *table = lab->mshflexLabTabular;
    const int title = rowOf(table, 0, QStringLiteral("HEMATOLOGY"));
    const int exam = rowOf(table, 0, QStringLiteral("HEMOGLOBIN"));
    // The section's title row comes above the rows of its examinations. Being above 0 also rules
    // out the -1 of a failed search.
    QVERIFY(title > 0 && exam > title);

    MessageRecorder messages;
    QVERIFY(clickCell(table, title, 2));
    QCOMPARE(messages.count(), 0);

    // The answer is set before the click, since the question is asked and answered while the click
    // is being handled.
    messages.answer(core::vbNo);
    QVERIFY(clickCell(table, exam, 2));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("View Graph?"));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.last().buttons, int(core::vbYesNo));
    QCOMPARE(messages.last().icon, 0);
    QCOMPARE(openViewers().size(), 0);

    // The graph keeps the viewer's print switch as it was.
    core::ReportPrintAllowed = false;
    messages.answer(core::vbYes);
    QVERIFY(clickCell(table, exam, 2));
    // The recorder was not cleared, so this is the question answered No and the one answered Yes.
    // Only the second opened a viewer.
    QCOMPARE(messages.count(), 2);
    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), 1);
    QCOMPARE(viewers[0]->windowTitle(), QString());
    QCOMPARE(QFileInfo(viewers[0]->report()->fileName()).fileName().toLower(),
             QStringLiteral("laboratoryresult_intabularformat_graph.rpt"));
    // The graph report takes the admission number and the examination code, HGB, and not the name
    // shown in the row.
    QCOMPARE(reportValues(*viewers[0]->report()), (QStringList{QStringLiteral("L-1"), QStringLiteral("HGB")}));
    QVERIFY(!core::ReportPrintAllowed);
    // Raised again by hand, as the test lowered it to see that opening the graph leaves it alone.
    core::ReportPrintAllowed = true;

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    reports::ExportPdf(viewers[0]->report()->document(), pdf);
    if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("labgraph-L-1.pdf")));
    const QString text = pdfText(pdf);
    QVERIFY2(linesWith(text, {QStringLiteral("Examination:"), QStringLiteral("HEMOGLOBIN")}) == 1, qPrintable(text));
    QVERIFY(linesWith(text, {QStringLiteral("Normal Values:"), QStringLiteral("11 - 16")}) == 1);
    // Compared as whole words, since a plain search for "12" would also be satisfied by part of a
    // date or a longer number.
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    for (const QString &v : {QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14")})
        QVERIFY2(words.contains(v), qPrintable(v + QStringLiteral(" missing from:\n") + text));
    for (const QString &day : {QStringLiteral("03/01/2024"), QStringLiteral("03/02/2024"), QStringLiteral("03/03/2024")})
        QVERIFY2(text.contains(day), qPrintable(day));
}

void tst_LaboratoryTab::graphPlotsNumbersAndListsTheRest()
{
    modGlobals::OpenReport(results::LabGraphReportPath(), {QStringLiteral("L-4"), QStringLiteral("HGB")});
    std::shared_ptr<reports::Report> report = modGlobals::CurrentReport;
    // The report was taken into a local pointer first, so it lives on here while the shared one is
    // left empty for the tests that check it.
    modGlobals::CurrentReport.reset();
    const reports::ReportDocument &doc = report->document();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("graph.pdf"));
    reports::ExportPdf(doc, pdf);
    if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty())
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("labgraph-L-4.pdf")));
    const QString text = pdfText(pdf);
    QCOMPARE(doc.pageCount(), 1);
    // Plotted: 11 and 15 at their days, the far one included.
    QVERIFY2(text.contains(QStringLiteral("12/30/2099")) && text.contains(QStringLiteral("12/31/2099")), qPrintable(text));
    const QStringList words = text.simplified().split(QLatin1Char(' '));
    for (const QString &v : {QStringLiteral("11"), QStringLiteral("15")})
        QVERIFY2(words.contains(v), qPrintable(v));
    // Not plotted: listed under the graph with its date and time.
    QCOMPARE(linesWith(text, {QStringLiteral("12/30/2099 08:00 PM"), QStringLiteral("HEMOLYZED")}), 1);
    const int graphAt = text.indexOf(QStringLiteral("Result Date"));
    // The axis title marks the graph in the extracted text; a result that cannot be plotted has to
    // come after it.
    QVERIFY(graphAt > 0 && text.indexOf(QStringLiteral("HEMOLYZED")) > graphAt);
    // The points are joined: lines beside the two axes.
    int lines = 0;
    // A line with both width and height is a slanting one. The axes are level or upright, so one
    // of the two is 0 and they do not count. The step from 11 to 15 has to slant, so at least one
    // such line must be found.
    for (const reports::DrawOp &op : doc.pages[0].ops)
        lines += op.line && op.rect.height() != 0 && op.rect.width() != 0 ? 1 : 0;
    QVERIFY(lines >= 1);
}

void tst_LaboratoryTab::viewerPrintsAtOnceInModeOne()
{
    PrintToPdf printer;
    // A viewer made directly, not the recording one. RequestNum is left empty, so the whole slip
    // is printed: 13 and 14, but not the 12 on CS-1.
    components::Labresultviewer viewer;
    viewer.CSNumber = QStringLiteral("CS-2");
    viewer.IDNumber = QStringLiteral("L-1");
    viewer.ViewMode = 1;
    viewer.SQLConnection = &core::Db();
    setRights(QStringLiteral("|10|"));  // the station's auto-print prints whatever the right
    core::ReportPrintAllowed = false;
    bool windowShown = false;
    QTimer watch;
    // A modal window runs its own event loop, in which this timer would fire and see it. With no
    // window the timer may not fire at all, and the flag stays false, which is the result wanted.
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] { windowShown |= QApplication::activeModalWidget() != nullptr; });
    watch.start(5);
    viewer.Show_Results();
    watch.stop();
    // Raised again before the checks, so a failing one does not leave printing off for later
    // tests.
    core::ReportPrintAllowed = true;
    QVERIFY(!windowShown);
    QVERIFY(printer.printed());
    const QString text = printer.text();
    QCOMPARE(linesWith(text, {QStringLiteral("HEMOGLOBIN"), QStringLiteral("13"), QStringLiteral("g/dL"),
                              QStringLiteral("11 - 16"), QStringLiteral("03/02/2024")}),
             1);
    QCOMPARE(linesWith(text, {QStringLiteral("HEMOGLOBIN"), QStringLiteral("14"), QStringLiteral("03/03/2024")}), 1);
    QVERIFY2(!text.contains(QStringLiteral("03/01/2024")), qPrintable(text));  // charge slip CS-1's result
    QCOMPARE(linesWith(text, {QStringLiteral("ABAD, BABY GIRL")}), 1);
    QCOMPARE(linesWith(text, {QStringLiteral("Charge Slip:"), QStringLiteral("CS-2")}), 1);
    // Printing without a window must also let go of the report it opened.
    QVERIFY(!modGlobals::CurrentReport);
}

void tst_LaboratoryTab::viewerShowsAndPrintsInModeZero()
{
    PrintToPdf printer;
    components::Labresultviewer viewer;
    viewer.CSNumber = QStringLiteral("CS-2");
    viewer.RequestNum = QStringLiteral("LQ-3");
    viewer.IDNumber = QStringLiteral("L-1");
    viewer.Patientname = QStringLiteral("ABAD, BABY GIRL ");
    viewer.AutoPrint = true;
    viewer.ViewMode = 0;
    viewer.SQLConnection = &core::Db();
    core::ReportPrintAllowed = true;
    MessageRecorder messages;
    QStringList shown;
    bool printedWhileOpen = false;
    bool printEnabled = false;
    // The window is looked at, and closed, once its print is out (or after three seconds).
    QTimer poll;
    QDeadlineTimer deadline(3000);
    // Show_Results does not return while its window is open, so the window has to be read and
    // closed from a timer.
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        auto *w = qobject_cast<components::frmLabResultViewer *>(QApplication::activeModalWidget());
        // The print may come out after the window appears, so the handler waits for the file. Once
        // the deadline passes it goes on without one, so a missing print fails the test instead of
        // hanging it.
        if (!w || (!printer.printed() && !deadline.hasExpired()))
            return;
        // Stopped first, so no further tick can handle the same window twice. It also serves as
        // proof: a timer still active after Show_Results means no window was ever seen.
        poll.stop();
        printedWhileOpen = printer.printed();
        for (int c = 1; c < w->mshflexResults->Cols(); ++c)
            shown << w->mshflexResults->TextMatrix(1, c);
        shown << QString::number(w->mshflexResults->Rows());
        shown << w->lblValue[0]->text() << w->lblValue[6]->text() << w->lblValue[7]->text();
        printEnabled = w->cmdPrint->isEnabled();
        testing::click(w->cmdClose);
    });
    poll.start(10);
    viewer.Show_Results();
    QVERIFY2(!poll.isActive(), "the window did not show");
    QVERIFY2(printedWhileOpen, qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QVERIFY(printEnabled);
    // The first seven values are columns 1 to 7 of the one result, then the row count, 2 with the
    // header, then three labels. The date at index 5 is compared with itself here, and the next
    // line checks how it starts. The section appears without its stored blanks.
    QCOMPARE(shown, (QStringList{QStringLiteral("HEMOGLOBIN"), QStringLiteral("14"), QStringLiteral("g/dL"),
                                 QStringLiteral("11 - 16"), QStringLiteral("N"), shown.value(5),
                                 QStringLiteral("HEMATOLOGY"), QStringLiteral("2"),
                                 QStringLiteral("ABAD, BABY GIRL "), QStringLiteral("CS-2"), QStringLiteral("LQ-3")}));
    QVERIFY(shown.value(5).startsWith(QStringLiteral("03/03/2024")));
    const QString text = printer.text();
    QCOMPARE(linesWith(text, {QStringLiteral("HEMOGLOBIN"), QStringLiteral("14")}), 1);
    QVERIFY(!text.contains(QStringLiteral("03/02/2024")));  // LQ-2, the other request on the slip
    QCOMPARE(linesWith(text, {QStringLiteral("Request No.:"), QStringLiteral("LQ-3")}), 1);
}

void tst_LaboratoryTab::viewerWithoutPrintRightPrintsNothing()
{
    // The demo's N04: request and view, no "16".
    setRights(QStringLiteral("|1|10"));
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    QVERIFY(!core::ReportPrintAllowed);
    PrintToPdf printer;
    g_realViewer = true;
    // Starts as true, and rows as 0, so a handler that never ran fails the checks instead of
    // passing them.
    bool printEnabled = true;
    int rows = 0;
    // Set up before the click, because the click does not return until the window has been closed.
    testing::whenModal<components::frmLabResultViewer>([&](components::frmLabResultViewer *w) {
        // Leaves time for a print that starts after the window has appeared, so its absence means
        // something.
        QTest::qWait(50);
        printEnabled = w->cmdPrint->isEnabled();
        rows = w->mshflexResults->Rows();
        testing::click(w->cmdClose);
    });
    QVERIFY(clickCell(lab->mshflexLab, 1));
    QVERIFY(testing::click(lab->cmdLabView[0]));
    QCOMPARE(g_viewerCalls.size(), 1);
    // The chart asks for a print even without the right; it is the viewer that holds it back.
    QVERIFY(g_viewerCalls.last().AutoPrint);
    QCOMPARE(rows, 2);
    QVERIFY(!printEnabled);
    QVERIFY(!printer.printed());
}

void tst_LaboratoryTab::awkwardSlipAndLongResultShowAndPrintWhole()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL4"), QStringLiteral("L-4"));
    QVERIFY(lab);
    ui::FlexGrid *grid = lab->mshflexLab;
    QCOMPARE(grid->Rows(), 5);
    const int far = rowOf(grid, 3, QStringLiteral("MIC"));
    QVERIFY(far > 0);
    QCOMPARE(grid->TextMatrix(far, 2), QStringLiteral("12/31/2099 09:00:00 AM"));
    QCOMPARE(grid->TextMatrix(far, 6), QStringLiteral("CS'9%"));
    QVERIFY(clickCell(grid, far));
    QCOMPARE(lab->SelectedLabReference, QStringLiteral("CS'9%"));

    PrintToPdf printer;
    g_realViewer = true;
    QString whole;
    QString cell;
    int rows = 0;
    testing::whenModal<components::frmLabResultViewer>([&](components::frmLabResultViewer *w) {
        const int mic = rowOf(w->mshflexResults, 1, QStringLiteral("MICROSCOPIC DESCRIPTION"));
        rows = w->mshflexResults->Rows();
        // A check inside this function would leave only the function and not the test. If the row
        // is missing, cell and whole stay empty and the comparisons after the window closes fail.
        if (mic > 0) {
            // Clicking a result's row puts its full text into the box below the grid, so the long
            // text is read from the cell and from the box.
            testing::click(w->mshflexResults->viewport(), cellCentre(w->mshflexResults, mic, 1));
            cell = w->mshflexResults->TextMatrix(mic, 2);
            whole = w->txtResult->toPlainText();
        }
        // Printed by hand, since the slip button opens the window without an automatic print.
        testing::click(w->cmdPrint);
        testing::click(w->cmdClose);
    });
    QVERIFY(testing::click(lab->cmdLabView[1]));
    // The slip's four results and the header: without a request the viewer shows both LD-1 and
    // LD-2.
    QCOMPARE(rows, 5);
    QCOMPARE(cell, longResult());
    QCOMPARE(whole, longResult());
    QVERIFY(printer.printed());
    const QString text = printer.text();
    const QStringList printedWords = numberedWords(text).split(QLatin1Char(' '));
    const QStringList givenWords = numberedWords(longResult()).split(QLatin1Char(' '));
    // Stops at the shorter list so that the first wrong word is named. A lost or added word at the
    // end is left to the size check below. An empty print-out splits into one empty word, which
    // already differs from w0001.
    for (int i = 0; i < std::min(printedWords.size(), givenWords.size()); ++i)
        QVERIFY2(printedWords[i] == givenWords[i], qPrintable(QStringLiteral("word %1: %2 for %3\n").arg(i).arg(printedWords[i], givenWords[i]) + text));
    QCOMPARE(printedWords.size(), givenWords.size());
    QCOMPARE(linesWith(text, {QStringLiteral("Charge Slip:"), QStringLiteral("CS'9%")}), 1);
    QCOMPARE(linesWith(text, {QStringLiteral("D'ANGELO, BABY GIRL")}), 1);
    QVERIFY(text.contains(QStringLiteral("HEMOLYZED")));
}

void tst_LaboratoryTab::shutDownReleasesTheTableBuilder()
{
    LaboratoryResults *lab = openLab(QStringLiteral("HL1"), QStringLiteral("L-1"));
    QVERIFY(lab);
    // Loading the page is what made the builder, so it must exist before the shut-down steps can
    // be seen to release it.
    QVERIFY(results::LabTabularFormat);
    // Run while the chart is still open, so the page has to cope with its builder being gone.
    core::RunShutDownSteps();
    QVERIFY(!results::LabTabularFormat);
    // The next load makes it again.
    QVERIFY(testing::click(lab->cmdExitResultL[1]));
    QVERIFY(results::LabTabularFormat);
    // The new builder already holds the open admission, so it was made and filled by the same
    // Refresh.
    QCOMPARE(results::LabTabularFormat->AdmissionNumber(), QStringLiteral("L-1"));
}

int RunLaboratoryTabTests(int argc, char **argv)
{
    // Called from the shared program, which has made the application object by then. qExec returns
    // 0 when every test passed.
    tst_LaboratoryTab tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "results_laboratorytab.moc"
