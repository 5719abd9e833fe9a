// Ordering exams from the chart against the real server: the department
// request gate, the laboratory, ultrasound and x-ray picks into the Orders
// grid, the Save that sends every order in one transaction, and the
// laboratory request form.

#include "chart/ExamPicks.h"
#include "chart/Registrations.h"
#include "chart/RequestGate.h"
#include "chart/SaveOrders.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "core/modCreditPhilHealth.h"
#include "requests/frmDepartmentPicker.h"
#include "requests/frmRemarks.h"
#include "requests/frmReprintLabForm.h"
#include "requests/frmRequest.h"
#include "requests/frmRequestingDoctor.h"
#include "support/BadInput.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <tuple>

using core::Db;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;
using testing::whenModal;

using namespace charttest;

namespace {

// The site: client code, direct charging of every department, the bypass.
void setSite(const QString &client, bool directCharging, bool allowBypass)
{
    // The old row is deleted first so that the table holds exactly one site. A test may call this
    // again after init has done so, and the second call replaces the first one's values instead of
    // adding a row beside them.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral(
                        "INSERT INTO patient_data.tbhospitalinfo (company, address1, phonenum, clientname, "
                        "islbdirectcharging, isxrdirectcharging, isusdirectcharging, isctdirectcharging, "
                        "ishsdirectcharging, isallowbypassclinicaldepartmentcashbasis) "
                        "VALUES ('TEST HOSPITAL', '5 Mabini St.', '555-0101', ?, ?, ?, ?, ?, ?, ?)"),
                    {client, directCharging, directCharging, directCharging, directCharging, directCharging,
                     allowBypass});
    // Loading comes after the insert, because values read earlier would still be those of the
    // previous site.
    modSettings::LoadSettings();
}

// Finds a line by the exam code that ends its text: the last four characters, trimmed. A line
// ending in "  12" gives "12", and one ending in " M1" gives "M1". A code longer than four
// characters could not be found this way. The first match wins, and -1 means the code is not
// listed.
int lineOf(ui::CheckListBox *list, const QString &code)
{
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i).right(4).trimmed() == code)
            return i;
    }
    return -1;
}

// A click on the line's check box, with the pick it runs.
void click(ui::CheckListBox *list, const QString &code)
{
    // Whoever calls this must have armed the answer to any dialog the pick opens, since the dialog
    // runs inside this function and nothing after the call is reached until it closes.
    const int i = lineOf(list, code);
    // QVERIFY2 leaves only this helper when the code is not listed. The failure is recorded, but
    // the calling test goes on with its next statement.
    QVERIFY2(i >= 0, qPrintable(code));
    // The tick is inverted, not set, so the same call orders an exam the first time and takes it
    // out again the second time. Tests rely on both.
    list->setSelected(i, !list->Selected(i));
    // Two passes, so that work queued while the first pass runs also gets its turn before the test
    // looks at the grid.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// A code that is not in the list counts as unchecked, so a test that expects false here gets it
// for an absent line as well as for a cleared one.
bool isChecked(ui::CheckListBox *list, const QString &code)
{
    const int i = lineOf(list, code);
    return i >= 0 && list->Selected(i);
}

// The next remarks dialog is accepted as it opens (or left with Esc).
void answerRemarks(bool cancel = false, std::function<void(frmRemarks *)> before = {})
{
    // This only arms the answer, so it has to be called before the click that opens the dialog,
    // once for each dialog expected. Both arguments are captured by value because the lambda runs
    // after this function has returned.
    whenModal<frmRemarks>([cancel, before](frmRemarks *d) {
        // The extra step runs while the dialog is still open, ahead of the key or button that
        // closes it, so it can check controls or fill fields that the accept then takes up.
        if (before)
            before(d);
        if (cancel)
            QTest::keyClick(d, Qt::Key_Escape);
        else
            testing::click(d->Command1);
    });
}

// Gives each order as department, code and description, for example "LB|12|Complete blood count".
// Row 0 holds the headings and is left out. A blank row is not skipped but comes back as "||",
// which is why the tests check for an empty grid through cell (1, 1) and not through the size of
// this list.
QStringList orderRows(frmFinal *chart)
{
    QStringList rows;
    ui::FlexGrid *grid = chart->mshflexOrders;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= 3; ++c)
            cells << grid->TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Meant to run inside a whenModal handler, with the dialog already open. Button 0 submits the
// login; the test of refused supervisors clicks button 1 instead.
void fillSupervisor(frmSupervisorAccessCode *d, const QString &user, const QString &code)
{
    d->txtUserID->setText(user);
    d->txtAccessCode->setText(code);
    testing::click(d->cmdOption[0]);
}

// The validation dialog accepts the nurse; the requesting doctor is taken as proposed.
void answerValidationAndDoctor()
{
    // Arms both dialogs of a save. The doctor's answer is armed from inside the validation
    // handler, ahead of the Enter that confirms the login, so it is already waiting when the
    // second dialog opens. Each call serves one save; a test that saves twice calls it twice.
    whenModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation *d) {
        whenModal<frmRequestingDoctor>([](frmRequestingDoctor *doctor) { testing::click(doctor->cmdOption); });
        // In posting mode OK lies below the dialog's visible part: Enter in the code box confirms.
        testing::type(d->txtUserID, QStringLiteral("N01"));
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        testing::type(d->txtAccessCode, QStringLiteral("ana123"));
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    });
}

// The request entry window of a department, opened over the chart as its
// department button opens it; the nurse types the exam's code and Enter.
std::unique_ptr<frmRequest> openRequestEntry(const QString &dept)
{
    // The global department is set before the window is constructed, and the same code then goes
    // to the text box and to setDepartment, so all three agree by the time the window shows. The
    // caller owns the window, and the tests keep it in a block of its own so that it is gone
    // before the chart's Save is clicked.
    core::OrderDepartmentCode = dept;
    auto w = std::make_unique<frmRequest>();
    w->txtDept->setText(dept);
    w->setDepartment(dept);
    w->show();
    return w;
}

void typeCode(frmRequest &w, int row, const QString &code)
{
    // Column 1 is the code column. The cell is chosen first because the one text box serves
    // whichever cell is current, and the box is emptied so that nothing left from another cell
    // gets in front of the typed code.
    w.mshflexEntry->setCell(row, 1);
    w.txtEntry->clear();
    testing::type(w.txtEntry, code);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// The quantity typed where the box stands after the exam was accepted.
void typeQuantity(frmRequest &w, const QString &quantity)
{
    // Column 3 is the quantity. If the cursor did not move there after the code was accepted, the
    // check fails and returns from this helper with nothing typed, so the quantity cannot land in
    // another cell.
    QCOMPARE(w.mshflexEntry->Col(), 3);
    testing::type(w.txtEntry, quantity);
    QTest::keyClick(w.txtEntry, Qt::Key_Return);
}

// The next remarks dialog is given a schedule and accepted.
void answerRemarksScheduled(const QDateTime &when)
{
    // The moment is captured by value, since the dialog opens after this function has returned.
    // Date and time go into two separate controls and have to come back from the database as one
    // value.
    answerRemarks(false, [when](frmRemarks *d) {
        d->dtpDateSched->setDate(when.date());
        d->dtpTimeSched->setTime(when.time());
    });
}

int count(const QString &statement, const QVariantList &values = {})
{
    // Takes the first field of the first row. A count(*) without grouping yields one row even when
    // nothing matches, so the field is there to read and gives 0.
    return admin().Open(statement, values).Fields(0).toInt();
}

frmReportViewer *viewerTitled(const QString &caption)
{
    // The title must match exactly and the window must be visible, so a viewer that was closed but
    // not yet destroyed is not taken for a new one. The result is null when no such viewer is
    // open, and callers check it with QVERIFY before using it.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == caption)
            return v;
    }
    return nullptr;
}

void closeViewers()
{
    // Closes viewers whatever their title. One left open by an earlier test would otherwise
    // satisfy viewerTitled in a test whose own save printed nothing.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<frmReportViewer *>(w))
            w->close();
    }
}

} // namespace

// The private slots are run by Qt Test: initTestCase once, then init and cleanup around each test
// and around each row that a _data slot supplies. The tests share the database tables and the core
// globals, so init has to bring back everything a test may have changed. What it leaves alone,
// such as the station log, must be handled by the test that touches it. A new test needs its slot
// declared here or it is not run.
class tst_orders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void gateRefusesWithOneMessage_data();
    void gateRefusesWithOneMessage();
    void gateClientPassThenStatBypass();
    void gateRefusedSupervisorsOpenNothing();
    void supplyBypassEndsWithItsWindow();
    void firstPickFillsRowOne();
    void pendingExamIsRefusedAndUnchecked();
    void profilesAndTheirMembers();
    void escapeWhilePickingAProfileKeepsEverything();
    void saveRefusals();
    void creditLimitRefusal();
    void saveSendsInOneTransaction();
    void faultMidwayKeepsNothingAndTheGrid();
    void savedOrdersArePendingAndCannotBeRepeated();
    void twoWorkstationsDrawDistinctNumbers();
    void laboratoryRequestForm();
    void everyWriterKeepsTheExamsSchedule();
    void quantityIsBilledOnce();
    void badInputThroughTheOrderSave_data();
    void badInputThroughTheOrderSave();
    void cancelRevokesEverywhereInOneTransaction_data();
    void cancelRevokesEverywhereInOneTransaction();
};

void tst_orders::initTestCase()
{
    // A failure here stops the whole run, as Qt Test executes no test after a failed initTestCase.
    QVERIFY(setUpChartSession());
    addOrderingPatients();
    // Listed exams with their prices for the patients' rate class B, a profile, specimens.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcolabexam (labexamid, description, stat, isprofile, status, common, sectioncode, "
        "unrestricted) VALUES ('12', 'COMPLETE BLOOD COUNT', NULL, false, 'A', 'Y', 'HEM', '1'), "
        "('13', 'BLOOD TYPING', NULL, false, 'A', 'Y', 'BB', '0'), ('14', 'URINALYSIS', 'N', false, 'A', 'Y', 'CM', NULL), "
        "('P1', 'NEWBORN SCREEN PROFILE', NULL, true, 'A', 'Y', 'CM', '1'), "
        "('M1', 'SERUM BILIRUBIN', NULL, false, 'A', 'Y', 'CM', '1'), ('M2', 'SERUM SODIUM', NULL, false, 'A', 'Y', 'CM', '1')"));
    // M1 and M2 belong to profile P1 and are also listed as exams of their own. That lets a test
    // order a member before its profile and another after it, to meet both messages.
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabprofileexam (profileid, labexamid, sortorder) "
                                   "VALUES ('P1', 'M1', 1), ('P1', 'M2', 2)"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcospecimen (specimencode, description) VALUES ('SER', 'SERUM')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode) VALUES "
                                   "('12', 'BLD'), ('13', 'BLD'), ('14', 'URN'), ('P1', 'SER'), ('M1', 'SER'), ('M2', 'SER')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, common, "
                                   "unrestricted) VALUES ('21', 'BABYGRAM', 'A', 'Y', '1')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoultraexam (ultraexamid, description, status, common, "
                                   "unrestricted) VALUES ('31', 'CRANIAL ULTRASOUND SCREEN', 'A', 'Y', '1')"));
    // The rates differ from exam to exam, apart from what the typed exams add below, so an amount
    // tells which exam it came from. The profile has its own 900, not the 320 its two members add
    // up to, and 1200.5 is there to show that a fraction survives into the grid.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate) VALUES ('LB', '12', 'B', 150), "
        "('LB', '13', 'B', 80), ('LB', 'P1', 'B', 900), ('LB', 'M1', 'B', 200), ('LB', 'M2', 'B', 120), "
        "('XR', '21', 'B', 400), ('US', '31', 'B', 1200.5), ('CT', '41', 'B', 3000)"));
    // Exams typed in the request entry window, priced from their masters,
    // the quantity open up to 2 and 5; a CT exam of its department picker.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, unrestricted, rateb, isprocedure, "
        "openquantity, maxqty) VALUES ('Q21', 'CHEST AP', 'A', '1', 400, 1, 1, 2)"));
    // Q12 costs 150 and allows up to 5, so the quantity test can type 3 and expect 450; Q21 above
    // costs 400 and allows 2, which gives 800 at its limit.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcolabexam (labexamid, description, status, labsectionid, isprofile, unrestricted, "
        "rateb, isprocedure, openquantity, maxqty) VALUES ('Q12', 'BLOOD CULTURE', 'A', 'MI', false, '1', 150, 1, 1, 5)"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoctexam (ctexamid, description, status, unrestricted) "
                                   "VALUES ('41', 'CT SCAN OF THE HEAD', 'A', '1')"));
    // The CT exam is entered in its own master and again in the station's list for the department;
    // its price of 3000 stands in the rate table above.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursedeptexam (revenueid, code, description, status) "
                                   "VALUES ('CT', '41', 'CT SCAN OF THE HEAD', 'A')"));
}

void tst_orders::init()
{
    // Every test starts from these rights, and a test that needs others replaces the whole string.
    // The gate test drops 1 to be refused, and the cancel test adds 2.
    setRights(QStringLiteral("N01"), QStringLiteral("|1|10|11|12|16"));
    // These tables are emptied completely, so tests can count rows without filtering by patient.
    // The station log is not among them: its lines survive from test to test, which is why one
    // test deletes its own request lines and another compares with a count taken beforehand.
    for (const char *table : {"station.tbnursecommunicationfile", "station.tbnurselogbook", "station.tbnurse_statrequest",
                              "station.tbnurse_departmentcharging", "station.tbbilladjustinfo",
                              "billing.tbbilldailybill", "laboratory.tblabrequestform", "station.tbnurseclearance",
                              "station.tbnursedischargenotice"})
        admin().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    // Without a billing date the account is open again. The gate, closed account and cancel tests
    // all depend on starting from an open one.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL, roomid = 'NUR-1' "
                                   "WHERE idnum IN ('O-1', 'O-2')"));
    // With the okey flags true no department is on cash basis, and with no credit line there is no
    // amount to run out of. A test turns off just the flag it is about.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeylab = true, okeyxray = true, "
                                   "okeyultra = true, okeycs = true, creditline = NULL, transplantid = '0', dialysisid = '0' "
                                   "WHERE idnum IN ('O-1', 'O-2')"));
    // Takes away the switch that the gate test inserts for final discharge notices.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    setSite(QStringLiteral("TST"), false, false);
    setParameter(QStringLiteral("CheckCredLim"), false);
    setParameter(QStringLiteral("DRAVShowReprintLab"), false);
    setParameter(QStringLiteral("ShowSchedExamReq"), false);
    // These globals belong to the process, not to a chart, so an approval, schedule or request
    // number from one test would still be there in the next if it were not cleared.
    core::ExamScheduleDateTime.clear();
    core::SupervisorUserID.clear();
    core::IsStatBypass = false;
    core::ValidatedUserID.clear();
    core::LastRequestNum.clear();
    core::RequestReferenceNum.clear();
}

void tst_orders::cleanup()
{
    // Qt Test calls cleanup after a failed test too, so windows do not pile up when a check
    // returns early.
    closeViewers();
    closeChart();
}

void tst_orders::gateRefusesWithOneMessage_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("department");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");

    // The setup column names the first condition that must refuse. The message has to match to the
    // last character, blanks and line breaks included.
    QTest::newRow("no right") << "rights" << "XR" << "Xray"
                              << "Sorry, you don't have access right to Request Xray Exams.";
    QTest::newRow("closed account") << "closed" << "XR" << "Xray"
                                    << "The patient's account has already been closed. \r\n\r\nIf you have transactions "
                                       "to make, please notify the Billing staff immediately for further instructions.";
    // The blank at the end of the name is deliberate input: the message adds a blank of its own
    // before Department, which gives the two blanks in "(CT-Scan  Department)".
    QTest::newRow("cleared by CT") << "cleared" << "CT" << "CT-Scan "
                                   << "Patient is already cleared by (CT-Scan  Department). If you have requests to "
                                      "make, notify the Billing staff immediately for further instructions.";
    QTest::newRow("final notice") << "notice" << "XR" << "Xray" << "Final discharge order was already sent for "
                                                                   "GARCIA, BABY BOY .";
}

void tst_orders::gateRefusesWithOneMessage()
{
    QFETCH(QString, setup);
    QFETCH(QString, department);
    QFETCH(QString, name);
    QFETCH(QString, message);
    if (setup == QLatin1String("rights"))
        setRights(QStringLiteral("N01"), QStringLiteral("|10|11"));
    // Each later check would refuse too: only the first one may speak.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (norequestingafterfinalnotice) VALUES (true)"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('O-1', 'F')"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) "
                                   "VALUES ('O-1', ?, '2024-05-03')"),
                    {department});
    // The conditions are stacked to prove the order of the checks. For "rights" the right is
    // absent and the account closed, cleared and under final notice; "closed" has the last three,
    // "cleared" the last two, and "notice" only the notice, since its clearance is deleted below.
    // A check moved ahead of its place would show its own message instead.
    if (setup == QLatin1String("rights") || setup == QLatin1String("closed"))
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2024-05-04' WHERE idnum = 'O-1'"));
    if (setup == QLatin1String("notice"))
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurseclearance"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    // Init loaded the settings before this test inserted its row, so they are loaded again before
    // the gate runs.
    modSettings::LoadSettings();
    if (setup == QLatin1String("closed") || setup == QLatin1String("rights"))
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2024-05-04' WHERE idnum = 'O-1'"));

    int opened = 0;
    // The x-ray gate serves as a pattern: its department code and name are replaced by those of
    // the data row, and its window by a counter, so the test sees whether a window would have
    // opened without opening one.
    chart::GateInstance gate = chart::XraySearchGate();
    gate.departmentCode = department;
    gate.departmentName = name;
    gate.openWindow = [&] { ++opened; };
    MessageRecorder messages;
    QCOMPARE(int(chart::RunRequestGate(*chart, gate)), int(chart::GateOutcome::Refused));
    // Comparing the whole list, not just the last text, proves that exactly one message was shown.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(opened, 0);
    QVERIFY(!core::IsStatBypass);
}

void tst_orders::gateClientPassThenStatBypass()
{
    // The client code matters here: with QVR the window opens once in spite of the cash basis,
    // while the tests that use TST with the same flags get no such opening.
    setSite(QStringLiteral("QVR"), false, true);
    setRights(QStringLiteral("N01"), QStringLiteral("|1|29"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyxray = false WHERE idnum = 'O-1'"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    modSettings::LoadSettings();

    QList<bool> openings;
    chart::GateInstance gate = chart::XraySearchGate();
    // Notes the bypass flag at the moment of each opening, because the flag is down again by the
    // time the gate returns and could not be checked afterwards.
    gate.openWindow = [&] {
        openings << core::IsStatBypass;
        QCOMPARE(core::OrderDepartmentCode, QStringLiteral("XR"));
    };
    MessageRecorder messages;
    // The login is armed while the question is still being answered, since the supervisor dialog
    // opens as soon as the Yes is returned. Questions that begin with "Note:" get Yes; everything
    // else is just acknowledged.
    messages.answerWith([](const core::MessageRecord &m) {
        if (m.text.startsWith(QStringLiteral("Note: You can by pass")))
            whenModal<frmSupervisorAccessCode>(
                [](frmSupervisorAccessCode *d) { fillSupervisor(d, QStringLiteral("N01"), QStringLiteral("ana123")); });
        return m.text.startsWith(QStringLiteral("Note:")) ? core::vbYes : core::vbOK;
    });
    QCOMPARE(int(chart::RunRequestGate(*chart, gate)), int(chart::GateOutcome::Opened));
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.messages()[0].text.startsWith(
        QStringLiteral("The patient's account has been placed under cash basis for ( Xray Charges ) by the Billing "
                       "Officer. ")));
    // The breaks in this text are \n\r, unlike the \r\n of the other messages, and the comparison
    // is exact, so they have to stay in that order.
    QCOMPARE(messages.messages()[1].text,
             QStringLiteral("Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\r"
                            "Provided that you will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\r"
                            "Do You want to Proceed?"));
    // The window first under the client pass, then once more under the bypass.
    QCOMPARE(openings, (QList<bool>{false, true}));
    // The flag lasts only as long as the opening. The names of the validated user and the
    // supervisor outlive the gate, so that a later save can use them, and the supervisor's goes
    // when the chart closes.
    QVERIFY(!core::IsStatBypass);
    QCOMPARE(core::ValidatedUserID, QStringLiteral("N01"));
    QCOMPARE(core::SupervisorUserID, QStringLiteral("N01"));

    // Closing the chart ends the approval.
    closeChart();
    QVERIFY(core::SupervisorUserID.isEmpty());
}

void tst_orders::gateRefusedSupervisorsOpenNothing()
{
    // The bypass is allowed, but the client is not the one that passes without it, so a cancelled
    // login leaves no way to the window.
    setSite(QStringLiteral("TST"), false, true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyxray = false WHERE idnum = 'O-1'"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    modSettings::LoadSettings();
    // A recognisable value shows that a cancelled login neither clears the user validated earlier
    // nor writes over it.
    core::ValidatedUserID = QStringLiteral("BEFORE");
    int opened = 0, dialogs = 0;
    chart::GateInstance gate = chart::XraySearchGate();
    gate.openWindow = [&] { ++opened; };
    // The path runs like this: the note is answered Yes and login 1 cancelled; the question gets
    // Yes and login 2 is cancelled; Yes again and login 3 is cancelled; then No ends it. That
    // makes three logins and three questions.
    QList<int> answers{core::vbYes, core::vbYes, core::vbNo};
    MessageRecorder messages;
    messages.answerWith([&](const core::MessageRecord &m) {
        if (m.text.startsWith(QStringLiteral("Note:")) || m.text.startsWith(QStringLiteral("Selected transaction"))) {
            // Looks at the coming answer without taking it, because a login may be armed only if
            // another one will open. The note is tested first, so the list is not read for it.
            // There is no fourth answer, so a gate that asked once more would reach into an empty
            // list.
            const bool again = m.text.startsWith(QStringLiteral("Note:")) || answers.front() == core::vbYes;
            if (again)
                whenModal<frmSupervisorAccessCode>([&](frmSupervisorAccessCode *d) {
                    ++dialogs;
                    testing::click(d->cmdOption[1]);
                });
            if (m.text.startsWith(QStringLiteral("Note:")))
                return int(core::vbYes);
            return answers.takeFirst();
        }
        // Every return is cast to int to give the lambda a single return type, matching the int
        // that takeFirst yields.
        return int(core::vbOK);
    });
    chart::RunRequestGate(*chart, gate);
    QCOMPARE(dialogs, 3);
    QCOMPARE(messages.texts().count(QStringLiteral("Selected transaction will not continue! \r\nAre you sure you want "
                                                   "to by pass the cash basis condition if the request is really a "
                                                   "'STAT'?")),
             3);
    QCOMPARE(opened, 0);
    QCOMPARE(core::ValidatedUserID, QStringLiteral("BEFORE"));
    QVERIFY(!core::IsStatBypass);
}

// The supervisor approved the STAT bypass of the supplies gate; the supply
// window closed without a save. An exam ordered afterwards carries nothing of it.
void tst_orders::supplyBypassEndsWithItsWindow()
{
    setSite(QStringLiteral("TST"), false, true);
    setRights(QStringLiteral("N01"), QStringLiteral("|1|10|11|12|16|29"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeycs = false WHERE idnum = 'O-1'"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    modSettings::LoadSettings();
    // Static, so that the opener can reach it without a capture and it still exists if the
    // registered opener is run after this test has ended. For the same reason it has to be cleared
    // at the start of the test.
    static QStringList openings;
    openings.clear();
    // The registered opener takes the place of the supply window and notes what such a window
    // would find when it opens: the STAT flag together with the supervisor's name, or plain.
    core::RegisterWindowOpener(QStringLiteral("frmCSREntry"), [] {
        openings << (core::IsStatBypass ? QStringLiteral("STAT ") + core::SupervisorUserID : QStringLiteral("plain"));
    });
    MessageRecorder messages;
    messages.answerWith([](const core::MessageRecord &m) {
        if (!m.text.startsWith(QStringLiteral("Note: You can by pass")))
            return int(core::vbOK);
        whenModal<frmSupervisorAccessCode>(
            [](frmSupervisorAccessCode *d) { fillSupervisor(d, QStringLiteral("N01"), QStringLiteral("ana123")); });
        return int(core::vbYes);
    });
    // The call returns once the opener has run, and from then on flag, supervisor and remark must
    // all be empty. Compare the x-ray gate test, where the supervisor's name stays until the chart
    // is closed.
    chart->CSR();
    QCOMPARE(openings, QStringList{QStringLiteral("STAT N01")});
    QVERIFY(!core::IsStatBypass);
    QVERIFY(core::SupervisorUserID.isEmpty());
    QVERIFY(core::ValidationRemark.isEmpty());

    // The earlier handler would return OK to any question; from here each message gets the default
    // answer of its own style.
    messages.answerWith([](const core::MessageRecord &m) { return core::DefaultAnswer(m.style); });
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("12"));
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE itemid = '12'")), 1);
    // A save under an approval writes one bill adjustment per order, as saveSendsInOneTransaction
    // shows. None here means that the supply gate's approval did not reach the laboratory order.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")), 0);
    // The later tests count the station log's request lines of their own saves.
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks LIKE 'SEND REQUEST: %'"));
}

void tst_orders::firstPickFillsRowOne()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("12"));
    QCOMPARE(messages.texts(), QStringList());
    ui::FlexGrid *grid = chart->mshflexOrders;
    // Two rows are the headings and one order, so the pick filled the blank first row and did not
    // append below it.
    QCOMPARE(grid->Rows(), 2);
    const QString line = chart->lstListLaboratory->List(lineOf(chart->lstListLaboratory, QStringLiteral("12")));
    QCOMPARE(grid->TextMatrix(1, 1), QStringLiteral("LB"));
    QCOMPARE(grid->TextMatrix(1, 2), QStringLiteral("12"));
    QCOMPARE(grid->TextMatrix(1, 3), QStringLiteral("Complete blood count"));
    QCOMPARE(grid->TextMatrix(1, 4), QStringLiteral("1"));
    // The leading blank is part of the cell's text, so code that reads the amount back from the
    // grid has to cope with it.
    QCOMPARE(grid->TextMatrix(1, 5), QStringLiteral(" 150"));
    QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("HEM"));
    // Columns 9 to 11 keep where the order came from: the list's name, the line's full text and
    // its index. They tie the grid row to the check box it was picked from.
    QCOMPARE(grid->TextMatrix(1, 9), QStringLiteral("lstListLaboratory"));
    QCOMPARE(grid->TextMatrix(1, 10), line);
    QCOMPARE(grid->TextMatrix(1, 11), QString::number(lineOf(chart->lstListLaboratory, QStringLiteral("12"))));
    QCOMPARE(grid->TextMatrix(1, 12), QStringLiteral("BLD"));
    QVERIFY(isChecked(chart->lstListLaboratory, QStringLiteral("12")));

    // The second pick adds a row; an x-ray row has no section and a portable tick.
    answerRemarks(false, [](frmRemarks *d) { QVERIFY(!d->cmdSpecimen->isEnabled()); });
    click(chart->lstListXray, QStringLiteral("21"));
    QCOMPARE(orderRows(chart), (QStringList{QStringLiteral("LB|12|Complete blood count"), QStringLiteral("XR|21|Babygram")}));
    QCOMPARE(grid->TextMatrix(2, 5), QStringLiteral(" 400"));
    QCOMPARE(grid->TextMatrix(2, 6), QString());
    QCOMPARE(grid->TextMatrix(2, 16), QStringLiteral("0"));

    // Clearing the line takes the order out again.
    click(chart->lstListLaboratory, QStringLiteral("12"));
    // With row one removed, the x-ray order has moved up and no blank row is left between.
    QCOMPARE(orderRows(chart), QStringList{QStringLiteral("XR|21|Babygram")});
}

void tst_orders::pendingExamIsRefusedAndUnchecked()
{
    // The empty status marks the request as still pending. It is inserted directly, so the refusal
    // is seen to come from the table and not from anything this chart has ordered.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, recordstatus, "
                                   "requestdate) VALUES ('R1', 'O-1', 'LB', '12', '', '2024-05-03 10:15:00')"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // No remarks answer is armed, because the refusal has to come before the remarks dialog would
    // open.
    click(chart->lstListLaboratory, QStringLiteral("12"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The same exam had been requested at...")));
    QVERIFY(!isChecked(chart->lstListLaboratory, QStringLiteral("12")));
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1), QString());
}

void tst_orders::profilesAndTheirMembers()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    ui::CheckListBox *lab = chart->lstListLaboratory;
    MessageRecorder messages;
    answerRemarks();
    // The member is ordered first, so that picking its profile afterwards finds it already in the
    // grid.
    click(lab, QStringLiteral("M1"));
    answerRemarks();
    click(lab, QStringLiteral("P1"));
    // The member leaves the orders and its line is unchecked; the profile is ordered.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("The Exam SERUM BILIRUBIN in the ORDER LIST is included in this Profile(NEWBORN SCREEN PROFILE)"));
    QCOMPARE(orderRows(chart), QStringList{QStringLiteral("LB|P1|Newborn screen profile")});
    QVERIFY(!isChecked(lab, QStringLiteral("M1")));
    QVERIFY(isChecked(lab, QStringLiteral("P1")));

    // A member of an ordered profile is refused.
    messages.clear();
    // Again without a remarks answer: a member of an ordered profile is turned away before any
    // dialog.
    click(lab, QStringLiteral("M2"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("is included in this Profile")));
    QVERIFY(!isChecked(lab, QStringLiteral("M2")));
    QCOMPARE(orderRows(chart).size(), 1);

    // Unchecking the profile removes it and its members.
    click(lab, QStringLiteral("P1"));
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1), QString());
    // The members of a picked profile are kept in this second grid. Removing only the order would
    // leave them there, where they could still count as ordered.
    QCOMPARE(chart->mshflexProfileList->TextMatrix(1, 1), QString());
}

void tst_orders::escapeWhilePickingAProfileKeepsEverything()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    ui::CheckListBox *lab = chart->lstListLaboratory;
    MessageRecorder messages;
    answerRemarks();
    click(lab, QStringLiteral("M1"));
    // Esc arrives after the pick has begun, at a point where a half-done pick could already have
    // removed M1 or listed the members of P1. The checks below show that neither remains.
    answerRemarks(true);
    click(lab, QStringLiteral("P1"));
    // The cancel flag is global. Left up, it could make the next, accepted pick look cancelled.
    QVERIFY(!core::RemarksCancelled);
    QCOMPARE(orderRows(chart), QStringList{QStringLiteral("LB|M1|Serum bilirubin")});
    QCOMPARE(chart->mshflexProfileList->TextMatrix(1, 1), QString());
    QCOMPARE(chart->mshflexProfileList->Rows(), 2);
    QVERIFY(isChecked(lab, QStringLiteral("M1")));
}

void tst_orders::saveRefusals()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("No data to save.")});

    // The closed account comes first, even without orders.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2024-05-04' WHERE idnum = 'O-1'"));
    messages.clear();
    // The chart was opened while the account was still open, so the save has to look at the
    // billing date itself and cannot go by what it found on opening.
    testing::click(chart->cmdSave);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The patient's account has already been closed.")));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook")), 0);
}

void tst_orders::creditLimitRefusal()
{
    setParameter(QStringLiteral("CheckCredLim"), true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET creditline = 1000 WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, amount) VALUES ('O-1', 600)"));
    // The remaining credit is 1000 of the line less 600 already billed less 300 requested but not
    // yet billed, which gives 100. The exam costs 150, so the save must refuse. Had the pending
    // request been ignored, 400 would remain and the order would pass.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, amount, "
                                   "recordstatus) VALUES ('R9', 'O-1', 'XR', '99', 300, '')"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("12"));
    // No validation answer is armed: the credit check has to refuse before the nurse is asked to
    // log in. The order stays in the grid, so it need not be picked again.
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Credit amount not enough. Remaining credit balance is 100.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(orderRows(chart), QStringList{QStringLiteral("LB|12|Complete blood count")});
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE itemid = '12'")), 0);
}

void tst_orders::saveSendsInOneTransaction()
{
    setSite(QStringLiteral("TST"), true, false);
    setRights(QStringLiteral("N01"), QStringLiteral("|1|29"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("12"));
    answerRemarks();
    click(chart->lstListXray, QStringLiteral("21"));
    // A supervisor approved a bypass for these orders.
    core::SupervisorUserID = QStringLiteral("N01");
    // The blank at the end separates this remark from the text added to it; the adjustment row
    // below reads "Allowed Note: By pass Cash Basis Condition For STAT Request."
    core::ValidationRemark = QStringLiteral("Allowed ");
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());

    // The join pairs each log book row with its line in the departments' file. An order written to
    // only one of the two would drop out and leave fewer than two records.
    const core::Recordset rows = admin().Open(QStringLiteral(
        "SELECT l.revenueid::text AS dept, l.itemid::text AS code, l.amount, l.userid::text AS userid, "
        "       l.doctorid::text AS doctor, l.doctorname, l.hospnum::text AS hospnum, l.recordstatus::text AS status, "
        "       c.referencenum::text AS reference, c.charged "
        "FROM station.tbnurselogbook l JOIN station.tbnursecommunicationfile c ON c.logid = l.logid "
        "ORDER BY l.logid"));
    QCOMPARE(rows.RecordCount(), 2);
    // The recordset stands on its first row, so this and the following checks concern the
    // laboratory order, which was picked first.
    QCOMPARE(rows.text(QStringLiteral("dept")), QStringLiteral("LB"));
    QCOMPARE(rows.Fields(QStringLiteral("amount")).toMoney(), core::Money::fromWhole(150));
    QCOMPARE(rows.text(QStringLiteral("userid")), QStringLiteral("N01"));
    QCOMPARE(rows.text(QStringLiteral("doctor")), QStringLiteral("D75"));
    QCOMPARE(rows.text(QStringLiteral("doctorname")), QStringLiteral("VILLANUEVA, ROSA"));
    QCOMPARE(rows.text(QStringLiteral("status")), QString());
    QVERIFY(!rows.text(QStringLiteral("reference")).isEmpty());
    QCOMPARE(rows.text(QStringLiteral("reference")), core::RequestReferenceNum);
    QVERIFY(rows.Fields(QStringLiteral("charged")).toBool());
    // One STAT request for the laboratory row only; both departments charged once.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurse_statrequest WHERE examid = '12'")), 1);
    // Together with the count before it this shows that the x-ray order made no STAT request: one
    // in all, and that one for exam 12.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurse_statrequest")), 1);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'O-1'")), 2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurse_departmentcharging")), 2);
    // Each row's bill adjustment carries that row's own request number.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo a JOIN station.tbnurselogbook l "
                                  "ON l.requestnum = a.requestnum AND l.itemid = a.itemid "
                                  "WHERE a.remarks = 'Allowed Note: By pass Cash Basis Condition For STAT Request.'")),
             2);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks LIKE 'SEND REQUEST: %' "
                                  "AND userid = 'N01' AND idnum = 'O-1'")),
             2);
    // The grid is emptied after the commit, the approval is spent.
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 1), QString());
    QVERIFY(core::SupervisorUserID.isEmpty());
    QVERIFY(chart->cmdSave->isEnabled());
    QVERIFY(viewerTitled(QStringLiteral("LABORATORY REQUEST FORM")));
}

void tst_orders::faultMidwayKeepsNothingAndTheGrid()
{
    setSite(QStringLiteral("TST"), true, false);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // Five exams put the failing one in the middle: 12 and 13 are inserted before 14 is refused,
    // and M1 and M2 would still be to come. Rows already written are what the rollback has to
    // undo.
    for (const char *code : {"12", "13", "14", "M1", "M2"}) {
        answerRemarks();
        click(chart->lstListLaboratory, QString::fromLatin1(code));
    }
    QCOMPARE(orderRows(chart).size(), 5);
    const QStringList before = orderRows(chart);
    // The function raises its error from inside the insert, the way a constraint of the server
    // would. CREATE OR REPLACE lets it stay in the database after the trigger is dropped.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION station.tst_fail_third() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN IF NEW.itemid = '14' THEN RAISE EXCEPTION 'third row refused'; END IF; RETURN NEW; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail_third BEFORE INSERT ON station.tbnurselogbook "
                                   "FOR EACH ROW EXECUTE FUNCTION station.tst_fail_third()"));
    // Request lines from earlier tests are still in the station log, so the test compares with the
    // count before the save and does not expect zero.
    const int logsBefore =
        count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks LIKE 'SEND REQUEST: %'"));
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    // The trigger goes before the first check. A failing check returns at once and would otherwise
    // leave it in place, to refuse exam 14 in the later tests.
    admin().Execute(QStringLiteral("DROP TRIGGER tst_fail_third ON station.tbnurselogbook"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Error While Saving Request  ")));
    QVERIFY(messages.last().text.contains(QStringLiteral("third row refused")));
    for (const char *table : {"station.tbnurselogbook", "station.tbnursecommunicationfile", "station.tbnurse_statrequest",
                              "station.tbbilladjustinfo", "billing.tbbilldailybill"})
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM ") + QString::fromLatin1(table)), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks LIKE 'SEND REQUEST: %'")),
             logsBefore);
    QCOMPARE(orderRows(chart), before);
    QVERIFY(chart->cmdSave->isEnabled());

    // Sent again, the same orders go through.
    messages.clear();
    // The earlier answers were used up by the failed save, so the two dialogs are armed again. The
    // orders themselves are taken from the grid as it was left.
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook")), 5);
}

void tst_orders::savedOrdersArePendingAndCannotBeRepeated()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    answerRemarks();
    click(chart->lstListUltra, QStringLiteral("31"));
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 5), QStringLiteral(" 1200.5"));
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());
    ui::FlexGrid *pending = chart->mshflexProcessed[1];
    QVERIFY(pending->isEnabled());
    QCOMPARE(pending->TextMatrix(1, 1).trimmed(), QStringLiteral("Cranial ultrasound screen"));
    // Without direct charging nothing reaches the bill.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill")), 0);

    // A click inverts the tick, so this one counts as a pick only because the save has already
    // unchecked the line. No remarks answer is armed, as the refusal comes first.
    click(chart->lstListUltra, QStringLiteral("31"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The same exam had been requested at...")));
    QVERIFY(!isChecked(chart->lstListUltra, QStringLiteral("31")));
}

void tst_orders::twoWorkstationsDrawDistinctNumbers()
{
    // Two workstations, each in its own open transaction, for different patients.
    auto first = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("ws1"));
    auto second = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("ws2"));
    // The procedure takes its arguments by position, so the order of this list matters and blanks
    // must not be left out. Only hospital number, patient and exam differ between the two
    // workstations.
    const auto values = [](const QString &hosp, const QString &id, const QString &code) {
        QVariantList v{hosp, id, "I", code, "100", "1", " ", "", "05/03/2024 10:00:00 AM", "LB", "D75", " ", "N01",
                       "", "EXAM " + code, "DRA", "N", "0", "BLD", "0", "0", 0, "VILLANUEVA, ROSA", 0, "", "", ""};
        return v;
    };
    // Both transactions are open before the first number is drawn. Neither side can see the
    // other's uncommitted rows, so numbers derived from the highest row in sight would come out
    // the same on both.
    core::Transaction a(*first);
    core::Transaction b(*second);
    QStringList numbers;
    // The two sides take turns, so the even places hold the first workstation's numbers and the
    // odd ones the second's. After three rounds numbers[4] and numbers[5] are the last of each,
    // which the calls for the reference numbers pass on.
    for (int i = 0; i < 3; ++i) {
        numbers << first->OpenProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                                   values(QStringLiteral("OH1"), QStringLiteral("O-1"), QStringLiteral("12")))
                       .text(QStringLiteral("RequestNum"));
        numbers << second->OpenProc(QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
                                    values(QStringLiteral("OH2"), QStringLiteral("O-2"), QStringLiteral("13")))
                       .text(QStringLiteral("RequestNum"));
    }
    const core::Recordset refA = first->OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                                 {"O-1", "N01", numbers[4], "X"});
    const core::Recordset refB = second->OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RequestNum_ReferenceNum"),
                                                  {"O-2", "N01", numbers[5], "X"});
    a.commit();
    b.commit();
    // A set drops duplicates, so six members out of six numbers mean that no number was drawn
    // twice, neither within one workstation nor across the two.
    QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), 6);
    QVERIFY(refA.text(QStringLiteral("ReferenceNum")) != refB.text(QStringLiteral("ReferenceNum")));
    // Every row belongs to the patient its workstation sent it for.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE (idnum = 'O-1') <> (itemid = '12')")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnursecommunicationfile c JOIN station.tbnurselogbook l "
                                  "ON l.logid = c.logid WHERE c.idnum <> l.idnum OR c.requestnum <> l.requestnum")),
             0);
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT referencenum) FROM station.tbnursecommunicationfile "
                                  "WHERE referencenum IS NOT NULL GROUP BY idnum ORDER BY 1 LIMIT 1")),
             1);
}

void tst_orders::laboratoryRequestForm()
{
    setSite(QStringLiteral("TST"), true, false);
    setParameter(QStringLiteral("DRAVShowReprintLab"), true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET transplantid = '1' WHERE idnum = 'O-1'"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // Option 1 marks the exam as STAT and puts Y in column 7 of the order. The second exam is
    // accepted as proposed and gets N, so one form carries both kinds.
    answerRemarks(false, [](frmRemarks *d) { testing::click(d->Option1(1)); });
    click(chart->lstListLaboratory, QStringLiteral("12"));
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("14"));
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 7), QStringLiteral("Y"));
    QCOMPARE(chart->mshflexOrders->TextMatrix(2, 7), QStringLiteral("N"));
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());

    const core::Recordset form = admin().Open(QStringLiteral(
        "SELECT examid::text AS examid, sourcetype::text AS source, accountnum::text AS account, "
        "doctorid::text AS doctor, requestnum::text AS requestnum FROM laboratory.tblabrequestform ORDER BY id"));
    QCOMPARE(form.RecordCount(), 2);
    QCOMPARE(form.text(QStringLiteral("examid")), QStringLiteral("12"));
    QCOMPARE(form.text(QStringLiteral("source")), QStringLiteral("NS"));
    QCOMPARE(form.text(QStringLiteral("account")), QStringLiteral("OH1"));
    QCOMPARE(form.text(QStringLiteral("doctor")), QStringLiteral("D75"));
    // Both orders share one print group, whose name begins with the patient and the nurse; that is
    // what puts them on the same form.
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT printgroup) FROM station.tbnursecommunicationfile "
                                  "WHERE printgroup LIKE 'O-1N01%'")),
             1);

    frmReportViewer *viewer = viewerTitled(QStringLiteral("LABORATORY REQUEST FORM"));
    QVERIFY(viewer);
    const auto &values = viewer->report()->parameterValues();
    // The chart gives 18 values; the template's 19th field (the reprint's mark) stays without one.
    QCOMPARE(int(values.values.size()), 19);
    QVERIFY(!values.hasValue(18));
    // A parameter may have no value, and dereferencing it then is not allowed, so hasValue is
    // asked first and an absent value reads as an empty string.
    const auto value = [&](int i) { return values.hasValue(i) ? values.values[i]->toString() : QString(); };
    QCOMPARE(value(0), QStringLiteral("5 Mabini St."));
    QCOMPARE(value(3), QStringLiteral("O-1"));
    QCOMPARE(value(9), core::RequestReferenceNum);
    // STAT when any exam of the form is, though the last one is routine.
    QCOMPARE(value(11), QStringLiteral("STAT"));
    // The transplant mark comes from the patient's row changed above; the next value reads None
    // because init sets the dialysis mark to 0.
    QCOMPARE(value(12), QStringLiteral("Transplant"));
    QCOMPARE(value(13), QStringLiteral("None"));
    QCOMPARE(value(14), QStringLiteral("VILLANUEVA, ROSA"));
    QCOMPARE(value(15), QStringLiteral("In-Patient"));
    QCOMPARE(value(16), QStringLiteral("N01"));
    // Exam 12 belongs to section HEM and exam 14 to CM, so with both on the form the section shown
    // is that of the exam picked last.
    QCOMPARE(value(17), QStringLiteral("CM"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labform.pdf"));
    // The parameters alone do not show what gets printed, so the form is exported and its text
    // read back. The exam names appear in capitals as in the master table, not in the sentence
    // case of the Orders grid. The folder and the file vanish when the test ends.
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("LABORATORY REQUEST FORM")));
    QVERIFY(text.contains(QStringLiteral("COMPLETE BLOOD COUNT")));
    QVERIFY(text.contains(QStringLiteral("URINALYSIS")));
    QVERIFY(text.contains(QStringLiteral("GARCIA, BABY BOY")));
    QVERIFY(text.contains(QStringLiteral("In-Patient")));
}

void tst_orders::everyWriterKeepsTheExamsSchedule()
{
    setParameter(QStringLiteral("ShowSchedExamReq"), true);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // Three different days and times, so a schedule that reached the wrong order or was
    // overwritten by a later one is noticed. They carry no seconds, which allows an exact
    // comparison with what the database returns.
    const QDate today = core::ServerDate.date();
    const QDateTime listPick(today.addDays(3), QTime(9, 30));
    const QDateTime typed(today.addDays(4), QTime(10, 15));
    const QDateTime picked(today.addDays(5), QTime(7, 45));

    // A laboratory list pick, an x-ray typed in the request entry window, a CT exam of its picker.
    answerRemarksScheduled(listPick);
    click(chart->lstListLaboratory, QStringLiteral("12"));
    {
        auto entry = openRequestEntry(QStringLiteral("XR"));
        answerRemarksScheduled(typed);
        typeCode(*entry, 1, QStringLiteral("Q21"));
        testing::click(entry->cmdOption[0]);
    }
    // The picker is fetched by name, not constructed here. The loop below reads the code from the
    // end of each line in the same way as lineOf.
    requests::frmDepartmentPicker *ct = requests::frmDepartmentPicker::Instance(QStringLiteral("frmCTfile"));
    int line = -1;
    for (int i = 0; i < ct->lstList->ListCount(); ++i) {
        if (ct->lstList->List(i).right(4).trimmed() == QLatin1String("41"))
            line = i;
    }
    QVERIFY(line >= 0);
    // The line is made current before it is ticked, as a real click would do, and the remarks
    // answer is armed ahead of both.
    answerRemarksScheduled(picked);
    ct->lstList->setListIndex(line);
    ct->lstList->setSelected(line, true);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(messages.texts(), QStringList());
    // Exams picked from a list appear in sentence case, while the one typed in the request entry
    // window keeps the capitals of its master.
    QCOMPARE(orderRows(chart), (QStringList{QStringLiteral("LB|12|Complete blood count"),
                                            QStringLiteral("XR|Q21|CHEST AP"),
                                            QStringLiteral("CT|41|Ct scan of the head")}));

    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());
    const core::Recordset rows = admin().Open(QStringLiteral(
        "SELECT itemid::text AS code, scheduledate FROM station.tbnurselogbook ORDER BY logid"));
    QCOMPARE(rows.RecordCount(), 3);
    // Moving to the next record changes the recordset, so the loop works on a copy of the constant
    // one. The rows come in the order they were logged, which matches the order of the picks.
    core::Recordset r = rows;
    for (const auto &[code, when] : {std::pair{QStringLiteral("12"), listPick}, std::pair{QStringLiteral("Q21"), typed},
                                     std::pair{QStringLiteral("41"), picked}}) {
        QCOMPARE(r.text(QStringLiteral("code")), code);
        QCOMPARE(r.Fields(QStringLiteral("scheduledate")).toDateTime(), when);
        r.MoveNext();
    }
    // The schedule is held in a global; if it outlived the save, the next exam without one of its
    // own could take it over.
    QVERIFY(core::ExamScheduleDateTime.isEmpty());
}

void tst_orders::quantityIsBilledOnce()
{
    setSite(QStringLiteral("TST"), true, false);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    {
        auto xray = openRequestEntry(QStringLiteral("XR"));
        answerRemarks();
        typeCode(*xray, 1, QStringLiteral("Q21"));
        // Two at 400 make 800, which is also the largest quantity this exam allows.
        typeQuantity(*xray, QStringLiteral("2"));
        testing::click(xray->cmdOption[0]);
    }
    {
        auto lab = openRequestEntry(QStringLiteral("LB"));
        answerRemarks();
        typeCode(*lab, 1, QStringLiteral("Q12"));
        typeQuantity(*lab, QStringLiteral("3"));
        testing::click(lab->cmdOption[0]);
    }
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 4), QStringLiteral("2"));
    // The amount column already holds price times quantity. The total is therefore a plain sum,
    // 800 + 450 = 1250; multiplying by the quantities once more would give 2950.
    QCOMPARE(chart->mshflexOrders->TextMatrix(1, 5), QStringLiteral("800"));
    QCOMPARE(chart->mshflexOrders->TextMatrix(2, 5), QStringLiteral("450"));
    QCOMPARE(modGlobals::GetGridOrdersTotal(modGlobals::ChartOrdersGrid), core::Money::fromWhole(1250));

    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());
    // The log book's order, the departments' file and the bill come to the same total.
    const QString totals = QStringLiteral(
        "SELECT l.quantity, l.amount AS logged, c.amount AS sent, "
        "       (SELECT sum(b.amount) FROM billing.tbbilldailybill b "
        "         WHERE b.idnum = 'O-1' AND b.refnum = l.requestnum AND b.itemid = l.itemid) AS billed "
        "FROM station.tbnurselogbook l JOIN station.tbnursecommunicationfile c ON c.logid = l.logid "
        "WHERE l.itemid = ?");
    // For each exam the log book, the departments' file and the bill must show the same amount.
    // The billed figure is a sum over the bill's lines for that request, so an order charged
    // twice, or charged once per unit at the full amount, shows as 1600 instead of 800.
    for (const auto &[code, quantity, total] : {std::tuple{"Q21", 2, 800}, std::tuple{"Q12", 3, 450}}) {
        const core::Recordset rs = admin().Open(totals, {QString::fromLatin1(code)});
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("quantity")).toMoney(), core::Money::fromWhole(quantity));
        for (const char *column : {"logged", "sent", "billed"})
            QCOMPARE(rs.Fields(QString::fromLatin1(column)).toMoney(), core::Money::fromWhole(total));
    }
}

void tst_orders::badInputThroughTheOrderSave_data()
{
    // The sweep is shared with other tests and has to supply a column named typed, which the test
    // fetches.
    testing::BadInputCases();
}

// Every value of the sweep typed key by key into every cell of a picked
// exam's line in the request entry window (Code last), Accept, then the
// chart's Save: nothing raw from the server; the order is written with what
// the Orders grid held (its remarks whole), or nothing is written and the
// grid keeps it.
void tst_orders::badInputThroughTheOrderSave()
{
    QFETCH(QString, typed);
    setSite(QStringLiteral("TST"), true, false);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    {
        auto lab = openRequestEntry(QStringLiteral("LB"));
        answerRemarks();
        typeCode(*lab, 1, QStringLiteral("Q12"));
        // Everything after this assumes a line with an accepted exam, so the test stops here if
        // the code was not taken.
        QCOMPARE(lab->mshflexEntry->TextMatrix(1, 1), QStringLiteral("Q12"));
        // Pick lists a typed value opens are closed; the save's own dialogs come after.
        testing::DialogCloser closer;
        // The entry window is exempted, or the closer would shut the very window being typed in.
        // The closer is declared after the window and so is destroyed before it, and both are gone
        // by the time the save opens its dialogs.
        closer.keep(lab.get());
        testing::TypeIntoEveryCell(lab.get(), 1, typed);
        testing::click(lab->cmdOption[0]);
    }
    ui::FlexGrid *orders = chart->mshflexOrders;
    // The code cell was swept too, so this checks that no typed value displaced the exam that had
    // been accepted.
    QCOMPARE(orders->TextMatrix(1, 2), QStringLiteral("Q12"));
    QStringList held;
    // The whole row is copied before the save, because a successful save empties the grid and
    // there would be nothing left to compare with.
    for (int c = 0; c < orders->Cols(); ++c)
        held << orders->TextMatrix(1, c);
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    const QStringList raw = testing::RawServerErrors(messages);
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
    const core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT btrim(itemid), coalesce(remarks, '') FROM station.tbnurselogbook WHERE idnum = 'O-1'"));
    // No row means that the save refused the value. That is allowed, on condition that each cell
    // of the order is still as it was before.
    if (rs.EOF_()) {
        for (int c = 0; c < orders->Cols(); ++c)
            QCOMPARE(orders->TextMatrix(1, c), held.at(c));
        return;
    }
    QCOMPARE(rs.RecordCount(), 1);
    QCOMPARE(rs.Fields(0).text(), QStringLiteral("Q12"));
    // Apostrophes are turned into backticks and outer blanks trimmed on both sides, so "don't" in
    // the grid equals "don`t" in the table, while any other change or a cut text still fails. The
    // argument is taken by value because replace alters the string in place. Column 8 holds the
    // remarks.
    const auto stored = [](QString t) { return t.replace(QLatin1Char('\''), QLatin1Char('`')).trimmed(); };
    QCOMPARE(stored(rs.Fields(1).text()), stored(held.at(8)));
}

void tst_orders::cancelRevokesEverywhereInOneTransaction_data()
{
    QTest::addColumn<QString>("happens");
    QTest::addColumn<QString>("message");
    // Log book status | the departments' file's status | the bill's sum for the order | revoke logs.
    QTest::addColumn<QString>("after");
    // Both statuses become R, and the bill comes to 150 - 150 = 0 because the charge is reversed
    // by a second line, not deleted. The message column stays empty here since the test checks the
    // exact text of this case itself.
    QTest::newRow("cancelled") << QString() << QString() << QStringLiteral("R|R|0|1");
    QTest::newRow("processed by the laboratory")
        << QStringLiteral("processed") << QStringLiteral("Item(s)/exam(s) requested has been processed By: LAB1 at ")
        << QStringLiteral("X|X|150|0");
    // The X in the departments' file is the laboratory's own and has to survive; the log book
    // status stays empty, the charge remains and no revoke line is written.
    QTest::newRow("taken by the laboratory during the validation")
        << QStringLiteral("taken") << QStringLiteral("Error while cancelling request. ") << QStringLiteral("|X|150|0");
    QTest::newRow("the bill refuses the reversal")
        << QStringLiteral("fault") << QStringLiteral("Error while cancelling request. ") << QStringLiteral("||150|0");
}

void tst_orders::cancelRevokesEverywhereInOneTransaction()
{
    QFETCH(QString, happens);
    QFETCH(QString, message);
    QFETCH(QString, after);
    // Direct charging puts 150 on the bill with the save, so that the cancel has a charge to
    // reverse.
    setSite(QStringLiteral("TST"), true, false);
    setRights(QStringLiteral("N01"), QStringLiteral("|1|2|10|11|12|16"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    answerRemarks();
    click(chart->lstListLaboratory, QStringLiteral("12"));
    answerValidationAndDoctor();
    testing::click(chart->cmdSave);
    QCOMPARE(messages.texts(), QStringList());
    closeViewers();
    // Init has emptied the log book, so its one row is the order just saved. The number drives all
    // later queries and keeps the revoke lines of other data rows out of the count.
    const QString number = admin().Open(QStringLiteral("SELECT requestnum::text AS n FROM station.tbnurselogbook"))
                               .text(QStringLiteral("n"));
    ui::FlexGrid *pending = chart->mshflexProcessed[1];
    QCOMPARE(pending->TextMatrix(1, pending->Cols() - 1), number);

    // Puts the four places a cancel touches into one text, such as "||150|0" right after the save.
    // The coalesce calls are needed because concat_ws leaves out nulls: with two null statuses the
    // result would shrink to "150|0" and the parts would shift. trim_scale turns 150.00 into 150.
    const auto state = [&number] {
        return admin()
            .Open(QStringLiteral(
                      "SELECT concat_ws('|', coalesce(l.recordstatus, ''), coalesce(c.recordstatus, ''), "
                      "  (SELECT trim_scale(coalesce(sum(b.amount), 0)) FROM billing.tbbilldailybill b "
                      "    WHERE b.refnum = l.requestnum AND b.itemid = l.itemid), "
                      "  (SELECT count(*) FROM station.tbstationlogs s WHERE s.remarks LIKE ?)) AS s "
                      "FROM station.tbnurselogbook l JOIN station.tbnursecommunicationfile c ON c.logid = l.logid "
                      "WHERE l.requestnum = ?"),
                  {QStringLiteral("REVOKED REQUEST: ") + number + QStringLiteral(": %"), number})
            .text(QStringLiteral("s"));
    };
    // Builds a fresh reprint window each time and loads it without showing it, so the answer
    // reflects the database at that moment and not a list filled earlier.
    const auto listedForReprint = [] {
        frmReprintLabForm reprint;
        reprint.setSetIDNum(QStringLiteral("O-1"));
        reprint.Load();
        for (int r = 1; r < reprint.mshflexLabList->Rows(); ++r) {
            if (reprint.mshflexLabList->TextMatrix(r, 1) == QLatin1String("12"))
                return true;
        }
        return false;
    };
    QCOMPARE(state(), QStringLiteral("||150|0"));
    QVERIFY(listedForReprint());

    // Both tables are changed in one statement, the way a request looks once the laboratory has
    // processed it. The name LAB1 has to turn up in the refusal.
    if (happens == QLatin1String("processed"))
        admin().Execute(QStringLiteral("WITH l AS (UPDATE station.tbnurselogbook SET recordstatus = 'X', processby = 'LAB1', "
                                       "processdate = localtimestamp WHERE requestnum = ? RETURNING requestnum) "
                                       "UPDATE station.tbnursecommunicationfile SET recordstatus = 'X' "
                                       "WHERE requestnum IN (SELECT requestnum FROM l)"),
                        {number});
    if (happens == QLatin1String("fault")) {
        // Only negative amounts are refused, so the failure strikes at the reversal and not at
        // ordinary charges. CREATE without OR REPLACE means that the function must be dropped
        // again below, or the next run would stop here.
        admin().Execute(QStringLiteral(
            "CREATE FUNCTION billing.tst_refuse_reversal() RETURNS trigger LANGUAGE plpgsql AS $$ "
            "BEGIN IF NEW.amount < 0 THEN RAISE EXCEPTION 'reversal refused'; END IF; RETURN NEW; END $$"));
        admin().Execute(QStringLiteral("CREATE TRIGGER tst_refuse_reversal BEFORE INSERT ON billing.tbbilldailybill "
                                       "FOR EACH ROW EXECUTE FUNCTION billing.tst_refuse_reversal()"));
    }
    // Answers the question whether to cancel; without a Yes the cancel would end before it reached
    // any of the cases.
    messages.answer(core::vbYes);
    // A processed request is refused before the validation.
    if (happens != QLatin1String("processed")) {
        whenModal<frmTransaction_UserValidation>([happens, number](frmTransaction_UserValidation *d) {
            d->txtUserID->setText(QStringLiteral("N01"));
            d->txtAccessCode->setText(QStringLiteral("ana123"));
            d->txtRemarks->setPlainText(QStringLiteral("WRONG PATIENT"));
            // The laboratory takes the request while the nurse is still typing, after the first
            // check has passed. A cancel that relied on that check would overwrite the X, so the
            // status has to be looked at again when writing.
            if (happens == QLatin1String("taken"))
                admin().Execute(QStringLiteral("UPDATE station.tbnursecommunicationfile SET recordstatus = 'X' "
                                               "WHERE requestnum = ?"),
                                {number});
            testing::click(d->cmdOK);
        });
    }
    // The signal carries no row, so the row to cancel is made current first.
    pending->setRow(1);
    Q_EMIT pending->DblClick();
    if (happens == QLatin1String("fault")) {
        // The trigger goes first because the function cannot be dropped while a trigger depends on
        // it, and both go before the checks so that a failing one does not leave them behind.
        admin().Execute(QStringLiteral("DROP TRIGGER tst_refuse_reversal ON billing.tbbilldailybill"));
        admin().Execute(QStringLiteral("DROP FUNCTION billing.tst_refuse_reversal()"));
    }
    // However the cancel ended, the application's connection must not be left inside a
    // transaction, since later work on it would then join that transaction.
    QVERIFY(!core::Db().inTransaction());
    QCOMPARE(state(), after);
    if (happens.isEmpty()) {
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you want to cancel Complete blood count?")});
        // The direct charge is reversed under the request's own reference.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE refnum = ? AND amount = -150 "
                                      "AND quantity = -1 AND revenueid = 'LB' AND idnum = 'O-1' AND userid = 'N01'"),
                       {number}),
                 1);
        // The remark typed in the validation dialog ends the log line, so the reason for the
        // cancel can be traced to the request and the nurse.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks = ? AND userid = 'N01'"),
                       {QStringLiteral("REVOKED REQUEST: ") + number + QStringLiteral(": WRONG PATIENT")}),
                 1);
        QVERIFY(!listedForReprint());
        QVERIFY(pending->TextMatrix(1, 1).isEmpty());
    } else {
        // Checked before last() is read, since the list would have no last message if the cancel
        // had been silent.
        QVERIFY(!messages.texts().isEmpty());
        // Only the beginning is compared, as the processing time or the server's own words follow
        // it. On a mismatch the whole message is printed.
        QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
        // Nothing of the cancel remains: the order stays on the bill and on the reprint list.
        QVERIFY(listedForReprint());
    }
}

QTEST_MAIN(tst_orders)
#include "tst_orders.moc"
