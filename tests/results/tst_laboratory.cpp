// The laboratory results of an admission as a table by examination and day,
// built from the two procedures on the real server, and their three prints
// (plain, historical, one examination) read back from the PDF.

#include "nursing/NursingTestTools.h"

#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "mainwindow/frmReport.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/ReportView.h"
#include "reports/frmReportViewer.h"
#include "results/LaboratoryTabular.h"
#include "results/frmSelectLabExam.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QTest>

using results::LabTable;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The fixture writes through this connection, while the tables and procedures checked below are
// read through core::Db().
core::Connection &admin()
{
    return TestDatabase::admin();
}

// An "on" setting is a row with value '1' and an "off" setting is no row. Deleting first means
// that repeated calls leave one row at most. The parameters are loaded again at the end, because a
// changed row alone would not reach values already read into memory.
void setParameter(const QString &key, bool on)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (on)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, '1', '1')"),
                        {key});
    core::Parameters().LoadParameters();
}

// Adds one result row. The date goes in as text and the server casts it to a timestamp, so it has
// to be written in a form PostgreSQL reads, such as "2024-03-05 07:00". The sort number places the
// examination within its section; request number and unit are the same for every row.
void addResult(const QString &idnum, const QString &section, const QString &examid, const QString &exam,
               const QVariant &result, const QString &normal, const QString &date, int sort = 1)
{
    admin().Execute(QStringLiteral("INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, "
                                   "result, unit, normalvalues, sortorder, resultdate) VALUES "
                                   "(?, 'LR-1', ?, ?, ?, ?, 'u', ?, ?, ?::timestamp)"),
                    {idnum, section, examid, exam, result, normal, sort, date});
}

// The grid's cells of a row, column 0 to the last.
QStringList gridRow(const ui::FlexGrid &g, int r)
{
    // Reads by column count and not by width, so columns hidden with width 0 are in the list too.
    // Expected rows must have an entry for them.
    QStringList out;
    for (int c = 0; c < g.Cols(); ++c)
        out << g.TextMatrix(r, c);
    return out;
}

// Expected texts for a comparison with gridRow() or a LabTable row. An empty literal compares
// equal to a null QString, so "" stands for either kind of blank cell.
QStringList cells(std::initializer_list<const char *> texts)
{
    QStringList out;
    for (const char *t : texts)
        out << QString::fromUtf8(t);
    return out;
}

// Stands in for the single row of the day range procedure, so that BuildLabTable can be tried with
// day spans that no stored result has to produce.
core::Recordset dayRange(int maxcol, const QDateTime &start)
{
    return core::Recordset({QStringLiteral("maxcol"), QStringLiteral("StartDate")}, {{maxcol, start}});
}

// Stands in for the result rows that BuildLabTable reads. The values of a row are matched by
// position: section, examination, normal value, examination id, date, result.
core::Recordset resultRows(const std::vector<QVector<QVariant>> &rows)
{
    return core::Recordset({QStringLiteral("Section"), QStringLiteral("Exam"), QStringLiteral("NormalValue"),
                            QStringLiteral("LabExamID"), QStringLiteral("Resultdate"), QStringLiteral("result")},
                           rows);
}

// The hour matters where two results share a day: they differ in time yet belong in the same day
// column.
QDateTime at(int y, int m, int d, int h = 8)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

// The lines of a print-out that hold every one of the texts.
bool hasLine(const QString &pdf, const QStringList &texts)
{
    // The texts may stand in any order, but they must share one line. That ties a result to its
    // examination and date, which a search through the whole text would not do.
    for (const QString &line : pdf.split(QLatin1Char('\n'))) {
        bool all = true;
        for (const QString &t : texts)
            all = all && line.contains(t);
        if (all)
            return true;
    }
    return false;
}

// Exports the report and returns its text. The temporary folder goes away on return, so the copy
// and the reading both happen before that.
QString pdfOf(const std::shared_ptr<reports::Report> &report)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lab.pdf"));
    reports::ExportPdf(report->document(), pdf);
    // With NURSE_SCREENSHOTS naming a folder, the print-outs are kept there to be looked at.
    if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty()) {
        // The number runs on through the whole program, so each print gets its own name.
        // QFile::copy does not replace a file that is already there.
        static int n = 0;
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("laboratory-%1.pdf").arg(++n)));
    }
    return reporttest::pdfText(pdf);
}

QStringList valuesOf(const reports::ParameterValues *values)
{
    QStringList out;
    if (!values)
        return {QStringLiteral("<not called>")};
    for (const auto &v : values->values)
        out << (!v || v->isNull()                      ? QStringLiteral("<none>")
                : v->typeId() == QMetaType::QDate ? v->toDate().toString(QStringLiteral("MM/dd/yyyy"))
                                                  : v->toString());
    return out;
}

// Gives null for no visible viewer and also for two or more. A test that gets a pointer therefore
// knows that exactly one print was opened; a test that expects null relies on there being none
// left from before.
frmReportViewer *onlyViewer()
{
    frmReportViewer *found = nullptr;
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible()) {
            found = v;
            ++n;
        }
    return n == 1 ? found : nullptr;
}

void closeViewers()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            v->close();
    // A plain pass through the event loop may leave deferred deletions waiting. Sending them here
    // removes viewers that were marked for deletion on closing before the next test looks at the
    // top level windows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Answers the date dialog with a range, or closes it.
void answerDates(QString *caption, const QDate &from, const QDate &to, bool view = true)
{
    // Must be called before the print that opens the dialog, because that call blocks until the
    // dialog is closed. The lambda copies the pointer to the caption, so the caller's string has
    // to live until the dialog has been answered.
    testing::whenModal<frmReport>([=](frmReport *d) {
        *caption = d->windowTitle();
        d->dtpFrom->setDate(from);
        d->dtpTo->setDate(to);
        // Button 0 views the report and button 1 closes the dialog.
        d->cmdOption[view ? 0 : 1]->click();
    });
}

} // namespace

// Qt Test runs initTestCase once and init and cleanup around every test, in the order the slots
// are declared. The tests share one database: the rows of admission L-1 stay for the whole run,
// while tests that add rows for L-2 or L-9 delete them at their end.
class tst_Laboratory : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void tableByExaminationAndDay();
    void tableWithoutResultsOrDays();
    void tableKeepsItsExactRules();
    void awkwardResultsShowWholeAndFarDatesGetTheirColumn();
    void spanBeyondTheColumnCountIsRefused();

    void plainPrintListsAllResults();
    void historicalPrintOfARange();
    void selectionPrintsAllOrOneExamination();
    void printFailuresAreReported();

private:
    // Set by init() for each test and closed again by cleanup(). A test that opens another chart
    // has to fetch the pointer anew, as the old form is closed.
    frmFinal *m_chart = nullptr;
};

// Builds what the tests share: the chart session, the code search, three sections, five
// examinations and the results of L-1. Many expected values below follow directly from these rows.
void tst_Laboratory::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("L"));
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    core::Connection &a = admin();
    // The sort numbers put HEMATOLOGY before BLOOD CHEMISTRY, which is not the alphabetical order.
    // The order checks below depend on that.
    a.Execute(QStringLiteral("INSERT INTO laboratory.tblabsection (sectionid, sectionname, sortorder) VALUES "
                             "('HE', 'HEMATOLOGY', 1), ('CH', 'BLOOD CHEMISTRY', 2), ('IS', 'SEROLOGY', 3)"));
    // Two names hold a percent sign, one at the start and one at the end. They show whether a
    // typed "%" is taken as a plain character at the beginning of the name or as the SQL wildcard.
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description, status) VALUES "
                             "('HGB1', 'HGB', 'A'), ('HCT1', 'HCT', 'A'), ('FBS1', 'FBS', 'A'), "
                             "('PCT1', '%PROCALCITONIN', 'A'), ('PCX1', 'PROCALCITONIN %', 'A')"));
    a.Execute(QStringLiteral("UPDATE patient_data.tbmaster SET bloodtype = 'O+' WHERE hospnum = 'HL1'"));
    // L-1: four days from 03/04/24, nothing shown on the first.
    addResult(QStringLiteral("L-1"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"), QString(),
              QStringLiteral("12-16"), QStringLiteral("2024-03-04 06:00"));
    addResult(QStringLiteral("L-1"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"),
              QStringLiteral("12"), QStringLiteral("12-16"), QStringLiteral("2024-03-05 07:00"));
    // Same examination and same day as the row before, twelve hours later and with blanks round
    // the value. The two must meet in one cell as "12, 13".
    addResult(QStringLiteral("L-1"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"),
              QStringLiteral(" 13 "), QStringLiteral("12-16"), QStringLiteral("2024-03-05 19:00"));
    addResult(QStringLiteral("L-1"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"),
              QStringLiteral("14"), QStringLiteral("12-16"), QStringLiteral("2024-03-06 07:00"));
    addResult(QStringLiteral("L-1"), QStringLiteral("HE"), QStringLiteral("HCT1"), QStringLiteral("HCT"),
              QStringLiteral("0.49"), QStringLiteral("0.45-0.67"), QStringLiteral("2024-03-05 07:00"), 2);
    // The one result of this examination falls on 03/06, so a print limited to 03/05 has to leave
    // FBS out.
    addResult(QStringLiteral("L-1"), QStringLiteral("CH"), QStringLiteral("FBS1"), QStringLiteral("FBS"),
              QStringLiteral("90"), QStringLiteral("70-110"), QStringLiteral("2024-03-06 07:30"));
    modSettings::HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
    modSettings::HospitalAddress = QStringLiteral("1 MAIN ST");
    core::ServerDate = at(2024, 3, 10);
}

// Both settings are switched off, so every test starts from the plain print and turns on what it
// needs. The admission number is set before the chart is opened.
void tst_Laboratory::init()
{
    setParameter(QStringLiteral("HistoricalUseLabFormat"), false);
    setParameter(QStringLiteral("LabTabularSelection"), false);
    core::ReportPrintAllowed = true;
    core::CurrentIDNum = QStringLiteral("L-1");
    core::OpenChart(QStringLiteral("HL1"), QStringLiteral("L-1"), 0);
    m_chart = frmFinal::Loaded();
    QVERIFY(m_chart);
    // The chart still has work running on Timer1 after it opens. Waiting until the timer stops
    // keeps that work from falling into the middle of a test.
    QVERIFY(testing::waitFor([this] { return !m_chart->Timer1->isActive(); }));
}

void tst_Laboratory::cleanup()
{
    closeViewers();
    nursingtest::closeChart();
    // The selection test installs a chooser that refers to one of its local variables. Dropping it
    // here, which also happens after a failed check, keeps a later search from calling it when
    // that variable is gone.
    components::clsCodeSearch::SetChooser({});
}

// Takes the stored results of L-1 through the procedures into a real grid and checks cells,
// widths, colours and a second load.
void tst_Laboratory::tableByExaminationAndDay()
{
    ui::FlexGrid grid;
    results::clsLaboratoryTabularFormat table;
    // The blanks round the number must not keep the results from being found.
    table.setAdmissionNumber(QStringLiteral(" L-1 "));
    table.Load_Results(&grid);

    const core::Recordset range =
        core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {QStringLiteral("L-1")});
    QCOMPARE(range.RecordCount(), 1);
    // Both ends count: 03/04, 03/05 and 03/06 make 3. The first day counts although its one result
    // is empty.
    QCOMPARE(range.Fields(QStringLiteral("maxcol")).toInt(), 3);
    QCOMPARE(legacy::FormatDate(range.Fields(QStringLiteral("StartDate")).toDateTime(), QStringLiteral("mm/dd/yy")),
             QStringLiteral("03/04/24"));

    // Two fixed columns for name and normal value, three days, and a last column with the
    // examination id: 2 + 3 + 1 = 6. The six rows are the header, two section titles and three
    // examinations.
    QCOMPARE(grid.Cols(), 6);
    QCOMPARE(grid.FixedCols(), 2);
    QCOMPARE(grid.Rows(), 6);
    QCOMPARE(gridRow(grid, 0), cells({"             EXAMINATION", "NORMAL VALUES", "03/04/24", "03/05/24", "03/06/24", ""}));
    QCOMPARE(gridRow(grid, 1), cells({"HEMATOLOGY", "", "", "", "", ""}));
    QCOMPARE(gridRow(grid, 2), cells({" HGB", "12-16", "", "12, 13", "14", "HGB1"}));
    QCOMPARE(gridRow(grid, 3), cells({" HCT", "0.45-0.67", "", "0.49", "", "HCT1"}));
    QCOMPARE(gridRow(grid, 4), cells({"BLOOD CHEMISTRY", "", "", "", "", ""}));
    QCOMPARE(gridRow(grid, 5), cells({" FBS", "70-110", "", "", "90", "FBS1"}));
    // Width 0 hides a column. The first day is hidden because no result is shown under it, and the
    // last because it carries the examination id.
    const int widths[6] = {3500, 2000, 0, 800, 800, 0};
    // A given width is a minimum: a heading wider than it grows its column.
    for (int c = 0; c < 6; ++c) {
        if (widths[c] == 0)
            QCOMPARE(grid.ColWidth(c), 0);
        else
            QVERIFY2(grid.ColWidth(c) >= core::Twips(core::Px(widths[c])), qPrintable(QString::number(c)));
    }
    // The colour covers everything from the first day column on, section titles and hidden columns
    // included. The check after the loop shows that the normal values are left out of it.
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 2; c < grid.Cols(); ++c)
            QCOMPARE(grid.CellBackColor(r, c), QColor(255, 192, 192));
    QVERIFY(grid.CellBackColor(2, 1) != QColor(255, 192, 192));
    // Drawing must be on again once the load has ended.
    QVERIFY(grid.Redraw());

    // A second load rebuilds from scratch: the other baby has nothing.
    table.setAdmissionNumber(QStringLiteral("L-2"));
    table.Load_Results(&grid);
    // An admission without results still gives three rows and 0 + 3 columns, with nothing left of
    // the former table in the cells.
    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.Cols(), 3);
    QCOMPARE(gridRow(grid, 0), cells({"", "", ""}));
    QCOMPARE(grid.ColWidth(2), 0);
    // For such an admission the procedure returns no row at all, so the loader has to cope with an
    // empty recordset and cannot count on a maxcol of 0.
    QVERIFY(core::Db()
                .OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {QStringLiteral("L-2")})
                .EOF_());
}

// Works on hand-made recordsets to reach the edges: days without results, and a first day that
// counts as no date.
void tst_Laboratory::tableWithoutResultsOrDays()
{
    // Days but no result: three rows, no header texts, no day column shown.
    core::Recordset days = dayRange(4, at(2024, 3, 4));
    core::Recordset none = resultRows({});
    // Four days give 4 + 3 = 7 columns even with no result. The day columns get width 0 and the
    // table is not marked for colouring.
    LabTable t = results::BuildLabTable(days, none);
    QCOMPARE(t.rows, 3);
    QCOMPARE(t.cols, 7);
    QCOMPARE(t.cells[0], QVector<QString>(7).toList());
    QCOMPARE(t.widths, (QVector<int>{3500, 2000, 0, 0, 0, 0, 0}));
    QVERIFY(!t.coloured);

    // A first day reading "01/01/00": no day headers and no result in a day
    // column; the examinations and their normal values are listed all the same.
    for (int year : {2000, 1900}) {
        // With a two-digit year both 2000 and 1900 read "01/01/00", so the two must behave alike.
        core::Recordset zero = dayRange(2, at(year, 1, 1));
        // Three ways to miss a column: a result on the first day itself, one with a null date and
        // one on the following day. None of them may appear, although the second and third still
        // share one HCT row.
        core::Recordset rows = resultRows({{"HEMATOLOGY", "HGB", "12-16", "HGB1", at(year, 1, 1), "12"},
                                           {"HEMATOLOGY", "HCT", "0.45", "HCT1", QVariant(), "0.5"},
                                           {"HEMATOLOGY", "HCT", "0.45", "HCT1", at(year, 1, 2), "0.49"}});
        t = results::BuildLabTable(zero, rows);
        QCOMPARE(t.cells[0], cells({"             EXAMINATION", "NORMAL VALUES", "", "", ""}));
        QCOMPARE(t.cells[2], cells({" HGB", "12-16", "", "", "HGB1"}));
        QCOMPARE(t.cells[3], cells({" HCT", "0.45", "", "", "HCT1"}));
        // The day columns stay hidden although there are results. The colouring depends on there
        // being result rows, not on a visible day.
        QCOMPARE(t.widths, (QVector<int>{3500, 2000, 0, 0, 0}));
        QVERIFY(t.coloured);
    }

    // The painted grid of a table without results.
    ui::FlexGrid grid;
    days = dayRange(2, at(2024, 3, 4));
    none = resultRows({});
    results::PaintLabTable(results::BuildLabTable(days, none), grid);
    QCOMPARE(grid.Rows(), 3);
    QCOMPARE(grid.Cols(), 5);
    for (int c = 2; c < 5; ++c)
        QCOMPARE(grid.ColWidth(c), 0);
    // The cell may have no colour of its own or another one; it must not have the colour of the
    // result area.
    QVERIFY(!grid.CellBackColor(1, 2).isValid() || grid.CellBackColor(1, 2) != QColor(255, 192, 192));
}

// Pins down how rows are grouped and what is trimmed. The order of the rows below matters, since a
// new title or examination line begins where the value changes from the row before.
void tst_Laboratory::tableKeepsItsExactRules()
{
    core::Recordset days = dayRange(3, at(2024, 3, 4));
    core::Recordset rows = resultRows({
        // Sections compare trimmed, so the blanks begin no new section.
        {" HEMATOLOGY ", "HGB", " 12-16 ", "HGB1", at(2024, 3, 4), " 12 "},
        {"HEMATOLOGY", "HGB", " 12-16 ", "HGB1", at(2024, 3, 4, 21), "13"},
        // Examinations compare exactly: a trailing blank is another row.
        {"HEMATOLOGY", "HGB ", "x", "HGB2", at(2024, 3, 5), "15"},
        // A result on no day header is not shown; its row is made all the same.
        {"HEMATOLOGY", "PLT", QVariant(), QVariant(), at(2024, 2, 1), "150"},
        // Two sections in a row, and one title per section.
        {"SEROLOGY", "ABO", "", "ABO1", at(2024, 3, 6), "A"},
        {"BLOOD CHEMISTRY", "FBS", "70", "FBS1", at(2024, 3, 6), "90"},
        {"BLOOD CHEMISTRY", "FBS", "70", "FBS1", at(2024, 3, 6, 9), "91"},
    });
    const LabTable t = results::BuildLabTable(days, rows);
    // One header, three section titles and five examinations make 9. "HGB" and "HGB " count as
    // two.
    QCOMPARE(t.rows, 9);
    QCOMPARE(t.cells[1], cells({"HEMATOLOGY", "", "", "", "", ""}));
    // The first row's normal value as it came; a later row of the same exam writes it trimmed.
    QCOMPARE(t.cells[2], cells({" HGB", "12-16", "12, 13", "", "", "HGB1"}));
    // The leading blank is the indent added to every examination; the trailing one belongs to the
    // name and is kept.
    QCOMPARE(t.cells[3], cells({" HGB ", "x", "", "15", "", "HGB2"}));
    // 1 February lies before the first day, 4 March, so no cell is filled. The null normal value
    // and null id come out as empty text.
    QCOMPARE(t.cells[4], cells({" PLT", "", "", "", "", ""}));
    QCOMPARE(t.cells[5], cells({"SEROLOGY", "", "", "", "", ""}));
    // 6 March is two days after the first, so the result stands in column 2 + 2 = 4.
    QCOMPARE(t.cells[6], cells({" ABO", "", "", "", "A", "ABO1"}));
    QCOMPARE(t.cells[7], cells({"BLOOD CHEMISTRY", "", "", "", "", ""}));
    QCOMPARE(t.cells[8], cells({" FBS", "70", "", "", "90, 91", "FBS1"}));
    // Each of the three days has a shown result (12, 15 and A), so none of them is hidden here.
    QCOMPARE(t.widths, (QVector<int>{3500, 2000, 800, 800, 800, 0}));

    // One result row: its untrimmed normal value stays.
    days = dayRange(1, at(2024, 3, 4));
    rows = resultRows({{"HEMATOLOGY", "HGB", " 12-16 ", "HGB1", at(2024, 3, 4), "12"}});
    QCOMPARE(results::BuildLabTable(days, rows).cells[2], cells({" HGB", " 12-16 ", "12", "HGB1"}));
}

// Uses L-2 for an apostrophe in a name, a result of 2000 characters and a date decades away, first
// in the grid and then in the plain print.
void tst_Laboratory::awkwardResultsShowWholeAndFarDatesGetTheirColumn()
{
    QString longResult;
    // Each round adds five characters such as "W001 ", so 400 rounds make exactly 2000. The
    // numbers show later whether a piece was lost or moved. The text ends in a blank, which is why
    // the grid is compared with the trimmed text.
    for (int i = 1; longResult.size() < 2000; ++i)
        longResult += QStringLiteral("W%1 ").arg(i, 3, 10, QLatin1Char('0'));
    longResult = longResult.left(2000);
    addResult(QStringLiteral("L-2"), QStringLiteral("IS"), QStringLiteral("MBT1"), QStringLiteral("MOTHER'S BLOOD TYPE"),
              QStringLiteral("O"), QString(), QStringLiteral("2024-03-03 07:00"), 1);
    addResult(QStringLiteral("L-2"), QStringLiteral("IS"), QStringLiteral("HBS1"), QStringLiteral("HBSAG"),
              QStringLiteral("POSITIVE"), QStringLiteral("NEGATIVE"), QStringLiteral("2024-03-04 07:00"), 2);
    addResult(QStringLiteral("L-2"), QStringLiteral("IS"), QStringLiteral("NTE1"), QStringLiteral("SMEAR NOTES"),
              longResult, QString(), QStringLiteral("2024-03-04 08:00"), 3);

    ui::FlexGrid grid;
    results::clsLaboratoryTabularFormat table;
    table.setAdmissionNumber(QStringLiteral("L-2"));
    table.Load_Results(&grid);
    QCOMPARE(gridRow(grid, 2), cells({" MOTHER'S BLOOD TYPE", "", "O", "", "MBT1"}));
    QCOMPARE(gridRow(grid, 3), cells({" HBSAG", "NEGATIVE", "", "POSITIVE", "HBS1"}));
    QCOMPARE(grid.TextMatrix(4, 3), longResult.trimmed());
    // Collects the visible columns from top to bottom. The grid is held by reference, so a second
    // call reads what the next load has put there.
    const auto shown = [&grid] {
        QList<QStringList> out;
        for (int c = 0; c < grid.Cols(); ++c) {
            if (grid.ColWidth(c) == 0)
                continue;
            QStringList column;
            for (int r = 0; r < grid.Rows(); ++r)
                column << grid.TextMatrix(r, c);
            out << column;
        }
        return out;
    };
    const QList<QStringList> before = shown();
    // Name, normal value and the two days 03/03 and 03/04.
    QCOMPARE(before.size(), 4);

    // A date mistyped at the laboratory: a column of its own, far to the right.
    addResult(QStringLiteral("L-2"), QStringLiteral("IS"), QStringLiteral("HBS1"), QStringLiteral("HBSAG"),
              QStringLiteral("NEGATIVE"), QStringLiteral("NEGATIVE"), QStringLiteral("2099-12-31 07:00"), 2);
    table.Load_Results(&grid);
    const QList<QStringList> after = shown();
    QCOMPARE(after.size(), 5);
    // The far date may add a column but must not change what was visible before.
    QCOMPARE(after.mid(0, 4), before);
    // The heading has a two-digit year, so 2099 reads "99".
    QCOMPARE(after[4], cells({"12/31/99", "", "", "NEGATIVE", ""}));
    // From 03/03/2024 to 12/31/2099 are 27696 days, which gives 27696 + 1 + 3 = 27700 columns. The
    // empty days between have their columns too, hidden by width 0.
    QCOMPARE(grid.Cols(), int(QDate(2024, 3, 3).daysTo(QDate(2099, 12, 31))) + 1 + 3);

    // The plain print holds them whole.
    core::CurrentIDNum = QStringLiteral("L-2");
    // The print takes its patient from the chart it is given. L-2 belongs to HL2, so the chart of
    // L-1 is closed and the other opened, with the same wait as in init().
    nursingtest::closeChart();
    core::OpenChart(QStringLiteral("HL2"), QStringLiteral("L-2"), 0);
    m_chart = frmFinal::Loaded();
    QVERIFY(testing::waitFor([this] { return !m_chart->Timer1->isActive(); }));
    results::PrintLabTabular(*m_chart);
    frmReportViewer *viewer = onlyViewer();
    QVERIFY(viewer);
    const QString pdf = pdfOf(viewer->report());
    // The blank before the O matters: a bare "O" would already be found in "MOTHER'S BLOOD TYPE".
    QVERIFY2(hasLine(pdf, {QStringLiteral("MOTHER'S BLOOD TYPE"), QStringLiteral("03/03/2024"), QStringLiteral(" O")}),
             qPrintable(pdf));
    QVERIFY(hasLine(pdf, {QStringLiteral("HBSAG"), QStringLiteral("03/04/2024"), QStringLiteral("POSITIVE")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("HBSAG"), QStringLiteral("12/31/2099"), QStringLiteral("NEGATIVE")}));
    // The long result wraps over many printed lines, so a line search cannot find it. Comparing
    // the numbered words in sequence catches a lost, repeated or displaced piece.
    static const QRegularExpression word(QStringLiteral("W\\d{3}"));
    QStringList printed;
    for (auto m = word.globalMatch(pdf); m.hasNext();)
        printed << m.next().captured();
    QStringList expected;
    for (auto m = word.globalMatch(longResult); m.hasNext();)
        expected << m.next().captured();
    QCOMPARE(printed, expected);
    // The last twelve characters, trimmed, are "8 W399 W400", so the end of the text must be there
    // as well.
    QVERIFY(pdf.contains(longResult.right(12).trimmed()));
    admin().Execute(QStringLiteral("DELETE FROM laboratory.tblabresult WHERE idnum = 'L-2'"));
}

// Checks both sides of the limit of 32767 days, and that a refused load leaves the grid as it was.
void tst_Laboratory::spanBeyondTheColumnCountIsRefused()
{
    addResult(QStringLiteral("L-9"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"),
              QStringLiteral("12"), QString(), QStringLiteral("2024-03-04 06:00"));
    // Counting both ends, 03/04/2024 to 01/01/2114 is 32810 days, 43 more than allowed.
    addResult(QStringLiteral("L-9"), QStringLiteral("HE"), QStringLiteral("HGB1"), QStringLiteral("HGB"),
              QStringLiteral("13"), QString(), QStringLiteral("2114-01-01 06:00"));
    ui::FlexGrid grid;
    grid.setCols(4);
    // A mark in the grid. If it is still there after the exception, the span was refused before
    // the grid was rebuilt.
    grid.setTextMatrix(0, 0, QStringLiteral("kept"));
    results::clsLaboratoryTabularFormat table;
    table.setAdmissionNumber(QStringLiteral("L-9"));
    try {
        table.Load_Results(&grid);
        QFAIL("the span was not refused");
    } catch (const core::DbError &e) {
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("The laboratory result dates of this admission span more than 32767 days."));
    }
    QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("kept"));
    // 32767 days still fit.
    admin().Execute(QStringLiteral("UPDATE laboratory.tblabresult SET resultdate = date '2024-03-04' + 32766 "
                                   "WHERE idnum = 'L-9' AND result = '13'"));
    // The first day plus 32766 gives 32767 with both ends counted. Just the procedure is asked
    // here; no grid of that size is built.
    QCOMPARE(core::Db()
                 .OpenProc(QStringLiteral("STATION..sp_Nurse_GetPatient_LabResult_MaxCol"), {QStringLiteral("L-9")})
                 .Fields(QStringLiteral("maxcol"))
                 .toInt(),
             32767);
    admin().Execute(QStringLiteral("DELETE FROM laboratory.tblabresult WHERE idnum = 'L-9'"));
}

// Without the historical setting the print opens its viewer directly, with no dialog for dates or
// examination.
void tst_Laboratory::plainPrintListsAllResults()
{
    // The selection setting changes nothing without the historical one.
    setParameter(QStringLiteral("LabTabularSelection"), true);
    // The blanks must be gone in the report's parameter, which is compared below with "DR. ANA
    // SY".
    m_chart->txtDoctor2->setText(QStringLiteral(" DR. ANA SY "));
    MessageRecorder messages;
    results::PrintLabTabular(*m_chart);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!QApplication::activeModalWidget());
    frmReportViewer *viewer = onlyViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("LABORATORY Result"));
    const auto report = viewer->report();
    QVERIFY(report->definition().path.endsWith(QStringLiteral("LabResultPrinting-Tabular.rpt"), Qt::CaseInsensitive));
    QCOMPARE(valuesOf(&report->parameterValues()),
             (QStringList{QStringLiteral("HL1"), core::TrimBlanks(m_chart->txtPatient->text()),
                          core::TrimBlanks(m_chart->txtSex->text()), core::TrimBlanks(m_chart->txtAge->text()), QStringLiteral("DR. ANA SY"), QString(), QString(),
                          QString(), QStringLiteral("O+")}));
    // The plain print passes no values to the historical subreport.
    QCOMPARE(valuesOf(report->subreportValues(QStringLiteral("Historical1.rpt"))),
             QStringList{QStringLiteral("<not called>")});
    const QString pdf = pdfOf(report);
    QVERIFY2(hasLine(pdf, {QStringLiteral("GARCIA, BABY BOY"), QStringLiteral("HL1")}), qPrintable(pdf));
    QVERIFY(hasLine(pdf, {core::TrimBlanks(m_chart->txtSex->text()), QStringLiteral("O+")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("DR. ANA SY")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("All results, all examinations")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("HGB"), QStringLiteral("03/05/2024"), QStringLiteral("12, 13")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("HGB"), QStringLiteral("03/06/2024"), QStringLiteral("14")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("HCT"), QStringLiteral("03/05/2024"), QStringLiteral("0.49")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("FBS"), QStringLiteral("03/06/2024"), QStringLiteral("90")}));
    // The sections follow their sort numbers 1 and 2; by name, BLOOD CHEMISTRY would come first.
    QVERIFY(pdf.indexOf(QStringLiteral("HEMATOLOGY")) < pdf.indexOf(QStringLiteral("BLOOD CHEMISTRY")));
    // The normal values of every listed examination.
    QVERIFY(hasLine(pdf, {QStringLiteral("HEMATOLOGY"), QStringLiteral("HGB"), QStringLiteral("12-16")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("BLOOD CHEMISTRY"), QStringLiteral("FBS"), QStringLiteral("70-110")}));
    QVERIFY(!pdf.contains(QStringLiteral("HBSAG")));
}

// With the historical setting alone, the print asks for dates and then shows all examinations of
// that range. Closing the date dialog has to end it quietly.
void tst_Laboratory::historicalPrintOfARange()
{
    setParameter(QStringLiteral("HistoricalUseLabFormat"), true);
    MessageRecorder messages;
    QString caption;
    // Closed: nothing printed, no message.
    answerDates(&caption, QDate(2024, 3, 5), QDate(2024, 3, 5), false);
    results::PrintLabTabular(*m_chart);
    QCOMPARE(caption, QStringLiteral("Enter Report Date for Historical Laboratory Result"));
    QVERIFY(!onlyViewer());
    QCOMPARE(messages.count(), 0);

    // From and to are the same day, and that day counts in full: the results of 07:00 and 19:00
    // must both be printed.
    answerDates(&caption, QDate(2024, 3, 5), QDate(2024, 3, 5));
    results::PrintLabTabular(*m_chart);
    QCOMPARE(messages.count(), 0);
    QVERIFY(!qApp->topLevelWidgets().isEmpty());
    // The selection setting is off, so the window for choosing an examination must not come up.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<frmSelectLabExam *>(w) || !w->isVisible());
    frmReportViewer *viewer = onlyViewer();
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("LABORATORY Tabular Result"));
    const auto report = viewer->report();
    const QStringList range{QStringLiteral("HL1"), QStringLiteral("03/05/2024"), QStringLiteral("03/05/2024"),
                            QStringLiteral("<none>")};
    QCOMPARE(valuesOf(report->subreportValues(QStringLiteral("Historical1.rpt"))), range);
    QCOMPARE(valuesOf(report->subreportValues(QStringLiteral("Historical2.rpt"))), range);
    const QString pdf = pdfOf(report);
    QVERIFY2(hasLine(pdf, {QStringLiteral("Results from 03/05/2024 to 03/05/2024, all examinations")}), qPrintable(pdf));
    QVERIFY(hasLine(pdf, {QStringLiteral("HGB"), QStringLiteral("03/05/2024"), QStringLiteral("12, 13")}));
    QVERIFY(hasLine(pdf, {QStringLiteral("HCT"), QStringLiteral("03/05/2024"), QStringLiteral("0.49")}));
    // The neighbouring days of L-1 must be absent, and with them FBS, which has its one result on
    // 03/06.
    QVERIFY(!pdf.contains(QStringLiteral("03/06/2024")));
    QVERIFY(!pdf.contains(QStringLiteral("03/04/2024")));
    QVERIFY(!pdf.contains(QStringLiteral("FBS")));
}

// With both settings on, the date dialog is followed by the examination window, and the viewer
// opens modally on top of it. Three ways through the window are run with the same checks, then a
// cancelled one.
void tst_Laboratory::selectionPrintsAllOrOneExamination()
{
    setParameter(QStringLiteral("HistoricalUseLabFormat"), true);
    setParameter(QStringLiteral("LabTabularSelection"), true);
    QStringList offered;
    // Replaces the picking by hand: it notes what was offered and returns the index of the first
    // choice with "HGB", or -1 when there is none.
    components::clsCodeSearch::SetChooser([&offered](const QStringList &choices) {
        offered = choices;
        for (int i = 0; i < choices.size(); ++i)
            if (choices[i].contains(QStringLiteral("HGB")))
                return i;
        return -1;
    });
    // One way through the window: the clicks to make, the examination code the subreports should
    // receive, and whether HGB alone is printed.
    struct Road {
        const char *name;
        std::function<void(frmSelectLabExam *)> steps;
        QString code;
        bool onlyHgb;
    };
    QString caption;
    const QList<Road> roads = {
        {"all exams", [](frmSelectLabExam *) {}, QString(), false},
        {"one exam",
         [](frmSelectLabExam *w) {
             w->chkAllExams->click();
             w->cmdSearchExam->click();
         },
         QStringLiteral("HGB1"), true},
        {"picked, then all again",
         [](frmSelectLabExam *w) {
             // Ticking "all" again clears the code but leaves the name standing in its disabled
             // box. The code is what the report receives, so this way has to print everything.
             w->chkAllExams->click();
             w->cmdSearchExam->click();
             w->chkAllExams->click();
             QCOMPARE(w->txtCode->text(), QString());
             QCOMPARE(w->txtExam->text(), QStringLiteral("HGB"));
             QVERIFY(!w->txtExam->isEnabled());
         },
         QString(), false},
    };
    for (const Road &road : roads) {
        MessageRecorder messages;
        std::shared_ptr<reports::Report> shown;
        bool windowOpenWhileViewing = false;
        answerDates(&caption, QDate(2024, 3, 4), QDate(2024, 3, 6));
        // PrintLabTabular blocks in the date dialog, so the next handler cannot be set after the
        // call. The zero timer fires in the first event loop the call enters and sets it there,
        // behind the one for the dates.
        QTimer::singleShot(0, qApp, [&] {
            testing::whenModal<frmSelectLabExam>([&](frmSelectLabExam *w) {
                QCOMPARE(w->windowTitle(), QStringLiteral("Select Laboratory Exam"));
                QVERIFY(w->chkAllExams->isChecked());
                QVERIFY(!w->txtCode->isEnabled() && !w->cmdSearchExam->isEnabled() && !w->txtExam->isEnabled());
                QVERIFY(w->cmdView->isEnabled() && w->cmdCancel->isEnabled());
                road.steps(w);
                // Set before "View" is clicked, since the click returns when the modal viewer has
                // been closed.
                testing::whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
                    // The shared pointer keeps the report alive after its viewer is closed, so its
                    // values and PDF can be checked below.
                    shown = v->CRViewer1->reportSource();
                    windowOpenWhileViewing = w->isVisible();
                    v->close();
                });
                w->cmdView->click();
            });
        });
        results::PrintLabTabular(*m_chart);
        QVERIFY2(shown, road.name);
        QVERIFY(windowOpenWhileViewing);
        QCOMPARE(messages.count(), 0);
        QVERIFY(!QApplication::activeModalWidget());
        // This path shows the report in frmReportMedicationsheet, so no frmReportViewer may be
        // open.
        QVERIFY(!onlyViewer());
        QCOMPARE(valuesOf(&shown->parameterValues()).at(0), QStringLiteral("HL1"));
        const QStringList sub = valuesOf(shown->subreportValues(QStringLiteral("Historical1.rpt")));
        QCOMPARE(sub.size(), 4);
        QCOMPARE(sub.at(3), road.code);
        QCOMPARE(valuesOf(shown->subreportValues(QStringLiteral("Historical2.rpt"))), sub);
        const QString pdf = pdfOf(shown);
        QVERIFY2(hasLine(pdf, {QStringLiteral("HGB"), QStringLiteral("03/05/2024"), QStringLiteral("12, 13")}),
                 qPrintable(QString::fromLatin1(road.name) + pdf));
        // 0.49 is the result of HCT. It and FBS may be printed when no single examination was
        // chosen.
        QCOMPARE(pdf.contains(QStringLiteral("0.49")), !road.onlyHgb);
        QCOMPARE(pdf.contains(QStringLiteral("FBS")), !road.onlyHgb);
    }

    // "&Cancel" prints nothing; a search for "%" offers only names beginning with it.
    nursingtest::StationFont font;
    answerDates(&caption, QDate(2024, 3, 4), QDate(2024, 3, 6));
    QTimer::singleShot(0, qApp, [&] {
        testing::whenModal<frmSelectLabExam>([&](frmSelectLabExam *w) {
            // Each child must lie inside the window, and buttons and labels must be at least as
            // wide as their text asks for, so that no caption is cut off.
            for (QWidget *c : w->findChildren<QWidget *>()) {
                QVERIFY2(w->rect().contains(c->geometry()), qPrintable(c->objectName()));
                if (auto *b = qobject_cast<QAbstractButton *>(c))
                    QVERIFY2(b->sizeHint().width() <= b->width() || b->text().isEmpty(), qPrintable(b->text()));
                if (auto *l = qobject_cast<QLabel *>(c))
                    QVERIFY2(l->sizeHint().width() <= l->width(), qPrintable(l->text()));
            }
            w->chkAllExams->click();
            nursingtest::screenshot(w, QStringLiteral("frmSelectLabExam"));
            w->txtCode->setText(QStringLiteral("%"));
            w->cmdSearchExam->click();
            w->cmdCancel->click();
        });
    });
    results::PrintLabTabular(*m_chart);
    // As a wildcard "%" would match all five examinations. Taken as a plain character at the start
    // it leaves PCT1, while PCX1, with the sign at its end, is not offered. The chooser finds no
    // HGB in that list and picks nothing.
    QCOMPARE(offered, QStringList{QStringLiteral("PCT1 - %PROCALCITONIN")});
    QVERIFY(!onlyViewer());
    QVERIFY(!QApplication::activeModalWidget());
}

// Puts an unreadable template in place and expects one message from each way of printing, with no
// viewer opened.
void tst_Laboratory::printFailuresAreReported()
{
    // A template that cannot be read: the message, and "&View" keeps the window open.
    reporttest::writeTemplate(QStringLiteral("LabResultPrinting-Tabular.rpt"), "{ broken");
    // A failed check returns from the test at once. The removal sits in a destructor so that the
    // broken template is deleted on that path too and does not reach later prints.
    struct Cleanup {
        ~Cleanup() { QFile::remove(QCoreApplication::applicationDirPath() + QStringLiteral("/Reports/LabResultPrinting-Tabular.rpt")); }
    } cleanupTemplate;
    MessageRecorder messages;
    results::PrintLabTabular(*m_chart);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QVERIFY(!onlyViewer());

    setParameter(QStringLiteral("HistoricalUseLabFormat"), true);
    setParameter(QStringLiteral("LabTabularSelection"), true);
    // Starts the count again, so the single message expected below belongs to the second print.
    messages.clear();
    QString caption;
    bool stayed = false;
    answerDates(&caption, QDate(2024, 3, 4), QDate(2024, 3, 6));
    QTimer::singleShot(0, qApp, [&] {
        testing::whenModal<frmSelectLabExam>([&](frmSelectLabExam *w) {
            w->cmdView->click();
            // Read before Cancel is clicked, as that closes the window whether or not the failed
            // view had left it open.
            stayed = w->isVisible();
            w->cmdCancel->click();
        });
    });
    results::PrintLabTabular(*m_chart);
    QVERIFY(stayed);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the output of moc has
// to be included after it for the program to link.
QTEST_MAIN(tst_Laboratory)
#include "tst_laboratory.moc"
