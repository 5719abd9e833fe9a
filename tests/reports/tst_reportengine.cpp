// Opening, printing, viewing and exporting reports: the value rules of
// OpenReport, direct printing, both viewers, PDF and spreadsheet export, the
// group tree and what a template may do with the database.

#include "ReportTestTools.h"

#include "core/Globals.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

using modGlobals::CurrentReport;
using testing::MessageRecorder;
using testing::TestDatabase;
using namespace reporttest;

namespace {

// Drives the report engine end to end: templates are written to disk, opened with values, and
// judged by page text, by PDFs read back with command-line tools, or by the viewer windows. A
// typical test calls OpenReport, sometimes OpenSubreport, then ShowReport or document(), with
// CurrentReport carrying the report from one call to the next. initTestCase prepares the database
// and the shared templates once. Printer hook, MDI provider, print switch and pinned server time
// are global, so cleanup puts them back after each test.
const QByteArray ThreeFields = R"({
  "title": "Three fields",
  "parameters": [ { "name": "First" }, { "name": "Second" }, { "name": "Third" } ],
  "queries": [ { "name": "echo", "sql": "SELECT :Third::text AS third, count(*) AS logs FROM station.tbstationlogs" } ],
  "page_header": [ [ { "text": "{HospitalName}", "align": "center", "bold": true } ],
                   [ { "text": "{HospitalAddress}", "align": "center" } ] ],
  "report_header": [ [ { "text": "A=[{param:First}] B=[{param:Second}] C=[{param:Third}] Q=[{field:echo.third}]" } ] ],
  "report_footer": [ { "subreport": "Notes" } ],
  "subreports": {
    "Notes": { "parameters": [ { "name": "Who" }, { "name": "Count", "type": "number" } ],
               "report_header": [ [ { "text": "Notes for [{param:Who}] {param:Count|#,##0.00}" } ] ] }
  },
  "page_footer": [ [ { "text": "Page {PageNumber} of {TotalPages}", "align": "right" } ] ]
})";

// Forty days, three rows a day, a page per day.
const QByteArray Days = R"({
  "title": "Days",
  "page": { "size": "A4", "margins": [10, 10, 10, 10] },
  "parameters": [ { "name": "From", "type": "date" } ],
  "queries": [ { "name": "rows", "sql": [
      "SELECT d::date AS day, n, (n * 1000.5)::numeric(18,4) AS amount, 'row ' || n AS label",
      "  FROM generate_series(:From::date, :From::date + 39, interval '1 day') d, generate_series(1, 3) n",
      " ORDER BY 1, 2" ] } ],
  "page_header": [ [ { "text": "DAILY LIST", "bold": true } ] ],
  "detail": { "query": "rows", "columns": [
      { "title": "Day", "value": "{field:day|mm/dd/yyyy}", "w": 30 },
      { "title": "No.", "value": "{field:n}", "w": 15, "align": "right" },
      { "title": "Amount", "value": "{field:amount|#,##0.00}", "w": 35, "align": "right" },
      { "title": "Label", "value": "{field:label}", "w": 40 } ] },
  "groups": [ { "key": "{field:day|mm/dd/yyyy}", "label": "{field:day|mmmm dd, yyyy}", "new_page": true,
                "header": [ [ { "text": "Day {field:day|mmmm dd, yyyy}", "bold": true } ] ],
                "footer": [ [ { "text": "Day total {sum:amount|#,##0.00} in {count} rows" } ] ] } ],
  "report_footer": [ [ { "text": "Grand total {sum:amount|#,##0.00}" } ] ],
  "page_footer": [ [ { "text": "Page {PageNumber} of {TotalPages}", "align": "right" } ] ]
})";

// A subreport whose query refuses a Null value, placed on every detail row.
const QByteArray Guarded = R"({
  "title": "Guarded",
  "parameters": [ { "name": "Rows", "type": "number" } ],
  "queries": [ { "name": "rows", "sql": "SELECT n FROM generate_series(1, :Rows::int) n ORDER BY n" } ],
  "detail": { "query": "rows", "columns": [ { "title": "No.", "value": "{field:n}", "w": 20 } ] },
  "report_footer": [ { "subreport": "Needs" } ],
  "groups": [ { "key": "{field:n}", "footer": [ { "subreport": "Needs" } ] } ],
  "subreports": {
    "Needs": { "parameters": [ { "name": "Amount", "type": "number" } ],
               "queries": [ { "name": "q", "sql": [
                   "SELECT CASE WHEN :Amount::numeric IS NULL THEN (1/0)::text",
                   "            ELSE (:Amount::numeric * 2)::text END AS twice" ] } ],
               "report_header": [ [ { "text": "Twice [{field:q.twice}]" } ] ] }
  }
})";

// A subreport whose first field shares its name with the report's field.
const QByteArray Linked = R"({
  "title": "Linked",
  "parameters": [ { "name": "Patient" } ],
  "report_header": [ { "subreport": "Follow" } ],
  "subreports": {
    "Follow": { "parameters": [ { "name": "Patient" }, { "name": "Own" } ],
                "queries": [ { "name": "q", "sql": "SELECT upper(:Patient::text) AS who" } ],
                "report_header": [ [ { "text": "Follows [{field:q.who}] [{param:Own}]" } ] ] }
  }
})";

// A number field echoed back by the server.
const QByteArray Amount = R"({
  "title": "Amount",
  "parameters": [ { "name": "Amount", "type": "number" } ],
  "queries": [ { "name": "q", "sql": "SELECT :Amount::numeric(18,4) AS amount" } ],
  "report_header": [ [ { "text": "Bound [{field:q.amount}]" } ] ]
})";

// A query that fails when it is run.
const QByteArray Failing = R"({
  "title": "Failing",
  "queries": [ { "name": "q", "sql": "SELECT 1 / (SELECT count(*) FROM station.tbstationlogs WHERE false) AS x" } ],
  "report_header": [ [ { "text": "{field:q.x}" } ] ]
})";

// Taken before and after a direct print, so that comparing the two lists shows whether a window
// was left behind. Hidden widgets are skipped because a widget can exist without being on screen.
QList<QWidget *> visibleTopLevels()
{
    QList<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out << w;
    return out;
}

// Returns the first visible viewer Qt lists, in no promised order, so it suits tests with a single
// viewer open. A viewer placed inside an MDI area is not a top-level widget and is not found here.
// Null when there is none.
frmReportViewer *openViewer()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            return v;
    return nullptr;
}

// For tests where more than one viewer may be open. The title must match exactly, letter case
// included; null when no visible top-level viewer has it.
frmReportViewer *viewerTitled(const QString &title)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == title)
            return v;
    return nullptr;
}

// The text objects of a PDF file: BT operators in its compressed streams.
qsizetype textObjects(const QString &pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The file is searched as raw bytes, not parsed. The -1 above tells a file that could not be
    // opened from one that holds no text objects, which gives 0.
    const QByteArray data = f.readAll();
    qsizetype count = 0;
    for (qsizetype at = data.indexOf(">>\nstream\n"); at >= 0; at = data.indexOf(">>\nstream\n", at + 1)) {
        // The marker is ten bytes long: two brackets, a newline, six letters and a newline. The
        // stream's data therefore begins at + 10.
        const qsizetype begin = at + 10;
        const qsizetype end = data.indexOf("\nendstream", begin);
        // A stream without its end marker stops the search; what was counted up to there is still
        // returned.
        if (end < 0)
            break;
        // A first byte of 0x78 is taken as the start of zlib data; other streams are counted as
        // they stand. The four bytes put in front are a big-endian size of 1,048,576, which is a
        // hint and no limit. Data that cannot be unpacked comes back empty and adds nothing.
        const QByteArray stream = data.mid(begin, end - begin);
        // Compressed streams are zlib data, which qUncompress reads after the expected size.
        count += (stream.startsWith('\x78') ? qUncompress(QByteArray::fromHex("00100000") + stream) : stream).count("BT\n");
    }
    return count;
}

// Closes what a test left on screen. The list is a copy, and closing a delete-on-close window only
// posts its deletion, so the remaining pointers stay usable during the loop.
void closeAll()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->close();
    // Deferred deletions normally wait for an event loop to come round. Delivering them here
    // destroys the closed windows now, before the next test looks for viewers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QTest runs the private slots in the order they are declared. A slot ending in _data fills a
// table, and the slot of the same name without that ending runs once for each row. A failed check
// returns from the slot, so code after it is skipped, while cleanup still runs.
class tst_ReportEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Comes first, so that writable standard folders asked for later lie in a test location
        // and not among the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        TestDatabase::setUp();
        // These two fill {HospitalName} and {HospitalAddress} in the page header of ThreeFields;
        // valuesGoToFieldsByPosition looks for the same texts in the printed PDF.
        modSettings::HospitalName = QStringLiteral("ST. LUKE TEST HOSPITAL");
        modSettings::HospitalAddress = QStringLiteral("12 Mabini Street, Marikina");
        // The file endings differ in case on purpose of the lookups: tests ask for these names in
        // other spellings, such as TST_threefields.rpt, and must still find them. Templates used
        // by a single test are written in that test.
        writeTemplate(QStringLiteral("tst_ThreeFields.RPT"), ThreeFields);
        writeTemplate(QStringLiteral("tst_Days.rpt"), Days);
        writeTemplate(QStringLiteral("tst_Guarded.RPT"), Guarded);
        writeTemplate(QStringLiteral("tst_Amount.RPT"), Amount);
        writeTemplate(QStringLiteral("tst_Failing.RPT"), Failing);
        // If the folder could not be made, the paths built from it would be empty. A failure here
        // keeps QTest from running the test slots at all.
        QVERIFY(m_tmp.isValid());
    }

    // Runs after each test slot and after each row of a table, also when a check failed, so a test
    // need not undo its settings itself.
    void cleanup()
    {
        closeAll();
        CurrentReport.reset();
        // Hooks set by tests may hold references to locals of that test, such as the print counter
        // or the MDI area. Those locals are gone by now, so the hooks must be replaced before
        // another report is shown.
        reports::SetPrinterSetup({});
        reports::SetMdiAreaProvider({});
        // Some tests switch printing off, and a viewer takes the switch over when it opens.
        core::ReportPrintAllowed = true;
        TestDatabase::pinServerTime(QDateTime());
    }

    void valuesGoToFieldsByPosition_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("expected");
        // The fourth and fifth values have no field to go to and are dropped without an error. Q
        // is the third value after a trip through the server, so it shows that the query got the
        // same value as the page.
        QTest::newRow("five values, three fields")
            << QVariantList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four"), 5}
            << "A=[one] B=[two] C=[three] Q=[three]";
        // A field without a value is Null: it prints as nothing, both directly (C) and when the
        // query returns it (Q).
        QTest::newRow("two values") << QVariantList{QStringLiteral("one"), QStringLiteral("two")}
                                    << "A=[one] B=[two] C=[] Q=[]";
        QTest::newRow("no values") << QVariantList{} << "A=[] B=[] C=[] Q=[]";
    }
    void valuesGoToFieldsByPosition()
    {
        QFETCH(QVariantList, values);
        QFETCH(QString, expected);
        const QString pdf = m_tmp.filePath(QStringLiteral("positional.pdf"));
        // The three rows print to the same file name. Without the removal, a print that wrote
        // nothing could be judged by the file of the row before.
        QFile::remove(pdf);
        // The hook turns the print into a PDF file, so no real printer is needed. The path is
        // captured by value because the hook stays registered until cleanup, after this function
        // has returned.
        reports::SetPrinterSetup([pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        // The caller's path: program folder, backslashes, another letter case.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\TST_threefields.rpt"), values);
        // As the tests use them, the arguments are: show the group tree, the caption, print
        // directly, show the modal viewer.
        modGlobals::ShowReport(false, QStringLiteral("Three"), true, false);
        const QString text = pdfText(pdf);
        // The whole PDF text is given as the failure message, since a bare "false" would not show
        // which field went wrong.
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("ST. LUKE TEST HOSPITAL")));
        QVERIFY(text.contains(QStringLiteral("12 Mabini Street, Marikina")));
        QVERIFY(text.contains(QStringLiteral("Page 1 of 1")));
    }

    // Date texts are read in the one form the dialogs write, never by the
    // workstation's regional form: a day-first or two-digit-year text is refused.
    void dateTextsAreReadInOneForm_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");  // invalid: refused
        QTest::newRow("mm/dd/yyyy") << "12/14/2030" << QDate(2030, 12, 14);
        // Month first: 12/5/2026 is 5 December, not 12 May. The day needs no leading zero.
        QTest::newRow("one-digit day") << "12/5/2026" << QDate(2026, 12, 5);
        QTest::newRow("ISO") << "2030-12-14" << QDate(2030, 12, 14);
        // The time part is accepted, and the comparison below takes just the date of the result.
        QTest::newRow("with a time") << "12/14/2030 9:05:00 AM" << QDate(2030, 12, 14);
        // Refused, so that no century has to be guessed.
        QTest::newRow("two-digit year") << "12/14/30" << QDate();
        // There is no month 14, and the text is not tried again the other way round.
        QTest::newRow("day first") << "14/12/2030" << QDate();
    }
    void dateTextsAreReadInOneForm()
    {
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        // The rule is tested on a bare field definition; no template and no database query take
        // part.
        reports::ParameterDef field;
        field.name = QStringLiteral("ReportDate");
        field.type = reports::ParamType::Date;
        // An invalid date in the table marks a text that must be refused. The checks after this
        // block would make no sense for it.
        if (!expected.isValid()) {
            QVERIFY_THROWS_EXCEPTION(reports::ReportError, reports::ConvertParameter(field, text));
            return;
        }
        QCOMPARE(reports::ConvertParameter(field, text).toDate(), expected);
        // DateText writes with leading zeros: the row "12/5/2026" comes back as 12/05/2026.
        QCOMPARE(reports::DateText(expected), expected.toString(QStringLiteral("MM/dd/yyyy")));
        // An empty text is no error. It gives an invalid QVariant, the Null value, which
        // aReportWithoutRowsStillPrintsItsFrame relies on.
        QVERIFY(!reports::ConvertParameter(field, QString()).isValid());
    }

    // A direct print must need no user: no window, no dialog, no message, one printer, and the
    // report released at the end.
    void directPrintOpensNothingAndReleasesTheReport()
    {
        const QString pdf = m_tmp.filePath(QStringLiteral("direct.pdf"));
        int printers = 0;
        // Captures by reference, so printers counts the hook's calls. This holds because
        // ShowReport returns before the locals end and cleanup replaces the hook.
        reports::SetPrinterSetup([&](QPrinter &p) {
            ++printers;
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        MessageRecorder messages;
        bool sawModal = false;
        QTimer watch;
        // A modal dialog would block inside ShowReport while running its own event loop. The timer
        // fires in that loop and notes the dialog, which a check after the call would come too
        // late to see.
        connect(&watch, &QTimer::timeout, this, [&] { sawModal |= QApplication::activeModalWidget() != nullptr; });
        watch.start(1);
        // Taken before the report is opened, so a window made by either call shows up as a
        // difference.
        const QList<QWidget *> before = visibleTopLevels();
        modGlobals::OpenReport(QStringLiteral("Reports/tst_ThreeFields.RPT"), {QStringLiteral("x")});
        // Whatever the other arguments say.
        modGlobals::ShowReport(true, QStringLiteral("Caption"), true, true);
        // Lets posted events and the timer run once more, so a window that was only scheduled to
        // appear is seen by the checks below.
        QCoreApplication::processEvents();
        QCOMPARE(printers, 1);
        QVERIFY(!sawModal);
        QCOMPARE(visibleTopLevels(), before);
        QCOMPARE(messages.count(), 0);
        QVERIFY(!CurrentReport);
        QVERIFY(pdfText(pdf).contains(QStringLiteral("A=[x]")));
    }

    void subreportsTakeTheirOwnValues()
    {
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("main")});
        // The subreport is found without regard to letter case, and the third value is dropped
        // because Notes has two fields, as with a report's own values.
        modGlobals::OpenSubreport(QStringLiteral("notes"), {QStringLiteral("Ana"), QStringLiteral("1234.5"), QStringLiteral("surplus")});
        // Unlike a surplus value, a name the report does not have is an error.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, modGlobals::OpenSubreport(QStringLiteral("Missing"), {}));
        // A number field refuses text that is no number.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                                 modGlobals::OpenSubreport(QStringLiteral("Notes"), {QStringLiteral("x"), QStringLiteral("abc")}));
        // Opens the same subreport again after the refused calls, which shows that a refusal
        // leaves the report usable.
        modGlobals::OpenSubreport(QStringLiteral("Notes"), {QStringLiteral("Ana"), QStringLiteral("1234.5")});
        // document() builds the pages without any viewer or printer. Count was given as the text
        // 1234.5 and appears as 1,234.50, so it was turned into a number before the format was
        // applied.
        const QString page = CurrentReport->document().pageText(0);
        QVERIFY2(page.contains(QStringLiteral("A=[main]")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("Notes for [Ana] 1,234.50")), qPrintable(page));
    }

    // A subreport never opened follows its report's fields of the same
    // names; one opened takes only what it was given.
    void unopenedSubreportFollowsTheReport()
    {
        writeTemplate(QStringLiteral("tst_Linked.RPT"), Linked);
        // Reads CurrentReport anew at each call, so one helper serves the three reports opened in
        // turn.
        const auto page = [] { return CurrentReport->document().pageText(0); };
        modGlobals::OpenReport(QStringLiteral("tst_Linked.RPT"), {QStringLiteral("baby a")});
        // Patient exists in both, so "baby a" reaches the subreport and its query returns it in
        // capitals. Own has no namesake in the report and stays empty.
        QVERIFY2(page().contains(QStringLiteral("Follows [BABY A] []")), qPrintable(page()));
        modGlobals::OpenReport(QStringLiteral("tst_Linked.RPT"), {QStringLiteral("baby a")});
        // A Null that was given counts as a value: Patient stays empty and does not fall back to
        // "baby a".
        modGlobals::OpenSubreport(QStringLiteral("follow"), {QVariant(), QStringLiteral("x")});
        QVERIFY2(page().contains(QStringLiteral("Follows [] [x]")), qPrintable(page()));
        modGlobals::OpenReport(QStringLiteral("tst_Linked.RPT"), {QStringLiteral("baby a")});
        modGlobals::OpenSubreport(QStringLiteral("Follow"), {QStringLiteral("baby b")});
        // Own was not given here. Once a subreport is opened, a missing value is Null and is not
        // taken from elsewhere.
        QVERIFY2(page().contains(QStringLiteral("Follows [BABY B] []")), qPrintable(page()));
        CurrentReport.reset();
    }

    // A subreport is read once, with the values OpenSubreport gave it, never
    // first with every field Null: its Null case would fail the report.
    void subreportsAreReadOnceWithTheirValues()
    {
        const QString pdf = m_tmp.filePath(QStringLiteral("guarded.pdf"));
        reports::SetPrinterSetup([pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        // Three rows make three groups, each with the subreport in its footer, and the report
        // footer holds it once more.
        modGlobals::OpenReport(QStringLiteral("tst_Guarded.RPT"), {3});
        modGlobals::OpenSubreport(QStringLiteral("Needs"), {QStringLiteral("21")});
        // Reset after both open calls, so the count covers just what ShowReport sends.
        core::Db().resetCounters();
        modGlobals::ShowReport(false, QStringLiteral("Guarded"), true, false);
        // The read-only frame (begin, read only, roll back), the rows and the subreport once.
        QCOMPARE(core::Db().counters().statements, qint64(5));
        QVERIFY(!CurrentReport);
        const QString text = pdfText(pdf);
        // The given 21 doubled by the query. Four appearances against a single read show that the
        // result is used again wherever the subreport is placed.
        QCOMPARE(text.count(QStringLiteral("Twice [42]")), 4);  // three groups and the report footer

        // Without OpenSubreport the subreport has no values, and its query says what that means.
        modGlobals::OpenReport(QStringLiteral("tst_Guarded.RPT"), {1});
        // A try block in place of the exception macro, because the message text is checked too.
        // QFAIL returns from the function and throws nothing, so the handler cannot swallow it.
        try {
            CurrentReport->document();
            QFAIL("a subreport without values was read with values");
        } catch (const core::DbError &e) {
            QVERIFY2(e.description().contains(QStringLiteral("division by zero")), qPrintable(e.description()));
        }
        // The failed read must also end its own read-only transaction; left open, it would take in
        // the statements that follow.
        QVERIFY(!core::Db().inTransaction());
    }

    // The engine's number rule reaches the server as a plain decimal.
    void numberTextBindsAsADecimal_data()
    {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("bound");
        // The query casts to numeric(18,4), so the expected texts carry four decimals whatever the
        // input looked like.
        QTest::newRow("thousands separator") << QVariant(QStringLiteral("1,234.50")) << "1234.5000";
        // Hexadecimal with the &H prefix: 10 in base sixteen is 16.
        QTest::newRow("hexadecimal") << QVariant(QStringLiteral("&H10")) << "16.0000";
        QTest::newRow("exponent") << QVariant(QStringLiteral("1.5e3")) << "1500.0000";
        // Blanks at the ends, a leading plus sign and the thousands separator are all dropped
        // before the value is bound.
        QTest::newRow("blanks and sign") << QVariant(QStringLiteral(" +2,000 ")) << "2000.0000";
        QTest::newRow("plain") << QVariant(QStringLiteral("0.1")) << "0.1000";
        // A value that already is a number takes the same way and gives the same form.
        QTest::newRow("a number") << QVariant(12) << "12.0000";
    }
    void numberTextBindsAsADecimal()
    {
        QFETCH(QVariant, given);
        QFETCH(QString, bound);
        modGlobals::OpenReport(QStringLiteral("tst_Amount.RPT"), {given});
        // The page shows the server's answer and not the value as given, so a text that was only
        // reformatted on this side could not pass.
        const QString page = CurrentReport->document().pageText(0);
        QVERIFY2(page.contains(QStringLiteral("Bound [") + bound + QLatin1Char(']')), qPrintable(page));
    }

    // A report read while the caller's transaction is open runs under a
    // savepoint: its failure is reported and the caller's rows still commit.
    void aFailingTemplateLeavesTheCallersTransactionUsable()
    {
        const QString marker = QStringLiteral("kept by the caller");
        MessageRecorder messages;
        {
            core::Transaction t(core::Db());
            // The first of two marker rows, written before the failure. It is lost if the failing
            // report rolls back more than its own work.
            core::Db().Execute(QStringLiteral("INSERT INTO station.tbnursecmremarks (remarktype, remarks) VALUES (98, ?)"),
                               {marker});
            // After an error PostgreSQL refuses further statements in a transaction until it is
            // rolled back, at least to a savepoint. Without one, the second INSERT below would
            // fail as well.
            try {
                modGlobals::OpenReport(QStringLiteral("tst_Failing.RPT"), {});
                modGlobals::ShowReport(false, QStringLiteral("Failing"), true, false);
                QFAIL("the failing template printed");
            } catch (...) {
                // Turns the exception into a message, which the recorder catches; the checks below
                // expect exactly one, beginning with the server's own text.
                modGlobals::ShowErrorMessage();
            }
            // Still the caller's read-write transaction.
            core::Db().Execute(QStringLiteral("INSERT INTO station.tbnursecmremarks (remarktype, remarks) VALUES (98, ?)"),
                               {marker});
            t.commit();
        }
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("division by zero")), qPrintable(messages.last().text));
        // Two rows: one from before the failure and one from after it. A lost savepoint or a
        // rolled-back transaction would give fewer.
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT count(*) AS n FROM station.tbnursecmremarks WHERE remarks = ?"), {marker})
                     .Fields(0).toInt(),
                 2);
        // A report that succeeds inside the transaction leaves it read-write too.
        {
            core::Transaction t(core::Db());
            modGlobals::OpenReport(QStringLiteral("tst_Amount.RPT"), {1});
            CurrentReport->document();
            // The DELETE is itself the check, since PostgreSQL would refuse it in a transaction
            // left read-only. It also removes the two marker rows.
            core::Db().Execute(QStringLiteral("DELETE FROM station.tbnursecmremarks WHERE remarks = ?"), {marker});
            t.commit();
        }
        QVERIFY(!core::Db().inTransaction());
    }

    // A printer fault during a direct print leaves the report open, so the caller can still show it.
    void aFailedDirectPrintKeepsTheReport()
    {
        // The folder does not exist, so the printer cannot write its file and the print fails.
        reports::SetPrinterSetup([](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QStringLiteral("/nonexistent-dir/x/direct.pdf"));
        });
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("kept")});
        // Kept to compare with afterwards: CurrentReport must still be this very report, not
        // merely some report.
        const auto opened = CurrentReport;
        QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                                 modGlobals::ShowReport(false, QStringLiteral("Direct"), true, false));
        QCOMPARE(CurrentReport, opened);
        bool shown = false;
        // Must be registered before ShowReport, which does not return until the modal viewer is
        // closed. The handler reads the page and then closes the viewer; without the reject the
        // test would hang.
        testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
            shown = v->CRViewer1->reportSource()->document().pageText(0).contains(QStringLiteral("A=[kept]"));
            v->reject();
        });
        // Shows the report that is still open, without a new OpenReport. The value "kept" on its
        // page proves that nothing was lost by the failed print.
        modGlobals::ShowReport(false, QStringLiteral("Shown instead"), false, true);
        QVERIFY(shown);
        // Once it has been shown successfully, the report is released as usual.
        QVERIFY(!CurrentReport);
    }

    // The modal viewer ignores the print switch: printing is turned off here, and its button is
    // enabled all the same. It also differs from the main viewer in its zoom and in having no
    // export button.
    void modalViewerAt100WithPrintingAlwaysOn()
    {
        core::ReportPrintAllowed = false;
        // The starting values are the opposite of what is expected, so the checks fail if the
        // handler never runs.
        int zoom = 0;
        bool printEnabled = false, hasExport = true;
        QString title;
        testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
            zoom = v->CRViewer1->zoom();
            printEnabled = v->CRViewer1->printButtonEnabled();
            // Looks the button up by its object name, so a main viewer's export button carried
            // over under that name would be found.
            hasExport = v->findChild<QPushButton *>(QStringLiteral("cmdExport")) != nullptr;
            title = v->windowTitle();
            v->reject();
        });
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {});
        modGlobals::ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
        QCOMPARE(zoom, 100);
        QVERIFY(printEnabled);
        QVERIFY(!hasExport);
        QCOMPARE(title, QStringLiteral("Medication Sheet"));
        QVERIFY(!CurrentReport);
    }

    void mainViewerAt125WithPrintSwitch_data()
    {
        QTest::addColumn<bool>("allowed");
        QTest::newRow("printing allowed") << true;
        QTest::newRow("printing not allowed") << false;
    }
    void mainViewerAt125WithPrintSwitch()
    {
        QFETCH(bool, allowed);
        // Set before the viewer opens, because that is when the viewer reads it.
        core::ReportPrintAllowed = allowed;
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("v")});
        modGlobals::ShowReport(false, QStringLiteral("Viewer"), false, false);
        // This viewer is not modal, so ShowReport has already returned and the window can be
        // looked at directly.
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        QVERIFY(v->isMaximized());
        QCOMPARE(v->windowTitle(), QStringLiteral("Viewer"));
        QCOMPARE(v->CRViewer1->zoom(), 125);
        QCOMPARE(v->CRViewer1->printButtonEnabled(), allowed);
        // Switching the print switch later does not change an open viewer.
        core::ReportPrintAllowed = !allowed;
        QCOMPARE(v->CRViewer1->printButtonEnabled(), allowed);
        // The pages are not promised to be ready when ShowReport returns. The test waits until the
        // pctGenerate panel is gone before it looks at page count and picture.
        QVERIFY(testing::waitFor([&] { return v->pctGenerate->isHidden(); }));
        QCOMPARE(v->CRViewer1->pageCount(), 1);
        QVERIFY(!v->CRViewer1->pageImage()->pixmap().isNull());
        // The global report is released although the viewer is still open, so the viewer has to
        // hold the report itself.
        QVERIFY(!CurrentReport);
    }

    void mainViewerIsAChildOfTheMdiAreaWhenOneIsRegistered()
    {
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        // The provider refers to a local area, which is valid for the calls in this test; cleanup
        // clears it afterwards.
        reports::SetMdiAreaProvider([&area] { return &area; });
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {});
        modGlobals::ShowReport(false, QStringLiteral("Child"), false, false);
        QCOMPARE(area.subWindowList().size(), 1);
        // The viewer is now the inner widget of a subwindow and no longer top-level, so openViewer
        // would not find it.
        auto *v = qobject_cast<frmReportViewer *>(area.subWindowList().constFirst()->widget());
        QVERIFY(v);
        QVERIFY(area.subWindowList().constFirst()->isMaximized());
        area.subWindowList().constFirst()->close();
        // Closing the subwindow only posts its deletion. Delivering it here empties the list and
        // does so before the area itself goes out of scope.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(area.subWindowList().isEmpty());
    }

    // A main viewer asked for while a modal window is up: the modal window
    // would block it, so it opens as that window's own top-level child and
    // moves into the MDI area once that window finishes.
    void mainViewerOverAModalWindowTakesInputAndMovesOnWhenItFinishes_data()
    {
        QTest::addColumn<bool>("closedFirst");
        QTest::newRow("viewer still open") << false;
        QTest::newRow("viewer closed first") << true;
    }
    void mainViewerOverAModalWindowTakesInputAndMovesOnWhenItFinishes()
    {
        QFETCH(bool, closedFirst);
        QMdiArea area;
        area.resize(900, 700);
        area.show();
        reports::SetMdiAreaProvider([&area] { return &area; });
        // Stands for any modal window of the program. It is made modal by exec() below, not by
        // being created.
        QDialog sheet;
        // Becomes null by itself when the viewer is destroyed, so the test can ask later whether
        // it still exists.
        QPointer<frmReportViewer> viewer;
        // The results are stored and checked after exec(). A failing check inside the lambda would
        // return before sheet.accept() and leave the dialog running.
        bool overSheet = false, unblocked = false, outsideArea = false;
        // Runs as soon as the dialog's event loop starts, that is, while the dialog is modal.
        // Calling ShowReport before exec() would not test this case.
        QTimer::singleShot(0, &sheet, [&] {
            modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("v")});
            modGlobals::ShowReport(false, QStringLiteral("Over"), false, false);
            viewer = viewerTitled(QStringLiteral("Over"));
            if (viewer) {
                overSheet = viewer->isWindow() && viewer->parentWidget() == &sheet;
                // Qt's own rule for what a modal window leaves reachable.
                QWindow *modal = QGuiApplication::modalWindow();
                unblocked = modal == sheet.windowHandle()
                            && modal->isAncestorOf(viewer->windowHandle(), QWindow::IncludeTransients);
                outsideArea = area.subWindowList().isEmpty();
                // In this row the viewer is gone before the sheet finishes, so the later move into
                // the area must cope with having nothing to move.
                if (closedFirst)
                    viewer->close();
            }
            sheet.accept();
        });
        sheet.exec();
        QVERIFY(overSheet);
        QVERIFY(unblocked);
        QVERIFY(outsideArea);
        // Needed for both rows: it destroys a viewer that was closed, so that the pointer below is
        // really null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (closedFirst) {
            QVERIFY(!viewer);
            QVERIFY(area.subWindowList().isEmpty());
            return;
        }
        QVERIFY(viewer);
        QCOMPARE(area.subWindowList().size(), 1);
        // The same object as before: the viewer is moved with its state, not closed and made
        // again.
        QCOMPARE(area.subWindowList().constFirst()->widget(), viewer.data());
        QVERIFY(area.subWindowList().constFirst()->isMaximized());
        QCOMPARE(viewer->CRViewer1->zoom(), 125);
        area.subWindowList().constFirst()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!viewer);
    }

    void exportPdfNamesTheFileAfterCaptionAndServerTime()
    {
        // The name takes date, hour and minute from the server's time: 16:09:30 on 14 December
        // 2026 becomes 12-14-2026-1609, without the seconds.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 9, 30)));
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("diet")});
        modGlobals::ShowReport(false, QStringLiteral("Diet List"), false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        const QString expected = reports::ExportFolder() + QStringLiteral("/Diet List-12-14-2026-1609.pdf");
        // Removes a file left by an earlier run, so the text read below comes from this export.
        QFile::remove(expected);
        MessageRecorder messages;
        testing::click(v->cmdExport);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Report was successfully exported to ") + expected);
        QCOMPARE(messages.last().title, QStringLiteral("Information"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QVERIFY(pdfText(expected).contains(QStringLiteral("A=[diet]")));
        // Again within the minute: the same name.
        testing::click(v->cmdExport);
        QCOMPARE(messages.last().text, QStringLiteral("Report was successfully exported to ") + expected);
    }

    void exportCaptionNeverLeavesTheFolder_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("fileName");
        // An empty caption is allowed, and the name then begins with the hyphen that follows it.
        QTest::newRow("empty") << "" << "-12-14-2026-1609.xlsx";
        // Each slash becomes an underscore and the dots stay. Without separators ".." is just part
        // of a name and climbs nowhere.
        QTest::newRow("climbing") << "../../etc/x" << ".._.._etc_x-12-14-2026-1609.xlsx";
        // Colon, backslash, asterisk and question mark are each replaced by one underscore, so
        // "C:\" becomes "C__" and "a*b?" becomes "a_b_".
        QTest::newRow("windows path") << "C:\\Temp\\a*b?" << "C__Temp_a_b_-12-14-2026-1609.xlsx";
    }
    void exportCaptionNeverLeavesTheFolder()
    {
        QFETCH(QString, caption);
        QFETCH(QString, fileName);
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 9)));
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QDate(2026, 1, 1)});
        modGlobals::ShowReport(true, caption, false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        MessageRecorder messages;
        // Uses the spreadsheet button, whereas the test above uses the PDF one; the name is built
        // in the same pattern with another ending.
        testing::click(v->cmdExportExcel);
        const QString path = reports::ExportFolder() + QLatin1Char('/') + fileName;
        QCOMPARE(messages.last().text, QStringLiteral("Report was successfully exported to ") + path);
        // The message alone would not do: the file must really lie directly in the export folder
        // under the replaced name.
        QVERIFY(QFileInfo(path).isFile());
    }

    void failedExportSaysWhy()
    {
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 9)));
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {});
        modGlobals::ShowReport(false, QStringLiteral("Blocked"), false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        // A folder where the file should go makes the write fail.
        const QString target = reports::ExportFolder() + QStringLiteral("/Blocked-12-14-2026-1609.pdf");
        QDir().mkpath(target);
        MessageRecorder messages;
        testing::click(v->cmdExport);
        // Removed before the checks, because a failed check returns at once and would leave the
        // folder in the way of later runs.
        QDir(target).removeRecursively();
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.startsWith(QStringLiteral("The report was not exported to ")), qPrintable(messages.last().text));
        QVERIFY(!messages.last().text.contains(QStringLiteral("successfully")));
    }

    // CurrentReport is one global, and the second OpenReport replaces it while the first viewer is
    // open. Each viewer must go on with the report it was opened with.
    void eachViewerKeepsItsOwnReport()
    {
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(16, 9)));
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("first")});
        modGlobals::ShowReport(false, QStringLiteral("First"), false, false);
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QStringLiteral("second")});
        modGlobals::ShowReport(false, QStringLiteral("Second"), false, false);
        frmReportViewer *first = viewerTitled(QStringLiteral("First"));
        frmReportViewer *second = viewerTitled(QStringLiteral("Second"));
        QVERIFY(first && second);
        second->close();
        // Destroys the second viewer completely before the first is used, so anything the two
        // wrongly shared would be gone by then.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!CurrentReport);
        MessageRecorder messages;
        testing::click(first->cmdExport);
        const QString path = reports::ExportFolder() + QStringLiteral("/First-12-14-2026-1609.pdf");
        QCOMPARE(messages.last().text, QStringLiteral("Report was successfully exported to ") + path);
        // The first viewer's export still carries "first", although "second" was opened later.
        QVERIFY2(pdfText(path).contains(QStringLiteral("A=[first]")), qPrintable(pdfText(path)));
    }

    void exportReportToExcel()
    {
        MessageRecorder messages;
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QStringLiteral("01/01/2026")});

        // The answer is set before the question comes up. No means view instead, so the function
        // returns false and keeps the report for the caller.
        messages.answer(core::vbNo);
        QVERIFY(!modGlobals::ExportReportToExcel(QStringLiteral("Days")));
        QCOMPARE(messages.last().text, QStringLiteral("Do you want to export the file into excel format? Click YES to export, NO to view report."));
        QCOMPARE(messages.last().title, QStringLiteral("Export report?"));
        QCOMPARE(messages.last().buttons, int(core::vbYesNo));
        QCOMPARE(messages.last().icon, 0);
        QVERIFY(CurrentReport);

        messages.answer(core::vbYes);
        QString filter;
        // The file dialog is left without choosing. That too returns false and keeps the report,
        // so the user can try again.
        testing::whenModal<QFileDialog>([&](QFileDialog *d) {
            filter = d->nameFilters().join(QLatin1Char(';'));
            d->reject();
        });
        QVERIFY(!modGlobals::ExportReportToExcel(QStringLiteral("Days")));
        QCOMPARE(filter, QStringLiteral("Microsof Excel (*.xlsx)"));
        QVERIFY(CurrentReport);

        // Given without an ending and with a blank in the name; the export adds ".xlsx" itself.
        const QString chosen = m_tmp.filePath(QStringLiteral("days export"));
        messages.answer(core::vbYes);
        testing::whenModal<QFileDialog>([&](QFileDialog *d) {
            d->selectFile(chosen);
            // accept() is protected in QFileDialog but public in QDialog. The call goes through
            // the base class and, being virtual, still runs the file dialog's own version.
            static_cast<QDialog *>(d)->accept();
        });
        QVERIFY(modGlobals::ExportReportToExcel(QStringLiteral("Days")));
        QCOMPARE(messages.last().text, QStringLiteral("Successfully exported report: Days"));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // Released only after the export succeeded; the two refused attempts above left it open.
        QVERIFY(!CurrentReport);

        const QString file = chosen + QStringLiteral(".xlsx");
        QVERIFY(QFileInfo(file).isFile());
        // Started by hand and not through run(), because the exit code is needed here. An .xlsx
        // file is a zip archive, and unzip -tq tests its contents without unpacking them.
        QProcess check;
        check.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), file});
        check.waitForFinished();
        QCOMPARE(check.exitCode(), 0);
        const QString sheet = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/worksheets/sheet1.xml")});
        const QString strings = run(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QStringLiteral("xl/sharedStrings.xml")});
        // A heading row and 120 detail rows; amounts are numbers, not text.
        QCOMPARE(sheet.count(QStringLiteral("<row ")), 121);
        // The third row of a day: 3 * 1000.5, stored as the plain number with no format applied.
        QVERIFY(sheet.contains(QStringLiteral("<v>3001.5</v>")));
        QVERIFY(strings.contains(QStringLiteral("Amount")));
        // The day column keeps its text form from the template and therefore stands among the
        // shared strings, together with the headings.
        QVERIFY(strings.contains(QStringLiteral("01/01/2026")));
        QVERIFY(!strings.contains(QStringLiteral("3,001.50")));
    }

    void groupTreeListsTheDaysAndJumpsToThem()
    {
        // The query adds 39 days, so the list runs from 1 November to 10 December: 40 days, and 40
        // pages because each group starts a new one.
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QDate(2026, 11, 1)});
        modGlobals::ShowReport(true, QStringLiteral("Days"), false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        reports::ReportView *view = v->CRViewer1;
        QCOMPARE(view->pageCount(), 40);
        QVERIFY(view->displayGroupTree());
        QTreeWidget *tree = view->groupTree();
        QCOMPARE(tree->topLevelItemCount(), 40);
        QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("November 01, 2026"));
        QCOMPARE(tree->topLevelItem(39)->text(0), QStringLiteral("December 10, 2026"));
        // Items and pages both count from 0, so entry 14 is the fifteenth day, 15 November.
        QTreeWidgetItem *day = tree->topLevelItem(14);
        const QRect r = tree->visualItemRect(day);
        tree->scrollToItem(day);
        // The rectangle is asked for after scrolling, since it is measured from the visible part
        // of the tree and moves with it.
        testing::click(tree->viewport(), tree->visualItemRect(day).center());
        Q_UNUSED(r);
        QCOMPARE(view->currentPage(), 14);
        const reports::ReportDocument &doc = view->reportSource()->document();
        const QString page = doc.pageText(14);
        QVERIFY2(page.contains(QStringLiteral("Day November 15, 2026")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Page 15 of 40")));
        // 1000.5 + 2001 + 3001.5 = 6003, so the sum starts afresh for each day and does not run on
        // from the pages before.
        QVERIFY(page.contains(QStringLiteral("Day total 6,003.00 in 3 rows")));
        // Column headings repeat on every page.
        QVERIFY(page.contains(QStringLiteral("Amount")));
        // 40 days of 6,003 make 240,120. The report footer comes once, after the last group, and
        // so on the last page.
        QVERIFY(doc.pageText(39).contains(QStringLiteral("Grand total 240,120.00")));
        // Keys and the toolbar move like any document viewer.
        QTest::keyClick(view, Qt::Key_PageDown);
        QCOMPARE(view->currentPage(), 15);
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(view->currentPage(), 39);
        testing::click(view->findChild<QToolButton *>(QStringLiteral("FirstPageButton")));
        QCOMPARE(view->currentPage(), 0);
        testing::click(view->findChild<QToolButton *>(QStringLiteral("NextPageButton")));
        // The box counts pages from 1 while currentPage counts from 0: one step on from the first
        // page shows 2.
        QCOMPARE(view->findChild<QSpinBox *>(QStringLiteral("PageBox"))->value(), 2);
        const int width125 = view->pageImage()->width();
        view->setZoom(250);
        // From 125 to 250 the picture doubles in width; two pixels are allowed for rounding.
        QVERIFY(qAbs(view->pageImage()->width() - width125 * 2) <= 2);
    }

    void aReportWithoutRowsStillPrintsItsFrame()
    {
        // An empty date becomes Null, and generate_series with a Null bound returns no rows.
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QString()});
        const reports::ReportDocument &doc = CurrentReport->document();
        QCOMPARE(doc.pageCount(), 1);
        const QString page = doc.pageText(0);
        QVERIFY2(page.contains(QStringLiteral("DAILY LIST")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("Amount")));
        // A sum over no rows prints as 0.00 and not as an empty text.
        QVERIFY(page.contains(QStringLiteral("Grand total 0.00")));
        QVERIFY(page.contains(QStringLiteral("Page 1 of 1")));
        QVERIFY(doc.groups.isEmpty());
    }

    // OpenReport accepts this template because it does not run the query. The error comes while
    // ShowReport is filling the viewer, which must then take its window away again and pass the
    // error on.
    void aFailingReportLeavesNoViewerOpen()
    {
        writeTemplate(QStringLiteral("tst_Broken.RPT"), R"({ "queries": [ { "name": "q", "sql": "SELECT * FROM station.no_such_table" } ] })");
        modGlobals::OpenReport(QStringLiteral("tst_Broken.RPT"), {});
        try {
            modGlobals::ShowReport(false, QStringLiteral("Broken"), false, false);
            QFAIL("no error");
        } catch (const core::DbError &e) {
            QVERIFY(e.description().contains(QStringLiteral("no_such_table")));
        }
        // Destroys a viewer that was closed on the error, so the next check sees the final state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openViewer());
        QVERIFY(!core::Db().inTransaction());
    }

    void templatesAreFoundOnlyUnderReports_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("found");
        // The folders before Reports need not exist on this machine: the caller's program path is
        // ignored, backslashes count as separators, and letter case does not matter.
        QTest::newRow("backslashes and case") << "C:\\Program Files\\Station\\REPORTS\\Tst_Days.RPT" << true;
        QTest::newRow("bare name") << "TST_DAYS.RPT" << true;
        QTest::newRow("shipped template") << "\\Reports\\nurselogs.rpt" << true;
        QTest::newRow("missing") << "Reports\\NoSuch.RPT" << false;
        // A path that climbs out of Reports is refused with the same error as a missing template,
        // whether or not there is a file at its end.
        QTest::newRow("climbing out") << "Reports\\..\\..\\CMakeCache.txt" << false;
        QTest::newRow("absolute elsewhere") << "/etc/passwd" << false;
    }
    void templatesAreFoundOnlyUnderReports()
    {
        QFETCH(QString, path);
        QFETCH(bool, found);
        if (found)
            QVERIFY(QFileInfo(reports::FindTemplate(path)).isFile());
        else
            QVERIFY_THROWS_EXCEPTION(reports::ReportError, reports::FindTemplate(path));
    }

    void namedParametersBecomeBoundPlaceholders_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("converted");  // empty: refused
        QTest::addColumn<QStringList>("binds");
        // A double colon is a cast and not a name. Names match the fields without regard to case,
        // and the list keeps the spelling used in the statement, hence "third".
        QTest::newRow("names and casts") << "SELECT :First::date, :third" << "SELECT ?::date, ?" << QStringList{"First", "third"};
        // Colons inside quoted texts and quoted identifiers are left alone, so the statement comes
        // back unchanged with nothing to bind.
        QTest::newRow("literals untouched") << "SELECT ':First', \":Second\", x::text" << "SELECT ':First', \":Second\", x::text" << QStringList{};
        // The line comment goes but its newline stays, and the block comment leaves one blank. The
        // apostrophes inside them open no literal, and :Nothing is not looked up although no such
        // field exists.
        QTest::newRow("comments dropped") << "SELECT 1 -- it's :Nothing ?\n, :Second /* ? ' */" << "SELECT 1 \n, ?  " << QStringList{"Second"};
        QTest::newRow("unknown name") << "SELECT :Fourth" << "" << QStringList{};
        // A placeholder written by the template itself would have no name to take a value from and
        // would shift the ones after it.
        QTest::newRow("bare placeholder") << "SELECT ?" << "" << QStringList{};
    }
    void namedParametersBecomeBoundPlaceholders()
    {
        QFETCH(QString, statement);
        QFETCH(QString, converted);
        QFETCH(QStringList, binds);
        reports::SectionDef section;
        section.parameters = {{QStringLiteral("First"), reports::ParamType::Date}, {QStringLiteral("Second"), reports::ParamType::Text},
                              {QStringLiteral("Third"), reports::ParamType::Text}};
        QStringList got;
        if (converted.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(reports::ReportError, reports::BindNamedParameters(statement, section, got));
            return;
        }
        QCOMPARE(reports::BindNamedParameters(statement, section, got), converted);
        // The order matters as much as the names: the n-th entry supplies the value of the n-th
        // placeholder.
        QCOMPARE(got, binds);
    }

    void templateStatementsOnlyRead()
    {
        const QString logs = QStringLiteral("SELECT count(*) AS n FROM station.tbstationlogs");
        // Makes sure there is a row to lose. On an empty table a DELETE that got through would
        // leave the count as it was.
        TestDatabase::admin().Execute(QStringLiteral("INSERT INTO station.tbstationlogs (idnum, remarks) VALUES ('X', 'keep me')"));
        const int before = TestDatabase::admin().Open(logs).Fields(0).toInt();

        writeTemplate(QStringLiteral("tst_Delete.RPT"), R"({ "queries": [ { "name": "q", "sql": "DELETE FROM station.tbstationlogs" } ] })");
        // Refused on opening, before anything is sent to the server.
        QVERIFY_THROWS_EXCEPTION(reports::ReportError, modGlobals::OpenReport(QStringLiteral("tst_Delete.RPT"), {}));

        writeTemplate(QStringLiteral("tst_Sneaky.RPT"), R"({ "queries": [ { "name": "q", "sql":
            "WITH d AS (DELETE FROM station.tbstationlogs RETURNING 1) SELECT count(*) AS n FROM d" } ],
            "report_header": [ [ { "text": "{field:q.n}" } ] ] })");
        // This one opens, because its statement is a query on the outside with the DELETE inside
        // WITH. It is stopped when it runs, by the read-only transaction, and so the error is a
        // DbError.
        modGlobals::OpenReport(QStringLiteral("tst_Sneaky.RPT"), {});
        QVERIFY_THROWS_EXCEPTION(core::DbError, CurrentReport->document());

        // A value is data, never statement text.
        const QString evil = QStringLiteral("x'::text; DELETE FROM station.tbstationlogs; --");
        modGlobals::OpenReport(QStringLiteral("tst_ThreeFields.RPT"), {QString(), QString(), evil});
        // Pasted into the statement, this value would end the literal and start a DELETE. Bound,
        // it comes back letter for letter.
        QVERIFY(CurrentReport->document().pageText(0).contains(QStringLiteral("Q=[") + evil + QLatin1Char(']')));
        QCOMPARE(TestDatabase::admin().Open(logs).Fields(0).toInt(), before);
        QVERIFY(!core::Db().inTransaction());
    }


    // The counterpart to aFailedDirectPrintKeepsTheReport: a direct print throws to its caller,
    // but a click in the viewer has no caller who could catch it, so the fault has to end as a
    // message.
    void aPrinterFaultIsReportedNotThrown()
    {
        reports::SetPrinterSetup([](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(QStringLiteral("/nonexistent-dir/x/y.pdf"));
        });
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QDate(2026, 11, 1)});
        modGlobals::ShowReport(false, QStringLiteral("Print me"), false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        MessageRecorder messages;
        // Registered before the click, which opens the print dialog and blocks until it is
        // answered.
        testing::whenModal<QDialog>([&](QDialog *d) { d->accept(); });
        testing::click(v->CRViewer1->findChild<QToolButton *>(QStringLiteral("PrintButton")));
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QStringLiteral("could not be printed")), qPrintable(messages.last().text));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // The viewer stays open after the fault, so the user can print again or export.
        QVERIFY(v->isVisible());
    }
    void viewerPrintsThroughThePrintDialog()
    {
        const QString pdf = m_tmp.filePath(QStringLiteral("dialog.pdf"));
        reports::SetPrinterSetup([pdf](QPrinter &p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        });
        modGlobals::OpenReport(QStringLiteral("tst_Days.rpt"), {QDate(2026, 11, 1)});
        modGlobals::ShowReport(false, QStringLiteral("Print me"), false, false);
        frmReportViewer *v = openViewer();
        QVERIFY(v);
        bool asked = false;
        // asked shows that the dialog really came up; the PDF alone could also come from a print
        // without one.
        testing::whenModal<QDialog>([&](QDialog *d) {
            asked = true;
            d->accept();
        });
        testing::click(v->CRViewer1->findChild<QToolButton *>(QStringLiteral("PrintButton")));
        QVERIFY(asked);
        const QString text = pdfText(pdf);
        // The number on the last page shows that the whole report was printed and not just the
        // page on view. The failure message is cut to 400 characters because the text covers 40
        // pages.
        QVERIFY2(text.contains(QStringLiteral("Page 40 of 40")), qPrintable(text.left(400)));
    }

    // The PDF export puts a line's texts out as runs of glyphs: every text must
    // look as the painter draws it, those it can take and those it leaves to the
    // painter (wrapped, clipped, kerned, beyond Latin-1, spaces at an end).
    void pdfExportDrawsEveryTextAsThePainterDoes()
    {
        // This template is loaded just for its fonts, so the test draws with fonts set up by the
        // loader and not with its own copies.
        const QString rpt = m_tmp.filePath(QStringLiteral("fonts.RPT"));
        QFile f(rpt);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({ "title": "Fonts", "page_header": [ [ { "text": "a" }, { "text": "b", "bold": true, "size": 13 },
                     { "text": "c", "italic": true, "size": 7 } ] ] })");
        f.close();
        reports::ReportDocument doc;
        doc.pageSize = QPageSize(QPageSize::A5);
        doc.orientation = QPageLayout::Landscape;
        // The page is measured in tenths of a point, 720 to the inch: A5 on its side is 595.3 by
        // 419.5 points.
        doc.paper = QSizeF(5953, 4195);
        doc.fonts = reports::LoadTemplate(rpt)->fonts;
        // Finds a font by its properties, so the test does not depend on the order in which the
        // loader lists them. Sizes are in page units: 13 points are 130. The -1 is checked below
        // before it is used as an index.
        const auto fontIndex = [&](bool bold, bool italic, int pixels) {
            for (int i = 0; i < doc.fonts.size(); ++i)
                if (doc.fonts[i].bold() == bold && doc.fonts[i].italic() == italic && doc.fonts[i].pixelSize() == pixels)
                    return i;
            return -1;
        };
        const int plain = fontIndex(false, false, 90), large = fontIndex(true, false, 130), small = fontIndex(false, true, 70);
        QVERIFY(plain >= 0 && large >= 0 && small >= 0);
        // A QFont kerns by default, so this one supplies the kerned text that the export must
        // leave to the painter.
        QFont kernedFont(QStringLiteral("DejaVu Sans"));
        kernedFont.setPixelSize(90);
        doc.fonts << kernedFont;
        const int kerned = int(doc.fonts.size()) - 1;
        const int top = Qt::AlignTop, wrap = Qt::TextWordWrap;
        // One text to draw, with its box in page units. The height is given in lines because the
        // real line height depends on the font.
        struct Text {
            int font;
            double x, y, width, lines;  // the box's height in lines of its font
            int flags;
            QString text;
        };
        // Mixes ordinary texts with special ones: three lines wrapped in a width of 300, a text in
        // a box of 150, a blank at the start or end, letters beyond Latin-1, and a box of 0.4
        // lines that cuts its text. A new kind of text handled by the export belongs here too.
        const QList<Text> texts = {
            {plain, 300, 300, 1200, 1, top | wrap, QStringLiteral("DELA CRUZ, JUAN P.")},
            {plain, 1500, 300, 600, 1, top, QStringLiteral("C0000123")},
            {plain, 2100, 300, 1200, 1, top, QStringLiteral("12/01/2026 03:05 PM")},
            {plain, 3300, 300, 600, 1, top | Qt::AlignRight, QStringLiteral("1,234.50")},
            {plain, 3900, 300, 700, 1, top | Qt::AlignHCenter, QStringLiteral("PROCESSED")},
            {plain, 4600, 300, 1000, 1, top, QStringLiteral("far too long for the box it has")},
            {large, 300, 450, 5300, 1, top | Qt::AlignHCenter, QStringLiteral("BENCHMARK GENERAL HOSPITAL")},
            {small, 300, 650, 1300, 1, top | Qt::AlignRight, QStringLiteral("Printed 12/17/2026 10:00 AM")},
            {plain, 1700, 650, 1300, 1, top | wrap, QStringLiteral("PEÑA, JOSÉ MARÍA Ñ ÀÉÎÕÜ ç ÿ")},
            {plain, 300, 800, 300, 3, top | wrap, QStringLiteral("Ceftriaxone 1 g vial for injection")},
            {plain, 700, 800, 150, 1, top | Qt::AlignRight, QStringLiteral("far too wide for its box")},
            {plain, 700, 950, 900, 1, top, QStringLiteral(" 11/02 10:00 AM")},
            {plain, 1700, 950, 900, 1, top | Qt::AlignRight, QStringLiteral("PENDING ")},
            {kerned, 300, 1200, 2000, 1, top, QStringLiteral("AVATAR WAVE Tylenol")},
            {plain, 2400, 1200, 2000, 1, top, QStringLiteral("Ωmega 5 µg · naïve – “quoted”")},
            {plain, 300, 1350, 2000, 0.4, top, QStringLiteral("shorter box than its line")},
            {small, 300, 1500, 2000, 1, top | Qt::AlignHCenter, QStringLiteral("tab\there & && there")},
            {plain, 300, 1650, 2000, 1, Qt::AlignVCenter, QStringLiteral("centred up and down")},
            {large, 2400, 1650, 1000, 1, top | Qt::AlignRight, QStringLiteral("Total: 1,250 entries")},
        };
        // The second page holds the same texts shifted by 37.3 and 11.7 units, so they fall on
        // fractional positions where rounding differences would show.
        for (int page = 0; page < 2; ++page) {
            reports::ReportPage p;
            for (const Text &t : texts) {
                reports::DrawOp op;
                op.font = t.font;
                op.rect = QRectF(t.x + page * 37.3, t.y + page * 11.7, t.width, t.lines * QFontMetricsF(doc.fonts[t.font]).height());
                op.flags = t.flags;
                op.text = t.text;
                p.ops.push_back(op);
                // Puts a ruled line between texts, so that the text operations do not simply
                // follow one another.
                if (t.font == large) {
                    reports::DrawOp rule;
                    rule.line = true;
                    rule.rect = QRectF(300, 620, 5300, 0);
                    p.ops.push_back(rule);
                }
            }
            reports::DrawOp tokens;
            tokens.rect = QRectF(3000, 4000, 2600, 105);
            tokens.flags = top | Qt::AlignRight;
            // The marks stand for numbers that are known only when a page is drawn; the finished
            // PDF must read "Page 2 of 2".
            tokens.text = QStringLiteral("Page ") + reports::PageNumberMark + QStringLiteral(" of ") + reports::TotalPagesMark;
            tokens.pageTokens = true;
            p.ops.push_back(tokens);
            doc.pages.push_back(p);
        }

        const QString painted = m_tmp.filePath(QStringLiteral("painted.pdf"));
        {
            QPdfWriter writer(painted);
            writer.setResolution(1200);
            // No margins, so the painter's origin is the corner of the sheet, as the positions in
            // the document expect.
            writer.setPageLayout(QPageLayout(doc.pageSize, doc.orientation, QMarginsF(), QPageLayout::Point));
            // The painter is declared after the writer and so is destroyed first. The enclosing
            // block ends both, which completes the file before it is read below.
            QPainter painter(&writer);
            for (int page = 0; page < doc.pageCount(); ++page) {
                // A new PDF writer already has its first page; asking for one before page 0 would
                // put an empty page in front.
                if (page > 0)
                    writer.newPage();
                // Without save and restore the scaling would multiply from page to page.
                painter.save();
                // From 720 units per inch to the writer's 1200 dots: a box 300 units wide becomes
                // 500 dots.
                painter.scale(1200 / 720.0, 1200 / 720.0);
                reports::PaintPage(painter, doc, page);
                painter.restore();
            }
        }
        const QString exported = m_tmp.filePath(QStringLiteral("exported.pdf"));
        reports::ExportPdf(doc, exported);

        // Fewer text objects: the runs were taken.
        QVERIFY(textObjects(exported) < textObjects(painted));
        const QString text = pdfText(exported);
        // Equal text after pdftotext shows that content and layout survived, but not that the
        // glyphs sit in the same place. The picture comparison below covers that.
        QCOMPARE(text, pdfText(painted));
        QVERIFY2(text.contains(QStringLiteral("PEÑA, JOSÉ MARÍA")) && text.contains(QStringLiteral("Page 2 of 2")),
                 qPrintable(text));
        // Counts from 1 because the number is passed to pdftoppm, which numbers pages that way.
        for (int page = 1; page <= doc.pageCount(); ++page) {
            const auto image = [&](const QString &pdf, const QString &name) {
                // pdftoppm adds the ending itself, and -singlefile keeps the page number out of
                // the name. Each page overwrites the picture of the one before.
                const QString prefix = m_tmp.filePath(name);
                run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                                                 QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                                 QStringLiteral("-l"), QString::number(page), pdf, prefix});
                QFile img(prefix + QStringLiteral(".pgm"));
                // An unreadable picture gives an empty array, which the size check below turns
                // into a failure.
                return img.open(QIODevice::ReadOnly) ? img.readAll() : QByteArray();
            };
            const QByteArray expected = image(painted, QStringLiteral("painted"));
            // Two missing pictures would compare as equal, so the expected one must first prove to
            // hold real data.
            QVERIFY(expected.size() > 1000);
            // Compared byte for byte at 300 dots per inch: a single differing grey value on the
            // page fails the test.
            QVERIFY2(image(exported, QStringLiteral("exported")) == expected, qPrintable(QStringLiteral("page %1").arg(page)));
        }
    }

    void theDocumentedExampleIsAValidTemplate()
    {
        QFile readme(QStringLiteral(NURSE_SOURCE_DIR "/Reports/README.md"));
        QVERIFY(readme.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(readme.readAll());
        // The last JSON block of the document is the example; a block added after it would be
        // tested in its place.
        const int start = text.lastIndexOf(QStringLiteral("```json\n"));
        QVERIFY(start >= 0);
        // The opening mark is eight characters long. The search for the closing one starts at its
        // last character, and the template's text at start + 8.
        const int end = text.indexOf(QStringLiteral("```"), start + 7);
        const QString path = m_tmp.filePath(QStringLiteral("example.RPT"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(text.mid(start + 8, end - start - 8).toUtf8());
        out.close();
        auto def = reports::LoadTemplate(path);
        // The counts are those of the documented example, so a change to it there has to be
        // followed here.
        QCOMPARE(def->parameters.size(), 3);
        QCOMPARE(def->queries.size(), 2);
        QCOMPARE(def->groups.size(), 1);
        QVERIFY(def->subreports.contains(QStringLiteral("signatures")));
    }

private:
    // Shared by the tests, which keep apart by using different file names. The folder and its
    // contents are deleted with the test object.
    QTemporaryDir m_tmp;
};

// Supplies main() with an application object, which the widgets need before they can be made. The
// include below it brings in the meta-object code for a Q_OBJECT class declared in a source file.
QTEST_MAIN(tst_ReportEngine)
#include "tst_reportengine.moc"
