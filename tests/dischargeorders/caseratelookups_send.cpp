// The case-rate discharge order's send to billing for A-1, validated by a
// second nurse of the station (N02): the rows, notice and checklist it
// writes in their order, the question and the validation loop, the open
// tank, the CF4 requirement check, the right, and a fault inside it.

#include "CaseRateOrderFixture.h"

#include "components/CF4Entry.h"
#include "components/clsCurrentuser.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

using dischargeorders::CaseRateTag;
using ordertest::Admin;
using ordertest::DiagnosisRow;
using ordertest::OrderDialogs;
using ordertest::OrderSettings;
using ordertest::Rows;
using ordertest::SetDoctor;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The pinned clock is set again before each test. 14:05:09 comes back as "02:05:09 PM" on the
// reopened window, so a change here must be carried over to that check.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(14, 5, 9));
const QString kQuestion =
    QStringLiteral("Are you sure you want to Send Final Discharge Order to the Billing department?");
// This text ends with the whole first question, so the answer functions below tell the two boxes
// apart by comparing the full text; a search for the question inside the text would match both.
const QString kRetry = QStringLiteral("You have entered invalid user information! Selected transaction(s) will not "
                                      "be saved! \r\n") +
                       kQuestion;
const QString kTank = QStringLiteral("You can't send discharge order right now, please turn- off the tank first.");

// The rows cover different mixes of codes and tags. Row 2 carries 44950 but no ICD code, so three
// diagnosis rows are stored from four entered, and they are renumbered without a gap: P22.0 is
// entered as 3 and stored as 2. The order's own rows keep all four, with a case rate number just
// on the two tagged ones.
const QList<DiagnosisRow> kDiagnoses = {
    {1, "J18.9", "", "PNEUMONIA", "PNEUMONIA, MODERATE RISK", CaseRateTag::First},
    {2, "", "44950", "APPENDECTOMY", "APPENDICITIS", CaseRateTag::Second, "ACUTE APPENDICITIS"},
    {3, "P22.0", "", "RESPIRATORY DISTRESS", "No case rate."},
    {4, "J12.9", "", "VIRAL PNEUMONIA", ""},
};

// Gives the window two fees in two different grids, one in row 1 and one in row 2. The stored rows
// keep those row numbers, and the typed "1,500" is stored as 1500.0000.
void enterOrder(frmHBPSCaseRate &w)
{
    ordertest::SetDiagnoses(w, kDiagnoses);
    SetDoctor(w.flxCaseRate1Dr, 1, QStringLiteral("D01"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("1,500"));
    SetDoctor(w.mshflxPF, 2, QStringLiteral("D02"), QStringLiteral("REYES, ANA"), QStringLiteral("840"));
}

// Replaces the nurse's whole rights string instead of adding to it, so passing "|4" after "|4|6"
// takes 6 away. The upsert lets it be called whether or not the nurse already has a row.
void setRights(const QString &employee, const QString &rights)
{
    Admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                                   "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
                    {employee, rights});
}

// Gives each row as "item|user", sorted by item, so that lists taken before and after a send can
// be compared directly.
QStringList checklistRows()
{
    return Rows(QStringLiteral("SELECT itemno, userid FROM station.tbnurse_billingchecklist WHERE idnum = 'A-1' "
                               "ORDER BY itemno"));
}

// The checklist's save procedure replaced by one that records each call and
// stores the item, failing on its second call when told.
class RecordingChecklist {
public:
    // The call table is made and emptied before the procedure is replaced, since the new body
    // writes to it. It is left in place between runs, hence the IF NOT EXISTS and the TRUNCATE.
    explicit RecordingChecklist(bool failSecond = false)
    {
        Admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.tchecklistcalls (callno serial, args text)"));
        Admin().Execute(QStringLiteral("TRUNCATE public.tchecklistcalls"));
        // The body records its call before it counts, so the current call is included: with
        // failSecond the first call counts 1 and stores its item, and the second counts 2 and
        // raises. SECURITY DEFINER makes the inserts run with the rights of the function's owner,
        // whoever the caller is. The body only inserts, so any removal of old checklist rows seen
        // by a test was done elsewhere in the send.
        m_fn = std::make_unique<testing::ReplacedFunction>(
            QStringLiteral("station.sp_nurse_save_patient_billingchecklist(text,integer,text)"),
            QStringLiteral(
                "CREATE OR REPLACE FUNCTION station.sp_nurse_save_patient_billingchecklist(p_idnum text, "
                "p_itemno integer, p_userid text) RETURNS void LANGUAGE plpgsql SECURITY DEFINER AS $$ BEGIN "
                "INSERT INTO public.tchecklistcalls (args) VALUES (concat_ws(',', p_idnum, p_itemno, p_userid)); "
                "IF %1 AND (SELECT count(*) FROM public.tchecklistcalls) >= 2 THEN "
                "RAISE EXCEPTION 'the checklist cannot be stored'; END IF; "
                "INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, transdate) "
                "VALUES (p_idnum, p_itemno, p_userid, localtimestamp); END $$")
                .arg(failSecond ? QStringLiteral("true") : QStringLiteral("false")));
    }
    // Sorting by the serial number gives the order of the calls. TRUNCATE does not restart that
    // number, but only its growth matters here.
    QStringList calls() const
    {
        return Rows(QStringLiteral("SELECT args FROM public.tchecklistcalls ORDER BY callno"));
    }

private:
    // Holds the replacement for as long as the recorder lives. The fault test depends on this: the
    // recorder's scope ends before the nurse sends again.
    std::unique_ptr<testing::ReplacedFunction> m_fn;
};

// The CF4 component's check as a fake: its answer, and what the one CF4
// object of the class collection held when it was asked.
class FakeCF4 : public components::clsCF4Entry {
public:
    bool answer = false;
    int asked = 0;
    QString seenIdNum;
    QString seenEmployee;
    bool ValidateRequirements() override
    {
        ++asked;
        const components::clsCF4Entry &one = components::SessionUser->WEMBRAClasses().clsCF4();
        seenIdNum = one.IdNum;
        seenEmployee = one.EmployeeCode;
        return answer;
    }
};

} // namespace

// Each test, and each row of a data-driven test, runs between init and cleanup, so every one
// starts from an empty order, the pinned clock and the full rights. The admission and nurse N02
// are set up once and shared.
class tst_caseratesend : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    std::unique_ptr<frmHBPSCaseRate> m_window;

    // The window stays owned by m_window; the returned pointer is good until the next open or the
    // cleanup. The new window is built before the assignment destroys the old one, so a test that
    // wants the old one gone first must reset m_window itself.
    frmHBPSCaseRate *open(const OrderSettings &settings = {})
    {
        m_window = ordertest::OpenOrder(settings);
        return m_window.get();
    }

    // A nurse's click on a checklist item's description.
    static bool clickItem(frmHBPSCaseRate &w, int item)
    {
        // Grid rows count from 1 below the header while model rows count from 0, so an item found
        // in grid row 4 is clicked at model row 3. A click toggles the item between pending and
        // done. False means that the item is not listed or the click failed.
        ui::FlexGrid &g = *w.mshFlexCheckList;
        for (int r = 1; r < g.Rows(); ++r)
            if (g.TextMatrix(r, frmHBPSCaseRate::CheckListItemCol) == QString::number(item))
                return testing::click(g.viewport(), g.visualRect(g.model()->index(r - 1, 2)).center());
        return false;
    }

    // The send clicked with Yes to every question and N02 validating.
    static void send(frmHBPSCaseRate &w, MessageRecorder &messages, OrderDialogs &dialogs)
    {
        messages.answerWith([](const core::MessageRecord &) { return int(core::vbYes); });
        dialogs.validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        QVERIFY(testing::click(w.Command1[1]));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        Admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, "
                                       "firstname, station) VALUES ('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') "
                                       "ON CONFLICT DO NOTHING"));
        Admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                                       "('N02', 'DRAV'), ('N02', 'DRA') ON CONFLICT DO NOTHING"));
        // The access code must be the same one that the tests hand to validateAs, or the
        // validations meant to succeed would be refused.
        Admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
    }
    void init()
    {
        TestDatabase::pinServerTime(kServerNow);
        ordertest::ClearOrder();
        // Set anew for each test because one row of the stopping test takes 6 away from N02, and
        // the sends after it need it back.
        setRights(QStringLiteral("N02"), QStringLiteral("|4|6"));
    }
    void cleanup()
    {
        // The window goes first, while the session user and the parameters it was opened with
        // still exist.
        m_window.reset();
        TestDatabase::pinServerTime({});
        ordertest::ClearOrder();
        testing::SetParameter(QStringLiteral("DcrOrderValidateCF4"), QString());
        testing::SetParameter(QStringLiteral("DRAVShowCF4"), QString());
        // The pointer was set to an object local to the CF4 test, so it must not be kept for the
        // next test.
        components::CF4Entry = nullptr;
        components::SessionUser.reset();
    }
    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void sendWritesTheOrderTheNoticeAndTheChecklistThenCloses()
    {
        // Items 1 and 6 done at an earlier send.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, "
                                       "transdate) VALUES ('A-1', 1, 'N01', '2026-12-12'), ('A-1', 6, 'N01', "
                                       "'2026-12-12')"));
        // Every fee row written sees how many diagnoses are already there.
        Admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.tfeeseen (diagnoses int)"));
        Admin().Execute(QStringLiteral("TRUNCATE public.tfeeseen"));
        // The trigger fires once for each fee row and notes how many diagnoses are stored at that
        // moment. Two fees that each see 3 prove that all the diagnoses were written before the
        // first fee; the reverse order would give 0.
        Admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.tfeeseen_row() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ "
            "BEGIN INSERT INTO public.tfeeseen SELECT count(*) FROM patient_data.tbpatientdiagnosis "
            "WHERE idnum = NEW.idnum; RETURN NEW; END $$"));
        Admin().Execute(QStringLiteral("CREATE TRIGGER tfeeseen AFTER INSERT ON station.tbnurseproffees FOR EACH ROW "
                                       "EXECUTE FUNCTION public.tfeeseen_row()"));
        // The guard drops the trigger even when a failed check leaves the test early. Otherwise it
        // would fire on later tests' fees, and the next CREATE TRIGGER of that name would fail.
        const auto dropTrigger = qScopeGuard(
            [] { Admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tfeeseen ON station.tbnurseproffees")); });
        RecordingChecklist checklist;
        OrderSettings settings;
        // Without this setting the checklist grid is disabled, and the clicks below would not
        // change any item.
        settings.checklist = true;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        enterOrder(*w);
        QVERIFY(clickItem(*w, 4));  // pending, now done
        QVERIFY(clickItem(*w, 6));  // done, now pending again

        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        QCOMPARE(messages.texts(), QStringList{kQuestion});
        // The second button is the default, so a bare Enter means No and an order is not sent by
        // accident.
        QCOMPARE(messages.last().style, int(core::vbYesNo | core::vbQuestion | core::vbDefaultButton2));
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        QCOMPARE(dialogs.texts(), QStringList());
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Accepted));

        // Items 1 and 6 start as done; the clicks add 4 and take 6 away, leaving 1 and 4. Item 1
        // is saved again although it was already stored, and both go under the validating nurse.
        QCOMPARE(checklist.calls(), (QStringList{"A-1,1,N02", "A-1,4,N02"}));
        // The earlier rows are replaced, not added to: item 6 is gone and item 1 now belongs to
        // N02 instead of N01.
        QCOMPARE(checklistRows(), (QStringList{"1|N02", "4|N02"}));
        QCOMPARE(Rows("SELECT diagnoses FROM public.tfeeseen"), (QStringList{"3", "3"}));
        // The blocks between the "--" marks are the fees, the diagnoses, the order's own rows and
        // the notice. In the notice the descriptions of the rows with an ICD code are joined by ";
        // ", the row with 44950 is written apart as "APPENDECTOMY(44950)", and each doctor is
        // followed by 15 blanks and the fee as typed.
        QCOMPARE(ordertest::StoredOrder(),
                 (QStringList{"|2|D02|REYES, ANA|840.0000", "1|1|D01|DELA CRUZ, JUAN|1500.0000", "--",
                              "1|J18.9|Y", "2|P22.0|N", "3|J12.9|N", "--",
                              "1|J18.9||PNEUMONIA|", "2||44950|ACUTE APPENDICITIS|APPENDECTOMY",
                              "|P22.0||RESPIRATORY DISTRESS|", "|J12.9||VIRAL PNEUMONIA|", "--",
                              "F|PNEUMONIA; RESPIRATORY DISTRESS; VIRAL PNEUMONIA|APPENDECTOMY(44950)|"
                              "DELA CRUZ, JUAN" + QString(15, QLatin1Char(' ')) + "1,500\r\nREYES, ANA" +
                                  QString(15, QLatin1Char(' ')) + "840||N02|<null>|I"}));

        // Opened again: billing has it; only the revocation is left.
        m_window.reset();
        w = open(settings);
        QVERIFY(w);
        QVERIFY(!w->Command1[1]->isEnabled());
        QVERIFY(w->cmdRevoke->isEnabled());
        QCOMPARE(w->Panels[5]->text(), QStringLiteral("12/14/2026 02:05:09 PM"));
    }

    void sendHandsTheNoticeAFreshServerTime()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // The notice is recorded by its own helper so that the arguments of the call can be
        // checked, as well as what was stored at the time.
        ordertest::RecordingNotice notice;
        enterOrder(*w);
        QString remarks = QStringLiteral("Mother's consent; 100% paid. ");
        // The text starts at 29 characters and grows by 26 each round, so 76 rounds bring it to
        // 2005 and the cut takes off the last five. It then ends in a blank and holds an
        // apostrophe and percent signs, so trimming, shortening or bad quoting on the way would
        // show in the comparison.
        while (remarks.size() < 2000)
            remarks += QStringLiteral("Feeding well, 50% by cup. ");
        remarks.truncate(2000);
        w->txtRemarks->setPlainText(remarks);  // pasted: a typed apostrophe never arrives
        MessageRecorder messages;
        // The clock moves on while the nurse reads the question.
        messages.answerWith([](const core::MessageRecord &) {
            TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 14), QTime(15, 30, 0)));
            return int(core::vbYes);
        });
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        QVERIFY(testing::click(w->Command1[1]));
        QCOMPARE(notice.calls(), 1);
        const QStringList args = notice.arguments();
        // The count is checked before the positions are read, as reading past the end of the list
        // is not allowed.
        QCOMPARE(args.size(), 15);
        QCOMPARE(args.at(1), QStringLiteral("N02"));
        // This is 15:30 and not the 14:05:09 at which the window was opened, so the time is read
        // after the question has been answered.
        QCOMPARE(args.at(2), QStringLiteral("12/14/2026 03:30:00 PM"));
        QCOMPARE(args.at(9), remarks);
        QCOMPARE(args.at(10), QStringLiteral("F"));
        // The diagnoses and fees are in before the notice.
        QCOMPARE(notice.seen(), QStringLiteral("3|2"));
        QVERIFY(!w->isVisible());
    }

    void checklistDisabledIsLeftAlone()
    {
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, "
                                       "transdate) VALUES ('A-1', 6, 'N01', '2026-12-12')"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QVERIFY(!w->mshFlexCheckList->isEnabled());
        enterOrder(*w);
        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        QVERIFY(!w->isVisible());
        // The earlier row keeps its user N01. With the checklist enabled, a send replaces the
        // stored rows, so this shows that the whole step is skipped while the notice is still
        // written.
        QCOMPARE(checklistRows(), QStringList{"6|N01"});
        QCOMPARE(Rows("SELECT recordstatus FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"),
                 QStringList{"F"});
    }

    // The number of validations shows how far each road gets: 0 when the question is declined, 1
    // when the stop comes after the nurse has been asked for. The tank and the right are thus
    // checked after the validation, and the right is that of the validating nurse.
    void sendStopsBeforeWritingAnything_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<int>("validations");
        QTest::newRow("Enter on the question") << "enter" << QStringList{kQuestion} << 0;
        QTest::newRow("validation given up") << "give up" << QStringList{kQuestion, kRetry} << 1;
        QTest::newRow("open tank, after the validation") << "tank" << QStringList{kQuestion, kTank} << 1;
        QTest::newRow("validating nurse without the right")
            << "right"
            << QStringList{kQuestion, "Sorry, you don't have access right to Send Clearance/Discharge Order."} << 1;
    }
    void sendStopsBeforeWritingAnything()
    {
        QFETCH(QString, road);
        QFETCH(QStringList, told);
        QFETCH(int, validations);
        // The open tank is present on every road, but it stops just the one whose setting is on;
        // the other roads end for their own reasons.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, status) VALUES ('A-1', 1)"));
        if (road == QLatin1String("right"))
            setRights(QStringLiteral("N02"), QStringLiteral("|4"));
        OrderSettings settings;
        settings.tank = road == QLatin1String("tank");
        settings.checklist = true;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        enterOrder(*w);
        QVERIFY(clickItem(*w, 4));
        // Taken after the click on item 4, so any later difference can only come from the send.
        const QStringList before = ordertest::StoredOrder() + checklistRows();
        MessageRecorder messages;
        OrderDialogs dialogs;
        if (road == QLatin1String("give up"))
            messages.answerWith([](const core::MessageRecord &m) {
                return int(m.text == kQuestion ? core::vbYes : core::vbNo);
            });
        else if (road != QLatin1String("enter"))
            messages.answerWith([](const core::MessageRecord &m) {
                return int(m.text == kQuestion ? core::vbYes : core::vbOK);
            });
        // Enter: no answer given, the box's default button answers.
        if (road != QLatin1String("give up"))
            dialogs.validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        QVERIFY(testing::click(w->Command1[1]));
        QCOMPARE(messages.texts(), told);
        QCOMPARE(dialogs.validations(), validations);
        if (road == QLatin1String("enter"))
            QCOMPARE(messages.last().answer, int(core::vbNo));
        if (road == QLatin1String("give up")) {
            // Unlike the first question, this box names no default button, so its style is
            // compared separately.
            QCOMPARE(messages.last().style, int(core::vbYesNo | core::vbInformation));
            QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        }
        if (road == QLatin1String("tank")) {
            QCOMPARE(messages.last().style, int(core::vbCritical));
            // This title has no full stop, while the question's title has one; the exact
            // comparison keeps the two apart.
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        }
        if (road == QLatin1String("right"))
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(ordertest::StoredOrder() + checklistRows(), before);
        QVERIFY(w->isVisible());
    }

    // Counterpart of the tank road above: the same open tank with default settings, and the order
    // goes through without a word about it.
    void anOpenTankStopsOnlyWithItsSetting()
    {
        Admin().Execute(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, status) VALUES ('A-1', 1)"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        enterOrder(*w);
        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        QCOMPARE(messages.texts(), QStringList{kQuestion});
        QVERIFY(!w->isVisible());
    }

    void invalidUserThenYesAsksTheQuestionAgain()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        enterOrder(*w);
        MessageRecorder messages;
        messages.answerWith([](const core::MessageRecord &) { return int(core::vbYes); });
        OrderDialogs dialogs;
        // The validations are used up in the order they are given: the first is cancelled and the
        // second succeeds. Yes on the retry box leads back to the first question and not straight
        // to the validation, hence three messages for two validations.
        dialogs.validateAs(QString(), QString());  // cancelled
        dialogs.validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        QVERIFY(testing::click(w->Command1[1]));
        QCOMPARE(messages.texts(), (QStringList{kQuestion, kRetry, kQuestion}));
        QCOMPARE(dialogs.validations(), 2);
        QVERIFY(!w->isVisible());
    }

    void firstCodeInvalidIsToldInTheMessageWindow()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // No doctors are entered and no answers are prepared, since the send must stop at the
        // code. The text is expected among the dialogs and not among the message boxes, and the
        // question is not reached.
        ordertest::SetDiagnoses(*w, {{1, "X99", "", "UNKNOWN", ""}});
        MessageRecorder messages;
        OrderDialogs dialogs;
        QVERIFY(testing::click(w->Command1[1]));
        QCOMPARE(dialogs.texts(), QStringList{"X99 is an invalid ICD. Please double-check the code."});
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(w->isVisible());
    }

    void cf4CheckComesFirst_data()
    {
        QTest::addColumn<bool>("complete");
        QTest::newRow("requirements missing") << false;
        QTest::newRow("requirements complete") << true;
    }
    void cf4CheckComesFirst()
    {
        QFETCH(bool, complete);
        // The parameters, the session user and the fake are all in place before the window is
        // opened.
        testing::SetParameter(QStringLiteral("DcrOrderValidateCF4"), QStringLiteral("1"));
        testing::SetParameter(QStringLiteral("DRAVShowCF4"), QStringLiteral("1"));
        components::SessionUser = std::make_unique<components::clsCurrentuser>();
        FakeCF4 cf4;
        cf4.answer = complete;
        components::CF4Entry = &cf4;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        enterOrder(*w);
        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        QCOMPARE(cf4.asked, 1);
        // The admission as the chart shows it, and the signed-on nurse.
        QCOMPARE(cf4.seenIdNum, QStringLiteral("A-1 "));
        QCOMPARE(cf4.seenEmployee, QStringLiteral("N01"));
        // With requirements missing the send ends silently: no question, no validation, no notice,
        // and the window stays open. The fake shows no message of its own, so an empty list means
        // that the window added none either.
        QCOMPARE(messages.texts(), complete ? QStringList{kQuestion} : QStringList());
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(dialogs.validations(), complete ? 1 : 0);
        QCOMPARE(w->isVisible(), !complete);
        QCOMPARE(Rows("SELECT recordstatus, userid FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"),
                 complete ? QStringList{"F|N02"} : QStringList());
    }

    void faultInsideTheSendTakesEverythingBack()
    {
        // The order as saved before, with item 1 done at an earlier send.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, "
                                       "ordernumber, casetype) VALUES ('A-1', 'D09', 'LIM, ROSA', 700, 1, '1')"));
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, "
                                       "userid, finaldiagnosis) VALUES ('A-1', 'S', '2026-12-13 16:20:05', 'N01', "
                                       "'NEONATAL SEPSIS')"));
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, "
                                       "transdate) VALUES ('A-1', 1, 'N01', '2026-12-12')"));
        OrderSettings settings;
        settings.checklist = true;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        enterOrder(*w);
        QVERIFY(clickItem(*w, 4));
        const QStringList before = ordertest::StoredOrder() + checklistRows();
        {
            // Items 1 and 4 are done, so the first checklist call succeeds and the second raises.
            // By then the send has already stored rows, which makes this a test of undoing work
            // and not merely of stopping early.
            RecordingChecklist failing(true);
            MessageRecorder messages;
            OrderDialogs dialogs;
            send(*w, messages, dialogs);
            // The two messages are the question and the error.
            QCOMPARE(messages.count(), 2);
            QVERIFY(messages.last().text.contains(QStringLiteral("the checklist cannot be stored")));
            QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
            // The earlier fee, the notice with status S and the checklist row of N01 must all be
            // back exactly as they were, so the replaced rows return as well as the new ones
            // disappearing.
            QCOMPARE(ordertest::StoredOrder() + checklistRows(), before);
            QVERIFY(w->isVisible());
        }
        // The nurse sends again once the fault is gone.
        MessageRecorder messages;
        OrderDialogs dialogs;
        send(*w, messages, dialogs);
        QCOMPARE(messages.texts(), QStringList{kQuestion});
        QVERIFY(!w->isVisible());
        QCOMPARE(checklistRows(), (QStringList{"1|N02", "4|N02"}));
        // The single F shows that the earlier S notice was replaced and not joined by a second
        // one.
        QCOMPARE(Rows("SELECT recordstatus FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"),
                 QStringList{"F"});
    }
};

// Takes the place of a main function, so a runner can call it along with other test classes. The
// result is that of qExec: 0 when all tests passed, otherwise a non-zero value.
int RunCaseRateSendTests(int argc, char **argv)
{
    tst_caseratesend tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_send.moc"
