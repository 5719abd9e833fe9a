// The remarks dialog and the requesting-doctor dialog against the real
// server: what each hands back, what it refuses, and what it keeps.

#include "chart/Registrations.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTest>

using core::Db;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;
using testing::whenModal;

using namespace charttest;

namespace {

// Shows the dialog modally and runs the script on it once it is up.
template <typename Dialog>
void run(Dialog &dialog, std::function<void(Dialog *)> script)
{
    // The hook is set up before exec(), because exec() blocks until the dialog closes and nothing
    // after it could drive the dialog. A failed QCOMPARE or QVERIFY inside the script returns only
    // from the script's own lambda, so control comes back here and the calling test goes on after
    // run().
    whenModal<Dialog>([script](Dialog *d) {
        script(d);
        // A script that stopped at a failed check still closes the dialog.
        if (d->isVisible())
            static_cast<QDialog *>(d)->done(QDialog::Rejected);
    });
    dialog.exec();
}

// Reads the stored value straight from the patient row, so a test can tell what was saved from
// what core::TransplantCode holds. A NULL column reads as an empty string.
QString transplantOf(const QString &idNum)
{
    return admin().Open(QStringLiteral("SELECT coalesce(transplantid, '')::text AS t FROM patient_data.tbpatient2 "
                                       "WHERE idnum = ?"),
                        {idNum}).text(QStringLiteral("t"));
}

} // namespace

// One chart window serves all the tests, while init() puts the shared rows and core globals back
// before each test and each data row. Qt Test runs the slots in declaration order and pairs a
// _data slot with its test by name, so renaming one means renaming the other.
class tst_remarks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void specimens_data();
    void specimens();
    void priorityAndPickUp();
    void statBypassOpensOnStat();
    void escapeKeepsThePriority();
    void reasonRequiredAtSomeSites_data();
    void reasonRequiredAtSomeSites();
    void refusedScheduleChangesNothing();
    void requestingDoctor();
    void doctorTypedByName();

private:
    // Taken from frmFinal::Loaded() and passed to every dialog. It stays null when initTestCase()
    // fails before the chart opens, and cleanupTestCase() still runs then, hence its null check.
    frmFinal *m_chart = nullptr;
};

void tst_remarks::initTestCase()
{
    QVERIFY(setUpChartSession());
    addOrderingPatients();
    // An existing row for N01 is left as it is, so a repeated run does not fail on the key.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) "
                                   "VALUES ('N01', '|1|10|11') ON CONFLICT (employeeid) DO NOTHING"));
    core::OpenChart(QStringLiteral("OH1"), QStringLiteral("O-1"), 0);
    m_chart = frmFinal::Loaded();
    QVERIFY(m_chart);
    // The chart's timer must have stopped before the first test, so that its pending work does not
    // run in the middle of a modal dialog.
    QVERIFY(waitFor([this] { return !m_chart->Timer1->isActive(); }));
}

void tst_remarks::init()
{
    // Emptied before LoadSettings(), so the client name inserted by reasonRequiredAtSomeSites()
    // does not carry over into the settings of the next test.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    modSettings::LoadSettings();
    setParameter(QStringLiteral("ShowSchedExamReq"), false);
    // The row and the two Transplant globals below are reset together, so they agree when a dialog
    // opens. Tests that save or preset '1' would otherwise leak into the next one.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET transplantid = '0', dialysisid = '0' "
                                   "WHERE idnum = 'O-1'"));
    core::IsStatBypass = false;
    core::ExamScheduleDateTime.clear();
    core::TransplantCode = QStringLiteral("0");
    core::TransplantText = QStringLiteral("Non_Transplant");
    core::ExamStat = QStringLiteral("N");
}

void tst_remarks::cleanupTestCase()
{
    if (m_chart)
        m_chart->Unload();
}

void tst_remarks::specimens_data()
{
    QTest::addColumn<QString>("exam");
    QTest::addColumn<bool>("listShown");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("code");

    // Only an exam with several specimens opens the list. CBC settles on BLOOD/BLD by itself, and
    // PLT, having none, gives the label None with code 0.
    QTest::newRow("one specimen") << "CBC" << false << "BLOOD" << "BLD";
    QTest::newRow("no specimen") << "PLT" << false << "None" << "0";
    QTest::newRow("several, picked") << "HGB" << true << "URINE" << "URN";
}

void tst_remarks::specimens()
{
    QFETCH(QString, exam);
    QFETCH(bool, listShown);
    QFETCH(QString, label);
    QFETCH(QString, code);
    frmRemarks dialog(m_chart);
    dialog.ExamID = exam;
    dialog.DeptID = QStringLiteral("LB");
    MessageRecorder messages;
    bool shown = false;
    // The visibility is kept in a local and compared after run(), where a failed check ends the
    // test itself and not just the script.
    run<frmRemarks>(dialog, [&](frmRemarks *d) {
        shown = d->Picture1->isVisible();
        if (shown) {
            // Enter without a pick is refused and the list comes back.
            d->Picture1->hide();
            testing::click(d->Command1);
            QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select specimen.")});
            QVERIFY(d->Picture1->isVisible());
            QVERIFY(d->isVisible());
            // The row has to be set before the signal, since Click() carries no row of its own.
            // For HGB, row 2 is URINE with code URN.
            d->mshflexSpecimen->setRow(2);
            Q_EMIT d->mshflexSpecimen->Click();
        }
        testing::click(d->Command1);
    });
    QCOMPARE(shown, listShown);
    QCOMPARE(dialog.lblSpecimen[1]->text(), label);
    QCOMPARE(core::ExamSpecimenCode, code);
    QVERIFY(!core::RemarksCancelled);
}

void tst_remarks::priorityAndPickUp()
{
    frmRemarks dialog(m_chart);
    dialog.ExamID = QStringLiteral("CBC");
    dialog.DeptID = QStringLiteral("LB");
    run<frmRemarks>(dialog, [](frmRemarks *d) {
        QVERIFY(d->chkAMPickUp->isVisible());
        QVERIFY(!d->chkPortable->isVisible());
        QVERIFY(d->Option1(0)->isChecked());
        d->txtRemarks->setPlainText(QStringLiteral("TYPED"));
        // Picking the second option replaces the remarks outright: TYPED is lost and only STAT
        // remains.
        testing::click(d->Option1(1));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("STAT"));
        // The morning pick-up overrules STAT. It rewrites the remarks, moves the choice back to
        // the first option and disables the second, which is why ExamStat ends as N below.
        testing::click(d->chkAMPickUp);
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("In AM PICK UP"));
        QVERIFY(d->Option1(0)->isChecked());
        QVERIFY(!d->Option1(1)->isEnabled());
        testing::click(d->Command1);
    });
    QCOMPARE(core::ExamStat, QStringLiteral("N"));
    QCOMPARE(core::ExamRemarks, QStringLiteral("In AM PICK UP"));
    QVERIFY(core::IsAMPickUp);
    // Accepting also clears the dialog's exam and the order department, so neither is left over
    // for the next order.
    QVERIFY(dialog.ExamID.isEmpty());
    QVERIFY(core::OrderDepartmentCode.isEmpty());
}

void tst_remarks::statBypassOpensOnStat()
{
    // Set before the dialog is built. Both options are then locked with the second one checked, so
    // the order can only leave as STAT.
    core::IsStatBypass = true;
    frmRemarks dialog(m_chart);
    dialog.DeptID = QStringLiteral("XR");
    run<frmRemarks>(dialog, [](frmRemarks *d) {
        QVERIFY(d->Option1(1)->isChecked());
        QVERIFY(!d->Option1(0)->isEnabled());
        QVERIFY(!d->Option1(1)->isEnabled());
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("STAT"));
        // The extra check box follows the department: XR offers the portable one, whereas LB in
        // priorityAndPickUp() offers the morning pick-up and hides this one.
        QVERIFY(d->chkPortable->isVisible());
        testing::click(d->chkPortable);
        testing::click(d->Command1);
    });
    QCOMPARE(core::ExamStat, QStringLiteral("Y"));
    QVERIFY(core::IsPortableMachine);
}

void tst_remarks::escapeKeepsThePriority()
{
    // Starts from values that differ from the defaults, so a cancelled dialog that wrote anything
    // back would show. The script picks the first option, which would give N if it were kept, and
    // Escape must leave Y.
    core::ExamStat = QStringLiteral("Y");
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET transplantid = '1' WHERE idnum = 'O-1'"));
    core::TransplantCode = QStringLiteral("1");
    frmRemarks dialog(m_chart);
    dialog.DeptID = QStringLiteral("US");
    run<frmRemarks>(dialog, [](frmRemarks *d) {
        testing::click(d->Option1(0));
        QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(core::RemarksCancelled);
    QCOMPARE(core::ExamStat, QStringLiteral("Y"));
    QCOMPARE(transplantOf(QStringLiteral("O-1")), QStringLiteral("1"));
    // init() does not reset this flag, so it is cleared here for the tests that follow.
    core::RemarksCancelled = false;
}

void tst_remarks::reasonRequiredAtSomeSites_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("refused");
    QTest::newRow("other site") << "TST" << false;
    QTest::newRow("BXO") << "BXO" << true;
}

void tst_remarks::reasonRequiredAtSomeSites()
{
    QFETCH(QString, client);
    QFETCH(bool, refused);
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname) VALUES ('H', ?)"),
                    {client});
    // The settings are read again after the insert, because the client name decides whether a
    // reason is required and init() loaded them while the table was empty.
    modSettings::LoadSettings();
    frmRemarks dialog(m_chart);
    dialog.DeptID = QStringLiteral("XR");
    MessageRecorder messages;
    bool openAfterEnter = false;
    run<frmRemarks>(dialog, [&](frmRemarks *d) {
        testing::click(d->Command1);
        openAfterEnter = d->isVisible();
        // Runs only for BXO, where the first click was refused. For TST that click already closed
        // the dialog, so no reason is typed and ExamReason is expected to be empty.
        if (openAfterEnter) {
            testing::type(d->txtReason, QStringLiteral("rule out fracture"));
            testing::click(d->Command1);
        }
    });
    QCOMPARE(openAfterEnter, refused);
    QCOMPARE(messages.texts(), refused ? QStringList{QStringLiteral("Please enter reason of procedure.")} : QStringList());
    // Typed letters arrive upper-cased.
    QCOMPARE(core::ExamReason, refused ? QStringLiteral("RULE OUT FRACTURE") : QString());
}

void tst_remarks::refusedScheduleChangesNothing()
{
    setParameter(QStringLiteral("ShowSchedExamReq"), true);
    const QDateTime now(QDate(2025, 12, 30), QTime(14, 0, 0));
    // The server clock and core::ServerDate get the same moment, so the proposed date and the
    // limit for the check do not depend on the day the test runs.
    TestDatabase::pinServerTime(now);
    core::ServerDate = now;
    frmRemarks dialog(m_chart);
    dialog.DeptID = QStringLiteral("NU");
    MessageRecorder messages;
    QStringList seen;
    bool frameShown = false, openAfterRefusal = false;
    QDate proposed;
    QString transplantAfterRefusal, codeAfterRefusal;
    run<frmRemarks>(dialog, [&](frmRemarks *d) {
        frameShown = d->fmaTestDateandTime->isVisible();
        proposed = d->dtpDateSched->date();
        // With the proposed date of 30 December, 13:59 is one minute before the pinned 14:00 and
        // must be refused. The transplant text is changed before the click to show that a refusal
        // saves none of the other fields either.
        d->dtpTimeSched->setTime(QTime(13, 59, 0));
        d->cboTransplant->setEditText(QStringLiteral("Transplant"));
        testing::click(d->Command1);
        seen = messages.texts();
        openAfterRefusal = d->isVisible();
        transplantAfterRefusal = transplantOf(QStringLiteral("O-1"));
        codeAfterRefusal = core::TransplantCode;
        // The next year is accepted.
        d->dtpDateSched->setDate(QDate(2026, 1, 2));
        // 2 January 2026 at 13:59 has an earlier month, day and time of day than the pinned moment
        // and only a later year, so it passes only if whole dates are compared and not their
        // month-first text.
        testing::click(d->Command1);
        if (d->isVisible())
            QTest::keyClick(d, Qt::Key_Escape);
    });
    QVERIFY(frameShown);
    QCOMPARE(proposed, now.date());
    QVERIFY(openAfterRefusal);
    QCOMPARE(transplantAfterRefusal, QStringLiteral("0"));
    QCOMPARE(codeAfterRefusal, QStringLiteral("0"));
    TestDatabase::pinServerTime({});
    QCOMPARE(seen, QStringList{QStringLiteral("Invalid date or time. Must not be earlier than the current date or time.")});
    QCOMPARE(core::ExamScheduleDateTime, QStringLiteral("01/02/2026 01:59:00 PM"));
    // The same transplant edit that the refusal held back is stored as 1 once the schedule is
    // accepted.
    QCOMPARE(transplantOf(QStringLiteral("O-1")), QStringLiteral("1"));
}

void tst_remarks::requestingDoctor()
{
    // The attending doctor is the default: the dialog opens with the name belonging to D75, and OK
    // hands back both code and name untouched.
    core::AttendingDoctor1Code = QStringLiteral("D75");
    MessageRecorder messages;
    {
        frmRequestingDoctor dialog(m_chart);
        run<frmRequestingDoctor>(dialog, [](frmRequestingDoctor *d) {
            QCOMPARE(d->txtRequestingDoctor[0]->text(), QStringLiteral("VILLANUEVA, ROSA"));
            testing::click(d->cmdOption);
        });
    }
    QCOMPARE(core::RequestingDoctorCode, QStringLiteral("D75"));
    QCOMPARE(core::RequestingDoctorName, QStringLiteral("VILLANUEVA, ROSA"));

    // No attending doctor: OK asks for one; an unknown code, then a known one.
    core::AttendingDoctor1Code.clear();
    frmRequestingDoctor dialog(m_chart);
    run<frmRequestingDoctor>(dialog, [&](frmRequestingDoctor *d) {
        testing::click(d->cmdOption);
        QVERIFY(d->isVisible());
        d->txtRequestingDoctor[1]->setFocus();
        d->txtRequestingDoctor[1]->setText(QStringLiteral("X99"));
        // X99 is tried by Return and then by the button. The two refusals are worded differently,
        // so the expected texts below must match letter for letter.
        QTest::keyClick(d->txtRequestingDoctor[1], Qt::Key_Return);
        testing::click(d->cmdReqDoc);
        // Typed in lower case on purpose; the code handed back is D76.
        d->txtRequestingDoctor[1]->setText(QStringLiteral("d76"));
        QTest::keyClick(d->txtRequestingDoctor[1], Qt::Key_Return);
        testing::click(d->cmdOption);
    });
    // The recorder spans both dialogs, so this list also shows that the first one raised no
    // message.
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Please provide requesting doctor."),
                                            QStringLiteral("Doctor code not exist."),
                                            QStringLiteral("Doctor code does not exist.")}));
    QCOMPARE(core::RequestingDoctorCode, QStringLiteral("D76"));
    QCOMPARE(core::RequestingDoctorName, QStringLiteral("VILLAR, MARK"));
}

void tst_remarks::doctorTypedByName()
{
    core::AttendingDoctor1Code.clear();
    frmRequestingDoctor dialog(m_chart);
    MessageRecorder messages;
    run<frmRequestingDoctor>(dialog, [](frmRequestingDoctor *d) {
        d->txtRequestingDoctor[1]->setFocus();
        // Code 0 stands for a doctor without a code: Return enables the name field, which must
        // happen before the name can be typed. The code handed back stays 0 and the name comes
        // back upper-cased.
        d->txtRequestingDoctor[1]->setText(QStringLiteral("0"));
        QTest::keyClick(d->txtRequestingDoctor[1], Qt::Key_Return);
        QVERIFY(d->txtRequestingDoctor[0]->isEnabled());
        testing::type(d->txtRequestingDoctor[0], QStringLiteral("dela paz"));
        testing::click(d->cmdOption);
    });
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(core::RequestingDoctorCode, QStringLiteral("0"));
    QCOMPARE(core::RequestingDoctorName, QStringLiteral("DELA PAZ"));
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is declared in this
// source file and not in a header.
QTEST_MAIN(tst_remarks)
#include "tst_remarks.moc"
