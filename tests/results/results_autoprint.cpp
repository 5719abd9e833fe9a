// The verified-results auto-print against the real server, from the main
// window's alert: which lists and tabs a waiting result opens, the window
// that never shows when nothing waits, Print Tagged and Print All on the
// laboratory and radiology lists with their print-outs read back, what the
// laboratory viewer is handed by site and button, the marks that take a
// result off the lists and the alert, and the faults that stop a run. Runs
// after the other result pages' tests in the same program, on their session.

#include "ResultsTestTools.h"
#include "nursing/NursingTestTools.h"

#include "components/Labresultviewer.h"
#include "components/frmLabResultViewer.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "mainwindow/mdiOrMenu.h"
#include "reports/ReportOutput.h"
#include "results/frmAutoPrint.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

using testing::MessageRecorder;

namespace {

using namespace resultstest;

// What the window handed the laboratory viewer at each Show_Results.
struct Handed {
    QString RequestNum, IDNumber, CSNumber, UserID, Patientname, HospitalNumber;
    bool AutoPrint = false;
    // Starts at a value that neither expected mode, 0 or 1, can be mistaken for.
    qint16 ViewMode = -1;
    bool connected = false;
};
// One entry per Show_Results in call order, so index 0 is the first request handed over. init()
// empties it before each test.
QList<Handed> g_handed;

// Notes the viewer's fields and then runs the real viewer, so the same test can check both what
// was handed over and the print-out or window that came of it. initTestCase() puts it in the place
// of the shared viewer.
class HandedViewer : public components::Labresultviewer {
public:
    void Show_Results() override
    {
        // Copied before the real call, so the record holds what the caller set, whatever the
        // viewer does to its fields afterwards. The connection is reduced to whether it is the
        // program's own.
        g_handed << Handed{RequestNum, IDNumber, CSNumber,  UserID,  Patientname, HospitalNumber,
                           AutoPrint,  ViewMode, SQLConnection == &core::Db()};
        Labresultviewer::Show_Results();
    }
};

// Adds one waiting result. printeddate is left out of the insert, and marked() later counts a row
// as printed once that column is filled. The same result can be queued again after printing, which
// gives a second row with a mark of its own.
void queue(const QString &department, const QString &result, const QString &idNum, const QString &exam,
           const QString &verified = QStringLiteral("2024-03-06 09:15"), const QString &station = QStringLiteral("DRA"))
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, examname, "
                                   "stationid, verifieddate) VALUES (?, ?, ?, ?, ?, ?::timestamp)"),
                    {idNum, department, result, exam, station, verified});
}

// The rows come in the order of autoprintid, not in the order in which they were marked, and each
// reads like "XR XP-1". A result queued and printed twice appears twice.
QStringList marked()
{
    QStringList out;
    const core::Recordset r = admin().Open(QStringLiteral(
        "SELECT department || ' ' || resultid FROM station.tbnurseresultautoprint WHERE printeddate IS NOT NULL "
        "ORDER BY autoprintid"));
    for (const auto &row : r.rows())
        out << row[0].toString();
    return out;
}

// Asks the server function directly for station DRA, so the answer does not depend on what a
// window last loaded into its lists.
int waitingOnMonitor()
{
    return admin().Open(QStringLiteral("SELECT * FROM station.sp_nurse_get_resultsautoprint('DRA')")).RecordCount();
}

// Row 0 is the grid's header and is skipped. Rows() counts it, so a list with two results has
// Rows() 3 and gives two texts.
QStringList column(const ui::FlexGrid *grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, col);
    return out;
}

// Gives the four tabs in their fixed order: laboratory, x-ray, CT, ultrasound. The expected lists
// in the tests follow the same order.
QList<bool> enabledTabs(const frmAutoPrint *w)
{
    QList<bool> out;
    for (int t = 0; t < 4; ++t)
        out << w->tabViewResults->isTabEnabled(t);
    return out;
}

// The exam name of 2 000 characters: numbered words, so a lost piece shows.
QString longExam()
{
    // Each word with its blank takes 6 characters, so the loop stops after 334 words at 2004.
    // Cutting at 2000 leaves 333 whole words (1998 characters) and the stump "x0", which is not a
    // blank and so survives the trim.
    QString text;
    for (int i = 1; text.size() < 2000; ++i)
        text += QStringLiteral("x%1 ").arg(i, 4, 10, QLatin1Char('0'));
    return text.left(2000).trimmed();
}

// Picks the whole numbered words out of a text in their order. Line breaks and column padding in a
// print-out therefore do not matter, and the stump at the end of longExam() is ignored because it
// lacks its four digits.
QStringList numbered(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\bx\\d{4}\\b"));
    QStringList out;
    for (auto it = word.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

// Opens the window through the registry as the alert does and runs the
// script on it once it shows; the script's last step is the nurse's Close
// (the close box when the page she is on is disabled). False when the
// window never showed.
class AutoPrintRun : public QObject {
public:
    // The filter sits on the application because the window does not exist yet. The object must
    // therefore be created before whatever opens the window, be it OpenWindow or a click on the
    // alert.
    explicit AutoPrintRun(std::function<void(frmAutoPrint *)> script) : m_script(std::move(script))
    {
        qApp->installEventFilter(this);
    }
    // Once the run is gone the application no longer passes events through it, so a window opened
    // later starts no script.
    ~AutoPrintRun() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *w = qobject_cast<frmAutoPrint *>(watched);
        // Takes the first show only. A second show of the same window finds m_window set and does
        // not run the script again.
        if (w && event->type() == QEvent::Show && !m_window) {
            m_window = w;
            m_everShown = true;
            // A filter sees the show event before the window itself does, so the script is put off
            // until the event loop runs again. That happens inside the call that opens the window,
            // as long as the window keeps a loop of its own running. The timer is bound to this
            // object and is dropped if the run ends first.
            QTimer::singleShot(0, this, [this] {
                if (!m_window)
                    return;
                m_script(m_window);
                // The script may already have ended the window, as a Print All that takes the last
                // result does. The guarded pointer covers a window that was deleted, the
                // visibility check one that was only closed.
                if (m_window && m_window->isVisible()) {
                    QWidget *page = m_window->tabViewResults->currentWidget();
                    // Only the page she is on is searched, since a button of another page could
                    // not be clicked. A disabled page disables its buttons too, so after the last
                    // x-ray is printed from its tab no Close qualifies and the window is closed
                    // directly.
                    const auto buttons = page->findChildren<QPushButton *>();
                    QPushButton *close = nullptr;
                    for (QPushButton *b : buttons)
                        if (b->text() == QLatin1String("&Close") && b->isEnabled())
                            close = b;
                    if (close)
                        testing::click(close);
                    else
                        m_window->close();
                }
            });
        }
        // The event is only watched, never swallowed, so the window shows as it would without the
        // filter.
        return false;
    }
    QPointer<frmAutoPrint> m_window;
    // Kept apart from m_window, which turns null when the window is deleted; this still tells
    // afterwards that it had been shown.
    bool m_everShown = false;

private:
    std::function<void(frmAutoPrint *)> m_script;
};

// For the tests that need no alert. The run is set up before the window opens, and the result is
// read only after OpenWindow has returned, when the script and the closing are over.
bool openAutoPrint(const std::function<void(frmAutoPrint *)> &script)
{
    AutoPrintRun run(script);
    core::OpenWindow(QStringLiteral("frmAutoPrint"));
    return run.m_everShown;
}

// Every print goes to a PDF of its own; at each print the window's status
// label and progress bar are noted as the nurse sees them.
struct Prints {
    // The folder and its PDFs are removed together with this object, so text() has to be called
    // while it lives.
    QTemporaryDir dir;
    QStringList files;
    QStringList status;
    QList<QPair<int, int>> progress;
    QPointer<QLabel> label;
    QPointer<QProgressBar> bar;
    Prints()
    {
        // The setup is called for each print, which makes the length of files the number of prints
        // so far. The name is built before the append, so files[0] is print-1.pdf.
        reports::SetPrinterSetup([this](QPrinter &p) {
            const QString file = dir.filePath(QStringLiteral("print-%1.pdf").arg(files.size() + 1));
            files << file;
            // A label that is watched but not visible is noted as such, so a test comparing the
            // texts fails if the nurse would have seen nothing.
            if (label)
                status << (label->isVisible() ? label->text() : QStringLiteral("<hidden>"));
            // The pair is value and maximum at the moment of printing: {1, 3} is the first of
            // three.
            if (bar)
                progress << qMakePair(bar->value(), bar->maximum());
            if (bar && files.size() == 1)
                nursingtest::screenshot(bar->window(), QStringLiteral("autoprint-printing"));
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(file);
        });
    }
    // The setup holds a pointer to this object, so it has to be taken back before the object goes;
    // a later print would otherwise call into freed memory.
    ~Prints() { reports::SetPrinterSetup({}); }
    // Choosing null for both stops the notes but not the count of files. This lets a test leave
    // one print out of status and progress while its PDF is still kept.
    void watch(QLabel *l, QProgressBar *b)
    {
        label = l;
        bar = b;
    }
    // The index starts at 0, while the names of the copies start at 1. When NURSE_SCREENSHOTS
    // names a folder, the PDF is also copied there, where it outlasts the temporary folder.
    QString text(int i) const
    {
        if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty())
            QFile::copy(files.value(i), QDir(keep).filePath(QStringLiteral("autoprint-%1.pdf").arg(i + 1)));
        return pdfText(files.value(i));
    }
};

// A procedure put aside for the test's duration and a stand-in in its place.
struct StandIn {
    QString name;
    QString signature;
    StandIn(const QString &function, const QString &args, const QString &replacement)
        : name(function), signature(args)
    {
        // PostgreSQL tells functions of one name apart by their argument types, so the signature
        // is part of every statement here. With sp_nurse_get_labautoprint and text, the function
        // becomes sp_nurse_get_labautoprint_kept(text).
        admin().Execute(QStringLiteral("ALTER FUNCTION station.%1(%2) RENAME TO %1_kept").arg(name, signature));
        // An empty replacement leaves the name without a function, so a call to it fails on the
        // server.
        if (!replacement.isEmpty())
            admin().Execute(replacement);
    }
    ~StandIn()
    {
        admin().Execute(QStringLiteral("DROP FUNCTION IF EXISTS station.%1(%2)").arg(name, signature));
        admin().Execute(QStringLiteral("ALTER FUNCTION station.%1_kept(%2) RENAME TO %1").arg(name, signature));
    }
};

// A marking that fails for one request, as a lost connection or a lock would.
struct FailingMark {
    explicit FailingMark(const QString &request)
    {
        // The request to refuse reaches the function as the trigger's argument. Raising the
        // exception makes the UPDATE of that row fail; other rows pass because the function
        // returns NEW, whereas a BEFORE trigger that returned null would silently skip them.
        admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.test_refuse_mark() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.resultid = TG_ARGV[0]::code THEN RAISE EXCEPTION 'marking refused for the test'; END IF; "
            "RETURN NEW; END $$"));
        admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_mark BEFORE UPDATE ON station.tbnurseresultautoprint "
                                       "FOR EACH ROW EXECUTE FUNCTION station.test_refuse_mark('%1')")
                            .arg(request));
    }
    // The trigger is dropped before its function, since PostgreSQL refuses to drop a function that
    // a trigger still uses.
    ~FailingMark()
    {
        admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS test_refuse_mark ON station.tbnurseresultautoprint"));
        admin().Execute(QStringLiteral("DROP FUNCTION IF EXISTS station.test_refuse_mark()"));
    }
};

// The main window as the start-up leaves it at a signed-on station, its
// verified-results monitor ticked once.
struct Station {
    // Read when the object is built, before the constructor's body sets the flag, so the
    // destructor can put back what was there.
    bool signedOn = core::IsSignedOn;
    mainwindow::mdiOrMenu main;
    Station()
    {
        core::IsSignedOn = true;
        main.Toolbar1->setEnabled(true);  // as after the start-up's first timer
        main.resize(1280, 960);
        main.show();
        // The monitor's handler is called directly instead of waiting for its interval. Rows must
        // be queued before a Station is made if its alert is to be up.
        main.tmrComm_Timer();
        // The toolbar lays its alert out once it is shown.
        testing::waitFor([this] { return !alert() || main.cmdCommunication->isVisible(); });
    }
    ~Station()
    {
        main.hide();
        core::IsSignedOn = signedOn;
    }
    // Asks the main window whether the alert is on, which is a different question from whether the
    // button is laid out and visible; the constructor waits for the second.
    bool alert() const { return main.AlertShown(main.cmdCommunication); }
};

// Sets the site for one scope. The destructor also runs when a failed check leaves the test early,
// so the next test does not inherit the site.
struct Site {
    explicit Site(bool gaw) : m_old(core::IsClientGAW) { core::IsClientGAW = gaw; }
    ~Site() { core::IsClientGAW = m_old; }
    bool m_old;
};

} // namespace

// Patients and results are inserted once for the whole class, while each test queues its own rows
// and opens the window through openAutoPrint or an AutoPrintRun. What the window shows is copied
// into locals by the script and compared after the window has closed. Rows marked on the server,
// PDFs and recorded messages are then checked against it.
class tst_AutoPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void theWindowDecidesBeforeItShows_data();
    void theWindowDecidesBeforeItShows();
    void anOpeningErrorIsReportedAndNothingShows();
    void theAlertRestsWhileTheWindowIsOpen();
    void printTaggedHandsTheViewerBySiteAndButton_data();
    void printTaggedHandsTheViewerBySiteAndButton();
    void printAllFromTheAlertToTheLastResult();
    void printTaggedOfTheLastXrayStaysOnItsTab();
    void datesShowWholeAndOtherTextsTheirFirst19Characters();
    void aFailedMarkingInPrintAll_data();
    void aFailedMarkingInPrintAll();

private:
    // Holds the viewer that was in place before HandedViewer, so that the swap does not destroy
    // it.
    std::unique_ptr<components::Labresultviewer> m_keptViewer;
};

void tst_AutoPrint::initTestCase()
{
    core::Connection &a = admin();
    // These doctors may already be there from tests that ran earlier on the same database, so a
    // conflict is passed over.
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('AD1', 'LOPEZ', 'MARIA', 'C'), ('AR1', 'TAN', 'ROBERTO', 'L') ON CONFLICT DO NOTHING"));
    // The numbers run in parallel: HAP1 has admission AP-1, laboratory request LP-1 and x-ray
    // XP-1, and so on to 3. The third name carries an apostrophe, doubled here for SQL, to show
    // that it comes through lists, status text and print-outs whole.
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, housestreet, town, "
        "civilstatus) VALUES "
        "('HAP1', 'SANTOS', 'BABY BOY', 'CRUZ', 'M', '2024-03-01 08:00', '3 ACACIA ST', 'PASIG', 'C'), "
        "('HAP2', 'REYES', 'BABY GIRL', '', 'F', '2024-02-01 08:00', '', 'MARIKINA', NULL), "
        "('HAP3', 'O''NEIL', 'BABY BOY', '', 'M', '2024-03-04 23:00', '5 MABINI ST', '', 'C')"));
    // All three lie at DRA, the station that queue() uses unless told otherwise.
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid, attendingdr1) "
        "VALUES ('AP-1', 'HAP1', '2024-03-03 09:00', 'NICU-1', 'HAP1', 'DRA', 'AD1'), "
        "('AP-2', 'HAP2', '2024-03-03 10:00', 'NICU-2', 'HAP2', 'DRA', NULL), "
        "('AP-3', 'HAP3', '2024-03-05 01:00', 'NICU-3', 'HAP3', 'DRA', 'AD1')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('AP-1'), ('AP-2'), ('AP-3')"));
    // Laboratory requests on their charge slips; the first has two lines.
    a.Execute(QStringLiteral(
        "INSERT INTO laboratory.tblabresult (idnum, requestnum, referencenum, sectionid, examid, examname, result, unit, "
        "normalvalues, sortorder, resultdate) VALUES "
        "('AP-1', 'LP-1', 'CS-P1', 'HE', 'HGB', 'HEMOGLOBIN', '15.2', 'g/dL', '14 - 24', 1, '2024-03-06 08:00'), "
        "('AP-1', 'LP-1', 'CS-P1', 'HE', 'HCT', 'HEMATOCRIT', '0.47', 'L/L', '0.45 - 0.67', 2, '2024-03-06 08:00'), "
        "('AP-2', 'LP-2', 'CS-P2', 'CH', 'GLU', 'BLOOD GLUCOSE', '3.1', 'mmol/L', '2.6 - 7.0', 1, '2024-03-06 08:10'), "
        "('AP-3', 'LP-3', 'CS-P3', 'CH', 'BIL', 'TOTAL BILIRUBIN', '190', 'umol/L', '< 200', 1, '2024-03-06 08:20')"));
    // Radiology results, each with its own reading.
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, examination, examdate, resultdate, readerid, xraynum, "
        "interpretation) VALUES "
        "('XP-1', 'AP-1', 'BABYGRAM', '2024-03-05 07:00', '2024-03-05 09:00', 'AR1', 101, 'Tube tip at T2 for Santos.'), "
        "('XP-2', 'AP-2', 'CHEST AP', '2024-03-05 14:30', '2024-03-05 16:00', 'AR1', 102, 'Clear lungs for Reyes.'), "
        "('XP-3', 'AP-3', 'CHEST LATERAL', '2024-03-05 20:45', '2024-03-05 22:00', 'AR1', 103, "
        "'Normal heart size for O''Neil.')"));
    // CT and ultrasound have one result each, which is enough to open their tabs.
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbctresult (requestnum, idnum, examination, examdate, resultdate, readerid, xraynum, "
        "interpretation) VALUES ('CP-1', 'AP-1', 'CT HEAD PLAIN', '2024-03-04 14:00', '2024-03-04 18:00', 'AR1', 201, "
        "'No bleed for Santos.')"));
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbulresult (requestnum, idnum, examination, examdate, resultdate, readerid, xraynum, "
        "interpretation) VALUES ('UP-1', 'AP-2', 'CRANIAL ULTRASOUND', '2024-03-04 10:00', '2024-03-04 11:00', 'AR1', "
        "301, 'No hemorrhage for Reyes.')"));
    // Moved out first, because assigning the new viewer straight away would destroy the one held
    // there.
    m_keptViewer = std::move(components::LabResultViewer);
    components::LabResultViewer = std::make_unique<HandedViewer>();
}

void tst_AutoPrint::init()
{
    // Lists, alert and marked() depend on this table, so each test starts from an empty one and
    // sees only what it queues itself.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseresultautoprint"));
    g_handed.clear();
    // Printing is allowed and the site is set to the non-GAW one before each test, whatever an
    // earlier test left behind.
    core::ReportPrintAllowed = true;
    core::IsClientGAW = false;
}

void tst_AutoPrint::cleanup()
{
    // No pointer shape may be left on the stack, so each wait pointer that was set must have been
    // taken back, also on the paths that end in an error.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    core::IsClientGAW = false;
}

// A fourth field may follow the three, either "printed" or the other station's code. A selected
// tab of -1 means that the window must not show at all.
void tst_AutoPrint::theWindowDecidesBeforeItShows_data()
{
    QTest::addColumn<QStringList>("rows");  // department:result:admission
    QTest::addColumn<QList<bool>>("tabs");
    QTest::addColumn<int>("selected");
    const QList<bool> none{false, false, false, false};
    QTest::newRow("nothing waits") << QStringList{} << none << -1;
    QTest::newRow("printed already") << QStringList{"LB:LP-1:AP-1:printed"} << none << -1;
    QTest::newRow("another station's") << QStringList{"XR:XP-1:AP-1:S02"} << none << -1;
    QTest::newRow("ultrasound only") << QStringList{"US:UP-1:AP-2"} << QList<bool>{false, false, false, true} << 3;
    // CT is queued before the laboratory, yet tab 0 is expected: the first tab with results is
    // selected, not the department that was queued first.
    QTest::newRow("laboratory and CT") << QStringList{"CT:CP-1:AP-1", "LB:LP-2:AP-2"}
                                       << QList<bool>{true, false, true, false} << 0;
    QTest::newRow("x-ray and CT") << QStringList{"CT:CP-1:AP-1", "XR:XP-2:AP-2"}
                                  << QList<bool>{false, true, true, false} << 1;
}

void tst_AutoPrint::theWindowDecidesBeforeItShows()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<bool>, tabs);
    QFETCH(int, selected);
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char(':'));
        // value() gives an empty text for a row of three fields, so such a row falls to DRA;
        // indexing with f[3] would be out of range.
        const QString station = f.value(3) == QLatin1String("S02") ? QStringLiteral("S02") : QStringLiteral("DRA");
        queue(f[0], f[1], f[2], QStringLiteral("EXAM"), QStringLiteral("2024-03-06 09:15"), station);
        // The update has no condition and marks every row queued so far, which fits the one case
        // that uses it because it queues a single row.
        if (f.value(3) == QLatin1String("printed"))
            admin().Execute(QStringLiteral("UPDATE station.tbnurseresultautoprint SET printeddate = localtimestamp"));
    }
    MessageRecorder messages;
    // The window may be gone once openAutoPrint returns, so the script copies what the checks need
    // into these.
    QList<bool> seenTabs;
    int seenTab = -1;
    QStringList seenCaptions;
    bool printTaggedOff = false;
    const bool shown = openAutoPrint([&](frmAutoPrint *w) {
        seenTabs = enabledTabs(w);
        seenTab = w->tabViewResults->Tab();
        for (int t = 0; t < 4; ++t)
            seenCaptions << w->tabViewResults->tabText(t);
        // No row has been clicked yet, so none of the four Print Tagged buttons may be enabled,
        // not even on a tab that has results.
        printTaggedOff = !w->cmdPrint->isEnabled() && !w->cmdPrintTag->isEnabled() && !w->cmdPrintCT->isEnabled() &&
                         !w->cmdPrintUltra->isEnabled();
        // A failed check in here returns from the script only. The run still closes the window,
        // and the test goes on to its own checks.
        QCOMPARE(w->windowTitle(), QStringLiteral("Verified Results"));
    });
    // With nothing to print, the one notice is the whole outcome, and the seen values keep their
    // starting state because the script never ran.
    if (selected < 0) {
        QVERIFY(!shown);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No results are available for printing.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        return;
    }
    QVERIFY(shown);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(seenTabs, tabs);
    QCOMPARE(seenTab, selected);
    QCOMPARE(seenCaptions, (QStringList{"Laboratory", "Xray", "CT-Scan", "Ultrasound"}));
    QVERIFY(printTaggedOff);
}

void tst_AutoPrint::anOpeningErrorIsReportedAndNothingShows()
{
    queue(QStringLiteral("LB"), QStringLiteral("LP-1"), QStringLiteral("AP-1"), QStringLiteral("HEMOGLOBIN"));
    // The laboratory row would be enough to open the window. Taking away the radiology list
    // procedure makes the loading fail, and the test expects that one failure to keep the whole
    // window from showing.
    StandIn missing(QStringLiteral("sp_nurse_get_radiologyautoprint"), QStringLiteral("text, integer"), QString());
    MessageRecorder messages;
    QVERIFY(!openAutoPrint([](frmAutoPrint *) {}));
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")),
             qPrintable(messages.last().text));
    QVERIFY(messages.last().text.contains(QStringLiteral("sp_nurse_get_radiologyautoprint")));
    // A failed opening must leave the row waiting, so that it can still be printed later.
    QCOMPARE(marked(), QStringList());
}

void tst_AutoPrint::theAlertRestsWhileTheWindowIsOpen()
{
    // Printed at another workstation between the tick and the click: told,
    // never shown; the monitor runs again and its poll puts the alert away.
    queue(QStringLiteral("XR"), QStringLiteral("XP-1"), QStringLiteral("AP-1"), QStringLiteral("BABYGRAM"));
    {
        // The inner block ends this main window and its run before the second half builds its own.
        Station station;
        QVERIFY(station.alert());
        // Comes after the alert is up and before the click, so the alert is already out of date
        // when the nurse uses it.
        admin().Execute(QStringLiteral("UPDATE station.tbnurseresultautoprint SET printeddate = localtimestamp"));
        MessageRecorder messages;
        AutoPrintRun run([](frmAutoPrint *) {});
        // The click returns only after the opening is over, so the checks below see the state
        // after the notice.
        QVERIFY(testing::click(station.main.cmdCommunication));
        QVERIFY(!run.m_everShown);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("No results are available for printing.")});
        QVERIFY(station.main.tmrComm->isActive());
        QVERIFY(!station.alert());
        QVERIFY(!station.main.tmrButton->isActive());
    }
    // Shown: the monitor and the blink rest while it is open and run again
    // after its Close; what still waits keeps the alert.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseresultautoprint"));
    queue(QStringLiteral("XR"), QStringLiteral("XP-1"), QStringLiteral("AP-1"), QStringLiteral("BABYGRAM"));
    Station station;
    bool resting = false;
    // The timers can only be seen at rest from inside the script, while the window is open. The
    // script does nothing else and leaves the closing to the run, so the result stays unprinted
    // and the alert is still due afterwards.
    AutoPrintRun run([&](frmAutoPrint *) {
        resting = !station.main.tmrComm->isActive() && !station.main.tmrButton->isActive();
    });
    QVERIFY(testing::click(station.main.cmdCommunication));
    QVERIFY(run.m_everShown);
    QVERIFY(resting);
    QVERIFY(station.main.tmrComm->isActive());
    QVERIFY(station.main.tmrButton->isActive());
    QVERIFY(station.alert());
}

void tst_AutoPrint::printTaggedHandsTheViewerBySiteAndButton_data()
{
    QTest::addColumn<bool>("gaw");
    QTest::addColumn<bool>("all");
    QTest::addColumn<bool>("autoPrint");
    QTest::addColumn<int>("viewMode");
    // The only combination in which the viewer is shown instead of printing: AutoPrint is false
    // and the mode 0. The other three expect true and 1.
    QTest::newRow("GAW, Print Tagged") << true << false << false << 0;
    QTest::newRow("GAW, Print All") << true << true << true << 1;
    QTest::newRow("another site, Print Tagged") << false << false << true << 1;
    QTest::newRow("another site, Print All") << false << true << true << 1;
}

void tst_AutoPrint::printTaggedHandsTheViewerBySiteAndButton()
{
    QFETCH(bool, gaw);
    QFETCH(bool, all);
    QFETCH(bool, autoPrint);
    QFETCH(int, viewMode);
    Site site(gaw);
    queue(QStringLiteral("LB"), QStringLiteral("LP-1"), QStringLiteral("AP-1"), QStringLiteral("HEMOGLOBIN, HEMATOCRIT"));
    // Verified later than the first request, in line with the order LP-1, LP-2 that the list is
    // expected to have.
    queue(QStringLiteral("LB"), QStringLiteral("LP-2"), QStringLiteral("AP-2"), QStringLiteral("BLOOD GLUCOSE"),
          QStringLiteral("2024-03-06 10:00"));
    // Keeps something waiting after Print All has emptied the laboratory list. Without it the
    // window would report that no results are available, and this test expects no message.
    queue(QStringLiteral("XR"), QStringLiteral("XP-1"), QStringLiteral("AP-1"), QStringLiteral("BABYGRAM"));
    // What a chart left in the viewer for another baby.
    components::LabResultViewer->Patientname = QStringLiteral("GARCIA, BABY BOY");
    // The viewer is shared, so values of an earlier user stay in it. The name must be replaced by
    // the row's patient and the hospital number must be emptied, which the checks on g_handed
    // show.
    components::LabResultViewer->HospitalNumber = QStringLiteral("HR1");
    Prints prints;
    MessageRecorder messages;
    QStringList viewerShowed;
    bool offBefore = false, onAfterClick = false, offAfterPrint = false;
    QStringList listAfter;
    const bool shown = openAutoPrint([&](frmAutoPrint *w) {
        QCOMPARE(w->tabViewResults->Tab(), 0);
        QCOMPARE(column(w->grdResults, 5), (QStringList{"LP-1", "LP-2"}));
        QCOMPARE(column(w->grdResults, 4), (QStringList{"CS-P1", "CS-P2"}));
        if (all) {
            testing::click(w->cmdAll);
        } else {
            offBefore = !w->cmdPrint->isEnabled();
            clickRow(w->grdResults, 1);
            onAfterClick = w->cmdPrint->isEnabled();
            // Has to be arranged before the click on Print Tagged, since that click does not
            // return until the viewer's modal window is closed.
            if (viewMode == 0) {
                // The viewer's own window waits for the nurse: she reads it and closes it.
                testing::whenModal<components::frmLabResultViewer>([&](components::frmLabResultViewer *v) {
                    viewerShowed << v->lblValue[0]->text() << v->lblValue[1]->text() << v->lblValue[2]->text()
                                 << v->lblValue[6]->text() << v->lblValue[7]->text();
                    // The wait pointer must be off while the nurse reads, not only after the print
                    // has finished.
                    QCOMPARE(QApplication::overrideCursor(), nullptr);
                    testing::click(v->cmdClose);
                });
            }
            testing::click(w->cmdPrint);
            // The tagged row has left the list, so the button goes back to disabled until another
            // row is clicked.
            offAfterPrint = !w->cmdPrint->isEnabled();
            listAfter = column(w->grdResults, 5);
        }
    });
    QVERIFY(shown);
    QCOMPARE(messages.texts(), QStringList());
    // Print All hands over both requests one after the other; Print Tagged only the clicked one,
    // which is row 1 with LP-1.
    const int calls = all ? 2 : 1;
    QCOMPARE(g_handed.size(), calls);
    for (const Handed &h : g_handed) {
        QCOMPARE(h.AutoPrint, autoPrint);
        QCOMPARE(int(h.ViewMode), viewMode);
        QCOMPARE(h.UserID, QStringLiteral("N01"));
        QVERIFY(h.connected);
        QVERIFY(h.HospitalNumber.isEmpty());
    }
    QCOMPARE(g_handed[0].RequestNum, QStringLiteral("LP-1"));
    QCOMPARE(g_handed[0].IDNumber, QStringLiteral("AP-1"));
    QCOMPARE(g_handed[0].CSNumber, QStringLiteral("CS-P1"));
    QCOMPARE(g_handed[0].Patientname, QStringLiteral("SANTOS, BABY BOY CRUZ"));
    if (all) {
        QCOMPARE(g_handed[1].RequestNum, QStringLiteral("LP-2"));
        QCOMPARE(marked(), (QStringList{"LB LP-1", "LB LP-2"}));
    } else {
        QVERIFY(offBefore);
        QVERIFY(onAfterClick);
        QVERIFY(offAfterPrint);
        // LP-2 is neither marked nor taken off the list, so tagging one row leaves the others
        // alone. The mark is set also when the result was only shown.
        QCOMPARE(marked(), QStringList{"LB LP-1"});
        QCOMPARE(listAfter, QStringList{"LP-2"});
    }
    if (viewMode == 0) {
        // Shown to the nurse, not printed.
        QCOMPARE(viewerShowed, (QStringList{"SANTOS, BABY BOY CRUZ", "", "AP-1", "CS-P1", "LP-1"}));
        QCOMPARE(prints.files.size(), 0);
        return;
    }
    // Printed at once on the laboratory's template, one print-out per request.
    QCOMPARE(prints.files.size(), calls);
    const QString first = prints.text(0);
    QVERIFY2(first.contains(QStringLiteral("LABORATORY RESULT")) && first.contains(QStringLiteral("SANTOS, BABY BOY")),
             qPrintable(first));
    // Exam and value must stand on the same line, which a search of the whole text for each of
    // them would not prove.
    QCOMPARE(linesWith(first, {QStringLiteral("HEMOGLOBIN"), QStringLiteral("15.2")}), 1);
    QCOMPARE(linesWith(first, {QStringLiteral("HEMATOCRIT"), QStringLiteral("0.47")}), 1);
    // The glucose belongs to the other request, so a print-out that mixed the two would fail here.
    QVERIFY(!first.contains(QStringLiteral("GLUCOSE")));
    if (all) {
        const QString second = prints.text(1);
        QVERIFY(second.contains(QStringLiteral("REYES, BABY GIRL")));
        QCOMPARE(linesWith(second, {QStringLiteral("BLOOD GLUCOSE"), QStringLiteral("3.1")}), 1);
    }
}

void tst_AutoPrint::printAllFromTheAlertToTheLastResult()
{
    // Three x-rays (the last of a baby whose name has an apostrophe, with an
    // exam name of 2 000 characters), a laboratory request verified far ahead.
    queue(QStringLiteral("XR"), QStringLiteral("XP-1"), QStringLiteral("AP-1"), QStringLiteral("BABYGRAM"),
          QStringLiteral("2024-03-06 08:00"));
    queue(QStringLiteral("XR"), QStringLiteral("XP-2"), QStringLiteral("AP-2"), QStringLiteral("CHEST AP"),
          QStringLiteral("2024-03-06 08:05"));
    queue(QStringLiteral("XR"), QStringLiteral("XP-3"), QStringLiteral("AP-3"), longExam(),
          QStringLiteral("2024-03-06 08:10"));
    // The laboratory row makes tab 0 the first page, and it leaves the window a tab to go to once
    // the x-rays are printed.
    queue(QStringLiteral("LB"), QStringLiteral("LP-3"), QStringLiteral("AP-3"), longExam(),
          QStringLiteral("2099-12-31 10:00"));
    Station station;
    mainwindow::mdiOrMenu &main = station.main;
    QVERIFY(station.alert());

    Prints prints;
    MessageRecorder messages;
    QStringList labList, xrayPatients, xrayExams, xrayDates;
    QList<bool> tabsAfterFirst;
    int tabAfterFirst = -1, tabAfterLab = -1;
    QPair<int, int> barAfterFirst;
    bool hiddenAfterFirst = false, monitorStopped = false;
    // The counts taken in the script are relative to the three x-rays printed before, so they hold
    // only if that first run made three files.
    int labPrints = 0;
    {
        AutoPrintRun run([&](frmAutoPrint *w) {
            monitorStopped = !main.tmrComm->isActive() && !main.tmrButton->isActive();
            nursingtest::screenshot(w, QStringLiteral("autoprint-laboratory"));
            labList << w->grdResults->TextMatrix(1, 1) << w->grdResults->TextMatrix(1, 2)
                    << w->grdResults->TextMatrix(1, 3);
            nursingtest::clickTab(w->tabViewResults, 1);
            nursingtest::screenshot(w, QStringLiteral("autoprint-xray"));
            xrayPatients = column(w->mshflexRadiology[0], 1);
            xrayExams = column(w->mshflexRadiology[0], 2);
            xrayDates = column(w->mshflexRadiology[0], 3);
            // Set before the click, because label and bar show their progress only during the run
            // and are hidden again when the click returns.
            prints.watch(w->lblXray, w->pbarXray);
            testing::click(w->cmdXrayPrintAll);
            // The click returns after the whole run, so these are the tabs with the x-rays gone
            // and the laboratory request still waiting.
            tabsAfterFirst = enabledTabs(w);
            tabAfterFirst = w->tabViewResults->Tab();
            barAfterFirst = qMakePair(w->pbarXray->value(), w->pbarXray->maximum());
            hiddenAfterFirst = !w->lblXray->isVisible() && !w->pbarXray->isVisible();
            // Two more x-rays come in; the laboratory print reloads every list.
            queue(QStringLiteral("XR"), QStringLiteral("XP-1"), QStringLiteral("AP-1"), QStringLiteral("BABYGRAM"));
            // Both results were marked in the first run; queued again they are new rows, and that
            // is why marked() lists each of them twice at the end.
            queue(QStringLiteral("XR"), QStringLiteral("XP-2"), QStringLiteral("AP-2"), QStringLiteral("CHEST AP"));
            // The laboratory print is left out of the notes, so entries 0 to 2 belong to the first
            // x-ray run and entries 3 and 4 to the second.
            prints.watch(nullptr, nullptr);
            clickRow(w->grdResults, 1);
            testing::click(w->cmdPrint);
            labPrints = int(prints.files.size()) - 3;
            // The laboratory list is now empty, so the reload that brings in the new x-rays also
            // moves the nurse to their tab.
            tabAfterLab = w->tabViewResults->Tab();
            prints.watch(w->lblXray, w->pbarXray);
            // This takes the last results, and the window closes itself. The script must not touch
            // the window after this click, so it ends here.
            testing::click(w->cmdXrayPrintAll);
        });
        QVERIFY(testing::click(main.cmdCommunication));
        QVERIFY(run.m_everShown);
    }
    QVERIFY(monitorStopped);
    // The lists as the nurse read them.
    QCOMPARE(labList, (QStringList{"O'NEIL, BABY BOY", longExam(), "12/31/2099 10:00:00 AM"}));
    QCOMPARE(xrayPatients, (QStringList{"SANTOS, BABY BOY CRUZ", "REYES, BABY GIRL", "O'NEIL, BABY BOY"}));
    QCOMPARE(xrayExams, (QStringList{"BABYGRAM", "CHEST AP", longExam()}));
    // The lists show the examination's date and time on a 12-hour clock: 14:30 is 02:30:00 PM. The
    // laboratory list shows the date of verification in the same form.
    QCOMPARE(xrayDates, (QStringList{"03/05/2024 07:00:00 AM", "03/05/2024 02:30:00 PM", "03/05/2024 08:45:00 PM"}));
    // The first run: status and progress at each print, then the laboratory tab.
    QCOMPARE(prints.status.mid(0, 3),
             (QStringList{"Printing :  SANTOS, BABY BOY CRUZ's BABYGRAM result.",
                          "Printing :  REYES, BABY GIRL's CHEST AP result.",
                          "Printing :  O'NEIL, BABY BOY's " + longExam() + " result."}));
    // The bar is moved on before each print, so the first print already sees 1 of 3 and the last 3
    // of 3.
    QCOMPARE(prints.progress.mid(0, 3), (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // The bar keeps its full value while hidden, which makes the restart of the second run at {1,
    // 2} worth checking.
    QCOMPARE(barAfterFirst, qMakePair(3, 3));
    QVERIFY(hiddenAfterFirst);
    QCOMPARE(tabsAfterFirst, (QList<bool>{true, false, false, false}));
    QCOMPARE(tabAfterFirst, 0);
    // The laboratory print left its tab; the new x-rays' tab was selected.
    QCOMPARE(labPrints, 1);
    QCOMPARE(tabAfterLab, 1);
    // The second run started again from 0.
    QCOMPARE(prints.progress.mid(3), (QList<QPair<int, int>>{{1, 2}, {2, 2}}));
    // The order is that of queuing: three x-rays, the laboratory request, and then the two x-rays
    // that came in later.
    QCOMPARE(marked(), (QStringList{"XR XP-1", "XR XP-2", "XR XP-3", "LB LP-3", "XR XP-1", "XR XP-2"}));
    // Nothing left: told, the window closed, the monitor running again; its
    // poll finds nothing, so the alert and its blink go.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No results are available for printing.")});
    QVERIFY(main.tmrComm->isActive());
    QVERIFY(!main.tmrButton->isActive());
    QVERIFY(!station.alert());
    // Asked of the server itself, so an alert that went away for another reason would not pass.
    QCOMPARE(waitingOnMonitor(), 0);

    // Each print-out read back against its row.
    QCOMPARE(prints.files.size(), 6);
    // In the order of the prints: files 0 to 2 are the first x-ray run, 3 is the laboratory
    // request, 4 and 5 are the second run.
    const QStringList xrayPatient{"SANTOS, BABY BOY CRUZ", "REYES, BABY GIRL", "O'NEIL, BABY BOY"};
    const QStringList reading{"Tube tip at T2 for Santos.", "Clear lungs for Reyes.", "Normal heart size for O'Neil."};
    for (int i = 0; i < 3; ++i) {
        const QString text = prints.text(i);
        QVERIFY2(text.contains(QStringLiteral("X-RAY SECTION")) && text.contains(xrayPatient[i]) &&
                     text.contains(reading[i]),
                 qPrintable(text));
        // Each reading may appear only on its own patient's print-out.
        for (int j = 0; j < 3; ++j)
            if (j != i)
                QVERIFY(!text.contains(reading[j]));
    }
    // All 333 whole words must come back in order, so a name cut off or losing a line where it
    // wraps is noticed.
    QCOMPARE(numbered(prints.text(2)), numbered(longExam()));
    const QString lab = prints.text(3);
    QVERIFY2(lab.contains(QStringLiteral("O'NEIL, BABY BOY")), qPrintable(lab));
    QCOMPARE(linesWith(lab, {QStringLiteral("TOTAL BILIRUBIN"), QStringLiteral("190")}), 1);
    QVERIFY(prints.text(4).contains(QStringLiteral("Tube tip at T2 for Santos.")));
    QVERIFY(prints.text(5).contains(QStringLiteral("Clear lungs for Reyes.")));
}

void tst_AutoPrint::printTaggedOfTheLastXrayStaysOnItsTab()
{
    queue(QStringLiteral("XR"), QStringLiteral("XP-2"), QStringLiteral("AP-2"), QStringLiteral("CHEST AP"));
    // Keeps the window open after the only x-ray is printed; with nothing left at all it would
    // close and tell the nurse.
    queue(QStringLiteral("US"), QStringLiteral("UP-1"), QStringLiteral("AP-2"), QStringLiteral("CRANIAL ULTRASOUND"));
    Prints prints;
    MessageRecorder messages;
    int tab = -1;
    QList<bool> tabs;
    bool open = false, offAfter = false;
    int ultrasoundRows = 0;
    const bool shown = openAutoPrint([&](frmAutoPrint *w) {
        QCOMPARE(w->tabViewResults->Tab(), 1);
        QVERIFY(!w->cmdPrintTag->isEnabled());
        clickRow(w->mshflexRadiology[0], 1);
        // The ultrasound row leaves too, unseen by this window until a full reload.
        admin().Execute(QStringLiteral("UPDATE station.tbnurseresultautoprint SET printeddate = localtimestamp "
                                       "WHERE department = 'US'"));
        testing::click(w->cmdPrintTag);
        // The x-ray tab stays selected although it is now disabled. Print Tagged does not move the
        // nurse to another tab, unlike the Print All run that empties its list.
        tab = w->tabViewResults->Tab();
        tabs = enabledTabs(w);
        open = w->isVisible();
        offAfter = !w->cmdPrintTag->isEnabled();
        // The count includes the header, so 2 means that the one ultrasound row is still listed
        // although the server has it as printed.
        ultrasoundRows = w->mshflexRadiology[2]->Rows();
    });
    QVERIFY(shown);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(tab, 1);
    QCOMPARE(tabs, (QList<bool>{false, false, false, true}));
    QVERIFY(open);
    QVERIFY(offAfter);
    QCOMPARE(ultrasoundRows, 2);  // the ultrasound list as it was
    // The second mark is the one the script set itself; only XP-2 was marked by the window.
    QCOMPARE(marked(), (QStringList{"XR XP-2", "US UP-1"}));
    QCOMPARE(prints.files.size(), 1);
    QVERIFY(prints.text(0).contains(QStringLiteral("Clear lungs for Reyes.")));
}

void tst_AutoPrint::datesShowWholeAndOtherTextsTheirFirst19Characters()
{
    // A list procedure of a department that sends its dates as text.
    StandIn text(QStringLiteral("sp_nurse_get_labautoprint"), QStringLiteral("text"), QStringLiteral(
        "CREATE FUNCTION station.sp_nurse_get_labautoprint(p_station text) RETURNS TABLE (\"Patient Name\" text, "
        "\"Examination\" text, \"Date Verified\" text, \"Charge Slip\" text, \"Request No.\" text, \"Adm. No.\" text) "
        "LANGUAGE sql AS $$ VALUES ('SANTOS, BABY BOY CRUZ', 'HEMOGLOBIN', '2024-03-06 14:05:09', 'CS-P1', 'LP-1', "
        "'AP-1'), ('REYES, BABY GIRL', 'BLOOD GLUCOSE', 'VERIFIED BY THE PATHOLOGIST ON DUTY', 'CS-P2', 'LP-2', "
        "'AP-2'), ('REYES, BABY GIRL', 'BLOOD GLUCOSE', '3/7/2024', 'CS-P2', 'LP-2', 'AP-2') $$"));
    QStringList dates;
    QVERIFY(openAutoPrint([&](frmAutoPrint *w) { dates = column(w->grdResults, 3); }));
    // 14:05:09 becomes 02:05:09 PM. The sentence is no date and is cut after 19 characters, at
    // "PAT". 3/7/2024 is read month first and, having no time, shows midnight.
    QCOMPARE(dates, (QStringList{"03/06/2024 02:05:09 PM", "VERIFIED BY THE PAT", "03/07/2024 12:00:00 AM"}));
}

// In both cases the marking of the second of three results fails; the two rows differ in what
// becomes of the third.
void tst_AutoPrint::aFailedMarkingInPrintAll_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("markedAfter");
    QTest::addColumn<QStringList>("leftAfter");
    // The laboratory run stops at its error; a radiology print reports its
    // own and the run goes on.
    QTest::newRow("laboratory") << 0 << QStringList{"LB LP-1"} << QStringList{"LP-2", "LP-3"};
    QTest::newRow("x-ray") << 1 << QStringList{"XR XP-1", "XR XP-3"} << QStringList{"XP-2"};
}

void tst_AutoPrint::aFailedMarkingInPrintAll()
{
    QFETCH(int, tab);
    QFETCH(QStringList, markedAfter);
    QFETCH(QStringList, leftAfter);
    const QString department = tab == 0 ? QStringLiteral("LB") : QStringLiteral("XR");
    const QString prefix = tab == 0 ? QStringLiteral("LP-") : QStringLiteral("XP-");
    // The verified times run from 09:11 to 09:13, so the refused request lies in the middle, with
    // one result before it and one after it.
    for (int i = 1; i <= 3; ++i)
        queue(department, prefix + QString::number(i), QStringLiteral("AP-%1").arg(i), QStringLiteral("EXAM %1").arg(i),
              QStringLiteral("2024-03-06 09:1%1").arg(i));
    // Made after the rows are queued, though it would not stop the inserts either, as the trigger
    // acts on updates only. The refusal is lifted again when the test ends.
    FailingMark failing(prefix + QStringLiteral("2"));
    Prints prints;
    MessageRecorder messages;
    QStringList left;
    bool open = false;
    bool pointerNormal = false;
    QVERIFY(openAutoPrint([&](frmAutoPrint *w) {
        QCOMPARE(w->tabViewResults->Tab(), tab);
        testing::click(tab == 0 ? w->cmdAll : w->cmdXrayPrintAll);
        // Column 5 holds the request number in the laboratory list and in the radiology lists
        // alike, so one check serves both.
        left = column(tab == 0 ? w->grdResults : w->mshflexRadiology[0], 5);
        open = w->isVisible() && w->tabViewResults->Tab() == tab;
        // Read while the window is still open, to show that the error itself did not leave the
        // wait pointer on.
        pointerNormal = QApplication::overrideCursor() == nullptr;
    }));
    // One failure gives one message in both cases, also when the run goes on to the third result.
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(QStringLiteral("marking refused for the test")), qPrintable(messages.last().text));
    QCOMPARE(marked(), markedAfter);
    QCOMPARE(left, leftAfter);
    QVERIFY(open);
    QVERIFY(pointerNormal);
    // A result is printed before it is marked, so the refused one has its PDF too. The laboratory
    // run ends with two files because LP-3 is never reached; the x-ray run makes all three.
    QCOMPARE(prints.files.size(), tab == 0 ? 2 : 3);
}

// The entry for the program that holds several test classes, which is why no main is defined here.
// The result is the number of failed tests, 0 when all pass.
int RunAutoPrintTests(int argc, char **argv)
{
    tst_AutoPrint tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "results_autoprint.moc"
