// The room transfer from the chart against the real server: the new room's
// checks (same room, higher rate, pending requests within and across
// stations), the direct move at an additional bed with its row, the chart and
// the room-transfer report, the request mode, the open tank, the maintained
// room with its close in the move's transaction, the transfer time and the
// validated user's right.

#include "AdtTestTools.h"
#include "adt/frmDischargeMenu.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "reports/ReportReadBack.h"
#include "reports/modReports.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using adt::frmDischargeMenu;
using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

// The admission moved by these tests. The SQL in init and in the single tests repeats the id
// literally, so both have to be changed together.
const QString kId = QStringLiteral("RT-1");
// The server's clock is fixed at this moment, so the stored times and the report can be compared
// exactly. It lies two days after the admission, which puts any time on this day later than the
// admission.
const QDateTime kServer(QDate(2024, 5, 3), QTime(10, 0));
// These texts are compared character by character with what the program shows, including the mixed
// apostrophes, the "\n\r" order and the blank before the full stop in the time message. Tidying
// one here would make its tests fail.
const QString kSameRoom = QStringLiteral("Invalid entry. Old room is the same with the new room.");
const QString kHigherRate = QStringLiteral("You can't transfer this patient to other room at this time.") +
                            QStringLiteral("\n\r \n\r") +
                            QStringLiteral("Please call BILLING Department for approval of Room Transfer.");
const QString kOtherStations =
    QStringLiteral("You can`t transfer this patient to other stations at this time. There are still pending "
                   "requests.\n\r \n\rPlease verify to the department(s) concerned to process your pending "
                   "request(s).");
const QString kPending = QStringLiteral("Patient can't be transferred at this time. There are still pending requests.");
const QString kTank = QStringLiteral("You can't transfer patient right now, please turn-off the tank first.");
const QString kBadTime = QStringLiteral("Invalid Transfer Time .");
const QString kNoRight = QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.");

// The two blanks before "to" belong to the expected text.
QString confirmation(const QString &room)
{
    return QStringLiteral("Are you sure you want to transfer this patient  to Room ") + room;
}

QString moved(const QString &room)
{
    return QStringLiteral("Patient successfully transfered to ") + room + QStringLiteral(".");
}

// The admission's room and station.
QString admissionPlace()
{
    // Gives room and station code, for example 201|DRA before a move and 305|PED after it.
    return one(QStringLiteral("SELECT concat_ws('|', roomid, stationid) FROM patient_data.tbpatient WHERE idnum = ?"),
               {kId});
}

// The admission's room transfer rows, oldest first.
QStringList transferRows()
{
    // One string per row: status, old room, new room, request time, transfer time, user, rate,
    // notice flag and station. The transfer time and the station can be null and are shown as '-',
    // because concat_ws would otherwise skip them and shift the fields after them.
    QStringList rows;
    core::Recordset rs = admin().Open(
        QStringLiteral("SELECT concat_ws('|', recordstatus, fromroomid, roomid, to_char(requestdate, "
                       "'YYYY-MM-DD HH24:MI:SS'), coalesce(to_char(transferdate, 'YYYY-MM-DD HH24:MI:SS'), '-'), "
                       "userid, roomrate::numeric(18,2), noticeflag, coalesce(stationid, '-')) "
                       "FROM station.tbroomtransferrequest WHERE idnum = ? ORDER BY requestid"),
        {kId});
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

// Room, status and closing user of the newest row: 305|A|- while it is open, 305|R|N01 after the
// move has closed it.
QString maintainedRoom()
{
    return one(QStringLiteral("SELECT concat_ws('|', roomid, recordstatus, coalesce(closedby, '-')) "
                              "FROM station.tbnursemaintainedroom WHERE idnum = ? ORDER BY id DESC LIMIT 1"),
               {kId});
}

const auto inWindow = inDischargeMenu;

// The nurse types the new room and clicks "&Save New Room"; true when the
// window stayed open.
bool saveStaysOpen(const QString &room)
{
    // The result is false both when the window closed and when it was never opened, so the helper
    // fits only tests that expect a refusal. The room is looked up by Enter before Save is
    // clicked, which keeps the checks made on Enter apart from those of Save.
    bool open = false;
    const bool opened = inWindow([&](frmDischargeMenu *w) {
        testing::typeEnter(w->txtNewRoom, room);
        testing::click(w->cmdTransfer[0]);
        open = w->isVisible();
    });
    return opened && open;
}

// The request is stored with a null status, and the tests count on it being taken as pending. The
// next init deletes it.
void addPendingRequest()
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                                   "description, recordstatus) VALUES ('RTQ-1', 'RT-1', 'LB', 'CBC', "
                                   "'COMPLETE BLOOD COUNT', NULL)"));
}

} // namespace

// Qt Test calls init and cleanup around every test and data row. The database rows, the switches
// in modSettings, the pinned server time and the open chart are shared state, so init rebuilds all
// of them in a fixed order and each test then alters only what it needs before it opens the
// window.
class tst_roomtransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void sameRoomIsRefused_data();
    void sameRoomIsRefused();
    void higherRateNeedsBilling_data();
    void higherRateNeedsBilling();
    void pendingRequests_data();
    void pendingRequests();
    void directTransferAtAnAdditionalBed();
    void requestMode();
    void openTankStopsOnlyTheDirectTransfer();
    void maintainedRoomIsTheOnlyWay();
    void failingMaintainedRoomCloseUndoesTheMove();
    void transferTime_data();
    void transferTime();
    void leavingTheTimeForClose();
    void validatedUserWithoutTheRight();
    void cancelledValidationWritesNothing();
};

void tst_roomtransfer::initTestCase()
{
    QVERIFY(setUpAdtSession());
    addRoomsOfTwoStations();
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate) VALUES ('RTH1', 'SANTOS', 'BABY GIRL', 'LIM', 'F', '2024-05-01')"));
    // The admission time of 08:00 is the lower limit that transferTime tests to the second, and
    // room 201 with station DRA is the starting place that init restores.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES ('RT-1', 'RTH1', '2024-05-01 08:00', '201', 'RTH1', 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('RT-1')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) "
                                   "VALUES ('RT-1', 'JAUNDICE')"));
    // The second nurse, N02, is needed for the test in which the validating user has other rights
    // than N01.
    addSecondNurse();
}

void tst_roomtransfer::init()
{
    // A chart still open would hold the place from before the rows are reset, so it is closed
    // first and opened again as the last step.
    closeChart();
    setSite(QStringLiteral("NUR"));
    // Rights are stored per user and changed by tests, so N01's are written anew each time.
    setRights(QStringLiteral("N01"), QStringLiteral("|1|5"));
    setParameter(QStringLiteral("DisableRoomTransferNotice"), false);
    // These switches are globals that outlast a test. A test sets the ones it needs after init,
    // and always before it opens the window.
    modSettings::IsValidateRoomTransfer = false;
    modSettings::IsAllowRoomTransferWithPendingRequest = false;
    modSettings::isallowopenclosetank = false;
    // Undoes a move made by the previous test, so that each one starts from room 201.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET roomid = '201', stationid = 'DRA', "
                                   "dcrdate = NULL WHERE idnum = 'RT-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbroomtransferrequest WHERE idnum = 'RT-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = 'RT-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursemaintainedroom WHERE idnum = 'RT-1'"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbopenclosetank WHERE idnum = 'RT-1'"));
    // The clock is pinned before the chart and the window are opened, because the window takes its
    // transfer time from the server.
    testing::TestDatabase::pinServerTime(kServer);
    // Comes last, as the chart has to load the reset rows. If it fails, the test itself is not
    // run.
    QVERIFY(openChart(QStringLiteral("RTH1"), kId));
}

void tst_roomtransfer::cleanup()
{
    closeChart();
    // A null date and time lifts the pin, so later tests get the running clock again.
    testing::TestDatabase::pinServerTime(QDateTime());
}

void tst_roomtransfer::cleanupTestCase()
{
    // The switches are shared by the whole program and would otherwise carry over into test
    // classes run afterwards.
    modSettings::IsValidateRoomTransfer = false;
    modSettings::IsAllowRoomTransferWithPendingRequest = false;
    modSettings::isallowopenclosetank = false;
}

void tst_roomtransfer::sameRoomIsRefused_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("Enter in the box") << false;
    // The two ways differ in their end: Enter gives the message and leaves the window open, Save
    // gives the same message and closes it without moving anyone.
    QTest::newRow("Save New Room: the window closes") << true;
}

void tst_roomtransfer::sameRoomIsRefused()
{
    QFETCH(bool, save);
    MessageRecorder messages;
    bool closed = false;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QCOMPARE(w->txtOldRoom->text(), QStringLiteral("201"));
        QCOMPARE(w->txtOldStation->text(), QStringLiteral("NEONATAL ICU"));
        if (save) {
            // The blanks around the number show that the comparison ignores them; compared as
            // typed, " 201 " would count as another room.
            testing::type(w->txtNewRoom, QStringLiteral(" 201 "));
            testing::click(w->cmdTransfer[0]);
            closed = !w->isVisible();
        } else {
            testing::typeEnter(w->txtNewRoom, QStringLiteral(" 201 "));
            QVERIFY(w->isVisible());
        }
    }));
    QCOMPARE(messages.texts(), QStringList{kSameRoom});
    QCOMPARE(closed, save);
    QCOMPARE(transferRows(), QStringList());
    QCOMPARE(admissionPlace(), QStringLiteral("201|DRA"));
    // A completed move or request closes the chart, so a chart that is still loaded marks the
    // attempt as refused.
    QVERIFY(frmFinal::Loaded());  // a refusal leaves the chart
}

void tst_roomtransfer::higherRateNeedsBilling_data()
{
    QTest::addColumn<bool>("validate");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("boxes");
    // "boxes" is the new room and station after Enter. A refusal empties both, leaving only the
    // separator, while an accepted room gets its station name filled in.
    QTest::newRow("higher rate, checked") << true << "202" << kHigherRate << "|";
    // An equal rate passes, so the check refuses only rates that are strictly higher than the old
    // room's.
    QTest::newRow("equal rate, checked") << true << "203" << "" << "203|NEONATAL ICU";
    QTest::newRow("higher rate, not checked") << false << "202" << "" << "202|NEONATAL ICU";
    QTest::newRow("letters typed in lower case") << true << "icu-2" << kHigherRate << "|";
}

void tst_roomtransfer::higherRateNeedsBilling()
{
    QFETCH(bool, validate);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, boxes);
    // Set after init has turned the check off and before the window opens.
    modSettings::IsValidateRoomTransfer = validate;
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::type(w->txtNewRoom, typed);
        // Letters turn into capitals while they are typed, before any look-up, so icu-2 already
        // reads ICU-2 when Enter is pressed.
        QCOMPARE(w->txtNewRoom->text(), typed.toUpper());
        QTest::keyClick(w->txtNewRoom, Qt::Key_Return);
        QCOMPARE(w->txtNewRoom->text() + '|' + w->txtNewStation->text(), boxes);
    }));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Without a message there is no last record to look at, so the icon is checked only in the
    // refused rows.
    if (!message.isEmpty())
        QCOMPARE(messages.last().icon, int(core::vbCritical));
}

void tst_roomtransfer::pendingRequests_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allow");
    QTest::addColumn<QString>("onEnter");
    QTest::addColumn<QStringList>("onSave");
    QTest::addColumn<QString>("place");
    // Inside the same station Enter says nothing and Save refuses before asking for confirmation,
    // so the pending message stands alone.
    QTest::newRow("within the station") << "203" << false << "" << QStringList{kPending} << "201|DRA";
    // A room of another station is refused on Enter already. The test then does not click Save,
    // which is why no message is expected for it.
    QTest::newRow("to another station") << "305" << false << kOtherStations << QStringList{} << "201|DRA";
    // With the switch on, the same pending request stops neither step and the patient arrives in
    // 305.
    QTest::newRow("allowed with pending requests")
        << "305" << true << "" << QStringList{confirmation("305"), moved("305")} << "305|PED";
}

void tst_roomtransfer::pendingRequests()
{
    QFETCH(QString, typed);
    QFETCH(bool, allow);
    QFETCH(QString, onEnter);
    QFETCH(QStringList, onSave);
    QFETCH(QString, place);
    addPendingRequest();
    modSettings::IsAllowRoomTransferWithPendingRequest = allow;
    Answers answers;
    // Only the row with two messages on Save gets as far as validating the user; the others are
    // refused before that, so no answer is prepared for them.
    if (onSave.size() > 1)
        validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QStringList enterMessages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::typeEnter(w->txtNewRoom, typed);
        // The messages of Enter are copied and cleared before Save, so that each step's messages
        // can be compared separately.
        enterMessages = answers.messages.texts();
        answers.messages.clear();
        // Save is clicked only if the room was accepted on Enter.
        if (onEnter.isEmpty())
            testing::click(w->cmdTransfer[0]);
    }));
    QCOMPARE(enterMessages, onEnter.isEmpty() ? QStringList() : QStringList{onEnter});
    QCOMPARE(answers.messages.texts(), onSave);
    QCOMPARE(admissionPlace(), place);
}

void tst_roomtransfer::directTransferAtAnAdditionalBed()
{
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    bool timerOnBeforeClose = false;
    // A guarded pointer, because the chart is destroyed in the course of the move: it turns null
    // then, where a plain pointer would dangle.
    QPointer<frmFinal> chart = frmFinal::Loaded();
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Discharges /Room Transfer"));
        QVERIFY(w->dtpTimeTransfer->isVisible());
        // The picker starts at the server's time and not at the clock of the machine running the
        // test.
        QCOMPARE(w->dtpTimeTransfer->time(), kServer.time());
        testing::typeEnter(w->txtNewRoom, QStringLiteral("305"));
        QCOMPARE(w->txtNewStation->text(), QStringLiteral("PEDIATRIC WARD"));
        // Marks the new room as an additional bed, which halves the rate in the stored row:
        // 1001.00 for room 305 becomes 500.50.
        testing::click(w->chkAdditionBeds);
        QVERIFY(w->chkAdditionBeds->isChecked());
        // The chart's header reload is switched on before the chart goes.
        QObject::connect(w, &QDialog::accepted, w, [chart, out = &timerOnBeforeClose] {
            *out = chart && chart->Timer1->isActive() && chart->txtRoom->text() == "305";
        });
        testing::click(w->cmdTransfer[0]);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{confirmation("305"), moved("305")}));
    QCOMPARE(answers.messages.last().icon, int(core::vbInformation));
    // A direct move is stored in a single row, with status X and request and transfer time both at
    // the pinned 10:00. The notice flag is 1, and the station is DRA, the one the patient left.
    QCOMPARE(transferRows(), QStringList{QStringLiteral(
                                 "X|201|305|2024-05-03 10:00:00|2024-05-03 10:00:00|N01|500.50|1|DRA")});
    QCOMPARE(admissionPlace(), QStringLiteral("305|PED"));
    QVERIFY(timerOnBeforeClose);
    QVERIFY(!frmFinal::Loaded());

    // The room-transfer report lists the move on its line.
    modGlobals::OpenReport(QStringLiteral("\\Reports\\DailySummaryOfRoomTransfer.rpt"),
                           {QStringLiteral("05/03/2024"), QStringLiteral("05/03/2024"), 2});
    const QString text = reporttest::pageText(*modGlobals::CurrentReport);
    // The report is a global, so it is released once its text has been read and before the checks,
    // any of which could end the test early.
    modGlobals::CurrentReport.reset();
    const QStringList lines = text.split(QLatin1Char('\n')).filter(QStringLiteral("RT-1"));
    // The size is checked before the first line is used, as an empty list has none. It also proves
    // that the move is listed only once.
    QCOMPARE(lines.size(), 1);
    // simplified() turns each run of blanks between the report's columns into one, so the
    // comparison does not depend on the column widths.
    QVERIFY2(lines[0].simplified().contains(QStringLiteral("10:00 AM RT-1 SANTOS, BABY GIRL LIM PED 201 305 "
                                                           "TRANSFERRED")),
             qPrintable(lines[0]));
}

void tst_roomtransfer::requestMode()
{
    // The parameter decides between a request and a direct move, and has to be set before the
    // window opens, since the title and the time fields already differ.
    setParameter(QStringLiteral("DisableRoomTransferNotice"), true);
    // An open tank does not stop a request.
    modSettings::isallowopenclosetank = true;
    // The same open tank stops the move in openTankStopsOnlyTheDirectTransfer; here the request
    // must still go out.
    admin().Execute(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, status) VALUES ('RT-1', 1)"));
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QCOMPARE(w->windowTitle(), QStringLiteral("Room Transfer Request"));
        QVERIFY(!w->dtpTimeTransfer->isVisible());
        QVERIFY(!w->lblTimeTransfer->isVisible());
        // The request goes out a quarter of an hour after the window opened.
        testing::TestDatabase::pinServerTime(kServer.addSecs(900));
        testing::typeEnter(w->txtNewRoom, QStringLiteral("305"));
        testing::click(w->chkAdditionBeds);
        testing::click(w->cmdTransfer[0]);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{confirmation("305"), QStringLiteral("Request for room transfer "
                                                                                        "to 305 sent.")}));
    // A request has status P, no transfer time, a notice flag of 0 and no station. The rate is the
    // full 1001.00 although the additional bed was ticked; only the direct move stores half.
    QCOMPARE(transferRows(), QStringList{QStringLiteral("P|201|305|2024-05-03 10:00:00|-|N01|1001.00|0|-")});
    // A request leaves the patient in the old room, yet the chart is closed just as after a move.
    QCOMPARE(admissionPlace(), QStringLiteral("201|DRA"));
    QVERIFY(!frmFinal::Loaded());
}

void tst_roomtransfer::openTankStopsOnlyTheDirectTransfer()
{
    modSettings::isallowopenclosetank = true;
    // One row with status 0 and one with status 1: the row that is not open must not hide the one
    // that is.
    admin().Execute(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, status) VALUES ('RT-1', 0), "
                                   "('RT-1', 1)"));
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(saveStaysOpen(QStringLiteral("305")));
    // The tank is looked at only after the nurse has confirmed, so the confirmation comes first
    // and the refusal second. Nothing may have been written by then.
    QCOMPARE(answers.messages.texts(), (QStringList{confirmation("305"), kTank}));
    QCOMPARE(answers.messages.last().icon, int(core::vbCritical));
    QCOMPARE(transferRows(), QStringList());
    QCOMPARE(admissionPlace(), QStringLiteral("201|DRA"));
    QVERIFY(frmFinal::Loaded());
}

void tst_roomtransfer::maintainedRoomIsTheOnlyWay()
{
    // Added after init has opened the chart but before the window opens, so the window has to read
    // the maintained room from the database when it loads.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid, stationid, roomrate) "
                                   "VALUES ('RT-1', '305', 'PED', 1001)"));
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        QCOMPARE(w->txtNewRoom->text() + '|' + w->txtNewStation->text(), QStringLiteral("305|PEDIATRIC WARD"));
        // With a maintained room the target is fixed, so all four boxes are read-only and typing
        // 203 leaves 305 in place.
        for (QLineEdit *box : {w->txtOldRoom, w->txtOldStation, w->txtNewRoom, w->txtNewStation})
            QVERIFY2(box->isReadOnly(), qPrintable(box->objectName()));
        testing::type(w->txtNewRoom, QStringLiteral("203"));
        QCOMPARE(w->txtNewRoom->text(), QStringLiteral("305"));
        testing::click(w->cmdTransfer[0]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{confirmation("305"), moved("305")}));
    QCOMPARE(admissionPlace(), QStringLiteral("305|PED"));
    // The move closes the maintained room with status R and the validating user. Revoking it from
    // its own window gives status C instead.
    QCOMPARE(maintainedRoom(), QStringLiteral("305|R|N01"));
}

void tst_roomtransfer::failingMaintainedRoomCloseUndoesTheMove()
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid, stationid, roomrate) "
                                   "VALUES ('RT-1', '305', 'PED', 1001)"));
    // The replacement raises an exception, which aborts the transaction it runs in. The move and
    // its transfer row belong to the same transaction and must vanish with it. Its three argument
    // types have to match the signature above, and the object must live until the window has
    // closed.
    testing::ReplacedFunction failing(
        QStringLiteral("station.sp_nurse_update_maintained_room(text, text, text)"),
        QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_update_maintained_room(p_idnum text, p_userid "
                       "text, p_status text) RETURNS void LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                       "'maintained room closing made to fail'; END $$"));
    Answers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    bool open = false;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::click(w->cmdTransfer[0]);
        open = w->isVisible();
    }));
    QVERIFY(open);
    // The count comes first, so that the second message surely exists when it is read below.
    QCOMPARE(answers.messages.count(), 2);
    QCOMPARE(answers.messages.texts().at(0), confirmation("305"));
    // Only the beginning and the end are compared, because the database may add context of its own
    // between the raised text and the closing sentence.
    QVERIFY2(answers.messages.texts().at(1).startsWith(QStringLiteral("maintained room closing made to fail")),
             qPrintable(answers.messages.texts().at(1)));
    QVERIFY(answers.messages.texts().at(1).endsWith(QStringLiteral("Please notify your IT department.")));
    // Three places show the rollback: the patient is still in 201, there is no transfer row, and
    // the maintained room is still active with nobody in its closing field.
    QCOMPARE(admissionPlace(), QStringLiteral("201|DRA"));
    QCOMPARE(transferRows(), QStringList());
    QCOMPARE(maintainedRoom(), QStringLiteral("305|A|-"));
    QVERIFY(frmFinal::Loaded());
}

void tst_roomtransfer::transferTime_data()
{
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<QTime>("picked");
    QTest::addColumn<bool>("bySave");
    QTest::addColumn<bool>("valid");
    // On the day of admission with the server at 09:00, the allowed span runs from 08:00 to 09:00,
    // so this is where the lower limit can be reached.
    const QDateTime admissionDay(QDate(2024, 5, 1), QTime(9, 0));
    // Both limits belong to the allowed span: 10:00:00 passes and 10:00:01 is refused, just as
    // 08:00:00 passes and 07:59:59 is refused on the admission day.
    QTest::newRow("after the server's time, leaving for Addition Beds")
        << kServer << QTime(10, 0, 1) << false << false;
    QTest::newRow("after the server's time, Save with the focus elsewhere")
        << kServer << QTime(10, 0, 1) << true << false;
    QTest::newRow("the server's time") << kServer << QTime(10, 0) << false << true;
    QTest::newRow("before the admission on its day") << admissionDay << QTime(7, 59, 59) << false << false;
    QTest::newRow("the admission itself") << admissionDay << QTime(8, 0) << false << true;
}

void tst_roomtransfer::transferTime()
{
    QFETCH(QDateTime, server);
    QFETCH(QTime, picked);
    QFETCH(bool, bySave);
    QFETCH(bool, valid);
    // Replaces the time pinned by init, and must do so before the window opens, which is when the
    // picker gets its starting value.
    testing::TestDatabase::pinServerTime(server);
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::typeEnter(w->txtNewRoom, QStringLiteral("203"));
        if (bySave) {
            // The time is set while the focus is elsewhere, so no check on leaving the field can
            // catch it. Save has to check for itself, keep the window open and put the focus on
            // the time.
            w->dtpTimeTransfer->setTime(picked);  // typed by the nurse, sections and all
            testing::click(w->cmdTransfer[0]);
            QVERIFY(w->isVisible());
            QCOMPARE(QApplication::focusWidget(), w->dtpTimeTransfer);
        } else {
            // The click puts the focus into the field, so that the next click, on the check box,
            // leaves it and sets off the check.
            testing::click(w->dtpTimeTransfer);
            w->dtpTimeTransfer->setTime(picked);  // typed by the nurse, sections and all
            testing::click(w->chkAdditionBeds);
            // A refused time keeps the focus, and the click that left it does not happen.
            QCOMPARE(w->chkAdditionBeds->isChecked(), valid);
            QCOMPARE(QApplication::focusWidget() == w->dtpTimeTransfer, !valid);
        }
        // A refused time does not stay in the field: it goes back to the server's time, whereas a
        // valid one is kept as picked.
        QCOMPARE(w->dtpTimeTransfer->time(), valid ? picked : server.time());
    }));
    QCOMPARE(messages.texts(), valid ? QStringList() : QStringList{kBadTime});
    if (!valid)
        QCOMPARE(messages.last().icon, int(core::vbCritical));
    // Even the valid rows write nothing, because they stop at the check box and never click Save.
    QCOMPARE(transferRows(), QStringList());
}

void tst_roomtransfer::leavingTheTimeForClose()
{
    MessageRecorder messages;
    bool closed = false;
    QVERIFY(inWindow([&](frmDischargeMenu *w) {
        testing::click(w->dtpTimeTransfer);
        // 11:00 is later than the pinned 10:00 and would be refused on leaving for any other
        // field. Leaving for the button that closes the window must skip the check, or the nurse
        // would be held back by a time no longer wanted.
        w->dtpTimeTransfer->setTime(QTime(11, 0));  // typed by the nurse, sections and all
        testing::click(w->cmdTransfer[1]);
        closed = !w->isVisible();
    }));
    QVERIFY(closed);
    QCOMPARE(messages.texts(), QStringList());
}

void tst_roomtransfer::validatedUserWithoutTheRight()
{
    // The string differs from the one init gives N01 only in its last entry, 4 in place of 5, and
    // that is enough to refuse the transfer.
    setRights(QStringLiteral("N02"), QStringLiteral("|1|4"));
    Answers answers;
    // N02 validates although the session belongs to N01, who has the right. The refusal shows that
    // the rights of the validating user count.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    QVERIFY(saveStaysOpen(QStringLiteral("305")));
    QCOMPARE(answers.messages.texts(), (QStringList{confirmation("305"), kNoRight}));
    QCOMPARE(answers.messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(answers.messages.last().icon, int(core::vbInformation));
    QCOMPARE(transferRows(), QStringList());
    QCOMPARE(admissionPlace(), QStringLiteral("201|DRA"));
}

void tst_roomtransfer::cancelledValidationWritesNothing()
{
    // This question uses "\r\n", unlike the "\n\r" of the refusals above, and is matched exactly
    // by the answering function below. If the text differed, every question would get the default
    // answer.
    const QString again = QStringLiteral("Selected patient will not be transfered to room 305 \r\n"
                                         "Are you sure you want to transfer this patient?");
    // The nurse cancels the dialog, tries once more, cancels again and gives up.
    MessageRecorder messages;
    int asked = 0;
    // The first confirmation gets its default answer. The first "again" finds the counter at 0,
    // prepares another cancelled dialog and answers Yes; the second finds it at 1 and answers No.
    // That gives the three messages expected below. Every branch returns int, as the deduced
    // return type of the lambda requires.
    messages.answerWith([&](const core::MessageRecord &r) {
        if (r.text != again)
            return core::DefaultAnswer(r.style);
        if (asked++ > 0)
            return int(core::vbNo);
        // The cancellation prepared before the window opened has been used up by the first dialog,
        // so the second attempt needs its own, prepared before Yes brings the dialog up.
        testing::cancelValidation();
        return int(core::vbYes);
    });
    // Prepared in advance, since the validation dialog is modal and nothing in the test could run
    // to cancel it once it is up.
    testing::cancelValidation();
    // Giving up leaves the window open, so the nurse can still choose another room.
    QVERIFY(saveStaysOpen(QStringLiteral("305")));
    QCOMPARE(messages.texts(), (QStringList{confirmation("305"), again, again}));
    QCOMPARE(transferRows(), QStringList());
}

// Returns the result of qExec, 0 when all tests passed, so a caller can combine it with the
// results of other test classes.
int RunRoomTransferTests(int argc, char **argv)
{
    tst_roomtransfer tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargemenu_roomtransfer.moc"
