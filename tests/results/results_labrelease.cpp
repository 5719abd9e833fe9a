// The laboratory's released results at the station, against the real
// server and inside the main window: the "L" alert opens the results not yet
// received, the nurse marks rows and records their receipt under a validated
// user; the menu lists what was received; both lists print. Runs after the
// other result pages' tests in the same program, on their session.

#include "ResultsTestTools.h"

#include "core/Globals.h"
#include "core/Twips.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/mainwindowdata.h"
#include "mainwindow/mdiOrMenu.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "results/Registrations.h"
#include "results/frmForLabRelease.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

#include <memory>

using mainwindow::mdiOrMenu;
using testing::MessageRecorder;

namespace {

using namespace resultstest;

// The message checks compare whole strings, so the space before the line breaks counts. This text
// belongs to the release window, which closes itself when it has nothing to list.
const QString kNoneWaiting =
    QStringLiteral("There are no new patients as of this moment. \n\nThis window will be closed.");
// The received window's wording for the same situation lacks the closing sentence, because that
// window stays open and empty.
const QString kNoneReceived = QStringLiteral("There are no new patients as of this moment.");
// The two spaces before DRA and the space before the full stop are part of the expected text and
// must stay as they are.
const QString kReceived = QStringLiteral("Results received  by DRA station .");
// init pins the server's clock to this moment, so receipt times can be compared for equality. It
// lies after the releases dated 12/17 and inside the December range given to the receiving report.
const QDateTime kNow(QDate(2026, 12, 17), QTime(10, 0));

// The 2 000-character examination: numbered words, so a lost or doubled piece shows.
QStringList longExamWords()
{
    // Each word has five characters and size adds six to count the joining space. After 333 words
    // size is 1998, still below 2000, so a 334th is added and the loop ends at 2004.
    QStringList words;
    for (int i = 1, size = 0; size < 2000; ++i) {
        words << QStringLiteral("e%1").arg(i, 4, 10, QLatin1Char('0'));
        size += 6;
    }
    return words;
}

QString longExam()
{
    // The joined words are 2003 characters long and the cut at 2000 falls inside the last one.
    // Word 334 starts at offset 1998, so only "e0" remains of it and 333 whole words precede it.
    return longExamWords().join(QLatin1Char(' ')).left(2000);
}

QStringList examWordsIn(const QString &text)
{
    // Only an "e" with exactly four digits standing as a whole word matches. Line breaks and
    // column spacing in a print-out therefore do not matter, the cut "e0" at the end of longExam
    // is passed over, and a word split across two lines would be missed and show up as lost.
    static const QRegularExpression word(QStringLiteral("\\be\\d{4}\\b"));
    QStringList out;
    for (auto it = word.globalMatch(text); it.hasNext();)
        out << it.next().captured();
    return out;
}

int count(const QString &sql, const QVariantList &values = {})
{
    // Reads the first field of the first row, so the query must yield a row; the callers use
    // count(*) or a one-row sequence read.
    return admin().Open(sql, values).Fields(0).toInt();
}

QString releaseId(const QString &labId)
{
    // The inserts give no releaseid, so a test has to read the value back after the rows exist. A
    // lookup by labid alone is enough because the test rows use each labid once. The cast to text
    // gives the form in which the grids and the acknowledgement calls carry it.
    return admin()
        .Open(QStringLiteral("SELECT releaseid::text FROM station.tbnurselabrelease WHERE labid = ?"), {labId})
        .Fields(0)
        .text();
}

// Three results wait at the station, in the order released (the last dated
// 12/31/2099, the second with a 2 000-character name); one waits at another
// station; one was received yesterday. Each names its laboratory request,
// whose results the laboratory holds; the same request number on another
// admission, and at another station, must stay as they are.
void resetReleases()
{
    // Runs before each test and again for each data row, so a receipt recorded by one cannot reach
    // the next. The release table is emptied completely, while the results and log rows are
    // deleted only where they carry this test's request prefix or remark.
    core::Connection &a = admin();
    a.Execute(QStringLiteral("DELETE FROM station.tbnurselabrelease"));
    a.Execute(QStringLiteral("DELETE FROM laboratory.tblabresult WHERE requestnum COLLATE \"C\" LIKE 'LRQ-%'"));
    a.Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks = 'PX Lab Results Received.'"));
    // The single placeholder takes the long examination name. LRQ-0 is the one row with a receipt,
    // which is why later counts of received rows expect 1 when nothing new was recorded.
    a.Execute(QStringLiteral(
                  "INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid, releasedate, "
                  "receivedby, receiveddate) VALUES "
                  "('HLR1', 'LR-1', 'LRQ-1', 'COMPLETE BLOOD COUNT', 'DRA', '2026-12-17 07:00', NULL, NULL), "
                  "('HLR2', 'LR-2', 'LRQ-2', ?, 'DRA', '2026-12-17 08:00', NULL, NULL), "
                  "('HLR3', 'LR-3', 'LRQ-3', 'BLOOD CULTURE', 'DRA', '2099-12-31 23:00', NULL, NULL), "
                  "('HLR1', 'LR-1', 'LRQ-8', 'URINALYSIS', 'ICU', '2026-12-17 07:30', NULL, NULL), "
                  "('HLR2', 'LR-2', 'LRQ-0', 'BLOOD TYPING', 'DRA', '2026-12-16 08:00', 'N01', '2026-12-16 09:00')"),
              {longExam()});
    // The first three rows belong to the three waiting releases. The last two are decoys: LRQ-2 on
    // admission LR-3 and LRQ-1 at station ICU share a request number with a waiting release, so an
    // update that matched on the number alone would mark them too. LRQ-0 and LRQ-8 get no result
    // row here.
    a.Execute(QStringLiteral(
        "INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, sortorder, "
        "resultdate, releasedate, stationid) VALUES "
        "('LR-1', 'LRQ-1', 'HE', 'HGB', 'HEMOGLOBIN', '160', 1, '2026-12-17 06:00', '2026-12-17 07:00', 'DRA'), "
        "('LR-2', 'LRQ-2', 'CH', 'GLU', 'BLOOD GLUCOSE', '3.1', 1, '2026-12-17 07:00', '2026-12-17 08:00', 'DRA'), "
        "('LR-3', 'LRQ-3', 'MB', 'BCS', 'BLOOD CULTURE', 'NO GROWTH', 1, '2026-12-17 07:30', '2026-12-17 08:30', "
        "'DRA'), "
        "('LR-3', 'LRQ-2', 'CH', 'BIL', 'TOTAL BILIRUBIN', '150', 1, '2026-12-17 07:00', '2026-12-17 08:00', 'DRA'), "
        "('LR-1', 'LRQ-1', 'HE', 'HCT', 'HEMATOCRIT', '0.5', 2, '2026-12-17 06:00', '2026-12-17 07:00', 'ICU')"));
}

// The acknowledgement procedure wrapped for a test: each call's values are
// kept in call order, and the call numbered failAt (from 1) fails. The
// number comes from a sequence, so a rolled-back call still counts.
class AcknowledgementCalls {
public:
    // With the default 0 no call fails, because the sequence starts at 1. The object must be
    // created before the click under test and must outlive it, since the wrapper stands in the
    // real procedure's place only during its lifetime.
    explicit AcknowledgementCalls(int failAt = 0)
    {
        core::Connection &a = admin();
        a.Execute(QStringLiteral("CREATE TABLE public.tst_labreceipt_calls (n integer, args text[])"));
        a.Execute(QStringLiteral("CREATE SEQUENCE public.tst_labreceipt_seq"));
        // A PostgreSQL function runs with its caller's rights unless declared otherwise, so the
        // nurse's role itself needs leave to write the call table and to advance the sequence.
        a.Execute(QStringLiteral("GRANT SELECT, INSERT ON public.tst_labreceipt_calls TO nurse_station"));
        a.Execute(QStringLiteral("GRANT USAGE, SELECT ON public.tst_labreceipt_seq TO nurse_station"));
        // The real procedure is moved aside first, which frees its name and signature for the
        // wrapper. The application then calls the wrapper without knowing it.
        a.Execute(QStringLiteral("ALTER FUNCTION station.savelabresultacknowledgement(text, text, text, text, text, "
                                 "text) RENAME TO savelabresultacknowledgement_tested"));
        // The arguments are stored before the possible failure and in the caller's transaction, so
        // a rollback removes them together with the receipt. The number drawn from the sequence is
        // not given back. With failAt 2, the first call passes through to the real procedure and
        // the second raises the error.
        a.Execute(QStringLiteral(
                      "CREATE FUNCTION station.savelabresultacknowledgement(a text, b text, c text, d text, e text, "
                      "f text) RETURNS void LANGUAGE plpgsql AS $$ DECLARE n integer := "
                      "nextval('public.tst_labreceipt_seq'); BEGIN "
                      "INSERT INTO public.tst_labreceipt_calls VALUES (n, ARRAY[a, b, c, d, e, f]); "
                      "IF n = %1 THEN RAISE EXCEPTION 'acknowledgement refused for the test'; END IF; "
                      "PERFORM station.savelabresultacknowledgement_tested(a, b, c, d, e, f); END $$")
                      .arg(failAt));
    }
    // Restoring in the destructor also covers a failed check, because QVERIFY and QCOMPARE leave
    // the test function by returning. Otherwise the next test would run against the wrapper.
    ~AcknowledgementCalls()
    {
        core::Connection &a = admin();
        // The wrapper has to go before the rename, since two functions with the same name and
        // argument types cannot exist in one schema.
        a.Execute(QStringLiteral("DROP FUNCTION station.savelabresultacknowledgement(text, text, text, text, text, text)"));
        a.Execute(QStringLiteral("ALTER FUNCTION station.savelabresultacknowledgement_tested(text, text, text, text, "
                                 "text, text) RENAME TO savelabresultacknowledgement"));
        a.Execute(QStringLiteral("DROP TABLE public.tst_labreceipt_calls"));
        a.Execute(QStringLiteral("DROP SEQUENCE public.tst_labreceipt_seq"));
    }
    // The calls that committed, in order, each its six values joined by "|".
    QStringList committed() const
    {
        // Ordered by the sequence number, which gives call order whatever order the table returns
        // its rows in. array_to_string leaves out nulls, so a null argument would show as a
        // shorter string with fewer bars.
        QStringList out;
        core::Recordset rs = admin().Open(
            QStringLiteral("SELECT array_to_string(args, '|') FROM public.tst_labreceipt_calls ORDER BY n"));
        for (; !rs.EOF_(); rs.MoveNext())
            out << rs.Fields(0).text();
        return out;
    }
    int made() const
    {
        // A new sequence already reports last_value 1 before its first use. is_called tells the
        // two states apart, so no call gives 0 and one call gives 1.
        return count(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM "
                                    "public.tst_labreceipt_seq"));
    }
};

// The validation dialog, when it shows where it must not: counted and cancelled.
class UnexpectedValidation : public QObject {
public:
    // Installed on the application object, the filter sees events of every widget in the main
    // thread, so the dialog is caught wherever it is created. It works for the lifetime of this
    // object only, which lets a test limit it with a block.
    UnexpectedValidation() { qApp->installEventFilter(this); }
    ~UnexpectedValidation() override { qApp->removeEventFilter(this); }
    int shown = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *d = qobject_cast<frmTransaction_UserValidation *>(watched)) {
                ++shown;
                // The dialog is rejected on the next turn of the event loop, after its show has
                // finished. Without this a modal dialog would wait for input and the test would
                // hang. Passing the dialog as context drops the call if it is destroyed first.
                QTimer::singleShot(0, d, [d] { d->reject(); });
            }
        }
        // The event is passed on, so the dialog really shows and behaves as usual until it is
        // cancelled.
        return false;
    }
};

QList<frmReportViewer *> viewers()
{
    // Visibility is required because a closed viewer may still exist while its deletion is
    // pending. The order of allWidgets is unspecified, so the tests first check that there is
    // exactly one viewer and then take index 0.
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::allWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

void closeAllViewers()
{
    for (frmReportViewer *v : viewers()) {
        // A viewer inside the work area is closed through its subwindow, so that the frame does
        // not stay behind empty. A viewer that stands alone is closed directly.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(v->parentWidget()))
            sub->close();
        else
            v->close();
    }
    // Deletions requested with deleteLater wait for the event loop. Sending them here removes the
    // closed windows before the caller goes on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPoint cellCentre(ui::FlexGrid *grid, int row, int col)
{
    // Grid rows count the header as row 0 while the model starts at the first data row, so grid
    // row 3 is model row 2. Columns have the same number in both. Scrolling comes first because
    // visualRect depends on the scroll position, and a cell out of sight could not be clicked.
    grid->scrollTo(grid->model()->index(row - 1, col));
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

// The nurse double-clicks a row on its patient's name (a click first sets the current cell).
bool doubleClickRow(frmForLabRelease *w, int row)
{
    // Column 3 holds the patient name only in the release grid; the received grid has no mark
    // column and holds it in column 2. The point is in viewport coordinates, so both clicks go to
    // the viewport and not to the grid itself.
    const QPoint at = cellCentre(w->grdNewPx, row, 3);
    return testing::click(w->grdNewPx->viewport(), at) && testing::doubleClick(w->grdNewPx->viewport(), at);
}

QStringList column(const ui::FlexGrid *grid, int col)
{
    // Starts at row 1 to leave out the header, so a grid with Rows() of 4 gives three entries. An
    // empty list keeps one blank row and gives a single empty string, not an empty list.
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, col);
    return out;
}

QString pdfOf(frmReportViewer *viewer, const QString &path)
{
    // Exports the document the viewer already holds and reads the text back from the file, so the
    // checks see what would be printed, line breaks and column spacing included.
    reports::ExportPdf(viewer->report()->document(), path);
    return pdfText(path);
}

} // namespace

// Qt Test calls initTestCase once and then init and cleanup around each test and each of its data
// rows. Every test therefore starts with fresh release rows, a pinned clock and a new main window.
// The tests act as the nurse through clickAlert and chooseReceivedList, and check the outcome in
// the grids, in the recorded messages and directly in the database.
class tst_LabRelease : public QObject {
    Q_OBJECT

    std::unique_ptr<mdiOrMenu> m_main;
    // Receives the exported PDFs and deletes itself with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;

    // The main window with the release parameter set, its "L" alert as the
    // monitor's check left it; its timers are left to the test.
    void openMainWindow()
    {
        // The parameter is set before the window is built and activated, so that it is already in
        // force when the activation decides about the alert. The database rows must be in place by
        // then as well.
        setParameter(QStringLiteral("EnableLabResultRelease"), true);
        m_main = std::make_unique<mdiOrMenu>();
        m_main->resize(1280, 1000);
        m_main->show();
        m_main->MDIForm_Activate();
        stopMonitors();
    }

    void stopMonitors()
    {
        // Called again after each handler that may start the timers. A timer firing while a test
        // waits in the event loop could change the alert behind its back; with both stopped, it
        // changes only where a test calls a handler.
        m_main->tmrLabResults->stop();
        m_main->tmrButton->stop();
    }

    // Asks the main window for the alert's state, not the button for its visibility, because a
    // button in the toolbar's overflow is not visible even when the alert is up.
    bool alertShown() const { return m_main->AlertShown(m_main->cmdLabHasResults); }

    // The nurse clicks the blinking "L".
    frmForLabRelease *clickAlert()
    {
        // Null is returned both when the alert is not up and when the click leaves no window open.
        // A test that expects null must therefore check alertShown first, as emptyAndFailedLists
        // does.
        if (!alertShown()) {
            qWarning("the alert is not up");
            return nullptr;
        }
        // Its click handler: on this executable's 800-pixel offscreen screen the alert lies in the toolbar's overflow.
        m_main->cmdLabHasResults_Click();
        stopMonitors();
        return results::LabReleaseWindow();
    }

    // The nurse chooses "List Of Patient Lab Result Received" in the menu.
    frmPatientLabResultReceived *chooseReceivedList()
    {
        m_main->MDIForm_Activate();
        stopMonitors();
        QAction *entry = m_main->Command(QStringLiteral("mnuListOfPatientLabResultReceived"));
        // The entry is triggered from code, so these checks stand in for the nurse seeing it in
        // the menu. Without them a hidden or disabled entry would not be reported as the cause.
        if (!entry || !entry->isVisible() || !entry->isEnabled()) {
            qWarning("the menu entry is not offered");
            return nullptr;
        }
        entry->trigger();
        return results::LabResultsReceivedWindow();
    }

    int subWindowsShowing(const char *className) const
    {
        int n = 0;
        // inherits also accepts derived classes, and the received window counts as a
        // frmForLabRelease. One window of each kind therefore gives 2, and 0 means that neither is
        // showing. The check for a null widget covers a subwindow whose content is already gone.
        for (QMdiSubWindow *sub : m_main->workArea->subWindowList())
            n += sub->isVisible() && sub->widget() && sub->widget()->inherits(className) ? 1 : 0;
        return n;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The window factories and the station code must be set before the first main window is
        // opened in init. The patients and admissions below are inserted once and stay for the
        // whole run; only the releases and results are renewed for each test.
        results::RegisterResultsWindows();
        core::StationCode = QStringLiteral("DRA");
        core::Connection &a = admin();
        // The doubled apostrophe stores O'NEIL, a name that would break a query built by pasting
        // text together. The empty middle name makes the composed name end in a space, as the grid
        // check expects.
        a.Execute(QStringLiteral(
            "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
            "('HLR1', 'O''NEIL', 'BABY BOY', '', 'M', '2026-12-15 04:00'), "
            "('HLR2', 'SANTOS', 'BABY GIRL', 'REYES', 'F', '2026-12-15 05:00'), "
            "('HLR3', 'UY', 'BABY BOY', 'TAN', 'M', '2026-12-16 06:00')"));
        a.Execute(QStringLiteral(
            "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) VALUES "
            "('LR-1', 'HLR1', '2026-12-15 04:30', 'NUR-1', 'HLR1', 'DRA'), "
            "('LR-2', 'HLR2', '2026-12-15 05:30', 'NICU-2', 'HLR2', 'DRA'), "
            "('LR-3', 'HLR3', '2026-12-16 06:30', 'NUR-3', 'HLR3', 'DRA')"));
    }

    void init()
    {
        // The order matters: opening the main window runs the check that raises the alert, so the
        // waiting rows, the clock and the sign-on have to be set before it.
        resetReleases();
        testing::TestDatabase::pinServerTime(kNow);
        core::IsSignedOn = true;
        openMainWindow();
    }

    void cleanup()
    {
        // Viewers go first because they may sit in the main window's work area. The main window
        // follows, then the pending deletions, so that no window of this test is found by the next
        // one. Qt Test runs cleanup after a failed test too, so the shared settings are restored
        // in that case as well.
        closeAllViewers();
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::IsSignedOn = false;
        testing::TestDatabase::pinServerTime(QDateTime());
        setParameter(QStringLiteral("EnableLabResultRelease"), false);
    }

    // What each list shows: the station's rows of its kind in the order
    // released, the fields in their columns, the last three kept hidden; the
    // long name and the far release among them.
    void listsShowTheStationsResultsOfTheirKind()
    {
        MessageRecorder messages;
        // Holds before any click because activating the main window in init has already looked for
        // waiting results.
        QVERIFY(alertShown());
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(qobject_cast<QMdiSubWindow *>(w->parentWidget())->mdiArea(), m_main->workArea);
        QCOMPARE(w->windowTitle(), QStringLiteral("Laboratory Result Release"));
        QCOMPARE(w->Frame1->title(), QStringLiteral("List of Patients"));
        QCOMPARE(w->lblLegend->text(), QStringLiteral("RESULT NOT YET RECEIVED"));
        QCOMPARE(w->lblLegend->palette().color(QPalette::Window), QColor(255, 192, 192));
        for (QPushButton *b : {w->cmdSelectAll, w->cmdPrintList, w->cmdAcknowledge, w->cmdRefresh, w->cmdClose})
            QVERIFY2(b->isVisible(), qPrintable(b->text()));
        QCOMPARE(messages.count(), 0);

        ui::FlexGrid *g = w->grdNewPx;
        QCOMPARE(g->Cols(), 10);
        QCOMPARE(g->Rows(), 4);
        const QStringList headers = {QString(), QStringLiteral("Hosp. No."), QStringLiteral("Adm. No."),
                                     QStringLiteral("Patient Name"), QStringLiteral("LabID"), QStringLiteral("LabExam"),
                                     QStringLiteral("Room No.")};
        // Widths are in twips. The expected value goes through pixels and back, so a width that is
        // not a whole number of pixels is compared with the same rounding the grid applied. The
        // three zeros are the hidden columns.
        const int widths[] = {350, 1100, 1100, 3000, 1500, 3000, 2500, 0, 0, 0};
        for (int c = 0; c < 10; ++c) {
            // Seven headers are listed, the first blank for the mark column, so columns 7 to 9
            // must have an empty header.
            QCOMPARE(g->TextMatrix(0, c), c < headers.size() ? headers.at(c) : QString());
            QCOMPARE(g->ColWidth(c), core::Twips(core::Px(widths[c])));
        }
        QCOMPARE(column(g, 0), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(column(g, 1), (QStringList{"HLR1", "HLR2", "HLR3"}));
        QCOMPARE(column(g, 2), (QStringList{"LR-1", "LR-2", "LR-3"}));
        // The first name ends in a space because that patient has no middle name. The composed
        // text is compared as it stands, untrimmed.
        QCOMPARE(column(g, 3), (QStringList{"O'NEIL, BABY BOY ", "SANTOS, BABY GIRL REYES", "UY, BABY BOY TAN"}));
        QCOMPARE(column(g, 4), (QStringList{"LRQ-1", "LRQ-2", "LRQ-3"}));
        QCOMPARE(column(g, 5), (QStringList{"COMPLETE BLOOD COUNT", longExam(), "BLOOD CULTURE"}));
        QCOMPARE(column(g, 6), (QStringList{"NUR-1", "NICU-2", "NUR-3"}));
        // Only the year is checked, which shows that the far release date arrived without tying
        // the test to a display format.
        QVERIFY2(column(g, 7).at(2).contains(QStringLiteral("2099")), qPrintable(column(g, 7).at(2)));
        // The hidden last column carries the release id, which is the fifth value of the
        // acknowledgement call for a marked row.
        QCOMPARE(column(g, 9), (QStringList{releaseId("LRQ-1"), releaseId("LRQ-2"), releaseId("LRQ-3")}));

        frmPatientLabResultReceived *r = chooseReceivedList();
        QVERIFY(r);
        QVERIFY(r->isVisible());
        QCOMPARE(r->windowTitle(), QStringLiteral("List of Patient Lab Result Received"));
        QCOMPARE(r->lblLegend->text(), QStringLiteral("RESULT RECEIVED"));
        QCOMPARE(r->lblLegend->palette().color(QPalette::Window), QColor(192, 255, 192));
        // The received window has no "Select All" button at all, so its pointer is null, while the
        // receive button exists and is only hidden. Code shared by the two windows must allow for
        // both cases.
        QVERIFY(!r->cmdSelectAll);
        QVERIFY(r->cmdAcknowledge->isHidden());
        for (QPushButton *b : {r->cmdPrintList, r->cmdRefresh, r->cmdClose})
            QVERIFY2(b->isVisible(), qPrintable(b->text()));
        ui::FlexGrid *rg = r->grdNewPx;
        QCOMPARE(rg->Cols(), 9);
        QCOMPARE(rg->Rows(), 2);
        const int receivedWidths[] = {1100, 1100, 3000, 1000, 2000, 1000, 0, 0, 0};
        // Without the mark column everything moves one place to the left: the header of column c
        // is headers.at(c + 1), LabID is in column 3 and the release id in column 8.
        for (int c = 0; c < 9; ++c) {
            QCOMPARE(rg->TextMatrix(0, c), c < 6 ? headers.at(c + 1) : QString());
            QCOMPARE(rg->ColWidth(c), core::Twips(core::Px(receivedWidths[c])));
        }
        QCOMPARE(rg->TextMatrix(1, 0), QStringLiteral("HLR2"));
        QCOMPARE(rg->TextMatrix(1, 3), QStringLiteral("LRQ-0"));
        QCOMPARE(rg->TextMatrix(1, 8), releaseId("LRQ-0"));
        QCOMPARE(messages.count(), 0);
        // The two are the work area's children, one of each.
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 2);
        QVERIFY(testing::click(r->cmdClose));
        // A closed window is destroyed later by the event loop, so the accessor returns null only
        // after some waiting.
        QVERIFY(waitFor([] { return !results::LabResultsReceivedWindow(); }));
        QVERIFY(testing::click(w->cmdClose));
        QVERIFY(waitFor([] { return !results::LabReleaseWindow(); }));
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 0);
    }

    // A list with nothing to show: the release window says so and never
    // shows (also when the alert was still up from the last check); the
    // received window says so and stays, empty. A failed read is reported
    // and opens nothing.
    void emptyAndFailedLists()
    {
        MessageRecorder messages;
        QVERIFY(alertShown());
        // Another workstation received them meanwhile.
        admin().Execute(QStringLiteral("UPDATE station.tbnurselabrelease SET receiveddate = '2026-12-17 09:00', "
                                       "receivedby = 'N01'"));
        int shows = 0;
        // Counts show events instead of looking at visibility afterwards, because a window that
        // appeared briefly and closed again would leave no other trace.
        struct ShowCounter : QObject {
            int *shows;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->inherits("frmForLabRelease"))
                    ++*shows;
                return false;
            }
        } counter;
        counter.shows = &shows;
        qApp->installEventFilter(&counter);
        QVERIFY(!clickAlert());
        qApp->removeEventFilter(&counter);
        QCOMPARE(messages.texts(), QStringList{kNoneWaiting});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(shows, 0);
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 0);
        // The click's own check puts the alert away.
        QVERIFY(!alertShown());

        messages.clear();
        // After the update above, the station's four rows all count as received and would fill the
        // received list. Removing them makes that list empty too.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurselabrelease"));
        frmPatientLabResultReceived *r = chooseReceivedList();
        QVERIFY(r);
        QCOMPARE(messages.texts(), QStringList{kNoneReceived});
        QVERIFY(r->isVisible());
        // The empty grid keeps its header and one blank row.
        QCOMPARE(r->grdNewPx->Rows(), 2);
        QCOMPARE(r->grdNewPx->TextMatrix(0, 2), QStringLiteral("Patient Name"));
        QCOMPARE(column(r->grdNewPx, 0), QStringList{QString()});
        // Its Refresh says so again and leaves it open.
        QVERIFY(testing::click(r->cmdRefresh));
        // One message came from opening the window and one from Refresh, counted since the last
        // clear.
        QCOMPARE(messages.count(), 2);
        QVERIFY(r->isVisible());
        QVERIFY(testing::click(r->cmdClose));
        QVERIFY(waitFor([] { return !results::LabResultsReceivedWindow(); }));

        // The list's procedure missing: reported, and no window opens.
        messages.clear();
        admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_get_labresult(text, text) RENAME TO "
                                       "nurse_get_labresult_gone"));
        // The result is kept and checked only after the procedure has its name back. A check that
        // failed in between would leave it renamed for the tests that follow.
        const bool opened = core::OpenWindow(QStringLiteral("frmPatientLabResultReceived"));
        admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_get_labresult_gone(text, text) RENAME TO "
                                       "nurse_get_labresult"));
        // OpenWindow returns true although the read failed, so its result does not tell whether a
        // window is open. That is checked separately through the accessor below.
        QVERIFY(opened);
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QStringLiteral("nurse_get_labresult")), qPrintable(messages.last().text));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("\n\nPlease notify your IT department.")));
        QVERIFY(!results::LabResultsReceivedWindow());
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 0);
    }

    // The marks: a double-click sets "X" and a second takes it away; "Select
    // All" marks every row and turns into "Unselect All", which clears them.
    // A second click of the alert brings the open window forward as it is;
    // Refresh reads again and the marks go.
    void marksAndTheOpenWindow()
    {
        MessageRecorder messages;
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        QVERIFY(doubleClickRow(w, 2));
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{QString(), "X", QString()}));
        QVERIFY(doubleClickRow(w, 2));
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{QString(), QString(), QString()}));
        // One row is marked before "Select All" is pressed. All three must end up marked, which
        // shows that the button sets the marks and does not flip them.
        QVERIFY(doubleClickRow(w, 3));
        QVERIFY(testing::click(w->cmdSelectAll));
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{"X", "X", "X"}));
        QCOMPARE(w->cmdSelectAll->text(), QStringLiteral("Unselect All"));
        QVERIFY(testing::click(w->cmdSelectAll));
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{QString(), QString(), QString()}));
        QCOMPARE(w->cmdSelectAll->text(), QStringLiteral("Select All"));
        // This mark is the trace to look for later: it survives if the alert only brings the
        // window forward and is lost if the list is read again.
        QVERIFY(doubleClickRow(w, 1));

        // A fourth result arrives; the nurse opens the received list over the
        // release window, then clicks the alert again.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, "
                                       "stationid, releasedate) VALUES ('HLR3', 'LR-3', 'LRQ-4', 'CRP', 'DRA', "
                                       "'2026-12-17 09:30')"));
        QVERIFY(chooseReceivedList());
        QVERIFY(alertShown());
        // The same pointer means that no second window was created. The grid still has three data
        // rows although a fourth result is now waiting.
        QCOMPARE(clickAlert(), w);
        QCOMPARE(m_main->workArea->activeSubWindow(), w->parentWidget());
        QCOMPARE(w->grdNewPx->Rows(), 4);
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{"X", QString(), QString()}));
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 2);
        QCOMPARE(messages.count(), 0);

        QVERIFY(testing::click(w->cmdRefresh));
        QCOMPARE(w->grdNewPx->Rows(), 5);
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{QString(), QString(), QString(), QString()}));
        // LRQ-4 was inserted last but stands before LRQ-3, because the list follows the release
        // date: 09:30 on 12/17/2026 comes before 12/31/2099.
        QCOMPARE(column(w->grdNewPx, 4), (QStringList{"LRQ-1", "LRQ-2", "LRQ-4", "LRQ-3"}));
    }

    // "&Received" without a mark asks for one and writes nothing; a
    // cancelled validation writes nothing, says nothing and keeps the marks.
    void nothingIsReceivedWithoutMarkOrValidation()
    {
        MessageRecorder messages;
        AcknowledgementCalls calls;
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        {
            // The block ends the watch before the second half of the test, where the validation
            // dialog is expected and gets its own answer.
            UnexpectedValidation unexpected;
            QVERIFY(testing::click(w->cmdAcknowledge));
            QCOMPARE(unexpected.shown, 0);
        }
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select atleast one Exam.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));

        messages.clear();
        QVERIFY(doubleClickRow(w, 1));
        QVERIFY(doubleClickRow(w, 3));
        // Counts the statements on the application's own connection. An unchanged number after the
        // click proves that a cancelled validation causes not even a read.
        const qint64 before = core::Db().counters().statements;
        // The answer is prepared before the click, because the dialog runs inside the click and
        // the test regains control only when it has closed.
        testing::cancelValidation();
        QVERIFY(testing::click(w->cmdAcknowledge));
        QCOMPARE(core::Db().counters().statements, before);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(calls.made(), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks = "
                                      "'PX Lab Results Received.'")),
                 0);
        // The one received row is LRQ-0 from the test data.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselabrelease WHERE receiveddate IS NOT NULL")),
                 1);
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{"X", QString(), "X"}));
        QCOMPARE(results::LabReleaseWindow(), w);
    }

    // Three marks, validated by N01: three acknowledgements in grid order,
    // one log row with the third row's admission, the message, and the window
    // closes with nothing left. Both records of each receipt agree, the alert
    // goes, the received list and the month's receiving report show them.
    void threeMarkedResultsAreReceived_data()
    {
        // Both ways of marking must lead to the same records, so the test runs once for each.
        QTest::addColumn<bool>("selectAll");
        QTest::newRow("double-clicked") << false;
        QTest::newRow("Select All") << true;
    }
    void threeMarkedResultsAreReceived()
    {
        QFETCH(bool, selectAll);
        MessageRecorder messages;
        AcknowledgementCalls calls;
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        if (selectAll) {
            QVERIFY(testing::click(w->cmdSelectAll));
        } else {
            for (int r = 1; r <= 3; ++r)
                QVERIFY(doubleClickRow(w, r));
        }
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{"X", "X", "X"}));
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->cmdAcknowledge));

        // Each entry reads admission, hospital number, laboratory id, department, release id and
        // user. Comparing the whole list checks the number of calls, their order and their values
        // at once.
        QCOMPARE(calls.committed(),
                 (QStringList{"LR-1|HLR1|LRQ-1|LB|" + releaseId("LRQ-1") + "|N01",
                              "LR-2|HLR2|LRQ-2|LB|" + releaseId("LRQ-2") + "|N01",
                              "LR-3|HLR3|LRQ-3|LB|" + releaseId("LRQ-3") + "|N01"}));
        core::Recordset log = admin().Open(QStringLiteral(
            "SELECT idnum, userid, stationid, transdate FROM station.tbstationlogs WHERE remarks = "
            "'PX Lab Results Received.'"));
        // The log gets one row for the whole receipt, not one for each result, and it carries the
        // admission of the last marked row.
        QCOMPARE(log.RecordCount(), 1);
        QCOMPARE(log.text(QStringLiteral("idnum")), QStringLiteral("LR-3"));
        QCOMPARE(log.text(QStringLiteral("userid")), QStringLiteral("N01"));
        QCOMPARE(log.text(QStringLiteral("stationid")), QStringLiteral("DRA"));
        // The second message comes from reading the list again after the receipt: nothing is left
        // for the station, so the window announces that and closes.
        QCOMPARE(messages.texts(), (QStringList{kReceived, kNoneWaiting}));
        QCOMPARE(messages.messages().first().title, QStringLiteral("Notification"));
        QVERIFY(waitFor([] { return !results::LabReleaseWindow(); }));
        QCOMPARE(subWindowsShowing("frmForLabRelease"), 0);

        // Received at the server's time by N01, on the release rows and on
        // the results of those requests of those admissions at the station only.
        core::Recordset rows = admin().Open(QStringLiteral(
            "SELECT labid, receivedby, receiveddate FROM station.tbnurselabrelease WHERE labid IN ('LRQ-1', "
            "'LRQ-2', 'LRQ-3') ORDER BY labid"));
        QCOMPARE(rows.RecordCount(), 3);
        for (; !rows.EOF_(); rows.MoveNext()) {
            QCOMPARE(rows.text(QStringLiteral("receivedby")), QStringLiteral("N01"));
            // Equality is possible because the clock is pinned; a time taken from the workstation
            // would differ.
            QCOMPARE(rows.Fields(QStringLiteral("receiveddate")).toDateTime(), kNow);
        }
        // Joins each row into one string so that a single comparison covers both the rows that
        // changed and those that did not. Joining with a null gives null in SQL, so missing values
        // are turned into "-". The date column here is spelled receivedate, in the release table
        // receiveddate.
        core::Recordset lab = admin().Open(QStringLiteral(
            "SELECT idnum || '/' || requestnum || '/' || stationid || '/' || coalesce(receivedby, '-') || '/' || "
            "coalesce(to_char(receivedate, 'MM/DD HH24:MI'), '-') FROM laboratory.tblabresult WHERE requestnum COLLATE \"C\" LIKE "
            "'LRQ-%' ORDER BY idnum, requestnum, stationid"));
        QStringList labRows;
        for (; !lab.EOF_(); lab.MoveNext())
            labRows << lab.Fields(0).text();
        QCOMPARE(labRows, (QStringList{"LR-1/LRQ-1/DRA/N01/12/17 10:00", "LR-1/LRQ-1/ICU/-/-",
                                       "LR-2/LRQ-2/DRA/N01/12/17 10:00", "LR-3/LRQ-2/DRA/-/-",
                                       "LR-3/LRQ-3/DRA/N01/12/17 10:00"}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselabrelease WHERE labid = 'LRQ-8' AND "
                                      "receiveddate IS NULL")),
                 1);

        // The receipt itself does not clear the alert. It goes at the monitor's next check, which
        // is called by hand here because the timers are stopped.
        QVERIFY(alertShown());
        m_main->tmrLabResults_Timer();
        QVERIFY(!alertShown());

        messages.clear();
        frmPatientLabResultReceived *r = chooseReceivedList();
        QVERIFY(r);
        // LRQ-0 comes first because it was released the day before the others.
        QCOMPARE(column(r->grdNewPx, 3), (QStringList{"LRQ-0", "LRQ-1", "LRQ-2", "LRQ-3"}));
        QCOMPARE(messages.count(), 0);

        // The month's receiving report, as the reports menu opens it.
        modGlobals::OpenReport(QStringLiteral("\\Reports\\LabResultReceivingReport.rpt"),
                               {QStringLiteral("12/01/2026"), QStringLiteral("12/31/2026"), QStringLiteral("DRA")});
        const QString pdf = m_dir.filePath(QStringLiteral("receiving.pdf"));
        reports::ExportPdf(modGlobals::CurrentReport->document(), pdf);
        // The report is held in a global, so it is let go once exported and does not outlive this
        // test.
        modGlobals::CurrentReport.reset();
        QStringList lines;
        // Keeps the lines that name a request and reduces their spacing to single blanks, so the
        // expected text does not depend on column positions.
        for (const QString &line : pdfText(pdf).split(QLatin1Char('\n')))
            if (line.contains(QStringLiteral("LRQ-")))
                lines << line.simplified();
        // The report names examinations as the laboratory's results do, HEMOGLOBIN and not
        // COMPLETE BLOOD COUNT. LRQ-0 was received in the same month but has no result row, so it
        // is not among the three lines.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines.at(0).contains(QStringLiteral("LR-1 O'NEIL, BABY BOY LRQ-1 HEMOGLOBIN REYES, ANA")),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY2(lines.at(1).contains(QStringLiteral("LR-2 SANTOS, BABY GIRL REYES LRQ-2 BLOOD GLUCOSE")),
                 qPrintable(lines.at(1)));
        QVERIFY2(lines.at(2).contains(QStringLiteral("LR-3 UY, BABY BOY TAN LRQ-3 BLOOD CULTURE")),
                 qPrintable(lines.at(2)));
    }

    // A fault at the second acknowledgement: nothing is recorded, no log
    // row, no success message; the error is shown and the marks stay.
    void aFailedAcknowledgementRecordsNothing()
    {
        MessageRecorder messages;
        AcknowledgementCalls calls(2);
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        QVERIFY(testing::click(w->cmdSelectAll));
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->cmdAcknowledge));
        // The first call passed, the second failed and the third was not attempted. The next check
        // shows that the first was rolled back with it, so the receipts of one click share a
        // transaction.
        QCOMPARE(calls.made(), 2);
        QCOMPARE(calls.committed(), QStringList());
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("acknowledgement refused for the test\n\nPlease notify your IT department.")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselabrelease WHERE receiveddate IS NOT NULL")),
                 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM laboratory.tblabresult WHERE requestnum COLLATE \"C\" LIKE 'LRQ-%' AND "
                                      "receivedate IS NOT NULL")),
                 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks = "
                                      "'PX Lab Results Received.'")),
                 0);
        QCOMPARE(results::LabReleaseWindow(), w);
        // The window stays open with its marks, so the nurse can try again without choosing the
        // rows anew.
        QCOMPARE(column(w->grdNewPx, 0), (QStringList{"X", "X", "X"}));
        QVERIFY(alertShown());
    }

    // The procedure on its own: it refuses an employee not validated here, a
    // release that is not the admission's and another department; a result
    // received already keeps its first receipt.
    void acknowledgementProcedureRules_data()
    {
        // Each row changes one value of a valid call and names a part of the expected error text.
        // An empty refusal means that the call must succeed.
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("labId");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("signed-on employee") << "LR-1" << "LRQ-1" << "LB" << "N01" << "";
        QTest::newRow("employee not validated here") << "LR-1" << "LRQ-1" << "LB" << "C01"
                                                     << "validated at this workstation";
        QTest::newRow("no employee") << "LR-1" << "LRQ-1" << "LB" << "" << "validated at this workstation";
        QTest::newRow("another admission's release") << "LR-2" << "LRQ-1" << "LB" << "N01" << "is not on admission";
        QTest::newRow("another laboratory id") << "LR-1" << "LRQ-2" << "LB" << "N01" << "is not on admission";
        QTest::newRow("another department") << "LR-1" << "LRQ-1" << "XR" << "N01" << "Only laboratory results";
    }
    void acknowledgementProcedureRules()
    {
        QFETCH(QString, idNum);
        QFETCH(QString, labId);
        QFETCH(QString, department);
        QFETCH(QString, user);
        QFETCH(QString, refusal);
        // The hospital number and the release id always belong to LRQ-1. Changing the admission or
        // the laboratory id therefore makes the values disagree with the release they point to.
        const QVariantList values = {idNum, QStringLiteral("HLR1"), labId, department, releaseId("LRQ-1"), user};
        QString error;
        try {
            core::Db().ExecProc(QStringLiteral("Station..SaveLabResultAcknowledgement"), values);
        } catch (const core::DbError &e) {
            error = e.description();
        }
        // Adds the received rows of both tables: 2 means the release and its one matching result,
        // 0 means that neither was touched. The ICU result with the same request number would
        // raise the sum to 3 if it were marked too.
        const int received =
            count(QStringLiteral("SELECT count(*) FROM station.tbnurselabrelease WHERE labid = 'LRQ-1' AND "
                                 "receiveddate IS NOT NULL")) +
            count(QStringLiteral("SELECT count(*) FROM laboratory.tblabresult WHERE requestnum = 'LRQ-1' AND "
                                 "receivedate IS NOT NULL"));
        if (refusal.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(received, 2);
            // Again later, by another hand: the first receipt stays.
            testing::TestDatabase::pinServerTime(kNow.addSecs(3600));
            core::Db().ExecProc(QStringLiteral("Station..SaveLabResultAcknowledgement"), values);
            // The clock now stands at 11:00, so finding 10:00 shows that the second call was
            // accepted but did not overwrite the first receipt.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselabrelease WHERE labid = 'LRQ-1' AND "
                                          "receiveddate = '2026-12-17 10:00'")),
                     1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM laboratory.tblabresult WHERE requestnum = 'LRQ-1' "
                                          "AND receivedate = '2026-12-17 10:00'")),
                     1);
        } else {
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QCOMPARE(received, 0);
        }
    }

    // "&Print List" opens the template with the station and the window's
    // kind under the one caption; the print-out reads the rows itself.
    void printListOfEachWindow()
    {
        MessageRecorder messages;
        frmForLabRelease *w = clickAlert();
        QVERIFY(w);
        QVERIFY(testing::click(w->cmdPrintList));
        QList<frmReportViewer *> shown = viewers();
        QCOMPARE(shown.size(), 1);
        // The name is compared in lower case and without its folder, so neither the letter case
        // nor the place of the template matters.
        QCOMPARE(QFileInfo(shown[0]->report()->fileName()).fileName().toLower(),
                 QStringLiteral("labresultpatientlistforrelease.rpt"));
        // The second value selects the kind of list: "1" for results not yet received, "2" for
        // those received.
        QCOMPARE(reportValues(*shown[0]->report()), (QStringList{"DRA", "1"}));
        QCOMPARE(shown[0]->windowTitle(), QStringLiteral("List of Patient for Laboratory Result Release."));
        const QString text = pdfOf(shown[0], m_dir.filePath(QStringLiteral("release.pdf")));
        QVERIFY2(text.contains(QStringLiteral("RESULT NOT YET RECEIVED")), qPrintable(text));
        static const QRegularExpression releaseRow(QStringLiteral("\\bHLR\\d"));
        // A wrapped examination name spreads over several lines, but only the line with the
        // hospital number counts as a row. That keeps the number at three despite the long name.
        QStringList rows;
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.contains(releaseRow))
                rows << line.simplified();
        QCOMPARE(rows.size(), 3);
        QVERIFY2(rows[0].startsWith(QStringLiteral("HLR1 LR-1 O'NEIL, BABY BOY LRQ-1 COMPLETE BLOOD COUNT NUR-1 "
                                                   "12/17/2026 07:00 AM")),
                 qPrintable(rows[0]));
        // Compared only as far as the start of the patient's name, because the long examination
        // name changes how the rest of this row is broken into lines.
        QVERIFY2(rows[1].startsWith(QStringLiteral("HLR2 LR-2 SANTOS, BABY GIRL")), qPrintable(rows[1]));
        QVERIFY2(rows[2].startsWith(QStringLiteral("HLR3 LR-3 UY, BABY BOY TAN LRQ-3 BLOOD CULTURE NUR-3 "
                                                   "12/31/2099 11:00 PM")),
                 qPrintable(rows[2]));
        // Compares the 333 whole words of the stored name with those printed, in order. A piece
        // lost or printed twice at a line or page break would make the lists differ.
        QCOMPARE(examWordsIn(text), longExamWords().mid(0, examWordsIn(longExam()).size()));
        QVERIFY(!text.contains(QStringLiteral("LRQ-0")));
        QVERIFY(!text.contains(QStringLiteral("LRQ-8")));
        QVERIFY(text.contains(QStringLiteral("Total: 3 results")));
        // The first viewer must be gone before the second print, since viewers() is expected to
        // find exactly one again.
        closeAllViewers();

        frmPatientLabResultReceived *r = chooseReceivedList();
        QVERIFY(r);
        QVERIFY(testing::click(r->cmdPrintList));
        shown = viewers();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(reportValues(*shown[0]->report()), (QStringList{"DRA", "2"}));
        QCOMPARE(shown[0]->windowTitle(), QStringLiteral("List of Patient for Laboratory Result Release."));
        const QString received = pdfOf(shown[0], m_dir.filePath(QStringLiteral("received.pdf")));
        QVERIFY2(received.contains(QStringLiteral("RESULT RECEIVED")), qPrintable(received));
        QVERIFY(!received.contains(QStringLiteral("NOT YET")));
        // This text keeps the spacing of the print-out, so the pattern allows one or more blanks
        // between columns. The release time is followed by the receipt time.
        static const QRegularExpression receivedRow(
            QStringLiteral("HLR2 +LR-2 +SANTOS, BABY GIRL REYES +LRQ-0 +BLOOD TYPING +NICU-2 +12/16/2026 08:00 AM "
                           "+12/16/2026 09:00 AM"));
        QVERIFY2(received.contains(receivedRow), qPrintable(received));
        QVERIFY(!received.contains(QStringLiteral("LRQ-1")));
        QCOMPARE(messages.count(), 0);
    }
};

int RunLabReleaseTests(int argc, char **argv)
{
    // The tests build widgets, so the caller must already have created the QApplication. The
    // result is 0 when all tests passed, which lets the calling program combine it with those of
    // its other test classes.
    tst_LabRelease tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "results_labrelease.moc"
