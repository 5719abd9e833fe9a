// The OR schedule request list and the hemodialysis notification, driven
// offscreen against the database: refusals, validated revocations, a request
// confirmed under the nurse's eyes, the colours, the pending check, the send
// with its arguments and station log, the window sizes and the dialyzer search.

#include "components/clsCodeSearch.h"
#include "support/NurseActions.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "requests/Registrations.h"
#include "requests/frmNotificationforHemodialysis.h"
#include "requests/frmScheduleRequestStatus.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::cancelValidation;
using testing::validateAs;
using testing::whenModal;

namespace {

// The tests seed, tamper and check over this connection, outside the windows they drive.
core::Connection &admin() { return TestDatabase::admin(); }

// The server clock is pinned to this moment. Expected stamps follow from it: a notification is
// recorded at 14:20:05 and its proposed treatment time is an hour later, 15:20:05.
const QDateTime Now(QDate(2026, 12, 16), QTime(14, 20, 5));



QString scalar(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

// One OR request per status; returns their record numbers by status.
QMap<QString, QString> seedORRequests()
{
    // The table is emptied first, so the counts in the tests depend on the six rows below and on
    // nothing else.
    admin().Execute(QStringLiteral("DELETE FROM schedule.tborschedule_request"));
    QMap<QString, QString> numbers;
    int hour = 8;
    // The spellings differ in letter case and in one trailing blank, and the map keeps them as
    // separate keys. The empty one is stored as NULL through nullif and stands for a pending
    // request; numbers.value(QString()) finds it.
    for (const char *status : {"", "Confirmed", "CONFIRMED", "Revoked", "Revoked ", "REVOKED"}) {
        // The start hour moves on with each request, from 8:00 to 13:00, so no two share a time.
        // The procedure name repeats the status to make rows recognisable.
        core::Recordset rs = admin().Open(
            QStringLiteral("INSERT INTO schedule.tborschedule_request (requestedstart, idnum, hospnum, requestedby, "
                           "procedure, surgeon, stationid, status) VALUES (?::timestamp, 'HD-1', 'HD-H1', 'N01', ?, "
                           "'HD-D1', 'DRA', nullif(?, '')) RETURNING recordnum"),
            {QStringLiteral("2026-12-20 %1:00").arg(hour++), QStringLiteral("PROCEDURE ") + QLatin1String(status),
             QString::fromLatin1(status)});
        numbers.insert(QString::fromLatin1(status), rs.Fields(0).text());
    }
    return numbers;
}

// Column 9 holds the record number. Tests find rows by it because a reload may place them
// differently; -1 means not listed.
int rowOfRecord(ui::FlexGrid *g, const QString &recordNum)
{
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, 9) == recordNum)
            return r;
    return -1;
}

// Setting the row alone is not enough, as the window enables Revoke on the click signal. The row
// is set first so that the slot finds it current.
void clickRow(ui::FlexGrid *g, int row)
{
    g->setRow(row);
    emit g->Click();
}

// Counts exact matches of admission, user and remark, so a log written under the wrong nurse or
// admission shows up as 0.
int stationLogs(const QString &idNum, const QString &user, const QString &remarks)
{
    return scalar(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE idnum = ? AND userid = ? "
                                 "AND remarks = ?"),
                  {idNum, user, remarks})
        .toInt();
}

} // namespace

// The tests starting with "or" drive the schedule request list and those starting with "hemo" the
// hemodialysis notification. They share one database, so seeding and clearing between them matter.
class tst_orhemo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void orRefusals_data();
    void orRefusals();
    void orRevokePending();
    void orConfirmedMeanwhile();
    void orColoursAndEmptyStation();

    void hemoPendingBlocksSend();
    void hemoSendArguments();
    void hemoLoad_data();
    void hemoLoad();
    void hemoListSizes();
    void hemoDialyzerSearch();
    void hemoRevoke();

private:
    // Besides recording messages it supplies the answers to questions; an answer has to be given
    // before the click that asks.
    MessageRecorder messages;
};

void tst_orhemo::initTestCase()
{
    TestDatabase::setUp();
    // The session belongs to N01 of department DRAV. Sending a notification is logged under this
    // user, while revoking is logged under the nurse who validates.
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    // The patient search needs its connection before a notification window loads, so a failure
    // here stops the run early.
    QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    requests::RegisterRequestWindows();
    core::StationCode = QStringLiteral("DRA");
    // N02 is a second nurse, different from the session user, so the revocation tests can prove
    // whose number was recorded. The insert tolerates a row that exists already.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) "
        "VALUES ('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES ('N02', 'DRAV') "
        "ON CONFLICT DO NOTHING"));
    // Gives N02 the access code that the tests later pass to validateAs.
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
    // The names of HD-D1 end in blanks on purpose: the consultant box must show "LACSON, MARIA"
    // without them.
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) "
                                   "VALUES ('HD-D1', 'LACSON ', 'MARIA '), ('HD-D2', 'QUIMBO', 'JOEL')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate) VALUES ('HD-H1', 'ROSALES', 'BABY BOY', 'DIAZ', 'M', '2026-12-01'), "
                                   "('HD-H2', 'UY', 'BABY GIRL', '', 'F', NULL)"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES ('HD-1', 'HD-H1', '2026-12-01 08:00', 'NICU-1', 'HD-H1', 'DRA'), "
                                   "('HD-2', 'HD-H2', '2026-12-10 09:00', 'NUR-1', 'HD-H2', 'DRA')"));
    // HD-2 gets no row in this table, which lets hemoLoad cover a patient without a
    // classification.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, patientclass) VALUES ('HD-1', 'P')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) "
                                   "VALUES ('HD-1', 'ACUTE KIDNEY INJURY')"));
    // "500 HIGH FLUX" would match "50%" if the percent sign worked as a wildcard, and "POLYAMIDE"
    // contains no 50 at all; the dialyzer search is checked against both.
    admin().Execute(QStringLiteral("INSERT INTO hemodialysis.tbhemodialyzer (dialyzerid, description) VALUES "
                                   "('Z1', '50% POLY'), ('Z2', '50% POLYSULFONE'), ('Z3', '500 HIGH FLUX'), "
                                   "('Z4', 'POLYAMIDE')"));
}

void tst_orhemo::init()
{
    messages.clear();
    // Pinned again before each test because hemoLoad moves the clock to 23:30 for one of its rows.
    TestDatabase::pinServerTime(Now);
    // The notifications are cleared here, whereas the OR requests are renewed by seedORRequests in
    // the tests that use them.
    admin().Execute(QStringLiteral("DELETE FROM hemodialysis.tbhemo_communication"));
}

// The refusal recognises a status regardless of letter case and of a trailing blank, while the
// message names it in capitals.
void tst_orhemo::orRefusals_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("message");
    const QString revoked = QStringLiteral("Can't revoke this request! It is already been REVOKED.");
    const QString confirmed = QStringLiteral("Can't revoke this request! It is already been CONFIRMED.");
    QTest::newRow("Revoked") << "Revoked" << revoked;
    QTest::newRow("Revoked with a blank") << "Revoked " << revoked;
    QTest::newRow("REVOKED") << "REVOKED" << revoked;
    QTest::newRow("Confirmed") << "Confirmed" << confirmed;
    QTest::newRow("CONFIRMED") << "CONFIRMED" << confirmed;
}

void tst_orhemo::orRefusals()
{
    QFETCH(QString, status);
    QFETCH(QString, message);
    const QMap<QString, QString> numbers = seedORRequests();
    frmScheduleRequestStatus w;
    w.Load();
    clickRow(w.mshflexPending, rowOfRecord(w.mshflexPending, numbers.value(status)));
    // A settled request enables Revoke as well; the refusal comes when the button is pressed.
    QVERIFY(w.cmdPending[1]->isEnabled());
    w.cmdPending[1]->click();
    // A single message means that neither the confirmation question nor the validation was
    // reached.
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().icon, int(core::vbExclamation));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // Nobody is entered as revoker and the status stays exactly as seeded, so "Revoked " must read
    // back as "|Revoked " with its blank.
    QCOMPARE(scalar(QStringLiteral("SELECT coalesce(revokedby, '') || '|' || coalesce(status, '') "
                                   "FROM schedule.tborschedule_request WHERE recordnum = ?::int"),
                    {numbers.value(status)}),
             QStringLiteral("|") + status);
}

void tst_orhemo::orRevokePending()
{
    const QMap<QString, QString> numbers = seedORRequests();
    const QString pending = numbers.value(QString());
    frmScheduleRequestStatus w;
    w.Load();
    w.show();
    ui::FlexGrid *g = w.mshflexPending;
    QCOMPARE(g->TextMatrix(rowOfRecord(g, pending), 6), QStringLiteral("HD-1"));
    QCOMPARE(g->TextMatrix(rowOfRecord(g, pending), 7), QStringLiteral("HD-H1"));

    // A cancelled validation revokes nothing and says nothing more.
    clickRow(g, rowOfRecord(g, pending));
    // The question is answered with yes, so it is the cancelled validation that stops the
    // revocation.
    messages.answer(core::vbYes);
    cancelValidation();
    w.cmdPending[1]->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure to revoke  this request?")});
    // A pending request has a NULL status, which coalesce turns into a word that can be compared.
    QCOMPARE(scalar(QStringLiteral("SELECT coalesce(status, 'pending') FROM schedule.tborschedule_request "
                                   "WHERE recordnum = ?::int"), {pending}),
             QStringLiteral("pending"));

    messages.clear();
    // The row is clicked again so that this attempt starts from a fresh selection.
    clickRow(g, rowOfRecord(g, pending));
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    w.cmdPending[1]->click();
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Are you sure to revoke  this request?"),
                                            QStringLiteral("OR Schedule request successfully revoked.")}));
    QCOMPARE(messages.messages().at(0).icon, int(core::vbQuestion));
    QCOMPARE(messages.messages().at(0).title, QStringLiteral("Confirmation"));
    // The revoker is N02, who validated, and not N01, to whom the session belongs.
    QCOMPARE(scalar(QStringLiteral("SELECT status || '|' || revokedby FROM schedule.tborschedule_request "
                                   "WHERE recordnum = ?::int"), {pending}),
             QStringLiteral("Revoked|N02"));
    // Reloaded: the row now shows its new status in red, and Revoke waits for a click.
    const int row = rowOfRecord(g, pending);
    // The row was looked up again because the list has been reloaded and its position may have
    // changed.
    QCOMPARE(g->TextMatrix(row, 8), QStringLiteral("Revoked"));
    QCOMPARE(g->CellForeColor(row, 1), QColor(255, 0, 0));
    QVERIFY(!w.cmdPending[1]->isEnabled());
}

void tst_orhemo::orConfirmedMeanwhile()
{
    const QMap<QString, QString> numbers = seedORRequests();
    const QString pending = numbers.value(QString());
    frmScheduleRequestStatus w;
    w.Load();
    // The change comes after Load(), so the grid still shows the request as pending and the window
    // lets the nurse go on. The refusal has to come from the database.
    admin().Execute(QStringLiteral("UPDATE schedule.tborschedule_request SET status = 'Confirmed' "
                                   "WHERE recordnum = ?::int"), {pending});
    clickRow(w.mshflexPending, rowOfRecord(w.mshflexPending, pending));
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    w.cmdPending[1]->click();
    // Two messages: the confirmation question, then the refusal after validation.
    QCOMPARE(messages.count(), 2);
    QVERIFY2(messages.last().text.contains(QStringLiteral("no longer pending")), qPrintable(messages.last().text));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    // The revocation must not overwrite the confirmation, so the status stays and no revoker is
    // entered.
    QCOMPARE(scalar(QStringLiteral("SELECT status || '|' || coalesce(revokedby, '') FROM "
                                   "schedule.tborschedule_request WHERE recordnum = ?::int"), {pending}),
             QStringLiteral("Confirmed|"));
    // The list shows what the operating room did.
    QCOMPARE(w.mshflexPending->TextMatrix(rowOfRecord(w.mshflexPending, pending), 8), QStringLiteral("Confirmed"));
}

void tst_orhemo::orColoursAndEmptyStation()
{
    const QMap<QString, QString> numbers = seedORRequests();
    frmScheduleRequestStatus w;
    w.Load();
    w.show();
    ui::FlexGrid *g = w.mshflexPending;
    QVERIFY(w.fraPendingRequest->isVisible());
    QCOMPARE(g->Cols(), 10);
    // A heading and six requests make seven rows; unlike the laboratory list there is no empty row
    // at the end.
    QCOMPARE(g->Rows(), 7);
    const QColor red(255, 0, 0), darkBlue(0, 0, 0xC0);
    // An invalid colour stands for the grid's ordinary one. The colours follow the exact text, so
    // "Revoked " with its blank stays plain although Revoke refuses it as already revoked.
    const QList<QPair<QString, QColor>> expected{{"REVOKED", red},       {"Revoked", red},
                                                  {"CONFIRMED", darkBlue}, {"Confirmed", darkBlue},
                                                  {"Revoked ", QColor()},  {"", QColor()}};
    // The ordinary colour is read from the pending row instead of being written down, so the test
    // does not depend on the palette.
    const QColor plain = g->CellForeColor(rowOfRecord(g, numbers.value(QString())), 1);
    for (const auto &e : expected) {
        const int row = rowOfRecord(g, numbers.value(e.first));
        // Columns 1, 5 and 9 sample the start, middle and end, since the colour applies to the row
        // and not to the status cell alone.
        for (int c : {1, 5, 9})
            QCOMPARE(g->CellForeColor(row, c), e.second.isValid() ? e.second : plain);
    }
    // Without this check, a grid painted red or blue throughout could pass part of the table
    // above.
    QVERIFY(plain != red && plain != darkBlue);
    QCOMPARE(w.lblRecNum->text(), QStringLiteral("1  out of  6"));

    // OBW has no requests. The code is put back before the checks, because a failing one would
    // leave the wrong station to the tests that follow.
    core::StationCode = QStringLiteral("OBW");
    frmScheduleRequestStatus none;
    none.Load();
    none.show();
    core::StationCode = QStringLiteral("DRA");
    QVERIFY(!none.fraPendingRequest->isVisible());
    QVERIFY(!none.mshflexPending->isEnabled());
}

void tst_orhemo::hemoPendingBlocksSend()
{
    // The status is a single blank, which has to count as pending just like NULL.
    admin().Execute(QStringLiteral(
        "INSERT INTO hemodialysis.tbhemo_communication (hospnum, idnum, transdate, wardid, hemodate, recordstatus) "
        "VALUES ('HD-H1', 'HD-1', '2026-12-16 09:05:00', 'DRA', '2026-12-16 13:00', ' ')"));
    frmNotificationforHemodialysis w;
    w.IdNum = QStringLiteral("HD-1");
    w.HospNum = QStringLiteral("HD-H1");
    w.Load();
    w.show();
    w.cmdOption[0]->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral(
        "A notification was previously sent to HEMODIALYSIS at 12/16/2026 09:05:00 AM  and it is Pending.")});
    QCOMPARE(messages.last().icon, int(core::vbQuestion));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    // The message looks like a question but leads nowhere: the window stays open and the number of
    // notifications does not grow.
    QVERIFY(w.isVisible());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM hemodialysis.tbhemo_communication")), QStringLiteral("1"));

    // A check that cannot be made sends nothing either.
    messages.clear();
    // The earlier notification is removed first, so what stops this second attempt is the failed
    // check and not the pending record.
    admin().Execute(QStringLiteral("DELETE FROM hemodialysis.tbhemo_communication"));
    // Renaming the column makes the pending check fail in the database. It gets its name back
    // before the first comparison, which could leave the function early.
    admin().Execute(QStringLiteral("ALTER TABLE hemodialysis.tbhemo_communication RENAME COLUMN recordstatus TO rs_x"));
    w.cmdOption[0]->click();
    admin().Execute(QStringLiteral("ALTER TABLE hemodialysis.tbhemo_communication RENAME COLUMN rs_x TO recordstatus"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QVERIFY(w.isVisible());
    QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM hemodialysis.tbhemo_communication")), QStringLiteral("0"));
    // Nothing was sent, so the station log must not claim it.
    QCOMPARE(stationLogs(QStringLiteral("HD-1"), QStringLiteral("N01"), QStringLiteral("Hemodialysis notification sent")),
             0);
}

void tst_orhemo::hemoSendArguments()
{
    frmNotificationforHemodialysis w;
    w.IdNum = QStringLiteral("HD-1");
    w.HospNum = QStringLiteral("HD-H1");
    w.Load();
    w.show();
    QCOMPARE(w.lblData[0]->text(), QStringLiteral("ROSALES"));
    QCOMPARE(w.lblData[5]->text(), QStringLiteral("MALE"));
    QCOMPARE(w.lblData[6]->text(), QStringLiteral("DRA"));
    QCOMPARE(w.lblData[7]->text(), QStringLiteral("NICU-1"));
    // The label is built from class P of tbpatient2; its first letter is what gets sent.
    QCOMPARE(w.lblData[8]->text(), QStringLiteral("P-ay Patient"));
    QCOMPARE(w.txtDiagnosis->toPlainText(), QStringLiteral("ACUTE KIDNEY INJURY"));
    // The index of the chosen button is the value sent: transaction 1, access type 3 and dialysate
    // 3.
    w.optTransaction[1]->setChecked(true);
    w.optAccessType[3]->setChecked(true);
    w.optDialysate[3]->setChecked(true);
    // Date and time sit in two boxes and leave as one value, so 15:04:05 on the 18th becomes
    // "12/18/2026 03:04:05 PM".
    w.dtpHemo0->setDate(QDate(2026, 12, 18));
    w.dtpHemo1->setTime(QTime(15, 4, 5));
    w.txtDuration->setText(QStringLiteral("3 hours"));
    // The phrase has 30 characters; 17 copies give 510, cut to 500. The cut falls after "FLUID ",
    // so the text also ends in a blank, and both length and blank must survive storing.
    const QString diagnosis = QString(QStringLiteral("HYPERKALEMIA, FLUID OVERLOAD; ")).repeated(17).left(500);
    w.txtDiagnosis->setPlainText(diagnosis);
    // The apostrophe checks that free text reaches the table unchanged.
    w.txtOthers->setPlainText(QStringLiteral("patient's own machine"));
    // The consultant from the doctors' list.
    components::clsCodeSearch::SetChooser([](const QStringList &) { return 0; });
    w.txtConsultant[0]->setText(QStringLiteral("LACSON"));
    w.cmdConsultant->click();
    QCOMPARE(w.txtConsultant[0]->text(), QStringLiteral("LACSON, MARIA"));
    QCOMPARE(w.txtConsultant[1]->text(), QStringLiteral("HD-D1"));

    // The values are read before the click, since the send closes the window. Their positions are
    // the argument order of the request, so the indexes below must move with it.
    const QVariantList values = w.RequestValues();
    QCOMPARE(values.size(), 19);
    QCOMPARE(values.at(6).toString(), QStringLiteral("12/18/2026 03:04:05 PM"));
    QCOMPARE(values.at(8).toString(), QStringLiteral("3"));
    QCOMPARE(values.at(13).toString(), QStringLiteral("3"));
    QCOMPARE(values.at(17).toString(), QStringLiteral("1"));
    QCOMPARE(values.at(18).toString(), QStringLiteral("I"));
    QCOMPARE(values.at(5).toString(), QStringLiteral("P"));

    w.cmdOption[0]->click();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Hemodialysis notification successfully sent.")});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QVERIFY(!w.isVisible());
    // Reading the fields joined into one line shows an argument that landed in a neighbouring
    // column. Diagnosis and others are fetched apart because they hold free text.
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT hospnum::text || '|' || accesstype || '|' || dialysate || '|' || transactiontype || '|' || patienttype "
        "|| '|' || classification || '|' || consultant || '|' || to_char(hemodate, 'YYYY-MM-DD HH24:MI:SS') || '|' || "
        "to_char(transdate, 'YYYY-MM-DD HH24:MI:SS') || '|' || wardid || '|' || roomid AS line, diagnosis, others "
        "FROM hemodialysis.tbhemo_communication WHERE idnum = 'HD-1'"));
    QCOMPARE(rs.RecordCount(), 1);
    // The treatment date is the one chosen in the boxes, while the transaction date is the pinned
    // server time.
    QCOMPARE(rs.text(QStringLiteral("line")),
             QStringLiteral("HD-H1|3|3|1|I|P|HD-D1|2026-12-18 15:04:05|2026-12-16 14:20:05|DRA|NICU-1"));
    QCOMPARE(rs.text(QStringLiteral("diagnosis")), diagnosis);
    QCOMPARE(rs.text(QStringLiteral("others")), QStringLiteral("patient's own machine"));
    QCOMPARE(stationLogs(QStringLiteral("HD-1"), QStringLiteral("N01"), QStringLiteral("Hemodialysis notification sent")),
             1);
}

void tst_orhemo::hemoLoad_data()
{
    QTest::addColumn<QDateTime>("server");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("classification");
    // The expected time is the server's plus one hour, 14:20:05 to 15:20:05.
    QTest::newRow("afternoon") << Now << "HD-1" << Now.date() << QTime(15, 20, 5) << "P-ay Patient";
    QTest::newRow("without tbPatient2") << Now << "HD-2" << Now.date() << QTime(15, 20, 5) << "";
    // An hour after 23:30 is the next day's 00:30, not today's.
    QTest::newRow("before midnight") << QDateTime(QDate(2026, 12, 16), QTime(23, 30)) << "HD-1"
                                     << QDate(2026, 12, 17) << QTime(0, 30) << "P-ay Patient";
}

void tst_orhemo::hemoLoad()
{
    QFETCH(QDateTime, server);
    QFETCH(QString, idNum);
    // Load() takes its proposal from the server clock, so the time is pinned before it.
    TestDatabase::pinServerTime(server);
    frmNotificationforHemodialysis w;
    w.IdNum = idNum;
    w.Load();
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QCOMPARE(w.dtpHemo0->date(), date);
    QCOMPARE(w.dtpHemo1->time(), time);
    // The earliest date is the server's day even when the proposal falls on the next one. In the
    // 23:30 row the box proposes the 17th, is set to the 15th and must stop at the 16th.
    QCOMPARE(w.dtpHemo0->minimumDate(), server.date());
    w.dtpHemo0->setDate(server.date().addDays(-1));
    QCOMPARE(w.dtpHemo0->date(), server.date());
    QFETCH(QString, classification);
    QCOMPARE(w.lblData[8]->text(), classification);
    // The first letter travels as the classification: "P" from "P-ay Patient", and empty text for
    // HD-2.
    QCOMPARE(w.RequestValues().at(5).toString(), classification.left(1));
}

void tst_orhemo::hemoListSizes()
{
    // The record leaves its status out and names dialyzer Z1 and access type 3; the list must show
    // them as Pending, 50% POLY and GRAFT.
    admin().Execute(QStringLiteral(
        "INSERT INTO hemodialysis.tbhemo_communication (hospnum, idnum, transdate, wardid, hemodate, accesstype, "
        "dialyzerid) VALUES ('HD-H1', 'HD-1', '2026-12-16 09:05:00', 'DRA', '2026-12-16 13:00', '3', 'Z1')"));
    frmNotificationforHemodialysis w;
    w.IdNum = QStringLiteral("HD-1");
    w.Load();
    w.show();
    QCOMPARE(w.height(), core::Px(6390));
    // While the window is small the list may be hidden or lie below the lower edge; either way the
    // nurse cannot see it.
    QVERIFY(!w.mshflexLsitHemodialysis->isVisibleTo(&w) || w.fraList->geometry().top() >= w.height());
    w.cmdList->click();
    QCOMPARE(w.height(), core::Px(8895));
    QVERIFY(w.fraList->geometry().bottom() < w.height());
    ui::FlexGrid *list = w.mshflexLsitHemodialysis;
    QVERIFY(list->isEnabled());
    QCOMPARE(list->Cols(), 11);
    QCOMPARE(list->TextMatrix(1, 1), QStringLiteral("HD-1"));
    QCOMPARE(list->TextMatrix(1, 3), QStringLiteral("ROSALES, BABY BOY DIAZ"));
    QCOMPARE(list->TextMatrix(1, 5), QStringLiteral("50% POLY"));
    QCOMPARE(list->TextMatrix(1, 6), QStringLiteral("GRAFT"));
    QCOMPARE(list->TextMatrix(1, 7), QStringLiteral("Pending"));
    QVERIFY(!list->TextMatrix(1, 2).isEmpty());
    // The same button folds the list away again and brings back the smaller height.
    w.cmdList->click();
    QCOMPARE(w.height(), core::Px(6390));

    // A station without requests: a disabled list with one empty row.
    core::StationCode = QStringLiteral("OBW");
    // Opening the list reads the station code anew, so the code is changed just for this click and
    // restored before the checks.
    w.cmdList->click();
    core::StationCode = QStringLiteral("DRA");
    QVERIFY(!list->isEnabled());
    QCOMPARE(list->Rows(), 2);
    QVERIFY(list->TextMatrix(1, 2).isEmpty());
}

void tst_orhemo::hemoDialyzerSearch()
{
    frmNotificationforHemodialysis w;
    w.IdNum = QStringLiteral("HD-1");
    w.Load();
    w.show();
    // Focus and key presses need a window that is really on display, so the test waits for it.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QLineEdit *box = w.txtDialyzer[0];
    box->setFocus();
    testing::type(box, QStringLiteral("abc50"));
    // Typed characters do not enter the box, digits included. Its text comes from picking a
    // dialyzer, although Backspace may shorten it, as used below.
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(w.Picture6->isVisible());
    // Enter on an empty box searches without a filter: four dialyzers and the heading.
    QCOMPARE(w.mshflexDialyzer->Rows(), 5);  // every dialyzer
    int poly = -1;
    for (int r = 1; r < w.mshflexDialyzer->Rows(); ++r)
        if (w.mshflexDialyzer->TextMatrix(r, 2) == QLatin1String("50% POLY"))
            poly = r;
    QVERIFY(poly > 0);
    w.mshflexDialyzer->setRow(poly);
    // Picking a row fills in the name and the id together and closes the list.
    emit w.mshflexDialyzer->Click();
    QVERIFY(!w.Picture6->isVisible());
    QCOMPARE(box->text(), QStringLiteral("50% POLY"));
    QCOMPARE(w.txtDialyzer[1]->text(), QStringLiteral("Z1"));

    box->setFocus();
    // With the cursor at the end, five Backspaces remove " POLY" and leave "50%".
    box->end(false);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QStringLiteral("50%"));
    QTest::keyClick(box, Qt::Key_Return);
    QStringList listed;
    for (int r = 1; r < w.mshflexDialyzer->Rows(); ++r)
        listed << w.mshflexDialyzer->TextMatrix(r, 2);
    // "%" is the typed character, not a wildcard: "500 HIGH FLUX" stays out.
    QCOMPARE(listed, (QStringList{QStringLiteral("50% POLY"), QStringLiteral("50% POLYSULFONE")}));
    // Enter in the list picks the current row.
    w.mshflexDialyzer->setRow(2);
    QTest::keyClick(w.mshflexDialyzer, Qt::Key_Return);
    QCOMPARE(w.txtDialyzer[1]->text(), QStringLiteral("Z2"));
    QVERIFY(!w.Picture6->isVisible());
}

void tst_orhemo::hemoRevoke()
{
    admin().Execute(QStringLiteral(
        "INSERT INTO hemodialysis.tbhemo_communication (hospnum, idnum, transdate, wardid, hemodate) "
        "VALUES ('HD-H1', 'HD-1', '2026-12-16 09:05:00', 'DRA', '2026-12-16 13:00')"));
    // The database numbers the request, and that number appears in the list and in the log remark,
    // so it is read back instead of assumed.
    const QString key = scalar(QStringLiteral("SELECT requestid FROM hemodialysis.tbhemo_communication"));
    const QString remark = QStringLiteral("Hemodialysis request revoked: ") + key;
    frmNotificationforHemodialysis w;
    // The window is opened for HD-2 while the request belongs to HD-1. The list covers the
    // station, and the log entry must name the admission of the row, not that of the window.
    w.IdNum = QStringLiteral("HD-2");
    w.Load();
    w.show();
    w.cmdList->click();
    ui::FlexGrid *list = w.mshflexLsitHemodialysis;
    QCOMPARE(list->TextMatrix(1, 2), key);

    list->setRow(1);
    messages.answer(core::vbYes);
    cancelValidation();
    // A double click on a row starts the revocation: first the question, then the validation, then
    // the update.
    emit list->DblClick();
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you want to revoke this request?")});
    // Still NULL, so the request stays pending after the cancelled validation.
    QCOMPARE(scalar(QStringLiteral("SELECT coalesce(recordstatus, '') FROM hemodialysis.tbhemo_communication")),
             QString());
    QCOMPARE(stationLogs(QStringLiteral("HD-1"), QStringLiteral("N02"), remark), 0);

    messages.clear();
    list->setRow(1);
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    emit list->DblClick();
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Are you sure you want to revoke this request?"),
                                            QStringLiteral("Request successfully revoked.")}));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(scalar(QStringLiteral("SELECT recordstatus FROM hemodialysis.tbhemo_communication")), QStringLiteral("R"));
    // The log entry carries the validating nurse, the admission of the request and its number.
    QCOMPARE(stationLogs(QStringLiteral("HD-1"), QStringLiteral("N02"), remark), 1);
    QCOMPARE(list->TextMatrix(1, 7), QStringLiteral("Revoked"));

    // Revoked already: the procedure refuses and nothing more is logged.
    messages.clear();
    // The row now shows Revoked, yet the window asks and validates again; the refusal comes
    // afterwards.
    list->setRow(1);
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
    emit list->DblClick();
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.last().text.contains(QStringLiteral("no longer pending")));
    // The count stays at 1, the entry of the successful revocation before.
    QCOMPARE(stationLogs(QStringLiteral("HD-1"), QStringLiteral("N02"), remark), 1);
}

// The generated moc file has to follow the class, since the class with its slots exists in this
// source file alone.
QTEST_MAIN(tst_orhemo)
#include "tst_orhemo.moc"
