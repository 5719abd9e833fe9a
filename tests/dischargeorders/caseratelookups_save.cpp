// The case-rate discharge order's Save of A-1 (server clock pinned to
// 12/14/2026 02:05:09 PM): the notice's arguments, the rows it stores and
// replaces, the checks and the guard that refuse it and write nothing, a
// fault inside it, a notice billing took meanwhile, and the Close button.

#include "CaseRateOrderFixture.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimeEdit>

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

// An afternoon time with odd seconds shows up slips in formatting: 14:05:09 has to reach the
// notice as "02:05:09 PM", so a lost PM or dropped seconds fails the comparison.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(14, 5, 9));
// The fee text puts exactly fifteen blanks between a doctor's name and the amount; the expected
// strings are built from this constant and compared character by character.
const QString kBlanks(15, QLatin1Char(' '));
const QString kSaved = QStringLiteral("Discharge order successfully saved! \r\n\r\n"
                                      "Please click 'Send Final Discharge Order to Billing' when ready.");
// Asked when the user validation is cancelled. Yes brings the validation up again, No gives the
// save up.
const QString kInvalidUserQuestion =
    QStringLiteral("You have entered invalid user information.\r\nAre you sure you want to save Discharge Order?");

// The order the save tests enter: a procedure without ICD in row 1, a first
// case rate in row 2, a row without case rate in row 4.
const QList<DiagnosisRow> kDiagnoses = {
    {1, "", "44950", "APPENDECTOMY", "APPENDICITIS", CaseRateTag::None, "ACUTE APPENDICITIS"},
    {2, "J18.9", "", "PNEUMONIA", "PNEUMONIA, MODERATE RISK", CaseRateTag::First},
    {4, "P22.0", "", "RESPIRATORY DISTRESS", "No case rate.", CaseRateTag::None},
};

// Row 2 is left empty on purpose: the stored fees must keep the grid's row numbers 1 and 3 and not
// be renumbered. "1,500" carries a thousands separator that has to be gone in the stored
// 1500.0000.
void enterCaseRate1Doctors(frmHBPSCaseRate &w)
{
    SetDoctor(w.flxCaseRate1Dr, 1, QStringLiteral("D01"), QStringLiteral("DELA CRUZ, JUAN"), QStringLiteral("1,500"));
    SetDoctor(w.flxCaseRate1Dr, 3, QStringLiteral("D02"), QStringLiteral("REYES, ANA"), QStringLiteral("840"));
}

} // namespace

// Drives the real window against the test database. A test opens it with chosen settings, fills
// the grids through the fixture's helpers, clicks Command1[0] to save, then compares the texts
// shown and the stored rows. For a refused save, StoredOrder() is read before and after the click
// and must be equal. The chart is shared by the tests, so init() and cleanup() put the clock, the
// rows and the patient's name back around each one.
class tst_caseratesave : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // Held by the class and not by the test: QVERIFY and QCOMPARE leave a test function early on
    // failure, and cleanup() can still destroy the window then.
    std::unique_ptr<frmHBPSCaseRate> m_window;

    // The pointer is borrowed and ends with the next open() or with cleanup(). It is null if the
    // fixture gives no window, hence the QVERIFY(w) after the calls.
    frmHBPSCaseRate *open(const OrderSettings &settings = {})
    {
        m_window = ordertest::OpenOrder(settings);
        return m_window.get();
    }

    // A-1's notice stored in a status, as billing or an earlier send left it.
    static void storeNotice(const QString &status)
    {
        // The notice date lies a day before the pinned clock, so a save that stamps the notice
        // anew can be told from one that leaves the date alone.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, "
                                       "userid, ordereddate, billupto, finaldiagnosis, medicalfees, remarks) VALUES "
                                       "('A-1', ?, '2026-12-13 16:20:05', 'N01', '2026-12-13 15:10:00', "
                                       "'2026-12-13', 'NEONATAL SEPSIS', 'DR. CRUZ 5000', 'OK')"),
                        {status});
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(ordertest::SetUpAdmissionA1(m_chart)); }
    void init()
    {
        // Must come before a test opens the window, because a new order takes its date from the
        // server's day.
        TestDatabase::pinServerTime(kServerNow);
        ordertest::ClearOrder();
    }
    void cleanup()
    {
        // The window goes first, so it is no longer there when the clock is released and its
        // order's rows are deleted.
        m_window.reset();
        TestDatabase::pinServerTime({});
        // Some tests rename the patient on the shared chart; without this the next test would
        // start with their name.
        m_chart.txtPatient = QStringLiteral("DELA PAZ, BABY BOY LUNA");
        ordertest::ClearOrder();
    }
    void cleanupTestCase()
    {
        // These hooks are global, while m_chart is a member of this object. They are emptied while
        // the object still exists.
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    // Both rows expect the picked 03:10:20 PM as the order time and differ in the last argument
    // alone, "0" or "1". The setting travels with the call as a flag and does not change the time
    // the window passes.
    void saveHandsTheNoticeItsArguments_data()
    {
        QTest::addColumn<bool>("serverTime");
        QTest::newRow("order time as picked") << false;
        QTest::newRow("order time the server's") << true;
    }
    void saveHandsTheNoticeItsArguments()
    {
        QFETCH(bool, serverTime);
        // A workstation whose own forms are neither the month first nor AM/PM.
        const QLocale before;
        // German forms write the day first, use 24 hours and take the comma as the decimal sign.
        // Code that formats by the default locale would give other dates here, and "1,500" could
        // be read as one and a half.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // A failing check returns from the function at once; the guard restores the locale on that
        // path too, so later tests do not run under the German one.
        const auto restore = qScopeGuard([before] { QLocale::setDefault(before); });
        // The blanks at both ends must be trimmed: the expected argument is the bare name.
        m_chart.txtPatient = QStringLiteral("  DELA CRUZ, JUAN ");
        OrderSettings settings;
        settings.autoDateTime = serverTime;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        // Has to be in place before the click, since it records the call that Save makes during
        // it.
        ordertest::RecordingNotice notice;
        enterCaseRate1Doctors(*w);
        ordertest::SetDiagnoses(*w, kDiagnoses);
        // A new order is dated the server's day; the nurse picks the time.
        QCOMPARE(w->dtpOrder->date(), QDate(2026, 12, 14));
        w->dtpOrderTime->setTime(QTime(15, 10, 20));
        w->dtpBill->setDate(QDate(2026, 12, 14));
        w->txtRemarks->setPlainText(QStringLiteral("HOME WITH MOTHER"));

        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        // The two recorders watch different channels: MessageRecorder the message boxes,
        // OrderDialogs the message windows and the user validation. Success is told in the second,
        // so the first must stay empty.
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialogs.texts(), QStringList{kSaved});
        QVERIFY(w->isVisible());
        QCOMPARE(notice.calls(), 1);
        // The diagnosis text joins the descriptions of the rows with an ICD, here rows 2 and 4,
        // with "; ". Row 1 has no ICD and appears just among the procedures, as description and
        // code: "APPENDECTOMY(44950)".
        QCOMPARE(notice.arguments(),
                 (QStringList{"A-1", "N01", "12/14/2026 02:05:09 PM", "12/14/2026 03:10:20 PM",
                              "12/14/2026 12:00:00 AM", "12/14/2026 02:05:09 PM", "PNEUMONIA; RESPIRATORY DISTRESS",
                              "APPENDECTOMY(44950)",
                              "DELA CRUZ, JUAN" + kBlanks + "1,500\r\nREYES, ANA" + kBlanks + "840",
                              "HOME WITH MOTHER", "S", "DELA CRUZ, JUAN", "I", "<null>", serverTime ? "1" : "0"}));
    }

    // Saves the same entries twice and expects the same rows both times, which shows that a save
    // replaces the stored order and does not add to it.
    void saveStoresTheOrderAndSavingAgainReplacesIt()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // Seven characters plus 293 make a name of 300, with an apostrophe that would end a quoted
        // SQL text if the name were pasted into the statement.
        const QString typedName = QStringLiteral("O'NEIL-") + QString(293, QLatin1Char('X'));
        enterCaseRate1Doctors(*w);
        // A doctor without an amount is still stored, with a null fee; in the fee text the line
        // ends after the blanks.
        SetDoctor(w->flxCaseRate2Dr, 2, QStringLiteral("D03"), QStringLiteral("SANTOS, LEA"), QString());
        // The entry from this grid is stored with doctor code 0 and no case type, which is why its
        // expected row starts with an empty field.
        SetDoctor(w->mshflxPF, 1, QStringLiteral("0"), typedName, QStringLiteral("2,000"));
        QList<DiagnosisRow> rows = kDiagnoses;
        // A row with both an ICD and a procedure code serves both lists: its last text goes to the
        // diagnoses, its description and code to the procedures.
        rows.append({5, "J12.9", "10060", "INCISION AND DRAINAGE", "PNEUMONIA, MODERATE RISK", CaseRateTag::Second,
                     "VIRAL PNEUMONIA, FINAL"});
        ordertest::SetDiagnoses(*w, rows);
        QString remarks;
        for (int i = 0; remarks.size() < 5000; ++i)
            remarks += QStringLiteral("Baby's feeding 100% \"well\"; line %1\n").arg(i);
        // The loop stops at the first whole line that reaches 5000 characters; the cut makes the
        // length exactly 5000. Apostrophes, quotes, percent signs, semicolons and line breaks must
        // all come back unchanged.
        remarks.truncate(5000);
        // Pasted: a typed apostrophe never reaches the box.
        w->txtRemarks->setPlainText(remarks);

        // The order is case rate 1 doctors, case rate 2 doctors, then the mshflxPF entries, joined
        // by CR LF with none after the last line.
        const QString fees = "DELA CRUZ, JUAN" + kBlanks + "1,500\r\nREYES, ANA" + kBlanks + "840\r\nSANTOS, LEA" +
                             kBlanks + "\r\n" + typedName + kBlanks + "2,000";
        // Four blocks parted by "--": fees, diagnoses, case rate lines and the notice. Fees keep
        // their grid row numbers, while diagnoses are counted afresh: grid rows 2, 4 and 5 become
        // 1, 2 and 3.
        const QStringList stored = {
            "|1|0|" + typedName + "|2000.0000",
            "1|1|D01|DELA CRUZ, JUAN|1500.0000",
            "1|3|D02|REYES, ANA|840.0000",
            "2|2|D03|SANTOS, LEA|<null>",
            "--",
            "1|J18.9|Y",
            "2|P22.0|N",
            "3|J12.9|N",
            "--",
            "||44950|ACUTE APPENDICITIS|APPENDECTOMY",
            "1|J18.9||PNEUMONIA|",
            "|P22.0||RESPIRATORY DISTRESS|",
            "2|J12.9|10060|VIRAL PNEUMONIA, FINAL|INCISION AND DRAINAGE",
            "--",
            "S|PNEUMONIA; RESPIRATORY DISTRESS; VIRAL PNEUMONIA, FINAL|APPENDECTOMY(44950); "
            "INCISION AND DRAINAGE(10060)|" + fees + "|" + remarks + "|N01|<null>|I",
        };
        // The second pass starts with the first pass's rows in place. The recorders are made anew
        // inside the loop, so a message of the first pass cannot satisfy the second.
        for (int save = 0; save < 2; ++save) {
            MessageRecorder messages;
            OrderDialogs dialogs;
            dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
            QVERIFY(testing::click(w->Command1[0]));
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(dialogs.texts(), QStringList{kSaved});
            QCOMPARE(ordertest::StoredOrder(), stored);
        }
        // The window keeps its entries for more work.
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflxPF->TextMatrix(1, 1), typedName);
        QCOMPARE(w->txtRemarks->toPlainText(), remarks);
    }

    // With useICD off the typed text becomes the final diagnosis and the procedures stay empty. A
    // diagnosis stored beforehand must survive, as a save that cleared those tables without
    // refilling them would lose it.
    void withoutTheICDGridOnlyFeesAndNoticeAreWritten()
    {
        Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, "
                                       "primarydiagnosis) VALUES ('A-1', 'J18.9', 1, 'Y')"));
        const QStringList diagnoses = ordertest::DiagnosisRows();
        const QStringList lines = ordertest::CaseRateLines();
        OrderSettings settings;
        settings.useICD = false;
        settings.clearFinalDiag = true;
        frmHBPSCaseRate *w = open(settings);
        QVERIFY(w);
        enterCaseRate1Doctors(*w);
        w->txtMedDiagnosis->setPlainText(QStringLiteral("NEONATAL SEPSIS"));
        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(dialogs.texts(), QStringList{kSaved});
        QCOMPARE(ordertest::FeeRows(),
                 (QStringList{"1|1|D01|DELA CRUZ, JUAN|1500.0000", "1|3|D02|REYES, ANA|840.0000"}));
        QCOMPARE(ordertest::DiagnosisRows(), diagnoses);
        QCOMPARE(ordertest::CaseRateLines(), lines);
        QCOMPARE(Rows("SELECT recordstatus, finaldiagnosis, procedures FROM station.tbnursedischargenotice "
                      "WHERE idnum = 'A-1'"),
                 QStringList{"S|NEONATAL SEPSIS|"});
    }

    // Several rows break more than one rule, so the message proves the order of the checks.
    // "untagged" with "dtf" also lacks fees, yet is told about the tag; with "df" the same entries
    // get as far as the fees.
    void checksRefuseInTheirOrderAndWriteNothing_data()
    {
        QTest::addColumn<QString>("order");  // the entries, by name
        QTest::addColumn<QString>("settings");  // the settings on, by letter
        QTest::addColumn<QString>("told");      // "" saved
        QTest::addColumn<bool>("inBox");        // a message box, else the message window
        const QString noDiagnosis =
            QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
        const QString noFees = QStringLiteral("Professional fees must be entered before sending discharge order.");
        // d: isClearFinalDiag, t: RequireCaseRateTag, f: RequireNurseMedicalFee, m: MultipleDxNurseCaseRate
        QTest::newRow("invalid first code, no check asked")
            << "invalid first" << "" << "X99 is an invalid ICD. Please double-check the code." << true;
        // The code that counts is that of the first filled row, not of grid row 1: X99 in row 2
        // with row 1 empty is refused above, while here X99 follows a valid code and the save goes
        // on to the missing fees.
        QTest::newRow("invalid third code passes") << "invalid third" << "f" << noFees << false;
        QTest::newRow("no diagnosis, a procedure only") << "procedure only" << "dtf" << noDiagnosis << false;
        QTest::newRow("case rate untagged") << "untagged" << "dtf" << "Please tag PHIC First Case Rate." << true;
        // Its two rows write "No case rate." in different letter case; both must count as having
        // none, or the tag would be asked for.
        QTest::newRow("no case rate asks no tag") << "no case rate" << "dtf" << noFees << false;
        QTest::newRow("tag asked only with its setting") << "untagged" << "df" << noFees << false;
        // Two doctors with 800 and 39 make 839, one below the minimum of 840. The check adds up
        // the doctors' amounts; the "m" setting in the next row changes just "Doctor" to "Doctors"
        // in the text.
        QTest::newRow("first case rate doctor below") << "839" << "dtf"
            << "The total amount for 'Case Rate 1 Doctor' must not be less than 840." << false;
        QTest::newRow("first case rate doctors below") << "839" << "dtfm"
            << "The total amount for 'Case Rate 1 Doctors' must not be less than 840." << false;
        // Case rate 1 has 1,000 against 840 and passes, so the refusal comes from case rate 2 with
        // 1,499 against 1,500.
        QTest::newRow("second case rate doctor below") << "second below" << "dtf"
            << "The total amount for 'Case Rate 2 Doctor' must not be less than 1,500." << false;
        // 800 and 40 make exactly 840: the minimum itself is enough. An empty text stands for a
        // save that goes through.
        QTest::newRow("minimum met") << "840" << "dtf" << "" << false;
    }
    void checksRefuseInTheirOrderAndWriteNothing()
    {
        QFETCH(QString, order);
        QFETCH(QString, settings);
        QFETCH(QString, told);
        QFETCH(bool, inBox);
        OrderSettings s;
        s.clearFinalDiag = settings.contains(QLatin1Char('d'));
        s.requireTag = settings.contains(QLatin1Char('t'));
        s.requireFee = settings.contains(QLatin1Char('f'));
        s.multipleDx = settings.contains(QLatin1Char('m'));
        frmHBPSCaseRate *w = open(s);
        QVERIFY(w);
        const DiagnosisRow tagged = {1, "J18.9", "", "PNEUMONIA", "PNEUMONIA, MODERATE RISK", CaseRateTag::First};
        if (order == QLatin1String("invalid first"))
            ordertest::SetDiagnoses(*w, {{2, "X99", "", "UNKNOWN", ""}, {3, "J18.9", "", "PNEUMONIA", ""}});
        else if (order == QLatin1String("invalid third"))
            ordertest::SetDiagnoses(*w, {{1, "J18.9", "", "PNEUMONIA", ""}, {3, "X99", "", "UNKNOWN", ""}});
        else if (order == QLatin1String("procedure only"))
            ordertest::SetDiagnoses(*w, {{1, "", "44950", "APPENDECTOMY", "APPENDICITIS"}});
        else if (order == QLatin1String("untagged"))
            ordertest::SetDiagnoses(*w, {{1, "J18.9", "", "PNEUMONIA", "PNEUMONIA, MODERATE RISK"}});
        else if (order == QLatin1String("no case rate"))
            ordertest::SetDiagnoses(*w, {{1, "J18.9", "", "PNEUMONIA", "No case rate."},
                                         {2, "P22.0", "", "RDS", "NO CASE RATE."}});
        else
            ordertest::SetDiagnoses(*w, {tagged, {2, "P22.0", "", "RDS", "RDS PACKAGE", CaseRateTag::Second}});
        // The minimums as the tagging keeps them.
        w->FirstCaseRatePF = 840;
        // At 0 the second minimum is met without any case rate 2 doctor, which the "840" case
        // relies on: its second row is tagged Second but has no doctor.
        w->SecondCaseRatePF = order == QLatin1String("second below") ? 1500 : 0;
        if (order == QLatin1String("839") || order == QLatin1String("840")) {
            SetDoctor(w->flxCaseRate1Dr, 1, QStringLiteral("D01"), QStringLiteral("DELA CRUZ, JUAN"),
                      QStringLiteral("800"));
            SetDoctor(w->flxCaseRate1Dr, 2, QStringLiteral("D02"), QStringLiteral("REYES, ANA"),
                      order == QLatin1String("839") ? QStringLiteral("39") : QStringLiteral("40"));
        } else if (order == QLatin1String("second below")) {
            SetDoctor(w->flxCaseRate1Dr, 1, QStringLiteral("D01"), QStringLiteral("DELA CRUZ, JUAN"),
                      QStringLiteral("1,000"));
            SetDoctor(w->flxCaseRate2Dr, 1, QStringLiteral("D02"), QStringLiteral("REYES, ANA"),
                      QStringLiteral("1,499"));
        }
        const QStringList before = ordertest::StoredOrder();

        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        // The case that saves ends here; what follows holds for refusals.
        if (told.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList{kSaved});
            QCOMPARE(ordertest::FeeRows().size(), 2);
            return;
        }
        QCOMPARE(inBox ? messages.texts() : dialogs.texts(), QStringList{told});
        // The other channel must be empty, so a refusal tells its one text and nothing more.
        QCOMPARE(inBox ? dialogs.texts() : messages.texts(), QStringList());
        if (inBox) {
            QCOMPARE(messages.last().style, int(core::vbInformation));
            // The two boxes differ in their title: the invalid ICD has no full stop after
            // "Notification", the missing tag has one.
            QCOMPARE(messages.last().title, told.startsWith(QLatin1String("X99")) ? QStringLiteral("Notification")
                                                                                   : QStringLiteral("Notification."));
        }
        // The checks run before the user is asked for, so a refused order never brings up the
        // validation.
        QCOMPARE(dialogs.validations(), 0);
        QCOMPARE(ordertest::StoredOrder(), before);
        QVERIFY(w->isVisible());
    }

    void validationGivenUpWritesNothing()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        enterCaseRate1Doctors(*w);
        const QStringList before = ordertest::StoredOrder();
        MessageRecorder messages;
        // Answers are used in the order given: cancelled, Yes, cancelled again, No. That makes two
        // validations and two questions before Save gives up.
        messages.answer(core::vbYes);
        messages.answer(core::vbNo);
        OrderDialogs dialogs;  // no user: each showing is cancelled
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(dialogs.validations(), 2);
        QCOMPARE(messages.texts(), (QStringList{kInvalidUserQuestion, kInvalidUserQuestion}));
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        QCOMPARE(messages.last().style, int(core::vbYesNo | core::vbInformation));
        QCOMPARE(ordertest::StoredOrder(), before);
    }

    // A computed claim is looked at before the notice's status: "P" with a claim gets the benefits
    // text, "P" without one the processed text.
    void guardRefusesAnOrderBillingHas_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("claim");
        QTest::addColumn<QString>("told");
        const QString computed = QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of DELA "
                                                "CRUZ, JUAN was already computed. Please contact the Billing "
                                                "department.");
        const QString processed = QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already "
                                                 "processed. Please contact the Billing department.");
        QTest::newRow("sent, claim computed: revoke on") << "F" << true << computed;
        QTest::newRow("processed, claim computed") << "P" << true << computed;
        QTest::newRow("processed, no claim") << "P" << false << processed;
        QTest::newRow("held by billing, no claim") << "R" << false << processed;
    }
    void guardRefusesAnOrderBillingHas()
    {
        QFETCH(QString, status);
        QFETCH(bool, claim);
        QFETCH(QString, told);
        storeNotice(status);
        if (claim)
            Admin().Execute(QStringLiteral("INSERT INTO medicare.tbmedactual (idnum, claimnumber, hospitalclaim, "
                                           "professionalclaim, datefiled) VALUES ('A-1', 'CL-9', 1, 1, "
                                           "'2026-12-14 08:00')"));
        // Mixed case on the chart, capitals in the expected text: the message puts the name in
        // upper case.
        m_chart.txtPatient = QStringLiteral("Dela Cruz, Juan");
        // The site that prints its own orders may save a sent or processed one.
        modSettings::ClientCode = QStringLiteral("BXO");
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QVERIFY(!w->Command1[1]->isEnabled());
        // Revoking is open for a sent order alone; with "P" and "R" it is off. Save can be clicked
        // in all these cases, so the refusal has to come from the guard behind it.
        QCOMPARE(w->cmdRevoke->isEnabled(), status == QLatin1String("F"));
        // Complete entries, so that no entry check can be the one that stops the save.
        ordertest::SetDiagnoses(*w, kDiagnoses);
        enterCaseRate1Doctors(*w);
        const QStringList before = ordertest::StoredOrder();
        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(messages.texts(), QStringList{told});
        QCOMPARE(messages.last().title, QStringLiteral("Warning"));
        QCOMPARE(messages.last().style, int(core::vbCritical));
        QCOMPARE(dialogs.validations(), 0);
        QCOMPARE(ordertest::StoredOrder(), before);
    }

    // A sent order may be saved again while no claim is computed. Status F and the notice date of
    // the day before stay, the diagnosis text is replaced, and neither channel shows a text, not
    // even the usual success message.
    void savingASentOrderKeepsItSent()
    {
        storeNotice(QStringLiteral("F"));
        modSettings::ClientCode = QStringLiteral("BXO");
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ordertest::SetDiagnoses(*w, kDiagnoses);
        enterCaseRate1Doctors(*w);
        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(Rows("SELECT recordstatus, to_char(noticedate, 'YYYY-MM-DD HH24:MI:SS'), finaldiagnosis "
                      "FROM station.tbnursedischargenotice "
                      "WHERE idnum = 'A-1'"),
                 QStringList{"F|2026-12-13 16:20:05|PNEUMONIA; RESPIRATORY DISTRESS"});
        QCOMPARE(ordertest::FeeRows().size(), 2);
    }

    void faultsInsideTheSaveTakeEverythingBack_data()
    {
        QTest::addColumn<bool>("billingTookIt");
        QTest::newRow("the notice procedure fails") << false;
        QTest::newRow("billing processed it after the window opened") << true;
    }
    void faultsInsideTheSaveTakeEverythingBack()
    {
        QFETCH(bool, billingTookIt);
        // The order as saved before: one fee, one diagnosis, its line, the notice.
        Admin().Execute(QStringLiteral("INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, "
                                       "ordernumber, casetype) VALUES ('A-1', 'D09', 'LIM, ROSA', 700, 1, NULL)"));
        Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, "
                                       "primarydiagnosis) VALUES ('A-1', 'J12.9', 1, 'Y')"));
        // Status S lets the window open on an order that is merely saved, so the guard lets it
        // pass and the fault comes later, inside the save.
        storeNotice(QStringLiteral("S"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ordertest::SetDiagnoses(*w, kDiagnoses);
        enterCaseRate1Doctors(*w);
        // Filled just for the case where the procedure fails; it lives to the end of the test,
        // past the click. The billing case runs without it.
        std::unique_ptr<ordertest::RecordingNotice> failing;
        if (billingTookIt)
            Admin().Execute(QStringLiteral("UPDATE station.tbnursedischargenotice SET recordstatus = 'P' "
                                           "WHERE idnum = 'A-1'"));
        else
            failing = std::make_unique<ordertest::RecordingNotice>(true);
        // Read after the status change above, so the expected rows include billing's "P" and the
        // save must not turn it back.
        const QStringList before = ordertest::StoredOrder();
        MessageRecorder messages;
        OrderDialogs dialogs;
        dialogs.validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(dialogs.texts(), QStringList());
        // One box carries both the cause and the closing line about the IT department, hence the
        // checks on parts of the text.
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(billingTookIt ? QStringLiteral("Sorry, patient's discharge order was "
                                                                              "already processed by Billing department.")
                                                             : QStringLiteral("the notice cannot be stored")),
                 qPrintable(messages.last().text));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The earlier fee of 700 and the diagnosis J12.9 must be there again: the old rows and the
        // new ones stand or fall as one transaction.
        QCOMPARE(ordertest::StoredOrder(), before);
        // The message shows that the failing notice was reached, yet no recorded call is left
        // after the failed save.
        if (failing)
            QCOMPARE(failing->calls(), 0);
        // Every entry stays for another try.
        QVERIFY(w->isVisible());
        QCOMPARE(w->flxCaseRate1Dr->TextMatrix(3, 1), QStringLiteral("REYES, ANA"));
        QCOMPARE(w->mshflxICD->TextMatrix(4, 1), QStringLiteral("P22.0"));
        QCOMPARE(w->RowTag(2), CaseRateTag::First);
    }

    void closeSavesNothingAndClosesWhenTheClockFails_data()
    {
        QTest::addColumn<bool>("clockFails");
        QTest::newRow("close") << false;
        // The pin is set to a text that is no date, on the connection from core::Db(). The false
        // in set_config makes it last for the whole session and not just the current transaction.
        QTest::newRow("server date unreadable") << true;
    }
    void closeSavesNothingAndClosesWhenTheClockFails()
    {
        QFETCH(bool, clockFails);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        enterCaseRate1Doctors(*w);
        const QStringList before = ordertest::StoredOrder();
        MessageRecorder messages;
        if (clockFails)
            core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', 'no time', false)"));
        // A tick of this timer could meet the unreadable clock on its own and add a message;
        // stopped, the one message counted below belongs to the Close button.
        w->tmrServerDateTime->stop();
        QVERIFY(testing::click(w->Command1[2]));
        QVERIFY(!w->isVisible());
        // Closing ends the dialog as rejected, also when the clock fails: the fault is told, but
        // it does not keep the window open.
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), clockFails ? 1 : 0);
        if (clockFails)
            QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(ordertest::StoredOrder(), before);
    }
};

// Gives back QTest's result, zero when all tests passed, so a caller can combine it with those of
// other test classes.
int RunCaseRateSaveTests(int argc, char **argv)
{
    tst_caseratesave tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_save.moc"
