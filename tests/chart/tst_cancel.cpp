// Cancelling a requested exam from the chart's pending grid against the real
// server: the refusals, the validated revoke and what happens when the
// request changes under the nurse.

#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testing::MessageRecorder;
using namespace charttest;

namespace {

// The test compares this text whole, so its line breaks are part of what is checked. It is
// expected for department LB while DisableLBCancellation is on. An XR request under the same
// setting gets past it and is judged by the nurse's rights.
const QString kLabMessage = QStringLiteral(
    "Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\n"
    "Please notify the laboratory department to do the cancellation instead.");
const QString kRightMessage = QStringLiteral("Sorry, you don't have access right to Cancel Requested Exams.");

// Writes a log row of admission O-1 with an empty recordstatus, which the pending grid lists. The
// row goes in over the administrator's connection, so an open chart does not show it until its
// lists are rebuilt. The tests use that as their sign of a rebuild. The same number may be added
// twice to make a request of two rows.
void addRequest(const QString &number, const QString &dept, const QString &description,
                const QString &station = QStringLiteral("DRA"))
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                                   "description, recordstatus, stationid, userid) VALUES (?, 'O-1', ?, 'I1', ?, '', "
                                   "?, 'N01')"),
                    {number, dept, description, station});
}

// Gives one entry per log row in logid order, with a null status read as an empty string. A list
// holding one empty string therefore means one row that is still untouched, while a request that
// is not in the log gives an empty list and fails that comparison.
QStringList statuses(const QString &number)
{
    QStringList out;
    core::Recordset rs = admin().Open(QStringLiteral("SELECT coalesce(recordstatus, '')::text AS s FROM "
                                                     "station.tbnurselogbook WHERE requestnum = ? ORDER BY logid"),
                                      {number});
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.text(QStringLiteral("s"));
    return out;
}

void doubleClickRow(ui::FlexGrid *grid, int row)
{
    // The signal carries no row number, so the current row has to be set before it is emitted.
    grid->setRow(row);
    Q_EMIT grid->DblClick();
}

// The next validation dialog is filled by the nurse N01 with a reason; before
// it is confirmed, `meanwhile` runs (another workstation at work).
void validateWith(const QString &reason, std::function<void()> meanwhile = {})
{
    // This only arms the handler, so it must be called before the double click, which does not
    // return while the modal dialog is open. The reason and the callback are captured by value
    // because they are used after this function has returned.
    testing::whenModal<frmTransaction_UserValidation>([reason, meanwhile](frmTransaction_UserValidation *d) {
        d->txtUserID->setText(QStringLiteral("N01"));
        d->txtAccessCode->setText(QStringLiteral("ana123"));
        d->txtRemarks->setPlainText(reason);
        // The callback runs when the fields are filled but OK is not yet pressed. A change made
        // here comes after the nurse agreed to cancel and before the revoke is sent.
        if (meanwhile)
            meanwhile();
        d->cmdOK->click();
    });
}

// Reads the reason from the first row returned, with a null reason turned into an empty string. A
// request with several rows is judged by that one row, so pair this with statuses() when each row
// matters.
QString revokeReason(const QString &number)
{
    return admin()
        .Open(QStringLiteral("SELECT coalesce(revokereason, '') AS r FROM station.tbnurselogbook WHERE requestnum = ?"),
              {number})
        .text(QStringLiteral("r"));
}

} // namespace

class tst_cancel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(setUpChartSession());
        addOrderingPatients();
    }
    // Runs before each test and each data row. The log is emptied because the tests reuse the
    // numbers R10 and R11. The rights, the laboratory parameter and the room transfer setting are
    // put back because single tests change them. Right 2 is the one the refusal rows take away.
    void init()
    {
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
        setRights(QStringLiteral("N01"), QStringLiteral("|1|2|10|11|12|16"));
        setParameter(QStringLiteral("DisableLBCancellation"), false);
        modSettings::IsAllowRoomTransferWithPendingRequest = false;
    }
    // Qt Test also runs this after a failed check has left the test function early, so the next
    // test does not start with the previous chart still loaded.
    void cleanup() { closeChart(); }

    void refusalsStopBeforeTheLists_data();
    void refusalsStopBeforeTheLists();
    void otherGridsOnlyRebuild();
    void otherStationLocksTheRequest_data();
    void otherStationLocksTheRequest();
    void revokeWithTheValidatedReason();
    void revokeThatFailsLeavesTheRequest_data();
    void revokeThatFailsLeavesTheRequest();
    void givingUpTheValidationRevokesNothing();
};

// The rows fix the order of the two checks. In the first row the nurse holds right 2, so only the
// laboratory setting can refuse. In the second the setting is on but the department is XR, so the
// missing right must be what stops her. In the third the setting is off and the right is missing.
void tst_cancel::refusalsStopBeforeTheLists_data()
{
    QTest::addColumn<QString>("dept");
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QString>("message");
    QTest::newRow("laboratory cancellation disabled") << "LB" << true << "|1|2|10|11|12|16" << kLabMessage;
    QTest::newRow("x-ray goes on to the right") << "XR" << true << "|1|10|11|12|16" << kRightMessage;
    QTest::newRow("laboratory allowed, no right") << "LB" << false << "|1|10|11|12|16" << kRightMessage;
}

void tst_cancel::refusalsStopBeforeTheLists()
{
    QFETCH(QString, dept);
    QFETCH(bool, disabled);
    QFETCH(QString, rights);
    QFETCH(QString, message);
    addRequest(QStringLiteral("R10"), dept, QStringLiteral("COMPLETE BLOOD COUNT"));
    setParameter(QStringLiteral("DisableLBCancellation"), disabled);
    setRights(QStringLiteral("N01"), rights);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    ui::FlexGrid *pending = chart->mshflexProcessed[1];
    QCOMPARE(pending->TextMatrix(1, 3), dept);
    // A request added meanwhile shows only when the lists are rebuilt.
    addRequest(QStringLiteral("R11"), QStringLiteral("LB"), QStringLiteral("HEMOGLOBIN"));
    // Created after the chart is open, so the comparison below covers the messages of the double
    // click.
    MessageRecorder messages;
    doubleClickRow(pending, 1);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    // Two rows are row 0 and R10. A rebuild would have brought in R11 and made it three, so this
    // shows that the refusal returned before the lists were read again.
    QCOMPARE(pending->Rows(), 2);
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{QString()});
}

// Grid 0 takes the same double click but asks nothing and revokes nothing. The pending grid grows
// from two rows to three because R11 was added after the chart opened, which proves the rebuild.
void tst_cancel::otherGridsOnlyRebuild()
{
    addRequest(QStringLiteral("R10"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    addRequest(QStringLiteral("R11"), QStringLiteral("LB"), QStringLiteral("HEMOGLOBIN"));
    MessageRecorder messages;
    doubleClickRow(chart->mshflexProcessed[0], 1);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(chart->mshflexProcessed[1]->Rows(), 3);
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{QString()});
}

void tst_cancel::otherStationLocksTheRequest_data()
{
    QTest::addColumn<bool>("allowed");
    QTest::newRow("setting off: locked") << false;
    QTest::newRow("setting on: goes on") << true;
}

void tst_cancel::otherStationLocksTheRequest()
{
    QFETCH(bool, allowed);
    addRequest(QStringLiteral("R10"), QStringLiteral("XR"), QStringLiteral("CHEST X-RAY"), QStringLiteral("OBW"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    modSettings::IsAllowRoomTransferWithPendingRequest = allowed;
    addRequest(QStringLiteral("R11"), QStringLiteral("LB"), QStringLiteral("HEMOGLOBIN"));
    MessageRecorder messages;
    // Answering No keeps the allowed case away from the validation dialog. No handler is armed for
    // that dialog here, so it would stay open and block the test.
    messages.answer(core::vbNo);
    doubleClickRow(chart->mshflexProcessed[1], 1);
    const QString prompt = QStringLiteral("Are you sure you want to cancel CHEST X-RAY?");
    QCOMPARE(messages.texts(),
             QStringList{allowed ? prompt : QStringLiteral("You can't revoked item(s)/exam(s) requested from station: OBW")});
    // Both ends rebuild the lists.
    QCOMPARE(chart->mshflexProcessed[1]->Rows(), 3);
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{QString()});
}

void tst_cancel::revokeWithTheValidatedReason()
{
    addRequest(QStringLiteral("R10"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"));
    // A second row under the same number shows that one double click revokes the whole request.
    // Both statuses must become R, although only grid row 1 was chosen.
    addRequest(QStringLiteral("R10"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    messages.answer(core::vbYes);
    validateWith(QStringLiteral("wrong\r\nexam "));
    doubleClickRow(chart->mshflexProcessed[1], 1);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you want to cancel COMPLETE BLOOD COUNT?")});
    QCOMPARE(statuses(QStringLiteral("R10")), (QStringList{QStringLiteral("R"), QStringLiteral("R")}));
    // The line break typed into the remarks is stored as two blanks and the trailing blank is
    // dropped, so the reason becomes one line with two blanks between the words.
    QCOMPARE(revokeReason(QStringLiteral("R10")), QStringLiteral("wrong  exam"));
    QCOMPARE(core::ValidatedUserID, QStringLiteral("N01"));
    // Rebuilt: nothing is pending any more.
    QVERIFY(chart->mshflexProcessed[1]->TextMatrix(1, 1).isEmpty());
    QVERIFY(!chart->mshflexProcessed[1]->isEnabled());
}

void tst_cancel::revokeThatFailsLeavesTheRequest_data()
{
    QTest::addColumn<bool>("processedMeanwhile");
    // The status the log row must still have afterwards: empty when the procedure could not run, X
    // when the other workstation's change has to survive. The next column is a piece of the error
    // text that tells the two failures apart.
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("description");
    QTest::newRow("the procedure fails") << false << QString() << QStringLiteral("sp_nurse_revoke_request");
    QTest::newRow("processed by another workstation during the validation")
        << true << QStringLiteral("X") << QStringLiteral("Request R10 is no longer pending.");
}

void tst_cancel::revokeThatFailsLeavesTheRequest()
{
    QFETCH(bool, processedMeanwhile);
    QFETCH(QString, status);
    QFETCH(QString, description);
    addRequest(QStringLiteral("R10"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    // The first argument is the suffix of the present name and the second is the new name. An
    // empty suffix moves the procedure out of the way, and "_gone" brings it back.
    const QString rename = QStringLiteral("ALTER FUNCTION station.sp_nurse_revoke_request%1(code, code, text) RENAME TO %2");
    if (!processedMeanwhile)
        admin().Execute(rename.arg(QString(), QStringLiteral("sp_nurse_revoke_request_gone")));
    MessageRecorder messages;
    messages.answer(core::vbYes);
    validateWith(QStringLiteral("wrong exam"), [processedMeanwhile] {
        if (processedMeanwhile)
            admin().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET recordstatus = 'X' WHERE requestnum = 'R10'"));
    });
    doubleClickRow(chart->mshflexProcessed[1], 1);
    // The procedure gets its name back before the first check. A failing QCOMPARE leaves the
    // function at once, and the later tests would then run without the procedure.
    if (!processedMeanwhile)
        admin().Execute(rename.arg(QStringLiteral("_gone"), QStringLiteral("sp_nurse_revoke_request")));
    QCOMPARE(messages.count(), 2);
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("Error while cancelling request. ")), qPrintable(messages.last().text));
    QVERIFY2(messages.last().text.contains(description), qPrintable(messages.last().text));
    QCOMPARE(messages.last().title, QStringLiteral("Warning"));
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{status});
    // The chart works on this shared connection, so a failed revoke must not leave its transaction
    // open for the next statement.
    QVERIFY(!core::Db().inTransaction());
    // The lists are not rebuilt after the error.
    QCOMPARE(chart->mshflexProcessed[1]->TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
}

void tst_cancel::givingUpTheValidationRevokesNothing()
{
    addRequest(QStringLiteral("R10"), QStringLiteral("LB"), QStringLiteral("COMPLETE BLOOD COUNT"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    int shown = 0;
    std::function<void()> closeDialog;
    closeDialog = [&shown, &closeDialog] {
        testing::whenModal<frmTransaction_UserValidation>([&shown, &closeDialog](frmTransaction_UserValidation *d) {
            ++shown;
            QCOMPARE(core::PostOrCancel, 1);
            // The next handler is armed before this dialog is rejected, because the chart may open
            // the second dialog as soon as the first one ends. With shown at 1 it arms again, and
            // at 2 it stops.
            if (shown < 2)
                closeDialog();
            d->reject();
        });
    };
    closeDialog();
    MessageRecorder messages;
    messages.answer(core::vbYes);  // cancel the request
    messages.answer(core::vbYes);  // try the validation again
    messages.answer(core::vbNo);   // give up
    doubleClickRow(chart->mshflexProcessed[1], 1);
    QCOMPARE(shown, 2);
    // The three boxes are the cancel question and one "not cancelled" notice after each of the two
    // rejected dialogs. Yes to the first notice reopens the dialog and No to the second ends the
    // attempt.
    QCOMPARE(messages.count(), 3);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("Request was not cancelled! \r\n")));
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{QString()});
}

QTEST_MAIN(tst_cancel)
#include "tst_cancel.moc"
