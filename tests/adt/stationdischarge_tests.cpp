// The station discharge list against the real server: the list of the
// station's patients with open billing discharge slips, the pick with its
// stored result, disposition, reasons and final diagnosis, both entry forms,
// and the save of both modes in one transaction with its failures.

#include "AdtTestTools.h"
#include "adt/DischargeDetails.h"
#include "adt/Registrations.h"
#include "adt/frmDischargeComm.h"
#include "chart/ChartTestTools.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "SweepAudit.h"
#include "ui/FlexGrid.h"
#include "ui/ImageButton.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using adt::frmDischargeComm;
using testing::MessageRecorder;
using testing::validateAs;
using testing::whenModal;
using namespace charttest;
using namespace adttest;

namespace {

// init() pins the server's clock to this moment, so every date the save takes from the server can
// be compared as an exact text, here "2024-05-03 14:05:09". It lies after the 12:00 "Good Up To"
// of O-1's slip and before the 15:00 of O-2's, so the tests also show that a slip past its time is
// still listed.
const QDateTime kServer(QDate(2024, 5, 3), QTime(14, 5, 9));
const QString kStayRule =
    QStringLiteral("PhilHealth requires a 24 hour hospital stay: you may not proceed until the time has expired.");
// Serves twice: the tests compare it with the box shown, and DischargeAnswers uses it as the key
// for answering Yes. It has to match the window's wording to the letter, or the question gets its
// default answer instead.
const QString kProceed = QStringLiteral("The patient is about to be discharged. Do you want to proceed?");
const QString kDischarged = QStringLiteral("Patient successfully discharged.");
const QString kSaved = QStringLiteral("Information successfully saved.");
const QString kNotDischarged =
    QStringLiteral("Patient was not discharged. The admission is not found or is already discharged.");

// The admission's discharge as stored.
QString dischargeOf(const QString &id)
{
    // concat_ws skips NULL columns without leaving a gap, so the text holds just the filled ones
    // in this order. "2|2" is a result and a disposition with no discharge, "2024-05-03
    // 13:00:00|C01" a date and a user with neither, and an empty text means that nothing is
    // stored.
    return one(QStringLiteral("SELECT concat_ws('|', dcrdate, resultid, dispositionid, dischargedby, dcrroomid, "
                              "dcrdoctorid, billingdate) FROM patient_data.tbpatient WHERE idnum = ?"),
               {id});
}

QString finalDiagnosisOf(const QString &id)
{
    // coalesce turns a missing diagnosis into an empty text, which QCOMPARE treats as equal to a
    // null QString.
    return one(QStringLiteral("SELECT coalesce(finaldiagnosis, '') FROM patient_data.tbpatienthistory WHERE idnum = ?"),
               {id});
}

QStringList logRows()
{
    // userid goes through coalesce because concat_ws would drop a NULL and move stationid into its
    // place. Remarks is the second sort key, so rows logged at the same transdate still come in a
    // fixed order.
    QStringList rows;
    core::Recordset rs = admin().Open(QStringLiteral(
        "SELECT concat_ws('|', idnum, remarks, coalesce(userid, ''), stationid) FROM station.tbstationlogs "
        "ORDER BY transdate, remarks"));
    for (; !rs.EOF_(); rs.MoveNext())
        rows << rs.Fields(0).text();
    return rows;
}

QStringList column(ui::FlexGrid *grid, int col)
{
    // Row 0 is the header, so reading starts at 1. An empty list still gives one blank text, since
    // the grid keeps a blank row under its header.
    QStringList texts;
    for (int r = 1; r < grid->Rows(); ++r)
        texts << grid->TextMatrix(r, col);
    return texts;
}

// The window opened the way the main window's alert opens it; body runs in
// it, and the test closes it afterwards when body left it open.
bool inWindow(const std::function<void(frmDischargeComm *)> &body)
{
    // The callback has to be registered before OpenWindow, which does not return until the modal
    // window closes. A failing QVERIFY or QCOMPARE in body returns from body alone: the window is
    // then still closed below, and the calling test goes on after inWindow. Results needed after
    // the window is gone must be copied into the test's own variables.
    bool opened = false;
    whenModal<frmDischargeComm>([&](frmDischargeComm *w) {
        opened = true;
        // Body may itself close the window. The QPointer turns null if the window is deleted by
        // then, so the click on the closing picture is left out instead of reaching a dead object.
        QPointer<frmDischargeComm> guard(w);
        body(w);
        if (guard && guard->isVisible())
            testing::click(guard->imgLegend[1]);
    });
    if (!core::OpenWindow(QStringLiteral("frmDischargeComm")))
        return false;
    // False also when OpenWindow succeeded without body having run, so a window that never turned
    // up cannot pass for a good test.
    return opened;
}

// The nurse double-clicks the list's row of that admission.
bool pickRow(frmDischargeComm *w, const QString &id)
{
    // Finds the admission by the hidden column 1 but clicks column 3, the patient name, because a
    // column of zero width has no cell to hit. Returns false when the admission is not listed.
    ui::FlexGrid *grid = w->mshFlexDcrList;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 1).trimmed() != id)
            continue;
        // Grid rows count the header and model rows do not, hence r - 1: the first patient is grid
        // row 1 and model row 0.
        const QRect cell = grid->visualRect(grid->model()->index(r - 1, 3));
        testing::click(grid->viewport(), cell.center());
        return testing::doubleClick(grid->viewport(), cell.center());
    }
    return false;
}

// The nurse clicks an option on its round mark (a short caption leaves the
// middle of the button outside what it answers to).
bool clickOption(QRadioButton *option)
{
    return testing::click(option, QPoint(8, option->height() / 2));
}

void chooseOptions(frmDischargeComm *w, int result, int disposition)
{
    // The disposition goes first because the two groups act on each other: "Autopsied" selects
    // "Died", and another result clears "Autopsied". Clicked last, the requested result stands. A
    // negative index leaves its group as the pick filled it. The stored codes are the index plus
    // one, so (1, 0) is saved as "2|1".
    if (disposition >= 0)
        clickOption(w->optDisposition[disposition]);
    if (result >= 0)
        clickOption(w->optResults[result]);
}

void typeDiagnosis(frmDischargeComm *w, const QString &text)
{
    // The pick may have loaded a stored diagnosis, so the field is emptied first. The text then
    // goes in as key strokes and meets the field's own key handling, which setPlainText would pass
    // by.
    w->txtFinalDiagnosis->clear();
    testing::type(w->txtFinalDiagnosis, text);
}

void setShowNewResult(bool on)
{
    // The setting is a column of a table that may be empty. The insert adds a row just in that
    // case, so that the update after it always has a row to change. The tests that want the combo
    // form call this before they open the window.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (isallowshownewresult) SELECT false "
                                   "WHERE NOT EXISTS (SELECT 1 FROM station.tbnursing_settings)"));
    admin().Execute(QStringLiteral("UPDATE station.tbnursing_settings SET isallowshownewresult = ?"), {on});
}

// Answers each box with its default, Yes to the discharge's question.
struct DischargeAnswers : Answers {
    DischargeAnswers() { byText[kProceed] = core::vbYes; }
};

} // namespace

// QTest runs the slots in the order declared, with init() before and cleanup() after each test and
// each data row. The tests share the database, the modSettings flags and the pinned clock, so
// whatever a test changes there must be reset by init(), by cleanup() or by the test itself.
class tst_stationdischarge : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void emptyListIsDisabled();
    void listShowsTheStationsPatients();
    void pickWithoutTheSiteAllowingDischarge();
    void pickFillsTheDischargeTab();
    void comboFormShowsTheStoredTexts();
    void comboFormRefusesAnUnknownResult();
    void informationOnlySavesTheCodes();
    void dischargeClosesTheAccount_data();
    void dischargeClosesTheAccount();
    void blankDiagnosisIsRefused();
    void failingHistoryUndoesEverything();
    void withoutTheRightNothingIsWritten();
    void philHealthRuleAndItsOverride();
    void dischargedMeanwhileElsewhere();
    void textsAsTypedAndPasted();
    void windowShowsWhole();
};

void tst_stationdischarge::initTestCase()
{
    // The chart discharge tests of this executable have set up the session and their patients.
    if (!components::PatientSearch) {
        QVERIFY(setUpChartSession());
        addOrderingPatients();
    }
    // inWindow() opens the window by its name through core::OpenWindow, so the ADT windows have to
    // be registered before the first test.
    adt::RegisterAdtWindows();
    // A second nurse for the test of the missing right. ON CONFLICT DO NOTHING keeps the set-up
    // from failing when the rows are there already.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) VALUES "
        "('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                                   "('N02', 'DRAV') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
    // The same rights as N01 gets in init(), less the 4. That one difference is what makes the
    // save refuse N02.
    setRights(QStringLiteral("N02"), QStringLiteral("|1|5"));
}

// Puts both admissions back to a known state, whatever the test before left. O-1 carries a stored
// result, disposition, referral and diagnosis; O-2 has none of them, so the two cover a filled and
// a blank pick.
void tst_stationdischarge::init()
{
    setRights(QStringLiteral("N01"), QStringLiteral("|1|4|5"));
    setSite(QStringLiteral("NUR"));
    modSettings::PHICOneDay = false;
    // On for nearly all tests, because without it a pick does not open the discharge tab.
    // pickWithoutTheSiteAllowingDischarge() turns it off again.
    modSettings::IsAllowNurseToDischarge = true;
    modSettings::NurseResultDispositionOnly = false;
    modSettings::AutoBillingDate = false;
    setShowNewResult(false);
    for (const char *key : {"AskForHAMADetails", "AskForReasonTransfer"})
        setParameter(QString::fromLatin1(key), false);
    // Clears the discharge of both admissions. It has to run before the update of O-1 further
    // down, which puts back that admission's stored codes.
    admin().Execute(QStringLiteral(
        "UPDATE patient_data.tbpatient SET dcrdate = NULL, resultid = NULL, dispositionid = NULL, dischargedby = NULL, "
        "dcrroomid = NULL, dcrdoctorid = NULL, billingdate = NULL, reasonreferredto = NULL, referredto = NULL, "
        "hospid = NULL WHERE idnum IN ('O-1', 'O-2')"));
    // Gives O-2 a doctor other than O-1's, so the discharging doctor tells the admissions apart: a
    // saved discharge shows D76 for O-2 and D75 for O-1.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr1 = 'D76' WHERE idnum = 'O-2'"));
    // Code '2' stands for option index 1 in both groups, "Improved" and "Transferred". The pick
    // turns hospid into the hospital's name in the referral frame.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET resultid = '2', dispositionid = '2', "
                                   "reasonreferredto = 'FOR NICU LEVEL III', hospid = 'H1' WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET finaldiagnosis = 'NEONATAL SEPSIS', "
                                   "hamareason = NULL WHERE idnum = 'O-1'"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET finaldiagnosis = NULL, hamareason = NULL "
                                   "WHERE idnum = 'O-2'"));
    admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldischargeslip"));
    // O-2 is inserted first although its slip runs out later, so the expected order cannot come
    // from the order of insertion. O-1 has a second slip at station PED: the list of DRA must
    // leave it out, yet a discharge must close it too.
    admin().Execute(QStringLiteral(
        "INSERT INTO billing.tbbilldischargeslip (idnum, stationid, issuedate, gooduptodate, issuedby) VALUES "
        "('O-2', 'DRA', '2024-05-03 09:00', '2024-05-03 15:00', 'B01'), "
        "('O-1', 'DRA', '2024-05-03 10:30:05', '2024-05-03 12:00', 'B01'), "
        "('O-1', 'PED', '2024-05-03 10:00', '2024-05-03 11:00', 'B01')"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    // A row here makes the patient subject to the PhilHealth rule, so the one that
    // philHealthRuleAndItsOverride() adds must not reach other tests.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientphic"));
    testing::TestDatabase::pinServerTime(kServer);
}

// Runs after a failed test as well. The other tests of this executable share the flags and the
// clock, so what this class turns on is turned off here; the null QDateTime releases the pinned
// time.
void tst_stationdischarge::cleanup()
{
    testing::TestDatabase::pinServerTime(QDateTime());
    modSettings::IsAllowNurseToDischarge = false;
    modSettings::NurseResultDispositionOnly = false;
    modSettings::AutoBillingDate = false;
    modSettings::PHICOneDay = false;
    setShowNewResult(false);
}

void tst_stationdischarge::emptyListIsDisabled()
{
    admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldischargeslip"));
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        ui::FlexGrid *grid = w->mshFlexDcrList;
        // The header and one blank row: the grid does not shrink to its header when there is
        // nothing to list.
        QCOMPARE(grid->Rows(), 2);
        QCOMPARE(grid->TextMatrix(0, 3), QStringLiteral("Patient Name"));
        QCOMPARE(grid->TextMatrix(0, 9), QStringLiteral("Good Up To"));
        QCOMPARE(column(grid, 3), QStringList{QString()});
        QVERIFY(!grid->isEnabled());
        // The nurse cannot double-click a disabled grid; the signal itself must do nothing either.
        Q_EMIT grid->DblClick();
        QVERIFY(w->PickedIdNum().isEmpty());
        QVERIFY(!w->tabDcr->isTabEnabled(1));
        QCOMPARE(w->tabDcr->Tab(), 0);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_stationdischarge::listShowsTheStationsPatients()
{
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        ui::FlexGrid *grid = w->mshFlexDcrList;
        QVERIFY(grid->isEnabled());
        // Soonest "Good Up To" first; the other station's slip is not listed.
        QCOMPARE(column(grid, 1), (QStringList{QStringLiteral("O-1"), QStringLiteral("O-2")}));
        QCOMPARE(column(grid, 3).constFirst().trimmed(), QStringLiteral("GARCIA, BABY BOY"));
        QCOMPARE(column(grid, 5).constFirst(), QStringLiteral("05/03/2024 10:30:05 AM"));
        // Column 6, the admission time, is checked although it is hidden. Hidden columns still
        // carry the row's data, as column 1 does for pickRow().
        QCOMPARE(column(grid, 6), (QStringList{QStringLiteral("05/01/2024 08:00:00 AM"),
                                               QStringLiteral("05/02/2024 09:00:00 AM")}));
        QCOMPARE(column(grid, 9), (QStringList{QStringLiteral("05/03/2024 12:00:00 PM"),
                                               QStringLiteral("05/03/2024 03:00:00 PM")}));
        QCOMPARE(column(grid, 4), (QStringList{QString(), QString()}));  // no billing date yet
        for (int c : {0, 1, 2, 6, 7, 8})
            QVERIFY2(grid->ColWidth(c) == 0, qPrintable(QString::number(c)));
        // Widths in twips, as near as whole pixels come.
        QVERIFY(qAbs(grid->ColWidth(3) - 2800) < 15);
        for (int c : {4, 5, 9})
            QVERIFY(qAbs(grid->ColWidth(c) - 2000) < 15);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_stationdischarge::pickWithoutTheSiteAllowingDischarge()
{
    // The list stays usable when the site does not let nurses discharge: the double-click still
    // shows the patient's name, but the second tab stays disabled and the window remains on the
    // list.
    modSettings::IsAllowNurseToDischarge = false;
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        QVERIFY(w->lblPatient->isVisible());
        QCOMPARE(w->lblPatient->text(), QStringLiteral("TAN, BABY GIRL"));
        QVERIFY(!w->tabDcr->isTabEnabled(1));
        QCOMPARE(w->tabDcr->Tab(), 0);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_stationdischarge::pickFillsTheDischargeTab()
{
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-1")));
        QCOMPARE(w->tabDcr->Tab(), 1);
        QCOMPARE(w->tabDcr->TabCaption(1), QStringLiteral("Discharge Patient"));
        QCOMPARE(w->lblExit[1]->text(), QStringLiteral("Discharge"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Discharge Information"));
        QCOMPARE(w->txtADMDate->text() + ' ' + w->txtADMTime->text(), QStringLiteral("05/01/2024 08:00:00 AM"));
        QCOMPARE(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL SEPSIS"));
        // The stored "Improved" and "Transferred" with the stored referral, its frame laid out but not shown.
        QVERIFY(w->optResults[1]->isChecked());
        QVERIFY(w->optDisposition[1]->isChecked());
        QCOMPARE(w->frReason->txtReason->toPlainText(), QStringLiteral("FOR NICU LEVEL III"));
        QCOMPARE(w->frReason->txtTransferTo->text(), QStringLiteral("ST. LUKE'S MEDICAL CENTER"));
        QVERIFY(!w->frReason->isVisible());
        QVERIFY(w->pctTransferred->isVisible());
        QVERIFY(!w->Loading());
        // The discharge date: from the admission to the server's time of the pick.
        QCOMPARE(w->dtpDCR[0]->dateTime(), kServer);
        QCOMPARE(w->dtpDCR[0]->minimumDateTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
        QCOMPARE(w->dtpDCR[0]->maximumDateTime(), kServer);
        // 30 April 23:00 lies before the admission. The control does not keep it but moves to its
        // minimum, 1 May 08:00, so no discharge date earlier than the admission can be entered.
        w->dtpDCR[0]->setDateTime(QDateTime(QDate(2024, 4, 30), QTime(23, 0)));
        QCOMPARE(w->dtpDCR[0]->dateTime(), QDateTime(QDate(2024, 5, 1), QTime(8, 0)));

        // The hover buttons: the one under the mouse shows the highlighted picture.
        QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(w->lblExit[1], &in);
        // The event was sent straight to the label, so this does not depend on where the real
        // mouse pointer is. The neighbouring button must stay as it was.
        QVERIFY(w->Option[1]->IsHot());
        QVERIFY(!w->Option[0]->IsHot());
        // QPixmap has no comparison of its own, so both pictures are compared as images.
        QCOMPARE(w->imgOption[1]->pixmap().toImage(), ui::ImageButton::Picture5(w->imgOption[1]->size()).toImage());
        QTest::mouseMove(w->tabDcr->widget(1), QPoint(5, 5));
        // The button cools down only once the mouse move has been processed, so the check is
        // repeated while events run.
        QTRY_VERIFY(!w->Option[1]->IsHot());

        // A result other than "Died" clears "Autopsied"; "Died" leaves it.
        clickOption(w->optDisposition[3]);
        // Choosing "Autopsied" has selected "Died" by itself; both have index 3 in their groups.
        QVERIFY(w->optResults[3]->isChecked());
        clickOption(w->optResults[3]);
        QVERIFY(w->optDisposition[3]->isChecked());
        clickOption(w->optResults[0]);
        QVERIFY(!w->optDisposition[3]->isChecked());

        // Back to the list: reloaded, the pick cleared.
        testing::click(w->tabDcr->tabBar(), w->tabDcr->tabBar()->tabRect(0).center());
        QCOMPARE(w->tabDcr->Tab(), 0);
        QVERIFY(!w->tabDcr->isTabEnabled(1));
        QVERIFY(w->PickedIdNum().isEmpty());
        QVERIFY(!w->lblPatient->isVisible());
        QVERIFY(!w->optResults[0]->isChecked());
        QCOMPARE(w->txtADMDate->text(), QString());
        // The header and both patients: going back to the list discharges nobody.
        QCOMPARE(w->mshFlexDcrList->Rows(), 3);
    }));
    QCOMPARE(messages.count(), 0);
}

void tst_stationdischarge::comboFormShowsTheStoredTexts()
{
    setShowNewResult(true);
    // Switches disposition '6' off, so that the combo has to offer the other five and leave this
    // one out.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbadmdisposition SET status = 0 WHERE dispositionid = '6'"));
    // Code '9' has no row in the result table, while '5' is a known disposition. The pick has to
    // leave the first combo blank and still fill the second.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET resultid = '9', dispositionid = '5' "
                                   "WHERE idnum = 'O-2'"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET hamareason = 'PARENTS REFUSED' "
                                   "WHERE idnum = 'O-2'"));
    MessageRecorder messages;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        // The discharge page is not in front before a pick, so isVisible() would be false for
        // everything on it. isVisibleTo() asks whether the frame would show once the page does,
        // which proves that the option frames themselves are hidden.
        QVERIFY(!w->Frame4->isVisibleTo(w->tabDcr->widget(1)));
        QVERIFY(!w->Frame5->isVisibleTo(w->tabDcr->widget(1)));
        QStringList offered;
        for (int i = 0; i < w->cboDisposition->count(); ++i)
            offered << w->cboDisposition->itemText(i);
        QCOMPARE(offered, (QStringList{"Discharged", "Transferred", "Absconded", "Autopsied", "DAMA/HAMA"}));
        QCOMPARE(w->cboResult->count(), 5);

        QVERIFY(pickRow(w, QStringLiteral("O-1")));
        QVERIFY(w->frmNewDisposition->isVisible());
        QCOMPARE(w->cboResult->currentText(), QStringLiteral("Improved"));
        QCOMPARE(w->cboDisposition->currentText(), QStringLiteral("Transferred"));

        testing::click(w->tabDcr->tabBar(), w->tabDcr->tabBar()->tabRect(0).center());
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        // Result "9" has no row; disposition "5" has.
        QCOMPARE(w->cboResult->currentText(), QString());
        QCOMPARE(w->cboDisposition->currentText(), QStringLiteral("DAMA/HAMA"));
        // The hidden option buttons follow the combo: "DAMA/HAMA" is code '5' and so option index
        // 4.
        QVERIFY(w->optDisposition[4]->isChecked());
        // For this disposition the reason comes from hamareason in the history, while O-1's
        // transfer takes it from reasonreferredto of the admission.
        QCOMPARE(w->frReason->txtReason->toPlainText(), QStringLiteral("PARENTS REFUSED"));

        // Choosing a disposition with a reason shows the frame and its picture.
        w->cboDisposition->setFocus();
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user. The signal is therefore sent by hand, or the window would not react.
        w->cboDisposition->setCurrentIndex(1);
        Q_EMIT w->cboDisposition->activated(1);  // the nurse's choice from the list
        QVERIFY(w->frReason->isVisible());
        QCOMPARE(w->frReason->title(), QStringLiteral("Reason for Transfer"));
        QVERIFY(w->pctNewReason->isVisible());
        // The reason stored for "DAMA/HAMA" must not carry over into the transfer.
        QCOMPARE(w->frReason->txtReason->toPlainText(), QString());
        w->cboDisposition->setCurrentIndex(0);
        Q_EMIT w->cboDisposition->activated(0);
        QVERIFY(!w->frReason->isVisible());
        QVERIFY(!w->pctNewReason->isVisible());
    }));
    // init() does not reset this table, so the disposition is switched back on here for the tests
    // that follow.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbadmdisposition SET status = 1 WHERE dispositionid = '6'"));
    QCOMPARE(messages.count(), 0);
}

void tst_stationdischarge::comboFormRefusesAnUnknownResult()
{
    setShowNewResult(true);
    DischargeAnswers answers;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        // "Better" is typed into the combo's edit field and matches none of its entries, a case
        // the option form cannot produce.
        w->cboResult->clearEditText();
        testing::type(w->cboResult, QStringLiteral("Better"));
        w->cboDisposition->clearEditText();
        testing::type(w->cboDisposition, QStringLiteral("Discharged"));
        testing::click(w->lblExit[1]);
        QCOMPARE(w->tabDcr->Tab(), 1);
    }));
    // kProceed is not among the boxes: an invalid result stops the save before the question is
    // asked and before anything is written.
    QCOMPARE(answers.messages.texts(), (QStringList{QStringLiteral("Invalid selection for RESULT."),
                                                    QStringLiteral("Invalid selection for RESULT.")}));
    QCOMPARE(answers.messages.last().icon, int(core::vbCritical));
    QCOMPARE(dischargeOf(QStringLiteral("O-2")), QStringLiteral(""));
    QCOMPARE(logRows(), QStringList());
}

void tst_stationdischarge::informationOnlySavesTheCodes()
{
    modSettings::NurseResultDispositionOnly = true;
    // Gives O-2 a referral that does not fit the disposition "Discharged" chosen below, so the
    // test can see the save clear it.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET hospid = 'H1', referredto = 'X' "
                                   "WHERE idnum = 'O-2'"));
    DischargeAnswers answers;
    // Prepares the name and access code for the validation that the save will ask for. It must
    // come before the click, because the validation is modal and the click does not return while
    // it waits.
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        QCOMPARE(w->tabDcr->TabCaption(1), QStringLiteral("Discharge Information"));
        QCOMPARE(w->Frame2->title(), QStringLiteral("Admission Information"));
        QCOMPARE(w->lblExit[1]->text(), QStringLiteral("Save"));
        QVERIFY(!w->dtpDCR[0]->isVisible());
        QVERIFY(!w->dtpDCR[1]->isVisible());
        QVERIFY(!w->lblDischargeDate->isVisible());
        chooseOptions(w, 1, 0);
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        testing::click(w->lblExit[1]);
        QCOMPARE(w->tabDcr->Tab(), 0);
    }));
    QCOMPARE(answers.messages.texts(), QStringList{kSaved});
    QCOMPARE(answers.messages.last().icon, int(core::vbInformation));
    // Recorded, not discharged; the slip stays open.
    QCOMPARE(dischargeOf(QStringLiteral("O-2")), QStringLiteral("2|1"));
    QCOMPARE(finalDiagnosisOf(QStringLiteral("O-2")), QStringLiteral("PNEUMONIA"));
    // Two bars mean three empty texts. concat_ws would have skipped NULLs and returned nothing at
    // all, so this shows that the save writes empty texts into the referral columns.
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-2'"),
             QStringLiteral("||"));
    QCOMPARE(one("SELECT status FROM billing.tbbilldischargeslip WHERE idnum = 'O-2'"), QString());
    // The remark has the same wording in both modes. It starts with "Discharged patient" here too,
    // although dcrdate stays empty, so the log alone does not tell the modes apart.
    QCOMPARE(logRows(), QStringList{"O-2|Discharged patient; Saved Result: 2;Saved Final Diagnosis: PNEUMONIA;"
                                    "Saved Disposition: 1;Saved Reason: ;Saved TransferTo: |N01|DRA"});
}

// With AutoBillingDate on, an open account takes the server's time of the discharge as its billing
// date, and an account closed at 11:00 keeps that time. Each row gives the date to store
// beforehand and the text expected afterwards.
void tst_stationdischarge::dischargeClosesTheAccount_data()
{
    QTest::addColumn<QString>("billingDate");
    QTest::addColumn<QString>("stored");
    QTest::newRow("open account") << QString() << QStringLiteral("2024-05-03 14:05:09");
    QTest::newRow("account closed already") << QStringLiteral("2024-05-03 11:00") << QStringLiteral("2024-05-03 11:00:00");
}

void tst_stationdischarge::dischargeClosesTheAccount()
{
    QFETCH(QString, billingDate);
    QFETCH(QString, stored);
    modSettings::AutoBillingDate = true;
    if (!billingDate.isEmpty())
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = ? WHERE idnum = 'O-1'"),
                        {billingDate});
    DischargeAnswers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QStringList listed;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-1")));
        chooseOptions(w, 0, 0);
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        testing::click(w->lblExit[1]);
        QCOMPARE(w->tabDcr->Tab(), 0);
        // Read while the window is open, as the grid is gone once inWindow() returns. The save has
        // gone back to the first tab by then and the list is reloaded.
        listed = column(w->mshFlexDcrList, 1);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kDischarged}));
    QCOMPARE(answers.messages.messages().at(0).title, QStringLiteral("WARNING"));
    // In the order of dischargeOf(): the server's time, result and disposition 1 for the option
    // indexes 0 and 0, the validated nurse, the patient's room and doctor, and the billing date of
    // the data row.
    QCOMPARE(dischargeOf(QStringLiteral("O-1")),
             QStringLiteral("2024-05-03 14:05:09|1|1|N01|NUR-1|D75|") + stored);
    QCOMPARE(finalDiagnosisOf(QStringLiteral("O-1")), QStringLiteral("PNEUMONIA"));
    // Both slips are closed, the one of station PED as well, though the discharge was made from
    // the list of DRA.
    QCOMPARE(one("SELECT string_agg(status::text, ',' ORDER BY stationid) FROM billing.tbbilldischargeslip "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("D,D"));
    // Off the list and off the alert's procedure.
    QCOMPARE(listed, QStringList{QStringLiteral("O-2")});
    // Asks the procedure directly, apart from the window's own list. "IDNum" is quoted because
    // PostgreSQL folds unquoted names to lower case and would not find the column.
    QCOMPARE(one("SELECT count(*) FROM station.sp_nurse_get_patient_fordischarge('DRA') WHERE \"IDNum\" = 'O-1'"),
             QStringLiteral("0"));
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, referredto, hospid) FROM patient_data.tbpatient "
                 "WHERE idnum = 'O-1'"),
             QStringLiteral("||"));
    QCOMPARE(logRows(), QStringList{"O-1|Discharged patient; Saved Result: 1;Saved Final Diagnosis: PNEUMONIA;"
                                    "Saved Disposition: 1;Saved Reason: ;Saved TransferTo: |N01|DRA"});
}

void tst_stationdischarge::blankDiagnosisIsRefused()
{
    DischargeAnswers answers;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-1")));
        chooseOptions(w, 0, 0);
        // Spaces and line breaks alone must count as blank. setPlainText() puts them in exactly as
        // written, without going through the key strokes.
        w->txtFinalDiagnosis->setPlainText(QStringLiteral("  \r\n \n  "));
        testing::click(w->lblExit[1]);
        // The refusal brings back the stored diagnosis instead of leaving the field blank, and the
        // window stays on the discharge tab.
        QCOMPARE(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("NEONATAL SEPSIS"));
        QCOMPARE(w->tabDcr->Tab(), 1);
    }));
    QCOMPARE(answers.messages.texts(), QStringList{QStringLiteral("Please enter FINAL DIAGNOSIS.")});
    // Still the codes from init(): the options 0 and 0 clicked before the refusal were not saved.
    QCOMPARE(dischargeOf(QStringLiteral("O-1")), QStringLiteral("2|2"));
}

void tst_stationdischarge::failingHistoryUndoesEverything()
{
    modSettings::AutoBillingDate = true;
    // The trigger makes each write to the history fail. The admission, the slips and the log must
    // then come out unchanged as well, which holds only if all of them are saved in one
    // transaction.
    admin().Execute(QStringLiteral(
        "CREATE OR REPLACE FUNCTION public.test_history_locked() RETURNS trigger LANGUAGE plpgsql AS "
        "$$ BEGIN RAISE EXCEPTION 'history is locked'; END $$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER test_history_locked BEFORE INSERT OR UPDATE ON "
                                   "patient_data.tbpatienthistory FOR EACH ROW EXECUTE FUNCTION "
                                   "public.test_history_locked()"));
    DischargeAnswers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QString kept;
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-1")));
        chooseOptions(w, 1, 4);
        w->frReason->txtReason->clear();
        testing::type(w->frReason->txtReason, QStringLiteral("LEFT AGAINST ADVICE"));
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        testing::click(w->lblExit[1]);
        // What the nurse has entered must survive the failure, so that the save can be tried
        // again. The state is gathered into one text here and compared after the window has closed
        // and the trigger is gone.
        kept = QStringLiteral("%1|%2|%3|%4|%5")
                   .arg(w->tabDcr->Tab())
                   .arg(w->txtFinalDiagnosis->toPlainText(), w->frReason->txtReason->toPlainText())
                   .arg(int(w->optResults[1]->isChecked()))
                   .arg(int(w->optDisposition[4]->isChecked()));
    }));
    // Dropped before the comparisons, because a failing QCOMPARE leaves the test at once. A
    // trigger left behind would also block the history updates in init() and spoil each later
    // test.
    admin().Execute(QStringLiteral("DROP TRIGGER test_history_locked ON patient_data.tbpatienthistory"));
    // The question and then the error. Its text is compared by its beginning, which leaves room
    // for details that follow the server's message.
    QCOMPARE(answers.messages.count(), 2);
    QVERIFY(answers.messages.last().text.startsWith(QStringLiteral("history is locked")));
    QCOMPARE(kept, QStringLiteral("1|PNEUMONIA|LEFT AGAINST ADVICE|1|1"));
    QCOMPARE(dischargeOf(QStringLiteral("O-1")), QStringLiteral("2|2"));
    QCOMPARE(one("SELECT concat_ws('|', reasonreferredto, hospid) FROM patient_data.tbpatient WHERE idnum = 'O-1'"),
             QStringLiteral("FOR NICU LEVEL III|H1"));
    // string_agg skips NULLs, so a single comma means two slips whose status is an empty text:
    // neither has been set to 'D'.
    QCOMPARE(one("SELECT string_agg(status::text, ',') FROM billing.tbbilldischargeslip WHERE idnum = 'O-1'"),
             QStringLiteral(","));
    QCOMPARE(logRows(), QStringList());
}

void tst_stationdischarge::withoutTheRightNothingIsWritten()
{
    // The right is needed in both modes, so recording the result alone is refused just like a
    // discharge. Each pass gets its own recorder and its own validation.
    for (bool informationOnly : {false, true}) {
        modSettings::NurseResultDispositionOnly = informationOnly;
        DischargeAnswers answers;
        validateAs(QStringLiteral("N02"), QStringLiteral("raf456"));
        QVERIFY(inWindow([&](frmDischargeComm *w) {
            QVERIFY(pickRow(w, QStringLiteral("O-2")));
            chooseOptions(w, 0, 0);
            typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
            testing::click(w->lblExit[1]);
            QCOMPARE(w->tabDcr->Tab(), 1);
        }));
        // Just the last box is compared, since the discharge mode asks kProceed first and the
        // information mode does not.
        QCOMPARE(answers.messages.last().text, QStringLiteral("Sorry, you have no user rights to discharge patients."));
        QCOMPARE(dischargeOf(QStringLiteral("O-2")), QString());
        QCOMPARE(finalDiagnosisOf(QStringLiteral("O-2")), QString());
        QCOMPARE(logRows(), QStringList());
    }
}

void tst_stationdischarge::philHealthRuleAndItsOverride()
{
    modSettings::PHICOneDay = true;
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber) VALUES ('O-2', '19-2')"));
    // O-2 was admitted on 2 May at 09:00, so at 20:00 the stay is 11 hours long, short of the 24
    // required. The clock must be set before the pick, which takes the discharge date from it.
    testing::TestDatabase::pinServerTime(QDateTime(QDate(2024, 5, 2), QTime(20, 0)));
    DischargeAnswers answers;
    // Decides by title or text: Yes to the override and to the discharge, No to "Confirmation",
    // which lets a cancelled validation end the save, and the default for the rest. The override's
    // answer also prepares a second validation, because F2 has already used up the first.
    answers.messages.answerWith([&](const core::MessageRecord &r) {
        if (r.title == QLatin1String("Important Message")) {
            validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));  // the save validates again
            return int(core::vbYes);
        }
        if (r.text == kProceed)
            return int(core::vbYes);
        return r.title == QLatin1String("Confirmation") ? int(core::vbNo) : core::DefaultAnswer(r.style);
    });
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        chooseOptions(w, 1, 0);
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        testing::click(w->lblExit[1]);
        // The rule is checked before kProceed is asked, so its message is the only box after the
        // first click.
        QCOMPARE(answers.messages.texts(), QStringList{kStayRule});
        // "Died" passes the rule (and is refused here only by the cancelled validation).
        QVERIFY(clickOption(w->optResults[3]));
        QVERIFY(w->optResults[3]->isChecked());
        // Empty name and code stand for a validation that the nurse cancels.
        validateAs(QString(), QString());
        testing::click(w->lblExit[1]);
        QCOMPARE(answers.messages.texts().mid(1, 2),
                 (QStringList{kProceed, QStringLiteral("Selected patient will not be discharged. \r\n"
                                                        "Are you sure you want to discharge this patient?")}));
        QCOMPARE(dischargeOf(QStringLiteral("O-2")), QString());
        // From here on just the boxes of the F2 path are counted.
        answers.messages.clear();
        // F2, validated, Yes: "Improved" saved without the rule.
        chooseOptions(w, 1, 0);
        validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QTest::keyClick(w->txtFinalDiagnosis, Qt::Key_F2);
    }));
    // Three boxes: the override's question, kProceed and the confirmation. kStayRule is not among
    // them, so the override did skip the rule.
    QCOMPARE(answers.messages.texts().size(), 3);
    QCOMPARE(answers.messages.messages().at(0).title, QStringLiteral("Important Message"));
    QCOMPARE(answers.messages.texts().mid(1), (QStringList{kProceed, kDischarged}));
    // The text ends with the doctor: AutoBillingDate is off in this test, so the billing date
    // stays NULL and concat_ws leaves it out.
    QCOMPARE(dischargeOf(QStringLiteral("O-2")), QStringLiteral("2024-05-02 20:00:00|2|1|N01|NUR-1|D76"));
    const QStringList logs = logRows();
    // One row for the override and one for the discharge. The override's row is looked up by
    // content, so the test does not rely on which of them sorts first.
    QCOMPARE(logs.size(), 2);
    QVERIFY(logs.contains(
        QStringLiteral("O-2|ALLOW DISCHARGE PHIC PATIENT LESS THAN ONE DAY STAY: ALLOWED|N01|DRA")));
}

void tst_stationdischarge::dischargedMeanwhileElsewhere()
{
    DischargeAnswers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        chooseOptions(w, 0, 0);
        typeDiagnosis(w, QStringLiteral("PNEUMONIA"));
        // Discharges the patient behind the window's back, after the pick has loaded an open
        // admission. The save therefore has to look at the admission as it is when it writes, not
        // as it was picked.
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = '2024-05-03 13:00', "
                                       "dischargedby = 'C01' WHERE idnum = 'O-2'"));
        testing::click(w->lblExit[1]);
        QCOMPARE(w->tabDcr->Tab(), 1);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kNotDischarged}));
    QCOMPARE(answers.messages.last().icon, int(core::vbExclamation));
    // The other user's date and name stay, and no result or disposition is added to them. The
    // diagnosis and the log are left alone too.
    QCOMPARE(dischargeOf(QStringLiteral("O-2")), QStringLiteral("2024-05-03 13:00:00|C01"));
    QCOMPARE(finalDiagnosisOf(QStringLiteral("O-2")), QString());
    QCOMPARE(logRows(), QStringList());
}

void tst_stationdischarge::textsAsTypedAndPasted()
{
    // The sentence is 28 characters long, so 120 of them make 3360, cut here to 3000; the text
    // ends in "Moth", with no space for trimmed() to remove. The apostrophe and the percent sign
    // must reach the database unchanged.
    const QString diagnosis = QStringLiteral("Mother's GBS 100% positive; ").repeated(120).left(3000);
    DischargeAnswers answers;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inWindow([&](frmDischargeComm *w) {
        QVERIFY(pickRow(w, QStringLiteral("O-2")));
        // No stored disposition: the first choice after the pick lays the frame out without showing it.
        chooseOptions(w, 0, 1);
        QVERIFY(!w->frReason->isVisible());
        testing::click(w->pctTransferred);
        QVERIFY(w->frReason->isVisible());
        w->frReason->txtTransferTo->clear();
        testing::type(w->frReason->txtTransferTo, QStringLiteral("st. luke"));
        QCOMPARE(w->frReason->txtTransferTo->text(), QStringLiteral("ST. LUKE"));
        typeDiagnosis(w, QStringLiteral("it's"));
        // A typed apostrophe is dropped by the field, while the pasted one further down is kept.
        QCOMPARE(w->txtFinalDiagnosis->toPlainText(), QStringLiteral("its"));
        w->txtFinalDiagnosis->clear();
        QApplication::clipboard()->setText(diagnosis);
        w->txtFinalDiagnosis->setFocus();
        // Pastes through the real shortcut, so the text passes the same key handling as a nurse's
        // Ctrl+V. The size check shows that none of the 3000 characters is cut off.
        QTest::keyClick(w->txtFinalDiagnosis, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtFinalDiagnosis->toPlainText().size(), 3000);
        testing::click(w->lblExit[1]);
    }));
    QCOMPARE(answers.messages.texts(), (QStringList{kProceed, kDischarged}));
    QCOMPARE(finalDiagnosisOf(QStringLiteral("O-2")), diagnosis.trimmed());
    QCOMPARE(one("SELECT concat_ws('|', dispositionid, referredto) FROM patient_data.tbpatient WHERE idnum = 'O-2'"),
             QStringLiteral("2|ST. LUKE"));
}

void tst_stationdischarge::windowShowsWhole()
{
    // Findings of both forms are collected and compared once at the end, so a fault in the option
    // form does not hide one in the combo form.
    QStringList findings;
    MessageRecorder messages;
    for (bool combos : {false, true}) {
        setShowNewResult(combos);
        QVERIFY(inWindow([&](frmDischargeComm *w) {
            QVERIFY(pickRow(w, QStringLiteral("O-1")));
            if (combos) {
                w->cboDisposition->setCurrentIndex(1);
                Q_EMIT w->cboDisposition->activated(1);  // the nurse's choice of "Transferred"
            } else {
                testing::click(w->pctTransferred);
            }
            QVERIFY(w->frReason->isVisible());
            // Lets pending layout and paint events finish, so that the picture and the audit see
            // the window in its final state.
            QCoreApplication::processEvents();
            // Optional pictures for looking at: with the variable set to a folder, the option form
            // is saved as comm0.png and the combo form as comm1.png.
            if (!qEnvironmentVariableIsEmpty("NURSE_ADT_SCREENS"))
                w->grab().save(qEnvironmentVariable("NURSE_ADT_SCREENS") + QStringLiteral("/comm%1.png").arg(combos));
            for (const sweep::Finding &f : sweep::Audit(w, QStringLiteral("frmDischargeComm")))
                findings << f.line();
        }));
    }
    QCOMPARE(findings, QStringList());
}

// qExec returns 0 when all tests pass, so the caller can use the value as the result of this part
// of the executable.
int RunStationDischargeTests(int argc, char **argv)
{
    tst_stationdischarge tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "stationdischarge_tests.moc"
