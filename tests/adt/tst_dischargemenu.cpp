// The discharge from the chart against the real server: the roads from the
// chart, the window's opening by site and rights, the checks of the save in
// their order, the 24-hour PhilHealth rule and its F2 override with its
// station-log rows, the reasons stored and read back, and the one transaction
// of the discharge with its failures.

#include "AdtTestTools.h"
#include "adt/DischargeDetails.h"
#include "adt/Registrations.h"
#include "adt/frmDischargeMenu.h"
#include "chart/ChartRoads.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"
#include "ui/CaptionFit.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using adt::frmDischargeMenu;
using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

const QString kId = QStringLiteral("O-1");
// The admission and the pinned server clock lie 50 hours apart, so a stay counts as more than 24
// hours unless a test moves the clock back, as the PhilHealth ones do to 11:00 of the first day.
const QDateTime kAdmitted(QDate(2024, 5, 1), QTime(8, 0));
const QDateTime kServer(QDate(2024, 5, 3), QTime(10, 0));
const QString kStayRule =
    QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired.");
const QString kNoNotice = QStringLiteral(
    "You are not allowed to discharge this patient. Please process/send first the Discharge Order to Billing Dept.");
const QString kNotPrinted = QStringLiteral(
    "You are not allowed to discharge this patient. Wait for the Billing to print the Processing Sheet.");
const QString kNoRight = QStringLiteral("Sorry, you have no user rights to discharge patients.");
// The space before the full stop belongs to the text. The recorded messages are compared whole, so
// these constants must match the window's wording to the character.
const QString kSuccess = QStringLiteral("Patient Successfully Discharged .");
const QString kProceed = QStringLiteral("The Patient is about to be discharged. Do you want to proceed?");
// The log row carries this text followed by ALLOWED or DENIED, so the trailing space matters.
const QString kOverrideLog = QStringLiteral("ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ");

// concat_ws skips NULLs, so an admission not yet discharged gives an empty string and a partly
// filled one gives fewer fields, not empty ones. With only dcrdate and dischargedby set, the
// result is "2024-05-02 09:00:00|C01".
QString admissionRow()
{
    return one(QStringLiteral("SELECT concat_ws('|', dcrdate, resultid, dispositionid, dischargedby, dcrroomid, "
                              "dcrdoctorid) FROM patient_data.tbpatient WHERE idnum = 'O-1'"));
}

// An open row reads "A" alone because a NULL closedby is skipped, so comparing with "A" also
// proves that nobody closed the room. init() inserts the row without a status, so the "A" is
// supplied by the table.
QString maintainedRoomStatus()
{
    return one(QStringLiteral("SELECT concat_ws('|', recordstatus, closedby) FROM station.tbnursemaintainedroom "
                              "WHERE idnum = 'O-1'"));
}

// The rows are not narrowed to one patient, so an override logged under a wrong idnum would show
// up too. The coalesce keeps the place of a missing user: a denial without one reads
// "...DENIED||DRA", where concat_ws would otherwise drop the field. Under the pinned clock several
// rows can share one transdate, hence the second sort key.
QStringList overrideLogs()
{
    QStringList rows;
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', idnum, remarks, coalesce(userid, ''), stationid) FROM station.tbstationlogs "
        "WHERE remarks LIKE 'ALLOW DISCHARGE PHIC%' ORDER BY transdate, remarks"));
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

// A QVERIFY or QCOMPARE that fails inside the lambda passed to this returns from the lambda only.
// The failure is recorded, but the test function goes on with the lines after the call.
const auto inWindow = inDischargeMenu;

// Clicks the options as a user would; -1 leaves that group untouched. The disposition goes first
// because it can change the result: disposition 3 checks result 3 by itself, and moving from it to
// disposition 1 leaves no result checked. The indexes count from 0 while the stored ids count from
// 1, so pick(w, 1, 4) ends as resultid 2 and dispositionid 5.
void pick(frmDischargeMenu *w, int result, int disposition)
{
    if (disposition >= 0)
        testing::click(w->optDisposition[disposition]);
    if (result >= 0)
        testing::click(w->optResults[result]);
}

} // namespace

// Each test starts from the rows, rights and clock that init() lays down, drives the window from
// inside a lambda, and afterwards compares the messages shown with what the tables hold. A refusal
// is proved from both sides: the expected text appeared and the admission and the maintained room
// stayed as they were.
class tst_dischargemenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void roadsOpenTheWindow();
    void bothTabsShowWhole();
    void opensByRightsAndSite_data();
    void opensByRightsAndSite();
    void checksRefuseInTheirOrder_data();
    void checksRefuseInTheirOrder();
    void diedOnlyThroughAutopsied();
    void hamaDischargeStoresItsReason();
    void transferToAnUnlistedHospital();
    void transferToAListedHospitalThroughTheSearch();
    void reasonWriteFailingUndoesTheDischarge();
    void validatedUserWithoutTheRight();
    void dischargedMeanwhileElsewhere();
    void overrideDeniedWritesItsRow();
    void overrideGrantedWaivesTheRule();
    void overrideByAUserWithoutTheRight();
    void pastedReasonIsStoredWhole();
    void dischargeDateRange_data();
    void dischargeDateRange();
};

// Runs once for the suite. The font and the caption fitting are set before a window is shown, so
// the layout audit measures the captions as fitted. N02 gets no right 4, the one for discharging,
// and serves as the user who validates correctly but may not discharge. init() does not reset N02,
// so a test that changes those rights would affect the later ones.
void tst_dischargemenu::initTestCase()
{
    ui::UseStationFont();
    ui::FitCaptionsOnShow(qApp);
    QVERIFY(setUpChartSession());
    adt::RegisterAdtWindows();
    addOrderingPatients();
    addSecondNurse();
    setRights(QStringLiteral("N02"), QStringLiteral("|1|5"));
}

// Puts back whatever a test may have changed, so the tests do not depend on their order. The old
// chart is closed first and the new one opened last, when the rows, the rights and the clock are
// in place.
void tst_dischargemenu::init()
{
    closeChart();
    setRights(QStringLiteral("N01"), QStringLiteral("|1|4|5"));
    setSite(QStringLiteral("BXO"));
    // A global of the process that outlives the window and the chart; left on by an override test,
    // it would bring the 24-hour rule into the next one.
    modSettings::PHICOneDay = false;
    for (const char *key : {"AskForHAMADetails", "AskForReasonTransfer", "DisableRoomTransferNotice"})
        setParameter(QString::fromLatin1(key), false);
    // The OLD values are markers: a later comparison can tell a field that was kept from one that
    // was overwritten or emptied. hospid H1 names a listed hospital that differs from 'OLD PLACE',
    // which shows which of the two the window displays.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL, resultid = NULL, "
                                   "dispositionid = NULL, dischargedby = NULL, dcrroomid = NULL, dcrdoctorid = NULL, "
                                   "reasonreferredto = 'OLD REASON', referredto = 'OLD PLACE', hospid = 'H1' "
                                   "WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET hamareason = 'OLD HAMA' "
                                   "WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice"));
    // Status P is the one that lets a discharge pass the notice check. With S or F the window
    // answers that the Processing Sheet is not printed, and with no row that the order was not
    // sent.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) "
                                   "VALUES ('O-1', 'P')"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursemaintainedroom"));
    // An open maintained room, so that a discharge has something to close and a refused or undone
    // one something to leave open.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid) VALUES ('O-1', 'NICU-1')"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientphic"));
    testing::TestDatabase::pinServerTime(kServer);
    // When this fails, Qt Test skips the test function, so no test runs without its chart.
    QVERIFY(openChart(QStringLiteral("OH1"), kId));
}

// Called after a failed test as well, so a chart left behind by a test that returned early does
// not reach the next one.
void tst_dischargemenu::cleanup()
{
    closeChart();
    testing::TestDatabase::pinServerTime(QDateTime());
}

void tst_dischargemenu::roadsOpenTheWindow()
{
    MessageRecorder messages;
    QString caption;
    QVERIFY(inWindow([&](frmDischargeMenu *w) { caption = w->windowTitle() + '|' + w->txtADMDate->text() + ' ' +
                                                          w->txtADMTime->text(); }));
    QCOMPARE(caption, QStringLiteral("Discharges /Room Transfer|05/01/2024 08:00:00 AM"));

    bool opened = false;
    // The handler has to be in place before the key is sent: the key click returns only after the
    // modal window has closed, and the click on Cancel in here is what closes it. That is also why
    // "opened" can be checked straight after the key without waiting.
    whenModal<frmDischargeMenu>([&](frmDischargeMenu *w) {
        opened = true;
        testing::click(w->cmdOptions[1]);
    });
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart);
    chart->txtRoom->setFocus();
    QTest::keyClick(chart->txtRoom, Qt::Key_F8);
    QVERIFY(opened);
    // F8 could also be answered by the "not available" message, so its absence is checked besides
    // the window's opening.
    QVERIFY(!messages.texts().contains(core::NotAvailableText()));
    QVERIFY(frmFinal::Loaded());  // Cancel leaves the chart
}

void tst_dischargemenu::bothTabsShowWhole()
{
    MessageRecorder messages;
    QStringList findings;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        for (int tab : {0, 1}) {
            // The tab is clicked at the centre of its header, the way a user reaches it, and the
            // pending events are then processed so that the page is laid out before it is
            // measured.
            testing::click(w->SSTab1->tabBar(), w->SSTab1->tabBar()->tabRect(tab).center());
            QCoreApplication::processEvents();
            if (tab == 0) {
                testing::click(w->optDisposition[1]);  // the transfer's reason frame, the larger one
                QVERIFY(w->frReason->isVisible());
            }
            // With the variable set to a folder, each tab is saved there as tab0.png or tab1.png
            // for viewing; unset or empty, nothing is written.
            if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
                w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + QStringLiteral("/tab%1.png").arg(tab));
            for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmDischargeMenu")))
                findings << f.line();
        }
    }));
    // Comparing the lists rather than testing for emptiness lets a failure print the first finding
    // that differs.
    QCOMPARE(findings, QStringList());
}

// The site decides whether the discharge tab is visible, and rights 4 and 5 decide whether the
// discharge and the transfer tab are enabled. The window starts on tab 0 only when that tab is
// both visible and enabled, otherwise on tab 1, even if tab 1 is disabled, as in the last row. The
// site code is compared with its case, so "bxo" counts as another site.
void tst_dischargemenu::opensByRightsAndSite_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("rights");
    // visible/enabled of each tab, then the current tab.
    QTest::addColumn<QString>("tabs");
    QTest::newRow("BXO, both rights") << "BXO" << "|4|5" << "ve ve 0";
    QTest::newRow("BXO, discharge only") << "BXO" << "|4" << "ve v- 0";
    QTest::newRow("BXO, transfer only") << "BXO" << "|5" << "v- ve 1";
    QTest::newRow("another site") << "NUR" << "|4|5" << "-e ve 1";
    QTest::newRow("a site spelt otherwise") << "bxo" << "|4|5" << "-e ve 1";
    QTest::newRow("another site, discharge only") << "NUR" << "|4" << "-e v- 1";
}

void tst_dischargemenu::opensByRightsAndSite()
{
    QFETCH(QString, client);
    QFETCH(QString, rights);
    QFETCH(QString, tabs);
    // Site and rights change here after init() has opened the chart, so the expected tabs also
    // show that the values are not held over from the chart's opening.
    setSite(client);
    setRights(QStringLiteral("N01"), rights);
    MessageRecorder messages;
    QString seen;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        // Builds the same form as the data rows: two characters and a space for each tab, then the
        // current index. With right 4 alone at BXO this gives "ve " + "v- " + "0".
        for (int i = 0; i < 2; ++i)
            seen += QString(w->SSTab1->TabVisible(i) ? "v" : "-") + (w->SSTab1->isTabEnabled(i) ? "e" : "-") + ' ';
        seen += QString::number(w->SSTab1->Tab());
        QCOMPARE(w->txtOldRoom->text(), QStringLiteral("NUR-1"));
    }));
    QCOMPARE(seen, tabs);
}

// Each row breaks one condition and names the single message that must come. An empty setup keeps
// the printed notice of init(), so the save gets past the notice and reaches the later checks.
void tst_dischargemenu::checksRefuseInTheirOrder_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("phicOneDay");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("disposition");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("message");

    // The test cuts the setup at "; ", so no statement may contain that pair of characters itself.
    // The clock is moved to 11:00 on the admission day, three hours after 08:00 and well short of
    // 24.
    const QString phic = QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES ('O-1', "
                                        "'19-1'); SELECT set_config('nurse.pinned_now', '2024-05-01 11:00', false)");
    QTest::newRow("PhilHealth, three hours, discharged") << phic << true << "" << 0 << 0 << "" << kStayRule;
    // The rule holds for disposition 0 but not for a transfer. Deleting the notice makes the save
    // stop at the next check, and that message is the proof that the stay rule let it through. The
    // row after this one uses the same device with the setting off.
    QTest::newRow("PhilHealth, three hours, transferred: on to the notice")
        << phic + "; DELETE FROM station.tbnursedischargenotice" << true << "" << 0 << 1 << "" << kNoNotice;
    QTest::newRow("PhilHealth rule off") << phic + "; DELETE FROM station.tbnursedischargenotice" << false << ""
                                         << 0 << 0 << "" << kNoNotice;
    QTest::newRow("no notice") << "DELETE FROM station.tbnursedischargenotice" << false << "" << 0 << 0 << ""
                               << kNoNotice;
    QTest::newRow("notice not printed") << "UPDATE station.tbnursedischargenotice SET recordstatus = 'S'" << false
                                        << "" << 0 << 0 << "" << kNotPrinted;
    QTest::newRow("final notice only") << "UPDATE station.tbnursedischargenotice SET recordstatus = 'F'" << false
                                       << "" << 0 << 0 << "" << kNotPrinted;
    // A log book row whose recordstatus is NULL counts as pending.
    QTest::newRow("pending request")
        << "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, recordstatus) VALUES "
           "('P1', 'O-1', 'LB', 'CBC', NULL)"
        << false << "" << 0 << 0 << "" << QStringLiteral("Patient has pending request(s)! Can't discharge this patient.");
    QTest::newRow("no result") << "" << false << "" << -1 << 0 << ""
                               << QStringLiteral("Please choose discharge result for the patient.");
    QTest::newRow("no disposition") << "" << false << "" << 0 << -1 << ""
                                    << QStringLiteral("Please choose discharge disposition for the patient.");
    // The length is taken after trimming: the text has 11 characters with its blanks but only 7
    // without, and 8 are needed, as the accepted "abcdefgh" of hamaDischargeStoresItsReason shows.
    // Blanks alone count as no reason at all, which the next row covers with its own message.
    QTest::newRow("HAMA reason too short") << "" << false << "AskForHAMADetails" << 1 << 4 << "  abcdefg  "
                                           << QStringLiteral("Length of reason for DAMA/HAMA too short.");
    QTest::newRow("HAMA reason missing") << "" << false << "AskForHAMADetails" << 1 << 4 << "   "
                                         << QStringLiteral("Please provide reason for DAMA/HAMA.");
    QTest::newRow("transfer without the hospital") << "" << false << "AskForReasonTransfer" << 1 << 1
                                                   << "NEEDS NICU LEVEL III"
                                                   << QStringLiteral("Please provide where patient was transferred to.");
}

void tst_dischargemenu::checksRefuseInTheirOrder()
{
    QFETCH(QString, setup);
    QFETCH(bool, phicOneDay);
    QFETCH(QString, parameter);
    QFETCH(int, result);
    QFETCH(int, disposition);
    QFETCH(QString, reason);
    QFETCH(QString, message);
    for (const QString &statement : setup.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        // The third argument of set_config is false, so the setting lasts for the whole session,
        // but for that session only. Sent through admin() it would not move the clock of the
        // connection the window uses.
        if (statement.startsWith(QLatin1String("SELECT set_config")))
            core::Db().Execute(statement);  // the shared connection's own clock
        else
            admin().Execute(statement);
    }
    modSettings::PHICOneDay = phicOneDay;
    if (!parameter.isEmpty())
        setParameter(parameter, true);
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, result, disposition);
        // Only these two dispositions are used with a reason here. The frame opens filled with the
        // stored OLD texts, which would satisfy the reason checks, so it is emptied before the
        // row's own text is typed.
        if (disposition == 1 || disposition == 4) {
            w->frReason->ClearTexts();
            testing::type(w->frReason->txtReason, reason);
        }
        testing::click(w->cmdOptions[0]);
        QVERIFY(w->isVisible());
    }));
    // Exactly one message: the first check that fails ends the save, and the question whether to
    // proceed is never reached.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(admissionRow(), QString());
    QCOMPARE(maintainedRoomStatus(), QStringLiteral("A"));
}

// Result 3 follows the disposition and cannot be picked by hand. Clicking it alone does nothing,
// disposition 3 checks it, and while that holds a click on result 0 is refused. Changing to
// disposition 1 clears it without putting another result in its place, so the user has to choose
// again.
void tst_dischargemenu::diedOnlyThroughAutopsied()
{
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::click(w->optResults[3]);
        QVERIFY(!w->optResults[3]->isChecked());
        testing::click(w->optDisposition[3]);
        QVERIFY(w->optResults[3]->isChecked());
        testing::click(w->optResults[0]);
        QVERIFY(w->optResults[3]->isChecked());
        testing::click(w->optDisposition[1]);
        QVERIFY(!w->optResults[3]->isChecked());
        QVERIFY(!w->optResults[0]->isChecked());
        // The reason frame of the transfer, with what is stored.
        QVERIFY(w->frReason->isVisible());
        QCOMPARE(w->frReason->title(), QStringLiteral("Reason for Transfer"));
        QCOMPARE(w->frReason->txtReason->toPlainText(), QStringLiteral("OLD REASON"));
        // The name belongs to the stored hospid H1; the free text 'OLD PLACE' in referredto is not
        // shown while a listed hospital is set.
        QCOMPARE(w->frReason->txtTransferTo->text(), QStringLiteral("ST. LUKE'S MEDICAL CENTER"));
        // Blue while AskForReasonTransfer is off, as init() leaves it. With the setting on, the
        // frame turns red, as transferToAListedHospitalThroughTheSearch checks.
        QCOMPARE(w->frReason->ForeColor(), QColor(0x00, 0x00, 0xC0));
        // Closing the frame does not drop the reason's place: pctTransferred stays visible and
        // brings the frame back. Disposition 5 has no reason, so both disappear.
        testing::click(w->frReason->cmdCloseHama);
        QVERIFY(!w->frReason->isVisible());
        QVERIFY(w->pctTransferred->isVisible());
        testing::click(w->pctTransferred);
        QVERIFY(w->frReason->isVisible());
        testing::click(w->optDisposition[5]);
        QVERIFY(!w->frReason->isVisible());
        QVERIFY(!w->pctTransferred->isVisible());
        // No result chosen: the save asks for one.
        testing::click(w->cmdOptions[0]);
    }));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please choose discharge result for the patient.")});
}

void tst_dischargemenu::hamaDischargeStoresItsReason()
{
    setParameter(QStringLiteral("AskForHAMADetails"), true);
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    // The QPointer turns null when the chart is destroyed, so the end of the test can ask whether
    // the discharge closed it without touching a dead object.
    QPointer<frmFinal> chart = frmFinal::Loaded();
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 1, 4);
        QCOMPARE(w->frReason->title(), QStringLiteral("Reason for DAMA/HAMA"));
        QCOMPARE(w->frReason->ForeColor(), QColor(0xFF, 0x00, 0x00));
        QVERIFY(!w->frReason->txtTransferTo->isVisible());
        QCOMPARE(w->frReason->txtReason->toPlainText(), QStringLiteral("OLD HAMA"));
        w->frReason->txtReason->clear();
        testing::type(w->frReason->txtReason, QStringLiteral("abcdefgh"));
        testing::click(w->cmdOptions[0]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kSuccess}));
    QCOMPARE(answers.messages.last().title, core::AppTitle());
    QCOMPARE(answers.messages.last().icon, 0);
    // The date is the pinned server time, the ids are the chosen indexes 1 and 4 plus one, and N01
    // is the user who validated. The room NUR-1 is the patient's own, not the maintained NICU-1.
    QCOMPARE(admissionRow(), QStringLiteral("2024-05-03 10:00:00|2|5|N01|NUR-1|D75"));
    QCOMPARE(maintainedRoomStatus(), QStringLiteral("D|N01"));
    QCOMPARE(one("SELECT hamareason FROM patient_data.tbpatienthistory WHERE idnum = 'O-1'"), QStringLiteral("abcdefgh"));
    // A discharge of this kind empties the transfer fields left from before. Two bars mean three
    // empty strings; NULLs would be skipped by concat_ws and leave no bar.
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("||"));
    // The chart may be destroyed only after control returns to the event loop, so this waits for
    // it instead of checking once.
    QTRY_VERIFY(!chart);
}

// The reason and the hospital are stored although AskForReasonTransfer is off: the setting makes
// them compulsory but does not decide whether they are saved.
void tst_dischargemenu::transferToAnUnlistedHospital()
{
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 2, 1);
        w->frReason->txtReason->clear();
        w->frReason->txtTransferTo->clear();
        testing::type(w->frReason->txtReason, QStringLiteral("  NEEDS SURGERY  "));
        testing::type(w->frReason->txtTransferTo, QStringLiteral("St. Nowhere "));
        testing::click(w->cmdOptions[0]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kSuccess}));
    // The reason is stored trimmed, while the hospital's name keeps its trailing blank. A name
    // that is not in the list leaves hospid as an empty string, so the old H1 does not survive
    // beside the new name.
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid, dispositionid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("NEEDS SURGERY|St. Nowhere ||2"));
    // A transfer clears the DAMA/HAMA reason, just as a HAMA discharge clears the transfer fields.
    QCOMPARE(one("SELECT hamareason FROM patient_data.tbpatienthistory WHERE idnum = 'O-1'"), QString());
    QCOMPARE(adt::LoadTransferredTo(kId), QStringLiteral("St. Nowhere "));
    // The lookup accepts another case and a trailing blank in the id. An id that does not exist
    // gives an empty string, as the last comparison shows.
    QCOMPARE(adt::LoadReasonReferredTo(QStringLiteral("o-1 ")), QStringLiteral("NEEDS SURGERY"));
    QCOMPARE(adt::LoadHAMAReason(kId), QString());
    QCOMPARE(adt::LoadTransferredTo(QStringLiteral("NO-SUCH")), QString());
}

void tst_dischargemenu::transferToAListedHospitalThroughTheSearch()
{
    setParameter(QStringLiteral("AskForReasonTransfer"), true);
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 1, 1);
        QCOMPARE(w->frReason->ForeColor(), QColor(0xFF, 0x00, 0x00));
        w->frReason->txtTransferTo->clear();
        testing::type(w->frReason->txtTransferTo, QStringLiteral("st. jude"));
        // The search replaces the typed start of a name, in whatever case, with the listed name.
        // The save then stores that hospital's id H2 beside the text, which the typed name of the
        // unlisted test did not get.
        testing::click(w->frReason->cmdSearchHosp);
        QCOMPARE(w->frReason->txtTransferTo->text(), QStringLiteral("ST. JUDE HOSPITAL"));
        w->frReason->txtReason->clear();
        testing::type(w->frReason->txtReason, QStringLiteral("FOR CARDIAC WORK-UP"));
        testing::click(w->cmdOptions[0]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kSuccess}));
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("FOR CARDIAC WORK-UP|ST. JUDE HOSPITAL|H2"));
    QCOMPARE(adt::LoadTransferredTo(kId), QStringLiteral("ST. JUDE HOSPITAL"));
}

void tst_dischargemenu::reasonWriteFailingUndoesTheDischarge()
{
    // The reason write is the last of the transaction's writes.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.test_history_locked() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'history is locked'; END $$"));
    // The trigger raises before either an insert or an update, so the write fails whichever of the
    // two the save uses.
    admin().Execute(QStringLiteral("CREATE TRIGGER test_history_locked BEFORE INSERT OR UPDATE ON "
                                   "patient_data.tbpatienthistory FOR EACH ROW EXECUTE FUNCTION "
                                   "public.test_history_locked()"));
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QString kept;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 1, 4);
        w->frReason->txtReason->clear();
        testing::type(w->frReason->txtReason, QStringLiteral("LEFT AGAINST ADVICE"));
        testing::click(w->cmdOptions[0]);
        QVERIFY(w->isVisible());
        // Taken while the window is open, because its controls are needed. The numbers are filled
        // into the second literal before it is joined, so a percent sign in the typed text could
        // not be mistaken for a placeholder.
        kept = w->frReason->txtReason->toPlainText() + QStringLiteral("|%1|%2").arg(
                   int(w->optDisposition[4]->isChecked())).arg(int(w->optResults[1]->isChecked()));
    }));
    // Dropped before the comparisons, since a failing one returns from the function at once. A
    // trigger left behind would break the history update in init() and with it the tests that
    // follow.
    admin().Execute(QStringLiteral("DROP TRIGGER test_history_locked ON patient_data.tbpatienthistory"));
    QCOMPARE(answers.messages.count(), 2);
    // The server's own error text is appended to the window's, after two blanks.
    QCOMPARE(answers.messages.last().text, QStringLiteral("Error While Discharging Patient  history is locked"));
    QCOMPARE(answers.messages.last().title, QStringLiteral("Warning"));
    QCOMPARE(answers.messages.last().buttons, int(core::vbOKOnly));
    QCOMPARE(kept, QStringLiteral("LEFT AGAINST ADVICE|1|1"));
    // The admission, the room and the old reasons are all as before, so the writes that had
    // already succeeded were rolled back with the failed one. The entries stay in the window for
    // another try.
    QCOMPARE(admissionRow(), QString());
    QCOMPARE(maintainedRoomStatus(), QStringLiteral("A"));
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("OLD REASON|OLD PLACE|H1"));
    QVERIFY(frmFinal::Loaded());
}

// The right is checked on the user who validates, not on the one whose rights opened the window:
// N01 may discharge, N02 may not. The refusal comes before the question whether to proceed.
void tst_dischargemenu::validatedUserWithoutTheRight()
{
    Answers answers;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    QPointer<frmFinal> chart = frmFinal::Loaded();
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 0, 0);
        testing::click(w->cmdOptions[0]);
        QVERIFY(w->isVisible());
    }));
    QCOMPARE(answers.messages.texts(), QStringList{kNoRight});
    QCOMPARE(answers.messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(admissionRow(), QString());
    QCOMPARE(maintainedRoomStatus(), QStringLiteral("A"));
    QVERIFY(chart);
}

void tst_dischargemenu::dischargedMeanwhileElsewhere()
{
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 0, 0);
        // Changed after the window has opened, so the window still works from an undischarged
        // admission. The question is asked as usual, and only the save itself finds that there is
        // nothing left to discharge; the other discharge's date and user stay, and the room is not
        // closed.
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = '2024-05-02 09:00', "
                                       "dischargedby = 'C01' WHERE idnum = 'O-1'"));
        testing::click(w->cmdOptions[0]);
        QVERIFY(w->isVisible());
        QVERIFY(!w->Finished());
    }));
    QCOMPARE(answers.messages.texts(),
             (QStringList{kProceed, QStringLiteral("Patient was not discharged. The admission is not found or is "
                                                   "already discharged.")}));
    QCOMPARE(answers.messages.last().icon, int(core::vbExclamation));
    QCOMPARE(admissionRow(), QStringLiteral("2024-05-02 09:00:00|C01"));
    QCOMPARE(maintainedRoomStatus(), QStringLiteral("A"));
    QVERIFY(frmFinal::Loaded());
}

void tst_dischargemenu::overrideDeniedWritesItsRow()
{
    modSettings::PHICOneDay = true;
    MessageRecorder messages;
    // Empty answers yield no validated user. The attempt is logged all the same, with an empty
    // user field, and no message is shown.
    validateAs(QString(), QString());
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QTest::keyClick(w->cmdOptions[0], Qt::Key_F2);
        QVERIFY(!w->PHICOverride());
    }));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(overrideLogs(), QStringList{"O-1|" + kOverrideLog + "DENIED||DRA"});
}

void tst_dischargemenu::overrideGrantedWaivesTheRule()
{
    modSettings::PHICOneDay = true;
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES ('O-1', '19-1')"));
    testing::TestDatabase::pinServerTime(kAdmitted.addSecs(3 * 3600));
    Answers answers;
    bool overrideSet = false;
    // The validation for the save is prepared only at this question, because the first prepared
    // one is used up by F2 itself. "Yes" has to be given explicitly: the box has its second
    // button, No, as the default. The other messages get their default answers.
    answers.messages.answerWith([&](const core::MessageRecord &r) {
        if (r.title == QLatin1String("Important Message")) {
            overrideSet = true;
            // The save asks for the validation again.
            validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
            return int(core::vbYes);
        }
        return core::DefaultAnswer(r.style);
    });
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 0, 0);
        // Without the override the rule holds.
        testing::click(w->cmdOptions[0]);
        QCOMPARE(answers.messages.texts(), QStringList{kStayRule});
        validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        // Nothing clicks the save after this. Once the question is answered with Yes, F2 itself
        // goes on to discharge the patient, which gives four messages in all: the stay rule from
        // the first click, the override question, the question to proceed and the success.
        QTest::keyClick(w->cmdOptions[0], Qt::Key_F2);
    }));
    QVERIFY(overrideSet);
    QCOMPARE(answers.messages.texts().size(), 4);
    QCOMPARE(answers.messages.messages().at(1).title, QStringLiteral("Important Message"));
    QCOMPARE(answers.messages.messages().at(1).style,
             int(core::vbYesNo | core::vbExclamation | core::vbDefaultButton2));
    QCOMPARE(answers.messages.texts().mid(2), (QStringList{kProceed, kSuccess}));
    QCOMPARE(overrideLogs(), QStringList{"O-1|" + kOverrideLog + "ALLOWED|N01|DRA"});
    QCOMPARE(admissionRow(), QStringLiteral("2024-05-01 11:00:00|1|1|N01|NUR-1|D75"));
}

void tst_dischargemenu::overrideByAUserWithoutTheRight()
{
    modSettings::PHICOneDay = true;
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QTest::keyClick(w->cmdOptions[0], Qt::Key_F2);
        QVERIFY(!w->PHICOverride());
    }));
    QCOMPARE(messages.texts(), QStringList{kNoRight});
    // Unlike a validation without a user, this denial names who tried, N02, and the user is told
    // why.
    QCOMPARE(overrideLogs(), QStringList{"O-1|" + kOverrideLog + "DENIED|N02|DRA"});

    // Without the setting F2 does nothing at all.
    modSettings::PHICOneDay = false;
    messages.clear();
    // No validation is prepared because none should be asked for. The log still holds just the one
    // row from the first half of the test.
    QVERIFY(inWindow([&](frmDischargeMenu *w) { QTest::keyClick(w->cmdOptions[0], Qt::Key_F2); }));
    QCOMPARE(overrideLogs().size(), 1);
    QCOMPARE(messages.count(), 0);
}

void tst_dischargemenu::pastedReasonIsStoredWhole()
{
    // The phrase has 34 characters, so 60 repeats give 2040, cut to 2000. It carries an apostrophe
    // and a percent sign, which must reach the table unchanged.
    const QString reason = QStringLiteral("Parents' decision, 100% informed; ").repeated(60).left(2000);
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        pick(w, 1, 4);
        QPlainTextEdit *box = w->frReason->txtReason;
        box->clear();
        testing::type(box, QStringLiteral("it's"));
        // A typed apostrophe is dropped by the box, but a pasted one is kept. The text therefore
        // goes in through the clipboard, and the save has to cope with quotes in it.
        QCOMPARE(box->toPlainText(), QStringLiteral("its"));
        box->clear();
        QApplication::clipboard()->setText(reason);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText().size(), 2000);
        testing::click(w->cmdOptions[0]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kSuccess}));
    QCOMPARE(one("SELECT hamareason FROM patient_data.tbpatienthistory WHERE idnum = 'O-1'"), reason.trimmed());
}

// Both ends of the range are allowed: the admission's second and the server's current second.
// Milliseconds do not count, so 10:00:00.999 still passes as 10:00:00, while 10:00:01 is already
// in the future.
void tst_dischargemenu::dischargeDateRange_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<bool>("valid");
    QTest::newRow("the admission itself") << kAdmitted << true;
    QTest::newRow("a second before the admission") << kAdmitted.addSecs(-1) << false;
    QTest::newRow("the server's time") << kServer << true;
    QTest::newRow("a second after the server's time") << kServer.addSecs(1) << false;
    QTest::newRow("milliseconds past the server's second") << kServer.addMSecs(999) << true;
}

void tst_dischargemenu::dischargeDateRange()
{
    QFETCH(QDateTime, when);
    QFETCH(bool, valid);
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QCOMPARE(adt::IsValidDischargeDate(when), valid);
        // The picker holds only what the check accepts.
        w->dtpDCR[0]->setDateTime(when);
        QVERIFY(adt::IsValidDischargeDate(w->dtpDCR[0]->dateTime()));
        // A valid time is held with its milliseconds cut off: 10:00:00.999 less 999 ms is
        // 10:00:00. An invalid one must not be held, so the same comparison has to come out false.
        QCOMPARE(w->dtpDCR[0]->dateTime() == when.addMSecs(-when.time().msec()), valid);
    }));
}

// The tests of the doctors window, the room transfer, the maintained-room
// windows, the newborn windows, the station discharge list and the notices
// and claim slips share this executable.
int RunDoctorsTests(int argc, char **argv);
int RunRoomTransferTests(int argc, char **argv);
int RunMaintainedRoomTests(int argc, char **argv);
int RunNewBornTests(int argc, char **argv);
int RunNewBornRequestsTests(int argc, char **argv);
int RunStationDischargeTests(int argc, char **argv);
int RunClearanceTests(int argc, char **argv);

// Written out instead of using QTEST_MAIN because several suites run in one process under one
// QApplication.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Points are converted at a fixed 96 dpi, so caption widths do not vary with the dpi the
    // screen reports.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The braces end this suite's object before the next suite starts.
        tst_dischargemenu discharge;
        status = QTest::qExec(&discharge, argc, argv);
    }
    // Every suite runs even when an earlier one failed. The results are joined with OR, so the
    // exit code is 0 only if all are 0; it is no count of failures, as 1 and 3 together give 3.
    status |= RunDoctorsTests(argc, argv);
    status |= RunRoomTransferTests(argc, argv);
    status |= RunMaintainedRoomTests(argc, argv);
    status |= RunNewBornTests(argc, argv);
    status |= RunNewBornRequestsTests(argc, argv);
    status |= RunStationDischargeTests(argc, argv);
    return status | RunClearanceTests(argc, argv);
}

#include "tst_dischargemenu.moc"
