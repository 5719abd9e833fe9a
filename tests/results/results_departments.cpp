// The chart's rehabilitation, nuclear, pulmonary and neurology pages against
// the real server: the four lists as their procedures fill them, a clicked
// result's details, Refresh, empty and all-Null results, the pulmonary print
// layout and its ABG print, and the neurology EEG and EMG-NCV prints, read
// back from their PDFs.

#include "ResultsTestTools.h"
#include "nursing/NursingTestTools.h"

#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "reports/ReportOutput.h"
#include "results/DepartmentResults.h"
#include "ui/TabControl.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using results::DepartmentResults;
using testing::MessageRecorder;
using namespace resultstest;

namespace {

// 2 000 characters of interpretation, with an apostrophe and a percent sign.
const QString kLongText = QString(QStringLiteral("Cortical uptake 50% each side, child's kidneys normal. ")).repeated(37).left(2000);

// The values are the tab indexes of the pages on tabSSTab2, handed as they are to setTab() and
// setTabVisible(), so they must follow the order of the chart's tabs. The enum is unscoped because
// the tests pass pages around as plain int.
enum Page { PT = 5, Nuclear = 6, Pulmonary = 7, Neurology = 8 };

// The pulmonary grid is a member of the chart form, while the other three belong to the
// DepartmentResults object found for that chart. Neurology is the default case, so an unknown page
// number would also return its grid.
ui::FlexGrid *grid(frmFinal *chart, int page)
{
    DepartmentResults *d = DepartmentResults::For(*chart);
    switch (page) {
    case PT:
        return d->mshflexPT;
    case Nuclear:
        return d->mshflexNuclear;
    case Pulmonary:
        return chart->mshflexPulmo;
    default:
        return d->mshflexNeuro;
    }
}

// Calls the page's loader directly, so a test can fill a list without showing the page or setting
// a reload flag. As in grid(), any number outside the first three cases loads neurology.
void load(frmFinal *chart, int page)
{
    DepartmentResults *d = DepartmentResults::For(*chart);
    switch (page) {
    case PT:
        return d->Get_PTResults();
    case Nuclear:
        return d->Get_NuclearResults();
    case Pulmonary:
        return d->Get_PulmoResults();
    default:
        return d->Get_NeuroResults();
    }
}

// Column 0 is skipped, so entry i of the result is grid column i + 1: the neurology file number in
// column 7 is entry 6. Row 0 would give the headings, and results start at row 1.
QStringList cells(const ui::FlexGrid *g, int r)
{
    QStringList out;
    for (int c = 1; c < g->Cols(); ++c)
        out << g->TextMatrix(r, c);
    return out;
}

// A null pointer gives an empty list, so a subreport without values fails the caller's comparison
// instead of crashing it. A Null parameter reads "<null>" and so can't pass for an empty string.
QStringList values(const reports::ParameterValues *v)
{
    QStringList out;
    if (v)
        for (const auto &value : v->values)
            out << (value ? value->toString() : QStringLiteral("<null>"));
    return out;
}

// The viewer's report as text; kept in NURSE_RESULTS_KEEP when set.
QString printedText(frmReportViewer *v, const QString &name)
{
    // The directory is deleted when the function returns. The PDF must therefore be read back in
    // here, and its text returned rather than its path.
    QTemporaryDir dir;
    const QString keep = qEnvironmentVariable("NURSE_RESULTS_KEEP");
    const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + name + QStringLiteral(".pdf");
    reports::ExportPdf(v->report()->document(), pdf);
    return pdfText(pdf);
}

// A picture of the chart in NURSE_RESULTS_KEEP when set, to look at.
void keepPicture(QWidget *chart, const QString &name)
{
    const QString keep = qEnvironmentVariable("NURSE_RESULTS_KEEP");
    if (!keep.isEmpty())
        chart->grab().save(keep + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// QVERIFY2 returns only from this helper. After a missing line the test counts as failed, but the
// caller still goes on with its next statement.
void verifyPrinted(const QString &text, const QStringList &lines)
{
    for (const QString &line : lines)
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" missing from:\n") + text));
}

} // namespace

// The tests share the rows that initTestCase() inserts, but each opens a chart of its own through
// open(), and cleanup() closes it. A test that changes shared rows, renames a database function or
// sets a parameter has to put it back, because later tests count on the original state.
class tst_DepartmentResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row,
    // with init() and cleanup() around each run. Rename both together, or the test loses its rows.
    void listsHoldTheAdmissionsResults_data();
    void listsHoldTheAdmissionsResults();
    void clickShowsTheRowsDetails();
    void refreshEmptiesTheDetailsFirstAndReportsAFailure();
    void emptyAndNullResults();
    void neurologyViewFollowsClicksAndLoads();
    void pulmonaryPrintLayoutAndDispatch();
    void pulmonaryViewPrintsOnlyABGResults_data();
    void pulmonaryViewPrintsOnlyABGResults();
    void neurologyViewPrintsTheSectionsReport_data();
    void neurologyViewPrintsTheSectionsReport();

private:
    // Gives null when the chart can't be opened, so callers check the result with QVERIFY before
    // using it. The defaults are the admission with several results for each department.
    frmFinal *open(const QString &hosp = QStringLiteral("HD1"), const QString &id = QStringLiteral("D-1"))
    {
        frmFinal *chart = openChart(hosp, id);
        if (chart)
            chart->tabSSTab1->setTab(2);
        return chart;
    }
};

void tst_DepartmentResults::initTestCase()
{
    // The session, the chart and the result pages are set up by the radiology
    // tests of this executable, which run first.
    core::Connection &a = admin();
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
        "('HD1', 'REYES', 'BABY BOY', '', 'M', '2024-03-01 08:00'), ('HD2', 'TAN', 'BABY GIRL', '', 'F', '2024-03-01')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) "
                             "VALUES ('D-1', 'HD1', '2024-03-01 09:00', 'NUR-1', 'HD1', 'DRA'), "
                             "('D-2', 'HD2', '2024-03-01 09:00', 'NUR-1', 'HD2', 'DRA')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('D-1'), ('D-2')"));
    // ND1 has an empty middle name and ND2 a filled one. That gives both forms of the joined name:
    // "SANTOS , MARIA " with a blank at its end, and "LIM , ROSA TAN".
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('ND1', 'SANTOS', 'MARIA', ''), ('ND2', 'LIM', 'ROSA', 'TAN')"));
    // PT-2 goes in before PT-1 although its transaction date is later, so a list in insertion
    // order would fail. PT-1's result date is at midnight, to be shown without a time, and NU-2
    // has none at all. The form types 'A', 'a' and ' A' and the sections ' A ', 'a' and '' are the
    // cases that the View buttons have to tell apart. The question mark is bound to kLongText.
    a.Execute(QStringLiteral(
        "INSERT INTO station.tbdeptresult (deptcode, requestnum, idnum, examcode, examname, transdate, resultdate, "
        "doctorid, result, initialevaluation, endorsement, interpretation, formtype, section, filenum, chargeslip) VALUES "
        "('PT', 'PT-2', 'D-1', 'GT', 'GAIT TRAINING', '2024-03-03 09:00', '2024-03-03 10:30', NULL, 'Walks with support', "
        "  'Weak hip flexors', 'Daily exercises', NULL, NULL, NULL, NULL, 'CS-2'), "
        "('PT', 'PT-1', 'D-1', 'CPT', 'CHEST PHYSIOTHERAPY', '2024-03-02 08:00', '2024-03-02 00:00', NULL, "
        "  'Clearer breath sounds', 'Retained secretions', 'Twice daily', NULL, NULL, NULL, NULL, 'CS-1'), "
        "('NU', 'NU-1', 'D-1', 'DMSA', 'RENAL SCAN', '2024-03-02 08:00', '2024-03-02 15:00', 'ND1', NULL, NULL, NULL, "
        "  ?, NULL, NULL, NULL, NULL), "
        "('NU', 'NU-2', 'D-1', 'BONE', 'BONE SCAN', '2024-03-04 09:00', NULL, 'ND2', NULL, NULL, NULL, 'Normal uptake.', "
        "  NULL, NULL, NULL, NULL), "
        "('PA', 'PA-1', 'D-1', 'ABG', 'ARTERIAL BLOOD GAS', '2024-03-01 10:00', '2024-03-01 10:20', 'ND2', NULL, NULL, "
        "  NULL, 'Mild respiratory acidosis.', 'A', NULL, NULL, NULL), "
        "('PA', 'PA-2', 'D-1', 'ABG', 'BLOOD GAS, LOWER CASE FORM', '2024-03-02 10:00', NULL, 'ND2', NULL, NULL, NULL, "
        "  NULL, 'a', NULL, NULL, NULL), "
        "('PA', 'PA-3', 'D-1', 'ABG', 'BLOOD GAS, BLANK BEFORE', '2024-03-03 10:00', NULL, 'ND2', NULL, NULL, NULL, "
        "  NULL, ' A', NULL, NULL, NULL), "
        "('NE', 'NE-1', 'D-1', 'EEG', 'EEG, NEONATAL', '2024-03-02 13:00', NULL, 'ND2', NULL, NULL, NULL, "
        "  'Normal for age.', NULL, ' A ', 'EEG''12%', 'CS-11'), "
        "('NE', 'NE-2', 'D-1', 'EMG', 'EMG-NCV, LEFT ARM', '2024-03-03 13:00', NULL, 'ND2', NULL, NULL, NULL, "
        "  'No plexus injury.', NULL, 'a', 'EMG-2', 'CS-12'), "
        "('NE', 'NE-3', 'D-1', 'EMG', 'EMG-NCV, RIGHT ARM', '2024-03-04 13:00', NULL, 'ND2', NULL, NULL, NULL, "
        "  'Normal study.', NULL, '', 'EMG-3', 'CS-13')"),
        {kLongText});
    // D-2: one result of each department with every field Null.
    a.Execute(QStringLiteral("INSERT INTO station.tbdeptresult (deptcode, idnum) VALUES ('PT', 'D-2'), ('NU', 'D-2'), "
                             "('PA', 'D-2'), ('NE', 'D-2')"));
    // The lines find their result's id through the request number, so the results must be inserted
    // first; the inner join would silently drop a line whose request number has no match. PA-2's
    // 6.99 and NE-3's ulnar line are there to be noticed if a report picks up the values of
    // another result of the same patient.
    a.Execute(QStringLiteral(
        "INSERT INTO station.tbdeptresultline (resultid, kind, lineno, item, value1, value2, value3, value4) "
        "SELECT r.id, v.kind, v.lineno, v.item, v.v1, v.v2, v.v3, v.v4 FROM (VALUES "
        "('PA-1', 'ABG', 1, 'pH', '7.29', '', '7.35 - 7.45', NULL), "
        "('PA-1', 'ABG', 2, 'pCO2', '55', 'mmHg', '35 - 45', NULL), "
        "('PA-2', 'ABG', 1, 'pH', '6.99', '', '7.35 - 7.45', NULL), "
        "('NE-1', 'EEG', 1, 'Background', 'Discontinuous for age', NULL, NULL, NULL), "
        "('NE-2', 'NCV', 1, 'Median motor', 'Wrist', '2.6', '3.4 mV', '25'), "
        "('NE-2', 'EMG', 1, 'Deltoid', 'Normal', 'Fibrillations', 'Small', 'Reduced'), "
        "('NE-3', 'NCV', 1, 'Ulnar motor', 'Elbow', '3.1', '2.2 mV', '21')) "
        "AS v (req, kind, lineno, item, v1, v2, v3, v4) JOIN station.tbdeptresult r ON r.requestnum = v.req::code"));
}

// Runs before each test and each data row. The print parameter starts off, and a test that wants
// the print layout turns it on before open(), since the layout already stands when the chart has
// opened.
void tst_DepartmentResults::init()
{
    setRights(QStringLiteral("|10|16|"));
    core::ReportPrintAllowed = true;
    setParameter(QStringLiteral("EnablePulmoResultPrint"), false);
}

void tst_DepartmentResults::cleanup()
{
    // Viewers left open would be counted by openViewers() in the next test. This also runs after a
    // failed test, so one failure doesn't spill over into the following ones.
    closeViewers();
    nursingtest::closeChart();
    // init() resets the parameter too, but only for the tests of this class. Doing it here keeps
    // it from staying on after the last of them.
    setParameter(QStringLiteral("EnablePulmoResultPrint"), false);
}

// Entry i of widths and of each expected row stands for grid column i + 1, as column 0 is left
// out. Widths are in twips, and 0 means a hidden column. The format holds the headings between
// bars, with column 0 first and "<" as the mark for left alignment.
void tst_DepartmentResults::listsHoldTheAdmissionsResults_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<QStringList>>("rows");
    // Shared by two pages: nuclear uses its eight headings as they are, and pulmonary adds one
    // more bar for a ninth column with an empty heading.
    const QString exam = QStringLiteral(
        " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname "
        "|<DR. Firstname |<DR. Middlename |<Interpretation");
    // By transaction date; dates as the grid shows a field, a midnight one without its time.
    QTest::newRow("rehabilitation")
        << int(PT)
        << QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT ")
        << QList<int>{1000, 1000, 2500, 1200, 2000, 2000, 2000}
        << QList<QStringList>{{"CS-1", "PT-1", "CHEST PHYSIOTHERAPY", "03/02/2024", "Clearer breath sounds",
                               "Retained secretions", "Twice daily"},
                              {"CS-2", "PT-2", "GAIT TRAINING", "03/03/2024 10:30:00 AM", "Walks with support",
                               "Weak hip flexors", "Daily exercises"}};
    QTest::newRow("nuclear") << int(Nuclear) << exam << QList<int>{1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}
                             << QList<QStringList>{{"NU-1", "RENAL SCAN", "03/02/2024 08:00:00 AM",
                                                    "03/02/2024 03:00:00 PM", "SANTOS", "MARIA", "", kLongText},
                                                   {"NU-2", "BONE SCAN", "03/04/2024 09:00:00 AM", "", "LIM", "ROSA",
                                                    "TAN", "Normal uptake."}};
    // Without the print parameter column 9 stays empty.
    QTest::newRow("pulmonary") << int(Pulmonary) << exam + QStringLiteral("|")
                               << QList<int>{1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500, 0}
                               << QList<QStringList>{{"PA-1", "ARTERIAL BLOOD GAS", "03/01/2024 10:00:00 AM",
                                                      "03/01/2024 10:20:00 AM", "LIM", "ROSA", "TAN",
                                                      "Mild respiratory acidosis.", ""},
                                                     {"PA-2", "BLOOD GAS, LOWER CASE FORM", "03/02/2024 10:00:00 AM",
                                                      "", "LIM", "ROSA", "TAN", "", ""},
                                                     {"PA-3", "BLOOD GAS, BLANK BEFORE", "03/03/2024 10:00:00 AM", "",
                                                      "LIM", "ROSA", "TAN", "", ""}};
    // The section and file number are expected exactly as stored, with the blanks of " A " and the
    // apostrophe and percent sign of "EEG'12%". The file number in column 7 is what the View test
    // later expects as the report's parameter.
    QTest::newRow("neurology")
        << int(Neurology)
        << QStringLiteral(" |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request No.|<Section"
                          "|<File Number")
        << QList<int>{1000, 3000, 2000, 1000, 1000, 1000, 1000}
        << QList<QStringList>{{"EEG", "EEG, NEONATAL", "03/02/2024 01:00:00 PM", "CS-11", "NE-1", " A ", "EEG'12%"},
                              {"EMG", "EMG-NCV, LEFT ARM", "03/03/2024 01:00:00 PM", "CS-12", "NE-2", "a", "EMG-2"},
                              {"EMG", "EMG-NCV, RIGHT ARM", "03/04/2024 01:00:00 PM", "CS-13", "NE-3", "", "EMG-3"}};
}

void tst_DepartmentResults::listsHoldTheAdmissionsResults()
{
    QFETCH(int, page);
    QFETCH(QString, format);
    QFETCH(QList<int>, widths);
    QFETCH(QList<QStringList>, rows);
    frmFinal *chart = open();
    QVERIFY(chart);
    // Loaded twice: a load starts from scratch.
    load(chart, page);
    load(chart, page);
    ui::FlexGrid *g = grid(chart, page);
    // One column more than the widths for column 0, and one row more than the results for the
    // headings. Rehabilitation, with seven widths and two results, must have 8 columns and 3 rows
    // even after the second load.
    QCOMPARE(g->Cols(), widths.size() + 1);
    QCOMPARE(g->Rows(), rows.size() + 1);
    QVERIFY(g->isEnabled());
    const QStringList headings = format.split(QLatin1Char('|'));
    for (int c = 1; c < g->Cols(); ++c) {
        // Only the "<" is taken off; trailing blanks belong to the heading, so "<REF. NO " must
        // show as "REF. NO ". value() gives an empty string beyond the end of the list, where
        // operator[] would assert.
        QCOMPARE(g->TextMatrix(0, c), headings.value(c).mid(headings.value(c).startsWith(QLatin1Char('<')) ? 1 : 0));
        if (widths[c - 1] == 0)
            QCOMPARE(g->ColWidth(c), 0);
        else
            // At least as given: a heading or a date with its time grows its column.
            QVERIFY2(g->ColWidth(c) - g->ColWidth(0) >= widths[c - 1] - core::TwipsPerPixel,
                     qPrintable(QString::number(c)));
    }
    // Column 0 may be at most one pixel wide. The width check above subtracts it and allows one
    // pixel for rounding, so the least width accepted for a column lies within a pixel of the one
    // given.
    QVERIFY(g->ColWidth(0) <= core::TwipsPerPixel);
    for (int r = 0; r < rows.size(); ++r)
        QCOMPARE(cells(g, r + 1), rows[r]);
    // Checks the trailing blank against a literal, independent of the splitting and stripping that
    // the loop above uses to get its expected headings.
    if (page == PT)
        QCOMPARE(g->TextMatrix(0, 7), QStringLiteral("ENDORSEMENT "));
}

void tst_DepartmentResults::clickShowsTheRowsDetails()
{
    frmFinal *chart = open();
    QVERIFY(chart);
    DepartmentResults *d = DepartmentResults::For(*chart);
    for (int page : {PT, Nuclear, Pulmonary})
        load(chart, page);

    // The nurse sees these pages only by their loaders; she clicks the rows.
    chart->tabSSTab2->setTabVisible(PT, true);
    chart->tabSSTab2->setTab(PT);
    // Rows count from the headings at 0, so row 2 is the second result by date, PT-2. The three
    // boxes take result, initial evaluation and endorsement in that order.
    clickRow(d->mshflexPT, 2);
    QCOMPARE(d->txtPT[0]->toPlainText(), QStringLiteral("Walks with support"));
    QCOMPARE(d->txtPT[1]->toPlainText(), QStringLiteral("Weak hip flexors"));
    QCOMPARE(d->txtPT[2]->toPlainText(), QStringLiteral("Daily exercises"));
    QVERIFY(d->txtPT[0]->isReadOnly());
    QCOMPARE(d->fraPT[1]->title(), QStringLiteral("Initial Evaluation"));
    keepPicture(chart, QStringLiteral("rehabilitation"));

    chart->tabSSTab2->setTabVisible(Nuclear, true);
    chart->tabSSTab2->setTab(Nuclear);
    clickRow(d->mshflexNuclear, 1);
    QStringList shown;
    // Labels 0 to 4 are captions and 5 to 9 hold the values. On the nuclear page the two halves
    // run in different orders: caption 1 is "Exam Name", but value 6 is the transaction date and
    // the exam name is in 8. On the pulmonary page caption i does belong to value i + 5.
    for (int i = 0; i <= 9; ++i)
        shown << d->lblNuclearInfo[i]->text();
    QCOMPARE(shown, (QStringList{"Trans. No.", "Exam Name", "Trans. Date", "Attending Dr.", "Result Date", "NU-1",
                                 "03/02/2024 08:00:00 AM", "03/02/2024 03:00:00 PM", "RENAL SCAN", "SANTOS , MARIA "}));
    // The long interpretation shows whole.
    QCOMPARE(d->txtNucInterp->toPlainText(), kLongText);
    QVERIFY(d->txtNucInterp->isReadOnly());
    clickRow(d->mshflexNuclear, 2);
    // NU-2 has no result date, so the label must lose the time that the click on row 1 put there.
    // Clicking the fuller row first is what makes a leftover value show up.
    QCOMPARE(d->lblNuclearInfo[7]->text(), QString());
    QCOMPARE(d->lblNuclearInfo[9]->text(), QStringLiteral("LIM , ROSA TAN"));
    QCOMPARE(d->txtNucInterp->toPlainText(), QStringLiteral("Normal uptake."));
    keepPicture(chart, QStringLiteral("nuclear"));

    chart->tabSSTab2->setTabVisible(Pulmonary, true);
    chart->tabSSTab2->setTab(Pulmonary);
    clickRow(chart->mshflexPulmo, 1);
    shown.clear();
    for (int i = 0; i <= 9; ++i)
        shown << d->lblPulmoInfo[i]->text();
    QCOMPARE(shown, (QStringList{"Trans. No.", "Trans. Date", "Result Date", "Exam Name", "Doctor", "PA-1",
                                 "03/01/2024 10:00:00 AM", "03/01/2024 10:20:00 AM", "ARTERIAL BLOOD GAS",
                                 "LIM , ROSA TAN"}));
    QCOMPARE(d->txtPulmoInterpretation->toPlainText(), QStringLiteral("Mild respiratory acidosis."));
    // The pulmonary box takes typing; nothing reads it back.
    QVERIFY(!d->txtPulmoInterpretation->isReadOnly());
    QCOMPARE(chart->lblHead[10]->text(), QStringLiteral("List of Examinations"));
    QCOMPARE(chart->lblHead[11]->text(), QStringLiteral("Interpretation"));
    // isVisible() needs the whole chain of parents to be shown, which is why the page is brought
    // up first. isHidden() looks only at the widget's own state, so the next check means that the
    // print button itself was hidden, not merely its page.
    QVERIFY(chart->fraPulmo->isVisible());
    QVERIFY(chart->cmdPulmo[2]->isHidden());
    keepPicture(chart, QStringLiteral("pulmonary"));
}

void tst_DepartmentResults::refreshEmptiesTheDetailsFirstAndReportsAFailure()
{
    frmFinal *chart = open();
    QVERIFY(chart);
    DepartmentResults *d = DepartmentResults::For(*chart);
    load(chart, Nuclear);
    chart->tabSSTab2->setTabVisible(Nuclear, true);
    chart->tabSSTab2->setTab(Nuclear);
    clickRow(d->mshflexNuclear, 2);
    // Makes sure that there is text to lose; without it the later checks for empty details would
    // prove nothing.
    QVERIFY(!d->txtNucInterp->toPlainText().isEmpty());

    // With the function renamed, the server refuses the query and Refresh fails. The name is put
    // back right after the click and before any check, because a failing QCOMPARE leaves the test
    // at once and later tests would find the function gone.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getnuclear(text) RENAME TO nurse_getnuclear_off"));
    MessageRecorder messages;
    testing::click(d->cmdNuclear[0]);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getnuclear_off(text) RENAME TO nurse_getnuclear"));
    QCOMPARE(messages.count(), 1);
    const QStringList texts = messages.texts();
    QVERIFY(texts.first().endsWith(QStringLiteral("Please notify your IT department.")));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // The details are empty although the load failed, so they must have been cleared before the
    // query and not after it succeeded.
    for (int i = 5; i <= 9; ++i)
        QCOMPARE(d->lblNuclearInfo[i]->text(), QString());
    QCOMPARE(d->txtNucInterp->toPlainText(), QString());
    QVERIFY(chart->isVisible());

    // The recorder is still holding the first failure. Cleared here, a count of 0 shows that the
    // second Refresh ran without a message.
    messages.clear();
    testing::click(d->cmdNuclear[0]);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(d->mshflexNuclear->Rows(), 3);
    QCOMPARE(d->mshflexNuclear->TextMatrix(2, 1), QStringLiteral("NU-2"));

    // The pulmonary Refresh the same way.
    load(chart, Pulmonary);
    chart->tabSSTab2->setTabVisible(Pulmonary, true);
    chart->tabSSTab2->setTab(Pulmonary);
    clickRow(chart->mshflexPulmo, 1);
    // Takes the list from three results to two, so the row count below shows that Refresh read the
    // database again and didn't just clear the details.
    admin().Execute(QStringLiteral("DELETE FROM station.tbdeptresult WHERE requestnum = 'PA-3'"));
    testing::click(chart->cmdPulmo[0]);
    // Puts PA-3 back before the checks for the same reason as the function name above: the later
    // print tests click it as row 3. It has no value lines, so the result row is all there is to
    // restore.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbdeptresult (deptcode, requestnum, idnum, examcode, examname, transdate, doctorid, formtype) "
        "VALUES ('PA', 'PA-3', 'D-1', 'ABG', 'BLOOD GAS, BLANK BEFORE', '2024-03-03 10:00', 'ND2', ' A')"));
    QCOMPARE(chart->mshflexPulmo->Rows(), 3);
    QCOMPARE(d->lblPulmoInfo[5]->text(), QString());
    QCOMPARE(d->txtPulmoInterpretation->toPlainText(), QString());
}

void tst_DepartmentResults::emptyAndNullResults()
{
    // R-2 has no result of these departments.
    frmFinal *chart = open(QStringLiteral("HR2"), QStringLiteral("R-2"));
    QVERIFY(chart);
    DepartmentResults *d = DepartmentResults::For(*chart);
    // An empty list still has one blank row under the headings, so it looks the same as the single
    // all-Null result of D-2 further down. Only the grid's enabled state tells the two apart.
    for (int page : {PT, Nuclear, Pulmonary, Neurology}) {
        load(chart, page);
        ui::FlexGrid *g = grid(chart, page);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(cells(g, 1), QStringList(g->Cols() - 1, QString()));
        QVERIFY(!g->isEnabled());
    }
    QVERIFY(!d->cmdNeuro[1]->isEnabled());
    nursingtest::closeChart();

    // D-2: every field Null gives empty cells and empty details.
    chart = open(QStringLiteral("HD2"), QStringLiteral("D-2"));
    QVERIFY(chart);
    // The object belongs to one chart, so it is looked up again for the new one; the pointer from
    // the closed chart must not be used any more.
    d = DepartmentResults::For(*chart);
    for (int page : {PT, Nuclear, Pulmonary, Neurology}) {
        load(chart, page);
        ui::FlexGrid *g = grid(chart, page);
        QVERIFY(g->isEnabled());
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(cells(g, 1), QStringList(g->Cols() - 1, QString()));
        chart->tabSSTab2->setTabVisible(page, true);
        chart->tabSSTab2->setTab(page);
        clickRow(g, 1);
    }
    for (QPlainTextEdit *box : d->txtPT)
        QCOMPARE(box->toPlainText(), QString());
    // Stops at 8 because label 9, the doctor, isn't empty even when its parts are. Last name, " ,
    // ", first name, a blank and middle name leave " ,  " when the three names are empty.
    for (int i = 5; i <= 8; ++i) {
        QCOMPARE(d->lblNuclearInfo[i]->text(), QString());
        QCOMPARE(d->lblPulmoInfo[i]->text(), QString());
    }
    // The doctor's parts are joined without trimming.
    QCOMPARE(d->lblNuclearInfo[9]->text(), QStringLiteral(" ,  "));
    QCOMPARE(d->lblPulmoInfo[9]->text(), QStringLiteral(" ,  "));
    QCOMPARE(d->txtNucInterp->toPlainText(), QString());
    QCOMPARE(d->txtPulmoInterpretation->toPlainText(), QString());
    // The click on the all-Null row was enough to enable View; it doesn't depend on what the row
    // holds.
    QVERIFY(d->cmdNeuro[1]->isEnabled());
}

// Follows View through its states: disabled on a new chart, still disabled after a load, enabled
// by a click on a row. After that only a load without rows disables it again, and a new click is
// needed even when rows come back.
void tst_DepartmentResults::neurologyViewFollowsClicksAndLoads()
{
    frmFinal *chart = open();
    QVERIFY(chart);
    DepartmentResults *d = DepartmentResults::For(*chart);
    QCOMPARE(d->cmdNeuro[0]->text(), QStringLiteral("Refresh"));
    QCOMPARE(d->cmdNeuro[1]->text(), QStringLiteral("View"));
    QVERIFY(!d->cmdNeuro[1]->isEnabled());
    load(chart, Neurology);
    chart->tabSSTab2->setTabVisible(Neurology, true);
    chart->tabSSTab2->setTab(Neurology);
    QVERIFY(!d->cmdNeuro[1]->isEnabled());
    clickRow(d->mshflexNeuro, 2);
    QVERIFY(d->cmdNeuro[1]->isEnabled());
    // A reload that finds rows leaves View as it was ...
    testing::click(d->cmdNeuro[0]);
    QCOMPARE(d->mshflexNeuro->Rows(), 4);
    QVERIFY(d->cmdNeuro[1]->isEnabled());
    // ... one that finds none disables it with the grid.
    chart->txtId->setText(QStringLiteral("R-2"));
    testing::click(d->cmdNeuro[0]);
    QVERIFY(!d->cmdNeuro[1]->isEnabled());
    QVERIFY(!d->mshflexNeuro->isEnabled());
    chart->txtId->setText(QStringLiteral("D-1"));
    testing::click(d->cmdNeuro[0]);
    // The rows are back and the grid is enabled, but View stays off, since a load with rows leaves
    // it as it was and the empty load had disabled it.
    QVERIFY(!d->cmdNeuro[1]->isEnabled());
    QVERIFY(d->mshflexNeuro->isEnabled());
}

void tst_DepartmentResults::pulmonaryPrintLayoutAndDispatch()
{
    // Must come before open(): the checks below find the print layout in place before any list has
    // been loaded.
    setParameter(QStringLiteral("EnablePulmoResultPrint"), true);
    frmFinal *chart = open();
    QVERIFY(chart);
    // The hidden frame and heading keep their positions, which serve as the measure here: the
    // list's heading must stand where the interpretation's heading is, and the grid must start at
    // the frame's left edge.
    const int frameLeft = chart->fraPulmo->x();
    const int headingLeft = chart->lblHead[11]->x();
    QVERIFY(chart->tabSSTab2->TabVisible(Pulmonary));
    QVERIFY(chart->fraPulmo->isHidden());
    QVERIFY(chart->lblHead[11]->isHidden());
    QVERIFY(!chart->cmdPulmo[2]->isHidden());
    QCOMPARE(chart->lblHead[10]->x(), headingLeft);
    QCOMPARE(chart->mshflexPulmo->x(), frameLeft);
    QCOMPARE(chart->mshflexPulmo->width(), core::Px(core::Twips(chart->tabSSTab2->width()) - 200));

    // A failed first load is reported and keeps its flag for the next showing.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getpulmo(text) RENAME TO nurse_getpulmo_off"));
    MessageRecorder messages;
    // With the flag set, showing the page runs the loader. The function's name is restored
    // straight after the showing, ahead of the checks, so that a failed check can't leave it
    // renamed.
    core::Reload.ReloadPulmoResults = true;
    chart->tabSSTab2->setTab(Pulmonary);
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_getpulmo_off(text) RENAME TO nurse_getpulmo"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(core::Reload.ReloadPulmoResults);
    QVERIFY(chart->isVisible());

    // The next showing loads the list once; the form type fills column 9.
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(Pulmonary);
    QVERIFY(!core::Reload.ReloadPulmoResults);
    QCOMPARE(messages.count(), 1);
    ui::FlexGrid *g = chart->mshflexPulmo;
    QCOMPARE(g->Cols(), 10);
    QCOMPARE(g->ColWidth(9), 0);
    // The hidden column keeps the form type as stored, with its case and its leading blank. View's
    // choice between printing and not printing rests on these differences.
    QCOMPARE((QStringList{g->TextMatrix(1, 9), g->TextMatrix(2, 9), g->TextMatrix(3, 9)}),
             (QStringList{"A", "a", " A"}));
    // Inside the page, beside nothing it overlaps.
    const QWidget *page = g->parentWidget();
    // A child's geometry is given in its parent's coordinates, so it can be compared with the
    // parent's own rect() without mapping.
    QVERIFY(page->rect().contains(g->geometry()));
    QVERIFY(page->rect().contains(chart->cmdPulmo[2]->geometry()));
    keepPicture(chart, QStringLiteral("pulmonary-print"));
}

// The row numbers follow the transaction dates of PA-1 to PA-3, whose form types are 'A', 'a' and
// ' A'. Only the exact capital letter prints; the form type is neither trimmed nor changed in
// case.
void tst_DepartmentResults::pulmonaryViewPrintsOnlyABGResults_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("prints");
    QTest::newRow("A") << 1 << true;
    QTest::newRow("lower-case a") << 2 << false;
    QTest::newRow("blank before A") << 3 << false;
}

void tst_DepartmentResults::pulmonaryViewPrintsOnlyABGResults()
{
    QFETCH(int, row);
    QFETCH(bool, prints);
    setParameter(QStringLiteral("EnablePulmoResultPrint"), true);
    modSettings::HospitalAddress = QStringLiteral(" 1 MAIN ST ");
    frmFinal *chart = open();
    QVERIFY(chart);
    // There is no call of load() here: showing the page has to fill the list, or there would be no
    // row to click.
    chart->tabSSTab2->setTab(Pulmonary);
    clickRow(chart->mshflexPulmo, row);
    // The patient list has gone on to another patient.
    core::CurrentHospitalNumber = QStringLiteral("HR2");
    MessageRecorder messages;
    testing::click(chart->cmdPulmo[2]);
    // Holds for all three rows: a result of another form type opens no viewer, and it gives no
    // message either.
    QCOMPARE(messages.texts(), QStringList());
    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), prints ? 1 : 0);
    if (!prints)
        return;
    frmReportViewer *v = viewers.first();
    QCOMPARE(v->windowTitle(), QStringLiteral("ABG RESULT"));
    QVERIFY(v->report()->fileName().endsWith(QStringLiteral("ABGResult.Rpt"), Qt::CaseInsensitive));
    const QStringList given = values(&v->report()->parameterValues());
    // The order is request number, hospital number, address. The address was set with blanks
    // around it and must arrive trimmed.
    QCOMPARE(given, (QStringList{"PA-1", core::TrimBlanks(chart->txtPno->text()), "1 MAIN ST"}));
    // Names the number outright, because the comparison above takes its expected value from the
    // chart and would also pass if both were wrong in the same way.
    QCOMPARE(given[1], QStringLiteral("HD1"));
    const QString text = printedText(v, QStringLiteral("abg"));
    verifyPrinted(text, {"1 MAIN ST", "REYES, BABY BOY", "HD1", "ARTERIAL BLOOD GAS", "PA-1", "Mild respiratory acidosis.",
                         "LIM, ROSA TAN"});
    // Each value line as its row holds it; another result's values stay out.
    static const QRegularExpression ph(QStringLiteral("pH\\s+7\\.29\\s+7\\.35 - 7\\.45"));
    static const QRegularExpression pco2(QStringLiteral("pCO2\\s+55\\s+mmHg\\s+35 - 45"));
    QVERIFY2(ph.match(text).hasMatch(), qPrintable(text));
    QVERIFY2(pco2.match(text).hasMatch(), qPrintable(text));
    // 6.99 is the pH of PA-2, the same exam of the same patient, so it would appear if the report
    // chose its lines by patient and not by request.
    QVERIFY(!text.contains(QStringLiteral("6.99")));
}

// The section is trimmed but its case counts: ' A ' opens the EEG report, while 'a' and the empty
// section go to EMG-NCV. This differs from the pulmonary form type, where a blank before the A
// already stops the print. The absent texts come from the patient's other results.
void tst_DepartmentResults::neurologyViewPrintsTheSectionsReport_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("printed");
    QTest::addColumn<QStringList>("absent");
    QTest::newRow("section ' A ': EEG") << 1 << "EEGReport.Rpt"
                                        << QStringList{"EEG'12%", "Background", "Discontinuous for age",
                                                       "Normal for age.", "REYES, BABY BOY"}
                                        << QStringList{"Median motor"};
    QTest::newRow("section 'a': EMG-NCV")
        << 2 << "EMG-NCVReport.Rpt"
        << QStringList{"EMG-2", "No plexus injury.", "Median motor", "Wrist", "2.6", "3.4 mV", "25", "Deltoid",
                       "Fibrillations", "Reduced"}
        << QStringList{"Ulnar motor", "Discontinuous"};
    QTest::newRow("section '': EMG-NCV") << 3 << "EMG-NCVReport.Rpt"
                                         << QStringList{"EMG-3", "Normal study.", "Ulnar motor", "Elbow", "2.2 mV"}
                                         << QStringList{"Median motor", "Deltoid"};
}

void tst_DepartmentResults::neurologyViewPrintsTheSectionsReport()
{
    QFETCH(int, row);
    QFETCH(QString, file);
    QFETCH(QStringList, printed);
    QFETCH(QStringList, absent);
    frmFinal *chart = open();
    QVERIFY(chart);
    DepartmentResults *d = DepartmentResults::For(*chart);
    load(chart, Neurology);
    chart->tabSSTab2->setTabVisible(Neurology, true);
    chart->tabSSTab2->setTab(Neurology);
    clickRow(d->mshflexNeuro, row);
    core::CurrentHospitalNumber = QStringLiteral("HR2");
    MessageRecorder messages;
    testing::click(d->cmdNeuro[1]);
    QCOMPARE(messages.texts(), QStringList());
    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), 1);
    frmReportViewer *v = viewers.first();
    QCOMPARE(v->windowTitle(), QStringLiteral("Neurology Results Viewing"));
    QVERIFY(v->report()->fileName().endsWith(file, Qt::CaseInsensitive));
    const QString fileNumber = d->mshflexNeuro->TextMatrix(row, 7);
    QCOMPARE(values(&v->report()->parameterValues()), QStringList{fileNumber});
    // Each of the two subreports needs the hospital number besides the file number. It must be the
    // chart's HD1 although the global now says HR2.
    if (file.startsWith(QLatin1String("EMG"))) {
        const QStringList sub{fileNumber, QStringLiteral("HD1")};
        QCOMPARE(values(v->report()->subreportValues(QStringLiteral("NCVDataReport"))), sub);
        QCOMPARE(values(v->report()->subreportValues(QStringLiteral("EMGDataReport"))), sub);
    }
    // Gives eeg1, emg2 and emg3, so the two EMG-NCV prints don't overwrite each other when the
    // PDFs are kept.
    const QString text = printedText(v, file.left(3).toLower() + QString::number(row));
    verifyPrinted(text, printed);
    for (const QString &line : absent)
        QVERIFY2(!text.contains(line), qPrintable(line + QStringLiteral(" printed in:\n") + text));
}

// qExec() returns the number of failed tests, so 0 means that all passed.
int RunDepartmentResultsTests(int argc, char **argv)
{
    tst_DepartmentResults tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "results_departments.moc"
