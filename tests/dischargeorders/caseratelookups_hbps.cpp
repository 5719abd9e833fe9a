// The plain discharge order of the chart's patient A-1 (admitted 12/10/2026)
// with the server's clock pinned to 12/14/2026: the new order, the notice's
// statuses, the send with its refusals and failures, the revocation and the
// window's road.

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "dischargeorders/Registrations.h"
#include "dischargeorders/frmHBPS.h"
#include "OrderChart.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"

#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

const QDate kAdmitted(2026, 12, 10);
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(14, 5, 9));
const QString kProcessed =
    QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.");
const QString kConfirmSend = QStringLiteral("Are you sure to send final discharge notice to the Billing department?");

core::Connection &admin()
{
    return TestDatabase::admin();
}

QString one(const QString &sql)
{
    core::Recordset rs = admin().Open(sql);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

void storeNotice(const QString &status)
{
    admin().Execute(QStringLiteral(
                        "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, "
                        "ordereddate, billupto, operationdate, procedures, finaldiagnosis, medicalfees, remarks) "
                        "VALUES ('A-1', ?, '2026-12-13 16:20:05', 'N01', '2026-12-13 15:10:00', '2026-12-13', "
                        "'2026-12-11 09:30:00', 'HERNIORRHAPHY', 'NEONATAL SEPSIS', 'DR. CRUZ 5000', 'OK')"),
                    {status});
}

QStringList panels(const frmHBPS &w)
{
    QStringList out;
    for (QLabel *p : w.Panels)
        out << p->text();
    return out;
}

// The validation dialog of a revocation, answered with the reason.
void validateWithReason(const QString &user, const QString &code, const QString &reason)
{
    testing::whenModal<frmTransaction_UserValidation>([=](frmTransaction_UserValidation *d) {
        testing::type(d->txtUserID, user);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        testing::type(d->txtRemarks, reason);
        testing::type(d->txtAccessCode, code);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    });
}

} // namespace

class tst_dischargeorder : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    std::unique_ptr<frmHBPS> m_window;

    frmHBPS *open()
    {
        m_window = std::make_unique<frmHBPS>();
        if (!m_window->Load())
            return nullptr;
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!core::HasDb())
            TestDatabase::setUp();
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        // The header's name with blanks about it: the notice keeps it trimmed.
        m_chart.txtPatient = QStringLiteral(" DELA PAZ, BABY BOY LUNA ");
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
        dischargeorders::RegisterDischargeOrderWindows();
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET finaldiagnosis = 'PRETERM, 34 WEEKS', "
                                       "procedures = 'UMBILICAL CATHETER' WHERE idnum = 'A-1'"));
        admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|4|6') "
            "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"));
        QVERIFY(components::PatientSearch->ValidateAdmission(QStringLiteral("A-1")));
    }
    void init()
    {
        TestDatabase::pinServerTime(kServerNow);
        for (const char *table : {"station.tbnursedischargenotice", "billing.tbbillhbpsrevocation",
                                  "station.tbstationlogs", "station.tbopenclosetank", "billing.tbcashassessment"})
            admin().Execute(QStringLiteral("DELETE FROM %1 WHERE idnum = 'A-1'").arg(QString::fromLatin1(table)));
        modSettings::isClearFinalDiag = false;
        modSettings::isallowopenclosetank = false;
        testing::SetParameter(QStringLiteral("ChkUnpaidAssessDOrder"), QString());
        core::PatientTypeCode = QStringLiteral("I");
        core::StationCode = QStringLiteral("DRAV");
    }
    void cleanup()
    {
        m_window.reset();
        TestDatabase::pinServerTime({});
    }
    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void newOrderStartsFromTodayAndTheHistory()
    {
        MessageRecorder messages;
        frmHBPS *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Discharge Order"));
        for (QDateEdit *picker : {w->dtpOrder, w->dtpBill, w->dtpOperation})
            QCOMPARE(picker->date(), kServerNow.date());
        QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("02:05:09 PM"));
        QCOMPARE(w->dtpOperTime->text(), QStringLiteral("02:05:09 PM"));
        QVERIFY(w->optWithOperation[1]->isChecked());
        for (QWidget *field : std::initializer_list<QWidget *>{w->dtpOperation, w->dtpOperTime, w->txtOperation})
            QVERIFY(!field->isEnabled());
        QCOMPARE(w->txtMedDiagnosis->toPlainText(), QStringLiteral("PRETERM, 34 WEEKS"));
        QCOMPARE(w->txtOperation->toPlainText(), QStringLiteral("UMBILICAL CATHETER"));
        QVERIFY(w->Command1[1]->isEnabled());
        QVERIFY(!w->cmdRevoke->isEnabled());
        QCOMPARE(panels(*w), (QStringList{"USERID", "N01", "BILLING DATE", "", "NOTICE DATE", ""}));
        QVERIFY(w->NoticeStatus.isEmpty());
        QCOMPARE(w->lblFeesHeading->text(), QStringLiteral("Doctor Name") + QString(32, QLatin1Char(' ')) + "Amount");
        // Before it is changed, nothing earlier than today is taken; a change
        // opens the admission's days up to today.
        w->dtpOrder->setDate(kAdmitted);
        QCOMPARE(w->dtpOrder->date(), kServerNow.date());
        w->dtpOrder->setDate(kServerNow.date().addDays(3));
        QCOMPARE(w->dtpOrder->minimumDate(), kAdmitted);
        QCOMPARE(w->dtpOrder->date(), kServerNow.date());
        // "Yes" enables the operation and lets its date go back to the admission.
        QVERIFY(testing::click(w->optWithOperation[0]));
        QVERIFY(w->txtOperation->isEnabled());
        QCOMPARE(w->dtpOperation->minimumDate(), kAdmitted);
        // An apostrophe typed enters nothing; letters arrive in capitals.
        w->txtMedDiagnosis->clear();
        QVERIFY(testing::type(w->txtMedDiagnosis, QStringLiteral("o'k")));
        QCOMPARE(w->txtMedDiagnosis->toPlainText(), QStringLiteral("OK"));
        QCOMPARE(messages.count(), 0);
    }

    void statusSetsTheButtons_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("send");
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QString>("noticeDate");
        QTest::newRow("F") << "F" << false << true << "12/13/2026 04:20:05 PM";
        QTest::newRow("P") << "P" << false << false << "12/13/2026 04:20:05 PM";
        QTest::newRow("R") << "R" << false << false << "";
        QTest::newRow("S") << "S" << true << true << "";
    }
    void statusSetsTheButtons()
    {
        QFETCH(QString, status);
        QFETCH(bool, send);
        QFETCH(bool, revoke);
        QFETCH(QString, noticeDate);
        storeNotice(status);
        frmHBPS *w = open();
        QVERIFY(w);
        QCOMPARE(w->Command1[1]->isEnabled(), send);
        QCOMPARE(w->cmdRevoke->isEnabled(), revoke);
        QCOMPARE(w->Panels[5]->text(), noticeDate);
        QCOMPARE(w->NoticeStatus, status);
        // The stored order as it stands.
        QCOMPARE(w->dtpOrder->date(), QDate(2026, 12, 13));
        QCOMPARE(w->dtpOrderTime->text(), QStringLiteral("03:10:00 PM"));
        QCOMPARE(w->dtpBill->date(), QDate(2026, 12, 13));
        QVERIFY(w->optWithOperation[0]->isChecked());
        QCOMPARE(w->dtpOperation->date(), QDate(2026, 12, 11));
        QCOMPARE(w->txtOperation->toPlainText(), QStringLiteral("HERNIORRHAPHY"));
        QCOMPARE(w->txtMedDiagnosis->toPlainText(), QStringLiteral("NEONATAL SEPSIS"));
        QCOMPARE(w->txtMedicalFees->toPlainText(), QStringLiteral("DR. CRUZ 5000"));
        QCOMPARE(w->dtpOrder->minimumDate(), kAdmitted);
        QCOMPARE(w->dtpOrder->maximumDate(), kServerNow.date());
    }

    void storedNoticeWithoutOperationShowsNo()
    {
        storeNotice(QStringLiteral("F"));
        admin().Execute(QStringLiteral("UPDATE station.tbnursedischargenotice SET operationdate = NULL "
                                       "WHERE idnum = 'A-1'"));
        frmHBPS *w = open();
        QVERIFY(w);
        QVERIFY(w->optWithOperation[1]->isChecked());
        QVERIFY(!w->txtOperation->isEnabled());
        QVERIFY(w->txtOperation->toPlainText().isEmpty());
    }

    void forwardedNoticeClosesTheWindow()
    {
        storeNotice(QStringLiteral("Y"));
        MessageRecorder messages;
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPS")));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("The patient`s processing sheet has been forwarded to Billing.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void sendStoresTheFinalNotice()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        w->txtRemarks->clear();
        QVERIFY(testing::type(w->txtRemarks, QStringLiteral("for home")));
        QVERIFY(testing::type(w->txtMedicalFees, QStringLiteral("DR. REYES 3000")));
        // "No" stays chosen: the history's procedure is not sent.
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QPointer<frmHBPS> guard(w);
        w->Command1_Click(1);
        QCOMPARE(messages.texts(), QStringList{kConfirmSend});
        QVERIFY(w->isHidden());
        QCOMPARE(one("SELECT concat_ws('|', recordstatus, userid, stationid, patienttype, patientname, "
                     "coalesce(procedures, ''), coalesce(operationdate::text, 'none'), noticedate, ordereddate, "
                     "billupto, finaldiagnosis, medicalfees, remarks) FROM station.tbnursedischargenotice "
                     "WHERE idnum = 'A-1'"),
                 QStringLiteral("F|N01|DRA|I|DELA PAZ, BABY BOY LUNA||none|2026-12-14 14:05:09|2026-12-14 14:05:09|"
                                "2026-12-14 00:00:00|PRETERM, 34 WEEKS|DR. REYES 3000|FOR HOME"));
    }

    void sendWithOperationKeepsItsDate()
    {
        // Under a day-first locale the dates still go in one fixed form.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        frmHBPS *w = open();
        QVERIFY(w);
        QVERIFY(testing::click(w->optWithOperation[0]));
        w->dtpOperation->setDate(QDate(2026, 12, 11));
        // The first change opens the order date to the admission's days.
        w->dtpOrder->setDate(kServerNow.date().addDays(1));
        w->dtpOrder->setDate(QDate(2026, 12, 12));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        w->Command1_Click(1);
        QLocale::setDefault(before);
        QCOMPARE(one("SELECT concat_ws('|', ordereddate, operationdate, procedures) "
                     "FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"),
                 QStringLiteral("2026-12-12 14:05:09|2026-12-11 14:05:09|UMBILICAL CATHETER"));
    }

    void sendRefusals_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::newRow("unpaid assessment")
            << "unpaid" << "You can't send discharge order at this time. There are still unpaid assessments.";
        QTest::newRow("no final diagnosis") << "diagnosis" << "Please enter Final Diagnosis.";
        QTest::newRow("open tank") << "tank" << "You can't send discharge notice right now, please close the tank first.";
        QTest::newRow("processed since opening") << "processed" << kProcessed;
    }
    void sendRefusals()
    {
        QFETCH(QString, setup);
        QFETCH(QString, message);
        frmHBPS *w = open();
        QVERIFY(w);
        if (setup == QLatin1String("unpaid")) {
            testing::SetParameter(QStringLiteral("ChkUnpaidAssessDOrder"), QStringLiteral("1"));
            admin().Execute(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, amount) "
                                           "VALUES ('A-1', 'AS-1', 'NU', 150)"));
        } else if (setup == QLatin1String("diagnosis")) {
            modSettings::isClearFinalDiag = true;
            w->txtMedDiagnosis->setPlainText(QStringLiteral("   "));
        } else if (setup == QLatin1String("tank")) {
            modSettings::isallowopenclosetank = true;
            admin().Execute(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, refnum, status) "
                                           "VALUES ('A-1', 'OX-1', 1)"));
        } else {
            storeNotice(QStringLiteral("P"));
        }
        MessageRecorder messages;
        QVERIFY(testing::click(w->Command1[1]));
        QCOMPARE(messages.texts(), QStringList{message});
        QVERIFY(w->isVisible());
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1' AND recordstatus = 'F'"),
                 QStringLiteral("0"));
    }

    void validationCancelledWritesNothing()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        MessageRecorder messages;
        messages.answerWith([](const core::MessageRecord &m) {
            return m.text == kConfirmSend ? int(core::vbYes) : int(core::vbNo);
        });
        testing::cancelValidation();
        w->Command1_Click(1);
        QCOMPARE(messages.texts(),
                 (QStringList{kConfirmSend, QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                                           "Are you sure you want to save and send this discharge "
                                                           "notice?")}));
        QVERIFY(w->isVisible());
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("0"));
    }

    void userWithoutTheRightWritesNothing()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        // The signed-on nurse may open it; the validated one lacks right "6".
        admin().Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = '|4' "
                                       "WHERE employeeid = 'N01'"));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        w->Command1_Click(1);
        admin().Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = '|4|6' "
                                       "WHERE employeeid = 'N01'"));
        QCOMPARE(messages.texts(),
                 (QStringList{kConfirmSend,
                              QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.")}));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(w->isVisible());
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("0"));
    }

    void failedSendKeepsTheWindow()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        testing::ReplacedFunction failing(
            QStringLiteral("station.nurse_senddcrnotice(text,text,text,text,text,text,text,text,text,text,text,text,"
                           "text,text,text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.nurse_senddcrnotice(p_idnum text, p_userid text, "
                           "p_noticedate text, p_ordereddate text, p_billupto text, p_operationdate text, "
                           "p_finaldiagnosis text, p_procedures text, p_medicalfees text, p_remarks text, "
                           "p_status text, p_patientname text, p_patienttype text, p_stationid text, "
                           "p_servertime text DEFAULT '0') RETURNS void LANGUAGE plpgsql AS $f$ BEGIN "
                           "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('A-1', 'F'); "
                           "RAISE EXCEPTION 'notice store is down'; END $f$"));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        w->Command1_Click(1);
        QCOMPARE(messages.count(), 2);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Error While Saving Discharged Notice  ")));
        QVERIFY(messages.last().text.contains(QStringLiteral("notice store is down")));
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QVERIFY(w->isVisible());
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("0"));
    }

    void processedByAnotherStationIsNotOverwritten()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        MessageRecorder messages;
        // Billing processes the notice between the checks and the statement.
        auto asked = std::make_shared<int>(0);
        messages.answerWith([asked](const core::MessageRecord &) {
            if ((*asked)++ == 0)
                storeNotice(QStringLiteral("P"));
            return int(core::vbYes);
        });
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        w->Command1_Click(1);
        QVERIFY(messages.last().text.contains(kProcessed));
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QCOMPARE(one("SELECT concat_ws('|', recordstatus, finaldiagnosis) FROM station.tbnursedischargenotice "
                     "WHERE idnum = 'A-1'"),
                 QStringLiteral("P|NEONATAL SEPSIS"));
    }

    void revokeMovesTheNoticeAndLogsIt()
    {
        storeNotice(QStringLiteral("F"));
        frmHBPS *w = open();
        QVERIFY(w);
        MessageRecorder messages;
        messages.answer(core::vbYes);
        validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("WRONG PATIENT"));
        QVERIFY(testing::click(w->cmdRevoke));
        QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                                                QStringLiteral("Discharge Order Successfully Revoked.")}));
        QCOMPARE(messages.last().title, core::AppTitle());
        QVERIFY(w->isHidden());
        QCOMPARE(one("SELECT concat_ws('|', revokedby, reason, recordstatus, finaldiagnosis, revokedate) "
                     "FROM billing.tbbillhbpsrevocation WHERE idnum = 'A-1'"),
                 QStringLiteral("N01|WRONG PATIENT|F|NEONATAL SEPSIS|2026-12-14 14:05:09"));
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("0"));
        QCOMPARE(one("SELECT string_agg(concat_ws('|', remarks, userid, stationid), ';') FROM station.tbstationlogs "
                     "WHERE idnum = 'A-1'"),
                 QStringLiteral("REVOKED DISCHARGE ORDER: WRONG PATIENT|N01|DRAV"));
        // A new order can be sent now.
        frmHBPS *again = open();
        QVERIFY(again);
        QVERIFY(again->Command1[1]->isEnabled());
        QVERIFY(!again->cmdRevoke->isEnabled());
    }

    void failedRevokeKeepsTheNotice()
    {
        storeNotice(QStringLiteral("F"));
        admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION station.test_refuse_delete() RETURNS trigger LANGUAGE plpgsql AS "
            "$f$ BEGIN RAISE EXCEPTION 'notice is locked'; END $f$"));
        admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_delete BEFORE DELETE ON "
                                       "station.tbnursedischargenotice FOR EACH ROW EXECUTE FUNCTION "
                                       "station.test_refuse_delete()"));
        frmHBPS *w = open();
        QVERIFY(w);
        MessageRecorder messages;
        messages.answer(core::vbYes);
        validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("WRONG PATIENT"));
        testing::click(w->cmdRevoke);
        admin().Execute(QStringLiteral("DROP TRIGGER test_refuse_delete ON station.tbnursedischargenotice"));
        QCOMPARE(messages.count(), 2);
        QVERIFY(messages.last().text.contains(QStringLiteral("notice is locked")));
        QVERIFY(w->isVisible());
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("1"));
        QCOMPARE(one("SELECT count(*) FROM billing.tbbillhbpsrevocation WHERE idnum = 'A-1'"), QStringLiteral("0"));
        QCOMPARE(one("SELECT count(*) FROM station.tbstationlogs WHERE idnum = 'A-1'"), QStringLiteral("0"));
    }

    void revokeOfANoticeGoneSinceTheLoadIsRefusedPlainly_data()
    {
        // What another workstation, or billing, did after this window read the notice.
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("sendAfter");
        QTest::newRow("revoked elsewhere") << QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum = 'A-1'")
                                           << QStringLiteral("No discharge order was sent for this patient.") << true;
        QTest::newRow("processed by billing")
            << QStringLiteral("UPDATE station.tbnursedischargenotice SET recordstatus = 'P' WHERE idnum = 'A-1'")
            << QString(kProcessed) << false;
    }
    void revokeOfANoticeGoneSinceTheLoadIsRefusedPlainly()
    {
        QFETCH(QString, meanwhile);
        QFETCH(QString, said);
        QFETCH(bool, sendAfter);
        storeNotice(QStringLiteral("F"));
        frmHBPS *w = open();
        QVERIFY(w);
        QVERIFY(w->cmdRevoke->isEnabled());
        admin().Execute(meanwhile);
        MessageRecorder messages;
        messages.answer(core::vbYes);
        validateWithReason(QStringLiteral("N01"), QStringLiteral("ana123"), QStringLiteral("WRONG PATIENT"));
        QVERIFY(testing::click(w->cmdRevoke));
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.last().text, said);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(w->isVisible());
        QCOMPARE(w->Command1[1]->isEnabled(), sendAfter);
        QVERIFY(!w->cmdRevoke->isEnabled());
        QCOMPARE(one("SELECT count(*) FROM billing.tbbillhbpsrevocation WHERE idnum = 'A-1'"), QStringLiteral("0"));
        QCOMPARE(one("SELECT count(*) FROM station.tbstationlogs WHERE idnum = 'A-1'"), QStringLiteral("0"));
    }

    void revocationProcedureRefuses()
    {
        // Nothing to revoke, and a notice billing has processed.
        QVERIFY_THROWS_EXCEPTION(core::DbError, core::Db().ExecProc(QStringLiteral("Billing..sp_Billing_RevokeHBPS"),
                                                                    {QStringLiteral("A-1"), QStringLiteral("N01"),
                                                                     QStringLiteral("X")}));
        storeNotice(QStringLiteral("Y"));
        try {
            core::Db().ExecProc(QStringLiteral("Billing..sp_Billing_RevokeHBPS"),
                                {QStringLiteral("A-1"), QStringLiteral("N01"), QStringLiteral("X")});
            QFAIL("revoked a forwarded notice");
        } catch (const core::DbError &e) {
            QVERIFY(e.description().contains(kProcessed));
        }
        QCOMPARE(one("SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), QStringLiteral("1"));
    }

    void longDiagnosisIsStoredWhole()
    {
        frmHBPS *w = open();
        QVERIFY(w);
        const QString pasted = QString(3998, QLatin1Char('A')) + QStringLiteral("'%");
        w->txtMedDiagnosis->setPlainText(pasted);  // pasted, not typed
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        w->Command1_Click(1);
        QCOMPARE(one("SELECT finaldiagnosis FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"), pasted);
    }
};

int RunDischargeOrderTests(int argc, char **argv)
{
    tst_dischargeorder tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_hbps.moc"
