// The case-rate discharge order window of the chart's patient A-1 (admitted
// 12/10/2026) with the server's clock pinned to 12/14/2026, another day than
// the workstation's: the design the load leaves, the date ranges, the
// with-operation option, the clock and its failing read, the typing rules,
// the settings, the operation grid and the window's roads.

#include "components/clsPatientSearch.h"
#include "core/LookupTestSupport.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "dischargeorders/Registrations.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "OrderFixture.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Opens the discharge order window for one admission under a pinned server clock and checks what
// it shows, what it refuses and what it writes to the database. Switches and rows are put in place
// before the window is opened, because its load reads them, and boxes are collected by a
// MessageRecorder created before the action that raises them. Each test starts from the same
// pinned time and ends with the window destroyed first and the global switches and rows put back
// afterwards.
const QDate kAdmitted(2026, 12, 10);
// An afternoon time with odd seconds, so a lost 12-hour conversion or dropped seconds would show:
// 14:05:09 must read 02:05:09 PM. It lies four days after the admission, which keeps the lower and
// upper ends of the date ranges apart.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(14, 5, 9));

// The four global switches a test can set before opening the window. The defaults are all off,
// which open() without an argument and cleanup() both rely on. settings() fills the struct by
// position, and as the members are all bool, a changed order would still compile and test the
// wrong switch.
struct Settings {
    bool useICD = false;
    bool saveButton = false;
    bool autoDateTime = false;
    bool multipleDx = false;
};

// Writes all four switches every time, not just the ones that are on, so a value from an earlier
// window cannot survive into the next one.
void applySettings(const Settings &s)
{
    modSettings::UseICDNurseDischarge = s.useICD;
    modSettings::EnableSaveButtonDischargeOrder = s.saveButton;
    modSettings::IsAutoSavingOfDischargeOrderDateTime = s.autoDateTime;
    modSettings::MultipleDxNurseCaseRate = s.multipleDx;
}

// Reads row 0 over all columns, unset headings included as empty texts, so a comparison also
// checks the number of columns.
QStringList headings(const ui::FlexGrid &grid)
{
    QStringList out;
    for (int c = 0; c < grid.Cols(); ++c)
        out << grid.TextMatrix(0, c);
    return out;
}

// Stored notices and the row checks go through this connection. The clock is broken through
// core::Db() instead, since set_config reaches only the session that runs it.
core::Connection &admin()
{
    return TestDatabase::admin();
}

QString one(const QString &sql)
{
    core::Recordset rs = admin().Open(sql);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

// A-1's discharge notice in the given status, with an operation.
void storeNotice(const QString &status, const QString &procedures = QStringLiteral("HERNIORRHAPHY"))
{
    // Status and operation are bound as parameters and the rest is fixed. The times differ from
    // each other (16:20:05 for the notice, 15:10 for the order, 09:30 for the operation), so a
    // value shown in the wrong field is noticed.
    admin().Execute(QStringLiteral(
                        "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, "
                        "ordereddate, billupto, operationdate, procedures, finaldiagnosis, medicalfees, remarks) "
                        "VALUES ('A-1', ?, '2026-12-13 16:20:05', 'N01', '2026-12-13 15:10:00', '2026-12-13', "
                        "'2026-12-11 09:30:00', ?, 'NEONATAL SEPSIS', 'DR. CRUZ 5000', 'OK')"),
                    {status, procedures});
}

// What a revocation removes or writes for A-1, in one line.
QString orderRows()
{
    // The order of the counts is fees, diagnoses, case-rate lines, notices, revocations, log
    // entries. A count is never NULL, so concat_ws skips nothing and there are always six places:
    // "2|2|1|1|0|0" is an order as sent, "0|0|0|0|1|1" one revoked with the ICD grid on.
    return one("SELECT concat_ws('|', (SELECT count(*) FROM station.tbnurseproffees WHERE idnum = 'A-1'), "
               "(SELECT count(*) FROM patient_data.tbpatientdiagnosis WHERE idnum = 'A-1'), "
               "(SELECT count(*) FROM station.tbpxicdrvs WHERE idnum = 'A-1'), "
               "(SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'), "
               "(SELECT count(*) FROM billing.tbbillhbpsrevocation WHERE idnum = 'A-1'), "
               "(SELECT count(*) FROM station.tbstationlogs WHERE idnum = 'A-1'))");
}

// A-1's order as sent: the notice, two doctors' fees and two diagnoses (its
// case-rate line is the test database's), N01 with the given rights.
void storeSentOrder(const QString &rights)
{
    // F is the status in which the window enables Revoke, so the revocation tests can press the
    // button after a plain load.
    storeNotice(QStringLiteral("F"));
    // Two rows of each kind, so that a revocation removing only one of them would leave a count of
    // 1 instead of 0.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, casetype) VALUES "
        "('A-1', 'D02', 'LOPEZ, CARLO M.', 5000, 1, '1'), ('A-1', 'D03', 'RAMOS, LIZA', 0, 1, '')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, "
                                   "primarydiagnosis) VALUES ('A-1', 'J18.9', 1, 1), ('A-1', 'P22.0', 2, 0)"));
    // The rights row is not among those cleanup() deletes, so it may be there from an earlier
    // test; the upsert overwrites it. With "|4|6" the revocation goes through, with "|4" it is
    // refused.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                                   "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
                    {QStringLiteral("N01"), rights});
}

// Compared character by character with the box, including the space before the line breaks, so a
// change of wording in the window has to be made here too.
const QString kRevokeQuestion = QStringLiteral(
    "Revoking discharge order will also delete entered final diagnosis and professional fees. \r\n\r\n"
    "Are you sure you want to REVOKE the Discharge Order?");
// Asked after a validation that did not succeed. The cancelled road below also uses this text to
// tell which box it is answering.
const QString kRevokeRetry = QStringLiteral(
    "You have entered invalid user information! \r\nAre you sure you want to REVOKE the Discharge Order?");

// The texts alternate between caption and value: index 1 is the user, 3 the billing date and 5 the
// notice date, which is why later tests read Panels[3] and Panels[5] directly.
QStringList panels(const frmHBPSCaseRate &w)
{
    QStringList out;
    for (QLabel *p : w.Panels)
        out << p->text();
    return out;
}

} // namespace

// Holds the chart for the whole run and at most one test window at a time. open() hands out a
// plain pointer to that window, valid until m_window is reset or replaced; Qt Test calls init()
// and cleanup() around each test and each data row.
class tst_caseratewindow : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Owns the window. An assignment builds the new window before it destroys the old one, so
    // tests that open a second time call reset() first and never have two windows working on the
    // same order.
    std::unique_ptr<frmHBPSCaseRate> m_window;

    // A new window for A-1, loaded and shown.
    frmHBPSCaseRate *open(const Settings &settings = {})
    {
        // Set before the window is built, so its constructor and its load both see the wanted
        // switches.
        applySettings(settings);
        m_window = std::make_unique<frmHBPSCaseRate>();
        // On a failed load the caller gets a null pointer and must check it with QVERIFY before
        // using it, which ends the test there instead of crashing.
        if (!m_window->Load())
            return nullptr;
        m_window->show();
        // The tests ask isVisible() and send real clicks, and both need a window that is on the
        // screen.
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the tests of this class, as they all work on this one
        // admission.
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        // Needed by the tests that go through core::OpenWindow() with the window's name; open()
        // builds the window directly and does without it.
        dischargeorders::RegisterDischargeOrderWindows();
    }
    void init()
    {
        // On a workstation whose own date is the pinned one, a window reading the local clock
        // would show the right day too. The tests could not tell the two apart, so they stop here.
        QVERIFY(QDate::currentDate() != kServerNow.date());
        TestDatabase::pinServerTime(kServerNow);
        // Cleared first because the load is expected to set it; a true left by the test before
        // would hide a load that does not.
        core::DCRSheetFromChart = false;
    }
    void cleanup()
    {
        // The window goes first: its timer reads the server's clock every second and should not
        // tick while the pin, the switches and the rows are being taken away.
        m_window.reset();
        TestDatabase::pinServerTime({});
        applySettings({});
        // Set only by the notice status test, where it decides whether Save stays enabled, so it
        // must not reach the next test.
        modSettings::ClientCode.clear();
        // Covers what the tests insert for the patient and what a revocation writes. A table name
        // cannot be a bound parameter, so it is put into the statement from this fixed list.
        for (const char *table : {"station.tbnursedischargenotice", "billing.tbbillhbpsrevocation",
                                  "station.tbstationlogs", "station.tbnurseproffees", "patient_data.tbpatientdiagnosis"})
            admin().Execute(QStringLiteral("DELETE FROM %1 WHERE idnum = 'A-1'").arg(QString::fromLatin1(table)));
        // The stored case-rate line of the test database's fixture, as a revocation may have removed it.
        if (one("SELECT count(*) FROM station.tbpxicdrvs WHERE idnum = 'A-1'") == QLatin1String("0"))
            admin().Execute(QStringLiteral(
                "INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype) VALUES "
                "('A-1', 'J18.9', 'Pneumonia with effusion', '10060', 'Drainage of the chest wall', '1')"));
    }
    // The chart provider is global and hands out m_chart, a member of this object, so it must be
    // cleared before the object goes out of scope.
    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void newOrderShowsTheServersDay()
    {
        // Created before the window, so a box raised during the load would be counted as well.
        MessageRecorder messages;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Discharge Order"));
        for (QDateEdit *picker : {w->dtpOrder, w->dtpBill, w->dtpOperation})
            QCOMPARE(picker->text(), QStringLiteral("12/14/2026"));
        QCOMPARE(w->dtpOperTime->text(), QStringLiteral("02:05:09 PM"));
        // Without a stored notice this label takes the place of the order time's picker. With a
        // notice it is the other way round, as the notice status test checks.
        QVERIFY(w->lblAuto->isVisible());
        QVERIFY(w->lblAuto->isEnabled());
        QCOMPARE(w->lblAuto->text(), QStringLiteral(" Auto (Server Time)"));
        QVERIFY(!w->dtpOrderTime->isVisible());
        // Index 0 is Yes and 1 is No. No is the start for a new order, and it locks the
        // operation's date, time and text.
        QVERIFY(w->optWithOperation[1]->isChecked());
        QCOMPARE(w->optWithOperation[1]->text(), QStringLiteral("No"));
        QVERIFY(!w->dtpOperation->isEnabled());
        QVERIFY(!w->dtpOperTime->isEnabled());
        QVERIFY(!w->txtOperation->isEnabled());
        // The two empty values are the dates that only a billing date or a stored notice can fill.
        QCOMPARE(panels(*w), (QStringList{"USERID", "N01", "BILLING DATE", "", "NOTICE DATE", ""}));
        QVERIFY(!w->blnNoticeExists);
        QVERIFY(w->strNoticeStatus.isEmpty());
        QVERIFY(core::DCRSheetFromChart);
        QVERIFY(w->tmrServerDateTime->isActive());
        QCOMPARE(w->tmrServerDateTime->interval(), 1000);
        QVERIFY(w->Timer1->isActive());
        QCOMPARE(w->Timer1->interval(), 1000);
        // The case-rate layout: doctor grids and operations shown, their older forms hidden.
        QVERIFY(w->frmGridPF->isVisible());
        QVERIFY(!w->fraMedicalFees->isVisible());
        QVERIFY(w->frmNewOR->isVisible());
        QVERIFY(!w->findChild<QLabel *>(QStringLiteral("lblWithOperation"))->isVisible());
        // Index 0 is Save, 1 sends the order and 2 closes the window. Save is hidden because its
        // switch is off in the default settings.
        QVERIFY(!w->Command1[0]->isVisible());
        QVERIFY(!w->cmdRevoke->isEnabled());
        QVERIFY(w->Command1[1]->isEnabled());
        QCOMPARE(messages.count(), 0);
    }

    // The order date starts with today as its earliest day and gets the admission's range only
    // after the first change or after the field is left. The steps build on each other, so their
    // order matters: the range opened by leaving the field is what the typed date is measured
    // against.
    void dateOrderedIsHeldToTodayUntilChangedOrLeft()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        const QDate today = kServerNow.date();
        QCOMPARE(w->dtpOrder->minimumDate(), today);
        QCOMPARE(w->dtpBill->minimumDate(), today);
        QCOMPARE(w->dtpOperation->minimumDate(), today);
        QCOMPARE(w->dtpOperation->maximumDate(), today);
        // Before it is changed or left, nothing earlier than today is taken.
        w->dtpOrder->setDate(kAdmitted);
        // The date set is four days below the minimum, and QDateEdit raises it to that minimum.
        QCOMPARE(w->dtpOrder->date(), today);
        // Leaving it once opens the admission's days up to today.
        QVERIFY(testing::click(w->dtpOrder));
        // Clicking another field takes the focus from the picker, and that is the leaving that
        // opens the range.
        QVERIFY(testing::click(w->txtRemarks));
        QCOMPARE(w->dtpOrder->minimumDate(), kAdmitted);
        QCOMPARE(w->dtpOrder->maximumDate(), today);
        // A typed date before the admission goes to the admission date.
        QVERIFY(testing::click(w->dtpOrder, QPoint(6, w->dtpOrder->height() / 2)));
        // The click before it lands six pixels from the left edge, in the month, so the typed text
        // fills month, day and year in that order. The result is looked at only after the focus
        // has moved on.
        QVERIFY(testing::type(w->dtpOrder, QStringLiteral("01/01/1990")));
        QVERIFY(testing::click(w->txtRemarks));
        QCOMPARE(w->dtpOrder->date(), kAdmitted);
        // Bill Up To: a change opens its earliest day to the admission; no latest day set.
        const QDate latest = w->dtpBill->maximumDate();
        // Two days ahead is kept as it is, unlike for the order and operation dates, whose latest
        // day is today. The maximum is noted beforehand to show that the change leaves it alone.
        w->dtpBill->setDate(today.addDays(2));
        QCOMPARE(w->dtpBill->minimumDate(), kAdmitted);
        QCOMPARE(w->dtpBill->maximumDate(), latest);
        QCOMPARE(w->dtpBill->date(), today.addDays(2));
    }

    // Choosing Yes enables the operation's fields and moves their earliest day from today back to
    // the admission.
    void withOperationWidensAndWhitens()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QVERIFY(testing::click(w->optWithOperation[0]));
        QCOMPARE(w->dtpOperation->minimumDate(), kAdmitted);
        QCOMPARE(w->dtpOperation->maximumDate(), kServerNow.date());
        QVERIFY(w->dtpOperation->isEnabled());
        QVERIFY(w->dtpOperTime->isEnabled());
        QVERIFY(w->txtOperation->isEnabled());
        QCOMPARE(w->txtOperation->palette().color(QPalette::Base), QColor(Qt::white));
        QVERIFY(testing::click(w->optWithOperation[1]));
        QVERIFY(!w->dtpOperation->isEnabled());
        QVERIFY(!w->txtOperation->isEnabled());
        // The background is checked along with the enabled state, as the window sets it
        // separately: white for Yes and this grey for No.
        QCOMPARE(w->txtOperation->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
        // Going back to No locks the picker but does not narrow its range again.
        QCOMPARE(w->dtpOperation->minimumDate(), kAdmitted);
    }

    void clockShowsTheServersTimeAndAdvances()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // Read once at the first show.
        QCOMPARE(w->lblServerDateTime->text(), QStringLiteral(" SERVER DATE/TIME: 12/14/2026 02:05:09 PM"));
        // Three seconds on from 14:05:09 gives 02:05:12 PM. Nothing calls the timer here; the
        // window's own tick has to bring the new time, and at one tick a second the five seconds
        // leave room for several.
        TestDatabase::pinServerTime(kServerNow.addSecs(3));
        QVERIFY(testing::waitFor(
            [w] { return w->lblServerDateTime->text() == QStringLiteral(" SERVER DATE/TIME: 12/14/2026 02:05:12 PM"); },
            5000));
    }

    // Checks that a row of failed reads raises one box and not one a second, that a tick during
    // the box sends nothing to the server, and that a good read makes the next failure worth
    // telling again.
    void failingClockReadIsToldOnce()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        w->tmrServerDateTime->stop();  // ticks driven here, one by one
        const QString shown = w->lblServerDateTime->text();
        // Starts at -1, so the later comparison with 0 also fails if the box never came up and the
        // nested tick was never tried.
        int nestedStatements = -1;
        MessageRecorder messages;
        // Runs while the window waits for the box to be answered, which is when a real timer could
        // fire again.
        messages.answerWith([w, &nestedStatements](const core::MessageRecord &r) {
            // A tick that fires inside the error box reads nothing.
            const qint64 before = core::Db().counters().statements;
            // The statement counter before and after this nested tick shows whether it went to the
            // database.
            w->tmrServerDateTime_Timer();
            nestedStatements = int(core::Db().counters().statements - before);
            return core::DefaultAnswer(r.style);
        });
        // The text is no timestamp, so each read of the clock fails until a proper time is pinned
        // again. The false makes the setting last for the session and not just for this
        // transaction.
        core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', 'no time', false)"));
        for (int tick = 0; tick < 3; ++tick)
            w->tmrServerDateTime_Timer();
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(nestedStatements, 0);
        // The label keeps the last time that was read, neither emptied nor counted on.
        QCOMPARE(w->lblServerDateTime->text(), shown);
        // After a good read, a new failure is told again.
        TestDatabase::pinServerTime(kServerNow.addSecs(60));
        // One good read, 60 seconds after the first time, ends the first run of failures and
        // brings the label to 02:06:09 PM.
        w->tmrServerDateTime_Timer();
        QCOMPARE(w->lblServerDateTime->text(), QStringLiteral(" SERVER DATE/TIME: 12/14/2026 02:06:09 PM"));
        core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', 'no time', false)"));
        w->tmrServerDateTime_Timer();
        w->tmrServerDateTime_Timer();
        // Five failed ticks in two runs, three and then two, give one box for each run.
        QCOMPARE(messages.count(), 2);
    }

    void typedLettersAreCapitalsWithoutApostrophes()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // The operation text is locked under No, so Yes has to be chosen before anything can be
        // typed into it.
        QVERIFY(testing::click(w->optWithOperation[0]));
        for (QPlainTextEdit *box : {w->txtRemarks, w->txtMedDiagnosis, w->txtOperation}) {
            // Only the apostrophe disappears and only letters change; the space, the digit and the
            // hyphen must come through.
            QVERIFY(testing::type(box, QStringLiteral("o'neil 2-b")));
            QCOMPARE(box->toPlainText(), QStringLiteral("ONEIL 2-B"));
        }
        // A pasted remark is not typed: it stays whole, apostrophe and length.
        const QString remark = QStringLiteral("baby's ") + QString(1993, QLatin1Char('x'));
        // Seven characters of "baby's " and 1993 of filler. The check guards the test's own text
        // against a later edit that would change the length.
        QCOMPARE(remark.size(), 2000);
        w->txtRemarks->clear();
        // The text arrives in one piece through the paste shortcut, so the rules applied to single
        // typed characters do not touch it.
        QApplication::clipboard()->setText(remark);
        QVERIFY(testing::click(w->txtRemarks));
        QTest::keySequence(w->txtRemarks, QKeySequence::Paste);
        QCOMPARE(w->txtRemarks->toPlainText(), remark);
    }

    // Each switch is turned on alone once, so a control tied to the wrong switch shows up; the
    // last row checks that they do not disturb each other.
    void settings_data()
    {
        QTest::addColumn<bool>("useICD");
        QTest::addColumn<bool>("saveButton");
        QTest::addColumn<bool>("autoDateTime");
        QTest::addColumn<bool>("multipleDx");
        QTest::newRow("all off") << false << false << false << false;
        QTest::newRow("save button") << false << true << false << false;
        QTest::newRow("order date and time automatic") << false << false << true << false;
        QTest::newRow("several case-rate doctors") << false << false << false << true;
        QTest::newRow("ICD grid") << true << false << false << false;
        QTest::newRow("all on") << true << true << true << true;
    }
    void settings()
    {
        QFETCH(bool, useICD);
        QFETCH(bool, saveButton);
        QFETCH(bool, autoDateTime);
        QFETCH(bool, multipleDx);
        frmHBPSCaseRate *w = open({useICD, saveButton, autoDateTime, multipleDx});
        QVERIFY(w);
        QCOMPARE(w->Command1[0]->isVisible(), saveButton);
        QCOMPARE(w->Command1[0]->text(), QStringLiteral("&Save"));
        // An automatic date and time takes the pickers away from the nurse by disabling them, the
        // time picker too although it is hidden on a new order.
        QCOMPARE(w->dtpOrder->isEnabled(), !autoDateTime);
        QCOMPARE(w->dtpOrderTime->isEnabled(), !autoDateTime);
        QCOMPARE(w->lblCase1->text(),
                 multipleDx ? QStringLiteral("Case Rate 1 Doctors:") : QStringLiteral("Case Rate 1 Doctor:"));
        QCOMPARE(w->lblcase2->text(),
                 multipleDx ? QStringLiteral("Case Rate 2 Doctors:") : QStringLiteral("Case Rate 2 Doctor:"));
        // The two frames exclude each other: one appears when the ICD switch is on, the other when
        // it is off.
        QCOMPARE(w->Frame6->isVisible(), useICD);
        QCOMPARE(w->Frame3->isVisible(), !useICD);
        if (useICD) {
            QCOMPARE(headings(*w->mshflxICD),
                     (QStringList{"", "ICD", "RVS Code", "Description/Diagnosis", "RUV Pts.", "Case Rate/Subgroup",
                                  "Hosp. Fee", "Prof. Fee", "Operation Date"}));
            QCOMPARE(w->mshflxICD->Row(), 1);
            QCOMPARE(w->mshflxICD->Col(), 1);
        } else {
            // With the switch off the grid is never set up, so the joined headings give an empty
            // text.
            QVERIFY(headings(*w->mshflxICD).join(QString()).isEmpty());
        }
    }

    void operationGridWithoutPostedProcedures()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &rvs = *w->flxRVS;
        QCOMPARE(rvs.FixedCols(), 0);
        QCOMPARE(headings(rvs), (QStringList{"RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee",
                                             "Professional Fee", "Case Rate"}));
        const QList<int> widths{1000, 4000, 1000, 1300, 1200, 1500, 4000};
        for (int c = 0; c < widths.size(); ++c)
            QVERIFY(rvs.ColWidth(c) >= widths[c] - core::TwipsPerPixel);  // whole pixels, a heading kept whole
        // The heading and one empty row; the grid keeps that row when there is nothing to list.
        QCOMPARE(rvs.Rows(), 2);
        for (int c = 0; c < rvs.Cols(); ++c)
            QVERIFY(rvs.TextMatrix(1, c).isEmpty());
        QVERIFY(!w->txtOREntry->isVisible());
        // A click, and typing, open nothing and change nothing.
        QVERIFY(testing::click(rvs.viewport()));
        // Sent straight to the viewport, whichever widget has the focus, so the test shows that
        // the grid itself ignores the keys.
        QTest::keyClicks(rvs.viewport(), QStringLiteral("99460"));  // what reaches the grid if it took the keys
        QVERIFY(!w->txtOREntry->isVisible());
        QCOMPARE(rvs.Rows(), 2);
        QVERIFY(rvs.TextMatrix(1, 0).isEmpty());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        for (ui::FlexGrid *fees : {w->mshflxPF, w->flxCaseRate1Dr, w->flxCaseRate2Dr}) {
            QCOMPARE(headings(*fees), (QStringList{"Doctor's ID", "Doctor's Name", "Amount"}));
            QCOMPARE(fees->Rows(), 2);
        }
        for (QLineEdit *editor : {w->txtEntry, w->txtCase1Dr, w->txtCase2Dr})
            QVERIFY(!editor->isVisible());
    }

    // Posted procedures and doctors of A-1: the operations in their grid and
    // as rows of the diagnosis grid (10060 with its stored first case rate),
    // the search buttons, and the doctors in their grids.
    void loadFillsTheOperationAndDoctorGrids()
    {
        // Stores one posted procedure with a professional fee of a quarter of the hospital fee, in
        // whole numbers: 12000 gives 3000. No case rate is stored with it, so the tag expected
        // below cannot come from here.
        const auto post = [](const char *rvs, const char *description, int fee) {
            core::Db().Execute(QStringLiteral("INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, "
                                              "ruvpoints, operationdate, hospitalfee, professionalfee) VALUES "
                                              "('A-1', ?, ?, '2', timestamp '2026-12-11 09:00', ?, ?)"),
                               {QString::fromLatin1(rvs), QString::fromLatin1(description), fee, fee / 4});
        };
        // Posted in this order because the grids are expected to list them so: 99460 in row 1 and
        // 10060 in row 2.
        post("99460", "NEWBORN CARE", 4000);
        post("10060", "INCISION AND DRAINAGE", 12000);
        // Two different doctors, so it can be seen where each one goes: the attending doctor to
        // the first case-rate grid, the admitting doctor to the professional fee grid.
        core::Db().Execute(QStringLiteral(
            "UPDATE patient_data.tbpatient SET attendingdr1 = 'D02', admittingdr = 'D03' WHERE idnum = 'A-1'"));
        // The attending doctor's code is also held in a global beside the patient's row, so both
        // are given the same value.
        core::AttendingDoctor1Code = QStringLiteral("D02");
        // Runs when the test is left, also through a failed check. cleanup() does not touch these
        // procedures or the patient's doctors, so without it they would show up in the tests that
        // follow.
        const auto undo = qScopeGuard([] {
            core::Db().Execute(QStringLiteral("DELETE FROM billing.tbbillorprocedure WHERE idnum = 'A-1'"));
            core::Db().Execute(QStringLiteral(
                "UPDATE patient_data.tbpatient SET attendingdr1 = NULL, admittingdr = NULL WHERE idnum = 'A-1'"));
            core::AttendingDoctor1Code.clear();
        });
        Settings icd;
        icd.useICD = true;
        MessageRecorder messages;
        frmHBPSCaseRate *w = open(icd);
        QVERIFY(w);
        QCOMPARE(messages.count(), 0);
        // The heading and the two posted procedures, with no empty row after them, unlike the
        // diagnosis grid below.
        QCOMPARE(w->flxRVS->Rows(), 3);
        QCOMPARE(w->flxRVS->TextMatrix(0, 0), QStringLiteral("RVS Code"));
        QCOMPARE(w->flxRVS->TextMatrix(2, 0), QStringLiteral("10060"));
        QCOMPARE(w->flxRVS->TextMatrix(2, 3), QStringLiteral("12/11/2026"));
        ui::FlexGrid &icdGrid = *w->mshflxICD;
        QCOMPARE(icdGrid.TextMatrix(1, 2), QStringLiteral("99460"));
        QCOMPARE(icdGrid.TextMatrix(1, 6), QStringLiteral("4,000"));
        QCOMPARE(icdGrid.TextMatrix(2, 2), QStringLiteral("10060"));
        QCOMPARE(icdGrid.TextMatrix(2, 6), QStringLiteral("12,000"));
        QCOMPARE(icdGrid.TextMatrix(2, 7), QStringLiteral("3,000"));
        // One row more than the heading and the two operations. That further row gets no search
        // button, as the check for cmdICDSearch(2) shows.
        QCOMPARE(icdGrid.Rows(), 4);
        // The tag comes from the stored case-rate line, which carries procedure 10060 with case
        // type 1. There is no such line for 99460, so row 1 stays untagged.
        QCOMPARE(w->RowTag(2), dischargeorders::CaseRateTag::First);
        QCOMPARE(icdGrid.CellBackColor(2, 3), QColor(0xC0, 0xFF, 0xC0));
        QCOMPARE(w->RowTag(1), dischargeorders::CaseRateTag::None);
        QCOMPARE(w->lblCase1->text(), QStringLiteral("Case Rate 1 Doctor:"));
        QCOMPARE(w->flxCaseRate1Dr->TextMatrix(1, 0), QStringLiteral("D02"));
        QCOMPARE(w->flxCaseRate1Dr->TextMatrix(1, 1), QStringLiteral("LOPEZ, CARLO M."));
        QCOMPARE(w->flxCaseRate1Dr->CellForeColor(1, 1), QColor(0, 0, 0xFF));
        QCOMPARE(w->mshflxPF->TextMatrix(1, 0), QStringLiteral("D03"));
        QCOMPARE(w->mshflxPF->TextMatrix(1, 1), QStringLiteral("RAMOS, LIZA"));
        for (QLineEdit *editor : {w->txtEntry, w->txtCase1Dr, w->txtCase2Dr})
            QVERIFY(!editor->isVisible());
        // A button beside each row the grid had; its search is not built yet.
        auto *first = w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(0)"));
        auto *second = w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(1)"));
        QVERIFY(first && second);
        QVERIFY(!w->Frame6->findChild<QPushButton *>(QStringLiteral("cmdICDSearch(2)")));
        QVERIFY(first->isVisible() && second->isVisible());
        // Placed by the load, before the window was shown: beside their rows as shown.
        for (int k = 0; k < 2; ++k) {
            // Button k belongs to grid row k + 1, because row 0 is the heading.
            QPushButton *b = k ? second : first;
            // RowPos gives twips within the grid, so it is turned into pixels and added to the
            // grid's own top. The button sits 2 pixels below the row's top, and one pixel either
            // way is allowed for rounding.
            QVERIFY2(qAbs(b->y() - (icdGrid.y() + core::Px(icdGrid.RowPos(k + 1)) + 2)) <= 1,
                     qPrintable(QStringLiteral("button %1 at %2, row at %3").arg(k).arg(b->y()).arg(icdGrid.y() + core::Px(icdGrid.RowPos(k + 1)))));
            QVERIFY(b->geometry().right() < icdGrid.x());
        }
        QVERIFY(testing::click(second));
        QCOMPARE(messages.texts(), QStringList{"This function is not available yet."});
    }

    // The first four rows come in pairs that differ only in the client code, and within a pair
    // only Save changes. In this table Send is enabled for a saved order alone, Revoke for a sent
    // one alone, and the notice date is shown for sent and processed orders.
    void noticeStatusSetsTheWindow_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<bool>("noticeDate");
        QTest::newRow("sent, another site") << "F" << "NKH" << false << false << true << true;
        QTest::newRow("sent, BXO") << "F" << "BXO" << true << false << true << true;
        QTest::newRow("processed, another site") << "P" << "NKH" << false << false << false << true;
        QTest::newRow("processed, BXO") << "P" << "BXO" << true << false << false << true;
        QTest::newRow("revoked by billing") << "R" << "NKH" << true << false << false << false;
        QTest::newRow("saved") << "S" << "NKH" << true << true << false << false;
    }
    void noticeStatusSetsTheWindow()
    {
        QFETCH(QString, status);
        QFETCH(QString, client);
        QFETCH(bool, save);
        QFETCH(bool, send);
        QFETCH(bool, revoke);
        QFETCH(bool, noticeDate);
        // Stored before the window opens, because status, texts and dates are taken over by the
        // load.
        storeNotice(status);
        modSettings::ClientCode = client;
        Settings withSave;
        withSave.saveButton = true;
        MessageRecorder messages;
        frmHBPSCaseRate *w = open(withSave);
        QVERIFY(w);
        QCOMPARE(messages.count(), 0);
        QVERIFY(w->blnNoticeExists);
        QCOMPARE(w->strNoticeStatus, status);
        QCOMPARE(w->Command1[0]->isEnabled(), save);
        QCOMPARE(w->Command1[1]->isEnabled(), send);
        QCOMPARE(w->cmdRevoke->isEnabled(), revoke);
        // The stored 16:20:05 in the 12-hour form; for the other statuses the panel stays empty
        // although the row has a notice date.
        QCOMPARE(w->Panels[5]->text(), noticeDate ? QStringLiteral("12/13/2026 04:20:05 PM") : QString());
        QCOMPARE(w->Panels[3]->text(), QString());  // A-1 has no billing date
        QVERIFY(w->dtpOrderTime->isVisible());
        QVERIFY(!w->lblAuto->isVisible());
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("OK"));
        QCOMPARE(w->txtMedDiagnosis->toPlainText(), QStringLiteral("NEONATAL SEPSIS"));
        QCOMPARE(w->txtMedicalFees->toPlainText(), QStringLiteral("DR. CRUZ 5000"));
        // A saved order brings back its remarks, diagnosis and fees, but its dates and its
        // operation are not taken over, though the row holds the same values as for the other
        // statuses.
        if (status == QLatin1String("S")) {
            // A saved order starts again from the server's day.
            for (QDateEdit *picker : {w->dtpOrder, w->dtpBill, w->dtpOperation})
                QCOMPARE(picker->text(), QStringLiteral("12/14/2026"));
            QVERIFY(w->optWithOperation[1]->isChecked());
            QVERIFY(!w->txtOperation->isEnabled());
        } else {
            QCOMPARE(w->dtpOrder->text(), QStringLiteral("12/13/2026"));
            QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("03:10:00 PM"));
            QCOMPARE(w->dtpBill->text(), QStringLiteral("12/13/2026"));
            // The stored operation text is neither empty nor NONE, so the option goes to Yes and
            // the fields are open.
            QVERIFY(w->optWithOperation[0]->isChecked());
            QCOMPARE(w->dtpOperation->text(), QStringLiteral("12/11/2026"));
            QCOMPARE(w->dtpOperTime->text(), QStringLiteral("09:30:00 AM"));
            QVERIFY(w->txtOperation->isEnabled());
            QCOMPARE(w->txtOperation->toPlainText(), QStringLiteral("HERNIORRHAPHY"));
        }
    }

    // "NONE" is no operation, though its day is shown; missing dates stay on the server's day.
    void noticeWithoutOperationOrDates()
    {
        storeNotice(QStringLiteral("F"), QStringLiteral("NONE"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QVERIFY(w->optWithOperation[1]->isChecked());
        QVERIFY(!w->dtpOperation->isEnabled());
        QVERIFY(!w->dtpOperTime->isEnabled());
        QVERIFY(!w->txtOperation->isEnabled());
        QCOMPARE(w->dtpOperation->text(), QStringLiteral("12/11/2026"));
        QCOMPARE(w->dtpOperTime->text(), QStringLiteral("09:30:00 AM"));
        // Closed before the row is changed and loaded again, so the first window cannot go on
        // working beside the second.
        m_window.reset();
        admin().Execute(QStringLiteral("UPDATE station.tbnursedischargenotice SET ordereddate = NULL, billupto = NULL, "
                                       "operationdate = NULL WHERE idnum = 'A-1'"));
        modGlobals::GetServerDate();
        w = open();
        QVERIFY(w);
        QCOMPARE(w->dtpOrder->text(), QStringLiteral("12/14/2026"));
        QCOMPARE(w->dtpBill->text(), QStringLiteral("12/14/2026"));
        // The operation text is still NONE, so No remains the choice when the dates are gone as
        // well.
        QVERIFY(w->optWithOperation[1]->isChecked());
        QVERIFY(!w->txtOperation->isEnabled());
    }

    void forwardedOrderClosesTheWindow()
    {
        storeNotice(QStringLiteral("Y"));
        MessageRecorder messages;
        QPointer<QWidget> left;
        // Should the watch not close it, the test does, and fails.
        QTimer::singleShot(5000, this, [&left] {
            if ((left = QApplication::activeModalWidget()))
                left->close();
        });
        // Opened by name instead of through open(), since the window has to close by itself. The
        // call comes back only after it is closed, which is why the timer is set beforehand.
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPSCaseRate")));
        QVERIFY(!left);
        QCOMPARE(messages.texts(), QStringList{"The patient`s processing sheet has been forwarded to Billing."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // The style also carries the buttons, so the mask compares the information icon alone.
        QCOMPARE(messages.last().style & core::vbInformation, core::vbInformation);
    }

    // Both rows start from "2|2|1|1|0|0". The fees and the notice go in either case; the two
    // diagnoses and the case-rate line go only with the ICD grid, which gives "0|2|1|0|1|1"
    // without it. The second reason has 2000 characters and an apostrophe, to show that it is
    // stored whole and correctly quoted.
    void revokeWithdrawsTheOrder_data()
    {
        QTest::addColumn<bool>("useICD");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("rowsAfter");  // fees|diagnoses|lines|notice|revocations|logs
        QTest::newRow("with the ICD grid") << true << "WRONG PX" << "0|0|0|0|1|1";
        QTest::newRow("without: diagnoses and lines stay")
            << false << QStringLiteral("BABY'S ") + QString(1993, QLatin1Char('R')) << "0|2|1|0|1|1";
    }
    // Follows a revocation from the question through the user validation to the rows written, then
    // opens the window again to see that the order counts as new.
    void revokeWithdrawsTheOrder()
    {
        QFETCH(bool, useICD);
        QFETCH(QString, reason);
        QFETCH(QString, rowsAfter);
        storeSentOrder(QStringLiteral("|4|6"));
        QCOMPARE(orderRows(), QStringLiteral("2|2|1|1|0|0"));
        Settings settings;
        settings.useICD = useICD;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        QVERIFY(w->cmdRevoke->isEnabled());
        MessageRecorder messages;
        messages.answer(core::vbYes);
        // Prepared before the click, because the click does not return until the question, the
        // validation and the revocation are over.
        testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), reason);
        QVERIFY(testing::click(w->cmdRevoke));
        QCOMPARE(messages.texts(), (QStringList{kRevokeQuestion, "Discharge order was successfully revoked."}));
        // This title ends in a full stop and the one of the closing message does not; both are
        // checked as they are shown.
        QCOMPARE(messages.messages().first().title, QStringLiteral("Notification."));
        QCOMPARE(messages.messages().first().style, int(core::vbYesNo | core::vbQuestion));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(!w->isVisible());
        QCOMPARE(orderRows(), rowsAfter);
        // Joins who revoked, why, and the status the order had, so one comparison covers the whole
        // revocation row.
        QCOMPARE(one("SELECT concat_ws('|', revokedby, reason, recordstatus) FROM billing.tbbillhbpsrevocation "
                     "WHERE idnum = 'A-1'"),
                 QStringLiteral("N01|") + reason + QStringLiteral("|F"));
        QCOMPARE(one("SELECT concat_ws('|', remarks, userid) FROM station.tbstationlogs WHERE idnum = 'A-1'"),
                 QStringLiteral("REVOKED DISCHARGE ORDER: ") + reason + QStringLiteral("|N01"));
        // The kind of a log entry is found by the start of its remark, so the words before the
        // reason are more than a text to read: changing them would take the entry out of its kind.
        QCOMPARE(one("SELECT t.description FROM station.tbstationlogs l JOIN station.tbnurseuserlogtypes t "
                     "ON l.remarks LIKE t.remarkprefix || '%' WHERE l.idnum = 'A-1'"),
                 QStringLiteral("Revoke Discharge Order"));
        // Opened again: a new order.
        m_window.reset();
        w = open(settings);
        QVERIFY(w);
        QVERIFY(!w->blnNoticeExists);
        QVERIFY(w->Command1[1]->isEnabled());
        QVERIFY(!w->cmdRevoke->isEnabled());
    }

    // Each road ends the revocation at another point: at the question, at the validation, at the
    // right, and in the database. The list holds the boxes expected up to there, in order.
    void revokeStopsAndKeepsEverything_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("no to the question") << "no" << QStringList{kRevokeQuestion};
        QTest::newRow("validation cancelled twice") << "cancelled" << QStringList{kRevokeQuestion, kRevokeRetry, kRevokeRetry};
        QTest::newRow("validated user without the right")
            << "right" << QStringList{kRevokeQuestion, "Sorry, you don't have access right to Send Clearance/Discharge Order."};
        QTest::newRow("billing's revocation fails") << "billing" << QStringList{kRevokeQuestion};
    }
    // Whatever stops the revocation, the same must hold at the end: the window is still open and
    // all six counts are as before.
    void revokeStopsAndKeepsEverything()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, told);
        // Only the road about the right leaves N01 without the 6, so the other roads get past that
        // check.
        storeSentOrder(road == QLatin1String("right") ? QStringLiteral("|4") : QStringLiteral("|4|6"));
        const QString before = orderRows();
        QCOMPARE(before, QStringLiteral("2|2|1|1|0|0"));
        // Declared outside the if, so the replaced function is still in place when the button is
        // pressed.
        std::unique_ptr<testing::ReplacedFunction> broken;
        if (road == QLatin1String("billing"))
            broken = std::make_unique<testing::ReplacedFunction>(
                QStringLiteral("billing.sp_billing_revokehbps(text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION billing.sp_billing_revokehbps(p_idnum text, p_userid text, "
                               "p_reason text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'billing is closed'; END $$"));
        Settings icd;
        icd.useICD = true;
        frmHBPSCaseRate *w = open(icd);
        QVERIFY(w);
        MessageRecorder messages;
        if (road == QLatin1String("no")) {
            messages.answer(core::vbNo);
        } else if (road == QLatin1String("cancelled")) {
            // Shared, because the callback is kept as a copy and has to count across several
            // boxes.
            auto retries = std::make_shared<int>(0);
            messages.answerWith([retries](const core::MessageRecord &m) {
                // Any box other than the retry is the first question, which is always answered
                // with Yes so that the validation is reached.
                if (m.text != kRevokeRetry)
                    return int(core::vbYes);
                // The first retry prepares another cancelled validation and says Yes, the second
                // says No. Together with the question this makes the three boxes of the expected
                // list.
                if ((*retries)++ == 0) {
                    testing::cancelValidation();
                    return int(core::vbYes);
                }
                return int(core::vbNo);
            });
            // Meant for the first validation, which follows the question; the one after the retry
            // is prepared inside the callback.
            testing::cancelValidation();
        } else {
            messages.answer(core::vbYes);
            testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("WRONG PX"));
        }
        QVERIFY(testing::click(w->cmdRevoke));
        // Gives N01 the right back before the checks, so a failing check cannot leave the user
        // without it for later tests.
        admin().Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = '|4|6' "
                                       "WHERE employeeid = 'N01'"));
        QStringList texts = messages.texts();
        // The error box is tested by parts and then taken off the list, because its full text
        // includes the database's own wording. What remains can be compared exactly.
        if (road == QLatin1String("billing")) {
            QCOMPARE(texts.size(), 2);
            QVERIFY(texts.last().contains(QStringLiteral("billing is closed")));
            QVERIFY(texts.last().endsWith(QStringLiteral("Please notify your IT department.")));
            texts.removeLast();
        }
        QCOMPARE(texts, told);
        if (road == QLatin1String("cancelled"))
            QCOMPARE(messages.messages().at(1).title, QStringLiteral("Notification."));
        if (road == QLatin1String("right"))
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(w->isVisible());
        // For the failing billing call this means that no fee, diagnosis, line or notice is lost
        // although the user had been validated.
        QCOMPARE(orderRows(), before);
    }

    void revokeOfAnOrderRevokedElsewhereIsRefusedPlainly()
    {
        // Another workstation revoked the order after this window read it.
        storeSentOrder(QStringLiteral("|4|6"));
        Settings icd;
        icd.useICD = true;
        frmHBPSCaseRate *w = open(icd);
        QVERIFY(w);
        QVERIFY(w->cmdRevoke->isEnabled());
        // Deleted behind the open window, whose Revoke button stays enabled from the load. The
        // refusal can therefore only come from asking the database again at the click.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("WRONG PX"));
        QVERIFY(testing::click(w->cmdRevoke));
        QCOMPARE(messages.texts(), (QStringList{kRevokeQuestion, "No discharge order was sent for this patient."}));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(w->isVisible());
        // The window stays open, but the button is switched off, so the useless attempt cannot be
        // repeated.
        QVERIFY(!w->cmdRevoke->isEnabled());
        // The fees and diagnoses stay; nothing revoked, nothing logged.
        QCOMPARE(orderRows(), QStringLiteral("2|2|1|0|0|0"));
    }

    void sheetButtonOpensTheSheetOfTheParameter_data()
    {
        QTest::addColumn<bool>("newSheet");
        QTest::newRow("older sheet") << false;
        QTest::newRow("newer sheet") << true;
    }
    // Presses the button twice, first with no opener for the sheet and then with one, and looks at
    // what is handed over each time.
    void sheetButtonOpensTheSheetOfTheParameter()
    {
        QFETCH(bool, newSheet);
        testing::SetParameter(QStringLiteral("NewDischargeMedication"), newSheet ? QStringLiteral("1") : QString());
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // Emptied so that a value found later must come from this click.
        core::DCRSheetIDNo.clear();
        {
            MessageRecorder messages;
            QVERIFY(testing::click(w->btnDischargeMedication));
            QCOMPARE(messages.texts(), QStringList{"This function is not available yet."});
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        }
        // Only the newer sheet gets the patient's number this way, and it is set even though the
        // sheet could not be opened.
        QCOMPARE(core::DCRSheetIDNo, newSheet ? QStringLiteral("A-1") : QString());
        QString opened;
        const QString name =
            newSheet ? QStringLiteral("frmDCRInstructionMedicationSheetNew") : QStringLiteral("frmDCRInstructionMedicationSheet");
        // Stands in for the sheet. It notes its name and the origin flag at the moment of opening,
        // which must say "chart" because the window's load has set it.
        core::RegisterWindowOpener(name, [&opened, name] { opened = name + QLatin1Char(':') + (core::DCRSheetFromChart ? "chart" : "list"); });
        {
            MessageRecorder messages;
            QVERIFY(testing::click(w->btnDischargeMedication));
            QCOMPARE(messages.count(), 0);
        }
        // Taken out before the comparison: the opener refers to the local variable opened, and a
        // failed check would otherwise leave it registered after that variable is gone.
        core::RegisterWindowOpener(name, {});
        testing::SetParameter(QStringLiteral("NewDischargeMedication"), QString());
        QCOMPARE(opened, name + QStringLiteral(":chart"));
    }

    void closingTakesTheDescriptionDialogs()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // A plain dialog under the real one's object name. The QPointer turns null if closing
        // deletes it, so the last check accepts a dialog that is hidden as well as one that is
        // gone.
        QPointer<QDialog> diagnosis = new QDialog(w);
        diagnosis->setObjectName(QStringLiteral("frmSpecificDiagnosis"));
        diagnosis->show();
        QVERIFY(testing::click(w->Command1[2]));
        QVERIFY(!w->isVisible());
        // Without the stop, a closed window would go on asking the server for the time.
        QVERIFY(!w->tmrServerDateTime->isActive());
        QVERIFY(!diagnosis || !diagnosis->isVisible());
    }

    void openerShowsTheWindowOnlyWithAChart()
    {
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmHBPSCaseRate")));
        QString seen;
        // Set before the call because the window is modal and holds the test until it closes; the
        // timer fires inside that wait. Any other modal window is closed too, so the test cannot
        // hang.
        QTimer::singleShot(0, this, [&seen] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *w = qobject_cast<frmHBPSCaseRate *>(modal)) {
                seen = w->objectName() + QLatin1Char(' ') + w->dtpOrder->text();
                w->Command1[2]->click();
            } else if (modal) {
                modal->close();
            }
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPSCaseRate")));
        QCOMPARE(seen, QStringLiteral("frmHBPSCaseRate 12/14/2026"));

        // Without a chart there is no patient to load. The opener still returns true, but neither
        // a window nor a message appears.
        core::SetChartWindowProvider([]() -> core::ChartWindow * { return nullptr; });
        MessageRecorder messages;
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPSCaseRate")));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(messages.count(), 0);
        // Puts the chart back, since initTestCase() ran only once and the tests after this one
        // need it.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
    }

    // A row names the database function that is made to fail, or none to break the clock instead.
    // The result columns are spelled out because PostgreSQL does not let CREATE OR REPLACE change
    // a function's return type.
    void failedLoadShowsTheErrorAndNoWindow_data()
    {
        QTest::addColumn<QString>("signature");  // the procedure made to fail; none: the server date
        QTest::addColumn<QString>("result");
        QTest::newRow("server date unreadable") << "" << "";
        QTest::newRow("posted procedures unreadable")
            << "station.sp_get_patient_currentpostedprocedure(p_idnum text)"
            << "\"RVS Code\" text, \"Description\" text, \"RUV Points\" text, \"Operation Date\" date, "
               "\"Hospital Fee\" numeric, \"Professional Fee\" numeric, \"Case Rate\" text";
        QTest::newRow("notice unreadable")
            << "station.nurse_checkdcrnotice(p_idnum text)"
            << "recordstatus text, ordereddate timestamp, billupto timestamp, operationdate timestamp, "
               "procedures text, finaldiagnosis text, medicalfees text, remarks text, noticedate timestamp";
    }
    void failedLoadShowsTheErrorAndNoWindow()
    {
        QFETCH(QString, signature);
        QFETCH(QString, result);
        std::unique_ptr<testing::ReplacedFunction> broken;
        // The function is named by its argument types alone, so "p_idnum " is cut out of the
        // signature, leaving (text); the new definition keeps the parameter's name.
        if (!signature.isEmpty())
            broken = std::make_unique<testing::ReplacedFunction>(
                QString(signature).replace(QStringLiteral("p_idnum "), QString()),
                QStringLiteral("CREATE OR REPLACE FUNCTION %1 RETURNS TABLE (%2) LANGUAGE plpgsql AS $$ BEGIN "
                               "RAISE EXCEPTION 'the order cannot be read'; END $$")
                    .arg(signature, result));
        else
            core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', 'no time', false)"));
        MessageRecorder messages;
        bool shown = false;
        // Fires during the call if a window is waiting there, notes it and closes it, so that a
        // window shown by mistake fails the test and does not block it.
        QTimer::singleShot(0, this, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPSCaseRate")));
        QVERIFY(!shown);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The unreadable clock has no error text chosen by the test, so for that row only the
        // ending of the message is checked.
        if (!signature.isEmpty())
            QVERIFY(messages.last().text.contains(QStringLiteral("the order cannot be read")));
    }
};

// Returns the number of failed tests, 0 when all have passed. The test object lives only for this
// call, which is why cleanupTestCase() has to let go of everything that points to it.
int RunCaseRateWindowTests(int argc, char **argv)
{
    tst_caseratewindow tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_window.moc"
