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
#include <QtTest>

using testing::MessageRecorder;
using namespace charttest;

namespace {

const QString kLabMessage = QStringLiteral(
    "Sorry, cancellation of laboratory requests was disabled by your administrator.\r\n\r\n"
    "Please notify the laboratory department to do the cancellation instead.");
const QString kRightMessage = QStringLiteral("Sorry, you don't have access right to Cancel Requested Exams.");

void addRequest(const QString &number, const QString &dept, const QString &description,
                const QString &station = QStringLiteral("DRA"))
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                                   "description, recordstatus, stationid, userid) VALUES (?, 'O-1', ?, 'I1', ?, '', "
                                   "?, 'N01')"),
                    {number, dept, description, station});
}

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
    grid->setRow(row);
    Q_EMIT grid->DblClick();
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
    void init()
    {
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
        setRights(QStringLiteral("N01"), QStringLiteral("|1|2|10|11|12|16"));
        setParameter(QStringLiteral("DisableLBCancellation"), false);
        modSettings::IsAllowRoomTransferWithPendingRequest = false;
    }
    void cleanup() { closeChart(); }

    void refusalsStopBeforeTheLists_data();
    void refusalsStopBeforeTheLists();
    void otherGridsOnlyRebuild();
};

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
    MessageRecorder messages;
    doubleClickRow(pending, 1);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(pending->Rows(), 2);
    QCOMPARE(statuses(QStringLiteral("R10")), QStringList{QString()});
}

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

QTEST_MAIN(tst_cancel)
#include "tst_cancel.moc"
