// The chart's patient profile tab against the real server: the load of the
// allergy and history boxes, the choice limits, the region texts built by the
// finding boxes, the lymph-nodes Enter, Edit, and the save in one transaction
// under a validated user.

#include "NursingTestTools.h"
#include "chart/Registrations.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/PatientProfile.h"
#include "nursing/Registrations.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/StationScreen.h"
#include "support/TestSupport.h"
#include "ui/TabControl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using core::Db;
using nursing::PatientProfile;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::validateAs;
using testing::waitFor;
using nursingtest::closeChart;

namespace {

// Shorthand for the test database's admin connection, through which the tests plant rows, change
// the schema and read back what the form has stored.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Declared ahead because openProfile calls it before its definition further down.
void grantProfileRight();

// The chart of the patient opened on its first tab, then the profile tab
// chosen on the tab bar, which loads the profile.
PatientProfile *openProfile(const QString &hosp, const QString &id)
{
    // The right goes in before the chart opens. Since cleanup deletes it again, a test that opens
    // the profile gets it here and not from the fixture.
    grantProfileRight();
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, 0);
    frmFinal *chart = frmFinal::Loaded();
    // The chart counts as opened only once Timer1 has stopped. A chart that is absent or still
    // busy gives null, which callers must check with QVERIFY before they use the pointer.
    if (!chart || !waitFor([chart] { return !chart->Timer1->isActive(); }))
        return nullptr;
    // The tab is chosen by a click and not by setting an index, so the chart's own reaction to the
    // tab change loads the profile. If the click leaves another tab current, null is returned
    // instead of a profile that was not opened.
    nursingtest::clickTab(chart->tabSSTab1, 5);
    if (chart->tabSSTab1->Tab() != 5)
        return nullptr;
    return PatientProfile::For(*chart);
}

// Captions of the ticked boxes in the order of the vector, not of the clicks. Ticking box 11 and
// then box 1 of the allergies gives Eggs before House Dust, so expected lists must follow the box
// order.
QStringList ticked(const QVector<QCheckBox *> &boxes)
{
    QStringList out;
    for (QCheckBox *c : boxes)
        if (c->isChecked())
            out << c->text();
    return out;
}


QString one(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset r = admin().Open(sql, values);
    return r.RecordCount() ? r.Fields(0).text() : QStringLiteral("<none>");
}


// Why the nurse cannot see all of `w`: hidden, or cut off by an ancestor up to
// its window; empty when it is shown whole.
QString cutOff(QWidget *w)
{
    // isVisible is also false when an ancestor is hidden, so a control on a tab page that is not
    // the current one is reported here.
    if (!w->isVisible())
        return w->objectName() + QStringLiteral(" is hidden");
    // The rectangle is tested against each ancestor in turn, the window included, because a
    // control may fit its parent and still be clipped further up, for instance by a scroll area's
    // viewport. A control at y 90 with height 20 in a parent 100 high reaches to 110 and is
    // reported.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(r))
            return QStringLiteral("%1 (%2,%3 %4x%5) is cut off by %6 (%7x%8)")
                .arg(w->objectName())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height())
                .arg(p->objectName() + QLatin1Char(' ') + QString::fromLatin1(p->metaObject()->className()))
                .arg(p->width())
                .arg(p->height());
        if (p->isWindow())
            break;
    }
    return {};
}

// Scrolls `w` into view as the nurse would with the page's scroll bar, which
// itself must then be there to use; then the whole of `w` must be in view.
QString inView(QWidget *w)
{
    // Looks for the nearest enclosing scroll area and scrolls that one alone. A control outside
    // such an area skips the scrolling and goes straight to the check at the end.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(p);
        if (!area)
            continue;
        // A scroll bar is demanded only when the page is higher than its viewport; a page that
        // fits may do without one.
        const bool taller = area->widget()->height() > area->viewport()->height();
        if (taller && !cutOff(area->verticalScrollBar()).isEmpty())
            return QStringLiteral("no usable scroll bar: ") + cutOff(area->verticalScrollBar());
        // The whole control, not only a text box's cursor, as the bar moves the page.
        const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        QScrollBar *bar = area->verticalScrollBar();
        const int shown = area->viewport()->height();
        // Moves the bar by the least needed. QRect::bottom() is top + height - 1, hence the + 1:
        // with 400 pixels shown and a control at 500 with height 30, bottom() is 529 and the bar
        // goes to 530 - 400 = 130, which puts the control's last row on the last visible one.
        if (r.top() < bar->value())
            bar->setValue(r.top());
        else if (r.bottom() + 1 > bar->value() + shown)
            bar->setValue(r.bottom() + 1 - shown);
        // Lets pending layout and scroll events run before the geometry is measured.
        QApplication::processEvents();
        break;
    }
    // Scrolling alone proves nothing: a control too wide or too high for the viewport is still cut
    // off after it, and this check says by what.
    return cutOff(w);
}

// Brings `w` before the nurse's eyes as she would: the page of the profile
// that holds it chosen on its tab bar, and that page scrolled to it. Empty
// when she then sees it whole, otherwise why not.
QString showOnPage(QWidget *w)
{
    // The page is switched only when the control lies in the inner tab widget on a page that is
    // not current. Controls elsewhere on the chart leave the chosen page alone.
    frmFinal *chart = frmFinal::Loaded();
    if (QTabWidget *pages = chart ? chart->tabPatientProfile : nullptr; pages && pages->isAncestorOf(w))
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(w) && pages->currentIndex() != i)
                nursingtest::clickTab(pages, i);
    return inView(w);
}

// A click of the nurse's on a control of the profile tab, once in view; a
// check box on its box.
bool press(QWidget *w)
{
    // qFail records why the control could not be reached but does not leave the caller's function.
    // The false result does that, through the QVERIFY that the tests put around press; without it
    // a test would run on after a missed click.
    if (const QString why = showOnPage(w); !why.isEmpty()) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    // A check box reacts to clicks on its indicator and caption only, so the middle of a box much
    // wider than its caption would miss. The point 5 pixels from the left edge, at half height,
    // falls on the indicator.
    auto *box = qobject_cast<QCheckBox *>(w);
    return testing::click(w, box ? QPoint(5, box->height() / 2) : QPoint());
}

// Typing into a box of the profile tab, clicked first as the nurse does.
bool typeInto(QAbstractScrollArea *box, const QString &text)
{
    // The mouse click goes to the viewport, the child widget that receives mouse events in a
    // scrolling text box, while the keys go to the box itself. As in press, a false result has to
    // be checked by the caller.
    if (const QString why = showOnPage(box); !why.isEmpty()) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    return testing::click(box->viewport()) && testing::type(box, text);
}

void grantProfileRight()
{
    // Written as insert-or-update because a test may open the profile twice, as
    // loadTicksTheStoredCodes does; a plain insert would then break on the employeeid key.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|11') "
        "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"));
}

// The profile of HP1 / P-1, the admission for which init stores a history row.
PatientProfile *clickProfileTab()
{
    return openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
}

} // namespace

// Qt Test runs the private slots in the order declared here. initTestCase runs once; init and
// cleanup run around each test and around each row of a table-driven one, whose rows come from the
// slot of the same name ending in _data. The tests open the chart themselves, act on it with real
// clicks and keys, and compare both the form and the stored rows, so each depends on the known
// rows that init leaves behind.
class tst_Profile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void loadTicksTheStoredCodes();
    void briefHistoryComesFromTheHistoryRowUnlessOutpatient_data();
    void briefHistoryComesFromTheHistoryRowUnlessOutpatient();
    void limitsKeepTheEarlierTicks();
    void findingsBuildTheRegionText_data();
    void findingsBuildTheRegionText();
    void findingsOnTypedAndLockedBoxes();
    void enterInLymphNodesAddsNoLineBreak();
    void editUnlocksByAdmission_data();
    void editUnlocksByAdmission();
    void saveWritesEverythingOnce();
    void saveCreatesTheMissingHistoryRow();
    void failedSaveRollsBackAndKeepsTheEntry();
    void refusedValidationAskedAgainThenGivenUp();
    void failedHeaderReloadAfterTheCommit();
    void printReadsTheSavedProfile();
    void tabShowsEveryControlWithinItsArea_data();
    void tabShowsEveryControlWithinItsArea();
    void revisitKeepsTheProfileBeingEdited();
};

void tst_Profile::initTestCase()
{
    // The session has to exist and the profile has to be registered before the first chart is
    // opened, so both are done once, ahead of the tests.
    nursingtest::setUpChartSession(QStringLiteral("P"));
    nursing::RegisterPatientProfile();
}

void tst_Profile::init()
{
    // Dropped here as well as in cleanup: a run that was broken off midway would otherwise leave
    // the trigger behind, and it would refuse the profile inserts of the tests that follow.
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnurseprofile"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbmasterallergies"));
    // This table and the allergy table are emptied completely, since
    // refusedValidationAskedAgainThenGivenUp counts their rows without a filter. In the history
    // table only the three admission numbers used here are removed.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseprofile"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatienthistory WHERE idnum IN ('P-1', 'P-2', '77B')"));
    // Only P-1 gets a history row, and one without a brief history. P-2 stays without a row
    // because saveCreatesTheMissingHistoryRow needs it missing.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, "
                                   "chiefcomplaint) VALUES ('P-1', 'OLD DX', 'OLD CC')"));
    // A global that editUnlocksByAdmission changes; left set, it would lock the header boxes in
    // later tests.
    modSettings::ClientCode.clear();
}

void tst_Profile::cleanup()
{
    // Runs after a failed test too. A failing QVERIFY returns from the test at once, so closing
    // the chart cannot be left to the end of the test's own body.
    closeChart();
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnurseprofile"));
}

void tst_Profile::loadTicksTheStoredCodes()
{
    // The values go in by position: hospital number, five allergy codes, free text. The codes have
    // a gap in the second place and hold X9, which matches no box. Expected are just the three
    // known ones, in box order: Shrimps for F3, Penicillin for M1, House Dust for O2.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmasterallergies VALUES "
                                   "('HP1', 'M1', '', 'F3', 'X9', 'O2', 'latex')"));
    // The history codes are numbers, and 99 matches no box, so ph2 must tick nothing. Both tables
    // have a column named others: this one fills txtFMOthers, the one in the allergy table fills
    // txtAllergyOthers.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseprofile (hospnum, idnum, ph1, ph2, fh1, psh1, psh2, "
                                   "peskin, others) VALUES ('HP1', 'P-1', '18', '99', '8', '2', '', 'warm', 'aunt')"));
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    QCOMPARE(ticked(p->chkAllergy), (QStringList{QStringLiteral("Shrimps"), QStringLiteral("Penicillin"),
                                                  QStringLiteral("House Dust")}));
    QCOMPARE(ticked(p->chkPH), QStringList{QStringLiteral("Syphilis")});
    QCOMPARE(ticked(p->chkFH), QStringList{QStringLiteral("Nervous")});
    QCOMPARE(ticked(p->chkPSH), QStringList{QStringLiteral("Alcohol Intake")});
    QCOMPARE(p->txtAllergyOthers->toPlainText(), QStringLiteral("latex"));
    QCOMPARE(p->txtSkin->toPlainText(), QStringLiteral("warm"));
    QCOMPARE(p->txtFMOthers->toPlainText(), QStringLiteral("aunt"));

    // The other patient has no rows: the load leaves everything empty.
    closeChart();
    // P-2 of HP2 has neither an allergy nor a profile row, which the load has to accept without
    // leaving a tick or a text.
    p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    QVERIFY(ticked(p->chkAllergy).isEmpty());
    QVERIFY(ticked(p->chkPH).isEmpty());
    QVERIFY(p->txtSkin->toPlainText().isEmpty());
    QVERIFY(p->txtAllergyOthers->toPlainText().isEmpty());
}

void tst_Profile::briefHistoryComesFromTheHistoryRowUnlessOutpatient_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("brief");
    QTest::addColumn<QString>("other");
    // The history row of P-1 has no brief history, and that emptiness must win: the texts in the
    // profile row are not used as a substitute. For 77B it is the other way round, and the profile
    // row's texts show although a history row exists.
    QTest::newRow("admission with history row") << QStringLiteral("P-1") << QString() << QString();
    QTest::newRow("out-patient") << QStringLiteral("77B") << QStringLiteral("profile brief")
                                 << QStringLiteral("profile other");
}

void tst_Profile::briefHistoryComesFromTheHistoryRowUnlessOutpatient()
{
    QFETCH(QString, idNum);
    QFETCH(QString, brief);
    QFETCH(QString, other);
    // Stored so that the out-patient case has a history text to ignore. If the load took the wrong
    // source, "history brief" would appear instead of "profile brief".
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, briefhistory) VALUES "
                                   "('77B', 'history brief') ON CONFLICT DO NOTHING"));
    // The profile row is stored under the number being tested, so in both cases there is a profile
    // text that could be shown.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseprofile (hospnum, idnum, briefhistory, peothers) "
                                   "VALUES ('HP1', ?, 'profile brief', 'profile other')"),
                    {idNum});
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    // The chart is opened for P-1, then given the tested number and loaded again. The load goes by
    // the text of this box, so 77B needs no chart of its own.
    frmFinal::Loaded()->txtId->setText(idNum);
    p->LoadPatientProfile();
    QCOMPARE(p->txtBriefHistory->toPlainText(), brief);
    QCOMPARE(p->txtOtherPE->toPlainText(), other);
}

void tst_Profile::limitsKeepTheEarlierTicks()
{
    PatientProfile *p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    MessageRecorder rec;
    // Five ticks are within the limit and must pass without a message.
    for (int i = 0; i < 5; ++i)
        QVERIFY(press(p->chkAllergy[i]));
    QCOMPARE(rec.count(), 0);
    // The sixth tick is refused: one message, the clicked box is unticked again, and the five
    // earlier ones stay.
    QVERIFY(press(p->chkAllergy[9]));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("You may only choose five(5) allergies.")});
    QCOMPARE(rec.last().title, QStringLiteral("Notification"));
    QCOMPARE(ticked(p->chkAllergy).size(), 5);
    QVERIFY(!p->chkAllergy[9]->isChecked());
    // Cleared so that the last check counts only the messages of the two history groups.
    rec.clear();
    // Five clicks in each group, of which the fifth (index 4) is refused. The groups are counted
    // separately: four ticks in chkPH leave room for four in chkFH, so exactly two messages come,
    // one for each group.
    for (QVector<QCheckBox *> *g : {&p->chkPH, &p->chkFH}) {
        for (int i = 0; i < 5; ++i)
            QVERIFY(press((*g)[i]));
        QVERIFY(!(*g)[4]->isChecked());
        QCOMPARE(ticked(*g).size(), 4);
    }
    QCOMPARE(rec.texts(), QStringList(2, QStringLiteral("You may only choose four(4) items.")));
}

void tst_Profile::findingsBuildTheRegionText_data()
{
    // Steps on the Skin box: finding index, ticked afterwards, text afterwards.
    QTest::addColumn<QString>("start");
    // Indexes into chkSkin, clicked in this order; 0 is warm and 1 is moist. A repeated index
    // ticks and unticks the same box.
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("text");
    QTest::newRow("tick warm") << QString() << QList<int>{0} << QStringLiteral("warm");
    QTest::newRow("tick moist") << QString() << QList<int>{0, 1} << QStringLiteral("warm, moist");
    QTest::newRow("untick warm") << QString() << QList<int>{0, 1, 0} << QStringLiteral("moist");
    // A finding ticked again goes to the end of the list and not back to its old place.
    QTest::newRow("tick warm again") << QString() << QList<int>{0, 1, 0, 0} << QStringLiteral("moist, warm");
    QTest::newRow("untick warm again") << QString() << QList<int>{0, 1, 0, 0, 0} << QStringLiteral("moist");
    QTest::newRow("typed text stays first") << QStringLiteral("dry") << QList<int>{0} << QStringLiteral("dry, warm");
    // Setting the text does not tick the boxes, so the click ticks warm while the text already
    // names it. The caption must not be doubled: it is taken out and appended, which turns "warm,
    // moist" into "moist, warm".
    QTest::newRow("loaded list, box unticked") << QStringLiteral("warm, moist") << QList<int>{0}
                                               << QStringLiteral("moist, warm");
}

void tst_Profile::findingsBuildTheRegionText()
{
    QFETCH(QString, start);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, text);
    PatientProfile *p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    // Put in after the load and before the clicks, so the text starts as given while the boxes are
    // still unticked.
    p->txtSkin->setPlainText(start);
    for (int i : clicks)
        QVERIFY(press(p->chkSkin[i]));
    QCOMPARE(p->txtSkin->toPlainText(), text);
}

void tst_Profile::findingsOnTypedAndLockedBoxes()
{
    PatientProfile *p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    // Ticked while the text box is still open, which puts "clear breath sounds" into it and gives
    // the locked part below a ticked box to start from.
    QVERIFY(press(p->chkThorax[2]));
    p->txtThorax->setReadOnly(true);
    // With the text box read-only a click ends with the check box unticked, whether it was
    // unticked before (index 0) or ticked (index 2), and the text stays as it was.
    QVERIFY(press(p->chkThorax[0]));
    QVERIFY(!p->chkThorax[0]->isChecked());
    QVERIFY(press(p->chkThorax[2]));
    QVERIFY(!p->chkThorax[2]->isChecked());
    QCOMPARE(p->txtThorax->toPlainText(), QStringLiteral("clear breath sounds"));

    // The caption alone with blanks around it is emptied by the untick.
    QVERIFY(press(p->chkSkin[0]));
    // The blanks make the text differ from the bare caption. The untick must still recognise it
    // and leave an empty box, with no stray blanks.
    p->txtSkin->setPlainText(QStringLiteral("  warm "));
    QVERIFY(press(p->chkSkin[0]));
    QCOMPARE(p->txtSkin->toPlainText(), QString());
}

void tst_Profile::enterInLymphNodesAddsNoLineBreak()
{
    PatientProfile *p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder rec;
    // hasFocus is true only in the active window, so the chart is made active before the focus is
    // followed.
    chart->window()->activateWindow();
    QApplication::setActiveWindow(chart->window());
    QVERIFY(typeInto(p->txtLympNodes, QStringLiteral("none")));
    // The focus arrives through the event loop, hence the waiting form of the check. Return
    // pressed too early would reach another widget.
    QTRY_VERIFY(p->txtLympNodes->hasFocus());
    QTest::keyClick(p->txtLympNodes, Qt::Key_Return);
    // The focus moves on to the next box, as Tab would.
    QTRY_VERIFY2(p->txtGenitalia->hasFocus(),
                 qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()));
    // The exclamation mark is expected directly after the word: a line break added by Return would
    // show up between the two.
    QVERIFY(typeInto(p->txtLympNodes, QStringLiteral("!")));
    QCOMPARE(p->txtLympNodes->toPlainText(), QStringLiteral("none!"));
    // The counterpart: in the Skin box Return does break the line. The b is typed without another
    // click, so that the cursor stays on the new line.
    QVERIFY(typeInto(p->txtSkin, QStringLiteral("a")));
    QTest::keyClick(p->txtSkin, Qt::Key_Return);
    QVERIFY(testing::type(p->txtSkin, QStringLiteral("b")));
    QCOMPARE(p->txtSkin->toPlainText(), QStringLiteral("a\nb"));
}

void tst_Profile::editUnlocksByAdmission_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("headerLocked");
    QTest::newRow("in-patient") << QStringLiteral("P-1") << QString() << false;
    // The number carries a trailing blank and must still be taken for an out-patient's.
    QTest::newRow("out-patient") << QStringLiteral("77B ") << QString() << true;
    // The same in-patient number as in the first row, so the lock can come only from the client
    // code.
    QTest::newRow("client ELRID") << QStringLiteral("P-1") << QStringLiteral("ELRID") << true;
}

void tst_Profile::editUnlocksByAdmission()
{
    QFETCH(QString, idNum);
    QFETCH(QString, client);
    QFETCH(bool, headerLocked);
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    // Number and client code are changed after the chart is loaded, so the expected locks hold
    // only if they are read when Edit is pressed.
    chart->txtId->setText(idNum);
    modSettings::ClientCode = client;
    // The state before Edit: Save is off and the brief history is locked. Without these checks,
    // boxes that were open from the start would pass as unlocked.
    QVERIFY(!p->cmdSaveprofile->isEnabled());
    QVERIFY(p->txtBriefHistory->isReadOnly());
    QVERIFY(press(p->cmdUpdate));
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(!p->txtBriefHistory->isReadOnly());
    QVERIFY(!p->txtOtherPE->isReadOnly());
    // Edit opens the profile's own boxes in all three cases; just the two header boxes depend on
    // the admission and the client.
    QCOMPARE(chart->txtADMDiagnosis->isReadOnly(), headerLocked);
    QCOMPARE(chart->txtChiefComplaints->isReadOnly(), headerLocked);
}

void tst_Profile::saveWritesEverythingOnce()
{
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(press(p->cmdUpdate));
    // Ticked in reverse order on purpose. The codes are stored in box order from the first column
    // on: boxes 11 and 1 become F2, O2, and boxes 2 and 0 of chkPSH become 1, 3.
    QVERIFY(press(p->chkAllergy[11]));
    QVERIFY(press(p->chkAllergy[1]));
    QVERIFY(press(p->chkPSH[2]));
    QVERIFY(press(p->chkPSH[0]));
    // The blanks around the header texts, the apostrophe below and the 5000 characters of brief
    // history are there to show that trimming, quoting and length are handled on the way to the
    // tables.
    chart->txtADMDiagnosis->setText(QStringLiteral("  flu  "));
    chart->txtChiefComplaints->setText(QStringLiteral(" fever "));
    p->txtFMOthers->setPlainText(QStringLiteral("mother's side"));
    const QString brief(5000, QLatin1Char('x'));
    p->txtBriefHistory->setPlainText(brief);
    p->txtOtherPE->setPlainText(QStringLiteral(" calm "));

    MessageRecorder rec;
    QString seenBySecond;
    // Runs while the success message is up and reads the row over the admin connection. Finding
    // the text there shows that the save was committed before the nurse was told of it.
    rec.answerWith([&seenBySecond](const core::MessageRecord &m) {
        if (m.text == QLatin1String("Patient Profile Successfully Updated."))
            seenBySecond = one(QStringLiteral("SELECT others FROM station.tbnurseprofile WHERE idnum = 'P-1'"));
        return core::vbOK;
    });
    // Arranged before the click, because the validation comes up while the click on Save is still
    // being handled.
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(press(p->cmdSaveprofile));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    QCOMPARE(seenBySecond, QStringLiteral("mother's side"));

    // concat_ws skips NULL but keeps empty strings. The three trailing bars therefore show that
    // the unused columns hold empty strings; with NULL the result would be just F2|O2.
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', allergyid1, allergyid2, allergyid3, allergyid4, allergyid5) "
                                "FROM patient_data.tbmasterallergies WHERE hospnum = 'HP1'")),
             QStringLiteral("F2|O2|||"));
    // The profile row keeps the blanks around " calm ", while the history row checked further down
    // has it trimmed to "calm". The comparison with repeat() yields t when all 5000 characters
    // arrived.
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', psh1, psh2, psh3, userid, briefhistory = repeat('x', 5000), "
                                "peothers) FROM station.tbnurseprofile WHERE idnum = 'P-1'")),
             QStringLiteral("1|3||N01|t| calm "));
    // Two days of leeway, so that a difference in clock or time zone between program and server
    // does not matter.
    QCOMPARE(one(QStringLiteral("SELECT (savedate > now() - interval '2 days')::text FROM "
                                "station.tbnurseprofile WHERE idnum = 'P-1'")),
             QStringLiteral("true"));
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', admittingdiagnosis, chiefcomplaint, physicalexamination) "
                                "FROM patient_data.tbpatienthistory WHERE idnum = 'P-1'")),
             QStringLiteral("flu|fever|calm"));

    // A completed save ends the editing state: Save goes off, the boxes are locked, and the header
    // shows the trimmed text.
    QVERIFY(!p->cmdSaveprofile->isEnabled());
    for (QPlainTextEdit *b : {p->txtBriefHistory, p->txtSkin, p->txtOtherPE, p->txtAllergyOthers, p->txtFMOthers})
        QVERIFY(b->isReadOnly());
    QVERIFY(chart->txtADMDiagnosis->isReadOnly());
    QCOMPARE(chart->txtADMDiagnosis->text(), QStringLiteral("flu"));

    // Loaded once more, so the following checks read what was stored and not what was still in the
    // boxes.
    p->LoadPatientProfile();
    QCOMPARE(p->txtFMOthers->toPlainText(), QStringLiteral("mother's side"));
    QCOMPARE(p->txtBriefHistory->toPlainText(), brief);
    QCOMPARE(ticked(p->chkAllergy), (QStringList{QStringLiteral("Eggs"), QStringLiteral("House Dust")}));
}

void tst_Profile::saveCreatesTheMissingHistoryRow()
{
    PatientProfile *p = openProfile(QStringLiteral("HP2"), QStringLiteral("P-2"));
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(press(p->cmdUpdate));
    chart->txtADMDiagnosis->setText(QStringLiteral("SEPSIS"));
    chart->txtChiefComplaints->setText(QStringLiteral("poor suck"));
    p->txtBriefHistory->setPlainText(QStringLiteral("born at term"));
    MessageRecorder rec;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(press(p->cmdSaveprofile));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', admittingdiagnosis, chiefcomplaint, briefhistory) "
                                "FROM patient_data.tbpatienthistory WHERE idnum = 'P-2'")),
             QStringLiteral("SEPSIS|poor suck|born at term"));
}

void tst_Profile::failedSaveRollsBackAndKeepsTheEntry()
{
    // The row that must survive the failed save. Had the save gone through, it would read F1, M1
    // and "after".
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmasterallergies VALUES "
                                   "('HP1', 'M1', '', '', '', '', 'before')"));
    admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN RAISE EXCEPTION 'profile refused for the test'; END$$"));
    // Refuses the insert of the profile row only; writes to the allergy table are not hindered.
    // That the allergy row is unchanged afterwards therefore shows that both belong to one
    // transaction.
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE INSERT ON station.tbnurseprofile "
                                   "FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    QVERIFY(press(p->cmdUpdate));
    QVERIFY(press(p->chkAllergy[0]));
    p->txtAllergyOthers->setPlainText(QStringLiteral("after"));
    p->txtSkin->setPlainText(QStringLiteral("pink"));
    MessageRecorder rec;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(press(p->cmdSaveprofile));
    QCOMPARE(rec.count(), 1);
    // The message has the form's own opening followed by the server's error text, which is looked
    // for separately because more may surround it.
    QVERIFY2(rec.last().text.startsWith(QLatin1String("Error While Saving Patient Profile  ")), qPrintable(rec.last().text));
    QVERIFY(rec.last().text.contains(QLatin1String("profile refused for the test")));
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', allergyid1, allergyid2, others) FROM "
                                "patient_data.tbmasterallergies WHERE hospnum = 'HP1'")),
             QStringLiteral("M1||before"));
    // After the failure the form stays in its editing state with texts and ticks as entered, so
    // the nurse can save again without typing anything anew.
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(!p->txtSkin->isReadOnly());
    QCOMPARE(p->txtSkin->toPlainText(), QStringLiteral("pink"));
    QCOMPARE(p->txtAllergyOthers->toPlainText(), QStringLiteral("after"));
    QCOMPARE(ticked(p->chkAllergy), (QStringList{QStringLiteral("Fish (tuna)"), QStringLiteral("Penicillin")}));
}

void tst_Profile::refusedValidationAskedAgainThenGivenUp()
{
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    QVERIFY(press(p->cmdUpdate));
    QVERIFY(press(p->chkAllergy[0]));
    p->txtSkin->setPlainText(QStringLiteral("pink"));
    MessageRecorder rec;
    // Sets up the answers in advance: the validation is cancelled twice, the question comes after
    // each cancel, and the second answer gives the save up. Hence exactly two equal messages.
    testing::cancelValidationTwiceThenGiveUp(rec);
    QVERIFY(press(p->cmdSaveprofile));
    const QString question =
        QStringLiteral("Unable to continue this transaction! \r\nAre you sure you want to update the Patient Profile?");
    QCOMPARE(rec.texts(), (QStringList{question, question}));
    QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(rec.last().icon, int(core::vbInformation));
    QCOMPARE(rec.last().buttons, int(core::vbYesNo));
    // Both tables were emptied by init, so a count of 0 shows that no row was written before the
    // user was validated.
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM station.tbnurseprofile")), QStringLiteral("0"));
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM patient_data.tbmasterallergies")), QStringLiteral("0"));
    QCOMPARE(one(QStringLiteral("SELECT admittingdiagnosis FROM patient_data.tbpatienthistory WHERE idnum = 'P-1'")),
             QStringLiteral("OLD DX"));
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(!p->txtSkin->isReadOnly());
    QCOMPARE(p->txtSkin->toPlainText(), QStringLiteral("pink"));
    QCOMPARE(ticked(p->chkAllergy), QStringList{QStringLiteral("Fish (tuna)")});
}

void tst_Profile::failedHeaderReloadAfterTheCommit()
{
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(press(p->cmdUpdate));
    chart->txtADMDiagnosis->setText(QStringLiteral("NEW DX"));
    MessageRecorder rec;
    // Once the save is committed, the header's procedure goes missing.
    rec.answerWith([](const core::MessageRecord &m) {
        // The success message is the one moment between the commit and the reload of the header.
        // Renaming the procedure here makes the reload fail without touching the save.
        if (m.text == QLatin1String("Patient Profile Successfully Updated."))
            admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_get_patient_admtypemembership(code) "
                                           "RENAME TO tst_membership_gone"));
        return core::vbOK;
    });
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(press(p->cmdSaveprofile));
    // The name is put back ahead of the checks, because a failing check leaves the function at
    // once and later tests need the procedure.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.tst_membership_gone(code) "
                                   "RENAME TO sp_get_patient_admtypemembership"));
    // First the success, then the failed reload as a message of its own. It must not open with
    // "Error While Saving", since the data is already stored and the nurse would otherwise enter
    // it twice.
    QCOMPARE(rec.count(), 2);
    QCOMPARE(rec.messages().at(0).text, QStringLiteral("Patient Profile Successfully Updated."));
    QVERIFY2(rec.last().text.endsWith(QLatin1String("\n\nPlease notify your IT department.")),
             qPrintable(rec.last().text));
    QVERIFY(rec.last().text.contains(QLatin1String("sp_get_patient_admtypemembership")));
    QCOMPARE(rec.last().title, QStringLiteral("Notification"));
    QVERIFY(!rec.last().text.startsWith(QLatin1String("Error While Saving")));
    // Saved and closed all the same.
    QCOMPARE(one(QStringLiteral("SELECT admittingdiagnosis FROM patient_data.tbpatienthistory WHERE idnum = 'P-1'")),
             QStringLiteral("NEW DX"));
    QCOMPARE(one(QStringLiteral("SELECT count(*) FROM station.tbnurseprofile WHERE idnum = 'P-1'")), QStringLiteral("1"));
    // The failed reload does not keep the form in its editing state: Save is off and the boxes are
    // locked, as after an undisturbed save.
    QVERIFY(!p->cmdSaveprofile->isEnabled());
    QVERIFY(p->txtSkin->isReadOnly());
    QVERIFY(chart->txtADMDiagnosis->isReadOnly());
}

void tst_Profile::printReadsTheSavedProfile()
{
    // Stored directly and printed without Edit or Save, so the report has to take its contents
    // from the tables. The second allergy code is left empty to give the printed list a gap.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmasterallergies VALUES "
                                   "('HP1', 'M1', '', 'O2', '', '', '')"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseprofile (hospnum, idnum, peskin, pethorax) "
                                   "VALUES ('HP1', 'P-1', 'warm, moist', 'clear breath sounds')"));
    PatientProfile *p = openProfile(QStringLiteral("HP1"), QStringLiteral("P-1"));
    QVERIFY(p);
    // Set before the click, as the report receives it as its second parameter; the first is the
    // admission number.
    modSettings::HospitalAddress = QStringLiteral("1 MAIN ST");
    MessageRecorder rec;
    QVERIFY(press(p->cmdPhysicalExam));
    QCOMPARE(rec.texts(), QStringList());
    frmReportViewer *viewer = nursingtest::shownViewer(QStringLiteral("Physical Examination Summary"));
    QVERIFY(viewer);
    const auto &values = viewer->report()->parameterValues();
    QCOMPARE(values.values[0]->toString(), QStringLiteral("P-1"));
    QCOMPARE(values.values[1]->toString(), QStringLiteral("1 MAIN ST"));
    const QString text = nursingtest::printedText(viewer);
    QVERIFY2(text.contains(QStringLiteral("warm, moist")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("clear breath sounds")));
    // M1 and O2 are printed as names joined by a comma, and the empty code between them leaves no
    // extra comma.
    QVERIFY(text.contains(QStringLiteral("Penicillin, House Dust")));
    viewer->close();
}

void tst_Profile::tabShowsEveryControlWithinItsArea_data()
{
    QTest::addColumn<bool>("stationFont");
    QTest::newRow("the platform's face") << false;
    QTest::newRow("the station's face") << true;
}

// The tab chosen on the chart's tab bar shows every control of its two pages
// whole within the tab (a page scrolled as the nurse would); then Edit, a
// tick, a brief history and other examination data typed, Save, and the rows
// hold them.
void tst_Profile::tabShowsEveryControlWithinItsArea()
{
    QFETCH(bool, stationFont);
    // Held in an optional so that the station's font is set up only for its row and then stays for
    // the whole function. It comes before the chart is opened, so the controls are laid out with
    // it.
    std::optional<nursingtest::StationFont> face;
    if (stationFont)
        face.emplace();
    PatientProfile *p = clickProfileTab();
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(chart->tabPatientProfile->currentIndex(), 0);

    QList<QWidget *> buttons{p->cmdUpdate, p->cmdSaveprofile, p->cmdProfileRefresh, p->cmdPhysicalExam,
                             p->cmdViewSummary};
    QList<QWidget *> admitting{chart->txtChiefComplaints, chart->txtADMDiagnosis, chart->txtMannerOfAdmission,
                               chart->txtImpression};
    admitting << p->frame9 << p->frame8 << p->frame11 << p->frame10 << p->fraHistory;
    admitting << p->txtAllergyOthers << p->txtFMOthers << p->txtBriefHistory;
    for (const QVector<QCheckBox *> *g : {&p->chkAllergy, &p->chkPH, &p->chkFH, &p->chkPSH})
        for (QCheckBox *c : *g)
            admitting << c;
    // Guards against a list that has lost controls, which the loop below could not notice: 12
    // single controls (4 header boxes, 5 frames, 3 text boxes), then 12, 18, 8 and 3 check boxes,
    // 53 in all.
    QCOMPARE(admitting.size(), 12 + 12 + 18 + 8 + 3);
    // Uses inView and not showOnPage, so that the page is never switched: a control that sits on
    // the other page fails as hidden. The second call supplies the reason for the message.
    for (QWidget *w : buttons + admitting)
        QVERIFY2(inView(w).isEmpty(), qPrintable(inView(w)));
    for (QCheckBox *c : p->chkPH)  // each caption whole in its box
        QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->text()));
    // Keeps the pictures of the two font rows apart, as both use the same page names.
    const QString suffix = stationFont ? QStringLiteral("-station") : QString();
    // Each page as drawn at its top and scrolled to its end.
    auto pictures = [chart, suffix](const char *page, const char *area) {
        // The end of the page is drawn first, so that the bar finishes at the top, where the next
        // step finds it.
        QScrollBar *bar = chart->findChild<QScrollArea *>(QLatin1String(area))->verticalScrollBar();
        bar->setValue(bar->maximum());
        nursingtest::screenshot(chart, QLatin1String(page) + QStringLiteral("-end") + suffix);
        bar->setValue(0);
        nursingtest::screenshot(chart, QLatin1String(page) + suffix);
    };
    pictures("profile-admitting", "scrAdmittingInformation");

    nursingtest::clickTab(chart->tabPatientProfile, 1);
    QCOMPARE(chart->tabPatientProfile->currentIndex(), 1);
    QList<QWidget *> examination;
    for (QPlainTextEdit *b : {p->txtSkin, p->txtHeadNeck, p->txtThorax, p->txtAbdomen, p->txtExtremeties,
                              p->txtLympNodes, p->txtGenitalia, p->txtRectal, p->txtNeurological, p->txtOtherPE})
        examination << b;
    for (const QVector<QCheckBox *> *g : {&p->chkSkin, &p->chkHeadNeck, &p->chkThorax, &p->chkAbdomen,
                                          &p->chkExtremities})
        for (QCheckBox *c : *g) {
            examination << c;
            QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->text()));
        }
    // Again a guard on the count: 10 text boxes and 4, 5, 6, 4 and 3 finding boxes, 32 in all. The
    // buttons are checked a second time because they must be within reach from this page too.
    QCOMPARE(examination.size(), 10 + 4 + 5 + 6 + 4 + 3);
    for (QWidget *w : buttons + examination)
        QVERIFY2(inView(w).isEmpty(), qPrintable(inView(w)));
    pictures("profile-examination", "scrPhysicalExamination");

    // Edit, a tick, the brief history and the last examination box typed, Save.
    QVERIFY(press(p->cmdUpdate));
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(inView(p->txtOtherPE).isEmpty());
    QVERIFY(typeInto(p->txtOtherPE, QStringLiteral("active cry")));
    // Back to the first page while editing. The text typed on the examination page has to outlast
    // the change, as the stored rows show at the end.
    nursingtest::clickTab(chart->tabPatientProfile, 0);
    QVERIFY(press(p->chkAllergy[1]));  // Eggs
    QVERIFY(press(p->chkPH[16]));      // Gonorrhea, the last row
    QVERIFY(inView(p->txtBriefHistory).isEmpty());
    QVERIFY(typeInto(p->txtBriefHistory, QStringLiteral("born at term")));
    MessageRecorder rec;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(inView(p->cmdSaveprofile).isEmpty());
    QVERIFY(press(p->cmdSaveprofile));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', allergyid1, allergyid2) FROM patient_data.tbmasterallergies "
                                "WHERE hospnum = 'HP1'")),
             QStringLiteral("F2|"));
    // Box 16 of chkPH is stored as 17: these codes count from one, the vector from zero.
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', ph1, ph2, briefhistory, peothers) FROM station.tbnurseprofile "
                                "WHERE idnum = 'P-1'")),
             QStringLiteral("17||born at term|active cry"));
    // The brief history and the other examination data go into the history row as well as into the
    // profile row.
    QCOMPARE(one(QStringLiteral("SELECT concat_ws('|', briefhistory, physicalexamination) "
                                "FROM patient_data.tbpatienthistory WHERE idnum = 'P-1'")),
             QStringLiteral("born at term|active cry"));
}

// Another tab and back: with nothing changed the profile is loaded again; in
// its editing state, or with a box typed into, it stays as the nurse left it.
void tst_Profile::revisitKeepsTheProfileBeingEdited()
{
    PatientProfile *p = clickProfileTab();
    QVERIFY(p);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(ticked(p->chkAllergy).isEmpty());
    // Leaves the profile for the chart's first tab and returns, which is the moment when the chart
    // either loads the profile again or keeps it.
    auto visitAndBack = [chart] {
        nursingtest::clickTab(chart->tabSSTab1, 0);
        nursingtest::clickTab(chart->tabSSTab1, 5);
    };

    // Nothing changed: what another workstation saved shows.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmasterallergies VALUES "
                                   "('HP1', 'F1', '', '', '', '', 'latex')"));
    // The second page is chosen first, because a fresh load is expected to return to page 0. A
    // kept profile stays on the page where it was left, as checked further down.
    nursingtest::clickTab(chart->tabPatientProfile, 1);
    visitAndBack();
    QCOMPARE(ticked(p->chkAllergy), QStringList{QStringLiteral("Fish (tuna)")});
    QCOMPARE(chart->tabPatientProfile->currentIndex(), 0);

    // A box typed into without Edit: kept.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbmasterallergies SET others = 'pollen' WHERE hospnum = 'HP1'"));
    QVERIFY(inView(p->txtAllergyOthers).isEmpty());
    QVERIFY(press(p->txtAllergyOthers->viewport()));
    // The click may put the cursor anywhere in the text; Ctrl+End moves it to the end, so that the
    // addition follows "latex".
    QTest::keyClick(p->txtAllergyOthers, Qt::Key_End, Qt::ControlModifier);
    QVERIFY(testing::type(p->txtAllergyOthers, QStringLiteral(", tape")));
    visitAndBack();
    QCOMPARE(p->txtAllergyOthers->toPlainText(), QStringLiteral("latex, tape"));

    // Refresh loads whatever the state.
    QVERIFY(press(p->cmdProfileRefresh));
    QCOMPARE(p->txtAllergyOthers->toPlainText(), QStringLiteral("pollen"));

    // Editing: the state, the ticks and the texts survive the visit.
    QVERIFY(press(p->cmdUpdate));
    visitAndBack();
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(!p->txtBriefHistory->isReadOnly());
    QVERIFY(press(p->chkAllergy[7]));  // Penicillin
    QVERIFY(inView(p->txtBriefHistory).isEmpty());
    QVERIFY(press(p->txtBriefHistory->viewport()));
    // Selects the whole text, so that the typing replaces whatever was loaded.
    QTest::keyClick(p->txtBriefHistory, Qt::Key_A, Qt::ControlModifier);
    QVERIFY(testing::type(p->txtBriefHistory, QStringLiteral("jaundice day 2")));
    nursingtest::clickTab(chart->tabPatientProfile, 1);
    // Another code in the first column would take away the Fish tick on a reload. That the tick is
    // still there afterwards shows that nothing was loaded over the edit.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbmasterallergies SET allergyid1 = 'O1' WHERE hospnum = 'HP1'"));
    visitAndBack();
    QVERIFY(p->cmdSaveprofile->isEnabled());
    QVERIFY(!p->txtBriefHistory->isReadOnly());
    QCOMPARE(p->txtBriefHistory->toPlainText(), QStringLiteral("jaundice day 2"));
    QCOMPARE(ticked(p->chkAllergy), (QStringList{QStringLiteral("Fish (tuna)"), QStringLiteral("Penicillin")}));
    QCOMPARE(chart->tabPatientProfile->currentIndex(), 1);

    // Saved: the next visit loads again.
    MessageRecorder rec;
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    QVERIFY(press(p->cmdSaveprofile));
    QCOMPARE(rec.texts(), QStringList{QStringLiteral("Patient Profile Successfully Updated.")});
    // The save has stored F1 and M1 in the first two columns, replacing the O1 written above, so
    // the third is free for O2. Three ticks after the visit show that the finished save lets the
    // profile load again.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbmasterallergies SET allergyid3 = 'O2' WHERE hospnum = 'HP1'"));
    visitAndBack();
    QCOMPARE(ticked(p->chkAllergy), (QStringList{QStringLiteral("Fish (tuna)"), QStringLiteral("Penicillin"),
                                                  QStringLiteral("House Dust")}));
    QCOMPARE(p->txtBriefHistory->toPlainText(), QStringLiteral("jaundice day 2"));
}

// Drawn on a station's screen: the chart is shown maximized, at its size.
int main(int argc, char *argv[])
{
    // Declared before the application so that the directory is removed only after the application
    // is gone. The screen is set up before QApplication is constructed, because Qt reads its
    // platform settings there; this is why the file has its own main instead of QTEST_MAIN.
    QTemporaryDir config;
    testing::UseStationScreen(config);
    QApplication app(argc, argv);
    tst_Profile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_profile.moc"
