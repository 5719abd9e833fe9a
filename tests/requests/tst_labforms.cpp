// The laboratory request form rebuilt from saved requests: the reprint window
// driven offscreen (list, validation, form lines, modal viewer, PDF), the
// print confirmation window, and the one transaction of the form's lines.

#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"
#include "requests/LabFormBuilder.h"
#include "requests/Registrations.h"
#include "requests/frmPrintRequestForm.h"
#include "requests/frmReprintLabForm.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::cancelValidation;
using testing::validateAs;
using testing::whenModal;

namespace {

// Seeding, the failing trigger and the checks use this connection, while reprintLineArguments
// calls the stored procedure through core::Db().
core::Connection &admin() { return TestDatabase::admin(); }

// Two print groups of one admission: G1 a routine CBC then a STAT PLT, G2 one routine TSB.
void seedRequests()
{
    // The communication rows carry the logid of the logbook rows, so they go first and never point
    // at a deleted log. The form table is emptied whole, whatever admission its lines came from.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursecommunicationfile WHERE idnum = 'LF-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = 'LF-1'"));
    admin().Execute(QStringLiteral("DELETE FROM laboratory.tblabrequestform"));
    // Columns in order: request number, exam code, description, stat flag, print group, reference
    // number, transplant id, dialysis id, request date. The insert below picks them by index, so a
    // new column belongs at the end.
    const char *rows[][9] = {
        {"LF901", "CBC", "COMPLETE BLOOD COUNT", "N", "G1", "REF1", "0", "0", "2026-03-07 14:05:09"},
        {"LF902", "PLT", "PLATELET COUNT", "Y", "G1", "REF1", "0", "0", "2026-03-07 14:05:09"},
        {"LF903", "TSB", "TOTAL SERUM BILIRUBIN", "N", "G2", "REF2", "1", "2", "2026-03-08 09:00:00"},
    };
    // One statement writes both tables: the logbook insert returns its new logid and the
    // communication row takes it over. The first six values fill the logbook, the last six the
    // communication file, which is why r[0], r[1] and r[8] appear twice.
    for (const auto &r : rows) {
        admin().Execute(
            QStringLiteral("WITH l AS (INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                           "description, stationid, userid, doctorname, transplantid, dialysisid, remarks, requestdate) "
                           "VALUES (?, 'LF-1', 'LB', ?, ?, 'DRA', 'N01', 'SANTOS, MARIO', ?, ?, 'fasting', ?::timestamp) "
                           "RETURNING logid) "
                           "INSERT INTO station.tbnursecommunicationfile (logid, requestnum, idnum, revenueid, itemid, "
                           "sectionid, specimenid, stat, userid, stationid, referencenum, printgroup, requestdate) "
                           "SELECT logid, ?, 'LF-1', 'LB', ?, 'HE', 'D-BLD', ?, 'N01', 'DRA', ?, ?, ?::timestamp FROM l"),
            {r[0], r[1], r[2], r[6], r[7], r[8], r[0], r[1], r[3], r[5], r[4], r[8]});
    }
}

// Gives one string per form line in insertion order. concat_ws skips NULL columns, so a row
// holding just an exam and a user reads "OLD|N01" with no empty places between; the tests that
// plant such a row rely on this.
QStringList formLines()
{
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', examid, specimenid, userid, sectionid, requestedby, stat, requestnum, "
        "encodedby, to_char(requestdate, 'YYYY-MM-DD HH24:MI:SS')) AS line FROM laboratory.tblabrequestform "
        "ORDER BY id"));
    QStringList out;
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.text(QStringLiteral("line"));
    return out;
}



// Column 1 holds the exam code and row 0 the headings, so the search starts at 1. The result is -1
// when the code is not listed.
int rowOf(ui::FlexGrid *g, const QString &code)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 1) == code)
            return r;
    return -1;
}

} // namespace

// Qt Test runs the private slots in declaration order, calls init() before each test function and
// each data row, and feeds a test from the slot of the same name ending in _data.
class tst_labforms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void listAndEmptyRowAnswer();
    void noRequestsDisablesList();
    void reprintBuildsGroupForm();
    void reprintLineArguments_data();
    void reprintLineArguments();
    void cancelledValidationDoesNothing();
    void failedLineRollsBack();
    void transplantAndDialysisTexts_data();
    void transplantAndDialysisTexts();
    void printConfirmationRebuildsLastRequest_data();
    void printConfirmationRebuildsLastRequest();
    void printConfirmationOkPrintsNothing();

private:
    // Shared by the whole run, so init() clears it; otherwise the exact counts below would include
    // messages of earlier tests.
    MessageRecorder messages;
};

// The database must be up before any window loads. Registration lets OpenHandOffWindow find the
// confirmation window by its name, and the station code matches the stationid of the seeded rows.
void tst_labforms::initTestCase()
{
    TestDatabase::setUp();
    requests::RegisterRequestWindows();
    core::StationCode = QStringLiteral("DRA");
}

// The transplant and dialysis texts are globals that building a form changes, so they start empty
// here and no test sees the words left by the one before.
void tst_labforms::init()
{
    seedRequests();
    messages.clear();
    core::TransplantText.clear();
    core::DialysisText.clear();
}

void tst_labforms::listAndEmptyRowAnswer()
{
    frmReprintLabForm w;
    // Name and admission number are set before Load(), which fills the caption and the list from
    // them.
    w.setPxName(QStringLiteral("GARCIA, BABY BOY"));
    w.setSetIDNum(QStringLiteral("LF-1"));
    w.Load();
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("List of Requested Laboratory Exams - GARCIA, BABY BOY"));
    ui::FlexGrid *g = w.findChild<ui::FlexGrid *>(QStringLiteral("mshflexLabList"));
    QVERIFY(g && g->isEnabled());
    QCOMPARE(g->Cols(), 12);
    QCOMPARE(g->Rows(), 5);  // header, three requests, the empty row
    // The list opens on its empty last row, so pressing the button without choosing an exam meets
    // the refusal checked at the end of this test.
    QCOMPARE(g->Row(), 4);
    // A zero marks a hidden column and must match exactly. Other columns may fall short by up to
    // 15, so the code column with 800 passes from 785 upwards.
    const QList<int> widths{0, 800, 4000, 2000, 2000, 2000, 800, 1000, 0, 0, 0, 2000};
    for (int c = 0; c < 12; ++c)
        // The given width, or more where the heading needs it (pixel rounding aside).
        QVERIFY2(g->ColWidth(c) >= widths.at(c) - 15 && (widths.at(c) > 0 || g->ColWidth(c) == 0),
                 qPrintable(QString::number(c)));
    QCOMPARE(g->TextMatrix(0, 3), QStringLiteral("Request Date"));
    // Rows are looked up by exam code because the order of the list is not part of this check.
    const int plt = rowOf(g, QStringLiteral("PLT"));
    QCOMPARE(g->TextMatrix(plt, 2), QStringLiteral("PLATELET COUNT"));
    // The request date in the station's date and time form.
    QCOMPARE(g->TextMatrix(plt, 3), QStringLiteral("03/07/2026 02:05:09 PM"));
    QCOMPARE(g->TextMatrix(plt, 6), QStringLiteral("STAT"));
    QCOMPARE(g->TextMatrix(rowOf(g, QStringLiteral("CBC")), 6), QStringLiteral("ROUTINE"));
    // Columns 9 and 10 have width 0: the nurse does not see the print group and the reference
    // number, but the row still carries them.
    QCOMPARE(g->TextMatrix(plt, 9), QStringLiteral("G1"));
    QCOMPARE(g->TextMatrix(plt, 10), QStringLiteral("REF1"));
    QCOMPARE(g->TextMatrix(plt, 11), QStringLiteral("fasting"));

    w.findChild<QPushButton *>(QStringLiteral("cmdOption_0"))->click();
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("No laboratory exams was selected."));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QVERIFY(formLines().isEmpty());
}

// With no requests the grid keeps its heading and one empty row, hence two rows. The button still
// answers with the refusal although the list is disabled.
void tst_labforms::noRequestsDisablesList()
{
    frmReprintLabForm w;
    w.setSetIDNum(QStringLiteral("NO-SUCH"));
    w.Load();
    QVERIFY(!w.mshflexLabList->isEnabled());
    QCOMPARE(w.mshflexLabList->Rows(), 2);
    w.cmdOption[0]->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No laboratory exams was selected.")});
}

void tst_labforms::reprintBuildsGroupForm()
{
    // The hospital number is expected back as report value 2. The doctor's name is deliberately
    // wrong: value 14 must come from the saved request, SANTOS, MARIO, and not from this global.
    core::CurrentHospitalNumber = QStringLiteral("H-77");
    core::RequestingDoctorName = QStringLiteral("SOME OTHER DOCTOR");
    frmReprintLabForm w;
    w.setPxName(QStringLiteral("GARCIA, BABY BOY"));
    w.setSetIDNum(QStringLiteral("LF-1"));
    w.Load();
    w.show();
    // One exam is chosen, yet the form must hold its whole print group, so CBC brings PLT along.
    w.mshflexLabList->setRow(rowOf(w.mshflexLabList, QStringLiteral("CBC")));
    // The validation answer and the viewer handler are prepared before the click, because the
    // click does not return until the modal windows it opens are closed.
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    // Holding the report by shared pointer keeps it usable after the viewer has closed, for the
    // value checks and the PDF.
    std::shared_ptr<reports::Report> shown;
    QString caption;
    whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
        caption = v->windowTitle();
        shown = v->CRViewer1->reportSource();
        v->close();
    }, 10000);
    w.cmdOption[0]->click();
    QCOMPARE(messages.texts(), QStringList());
    // Both lines STAT though the first exam is routine; the form's user is the validated one.
    QCOMPARE(formLines(), (QStringList{
        QStringLiteral("CBC|D-BLD|N01|HE|N01|Y|LF901|N01|2026-03-07 14:05:09"),
        QStringLiteral("PLT|D-BLD|N01|HE|N01|Y|LF902|N01|2026-03-07 14:05:09")}));
    // DISTINCT folds equal source types into one, so a plain "NS" means that no line was saved
    // with another type.
    QCOMPARE(admin().Open(QStringLiteral("SELECT string_agg(DISTINCT sourcetype::text, ',') AS s "
                                         "FROM laboratory.tblabrequestform")).text(QStringLiteral("s")),
             QStringLiteral("NS"));
    QCOMPARE(caption, QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
    QVERIFY(shown);
    const auto &values = shown->parameterValues();
    // Indexes count from 0. A parameter that was never set reads as empty text, so its unset
    // pointer is not followed.
    const auto value = [&](int i) { return values.hasValue(i) ? values.values[size_t(i)]->toString() : QString(); };
    QCOMPARE(value(2), QStringLiteral("H-77"));
    QCOMPARE(value(3), QStringLiteral("LF-1"));
    QCOMPARE(value(4), QStringLiteral("GARCIA, BABY BOY"));
    // The window was given a name and an admission number and nothing else about the patient, so
    // these three stay empty.
    QVERIFY(value(5).isEmpty() && value(6).isEmpty() && value(7).isEmpty());  // age, sex, room
    QCOMPARE(value(9), QStringLiteral("REF1"));
    QCOMPARE(value(11), QStringLiteral("STAT"));
    QCOMPARE(value(12), QStringLiteral("Non_Transplant"));
    QCOMPARE(value(13), QStringLiteral("None"));
    QCOMPARE(value(14), QStringLiteral("SANTOS, MARIO"));
    QCOMPARE(value(15), QStringLiteral("In-Patient"));
    QCOMPARE(value(16), QStringLiteral("N01"));
    QCOMPARE(value(17), QStringLiteral("HE"));
    // Nineteen values run from index 0 to 18. The last is the reprint's mark, which the
    // confirmation window leaves unset.
    QCOMPARE(values.values.size(), size_t(19));
    QCOMPARE(value(18), QStringLiteral("D"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("reprint.pdf"));
    // The temporary folder vanishes with its object at the end of the test, so the PDF is written
    // and read back while it is in scope.
    reports::ExportPdf(shown->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("GARCIA, BABY BOY")));
    QVERIFY(text.contains(QStringLiteral("COMPLETE BLOOD COUNT")));
    QVERIFY(text.contains(QStringLiteral("PLATELET COUNT")));
    // TSB belongs to the same admission but to group G2; finding it here would mean that the form
    // ignores the print group.
    QVERIFY(!text.contains(QStringLiteral("TOTAL SERUM BILIRUBIN")));
    QVERIFY(text.contains(QStringLiteral("SANTOS, MARIO")));
}

// G1 mixes a routine and a STAT exam and G2 is routine throughout, which covers both outcomes of
// the priority rule.
void tst_labforms::reprintLineArguments_data()
{
    QTest::addColumn<QString>("printGroup");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("priorityWord");
    // Argument 7 is "Y" once any exam of the group is STAT, else the first row's Type as it stands.
    QTest::newRow("routine then STAT") << "G1"
        << QStringList{QStringLiteral("CBC|D-BLD|HE|N01|Y|LF901|03/07/2026 02:05:09 PM"),
                       QStringLiteral("PLT|D-BLD|HE|N01|Y|LF902|03/07/2026 02:05:09 PM")}
        << "STAT";
    QTest::newRow("routine only") << "G2"
        << QStringList{QStringLiteral("TSB|D-BLD|HE|N01|N|LF903|03/08/2026 09:00:00 AM")} << "ROUTINE";
}

// Checks the form description without any window: the rows come straight from the stored procedure
// and DescribeLabForm turns them into lines and report values.
void tst_labforms::reprintLineArguments()
{
    QFETCH(QString, printGroup);
    const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..Get_LaboratoryRequests"),
                                                   {QStringLiteral("LF-1"), QStringLiteral("DRA"), printGroup,
                                                    QStringLiteral("1")});
    requests::LabFormHeader header;
    // The form's user differs from the N01 of the saved rows, so the checks can tell the nurse on
    // a line from the user who reprints.
    header.userID = QStringLiteral("N123");
    requests::LabForm form;
    QVERIFY(requests::DescribeLabForm(requests::ReprintVariant(), rs, header, form));
    QStringList got;
    for (const requests::LabFormLine &l : form.lines)
        got << QStringList{l.exam, l.specimen, l.section, l.nurse, l.priority, l.requestNum, l.date}.join(u'|');
    QFETCH(QStringList, lines);
    QCOMPARE(got, lines);
    QCOMPARE(form.userID, QStringLiteral("N123"));
    QFETCH(QString, priorityWord);
    // value() returns an empty variant for a missing index, so a short list fails the comparison
    // instead of stopping the program.
    QCOMPARE(form.reportValues.value(11).toString(), priorityWord);
    QCOMPARE(form.reportValues.size(), 19);
    QVERIFY(form.modalViewer);
}

void tst_labforms::cancelledValidationDoesNothing()
{
    // This old line is the witness: the form table is cleared for a new form, and a clear that ran
    // before the validation would remove it.
    admin().Execute(QStringLiteral("INSERT INTO laboratory.tblabrequestform (examid, userid) VALUES ('OLD', 'N01')"));
    frmReprintLabForm w;
    w.setSetIDNum(QStringLiteral("LF-1"));
    w.Load();
    w.mshflexLabList->setRow(1);
    cancelValidation();
    w.cmdOption[0]->click();
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(formLines(), QStringList{QStringLiteral("OLD|N01")});
}

void tst_labforms::failedLineRollsBack()
{
    admin().Execute(QStringLiteral("INSERT INTO laboratory.tblabrequestform (examid, userid) VALUES ('OLD', 'N01')"));
    // The trigger lets CBC in and raises on PLT. The failure therefore comes after the old line
    // has been cleared and one new line inserted, and both changes must be undone.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION laboratory.t_fail_plt() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN IF NEW.examid = 'PLT' THEN RAISE EXCEPTION 'injected fault'; END IF; RETURN NEW; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER t_fail_plt BEFORE INSERT ON laboratory.tblabrequestform "
        "FOR EACH ROW EXECUTE FUNCTION laboratory.t_fail_plt();"));
    frmReprintLabForm w;
    w.setSetIDNum(QStringLiteral("LF-1"));
    w.Load();
    w.mshflexLabList->setRow(rowOf(w.mshflexLabList, QStringLiteral("PLT")));
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    bool viewerShown = false;
    // The handler closes the viewer should it appear, so a wrong success fails the test instead of
    // leaving it stuck in a modal window.
    whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) { viewerShown = true; v->close(); }, 1500);
    w.cmdOption[0]->click();
    // Dropped before the first check, since a failing QCOMPARE leaves the function at once and the
    // trigger would then break later tests.
    admin().Execute(QStringLiteral("DROP TRIGGER t_fail_plt ON laboratory.tblabrequestform"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("injected fault")));
    QCOMPARE(formLines(), QStringList{QStringLiteral("OLD|N01")});
    // The wait outlasts the 1500 given to whenModal, so a late viewer is still noticed and the
    // handler does not outlive the local flag it refers to.
    QTest::qWait(1600);
    QVERIFY(!viewerShown);
}

void tst_labforms::transplantAndDialysisTexts_data()
{
    QTest::addColumn<QString>("transplant");
    QTest::addColumn<QString>("dialysis");
    QTest::addColumn<QString>("transplantText");
    QTest::addColumn<QString>("dialysisText");
    // Each row gives two ids and the words expected for them. The blanks around " 1 " are ignored,
    // transplant id 2 has no word although dialysis id 2 has one, and 3 is unknown to both.
    QTest::newRow("0 0") << "0" << "0" << "Non_Transplant" << "None";
    QTest::newRow("1 1") << " 1 " << "1" << "Transplant" << "Pre-Dialysis";
    QTest::newRow("2 2") << "2" << "2" << "before" << "Post-Dialysis";
    QTest::newRow("3 3") << "3" << "3" << "before" << "before";
}

void tst_labforms::transplantAndDialysisTexts()
{
    QFETCH(QString, transplant);
    QFETCH(QString, dialysis);
    // Starting from a recognisable word shows that an id without a text leaves the global as it
    // was and does not empty it.
    core::TransplantText = QStringLiteral("before");
    core::DialysisText = QStringLiteral("before");
    requests::SetFormTransplantAndDialysis(transplant, dialysis);
    QFETCH(QString, transplantText);
    QFETCH(QString, dialysisText);
    QCOMPARE(core::TransplantText, transplantText);
    QCOMPARE(core::DialysisText, dialysisText);
}

void tst_labforms::printConfirmationRebuildsLastRequest_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QStringList>("exams");
    QTest::addColumn<QString>("priority");
    QTest::addColumn<QString>("transplant");
    QTest::addColumn<QString>("dialysis");
    // The blanks around REF1 must not prevent the match. REF2 was seeded with transplant id 1 and
    // dialysis id 2, hence Transplant and Post-Dialysis.
    QTest::newRow("routine then STAT") << " REF1 " << QStringList{"CBC", "PLT"} << "STAT" << "Non_Transplant" << "None";
    QTest::newRow("routine") << "REF2" << QStringList{"TSB"} << "ROUTINE" << "Transplant" << "Post-Dialysis";
}

void tst_labforms::printConfirmationRebuildsLastRequest()
{
    QFETCH(QString, reference);
    QFETCH(QStringList, exams);
    QFETCH(QString, priority);
    // What the chart hands over: its header boxes by name.
    core::ChartHandOff handOff;
    const char *boxes[][2] = {{"txtId", "LF-1"}, {"txtPno", "H-77"}, {"txtPatient", "GARCIA, BABY BOY"},
                              {"txtAge", "3 D"}, {"txtSex", "M"}, {"txtRoom", "NICU-2"},
                              {"txtDoctor2", "CRUZ, ELENA"}};
    for (const auto &b : boxes)
        handOff.header.insert(QString::fromLatin1(b[0]), QString::fromLatin1(b[1]));
    core::RequestReferenceNum = reference;
    // The look is noted in a flag and checked later, because a failing QCOMPARE inside the lambda
    // would leave the lambda and not the test.
    bool looked = false;
    whenModal<frmPrintRequestForm>([&](frmPrintRequestForm *w) {
        looked = w->windowTitle() == QLatin1String("Printing of Request Form")
                 && w->palette().color(QPalette::Window) == QColor(0xFF, 0xFF, 0xC0);
        // Button 1 rebuilds and shows the form; button 0, tried in the next test, closes the
        // window without printing.
        w->cmdOption[1]->click();
    });
    QVERIFY(core::OpenHandOffWindow(QStringLiteral("frmPrintRequestForm"), handOff));
    QVERIFY(looked);
    // The viewer opened from here must not be modal, unlike the one of the reprint window.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(messages.texts(), QStringList());
    const QStringList lines = formLines();
    QCOMPARE(lines.size(), exams.size());
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(lines.at(i).startsWith(exams.at(i) + QStringLiteral("|D-BLD|")), qPrintable(lines.at(i)));
        // These lines store the word itself, STAT or ROUTINE, where the reprint stores Y or N. CBC
        // was requested as routine and still reads STAT because PLT shares its form.
        QVERIFY2(lines.at(i).contains(u'|' + priority + u'|'), qPrintable(lines.at(i)));
    }
    frmReportViewer *viewer = nullptr;
    // The viewer is handed back by nobody, so it is looked for among the visible top-level
    // windows.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(top); v && v->isVisible())
            viewer = v;
    QVERIFY(viewer);
    QCOMPARE(viewer->windowTitle(), QStringLiteral("REPRINT LABORATORY REQUEST FORM"));
    const auto &values = viewer->report()->parameterValues();
    const auto value = [&](int i) { return values.hasValue(i) ? values.values[size_t(i)]->toString() : QString(); };
    QCOMPARE(value(2), QStringLiteral("H-77"));
    QCOMPARE(value(3), QStringLiteral("LF-1"));
    QCOMPARE(value(4), QStringLiteral("GARCIA, BABY BOY"));
    QCOMPARE(value(5), QStringLiteral("3 D"));
    QCOMPARE(value(7), QStringLiteral("NICU-2"));
    QCOMPARE(value(9), reference.trimmed());
    QCOMPARE(value(11), priority);
    QFETCH(QString, transplant);
    QFETCH(QString, dialysis);
    QCOMPARE(value(12), transplant);
    QCOMPARE(value(13), dialysis);
    // The doctor comes from the chart's box here, not from the saved request, which names SANTOS,
    // MARIO.
    QCOMPARE(value(14), QStringLiteral("CRUZ, ELENA"));
    QCOMPARE(value(15), QStringLiteral("In-Patient"));
    // 18 values: the reprint's mark stays without one.
    QCOMPARE(value(17), QStringLiteral("HE"));
    QVERIFY(!values.hasValue(18));
    // The printed lines carry the form's priority too.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("confirmation.pdf"));
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY(text.contains(priority));
    // The opposite word must be missing too, which catches a line printed with its own priority
    // instead of the form's.
    QVERIFY(!text.contains(priority == QLatin1String("STAT") ? QStringLiteral("ROUTINE") : QStringLiteral("STAT")));
    // Left open, this viewer could be taken for the one of the next data row. It is deleted last
    // because the values read above belong to its report.
    viewer->close();
    viewer->deleteLater();
}

void tst_labforms::printConfirmationOkPrintsNothing()
{
    frmPrintRequestForm w;
    w.show();
    w.cmdOption[0]->click();
    QVERIFY(!w.isVisible());
    QVERIFY(formLines().isEmpty());
    // No rows of that save: nothing cleared, nothing shown.
    admin().Execute(QStringLiteral("INSERT INTO laboratory.tblabrequestform (examid, userid) VALUES ('OLD', '')"));
    // No saved request has this reference, so the rebuild finds no rows and must keep the old
    // line.
    core::RequestReferenceNum = QStringLiteral("NONE");
    w.RebuildLabRequestForm();
    QCOMPARE(formLines().size(), 1);
    QCOMPARE(messages.texts(), QStringList());
}

// Supplies main() with the application object. The moc file is included below because the test
// class is declared in this source file.
QTEST_MAIN(tst_labforms)
#include "tst_labforms.moc"
