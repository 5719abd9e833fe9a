// The station monitors of the main window: what each check shows for the
// rows of its procedure, the blink cycles, the characters, the alert clicks
// and how failures are told.

#include "tst_mainwindow_support.h"

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/ConnectionLoss.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "mainwindow/AssistantCharacter.h"
#include "mainwindow/Registrations.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using mainwindow::mdiOrMenu;
using testing::MessageRecorder;
using testing::TestDatabase;
using namespace mwtest;

namespace {

// Runs on the admin connection, not on core::Db() that the window uses. Rows can therefore still
// be changed after a test has cut the window's own connection, as lostServerIsQuiet does.
void exec(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// Empties the tables behind the checks and takes back every discharge date. The statements have no
// WHERE, so no row of an earlier test can raise an alert in the next one.
void clearMonitorRows()
{
    exec(QStringLiteral("DELETE FROM station.tbnurselabrelease"));
    exec(QStringLiteral("DELETE FROM station.tbnurseresultautoprint"));
    exec(QStringLiteral("DELETE FROM billing.tbbillclaimslip"));
    exec(QStringLiteral("DELETE FROM billing.tbbilldischargeslip"));
    exec(QStringLiteral("DELETE FROM station.tbnursedischargenotice"));
    exec(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL"));
}
} // namespace

// The tests call the timer slots by hand instead of waiting for the timers, so each call is one
// tick and messages, sounds and spoken texts can be counted exactly. The usual order is: build the
// window, start() it at m_now, put rows in, tick, look at the button and its blink timer.
class tst_MainWindowMonitors : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The server time most tests start at. Other values lean on it: the discharge at 14:00 in
    // rowChecks_data is on this day, and the slips of dischargeReminder are dated back from
    // 16:09:30.
    const QDateTime m_now{QDate(2026, 12, 14), QTime(16, 9, 30)};

private Q_SLOTS:
    // Runs once, before the first test. The instance lock is put into the temporary directory, so
    // the run keeps its lock file there and it goes with the directory.
    void initTestCase()
    {
        TestDatabase::setUp();
        mainwindow::InstanceLock::SetPath(m_dir.filePath(QStringLiteral("run.lock")));
        mainwindow::RegisterMainWindowFamily();
    }

    // Qt Test calls this before each test function and again before each data row, so the rows
    // that one data row inserts are gone when the next begins.
    void init()
    {
        setSite(QString());
        clearMonitorRows();
    }

    void serverClockWaitsForTheSignOn()
    {
        MessageRecorder messages;
        mdiOrMenu w;
        QVERIFY(w.tmrServerTime->isActive());
        QCOMPARE(w.tmrServerTime->interval(), 30000);
        // Called by hand before the sign-on, the tick must leave the panel empty and raise no
        // message.
        w.tmrServerTime_Timer();
        QVERIFY(w.StbEr[6]->text().isEmpty());
        QCOMPARE(messages.count(), 0);
        QVERIFY(start(w, m_now));
        // One hour after 16:09:30 is 17:09:30, which the panel shows in twelve-hour form without
        // seconds: 05:09 PM.
        TestDatabase::pinServerTime(m_now.addSecs(3600));
        w.tmrServerTime_Timer();
        QCOMPARE(w.StbEr[6]->text(), QStringLiteral("05:09 PM"));
        QCOMPARE(w.StbEr[7]->text(), QStringLiteral("12/14/2026"));
    }

    void laboratoryResults()
    {
        // This parameter switches the laboratory monitor on. It has to be set before the window
        // starts and is activated.
        setSite(QString(), {{QStringLiteral("EnableLabResultRelease"), QStringLiteral("1")}});
        // The station is written in small letters with a trailing blank on purpose: the row must
        // still count for station DRA.
        exec(QStringLiteral("INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid) "
                            "VALUES ('H001', 'A-1', 'LB1', 'CBC', 'dra ')"));
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        QAction *received = w.Command(QStringLiteral("mnuListOfPatientLabResultReceived"));
        // Activation starts the monitor and also makes the first check at once, which is why the
        // sound has already played once before any tick is called by hand.
        w.MDIForm_Activate();
        QVERIFY(w.AlertShown(w.cmdLabHasResults));
        QVERIFY(w.tmrLabResults->isActive());
        QVERIFY(w.tmrButton->isActive());
        QVERIFY(received->isVisible());
        QCOMPARE(w.AlertSoundPlays(), 1);
        // The sound comes with every tick that finds rows.
        w.tmrLabResults_Timer();
        w.tmrLabResults_Timer();
        QCOMPARE(w.AlertSoundPlays(), 3);
        // The nurse received the result: the button goes, the monitor stays.
        exec(QStringLiteral("UPDATE station.tbnurselabrelease SET receiveddate = localtimestamp, receivedby = 'N01'"));
        // The row is still in the table; its receiveddate alone takes it out of the check. The
        // sound count stays at 3 because this tick found nothing.
        w.tmrLabResults_Timer();
        QVERIFY(!w.AlertShown(w.cmdLabHasResults));
        QCOMPARE(w.AlertSoundPlays(), 3);
        QVERIFY(w.tmrLabResults->isActive());

        // Switched off: the monitor stops and the menu entry goes at the next activation.
        exec(QStringLiteral("UPDATE station.tbnurselabrelease SET receiveddate = NULL"));
        // Brings the alert back first, so that the last line of the test has a shown button to
        // find unchanged.
        w.tmrLabResults_Timer();
        QVERIFY(w.AlertShown(w.cmdLabHasResults));
        // Deleting the setup rows is not enough by itself: the parameters are loaded again, and
        // the next activation acts on them.
        exec(QStringLiteral("DELETE FROM station.tbnursesetup"));
        core::Parameters().LoadParameters();
        w.MDIForm_Activate();
        QVERIFY(!w.tmrLabResults->isActive());
        QVERIFY(!received->isVisible());
        QVERIFY(w.AlertShown(w.cmdLabHasResults));  // keeps its last state
    }

    // Each row gives the statement that creates the work, then the button, the blink timer and the
    // check by object name. A new monitor of the same kind needs only another row here.
    void rowChecks_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("blink");
        QTest::addColumn<QString>("check");
        QTest::newRow("claim slips") << "INSERT INTO billing.tbbillclaimslip (idnum, stationid) VALUES ('A-1', 'DRA')"
                                     << "cmdClaimSlip" << "tmrClaimSlip" << "tmrChkClaimSlip";
        // The notice names no station itself, yet rowChecks expects the alert to go once the
        // station is OBW.
        QTest::newRow("discharge instructions")
            << "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('A-1', 'F')"
            << "cmdDCRInstructionsMedicationSheet" << "tmrDCRInsMeds" << "tmrDCRInstructions";
        // No notice is inserted here: a discharge date on the day of m_now is enough to raise the
        // same alert.
        QTest::newRow("discharged today")
            << "UPDATE patient_data.tbpatient SET dcrdate = '2026-12-14 14:00' WHERE idnum = 'A-2'"
            << "cmdDCRInstructionsMedicationSheet" << "tmrDCRInsMeds" << "tmrDCRInstructions";
        // The blink timer here is tmrButton, which also serves the laboratory button; blinkCycles
        // covers how the two share it.
        QTest::newRow("verified results")
            << "INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, stationid) "
               "VALUES ('A-1', 'LB', 'R1', 'DRA')"
            << "cmdCommunication" << "tmrButton" << "tmrComm";
    }
    void rowChecks()
    {
        QFETCH(QString, rows);
        QFETCH(QString, button);
        QFETCH(QString, blink);
        QFETCH(QString, check);
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        auto *b = w.findChild<QToolButton *>(button);
        auto *blinkTimer = w.findChild<QTimer *>(blink);
        // Calls the slot by its name, for example tmrComm_Timer. invokeMethod returns false when
        // there is no such slot, so a misspelt data row fails. QVERIFY leaves only the lambda on
        // failure; the test function itself goes on.
        auto tick = [&] { QVERIFY(QMetaObject::invokeMethod(&w, qPrintable(check + QStringLiteral("_Timer")))); };
        // A tick without rows comes first, to show that the alert seen later is caused by the
        // inserted row and was not there from the start.
        tick();
        QVERIFY(!w.AlertShown(b));
        QVERIFY(!blinkTimer->isActive());
        exec(rows);
        tick();
        QVERIFY(w.AlertShown(b));
        // Toolbar1 stays disabled until Timer1_Timer has run, which this test does not call, so
        // isEnabled() would be false here. isEnabledTo() leaves the toolbar's own state out and
        // asks about the button alone.
        QVERIFY(b->isEnabledTo(w.Toolbar1));
        QVERIFY(blinkTimer->isActive());
        // Another station's rows are not this station's work.
        core::StationCode = QStringLiteral("OBW");
        tick();
        QVERIFY(!w.AlertShown(b));
        QVERIFY(!blinkTimer->isActive());
        // StationCode is global and outlives the window, so it is put back for the tests that
        // follow.
        core::StationCode = QStringLiteral("DRA");
    }

    // The reminder is spoken from 20 minutes after the slip's gooduptodate. Only the speech
    // depends on the age; the button is expected in every row.
    void dischargeReminder_data()
    {
        QTest::addColumn<int>("minutesBack");
        QTest::addColumn<int>("secondsBack");
        QTest::addColumn<bool>("speaks");
        QTest::newRow("19 minutes") << 19 << 0 << false;
        // The slip is dated 15:50:01, which is 19 minutes 29 seconds before 16:09:30, and so still
        // falls short of 20 minutes.
        QTest::newRow("19 minutes 59 seconds, same minute") << 19 << 29 << false;
        QTest::newRow("20 minutes") << 20 << 0 << true;
        // A negative value puts the slip into the future: -60 * -5 adds 300 seconds, giving
        // 16:14:30. The button shows, but nothing is said.
        QTest::newRow("ahead") << -5 << 0 << false;
    }
    void dischargeReminder()
    {
        QFETCH(int, minutesBack);
        QFETCH(int, secondsBack);
        QFETCH(bool, speaks);
        // Both parts are subtracted from m_now in seconds: 20 minutes give -1200, hence 15:49:30.
        exec(QStringLiteral("INSERT INTO billing.tbbilldischargeslip (idnum, stationid, gooduptodate) VALUES ('A-1', 'DRA', ?)"),
             {m_now.addSecs(-60 * minutesBack - secondsBack)});
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        // Has to come before the check, since w.genie() is there to speak only after this timer
        // has loaded it.
        w.Timer1_Timer();  // loads genie (after the splash's second)
        QVERIFY(core::IsGenieLoaded);
        QVERIFY(w.genie());
        w.tmrChkDischarge_Timer();
        QVERIFY(w.AlertShown(w.cmdDischarge));
        QVERIFY(w.tmrDischarge->isActive());
        const QStringList said{QStringLiteral("There are available patients ready to be discharge."),
                               QStringLiteral(" Double click me to view the list.")};
        QCOMPARE(w.genie()->SpokenTexts(), speaks ? said : QStringList());
        if (speaks) {
            QVERIFY(w.genie()->isVisible());
            QCOMPARE(w.genie()->LastAnimation(), QStringLiteral("announce"));
            QCOMPARE(w.genie()->LanguageID(), 1033);
            // The reminder is not a one-time message: a second tick adds both sentences again,
            // making four spoken texts.
            w.tmrChkDischarge_Timer();
            QCOMPARE(w.genie()->SpokenTexts(), said + said);
        }
        // Discharged: genie stops and hides, the button goes.
        exec(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = localtimestamp WHERE idnum = 'A-1'"));
        w.tmrChkDischarge_Timer();
        QVERIFY(!w.AlertShown(w.cmdDischarge));
        QVERIFY(!w.genie()->isVisible());
        QVERIFY(w.genie()->BalloonText().isEmpty());
    }

    // Timer1 is the delayed second half of the start. Until it fires the toolbar is disabled and
    // the claim slip check is idle; afterwards Timer1 has stopped itself and three checks run.
    void startTimerStartsTheMonitors()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        QVERIFY(!w.Toolbar1->isEnabled());
        QVERIFY(!w.tmrChkClaimSlip->isActive());
        w.Timer1_Timer();
        QVERIFY(!w.Timer1->isActive());
        QVERIFY(w.tmrChkDischarge->isActive());
        QVERIFY(w.tmrChkClaimSlip->isActive());
        QVERIFY(w.tmrDCRInstructions->isActive());
        QVERIFY(w.Toolbar1->isEnabled());
        // The notice monitor is not among those started here; it begins with the notice list
        // command or a tick of its own.
        QVERIFY(!w.tmrNotice->isActive());
        // Closing unloads genie and resets the global flag, so the next window starts without it.
        w.close();
        QVERIFY(!core::IsGenieLoaded);
    }

    void blinkCycles()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        QStringList discharge, claim;
        // Thirteen steps cover one whole cycle of twelve and the first step of the next. Both
        // buttons advance in the same loop, so a step counter shared between them would show up as
        // skipped shades.
        for (int i = 0; i < 13; ++i) {
            w.tmrDischarge_Timer();
            w.tmrClaimSlip_Timer();
            discharge << mdiOrMenu::BackColor(w.cmdDischarge).name().toUpper();
            claim << mdiOrMenu::BackColor(w.cmdClaimSlip).name().toUpper();
        }
        // Six shades from light to dark, then the same six back. The end shades appear twice in a
        // row at each turn: steps 6 and 7 are both #400000, steps 12 and 13 both #FFC0C0.
        QCOMPARE(discharge, (QStringList{"#FFC0C0", "#FF8080", "#FF0000", "#C00000", "#800000", "#400000", "#400000",
                                         "#800000", "#C00000", "#FF0000", "#FF8080", "#FFC0C0", "#FFC0C0"}));
        // The claim slip cycle runs the other way, from dark to light, and also repeats its end
        // shade at the turn, in steps 6 and 7.
        QCOMPARE(claim.mid(0, 7), (QStringList{"#004000", "#008000", "#00C000", "#00FF00", "#80FF80", "#C0FFC0",
                                               "#C0FFC0"}));
        // The shared step paints only the buttons that are shown.
        exec(QStringLiteral("INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, stationid) "
                            "VALUES ('A-1', 'LB', 'R1', 'DRA')"));
        // This check shows the communication button, so the shared step has one button to paint
        // while the laboratory button stays hidden and must keep its colour.
        w.tmrComm_Timer();
        const QColor labBefore = mdiOrMenu::BackColor(w.cmdLabHasResults);
        QStringList comm;
        for (int i = 0; i < 3; ++i) {
            w.tmrButton_Timer();
            comm << mdiOrMenu::BackColor(w.cmdCommunication).name().toUpper();
        }
        QCOMPARE(comm, (QStringList{"#FFFFC0", "#FFFF80", "#FFFF00"}));
        QCOMPARE(mdiOrMenu::BackColor(w.cmdLabHasResults), labBefore);
        // The instructions button flashes between the button face and light cyan.
        const QColor face = mdiOrMenu::BackColor(w.cmdDCRInstructionsMedicationSheet);
        w.tmrDCRInsMeds_Timer();
        QCOMPARE(mdiOrMenu::BackColor(w.cmdDCRInstructionsMedicationSheet), QColor(0xC0, 0xFF, 0xFF));
        w.tmrDCRInsMeds_Timer();
        QCOMPARE(mdiOrMenu::BackColor(w.cmdDCRInstructionsMedicationSheet), face);
    }

    // A tick that finds the server gone puts its alert away without a word
    // and without offering the sign-on, at every tick; once the nurse's own
    // next action signed on again, the next tick shows the alert again.
    void lostServerIsQuiet()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        exec(QStringLiteral("INSERT INTO billing.tbbillclaimslip (idnum, stationid) VALUES ('A-1', 'DRA')"));
        w.tmrChkClaimSlip_Timer();
        QVERIFY(w.AlertShown(w.cmdClaimSlip));
        MessageRecorder messages;
        // Asks for the server process behind the window's own connection. The admin connection
        // then ends that process, so the window loses its server while the test keeps its access.
        const int pid = core::Db().Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
        exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
        // Three different monitors tick on the dead connection. Events are processed after each
        // round so that anything queued, such as a delayed message or dialog, would appear while
        // the recorder is counting.
        for (int i = 0; i < 3; ++i) {
            w.tmrChkClaimSlip_Timer();
            w.tmrLabResults_Timer();
            w.tmrServerTime_Timer();
            QCoreApplication::processEvents();
        }
        QCOMPARE(messages.count(), 0);
        QVERIFY(!w.AlertShown(w.cmdClaimSlip));
        QVERIFY(core::IsLost(core::Db()));
        // Must be set up before the Open below, which brings up the modal sign-on and does not
        // return until that is answered.
        testing::whenModal<components::frmSignOn>([](components::frmSignOn *d) {
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        // Stands for the nurse's own next action. Unlike a monitor's tick, it does offer the
        // sign-on, and the connection works again afterwards.
        core::Db().Open(QStringLiteral("SELECT 1"));
        w.tmrChkClaimSlip_Timer();
        QVERIFY(w.AlertShown(w.cmdClaimSlip));
        QCOMPARE(messages.count(), 0);
        exec(QStringLiteral("DELETE FROM billing.tbbillclaimslip"));
    }

    // A failing check speaks up on its first failing tick and then stays silent until a tick has
    // succeeded. Only after that is a failure told again.
    void lastingFailureIsToldOnce()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        MessageRecorder messages;
        // Renaming the function that the check calls makes the query fail while the connection
        // stays up, so this is told as an error and not treated as a lost server. Renaming it back
        // repairs the check.
        auto rename = [](bool away) {
            exec(away ? QStringLiteral("ALTER FUNCTION station.sp_nurse_get_patient_claimslip(text) "
                                       "RENAME TO sp_nurse_get_patient_claimslip_gone")
                      : QStringLiteral("ALTER FUNCTION station.sp_nurse_get_patient_claimslip_gone(text) "
                                       "RENAME TO sp_nurse_get_patient_claimslip"));
        };
        rename(true);
        for (int i = 0; i < 3; ++i)
            w.tmrChkClaimSlip_Timer();
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        rename(false);
        // A good tick says nothing, but it ends the failure: the next rename is a new one and
        // brings the count to 2, again with one message for two ticks.
        w.tmrChkClaimSlip_Timer();
        QCOMPARE(messages.count(), 1);
        rename(true);
        w.tmrChkClaimSlip_Timer();
        w.tmrChkClaimSlip_Timer();
        QCOMPARE(messages.count(), 2);
        rename(false);
        w.tmrChkClaimSlip_Timer();  // recovered
        // A tick that comes while the check's own message is up does nothing.
        rename(true);
        int inner = -1;
        // The callback runs while the outer tick's message is still waiting for its answer, and
        // ticks the same check again inside it. The inner tick must add no message, so inner goes
        // from -1 to 0 and the total is 3.
        messages.answerWith([&](const core::MessageRecord &) {
            const int before = messages.count();
            w.tmrChkClaimSlip_Timer();
            inner = messages.count() - before;
            return int(core::vbOK);
        });
        w.tmrChkClaimSlip_Timer();
        QCOMPARE(inner, 0);
        QCOMPARE(messages.count(), 3);
        rename(false);
        // After all the failures the check must still work: a new row raises the alert without a
        // further message.
        exec(QStringLiteral("INSERT INTO billing.tbbillclaimslip (idnum, stationid) VALUES ('A-1', 'DRA')"));
        w.tmrChkClaimSlip_Timer();
        QVERIFY(w.AlertShown(w.cmdClaimSlip));
        QCOMPARE(messages.count(), 3);
    }

    void alertClicks()
    {
        exec(QStringLiteral("INSERT INTO billing.tbbillclaimslip (idnum, stationid) VALUES ('A-1', 'DRA')"));
        // Right 1 without right 4: enough for the claim slips, not for the discharges further
        // down.
        setRights(QStringLiteral("N01"), QStringLiteral("|1"));
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        w.tmrChkClaimSlip_Timer();
        MessageRecorder messages;
        // Not built yet: says so; the monitor checks again afterwards.
        exec(QStringLiteral("DELETE FROM billing.tbbillclaimslip"));
        w.cmdClaimSlip_Click();
        QCOMPARE(messages.texts(), QStringList{core::NotAvailableText()});
        // The claim slip window, once there, opens; the current admission is refreshed.
        int opened = 0;
        core::RegisterWindowOpener(QStringLiteral("frmClaimBillSLip"), [&] { ++opened; });
        // The blanks around the number are deliberate: the admission must be found as A-1 all the
        // same.
        core::CurrentIDNum = QStringLiteral(" A-1 ");
        w.cmdClaimSlip_Click();
        QCOMPARE(opened, 1);
        QCOMPARE(components::PatientSearch->Admission().IDNum, QStringLiteral("A-1"));
        core::CurrentIDNum.clear();
        // The opener registry is global and the lambda refers to the local counter, so it is
        // replaced with an empty one before that counter goes out of scope.
        core::RegisterWindowOpener(QStringLiteral("frmClaimBillSLip"), {});

        // Discharges need right 4.
        messages.clear();
        int discharged = 0;
        core::RegisterWindowOpener(QStringLiteral("frmDischargeComm"), [&] { ++discharged; });
        w.cmdDischarge_Click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Sorry, you have no user rights to discharge patients.")});
        // Loads genie for the double-click that follows. That click takes the same road as the
        // button and meets the same refusal: two messages, no window, and the monitor still
        // running.
        w.Timer1_Timer();
        w.Agent1_DblClick(QStringLiteral("genie"));
        QCOMPARE(messages.count(), 2);
        QCOMPARE(discharged, 0);
        QVERIFY(w.tmrChkDischarge->isActive());
        // The rights change while the window is open, and the very next double-click goes by them
        // without a new sign-on.
        setRights(QStringLiteral("N01"), QStringLiteral("|1|4"));
        w.Agent1_DblClick(QStringLiteral("genie"));
        QCOMPARE(discharged, 1);
        QVERIFY(w.tmrChkDischarge->isActive());
        QCOMPARE(messages.count(), 2);
        core::RegisterWindowOpener(QStringLiteral("frmDischargeComm"), {});

        // The laboratory list is not modal: its monitor runs on.
        w.cmdLabHasResults_Click();
        QVERIFY(w.tmrLabResults->isActive());
        QCOMPARE(messages.last().text, core::NotAvailableText());

        // The discharge instructions alert opens the sheet for the station's
        // list, whatever the chart left behind.
        core::DCRSheetFromChart = true;
        QList<bool> fromChart;
        // Either sheet may be the one the site uses, so both names get the same opener. The
        // expected list has one entry, which also shows that only one of them opened.
        for (const char *sheet : {"frmDCRInstructionMedicationSheet", "frmDCRInstructionMedicationSheetNew"})
            core::RegisterWindowOpener(QString::fromLatin1(sheet), [&] { fromChart << core::DCRSheetFromChart; });
        w.cmdDCRInstructionsMedicationSheet_Click();
        QCOMPARE(fromChart, QList<bool>{false});
        for (const char *sheet : {"frmDCRInstructionMedicationSheet", "frmDCRInstructionMedicationSheetNew"})
            core::RegisterWindowOpener(QString::fromLatin1(sheet), {});
    }

    // The notice list is not built: its command is offered all the same, says
    // so, and starts the notice monitor, which tells of open notices from then
    // on, every 60 seconds.
    void listDischargeNoticesStartsTheMonitorWithoutItsWindow()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        exec(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('A-1', 'P')"));
        // Activation alone does not start the notice monitor, even with an open notice waiting.
        w.MDIForm_Activate();
        QVERIFY(!w.tmrNotice->isActive());
        QAction *list = w.Command(QStringLiteral("mnuListDischargeNotice"));
        QVERIFY(list->isEnabled());
        MessageRecorder messages;
        list->trigger();
        QCOMPARE(messages.texts(), QStringList{core::NotAvailableText()});
        QVERIFY(w.tmrNotice->isActive());
        QCOMPARE(w.tmrNotice->interval(), 60000);
        const QString told = QStringLiteral("You have discharge notice.");
        // Spoken once already, though no tick was called: the command makes a first check itself
        // after its message.
        QCOMPARE(w.merlin()->SpokenTexts(), QStringList{told});
        QVERIFY(w.merlin()->isVisible());
        // The next tick, a minute later, tells again while the notice is open.
        w.tmrNotice_Timer();
        QCOMPARE(w.merlin()->SpokenTexts(), (QStringList{told, told}));
        QVERIFY(w.tmrNotice->isActive());
        // Clearing the notice hides merlin but leaves the timer running, so a later notice would
        // still be told.
        exec(QStringLiteral("UPDATE station.tbnursedischargenotice SET cleardate = localtimestamp"));
        w.tmrNotice_Timer();
        QVERIFY(!w.merlin()->isVisible());
        QVERIFY(w.tmrNotice->isActive());
        QCOMPARE(messages.count(), 1);
    }

    // The monitor counts every notice not cleared, whatever its status or
    // station; a cleared one keeps its status and counts no more.
    void theNoticeCountIsOfUnclearedNotices()
    {
        clearMonitorRows();
        // Asks the stored function directly, without a window, so the counting rule is tested
        // apart from the monitor.
        const auto count = [] {
            return TestDatabase::admin()
                .Open(QStringLiteral("SELECT reccount FROM station.spdrav_loaddischargenoticecount()"))
                .Fields(0)
                .value()
                .toInt();
        };
        QCOMPARE(count(), 0);
        // Five notices with five different statuses and mixed stations, one of them NULL. A filter
        // on either column would bring the count below 5.
        exec(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, stationid) VALUES "
                            "('N-S', 'S', 'DRA'), ('N-F', 'F', 'DRAV'), ('N-P', 'P', 'OTHER'), ('N-R', 'R', NULL), "
                            "('N-Y', 'Y', 'DRA')"));
        QCOMPARE(count(), 5);
        exec(QStringLiteral("UPDATE station.tbnursedischargenotice SET cleardate = localtimestamp, clearedby = 'N01' "
                            "WHERE idnum IN ('N-F', 'N-P')"));
        QCOMPARE(count(), 3);
        // Reads the statuses of the two cleared rows in the order N-F, N-P. The result F,P shows
        // that clearing sets the date and leaves recordstatus alone.
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT string_agg(recordstatus, ',' ORDER BY idnum) FROM "
                                          "station.tbnursedischargenotice WHERE cleardate IS NOT NULL"))
                     .Fields(0)
                     .text(),
                 QStringLiteral("F,P"));
        clearMonitorRows();
    }

    void dischargeNotices()
    {
        mdiOrMenu w;
        QVERIFY(start(w, m_now));
        // One open and one cleared notice: only A-1 is a reason to speak.
        exec(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, cleardate) VALUES "
                            "('A-1', 'P', NULL), ('A-2', 'F', localtimestamp)"));
        // The tick sets its own timer going at 60 seconds, so the monitor runs from here without
        // the menu command.
        w.tmrNotice_Timer();
        QVERIFY(w.tmrNotice->isActive());
        QCOMPARE(w.tmrNotice->interval(), 60000);
        QCOMPARE(w.merlin()->SpokenTexts(), QStringList{QStringLiteral("You have discharge notice.")});
        QVERIFY(w.merlin()->isVisible());

        // The list, with a notice chosen, leads to its clearance.
        QStringList opened;
        // Plays the part of the list window. While it is open the monitor must be stopped, and it
        // leaves the chosen notice in DischargeNoticeResult, which is read once the opener
        // returns.
        core::RegisterWindowOpener(QStringLiteral("frmDischargeNotice"), [&] {
            opened << QStringLiteral("notice");
            QVERIFY(!w.tmrNotice->isActive());
            mainwindow::DischargeNoticeResult = {true, QStringLiteral("A-1")};
        });
        // Records the number it was opened for and clears the notice, so the check made afterwards
        // finds none and merlin is hidden.
        core::RegisterWindowOpener(QStringLiteral("frmClearPatient"), [&] {
            opened << mainwindow::DischargeNoticeResult.IdNum;
            exec(QStringLiteral("UPDATE station.tbnursedischargenotice SET cleardate = localtimestamp"));
        });
        w.MDIForm_Activate();
        w.Command(QStringLiteral("mnuListDischargeNotice"))->trigger();
        QCOMPARE(opened, (QStringList{"notice", "A-1"}));
        QVERIFY(w.tmrNotice->isActive());
        QVERIFY(!w.merlin()->isVisible());
        // Closed without a choice: no clearance; a double-click on merlin is the same road.
        opened.clear();
        // This opener does not touch DischargeNoticeResult. The choice of A-1 from the first round
        // must not carry over, or the clearance would open again and add a second entry.
        core::RegisterWindowOpener(QStringLiteral("frmDischargeNotice"), [&] { opened << QStringLiteral("notice"); });
        w.Agent1_DblClick(QStringLiteral("merlin"));
        QCOMPARE(opened, QStringList{QStringLiteral("notice")});
        QVERIFY(w.tmrNotice->isActive());
        core::RegisterWindowOpener(QStringLiteral("frmDischargeNotice"), {});
        core::RegisterWindowOpener(QStringLiteral("frmClearPatient"), {});
    }
};

// Supplies main() with the application object and runs the slots above. The .moc include after it
// is needed because the Q_OBJECT class is declared in a source file instead of a header.
QTEST_MAIN(tst_MainWindowMonitors)
#include "tst_mainwindow_monitors.moc"
