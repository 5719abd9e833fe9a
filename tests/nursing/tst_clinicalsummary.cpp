// The chart's clinical summary tab against the real server: the personal
// information and the confinement list, the summary's runs as the nurse sees
// them, the chart's own admission after a build, and the printed summary
// from this tab and from the profile tab.

#include "NursingTestTools.h"
#include "chart/frmFinal.h"
#include "components/clsConfinement.h"
#include "components/clsConfinementResults.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "nursing/ClinicalSummary.h"
#include "nursing/PatientProfile.h"
#include "nursing/Registrations.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTest>

using nursing::ClinicalSummary;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;
using nursingtest::closeChart;

namespace {

core::Connection &admin()
{
    return TestDatabase::admin();
}

// What the tests make the confinement components do.
enum class Fake { None, NoConfinements, Fail };
// Read by FakeConfinement at each call, so a test must set it before the summary tab is shown.
// init() sets it back.
Fake g_period = Fake::None;
bool g_nullMedicine = false;

// With Fake::None the call goes through to the real component, so the tests work on the server's
// own rows unless they ask for a failure or an empty list.
class FakeConfinement : public components::clsConfinement {
public:
    core::Recordset GetConfinementPeriod(const QString &c, const QString &hosp, const QDateTime &date) override
    {
        if (g_period == Fake::Fail)
            throw core::DbError(QStringLiteral("confinements refused for the test"));
        // The real function is asked for a hospital number that the fixture does not have. The
        // result is then empty but still has the columns the caller expects.
        if (g_period == Fake::NoConfinements)
            return core::Db().Open(QStringLiteral("SELECT * FROM station.nurse_get_confinementperiod('NOBODY', now()::timestamp)"));
        return clsConfinement::GetConfinementPeriod(c, hosp, date);
    }
};

// Replaces the result kind "1", the medicines, and just while g_nullMedicine is set; the other
// kinds still come from the server.
class FakeResults : public components::clsConfinementResults {
public:
    core::Recordset GetConfinementResults(const QString &c, const QString &idNum, const QString &kind) override
    {
        // The first row is complete and the second has no date, so a test can tell a skipped row
        // from a list that was not written. The quoted column names must match those the summary
        // reads.
        if (g_nullMedicine && kind == QLatin1String("1"))
            return core::Db().Open(QStringLiteral(
                "SELECT * FROM (VALUES ('03/05/2024', 'AMPICILLIN VIAL', '50 MG IV', '2'), "
                "(NULL, 'GHOST DRUG', '', '1')) v(\"TransDate\", \"Drug Name\", \"Dosage\", \"Quantity\")"));
        return clsConfinementResults::GetConfinementResults(c, idNum, kind);
    }
};

// The default values matter: QList::value() gives such an empty run for an index outside the list,
// so a missing run ends in a readable mismatch and not in a crash.
struct Run {
    QString text;
    QString family;
    int size = 0;
    QColor colour;
    bool italic = false;
};

// The summary as runs: each fragment of a line, and each line break as "\n"
// in the format it was written with.
QList<Run> runs(const QTextEdit *box)
{
    // Qt joins neighbouring text of the same format into one fragment. A run therefore ends where
    // the format changes and not where a write ended, and two writes in one format come out as a
    // single run.
    QList<Run> out;
    const auto add = [&out](const QString &text, const QTextCharFormat &f) {
        const QStringList families = f.fontFamilies().toStringList();
        out << Run{text, families.value(0), int(f.fontPointSize()), f.foreground().color(), f.fontItalic()};
    };
    for (QTextBlock b = box->document()->begin(); b.isValid(); b = b.next()) {
        // The first block has no line break before it. For each later one the break takes the
        // block's own character format, which lets the tests check the font of an otherwise empty
        // line.
        if (b != box->document()->begin())
            add(QStringLiteral("\n"), b.charFormat());
        for (auto it = b.begin(); !it.atEnd(); ++it)
            add(it.fragment().text(), it.fragment().charFormat());
    }
    return out;
}

// Compares the whole text of a run, blanks included, and gives the first match or -1. Tests often
// read the run after a label with + 1; a missing label then leads to run 0, the opening line
// break, which matches none of the expected values.
int indexOf(const QList<Run> &list, const QString &text)
{
    for (int i = 0; i < list.size(); ++i)
        if (list.at(i).text == text)
            return i;
    return -1;
}

// Gives a run as one line, for example "Clear lungs." [Arial 8, black]. expectRun() compares these
// lines, so a property not written here would not be checked.
QString describe(const Run &r)
{
    const QString colour = r.colour == Qt::blue    ? QStringLiteral("blue")
                           : r.colour == Qt::black ? QStringLiteral("black")
                                                   : r.colour.name();
    return QStringLiteral("\"%1\" [%2 %3, %4%5]")
        .arg(r.text, r.family, QString::number(r.size), colour, r.italic ? QStringLiteral(", italic") : QString());
}

// QFAIL leaves just this helper. The test is marked as failed but goes on, so several wrong runs
// can be reported in one go.
void expectRun(const Run &r, const QString &text, const QString &family, int size, Qt::GlobalColor colour,
               bool italic = false)
{
    const Run want{text, family, size, QColor(colour), italic};
    if (describe(r) != describe(want))
        QFAIL(qPrintable(QStringLiteral("run %1, expected %2").arg(describe(r), describe(want))));
}

frmFinal *openChart(const QString &hosp, const QString &id, int tab = 0)
{
    core::CurrentIDNum = id;
    // Asks for the summary to be loaded afresh, so that the tab does not keep what an earlier
    // chart showed.
    core::Reload.ReloadClinicalSummary = true;
    core::OpenChart(hosp, id, tab);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    // Timer1 loads the header after the window opens, and a test that went on sooner would find it
    // unfinished. A timeout gives a warning and not a failure.
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

// The chart open on its clinical summary tab.
ClinicalSummary *openSummary(const QString &hosp, const QString &id)
{
    frmFinal *chart = openChart(hosp, id);
    if (!chart)
        return nullptr;
    // Showing tab 6 is what loads the personal information and the confinement list, so fakes and
    // changed rows must be in place before this call.
    chart->tabSSTab1->setTab(6);
    return ClinicalSummary::For(*chart);
}

QStringList column(const ui::FlexGrid *grid, int col)
{
    // Starts at row 1 to leave out the header; an empty grid still gives one empty text, because
    // one blank row remains.
    QStringList out;
    for (int r = 1; r < grid->Rows(); ++r)
        out << grid->TextMatrix(r, col);
    return out;
}

// Takes the row as the grid numbers it, with the header as 0, while the model starts at the first
// data row: row 2 is model row 1. It uses a real click, because Print depends on the click and not
// on the current row.
void clickRow(ui::FlexGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    testing::click(grid->viewport(), cell.center());
}

QString one(const QString &sql)
{
    const core::Recordset r = admin().Open(sql);
    return r.RecordCount() ? r.Fields(0).text() : QStringLiteral("<none>");
}

} // namespace

// Each test opens its own chart and cleanup() closes it, but the database rows and the two
// replaced components last for the whole class. What a test changes in them has to be set back in
// init().
class tst_ClinicalSummary : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void headingCentresOnItsColumns_data();
    void headingCentresOnItsColumns();
    void identityLinesArePaddedRuns_data();
    void identityLinesArePaddedRuns();
    void outpatientConfinementHasNoRoomOrAdmittingDoctor();
    void confinementWithoutMedicinesKeepsItsLineBreaks();
    void medicineWithoutDateWritesNothing();
    void chartAdmissionIsLoadedAgainAfterABuild_data();
    void chartAdmissionIsLoadedAgainAfterABuild();
    void listFillsRowsInOrder();
    void noConfinementsLeaveOneDisabledRow();
    void printUsesTheClickedConfinement();
    void profilePrintsTheChartAdmission();
    void failingLoadIsReportedAndTheChartGoesOn();
};

void tst_ClinicalSummary::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("C"));
    nursing::RegisterPatientProfile();
    nursing::RegisterClinicalSummary();
    // The fakes take the place of both services for the whole class; until a test sets one of the
    // switches they behave like the real ones.
    components::ConfinementService = std::make_unique<FakeConfinement>();
    components::ConfinementResultsService = std::make_unique<FakeResults>();
    core::Connection &a = admin();
    a.Execute(QStringLiteral("INSERT INTO build_file.tbconationality VALUES ('FIL', 'FILIPINO') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcoreligion VALUES ('RC', 'ROMAN CATHOLIC') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('CD1', 'REYES', 'ANA', 'CRUZ'), ('CD2', 'SANTOS', 'LUIS', '') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, housestreet, "
        "town, birthplace, nationalityid, religionid, civilstatus, fathername, mothername) VALUES "
        "('HC3', 'DELA CRUZ', 'JUAN', 'REYES', 'M', '2023-11-05 06:00', '5 Ilang St.', 'Pasig', 'PASIG CITY', "
        "'FIL', 'RC', 'S', 'DELA CRUZ, PEDRO', 'DELA CRUZ, MARIA')"));
    // A1 billed and discharged, A2 open and not discharged, an out-patient visit before both.
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, attendingdr1, "
        "admittingdr, stationid) VALUES "
        "('C-A1', 'HC3', '2024-01-10 08:00', '2024-01-20 10:00', '2024-01-20 09:00', 'NUR-9', 'CD1', 'CD2', 'DRA'), "
        "('C-A2', 'HC3', '2024-03-04 23:30', NULL, NULL, 'NUR-1', 'CD2', 'CD1', 'DRA')"));
    // C-A1 is billed and discharged while C-A2 is still open, which lets a test tell whose account
    // the chart is working with.
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('C-A1'), ('C-A2')"));
    a.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint, finaldiagnosis) "
        "VALUES ('C-A1', 'JAUNDICE', 'YELLOW SKIN', 'NEONATAL JAUNDICE'), ('C-A2', 'FEVER', 'HOT', '')"));
    // The out-patient visit is the oldest of the three, so it comes last in the list, at row 3.
    a.Execute(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, attendingdr1, stationid) "
                             "VALUES ('C-3B', 'HC3', '2023-12-01 09:00', 'CD1', 'DRA')"));
    // An out-patient's diagnosis comes from diagnosis1 here, and the summary is expected to print
    // it as the final diagnosis.
    a.Execute(QStringLiteral("INSERT INTO patient_data.tboutpatienthistory (idnum, chiefcomplaint, diagnosis1) "
                             "VALUES ('C-3B', 'COUGH', 'ACUTE BRONCHITIS')"));
    // An out-patient baby with an earlier, billed stay.
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, sex) "
                             "VALUES ('HC4', 'TAN', 'BABY GIRL', 'F')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, "
                             "roomid, stationid) VALUES ('C-B1', 'HC4', '2024-01-02 08:00', '2024-01-09 08:00', "
                             "'2024-01-09 07:00', 'NUR-9', 'DRA')"));
    a.Execute(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, stationid) "
                             "VALUES ('C-5B', 'HC4', '2024-02-15 10:00', 'DRA')"));
    // The diaper is no drug. It is issued to C-A1 along with the medicine, so that the tests can
    // check that supplies stay out of the medicines.
    a.Execute(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, isdrug) VALUES "
                             "('CS-AMP', 'AMPICILLIN 250MG VIAL', true), ('CS-DIA', 'NEWBORN DIAPER', false) "
                             "ON CONFLICT DO NOTHING"));
    // Issues are stored as negative quantities; the summary is expected to print the -4 as 4.
    a.Execute(QStringLiteral(
        "INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, transdate, dosage) VALUES "
        "('C-A1', 'CS-1', 'DRAVM', 'CS-AMP', -4, '2024-01-11 08:00', '50 MG/KG Q12H'), "
        "('C-A1', 'CS-2', 'DRAVM', 'CS-DIA', -10, '2024-01-11 09:00', NULL)"));
    a.Execute(QStringLiteral("INSERT INTO radiology.tbxrresult (requestnum, idnum, examination, examdate, interpretation) "
                             "VALUES ('CX-1', 'C-A1', 'CHEST AP', '2024-01-12 10:00', 'Clear lungs.')"));
    // The posted-medicines procedure, made to note whom it was run for.
    a.Execute(QStringLiteral("CREATE TABLE public.tst_posted (idnum text)"));
    // A PostgreSQL function runs with its caller's rights unless told otherwise, so the nurse's
    // role itself needs to be able to write to this table.
    a.Execute(QStringLiteral("GRANT INSERT, SELECT ON public.tst_posted TO nurse_station"));
    // The replacement returns no rows and just notes the admission it was called for. It stays in
    // place for the whole class.
    a.Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION station.nurse_getpostedmedicines(p_idnum text) RETURNS TABLE "
        "(\"TransDate\" text, \"Drug Name\" text, \"Dosage\" text, \"Quantity\" text) LANGUAGE plpgsql AS "
        "$$BEGIN INSERT INTO public.tst_posted VALUES (p_idnum); END$$"));
}

void tst_ClinicalSummary::init()
{
    g_period = Fake::None;
    g_nullMedicine = false;
    // The calls noted by the test before are removed, so that a test sees those of its own chart
    // alone.
    admin().Execute(QStringLiteral("DELETE FROM public.tst_posted"));
    // Undoes the name and sex written by identityLinesArePaddedRuns(), and the two lines below
    // undo the hospital name changed by the heading test. Without this the result of a test would
    // depend on those run before it.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbmaster SET lastname = 'DELA CRUZ', sex = 'M' WHERE hospnum = 'HC3'"));
    modSettings::HospitalName = QStringLiteral("ST. CATHERINE HOSPITAL");
    modSettings::HospitalAddress = QStringLiteral("1 MAIN ST, PASIG");
}

void tst_ClinicalSummary::cleanup()
{
    closeChart();
}

void tst_ClinicalSummary::headingCentresOnItsColumns_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("blanks");
    // The name is centred on 80 columns, and a half is rounded to the even number: 25 characters
    // give (80 - 25) / 2 = 27.5 and so 28 blanks, 27 characters give 26.5 and so 26. Rounding
    // halves up would turn the second into 27.
    QTest::newRow("25 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY") << 28;
    QTest::newRow("27 characters") << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZA") << 26;
    // With 90 characters the sum is negative, (80 - 90) / 2 = -5, and the name must start without
    // blanks and uncut.
    QTest::newRow("longer than 80") << QString(90, QLatin1Char('N')) << 0;
}

void tst_ClinicalSummary::headingCentresOnItsColumns()
{
    QFETCH(QString, name);
    QFETCH(int, blanks);
    // The outer blanks must be trimmed before the length is measured, otherwise three more
    // characters would shift the heading.
    modSettings::HospitalName = QStringLiteral("  ") + name + QStringLiteral(" ");
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    testing::click(s->cmdClinical[0]);
    const QList<Run> r = runs(frmFinal::Loaded()->rtbClinical);
    // The summary opens with a line break, so the hospital's name is run 1 and not run 0.
    expectRun(r.value(0), QStringLiteral("\n"), QStringLiteral("Arial"), 14, Qt::blue);
    expectRun(r.value(1), QString(blanks, QLatin1Char(' ')) + name, QStringLiteral("Courier New"), 10, Qt::black);
    // The title does not share the name's 80 columns: 62 blanks before its 16 characters put it in
    // the middle of 140.
    const int title = indexOf(r, QString(62, QLatin1Char(' ')) + QStringLiteral("Clinical Summary"));
    QVERIFY(title > 0);
    // The text was already matched by the search, so it is passed back as its own expectation and
    // the call checks the font, size and colour.
    expectRun(r.value(title), r.value(title).text, QStringLiteral("Monotype Corsiva"), 14, Qt::blue);
}

void tst_ClinicalSummary::identityLinesArePaddedRuns_data()
{
    QTest::addColumn<QString>("lastname");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("nameRun");
    QTest::addColumn<QString>("sexRun");
    // A value is one blank followed by the text padded to a fixed width: DELA CRUZ has 9
    // characters and gets 6 blanks to make 15, and Male gets 6 to make 10.
    QTest::newRow("padded to 15, male") << QStringLiteral("DELA CRUZ") << QStringLiteral("M")
                                        << QStringLiteral(" DELA CRUZ      ") << QStringLiteral(" Male      ");
    // One character over the width of 15, this name must appear whole and without padding. The sex
    // is stored as null here, and the line is expected to read Female.
    QTest::newRow("16 characters untrimmed, no sex") << QStringLiteral("DELA CRUZ-SANTOS") << QString()
                                                     << QStringLiteral(" DELA CRUZ-SANTOS") << QStringLiteral(" Female    ");
}

void tst_ClinicalSummary::identityLinesArePaddedRuns()
{
    QFETCH(QString, lastname);
    QFETCH(QString, sex);
    QFETCH(QString, nameRun);
    QFETCH(QString, sexRun);
    // The row is changed before the chart opens, since the patient is read at that point. nullif()
    // turns the empty text of the second data row into a real null.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbmaster SET lastname = ?, sex = nullif(?, '') WHERE hospnum = 'HC3'"),
                    {lastname, sex});
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    testing::click(s->cmdClinical[0]);
    const QList<Run> r = runs(frmFinal::Loaded()->rtbClinical);
    const int line1 = indexOf(r, QStringLiteral("Lastname   :"));
    QVERIFY(line1 > 0);
    const QString courier = QStringLiteral("Courier New");
    expectRun(r.value(line1), QStringLiteral("Lastname   :"), courier, 10, Qt::blue);
    expectRun(r.value(line1 + 1), nameRun, courier, 10, Qt::black);
    expectRun(r.value(line1 + 2), QStringLiteral(" Age         :"), courier, 10, Qt::blue);
    // Padded like the sex, to 10: "3 M" has three characters and is followed by seven blanks.
    expectRun(r.value(line1 + 3), QStringLiteral(" 3 M       "), courier, 10, Qt::black);
    expectRun(r.value(line1 + 4), QStringLiteral(" Admission Number :"), courier, 10, Qt::blue);
    expectRun(r.value(line1 + 5), QStringLiteral(" C-A2"), courier, 10, Qt::black);
    const int line2 = indexOf(r, QStringLiteral(" Sex         :"));
    QVERIFY(line2 > line1);
    expectRun(r.value(line2 + 1), sexRun, courier, 10, Qt::black);
    // The room is the run right after its label; label and value stay separate runs because their
    // colours differ.
    QCOMPARE(r.value(indexOf(r, QStringLiteral(" Room/Ward Number :")) + 1).text, QStringLiteral(" NUR-1"));
    // The confinement block: the list's date shown as a date, labels in italics.
    const int admitted = indexOf(r, QStringLiteral("Date Admitted        :"));
    QVERIFY(admitted > line2);
    expectRun(r.value(admitted), QStringLiteral("Date Admitted        :"), courier, 10, Qt::blue, true);
    // The list shows 03/04/2024 11:30:00 PM, but the summary keeps just the date. Five blanks
    // stand before the value, and the font changes from the label's Courier New to Arial 8.
    expectRun(r.value(admitted + 1), QStringLiteral("     03/04/2024"), QStringLiteral("Arial"), 8, Qt::black);
    // C-A2 has not been discharged, so the five leading blanks remain with nothing after them.
    QCOMPARE(r.value(indexOf(r, QStringLiteral("Date Discharged      :")) + 1).text, QStringLiteral("     "));
    QCOMPARE(r.value(indexOf(r, QStringLiteral("Attending Physician  :")) + 1).text,
             QStringLiteral("     SANTOS, LUIS"));
}

void tst_ClinicalSummary::outpatientConfinementHasNoRoomOrAdmittingDoctor()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    QCOMPARE(s->mshflexClin->TextMatrix(3, 1), QStringLiteral("C-3B"));
    // Setting the row is enough to choose the confinement for the build; unlike Print it needs no
    // click.
    s->mshflexClin->setRow(3);
    testing::click(s->cmdClinical[0]);
    const QList<Run> r = runs(frmFinal::Loaded()->rtbClinical);
    QCOMPARE(r.value(indexOf(r, QStringLiteral(" Room/Ward Number :")) + 1).text, QStringLiteral(" ER/OPD"));
    // There is no admitting doctor for an out-patient, but the label is still written, followed by
    // its five blanks.
    QCOMPARE(r.value(indexOf(r, QStringLiteral("Admitting Doctor     :")) + 1).text, QStringLiteral("     "));
    QCOMPARE(r.value(indexOf(r, QStringLiteral("Attending Physician  :")) + 1).text,
             QStringLiteral("     REYES, ANA CRUZ"));
    QCOMPARE(r.value(indexOf(r, QStringLiteral("Final Diagnosis      :")) + 1).text,
             QStringLiteral("     ACUTE BRONCHITIS"));
    // The number printed is that of the viewed confinement, although the chart itself belongs to
    // C-A2.
    QCOMPARE(r.value(indexOf(r, QStringLiteral(" Admission Number :")) + 1).text, QStringLiteral(" C-3B"));
}

void tst_ClinicalSummary::confinementWithoutMedicinesKeepsItsLineBreaks()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    testing::click(s->cmdClinical[0]);
    const QString text = frmFinal::Loaded()->rtbClinical->toPlainText();
    // C-A2 has neither medicines nor results, so the headings must be missing as well and not
    // stand over empty sections.
    QVERIFY(!text.contains(QLatin1String("Medications :")));
    QVERIFY(!text.contains(QLatin1String("Rx Date")));
    QVERIFY(!text.contains(QLatin1String("Xray Examinations :")));
    const QList<Run> r = runs(frmFinal::Loaded()->rtbClinical);
    const QString arial = QStringLiteral("Arial");
    const QString br = QStringLiteral("\n");
    // After the confinement block: the medicines' two line breaks, then one per result kind.
    QVERIFY(r.size() > 6);
    // The runs are counted from the end, as the text before them varies in length. The breaks keep
    // the blue italics although nothing is written between them, and their sizes are 14, 10 and
    // then four times 14.
    expectRun(r.at(r.size() - 6), br, arial, 14, Qt::blue, true);
    expectRun(r.at(r.size() - 5), br, arial, 10, Qt::blue, true);
    for (int i = 4; i >= 1; --i)
        expectRun(r.at(r.size() - i), br, arial, 14, Qt::blue, true);

    // The earlier confinement has its medicines (no supplies) and its x-ray.
    s->mshflexClin->setRow(2);
    // Row 2 is C-A1, so the same chart now builds the summary of another confinement.
    testing::click(s->cmdClinical[0]);
    const QList<Run> a1 = runs(frmFinal::Loaded()->rtbClinical);
    const int meds = indexOf(a1, QStringLiteral("Medications :"));
    QVERIFY(meds > 0);
    expectRun(a1.value(meds), QStringLiteral("Medications :"), arial, 10, Qt::blue, true);
    const auto sp = [](int n) { return QString(n, QLatin1Char(' ')); };
    // The columns after the date take the same width in header and row: the name 45 characters, as
    // 10 + 35 here and 21 + 24 in the row, and the dosage 25, as 6 + 19 and 13 + 12.
    const QString header = sp(7) + QStringLiteral("Rx Date") + sp(7) + sp(3) + QStringLiteral("Brand Name") + sp(35) +
                           sp(5) + QStringLiteral("Dosage") + sp(19) + sp(5) + QStringLiteral("Qty") + sp(2);
    // A line break is a run of its own, so the next line of text lies two runs further: the
    // heading is at meds, the header at meds + 2 and the first medicine at meds + 4.
    expectRun(a1.value(meds + 2), header, QStringLiteral("Courier New"), 8, Qt::black);
    // The rows start seven blanks left of the header.
    const QString row = QStringLiteral("01/11/2024") + sp(4) + sp(3) + QStringLiteral("AMPICILLIN 250MG VIAL") + sp(24) +
                        sp(5) + QStringLiteral("50 MG/KG Q12H") + sp(12) + sp(5) + QStringLiteral("4") + sp(4) + sp(2);
    expectRun(a1.value(meds + 4), row, QStringLiteral("Courier New"), 8, Qt::black);
    QVERIFY2(indexOf(a1, row) > meds, qPrintable(frmFinal::Loaded()->rtbClinical->toPlainText()));
    const QString all = frmFinal::Loaded()->rtbClinical->toPlainText();
    QVERIFY(!all.contains(QLatin1String("NEWBORN DIAPER")));
    const int xray = indexOf(a1, QStringLiteral("Xray Examinations :"));
    QVERIFY(xray > meds);
    // The examination and its text differ in colour, blue and black, and a line break stands
    // between them, which places them two and four runs after the heading.
    expectRun(a1.value(xray + 2), QStringLiteral("          CHEST AP 01/12/2024 10:00:00 AM"), arial, 8, Qt::blue);
    expectRun(a1.value(xray + 4), QStringLiteral("Clear lungs."), arial, 8, Qt::black);
}

void tst_ClinicalSummary::medicineWithoutDateWritesNothing()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    frmFinal *chart = frmFinal::Loaded();
    // The switch can be set after the tab has loaded, because the medicines are fetched when the
    // summary is built.
    g_nullMedicine = true;
    // The bar is set to 0 first, so that the 100 checked at the end must come from this build. A
    // row that is skipped must still let the bar reach its end.
    chart->ProgressBarMeter->setValue(0);
    testing::click(s->cmdClinical[0]);
    const QString text = chart->rtbClinical->toPlainText();
    QVERIFY(text.contains(QLatin1String("AMPICILLIN VIAL")));
    QVERIFY(!text.contains(QLatin1String("GHOST DRUG")));
    QCOMPARE(chart->ProgressBarMeter->value(), 100);
}

void tst_ClinicalSummary::chartAdmissionIsLoadedAgainAfterABuild_data()
{
    // The chart, the billed earlier confinement viewed (row 2) and the list that Refresh gives back.
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("chartId");
    QTest::addColumn<QString>("viewed");
    QTest::addColumn<QStringList>("listed");
    // The earlier, billed confinement is at row 2 in both cases. The second case has an
    // out-patient chart, so the chart's admission must also be found again among the out-patients.
    QTest::newRow("in-patient chart") << QStringLiteral("HC3") << QStringLiteral("C-A2") << QStringLiteral("C-A1")
                                      << QStringList{QStringLiteral("C-A2"), QStringLiteral("C-A1"), QStringLiteral("C-3B")};
    QTest::newRow("out-patient chart") << QStringLiteral("HC4") << QStringLiteral("C-5B") << QStringLiteral("C-B1")
                                       << QStringList{QStringLiteral("C-5B"), QStringLiteral("C-B1")};
}

void tst_ClinicalSummary::chartAdmissionIsLoadedAgainAfterABuild()
{
    QFETCH(QString, hosp);
    QFETCH(QString, chartId);
    QFETCH(QString, viewed);
    QFETCH(QStringList, listed);
    ClinicalSummary *s = openSummary(hosp, chartId);
    QVERIFY(s);
    QCOMPARE(s->mshflexClin->TextMatrix(2, 1), viewed);
    s->mshflexClin->setRow(2);
    // Set up before the build, so that a message from it or from the account check would be
    // counted.
    MessageRecorder rec;
    testing::click(s->cmdClinical[0]);
    QVERIFY(frmFinal::Loaded()->rtbClinical->toPlainText().contains(QStringLiteral(" Admission Number : ") + viewed));
    // The build has to switch to the viewed confinement for a while, but afterwards the shared
    // admission must be the chart's again, since the account check works with it.
    QCOMPARE(components::PatientSearch->Admission().IDNum.trimmed(), chartId);
    // A request from the chart is not refused as if the viewed, billed account were the chart's.
    QVERIFY(!modGlobals::IsAccountClosed(frmFinal::Loaded()->txtId->text()));
    QCOMPARE(rec.count(), 0);
    // string_agg() joins the noted calls, so one test covers both number and target: a second call
    // would give "C-A2,C-A2", and a call for the viewed confinement would add C-A1.
    QCOMPARE(one(QStringLiteral("SELECT string_agg(idnum, ',') FROM public.tst_posted")), chartId);

    // Refresh asks by the chart's own date, so the chart's admission is still listed.
    testing::click(s->cmdClinicalOption[0]);
    // Asked by C-A1's date of 10 January instead, the server could leave out C-A2, which was
    // admitted in March.
    QCOMPARE(column(s->mshflexClin, 1), listed);
    // Refresh also empties the summary, so no text of the confinement viewed before stays beside
    // the new list.
    QVERIFY(frmFinal::Loaded()->rtbClinical->toPlainText().isEmpty());
}

void tst_ClinicalSummary::listFillsRowsInOrder()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    const ui::FlexGrid *g = s->mshflexClin;
    // The caption is compared as it stands, spelling and trailing blanks included; the first bar
    // leaves column 0 without a title.
    QCOMPARE(g->FormatString(), QStringLiteral(" |<Admision No. |<Admision Date/Time     |<Discharged Date/Time |<Room No."));
    QCOMPARE(g->Cols(), 5);
    const int widths[5] = {1, 2500, 4000, 4000, 1000};
    // Widths are asked for in twips but kept in whole pixels, so a column may be off by less than
    // one pixel of 15 twips. Column 0 is left out of the check.
    for (int c = 1; c < 5; ++c)  // whole pixels of 15 twips
        QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < 15, qPrintable(QString::number(g->ColWidth(c))));
    QCOMPARE(g->Rows(), 4);
    QCOMPARE(column(g, 1), (QStringList{QStringLiteral("C-A2"), QStringLiteral("C-A1"), QStringLiteral("C-3B")}));
    QCOMPARE(column(g, 2), (QStringList{QStringLiteral("03/04/2024 11:30:00 PM"), QStringLiteral("01/10/2024 08:00:00 AM"),
                                        QStringLiteral("12/01/2023 09:00:00 AM")}));
    // Both the open stay and the out-patient visit have no discharge date and give an empty cell.
    QCOMPARE(column(g, 3), (QStringList{QString(), QStringLiteral("01/20/2024 10:00:00 AM"), QString()}));
    QCOMPARE(column(g, 4), (QStringList{QStringLiteral("NUR-1"), QStringLiteral("NUR-9"), QStringLiteral("ER/OPD")}));
    QVERIFY(g->isEnabled());
    QVERIFY(s->cmdClinical[0]->isEnabled());
    QCOMPARE(s->lblClinHEad[9]->text(), QStringLiteral("5 Ilang St., Pasig"));
    QCOMPARE(s->lblClinHEad[13]->text(), QStringLiteral("FILIPINO"));
    QCOMPARE(s->lblClinHEad[14]->text(), QStringLiteral("ROMAN CATHOLIC"));
    QCOMPARE(s->lblClinHEad[18]->text(), QStringLiteral("DELA CRUZ, MARIA"));
    // There is no label at index 11, so code that runs through this array must expect a null
    // pointer.
    QCOMPARE(s->lblClinHEad[11], nullptr);
}

void tst_ClinicalSummary::noConfinementsLeaveOneDisabledRow()
{
    // Set before the chart opens, because the list is fetched when the tab is first shown.
    g_period = Fake::NoConfinements;
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    // An empty list keeps the header and one blank row. That row can be taken for a confinement,
    // which is why the grid and the build button have to be disabled.
    QCOMPARE(s->mshflexClin->Rows(), 2);
    QCOMPARE(s->mshflexClin->TextMatrix(0, 1), QStringLiteral("Admision No. "));
    QCOMPARE(s->mshflexClin->TextMatrix(1, 1), QString());
    QVERIFY(!s->mshflexClin->isEnabled());
    QVERIFY(!s->cmdClinical[0]->isEnabled());
    // The personal information does not depend on the confinements and must still be filled in.
    QCOMPARE(s->lblClinHEad[12]->text(), QStringLiteral("PASIG CITY"));
    QCOMPARE(s->lblClinHEad[17]->text(), QStringLiteral("DELA CRUZ, PEDRO"));
}

void tst_ClinicalSummary::printUsesTheClickedConfinement()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    // Print starts disabled and is enabled by a click on a row, so the admission to print is known
    // before the button can be used.
    QVERIFY(!s->cmdClinicalOption[1]->isEnabled());
    clickRow(s->mshflexClin, 2);
    QCOMPARE(s->mshflexClin->Row(), 2);
    QVERIFY(s->cmdClinicalOption[1]->isEnabled());
    // The key moves the current row on to C-3B, yet the report below must be for C-A1: the clicked
    // row decides, not the row the grid stands on.
    QTest::keyClick(s->mshflexClin, Qt::Key_Down);
    QCOMPARE(s->mshflexClin->Row(), 3);
    MessageRecorder rec;
    testing::click(s->cmdClinicalOption[1]);
    QCOMPARE(rec.texts(), QStringList());
    // Printing uses up the choice, and a row has to be clicked again for the next print.
    QVERIFY(!s->cmdClinicalOption[1]->isEnabled());
    frmReportViewer *viewer = nursingtest::shownViewer(QStringLiteral("Clinical Summary"));
    QVERIFY(viewer);
    const auto &values = viewer->report()->parameterValues();
    QCOMPARE(values.values[0]->toString(), QStringLiteral("C-A1"));
    QCOMPARE(values.values[1]->toString(), QStringLiteral("1 MAIN ST, PASIG"));
    const QString text = nursingtest::printedText(viewer);
    QVERIFY2(text.contains(QLatin1String("DELA CRUZ")), qPrintable(text));
    QVERIFY(text.contains(QLatin1String("AMPICILLIN 250MG VIAL")));
    QVERIFY(text.contains(QLatin1String("50 MG/KG Q12H")));
    // The printed summary follows the same rule as the one on screen: medicines are listed and
    // supplies are not.
    QVERIFY(!text.contains(QLatin1String("NEWBORN DIAPER")));
    viewer->close();

    // Refresh disables Print again.
    clickRow(s->mshflexClin, 1);
    QVERIFY(s->cmdClinicalOption[1]->isEnabled());
    testing::click(s->cmdClinicalOption[0]);
    QVERIFY(!s->cmdClinicalOption[1]->isEnabled());
}

void tst_ClinicalSummary::profilePrintsTheChartAdmission()
{
    ClinicalSummary *s = openSummary(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(s);
    // Chooses C-A1 on the summary tab, so that the profile's button would give itself away if it
    // took the clicked confinement instead of the chart's own.
    clickRow(s->mshflexClin, 2);
    frmFinal *chart = frmFinal::Loaded();
    // The blanks around the number must be trimmed before it reaches the report, where "C-A2" is
    // expected.
    chart->txtId->setText(QStringLiteral(" C-A2  "));
    nursing::PatientProfile *p = nursing::PatientProfile::For(*chart);
    MessageRecorder rec;
    // The button lies on the profile tab: the nurse, with the right to it, goes there first.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|11') "
        "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"));
    nursingtest::clickTab(chart->tabSSTab1, 5);
    // Confirms that the right was accepted and the tab really changed; otherwise the click below
    // would go to a button that is not showing.
    QCOMPARE(chart->tabSSTab1->Tab(), 5);
    testing::click(p->cmdViewSummary);
    QCOMPARE(rec.texts(), QStringList());
    frmReportViewer *viewer = nursingtest::shownViewer(QStringLiteral("Clinical Summary"));
    QVERIFY(viewer);
    QCOMPARE(viewer->report()->parameterValues().values[0]->toString(), QStringLiteral("C-A2"));
    QVERIFY(p->cmdViewSummary->isEnabled());
    // Printing from the profile must leave the choice made on the summary tab alone, so Print
    // there stays enabled.
    QVERIFY(s->cmdClinicalOption[1]->isEnabled());
    viewer->close();
}

void tst_ClinicalSummary::failingLoadIsReportedAndTheChartGoesOn()
{
    // Set before the chart opens, so that the first showing of the summary tab runs into the
    // error.
    g_period = Fake::Fail;
    MessageRecorder rec;
    frmFinal *chart = openChart(QStringLiteral("HC3"), QStringLiteral("C-A2"));
    QVERIFY(chart);
    chart->tabSSTab1->setTab(6);
    // One failure must give one message, even though opening the chart and showing the tab are
    // separate steps.
    QCOMPARE(rec.count(), 1);
    QCOMPARE(rec.last().title, QStringLiteral("Notification"));
    QVERIFY(rec.last().text.startsWith(QLatin1String("confinements refused for the test")));
    QVERIFY(rec.last().text.endsWith(QLatin1String("Please notify your IT department.")));
    QVERIFY(frmFinal::Loaded() == chart && chart->isVisible());
    g_period = Fake::None;
    // The first message is removed so that the count below covers just the change to another tab.
    rec.clear();
    chart->tabSSTab1->setTab(1);
    QCOMPARE(chart->tabSSTab1->Tab(), 1);
    QCOMPARE(rec.count(), 0);
    // The tab loads on its next showing.
    chart->tabSSTab1->setTab(6);
    // A failed load must not count as done: with the fake switched off, showing the tab again has
    // to fill the list, with C-A2 in its first row.
    QCOMPARE(ClinicalSummary::For(*chart)->mshflexClin->TextMatrix(1, 1), QStringLiteral("C-A2"));
}

QTEST_MAIN(tst_ClinicalSummary)
#include "tst_clinicalsummary.moc"
