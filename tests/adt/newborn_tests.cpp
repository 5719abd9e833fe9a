// The newborn entry against the real server: both roads, the mother's name
// and hidden admission number always from one patient, what the mother's
// admission fills in, the weight conversion in exact decimal, the clock,
// the site layouts and look-ups; then the save: its checks in order, the
// duplicate probe after the validation, the request and its log row in one
// transaction, and the procedure's refusal of a mother no longer admitted.

#include "NewBornTestTools.h"
#include "adt/Registrations.h"
#include "adt/frmNewBornEntry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

using adt::frmNewBornEntry;
using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;
using namespace newborntest;

namespace {

// The pinned time has an hour, a minute and a second that all differ from zero and from each
// other, so a clock box that dropped or swapped a part would not equal it.
const QDateTime kServer(QDate(2024, 5, 3), QTime(14, 5, 6));
const QString kMotherA = QStringLiteral("MORALES, ANGELA SY");
const QString kMotherB = QStringLiteral("MORALES, BEATRIZ UY");
// Compared as a whole by the save tests, so the spelling and the \r\n pairs must match the
// window's text character for character.
const QString kSaved = QStringLiteral("New born admission request successully saved.\r\n\r\n"
                                      "Admitting department will be notified with this admission request.");
const QString kPickMother = QStringLiteral(
    "Can't save incomplete data. Please select the mother from the list of current patients.");
// Both the Convert button and the save are expected to give this same text for 1..5, so one
// constant serves both tests.
const QString kNotANumber = QStringLiteral("The weight 1..5 is not a number.\n\nPlease notify your IT department.");

QString requests()
{
    // string_agg over no rows yields NULL, which coalesce turns into an empty string. An empty
    // answer therefore means that no request was stored. Several requests come joined by
    // semicolons in the order of their numbers.
    return one(QStringLiteral("SELECT coalesce(string_agg(concat_ws('|', rtrim(lastname::text), rtrim(firstname::text), "
                              "rtrim(nameofmother::text), rtrim(motheridnum::text), status), ';' ORDER BY idnum), '') "
                              "FROM station.tbnewbornregistration"));
}

QString requestField(const QString &column)
{
    // The argument goes into the SQL unquoted, so a caller can pass a whole expression such as
    // concat_ws(...) as well as a column name. The row read is the one with the highest idnum. A
    // NULL comes back as <null>, which keeps it apart from a stored empty string.
    return one(QStringLiteral("SELECT coalesce(%1::text, '<null>') FROM station.tbnewbornregistration "
                              "ORDER BY idnum DESC LIMIT 1")
                   .arg(column));
}

// The station-log rows that the user logs report lists for type G.
QStringList newBornLogRows()
{
    // The prefix in tbnurseuserlogtypes decides what counts as a newborn row, so a remark that
    // stops beginning with that prefix vanishes from this list just as it would from a report that
    // joins the same way. The rows come in logid order, with the parts idnum, remark, user and
    // station.
    QStringList rows;
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', rtrim(l.idnum::text), l.remarks, rtrim(l.userid::text), rtrim(l.stationid::text)) "
        "FROM station.tbstationlogs l JOIN station.tbnurseuserlogtypes t ON t.typecode = 'G' "
        "AND starts_with(l.remarks, t.remarkprefix::text) WHERE l.stationid IN ('DRA', 'DRAV') ORDER BY l.logid"));
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

// A whole entry for mother A, as the nurse makes it; skip leaves one step out.
void fillEntry(frmNewBornEntry *w, const QString &skip = QString())
{
    // The mother goes first because picking her fills in the last name, plan, account and
    // obstetrician. The later steps then overwrite or empty those boxes; in the opposite order the
    // pick would undo them.
    if (skip != QLatin1String("mother"))
        pickMother(w, QStringLiteral("NBM-A"));
    if (skip != QLatin1String("type")) {
        retype(w->txtAdmissionType[0], QStringLiteral("NB"));
        QTest::keyClick(w->txtAdmissionType[0], Qt::Key_Tab);
        // The second box is filled after Tab has left the first, so the helper waits for it. A
        // QVERIFY that fails here returns from fillEntry alone: the test is marked as failed, but
        // its caller goes on with a half-filled window.
        QVERIFY(testing::waitFor([w] { return !w->txtAdmissionType[1]->text().isEmpty(); }));
    }
    // Without a mother no plan is chosen either. The save still has to complain about the mother,
    // which shows that her check comes before the one for the account.
    if (skip == QLatin1String("plan") || skip == QLatin1String("mother")) {
        // no plan chosen
    } else if (skip == QLatin1String("selfpay")) {
        // Self-Pay disables and empties the account box, so the account that the pick brought in
        // is gone and no look-up follows.
        testing::click(w->optHospPlan[0]);
    } else if (skip == QLatin1String("account")) {
        // The code is typed without Enter, so the box holds ACME but no look-up has run. That is
        // the state the account check has to refuse.
        retype(w->txtAccount, QStringLiteral("ACME"));
    } else {
        typeEnterIn(w->txtAccount, QStringLiteral("ACME"));
    }
    if (skip != QLatin1String("sex"))
        testing::click(w->optMale);
    // Leaving the last name out means emptying it, because the mother's pick has already written
    // MORALES there. The first name below needs the same, as the click on the sex has put BABY BOY
    // in it.
    retype(w->txtLName, skip == QLatin1String("last") ? QString() : QStringLiteral("MORALES"));
    if (skip == QLatin1String("first"))
        retype(w->txtFName, QString());
    // The pick also brought in the mother's doctor, so this box must be emptied to test its check.
    // When the pick itself is skipped, the doctor is looked up by hand, so that the missing mother
    // is what the save reports.
    if (skip == QLatin1String("obstetrician"))
        retype(w->txtAttnDrID, QString());
    else if (skip == QLatin1String("mother"))
        typeEnterIn(w->txtAttnDrID, QStringLiteral("NBOB1"));
    if (skip != QLatin1String("pediatrician"))
        typeEnterIn(w->txtAdmDRID, QStringLiteral("NBPD1"));
    if (skip != QLatin1String("diagnosis"))
        retype(w->txtRemarks, QStringLiteral("MOTHER'S GDM"));
    // The same box means pounds on the NUR site and kilograms on QVR, so 7 is 7 lb on the one and
    // 7 kg on the other unless a test types over it.
    if (skip != QLatin1String("weight"))
        retype(w->txtLbs, QStringLiteral("7"));
    if (skip != QLatin1String("head"))
        retype(w->txtHeadCircumference, QStringLiteral("33"));
    if (skip != QLatin1String("chest"))
        retype(w->txtChestCircum, QStringLiteral("32"));
    if (skip != QLatin1String("abdomen"))
        retype(w->txtAbdomenCircum, QStringLiteral("31"));
    // The QVR layout hides txtLength and takes the length in txtHeight. Choosing by visibility
    // works because the window is already shown when this runs.
    if (skip != QLatin1String("length"))
        retype(w->txtLength->isVisible() ? w->txtLength : w->txtHeight, QStringLiteral("50"));
}

void saveAsN01(frmNewBornEntry *w)
{
    // The answer is armed before the click, since the click opens the validation dialog modally
    // and does not return until that dialog is closed.
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(w->cmdSave);
}

} // namespace

// QtTest runs the private slots as tests in the order they are declared, apart from initTestCase,
// init and cleanup. A slot ending in _data supplies the rows for the test of the same name, and
// init and cleanup run around each row, so no row depends on the one before it.
class tst_newborn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    // The window
    void roadsOpenTheWindow();
    void layoutsShowWhole_data();
    void layoutsShowWhole();
    void convert_data();
    void convert();
    void sexWritesTheFirstName();
    void motherByTheButton_data();
    void motherByTheButton();
    void motherByEnter();
    void addNewBornPresetAndEdit();
    void birthClock_data();
    void birthClock();
    void siteLayouts();
    void accountLookUp_data();
    void accountLookUp();
    void doctorLookUpAndKeys();
    void escapeAndClose();
    void pastedAndTypedNames();

    // The save
    void allEmptyShowsOnlyTheFirstCheck();
    void checksRefuseInTheirOrder_data();
    void checksRefuseInTheirOrder();
    void completeSave_data();
    void completeSave();
    void roomAndConditionArguments_data();
    void roomAndConditionArguments();
    void duplicateRefusedAfterValidation();
    void cancelledValidationSavesNothing();
    void motherDischargedAfterThePick();
    void failingLogRowUndoesTheRequest();
    void weightNotRequiredOrNotANumber();
    void pastedDiagnosisAndApostrophes();
    void twoConnectionsTwoNumbers();
};

void tst_newborn::initTestCase()
{
    // The session is set up only when no patient search exists yet, so these tests can follow
    // others in the same process. A failure here makes QtTest skip the remaining tests of the
    // class.
    if (!components::PatientSearch)
        QVERIFY(setUpChartSession());
    adt::RegisterAdtWindows();
    addMothers();
}

void tst_newborn::init()
{
    // Tests change the site and the flags before they open the window, so both go back to a known
    // state first.
    setSite(QStringLiteral("NUR"));
    defaultFlags();
    // One test discharges mother A to see the save refused. The mothers are added once for the
    // whole run, so clearing the discharge date here is what makes her a current patient again.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL WHERE idnum IN "
                                   "('NBM-A', 'NBM-B', 'NBM-C')"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnewbornregistration"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    // With false the birth date and time stay where they are put. The save tests depend on this:
    // they set their own birth time, which a clock following the server would overwrite.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isbdayserverdatetime) VALUES (false)"));
    testing::TestDatabase::pinServerTime(kServer);
    // The mnuNewBorn road takes its preset mother from these globals. A value left over from an
    // earlier test would show up as a mother nobody picked.
    core::CurrentPatientName.clear();
    core::CurrentIDNum.clear();
    core::CurrentHospitalNumber.clear();
}

void tst_newborn::cleanup()
{
    // cleanup runs after a failed test too, so neither the pinned server time nor a replaced
    // chooser reaches the next one. The invalid QDateTime removes the pin, and the empty chooser
    // takes away the one set for the doctor look-up.
    testing::TestDatabase::pinServerTime(QDateTime());
    components::clsCodeSearch::SetChooser({});
}

// ---------------------------------------------------------------- the window

void tst_newborn::roadsOpenTheWindow()
{
    MessageRecorder messages;
    for (const char *road : {"frmNewBornEntry", "mnuNewBorn"}) {
        QVERIFY(core::IsWindowAvailable(QString::fromLatin1(road)));
        // A QCOMPARE that fails inside the lambda leaves just the lambda, though the test is still
        // recorded as failed. The road's name is the message here, so a window that does not open
        // says which road was at fault.
        QVERIFY2(inEntry(QString::fromLatin1(road), [](frmNewBornEntry *w) {
                     QCOMPARE(w->windowTitle(), QStringLiteral("New Born Entry"));
                 }),
                 road);
    }
    // For the request list only the registration is checked; the window is not opened.
    QVERIFY(core::IsWindowAvailable(QStringLiteral("frmNewBornRequests")));
    QCOMPARE(messages.texts(), QStringList());
}

void tst_newborn::layoutsShowWhole_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("room");
    QTest::newRow("plain") << "NUR" << false;
    QTest::newRow("room frame") << "NUR" << true;
    QTest::newRow("QVR") << "QVR" << true;
    QTest::newRow("KOVERA") << "KOVERA" << false;
}

void tst_newborn::layoutsShowWhole()
{
    QFETCH(QString, site);
    QFETCH(bool, room);
    setSite(site);
    // The flag is set before the window opens. The room frame is expected to show with "1" and to
    // stay hidden with an empty value, whichever site is set.
    setFlag(QStringLiteral("DRAVReqRoomNewBornEntry"), room ? QStringLiteral("1") : QString());
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        QCOMPARE(w->fraRoom->isVisible(), room);
        // The admission number and the fourth plan button exist but stay hidden. Other tests still
        // read both, as they carry what the mother's pick found.
        QVERIFY(!w->txtMotherIDnum->isVisible());
        QVERIFY(!w->optHospPlan[3]->isVisible());
        QVERIFY(!w->txtAccount->isEnabled());
        // The findings are turned into lines and compared with an empty list, so a failure prints
        // what the audit found and not merely that it found something.
        QStringList findings;
        for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmNewBornEntry")))
            findings << f.line();
        QCOMPARE(findings, QStringList());
    }));
}

void tst_newborn::convert_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("gramsAfter");
    QTest::addColumn<QString>("secondAfter");
    QTest::addColumn<QString>("message");
    const QString none;
    // 1000 g divided by 453.59237 g per pound is 2.2046, which is 2.20 at two decimals and is
    // shown without the trailing zero as 2.2. The box that was converted ends up empty, so a
    // single weight remains.
    QTest::newRow("1000 g") << "NUR" << "1000" << none << none << "2.2" << none;
    // 7 lb at 453.59237 g each are 3175.14659 g, shown as 3175.15. When both boxes are filled, as
    // in the next row, the pounds win and the 1000 g is overwritten.
    QTest::newRow("7 lb") << "NUR" << none << "7" << "3175.15" << none << none;
    QTest::newRow("both: the pounds convert") << "NUR" << "1000" << "7" << "3175.15" << none << none;
    // 5 g is 0.005 kg, exactly halfway between 0.00 and 0.01, and half to even gives 0. In the
    // next row 15 g is 0.015 kg and goes up to the even 0.02. Binary floating point would miss
    // both: it holds 0.005 slightly too large and 0.015 slightly too small, so neither would be a
    // true half.
    QTest::newRow("QVR 5 g: half to even") << "QVR" << "5" << none << none << "0" << none;
    QTest::newRow("QVR 15 g: half to even") << "QVR" << "15" << none << none << "0.02" << none;
    QTest::newRow("QVR 1.25 kg") << "QVR" << none << "1.25" << "1250" << none << none;
    // 3.175 kg lies halfway between 3.17 and 3.18, and the even last digit is the 8.
    QTest::newRow("QVR 3175 g") << "QVR" << "3175" << none << none << "3.18" << none;
    QTest::newRow("both empty") << "NUR" << none << none << none << none
                                << "Please enter WEIGHT of new born in grams or in pounds.";
    QTest::newRow("QVR both empty") << "QVR" << none << none << none << none
                                    << "Please enter WEIGHT of new born in grams or in kilograms.";
    // A text such as 1..5 gets past the key filter, which lets digits and points through, so it is
    // the conversion that has to refuse it. The typed text stays in its box.
    QTest::newRow("not a number") << "NUR" << none << "1..5" << none << "1..5" << kNotANumber;
}

void tst_newborn::convert()
{
    QFETCH(QString, site);
    QFETCH(QString, grams);
    QFETCH(QString, second);
    QFETCH(QString, gramsAfter);
    QFETCH(QString, secondAfter);
    QFETCH(QString, message);
    setSite(site);
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        // Empty columns are not typed at all, so the box is truly untouched, as the "both empty"
        // rows need.
        if (!grams.isEmpty())
            testing::type(w->txtGms, grams);
        if (!second.isEmpty())
            testing::type(w->txtLbs, second);
        testing::click(w->cmdconvert);
        QCOMPARE(w->txtGms->text(), gramsAfter);
        QCOMPARE(w->txtLbs->text(), secondAfter);
    }));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    // The title is compared just for the two "Please enter" texts. The condition is also false for
    // rows that expect no message, so last() is not asked of an empty recorder.
    if (message.startsWith(QLatin1String("Please")))
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
}

void tst_newborn::sexWritesTheFirstName()
{
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        testing::type(w->txtFName, QStringLiteral("JUAN"));
        // Letters, the point and "/" only; Enter is dropped too.
        testing::type(w->txtGms, QStringLiteral("3a2-0.5/"));
        QTest::keyClick(w->txtGms, Qt::Key_Return);
        // From 3a2-0.5/ the letter and the minus sign are dropped, while the digits, the point and
        // the slash stay.
        QCOMPARE(w->txtGms->text(), QStringLiteral("320.5/"));
        // The click overwrites JUAN, a name typed by hand, and the second click replaces BABY GIRL
        // in turn. A nurse who wants another first name has to type it after choosing the sex.
        testing::click(w->optFemale);
        QCOMPARE(w->txtFName->text(), QStringLiteral("BABY GIRL"));
        testing::click(w->optMale);
        QCOMPARE(w->txtFName->text(), QStringLiteral("BABY BOY"));
    }));
}

void tst_newborn::motherByTheButton_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("plan");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("doctor");
    // The plan column is an index into optHospPlan, with -1 for no button checked. The doctor
    // column joins the code and the name with a bar so that one comparison covers both boxes.
    QTest::newRow("A, plan C") << "NBM-A" << kMotherA << 1 << "ACME" << "NBOB1|QUIAMBAO, LIZA";
    QTest::newRow("B, plan O: the hidden Others") << "NBM-B" << kMotherB << 3 << "HMO1" << "NBOB2|SALCEDO, RICO";
    QTest::newRow("C, plan p: none") << "NBM-C" << "MORALES, CELIA GO" << -1 << "ACME" << "|, ";
}

void tst_newborn::motherByTheButton()
{
    QFETCH(QString, idNum);
    QFETCH(QString, name);
    QFETCH(int, plan);
    QFETCH(QString, account);
    QFETCH(QString, doctor);
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        // First another mother, then the one the row is about: nothing of the first stays.
        pickMother(w, idNum == QLatin1String("NBM-B") ? QStringLiteral("NBM-A") : QStringLiteral("NBM-B"));
        // The X puts hand-typed text in the account box, so the second pick has to replace what
        // was typed as well as what the first pick filled in.
        testing::type(w->txtAccount, QStringLiteral("X"));
        pickMother(w, idNum);
        QCOMPARE(w->txtMother->text(), name);
        QCOMPARE(w->txtMotherIDnum->text(), idNum);
        QCOMPARE(w->txtLName->text(), QStringLiteral("MORALES"));
        // With plan -1 the comparison is false for all four buttons, so none may be checked. That
        // matters for mother C: mother B, picked just before, had left button 3 checked.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->optHospPlan[i]->isChecked(), i == plan);
        QCOMPARE(w->txtAccount->text(), account);
        // The pick brings the account number but not the company's name, which appears only after
        // a look-up. This is why fillEntry presses Enter on the account even after a mother was
        // picked.
        QCOMPARE(w->lblAccount->text(), QString());
        if (plan > 0)
            QVERIFY(w->txtAccount->isEnabled());
        if (idNum != QLatin1String("NBM-C"))
            QCOMPARE(w->txtAttnDrID->text() + QLatin1Char('|') + w->txtAttnDr->text(), doctor);
    }));
    QCOMPARE(messages.texts(), QStringList());
}

void tst_newborn::motherByEnter()
{
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        // The extra true makes the pick start from Enter in the mother's box and not from the
        // button. The name and number arrive together on this road too.
        pickMother(w, QStringLiteral("NBM-B"), true);
        QCOMPARE(w->txtMother->text(), kMotherB);
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-B"));
        // This road reads nothing of her admission.
        QCOMPARE(w->txtAccount->text(), QString());
        QCOMPARE(w->txtAttnDrID->text(), QString());
        for (QRadioButton *o : w->optHospPlan)
            QVERIFY(!o->isChecked());
        // Closed without a pick: neither her name nor her number stays.
        answerMotherSearch(QString());
        // Enter has just been answered with no choice, and the mother picked before is gone. The
        // two roads differ here: Enter clears both boxes, while the button further down leaves
        // them alone.
        testing::click(w->txtMother);
        QTest::keyClick(w->txtMother, Qt::Key_Return);
        QCOMPARE(w->txtMother->text(), QString());
        QCOMPARE(w->txtMotherIDnum->text(), QString());
        // The button closed without a pick keeps what was there.
        pickMother(w, QStringLiteral("NBM-A"));
        answerMotherSearch(QString());
        testing::click(w->cmdMother);
        QCOMPARE(w->txtMother->text(), kMotherA);
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-A"));
    }));
}

void tst_newborn::addNewBornPresetAndEdit()
{
    // The patient list selected mother A.
    core::CurrentPatientName = kMotherA;
    // The id is set together with the name, because the window is expected to take both from the
    // globals as it opens.
    core::CurrentIDNum = QStringLiteral("NBM-A");
    core::CurrentHospitalNumber = QStringLiteral("NBH-A");
    QVERIFY(inEntry(QStringLiteral("mnuNewBorn"), [](frmNewBornEntry *w) {
        QCOMPARE(w->txtMother->text(), kMotherA);
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-A"));
        // This road gives SY, the last word of MORALES, ANGELA SY, whereas picking the same mother
        // gives MORALES.
        QCOMPARE(w->txtLName->text(), QStringLiteral("SY"));
        // The patient list's search empties these; the window has its own copy.
        core::CurrentIDNum.clear();
        // Typing over the name must empty the hidden number at once. Otherwise the request could
        // go out with one woman's name and another's admission.
        retype(w->txtMother, QStringLiteral("B"));
        QCOMPARE(w->txtMotherIDnum->text(), QString());
    }));
    // CurrentPatientName still holds mother A at this point, yet the plain road opens with empty
    // boxes. The preset belongs to the mnuNewBorn road alone.
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        QCOMPARE(w->txtMother->text(), QString());
        QCOMPARE(w->txtMotherIDnum->text(), QString());
        QCOMPARE(w->txtLName->text(), QString());
    }));
}

void tst_newborn::birthClock_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("follows");
    // The setting is pasted into the INSERT as SQL text, so NULL here is a real NULL, while the
    // empty string means that no row is inserted. Both must behave like true; only an explicit
    // false stops the clock.
    QTest::newRow("no row") << "" << true;
    QTest::newRow("Null") << "NULL" << true;
    QTest::newRow("true") << "true" << true;
    QTest::newRow("false") << "false" << false;
}

void tst_newborn::birthClock()
{
    QFETCH(QString, setting);
    QFETCH(bool, follows);
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    if (!setting.isEmpty())
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isbdayserverdatetime) VALUES (%1)")
                            .arg(setting));
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        QCOMPARE(w->dtpAdmDate->date(), kServer.date());
        QCOMPARE(w->dtpAdmTime->time(), kServer.time());
        QCOMPARE(w->Timer1->isActive(), follows);
        // Both the day and the hour move, to 2024-05-04 15:05:06, so a clock that refreshed the
        // time but not the date would be noticed.
        const QDateTime later = kServer.addDays(1).addSecs(3600);
        testing::TestDatabase::pinServerTime(later);
        if (follows) {
            // The date is read after the time has arrived, since the timer needs a moment to bring
            // the new server time into the boxes.
            QVERIFY(testing::waitFor([&] { return w->dtpAdmTime->time() == later.time(); }));
            QCOMPARE(w->dtpAdmDate->date(), later.date());
        } else {
            w->dtpAdmTime->setTime(QTime(3, 4, 5));  // the nurse's own time
            // Waiting a little over a second gives a clock that was still running the chance to
            // overwrite 03:04:05. Checking straight away would prove nothing.
            QTest::qWait(1200);
            QCOMPARE(w->dtpAdmTime->time(), QTime(3, 4, 5));
            QCOMPARE(w->dtpAdmDate->date(), kServer.date());
        }
    }));
}

void tst_newborn::siteLayouts()
{
    setSite(QStringLiteral("KOVERA"));
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        QCOMPARE(w->lblAttnDr->text(), QStringLiteral("Pedia Resident"));
        QVERIFY(w->txtLength->isVisible());
        QVERIFY(!w->txtHeight->isVisible());
        QCOMPARE(w->lblLbs->text(), QStringLiteral("Pounds"));
    }));
    setSite(QStringLiteral("QVR"));
    // Chest circumference is made optional here so that the label colours below can be told apart:
    // black for the optional chest, #0000C0 for the head and the mother, which stay required.
    setFlag(QStringLiteral("DRAVReqChestCircum"), QStringLiteral("0"));
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        QCOMPARE(w->lblAttnDr->text(), QStringLiteral("Obstetrician"));
        QCOMPARE(w->lblLbs->text(), QStringLiteral("Kg."));
        QVERIFY(w->txtHeight->isVisible());
        QCOMPARE(w->lblHeight->text(), QStringLiteral("Length"));
        // The length is entered in the Height box under the caption Length, so the box and label
        // that normally serve for it must both be hidden, or the nurse would see two.
        QVERIFY(!w->txtLength->isVisible() && !w->lblLength->isVisible());
        QCOMPARE(w->lblChest->styleSheet(), QStringLiteral("color: #000000;"));
        QCOMPARE(w->lblHead->styleSheet(), QStringLiteral("color: #0000C0;"));
        QCOMPARE(w->lblMother->styleSheet(), QStringLiteral("color: #0000C0;"));
    }));
}

void tst_newborn::accountLookUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("company");
    QTest::newRow("listed") << "acme" << "" << "" << "ACME" << "ACME CORPORATION";
    // This account is found but may not be used. Both this row and the unknown one end with an
    // empty account box, so a refused code cannot be saved by mistake.
    QTest::newRow("employee's medicine")
        << "EMP" << "Records indicate that this account is under EMPLOYEE'S MEDICINE." << "Notification" << ""
        << "";
    QTest::newRow("unknown") << "NOSUCH" << "Account number of mother does not exist." << "Notification." << ""
                             << "";
}

void tst_newborn::accountLookUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, account);
    QFETCH(QString, company);
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        // The account box starts disabled and is opened by choosing a plan that needs an account,
        // so the plan has to be clicked before anything can be typed.
        testing::click(w->optHospPlan[1]);
        QVERIFY(w->txtAccount->isEnabled());
        typeEnterIn(w->txtAccount, typed);
        QCOMPARE(w->txtAccount->text(), account);
        QCOMPARE(w->lblAccount->text(), company);
        if (!company.isEmpty()) {
            // Another account typed over it is not the one looked up.
            testing::type(w->txtAccount, QStringLiteral("2"));
            QCOMPARE(w->lblAccount->text(), QString());
        }
        // Going back to Self-Pay disables the box and empties it, so an account looked up for
        // another plan does not travel along with the request.
        testing::click(w->optHospPlan[0]);
        QVERIFY(!w->txtAccount->isEnabled());
        QCOMPARE(w->txtAccount->text(), QString());
    }));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!title.isEmpty())
        QCOMPARE(messages.last().title, title);
}

void tst_newborn::doctorLookUpAndKeys()
{
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        typeEnterIn(w->txtAdmDRID, QStringLiteral("nbpd1"));
        QCOMPARE(w->txtAdmDRID->text(), QStringLiteral("NBPD1"));
        // The look-up writes the name with the comma after the space, MENDOZA ,PAULO, unlike the
        // mother's pick, which writes QUIAMBAO, LIZA. The tests keep both forms exact.
        QCOMPARE(w->txtAdmDR->text(), QStringLiteral("MENDOZA ,PAULO"));
        // One more character makes the code NBPD1X, which no longer belongs to the name shown, so
        // the name has to go at the first key.
        testing::type(w->txtAdmDRID, QStringLiteral("x"));
        QCOMPARE(w->txtAdmDR->text(), QString());
        QCOMPARE(w->txtAdmDRID->text(), QStringLiteral("NBPD1X"));
        // A code not found leaves both boxes as they are, without a message.
        components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
        // A successful look-up comes first so that there is a name to lose. Typing ZZZ then clears
        // it, and the failed search puts nothing back.
        typeEnterIn(w->txtAttnDrID, QStringLiteral("NBOB2"));
        QCOMPARE(w->txtAttnDr->text(), QStringLiteral("SALCEDO ,RICO"));
        typeEnterIn(w->txtAttnDrID, QStringLiteral("ZZZ"));
        QCOMPARE(w->txtAttnDrID->text(), QStringLiteral("ZZZ"));
        QCOMPARE(w->txtAttnDr->text(), QString());
    }));
}

void tst_newborn::escapeAndClose()
{
    MessageRecorder messages;
    QPointer<frmNewBornEntry> seen;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        // The QPointer turns null when the window is deleted, so the check after inEntry shows
        // that closing with Escape also destroys it, and that no question was asked although text
        // had been typed.
        seen = w;
        testing::type(w->txtRemarks, QStringLiteral("SEPSIS"));
        QTest::keyClick(w->txtRemarks, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!seen);
    // The answers are used in the order given: No for the first click on Close, which keeps the
    // window open, and Yes for the second.
    messages.answer(core::vbNo);
    messages.answer(core::vbYes);
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        testing::click(w->cmdClose);
        QVERIFY(w->isVisible());
        testing::click(w->cmdClose);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.count(), 2);
    QCOMPARE(messages.last().text,
             QStringLiteral("Are you sure you want to close New Bornt Entry?\r\n\r\nUnsaved data will be lost."));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
}

void tst_newborn::pastedAndTypedNames()
{
    MessageRecorder messages;
    // The 12 characters in front and 1988 letters make 2000. The apostrophe would end a quoted SQL
    // string and the percent sign is a wildcard in LIKE, so a search that pasted this text into
    // its statement would fail or list the wrong patients.
    const QString pasted = QStringLiteral("O'NEIL 100% ") + QString(1988, QLatin1Char('Q'));
    // The start value -1 means that the search window never opened, which keeps that case apart
    // from an opened window with nothing listed.
    int listed = -1;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        pickMother(w, QStringLiteral("NBM-A"));
        QApplication::clipboard()->setText(pasted);
        testing::click(w->txtMother);
        w->txtMother->selectAll();
        QTest::keyClick(w->txtMother, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtMother->text(), pasted);
        QCOMPARE(w->txtMotherIDnum->text(), QString());
        whenModal<frmSearchCurrentPatients>([&](frmSearchCurrentPatients *p) {
            // One row is taken off for the heading. A grid without patients can still show a
            // single blank row, so a lone row with an empty third column is counted as none.
            listed = p->MSHFlexList->Rows() - 1;
            if (listed == 1 && p->MSHFlexList->TextMatrix(1, 2).isEmpty())
                listed = 0;
            QTest::keyClick(p, Qt::Key_Escape);
        });
        testing::click(w->cmdMother);
        QCOMPARE(w->txtMother->text(), pasted);
        QCOMPARE(w->txtMotherIDnum->text(), QString());
        retype(w->txtLName, QStringLiteral("o'brien"));
        QCOMPARE(w->txtLName->text(), QStringLiteral("O'BRIEN"));
    }));
    QCOMPARE(listed, 0);
    QCOMPARE(messages.texts(), QStringList());
}

// ---------------------------------------------------------------- the save

void tst_newborn::allEmptyShowsOnlyTheFirstCheck()
{
    MessageRecorder messages;
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        testing::click(w->cmdSave);
        QVERIFY(w->isVisible());
        // focusWidget() is asked of the window itself and not of the application, so the answer
        // does not depend on the window being the active one on the desktop.
        QCOMPARE(w->focusWidget(), w->txtMother);
    }));
    // Comparing with a list of one text proves that the save stops at its first failed check and
    // does not go through the rest.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Can't save incomplete data. Please enter mother's name.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(requests(), QString());
}

void tst_newborn::checksRefuseInTheirOrder_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("skip");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    const QString n = QStringLiteral("Notification");
    const QString nd = QStringLiteral("Notification.");
    const QString inc = QStringLiteral("Can't save incomplete data. ");
    // An empty focus column means that the focus stays on the Save button. The other names are
    // object names, including the (0) of a box that belongs to an array.
    QTest::newRow("typed mother, no pick") << "NUR" << "mother" << kPickMother << n << "txtMother";
    QTest::newRow("admission type") << "NUR" << "type" << inc + "Please select type of admission." << n
                                    << "txtAdmissionType(0)";
    QTest::newRow("company account not looked up")
        << "NUR" << "account" << inc + "Please select account for new born." << n << "txtAccount";
    // Leaving out the sex also leaves the first name empty, because the click on the sex is what
    // writes it. The message expected here therefore shows that the sex is checked before the
    // first name.
    QTest::newRow("sex") << "NUR" << "sex" << inc + "Please select sex of the new born." << n << "";
    QTest::newRow("last name") << "NUR" << "last" << inc + "Please enter last name." << n << "txtLName";
    QTest::newRow("first name") << "NUR" << "first" << inc + "Please enter first name." << n << "txtFName";
    QTest::newRow("obstetrician") << "NUR" << "obstetrician" << inc + "Please select Obstetrician." << n
                                  << "txtAttnDrID";
    QTest::newRow("pediatrician") << "NUR" << "pediatrician" << inc + "Please select Pediatrician." << n
                                  << "txtAdmDRID";
    QTest::newRow("diagnosis") << "NUR" << "diagnosis" << inc + "Please enter Provisional Diagnosis." << n
                               << "txtRemarks";
    QTest::newRow("weight") << "NUR" << "weight" << "Please enter WEIGHT of new born in grams or in pounds." << nd
                            << "txtLbs";
    // The save names kilograms first, while the Convert button on the same site says grams or
    // kilograms. They are two separate texts, and on QVR the focus is not moved to the weight box.
    QTest::newRow("QVR weight") << "QVR" << "weight" << "Please enter WEIGHT of new born in kilograms or in grams."
                                << nd << "";
    QTest::newRow("head") << "NUR" << "head" << "Please enter HEAD CIRCUMFERENCE of new born in centimeters." << nd
                          << "txtHeadCircumference";
    QTest::newRow("chest") << "NUR" << "chest" << "Please enter CHEST CIRCUMFERENCE of new born in centimeters."
                           << nd << "txtChestCircum";
    QTest::newRow("abdomen") << "NUR" << "abdomen"
                             << "Please enter ABDOMEN CIRCUMFERENCE of new born in centimeters." << nd
                             << "txtAbdomenCircum";
    QTest::newRow("length") << "NUR" << "length" << "Please enter LENGTH of new born in centimeters." << nd
                            << "txtLength";
    QTest::newRow("QVR length in the Height box")
        << "QVR" << "length" << "Please enter LENGTH of new born in centimeters." << nd << "txtHeight";
}

void tst_newborn::checksRefuseInTheirOrder()
{
    QFETCH(QString, site);
    QFETCH(QString, skip);
    QFETCH(QString, message);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    setSite(site);
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        // The full name of a real mother is typed, so the box is not empty and the hidden number
        // is. The save has to go by the number, not by how right the name looks.
        if (skip == QLatin1String("mother"))
            testing::type(w->txtMother, kMotherA);  // her name typed, not picked
        fillEntry(w, skip);
        // The recorder starts after the filling, so the single message compared below is the one
        // the save gave.
        MessageRecorder messages;
        testing::click(w->cmdSave);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, title);
        QVERIFY(w->isVisible());
        QVERIFY(w->focusWidget());
        QCOMPARE(w->focusWidget()->objectName(), focus.isEmpty() ? QStringLiteral("cmdSave") : focus);
    }));
    QCOMPARE(requests(), QString());
}

void tst_newborn::completeSave_data()
{
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("convert");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("selfPay");
    // Converting empties the pounds box, so the second row is stored in grams as 3175.15 g. On QVR
    // the same box gives the unit kg.
    QTest::newRow("7 pounds") << "NUR" << false << "7" << "lb" << false;
    QTest::newRow("7 pounds converted") << "NUR" << true << "3175.15" << "g" << false;
    QTest::newRow("QVR 1.25 kg") << "QVR" << false << "1.25" << "kg" << false;
    QTest::newRow("Self-Pay without an account") << "NUR" << false << "7" << "lb" << true;
}

void tst_newborn::completeSave()
{
    QFETCH(QString, site);
    QFETCH(bool, convert);
    QFETCH(QString, weight);
    QFETCH(QString, unit);
    QFETCH(bool, selfPay);
    setSite(site);
    MessageRecorder messages;
    QString validatedName;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w, selfPay ? QStringLiteral("selfpay") : QString());
        if (site == QLatin1String("QVR"))
            retype(w->txtLbs, QStringLiteral("1.25"));
        if (convert)
            testing::click(w->cmdconvert);
        // The birth is set to the evening before the pinned server time, so a save that sent the
        // server's clock in its place would store another date. The values stay put because init()
        // turned the following clock off.
        w->dtpAdmDate->setDate(QDate(2024, 5, 2));
        w->dtpAdmTime->setTime(QTime(21, 7, 8));
        saveAsN01(w);
        // The name is taken right after the save, while the window's call is still running, and is
        // compared further down with what the row holds in validatedby.
        validatedName = core::ValidatedUserName;
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(messages.last().title, QStringLiteral("SUCCESSFUL."));
    QCOMPARE(requests(), QStringLiteral("MORALES|BABY BOY|MORALES, ANGELA SY|NBM-A|P"));
    QCOMPARE(requestField(QStringLiteral("weight")), weight);
    QCOMPARE(requestField(QStringLiteral("weightunit")), unit);
    // The apostrophe of the diagnosis is stored as a backtick. The father's name, tested further
    // down, keeps its own.
    QCOMPARE(requestField(QStringLiteral("diagnosis")), QStringLiteral("MOTHER`S GDM"));
    QVERIFY(!validatedName.isEmpty());
    QCOMPARE(requestField(QStringLiteral("validatedby")), validatedName);
    // concat_ws leaves out a NULL together with its separator, so the doubled bars in the expected
    // text show that the missing account and the unused length or height are stored as empty
    // strings and not as NULL.
    QCOMPARE(requestField(QStringLiteral("concat_ws('|', requestflag, rtrim(hospplan::text), rtrim(accountnum::text), "
                                         "gender, rtrim(admissiontype::text), rtrim(attendingdr::text), "
                                         "rtrim(admittingdr::text), admissiondatetime, headcircumference, "
                                         "chestcircumference, abdomencircumference, height, length)")),
             (selfPay ? QStringLiteral("X|P||M|") : QStringLiteral("X|C|ACME|M|")) +
                 QStringLiteral("NB|NBOB1|NBPD1|2024-05-02 21:07:08|33|32|31|") +
                 (site == QLatin1String("QVR") ? QStringLiteral("50|") : QStringLiteral("|50")));
    // An empty result means that both columns are NULL. Two empty strings would have given a
    // single bar.
    QCOMPARE(requestField(QStringLiteral("concat_ws('|', roomid, condition)")), QString());
    const QString id = requestField(QStringLiteral("rtrim(idnum::text)"));
    // The number is drawn by the server, so its form is checked and not its value. The same number
    // has to appear in the log row below, which ties the two records together.
    static const QRegularExpression requestNumber(QStringLiteral("^NB\\d{6}$"));
    QVERIFY2(requestNumber.match(id).hasMatch(), qPrintable(id));
    QCOMPARE(newBornLogRows(), QStringList{id + QStringLiteral("|NEW BORN ENTRY: MORALES, BABY BOY|N01|DRA")});
}

void tst_newborn::roomAndConditionArguments_data()
{
    QTest::addColumn<bool>("room");
    QTest::addColumn<bool>("condition");
    QTest::addColumn<QString>("stored");
    // The number in the row's name is how many values go to the procedure. <null> marks a column
    // that received no value; the third row has an empty room and not <null>, because an empty
    // value was passed for it.
    QTest::newRow("23: neither") << false << false << "<null>|<null>";
    QTest::newRow("24: the room") << true << false << "NICU-1|<null>";
    // The 24th value is the hidden, empty room box: the procedure takes it in the room's place.
    QTest::newRow("24: the condition, the hidden room box") << false << true << "|<null>";
    QTest::newRow("25: both") << true << true << "NICU-1|NICU-1";
}

void tst_newborn::roomAndConditionArguments()
{
    QFETCH(bool, room);
    QFETCH(bool, condition);
    QFETCH(QString, stored);
    setFlag(QStringLiteral("DRAVReqRoomNewBornEntry"), room ? QStringLiteral("1") : QString());
    setFlag(QStringLiteral("DRAVNewBornCondition"), condition ? QStringLiteral("1") : QString());
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        if (room) {
            // An unknown room is refused and emptied; a known one takes its own code.
            typeEnterIn(w->txtRoom[0], QStringLiteral("NOPE"));
            QCOMPARE(w->txtRoom[0]->text(), QString());
            // Typed without Enter, the unknown room has not been looked up yet, so this time it is
            // the save that has to refuse it and empty the box.
            testing::type(w->txtRoom[0], QStringLiteral("NOPE"));
            testing::click(w->cmdSave);
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please enter a valid room.")});
            QCOMPARE(w->txtRoom[0]->text(), QString());
            // The refusal has been checked, so it is dropped; the list compared at the end holds
            // the success message alone.
            messages.clear();
            // The known room is typed in small letters and again without Enter, and the save still
            // has to store the code as NICU-1.
            testing::type(w->txtRoom[0], QStringLiteral("nicu-1"));
        }
        saveAsN01(w);
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(requestField(QStringLiteral("concat_ws('|', coalesce(rtrim(roomid::text), '<null>'), "
                                         "coalesce(condition, '<null>'))")),
             stored);
}

void tst_newborn::duplicateRefusedAfterValidation()
{
    MessageRecorder messages;
    const QString warning = QStringLiteral("A previous admission request was already sent for MORALES, BABY BOY. "
                                           "Please double check record of patient.");
    struct Try {
        QDate birth;
        QTime time;
        bool saved;
    };
    // Another hour of the same day is the same birth; the next day is not.
    const Try tries[] = {{QDate(2024, 5, 2), QTime(0, 0, 1), true},
                         {QDate(2024, 5, 2), QTime(23, 59, 59), false},
                         {QDate(2024, 5, 3), QTime(23, 59, 59), true}};
    // The three tries share one database state, as init() does not run between them. The first
    // request is what the second collides with, and the third is saved although the name and the
    // mother are the same.
    for (const Try &t : tries) {
        messages.clear();
        bool validated = false;
        QVERIFY(inEntry([&](frmNewBornEntry *w) {
            fillEntry(w);
            w->dtpAdmDate->setDate(t.birth);
            w->dtpAdmTime->setTime(t.time);
            // The dialog is answered by hand here, not through validateAs, to record that it did
            // open. That shows the duplicate is found after the nurse has identified herself, for
            // the refused try as well.
            whenModal<frmTransaction_UserValidation>([&](frmTransaction_UserValidation *d) {
                validated = true;
                testing::type(d->txtUserID, QStringLiteral("N01"));
                QTest::keyClick(d->txtUserID, Qt::Key_Return);
                testing::type(d->txtAccessCode, QStringLiteral("ana123"));
                QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
            });
            testing::click(w->cmdSave);
            QCOMPARE(w->isVisible(), !t.saved);
        }));
        QVERIFY(validated);
        QCOMPARE(messages.texts(), QStringList{t.saved ? kSaved : warning});
        QCOMPARE(messages.last().title, t.saved ? QStringLiteral("SUCCESSFUL.") : QStringLiteral("WARNING."));
        if (!t.saved)
            QCOMPARE(messages.last().icon, int(core::vbCritical));
    }
    // The refused 23:59:59 of 2 May is absent, and two log rows stand for two requests: the
    // refused try left nothing in either table.
    QCOMPARE(one(QStringLiteral("SELECT string_agg(admissiondatetime::text, ';' ORDER BY idnum) "
                                "FROM station.tbnewbornregistration")),
             QStringLiteral("2024-05-02 00:00:01;2024-05-03 23:59:59"));
    QCOMPARE(newBornLogRows().size(), 2);
}

void tst_newborn::cancelledValidationSavesNothing()
{
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        // The cancel is armed before the click, for the same reason as an answer would be. The
        // window then has to stay open with the picked mother untouched and without a message.
        testing::cancelValidation();
        testing::click(w->cmdSave);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-A"));
    }));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(requests(), QString());
    QCOMPARE(newBornLogRows(), QStringList());
}

void tst_newborn::motherDischargedAfterThePick()
{
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        // The discharge is made on another connection after the window has read the mother, so the
        // window's own boxes still look complete and the procedure is what refuses her.
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = '2024-05-03 13:00' "
                                       "WHERE idnum = 'NBM-A'"));
        saveAsN01(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtMother->text(), kMotherA);
    }));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("The mother's admission NBM-A is not a current admission."
                                                          "\n\nPlease notify your IT department.")});
    QCOMPARE(requests(), QString());
    QCOMPARE(newBornLogRows(), QStringList());
}

void tst_newborn::failingLogRowUndoesTheRequest()
{
    // The trigger lets other log rows through and fails just for remarks beginning with NEW BORN
    // ENTRY:. The error comes from the database in the middle of the save, a point no check in the
    // window can reach.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION station.test_refuse_newborn_log() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN IF NEW.remarks LIKE 'NEW BORN ENTRY:%' THEN RAISE EXCEPTION 'log refused for the test'; END IF; "
        "RETURN NEW; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER test_refuse_newborn_log BEFORE INSERT ON station.tbstationlogs "
                                   "FOR EACH ROW EXECUTE FUNCTION station.test_refuse_newborn_log()"));
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        saveAsN01(w);
        // After the failure the window is still open with what was typed, so the nurse can try
        // again without entering everything twice.
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-A"));
        QCOMPARE(w->txtLbs->text(), QStringLiteral("7"));
        QCOMPARE(w->txtRemarks->text(), QStringLiteral("MOTHER'S GDM"));
    }));
    // Dropped before the checks that follow, because a failed one returns at once and the trigger
    // would then refuse the log rows of later tests.
    admin().Execute(QStringLiteral("DROP TRIGGER test_refuse_newborn_log ON station.tbstationlogs"));
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(QLatin1String("log refused for the test")), qPrintable(messages.last().text));
    // No request may remain, since it belongs to the same transaction as the refused log row. A
    // request kept without its log row would be missing from the user logs.
    QCOMPARE(requests(), QString());
}

void tst_newborn::weightNotRequiredOrNotANumber()
{
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        retype(w->txtLbs, QStringLiteral("1..5"));
        // No answer is armed for the validation dialog, so the save has to stop at the weight by
        // itself.
        testing::click(w->cmdSave);  // refused before anyone validates
        QCOMPARE(messages.texts(), QStringList{kNotANumber});
    }));
    QCOMPARE(requests(), QString());
    // The flag is changed between two windows, and the second one is opened afterwards so that it
    // starts with the weight optional.
    setFlag(QStringLiteral("DRAVReqNewBornWeight"), QStringLiteral("0"));
    messages.clear();
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w, QStringLiteral("weight"));
        saveAsN01(w);
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    // A weight left out is stored as NULL and so is its unit. A zero, or a unit without a number,
    // would read like a measurement.
    QCOMPARE(requestField(QStringLiteral("concat_ws('|', coalesce(weight::text, '<null>'), "
                                         "coalesce(weightunit, '<null>'))")),
             QStringLiteral("<null>|<null>"));
}

void tst_newborn::pastedDiagnosisAndApostrophes()
{
    // 5 characters and 1995 letters make 2000. The whole text is compared after the save, so
    // cutting it short anywhere between the box and the column would be noticed, as would a
    // percent sign taken for a placeholder.
    const QString diagnosis = QStringLiteral("100% ") + QString(1995, QLatin1Char('D'));
    MessageRecorder messages;
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        fillEntry(w);
        QApplication::clipboard()->setText(diagnosis);
        testing::click(w->txtRemarks);
        w->txtRemarks->selectAll();
        QTest::keyClick(w->txtRemarks, Qt::Key_V, Qt::ControlModifier);
        testing::type(w->txtFather, QStringLiteral("o'brien"));
        saveAsN01(w);
    }));
    QCOMPARE(messages.texts(), QStringList{kSaved});
    QCOMPARE(requestField(QStringLiteral("diagnosis")), diagnosis);
    QCOMPARE(requestField(QStringLiteral("nameoffather")), QStringLiteral("O'BRIEN"));
}

void tst_newborn::twoConnectionsTwoNumbers()
{
    auto save = [](core::Connection &c, const QString &first) {
        // The procedure takes its values by position. The first seven are admission type, last
        // name, first name, an empty one, sex, weight and birth time; the loop fills up to 23 with
        // empty strings, the shortest call the procedure is tested with.
        QVariantList args = {QStringLiteral("NB"), QStringLiteral("MORALES"), first, QString(), QStringLiteral("F"),
                             QStringLiteral("7"), QStringLiteral("05/02/2024 09:00:00 PM")};
        for (int i = 7; i < 23; ++i)
            args << QString();
        // Position 18 is the mother's admission number. It has to be set after the loop has made
        // the list long enough, and must be a current admission, or the procedure refuses the
        // call.
        args[18] = QStringLiteral("NBM-A");
        return c.OpenProc(QStringLiteral("Station..sp_Save_NewBorn_Baby"), args).Fields(0).text();
    };
    auto other = testing::TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                  QStringLiteral("workstation2"));
    // This transaction stays open while the second connection saves, so its row is still invisible
    // there. A number taken as the highest stored one plus one would come out the same twice.
    core::Transaction theirs(*other);
    const QString first = save(*other, QStringLiteral("TWIN A"));
    QString second;
    {
        // Both saves run on one thread, so the second must get its number without waiting for the
        // first to commit; a lock held until then would hang the test. The inner block ends our
        // transaction before theirs is committed.
        core::Transaction ours(core::Db());
        second = save(core::Db(), QStringLiteral("TWIN B"));
        ours.commit();
    }
    theirs.commit();
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    QVERIFY(first != second);
    // Both rows are committed by now, so the count shows two different numbers in the table and
    // not merely two different answers.
    QCOMPARE(one(QStringLiteral("SELECT count(DISTINCT idnum) FROM station.tbnewbornregistration")),
             QStringLiteral("2"));
}

int RunNewBornTests(int argc, char **argv)
{
    // qExec does not create an application object, and these tests open widgets, so the caller
    // must have a QApplication ready. The result is 0 when every test passed, which lets the
    // caller add up several test classes.
    tst_newborn tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "newborn_tests.moc"
