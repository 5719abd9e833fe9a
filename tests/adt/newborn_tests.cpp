// The newborn entry against the real server: both roads, the mother's name
// and hidden admission number always from one patient, what the mother's
// admission fills in, the weight conversion in exact decimal, the clock,
// the site layouts and look-ups.

#include "NewBornTestTools.h"
#include "adt/Registrations.h"
#include "adt/frmNewBornEntry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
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
using testing::whenModal;
using namespace charttest;
using namespace adttest;
using namespace newborntest;

namespace {

const QDateTime kServer(QDate(2024, 5, 3), QTime(14, 5, 6));
const QString kMotherA = QStringLiteral("MORALES, ANGELA SY");
const QString kMotherB = QStringLiteral("MORALES, BEATRIZ UY");
const QString kNotANumber = QStringLiteral("The weight 1..5 is not a number.\n\nPlease notify your IT department.");

} // namespace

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

};

void tst_newborn::initTestCase()
{
    if (!components::PatientSearch)
        QVERIFY(setUpChartSession());
    adt::RegisterAdtWindows();
    addMothers();
}

void tst_newborn::init()
{
    setSite(QStringLiteral("NUR"));
    defaultFlags();
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL WHERE idnum IN "
                                   "('NBM-A', 'NBM-B', 'NBM-C')"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isbdayserverdatetime) VALUES (false)"));
    testing::TestDatabase::pinServerTime(kServer);
    core::CurrentPatientName.clear();
    core::CurrentIDNum.clear();
    core::CurrentHospitalNumber.clear();
}

void tst_newborn::cleanup()
{
    testing::TestDatabase::pinServerTime(QDateTime());
    components::clsCodeSearch::SetChooser({});
}

// ---------------------------------------------------------------- the window

void tst_newborn::roadsOpenTheWindow()
{
    MessageRecorder messages;
    for (const char *road : {"frmNewBornEntry", "mnuNewBorn"}) {
        QVERIFY(core::IsWindowAvailable(QString::fromLatin1(road)));
        QVERIFY2(inEntry(QString::fromLatin1(road), [](frmNewBornEntry *w) {
                     QCOMPARE(w->windowTitle(), QStringLiteral("New Born Entry"));
                 }),
                 road);
    }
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
    setFlag(QStringLiteral("DRAVReqRoomNewBornEntry"), room ? QStringLiteral("1") : QString());
    QVERIFY(inEntry([&](frmNewBornEntry *w) {
        QCOMPARE(w->fraRoom->isVisible(), room);
        QVERIFY(!w->txtMotherIDnum->isVisible());
        QVERIFY(!w->optHospPlan[3]->isVisible());
        QVERIFY(!w->txtAccount->isEnabled());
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
    QTest::newRow("1000 g") << "NUR" << "1000" << none << none << "2.2" << none;
    QTest::newRow("7 lb") << "NUR" << none << "7" << "3175.15" << none << none;
    QTest::newRow("both: the pounds convert") << "NUR" << "1000" << "7" << "3175.15" << none << none;
    QTest::newRow("QVR 5 g: half to even") << "QVR" << "5" << none << none << "0" << none;
    QTest::newRow("QVR 15 g: half to even") << "QVR" << "15" << none << none << "0.02" << none;
    QTest::newRow("QVR 1.25 kg") << "QVR" << none << "1.25" << "1250" << none << none;
    QTest::newRow("QVR 3175 g") << "QVR" << "3175" << none << none << "3.18" << none;
    QTest::newRow("both empty") << "NUR" << none << none << none << none
                                << "Please enter WEIGHT of new born in grams or in pounds.";
    QTest::newRow("QVR both empty") << "QVR" << none << none << none << none
                                    << "Please enter WEIGHT of new born in grams or in kilograms.";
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
        if (!grams.isEmpty())
            testing::type(w->txtGms, grams);
        if (!second.isEmpty())
            testing::type(w->txtLbs, second);
        testing::click(w->cmdconvert);
        QCOMPARE(w->txtGms->text(), gramsAfter);
        QCOMPARE(w->txtLbs->text(), secondAfter);
    }));
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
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
        QCOMPARE(w->txtGms->text(), QStringLiteral("320.5/"));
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
        testing::type(w->txtAccount, QStringLiteral("X"));
        pickMother(w, idNum);
        QCOMPARE(w->txtMother->text(), name);
        QCOMPARE(w->txtMotherIDnum->text(), idNum);
        QCOMPARE(w->txtLName->text(), QStringLiteral("MORALES"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w->optHospPlan[i]->isChecked(), i == plan);
        QCOMPARE(w->txtAccount->text(), account);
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
    core::CurrentIDNum = QStringLiteral("NBM-A");
    core::CurrentHospitalNumber = QStringLiteral("NBH-A");
    QVERIFY(inEntry(QStringLiteral("mnuNewBorn"), [](frmNewBornEntry *w) {
        QCOMPARE(w->txtMother->text(), kMotherA);
        QCOMPARE(w->txtMotherIDnum->text(), QStringLiteral("NBM-A"));
        QCOMPARE(w->txtLName->text(), QStringLiteral("SY"));
        // The patient list's search empties these; the window has its own copy.
        core::CurrentIDNum.clear();
        retype(w->txtMother, QStringLiteral("B"));
        QCOMPARE(w->txtMotherIDnum->text(), QString());
    }));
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
        const QDateTime later = kServer.addDays(1).addSecs(3600);
        testing::TestDatabase::pinServerTime(later);
        if (follows) {
            QVERIFY(testing::waitFor([&] { return w->dtpAdmTime->time() == later.time(); }));
            QCOMPARE(w->dtpAdmDate->date(), later.date());
        } else {
            w->dtpAdmTime->setTime(QTime(3, 4, 5));  // the nurse's own time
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
    setFlag(QStringLiteral("DRAVReqChestCircum"), QStringLiteral("0"));
    QVERIFY(inEntry([](frmNewBornEntry *w) {
        QCOMPARE(w->lblAttnDr->text(), QStringLiteral("Obstetrician"));
        QCOMPARE(w->lblLbs->text(), QStringLiteral("Kg."));
        QVERIFY(w->txtHeight->isVisible());
        QCOMPARE(w->lblHeight->text(), QStringLiteral("Length"));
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
        QCOMPARE(w->txtAdmDR->text(), QStringLiteral("MENDOZA ,PAULO"));
        testing::type(w->txtAdmDRID, QStringLiteral("x"));
        QCOMPARE(w->txtAdmDR->text(), QString());
        QCOMPARE(w->txtAdmDRID->text(), QStringLiteral("NBPD1X"));
        // A code not found leaves both boxes as they are, without a message.
        components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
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
        seen = w;
        testing::type(w->txtRemarks, QStringLiteral("SEPSIS"));
        QTest::keyClick(w->txtRemarks, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(!seen);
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
    const QString pasted = QStringLiteral("O'NEIL 100% ") + QString(1988, QLatin1Char('Q'));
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

int RunNewBornTests(int argc, char **argv)
{
    tst_newborn tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "newborn_tests.moc"
