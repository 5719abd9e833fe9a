// The send of the case-rate discharge order at a site that checks the CF4
// (DcrOrderValidateCF4 and DRAVShowCF4 on), with the real CF4 component: for
// the PhilHealth patient A-1 an incomplete record stops the send with the
// component's message and nothing is written; once the nurse completes the
// entries in the component's window, the same send goes to billing.

#include "CaseRateOrderFixture.h"

#include "components/CF4Entry.h"
#include "components/clsCurrentuser.h"
#include "components/frmCF4Entry.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using dischargeorders::CaseRateTag;
using ordertest::Admin;
using ordertest::OrderDialogs;
using ordertest::Rows;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// One test case drives a single order window through two sends, and the CF4 record is completed
// between them. In each stage a MessageRecorder collects the message boxes while OrderDialogs
// answers validation dialogs, so the stage can compare what the nurse was asked with what the
// tables hold. The set-up comes first because it supplies the parameters, the rights and the CF4
// component; the clean-up takes these away again, in the database and in the process-wide
// pointers.
const QString kQuestion =
    QStringLiteral("Are you sure you want to Send Final Discharge Order to the Billing department?");

// What the order's own tables and the notice hold for A-1.
QStringList writtenForA1()
{
    // The literal in the first column tells which table a row came from, and the casts give the
    // three selects matching text columns. An empty list therefore means that none of the three
    // tables has a row for A-1.
    return Rows(QStringLiteral("SELECT 'notice', recordstatus, userid FROM station.tbnursedischargenotice "
                               "WHERE idnum = 'A-1' UNION ALL SELECT 'fee', doctorid, pf::text FROM "
                               "station.tbnurseproffees WHERE idnum = 'A-1' UNION ALL SELECT 'diagnosis', "
                               "diagnosisid, ordernumber::text FROM patient_data.tbpatientdiagnosis WHERE idnum = 'A-1' "
                               "ORDER BY 1, 2"));
}

} // namespace

class tst_caseratecf4 : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Held by the fixture, so a check that fails and leaves the test early still lets
    // cleanupTestCase destroy the window before the components.
    std::unique_ptr<frmHBPSCaseRate> m_window;

    // The order as the nurse left it: a tagged diagnosis and one doctor's fee.
    static void enterOrder(frmHBPSCaseRate &w)
    {
        // SetDiagnoses first empties the grid and sets the tags of its five rows to None, so row 1
        // is the only diagnosis.
        ordertest::SetDiagnoses(w, {{1, "J18.9", "", "PNEUMONIA", "PNEUMONIA, MODERATE RISK", CaseRateTag::First}});
        ordertest::SetDoctor(w.flxCaseRate1Dr, 1, QStringLiteral("D01"), QStringLiteral("DELA CRUZ, JUAN"),
                             QStringLiteral("1,500"));
    }

    // The send clicked, Yes to its question and the signed-on nurse validating.
    static void send(frmHBPSCaseRate &w, MessageRecorder &messages, OrderDialogs &dialogs)
    {
        // The handler answers Yes to whatever message arrives, so the texts must be compared
        // afterwards to know which one it was.
        messages.answerWith([](const core::MessageRecord &) { return int(core::vbYes); });
        // The user is only queued here. If the send stops before its validation dialog, the pair
        // stays unused in this OrderDialogs object, so the next send needs a new one.
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        // A failed QVERIFY returns from this helper only; the calling test carries on with its own
        // comparisons.
        QVERIFY(testing::click(w.Command1[1]));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        components::SessionUser = std::make_unique<components::clsCurrentuser>();
        // This is a plain pointer into the object that SessionUser owns, so SessionUser must be
        // created first and must outlive its use.
        components::CF4Entry = &components::SessionUser->WEMBRAClasses().clsCF4();
        testing::SetParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
        testing::SetParameter(QStringLiteral("DRAVShowCF4"), QStringLiteral("1"));
        Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES "
                                       "('A-1', '19-000111222-3') ON CONFLICT DO NOTHING"));
        // An existing rights row of N01 is overwritten, so the test starts from the same rights
        // whatever was stored before.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES "
                                       "('N01', '|4|6') ON CONFLICT (employeeid) DO UPDATE SET employeerights = "
                                       "excluded.employeerights"));
        // Removes order rows left by earlier tests, so the later check for an empty result speaks
        // only of this test's send.
        ordertest::ClearOrder();
    }
    void cleanupTestCase()
    {
        m_window.reset();
        ordertest::ClearOrder();
        // ClearOrder does not cover the CF4 table, so its row is deleted separately.
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursecf4 WHERE idnum = 'A-1'"));
        Admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientphic WHERE idnum = 'A-1'"));
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
        testing::SetParameter(QStringLiteral("DcrOrderValidateCF4"), QString());
        testing::SetParameter(QStringLiteral("DRAVShowCF4"), QString());
        // Cleared before SessionUser is reset, otherwise the pointer would refer to a destroyed
        // component.
        components::CF4Entry = nullptr;
        components::SessionUser.reset();
        // The provider captured m_chart by reference and must not outlast this fixture.
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void incompleteCF4StopsTheSendUntilCompleted()
    {
        // Only the chief complaint and the history were entered so far.
        Admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursecf4 (idnum, chiefcomplaint, presentillness, userid, stationid, savedate) "
            "VALUES ('A-1', 'Difficulty of breathing', 'Born at 34 weeks', 'N01', 'DRA', localtimestamp)"));
        m_window = ordertest::OpenOrder({});
        frmHBPSCaseRate *w = m_window.get();
        QVERIFY(w);
        enterOrder(*w);
        {
            // The block ends this recorder and these dialogs before the CF4 window opens, and the
            // second send starts with empty lists and a count of zero.
            MessageRecorder messages;
            OrderDialogs dialogs;
            send(*w, messages, dialogs);
            // The list holds this one message, without the send question, so the CF4 check comes
            // before the nurse is asked to confirm.
            QCOMPARE(messages.texts(),
                     QStringList{QStringLiteral("The CF4 entries of this patient are not complete. Please fill in: "
                                                "Physical Examination on Admission, Course in the Ward, Outcome of "
                                                "Treatment.")});
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            QCOMPARE(dialogs.validations(), 0);
            QCOMPARE(dialogs.texts(), QStringList());
        }
        // The window stays open with its entries, which lets the second send reuse them without
        // calling enterOrder again.
        QVERIFY(w->isVisible());
        QCOMPARE(writtenForA1(), QStringList());

        // The nurse completes the entries in the CF4 window, as the main
        // window's command opens it for the patient.
        components::clsCF4Entry &cf4 = components::SessionUser->WEMBRAClasses().clsCF4();
        cf4.IdNum = QStringLiteral("A-1");
        cf4.StationID = QStringLiteral("DRA");
        cf4.Title = QStringLiteral("PhilHealth CF4 Entries  - DELA PAZ, BABY BOY LUNA ( A-1 )");
        cf4.ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports");
        cf4.EmployeeCode = QStringLiteral("N01");
        {
            MessageRecorder messages;
            // Registered before ShowEntry, because the code after that call runs only once the
            // window has been closed. Sections 2 to 4 are the three the message named.
            testing::whenModal<components::frmCF4Entry>([](components::frmCF4Entry *d) {
                testing::type(d->txtSection[2], QStringLiteral("Grunting, retractions"));
                testing::type(d->txtSection[3], QStringLiteral("Oxygen by hood, antibiotics"));
                testing::type(d->txtSection[4], QStringLiteral("Improved"));
                testing::click(d->cmdSave);
                testing::click(d->cmdClose);
            });
            cf4.ShowEntry();
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("CF4 entries successfully saved.")});
        }

        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        // Only the question appears now; a CF4 message would make the list longer and fail the
        // comparison.
        QCOMPARE(messages.texts(), QStringList{kQuestion});
        QCOMPARE(dialogs.validations(), 1);
        QVERIFY(!w->isVisible());
        QCOMPARE(Rows(QStringLiteral("SELECT recordstatus, userid FROM station.tbnursedischargenotice "
                                     "WHERE idnum = 'A-1'")),
                 QStringList{QStringLiteral("F|N01")});
        // The fee is checked as well as the notice, so a send that stored only the notice would
        // fail.
        QVERIFY(!ordertest::FeeRows().isEmpty());
    }
};

int RunCaseRateCF4Tests(int argc, char **argv)
{
    // The tests show widgets, so the caller must have created the application object already. The
    // result is the number of failures, 0 when all passed.
    tst_caseratecf4 tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_cf4.moc"
