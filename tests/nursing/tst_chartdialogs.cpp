// The chart's diet, height and weight and precautions dialogs against the
// real server, opened through the chart's own buttons: what each shows, what
// its save writes under the validated user, the audit rows, the failures that
// keep what the nurse entered, and the chart after the dialog has closed.

#include "NursingTestTools.h"
#include "support/NurseActions.h"

#include "chart/ChartRoads.h"
#include "components/clsCodeSearch.h"
#include "core/Globals.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "nursing/Registrations.h"
#include "nursing/frmHtWt.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::validateAs;
using testing::waitFor;

namespace {

// Every fixture change and database check in these tests goes through this one connection, whoever
// is validated in the dialogs.
core::Connection &admin() { return TestDatabase::admin(); }

// The pinned server time is an afternoon hour with single-digit month, day, minute and second. As
// dialog text it is 03/05/2024 02:07:09 PM, so a lost PM, a missing zero or a swapped month and
// day would each come back as another value than 2024-03-05 14:07:09.
const QDateTime kNow(QDate(2024, 3, 5), QTime(14, 7, 9));
// The name expected in postedby after a save validated as N02. The station log holds the id N02
// itself instead.
const QString kValidatedName = QStringLiteral("SISON, RAFAEL DIZON");

QString one(const QString &sql, const QVariantList &values = {})
{
    const core::Recordset r = admin().Open(sql, values);
    return r.EOF_() ? QStringLiteral("<none>") : r.Fields(0).text();
}

// Reads the first row without testing for the end, so the query has to return a row whatever the
// data, as count(*) without GROUP BY does.
int count(const QString &sql, const QVariantList &values = {})
{
    return admin().Open(sql, values).Fields(0).value().toInt();
}

// The station log rows, oldest first, as "idnum|remarks|user|station".
QStringList stationLogs()
{
    // An empty table gives an empty list, which the tests compare with to show that nothing was
    // audited. Comparing the whole list also catches a surplus row, not just a wrong one.
    QStringList rows;
    for (core::Recordset r = admin().Open(QStringLiteral(
             "SELECT btrim(idnum) || '|' || remarks || '|' || btrim(userid) || '|' || btrim(stationid) "
             "FROM station.tbstationlogs ORDER BY logid"));
         !r.EOF_(); r.MoveNext())
        rows << r.Fields(0).text();
    return rows;
}

// Makes each later insert into the station log fail with a known text, to show what a save does
// when its audit row is refused. The trigger stays in the database until repairStationLog drops
// it, and a second call before that would fail because the trigger's name is taken.
void breakStationLog()
{
    // The function may survive from an earlier call, as the repair drops only the trigger; OR
    // REPLACE lets it be made again.
    admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN RAISE EXCEPTION 'log refused for the test'; END$$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE INSERT ON station.tbstationlogs "
                                   "FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
}

// IF EXISTS lets init and cleanup call this whether or not the test had broken the log.
void repairStationLog()
{
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbstationlogs"));
}

// Deleting first leaves one row at most for the setting; "not hidden" is tested as the absence of
// the row, not as a row with another value.
void setHideExtraMeal(bool hide)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = 'DRAVHideExtraMeal'"));
    if (hide)
        admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursesetup (field, value, status) VALUES ('DRAVHideExtraMeal', '1', '1')"));
    // The parameters are loaded again so that a dialog opened after this call works with the
    // changed row.
    core::Parameters().LoadParameters();
}

// The code search's pick list answers the row whose text begins with the
// code given ("" cancels); what it offered is kept.
QStringList g_offered;
// Counts the times the pick list was asked for, which tells a search that was cancelled from one
// that never ran. init sets it back to 0.
int g_searches = 0;
// Installs the answer for the searches that follow; it stays in force until the next pickDiet or
// until cleanup removes it. The code is captured by value because the chooser outlives this call.
void pickDiet(const QString &code)
{
    components::clsCodeSearch::SetChooser([code](const QStringList &choices) {
        ++g_searches;
        g_offered = choices;
        // The separator belongs to the match, so "D1" picks "D1 - REGULAR" but would not pick a
        // row starting with "D10 - ".
        for (int i = 0; i < choices.size(); ++i)
            if (!code.isEmpty() && choices.at(i).startsWith(code + QStringLiteral(" - ")))
                return i;
        // A code that is not in the list ends here too, so a mistyped code in a test behaves like
        // a cancelled search.
        return -1;
    });
}

// Opens the chart the way the tests need it: current admission set, window loaded and the header
// filled. Callers have to check the result, which is null when no chart was loaded.
frmFinal *openChart(const QString &hosp, const QString &id)
{
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, 0);
    frmFinal *chart = frmFinal::Loaded();
    // The header is filled from Timer1 after the chart has opened, so its boxes can be compared
    // only once the timer has stopped. A timeout just warns, and the chart is returned all the
    // same.
    if (chart && !waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

// Clicks the chart's button and runs `inside` on the dialog it opens.
template <typename Dialog>
bool clickAndRun(QAbstractButton *button, std::function<void(Dialog *)> inside)
{
    // Stays false when the click opened no dialog of this type. Callers must verify it, or the
    // checks inside the lambda could be skipped without a failure.
    bool ran = false;
    // The handler has to be in place before the click, because click() does not return while the
    // modal dialog is running. For the same reason the locals may be captured by reference.
    testing::whenModal<Dialog>([&](Dialog *d) {
        ran = true;
        inside(d);
        // A failed QVERIFY or QCOMPARE in `inside` returns from the lambda only, which can leave
        // the dialog open. Rejecting it here lets click() return and the test go on to its end.
        if (d->isVisible())
            d->reject();
    });
    button->click();
    return ran;
}

} // namespace

// Qt Test runs initTestCase once, then init and cleanup around each test and around each row of a
// _data function. The tests share one database and the globals above, so whatever a test changes
// has to be put back by init, or the next test starts from other values.
class tst_ChartDialogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void dietSaveWritesTheDietAndItsAudit_data();
    void dietSaveWritesTheDietAndItsAudit();
    void failedDietAuditRollsBackAndKeepsTheEntry();
    void dietSearchFillsTheBoxesOrChangesNothing();
    void remarksGoWithBackquotesAndTheAuditKeepsApostrophes();

    void heightAndWeightAreSavedAndShownInTheHeader();
    void heightAndWeightTakeOnlyNumericKeys_data();
    void heightAndWeightTakeOnlyNumericKeys();
    void failedHeightAndWeightAuditChangesNothing();

    void precautionsAreSavedInTheRightHistory_data();
    void precautionsAreSavedInTheRightHistory();
    void precautionsOpenReadOnlyAndNoKeepsEditing();
    void longAndEmptiedPrecautionsAndTheBlink();

    void escapeLeavesTheDialogsOpenWithWhatWasTyped();
};

void tst_ChartDialogs::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("CD"));
    nursing::RegisterChartDialogs();
    nursingtest::addSecondNurse(QStringLiteral("tcdnurse2"));
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    // The upsert sets the rights whether or not the employee already has a row.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) "
                                   "VALUES ('N01', '|6') ON CONFLICT (employeeid) DO UPDATE SET employeerights = '|6'"));
    // The table is emptied first so that the search offers exactly these three diets. D2 and D3
    // have remarks of their own and D1 has none, and the order by name differs from the order by
    // code.
    admin().Execute(QStringLiteral("DELETE FROM build_file.tbcodiet"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodiet (dietid, diet, remarks) VALUES "
                                   "('D1', 'REGULAR', NULL), ('D2', 'LOW SALT', 'no soy'), "
                                   "('D3', 'SOFT DIET', 'mashed, no nuts')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company) VALUES ('TEST HOSPITAL')"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (showprecautions) VALUES (true)"));
    // Comes after the inserts above, so that the settings are read with showprecautions already
    // on.
    modSettings::LoadSettings();
    // An in-patient and an out-patient record numbered alike.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES ('12345', 'HCD1', '2024-03-01 09:00', 'NUR-1', 'HCD1', 'DRA')"));
    // Both records have the hospital number HCD1, and their ids differ only by the final B. A save
    // that lost the suffix would land on the in-patient 12345.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, stationid) "
                                   "VALUES ('12345B', 'HCD1', '2024-03-04 10:00', 'DRA')"));
}

// Restores the starting point that the expected texts rely on: CD-1 on diet D1 without remarks,
// height 50 and weight 3.2, CD-2 without a diet, and no audit or diet history rows.
void tst_ChartDialogs::init()
{
    // Done first, in case a run that broke off left the trigger behind.
    repairStationLog();
    setHideExtraMeal(false);
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursediethistory"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET dietid = 'D1', dietremarks = NULL "
                                   "WHERE idnum = 'CD-1'"));
    // One test deletes the row of CD-2, so it is made again if missing; the update after it clears
    // the diet of a row that was still there.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('CD-2') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET dietid = NULL, dietremarks = NULL "
                                   "WHERE idnum = 'CD-2'"));
    // Emptying both history tables also removes the precautions and the rows that the precautions
    // tests make for 12345 and 12345B.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatienthistory"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tboutpatienthistory"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, height, weight) "
                                   "VALUES ('CD-1', '50', '3.2')"));
    TestDatabase::pinServerTime(kNow);
    g_offered.clear();
    g_searches = 0;
}

// Runs after a failed test too, so a chooser, an open chart, a broken log or a pinned time does
// not reach the next one.
void tst_ChartDialogs::cleanup()
{
    components::clsCodeSearch::SetChooser({});
    nursingtest::closeChart();
    repairStationLog();
    // An invalid date and time takes the place of the pinned one.
    TestDatabase::pinServerTime(QDateTime());
}

// ---------------------------------------------------------------------------
// Diet

void tst_ChartDialogs::dietSaveWritesTheDietAndItsAudit_data()
{
    // The first two columns set up the dialog, the last two are what the history row must hold. An
    // empty expectation matches a null as well as an empty column, because the query coalesces
    // both; without that, concat_ws would leave a null out together with its separator.
    QTest::addColumn<bool>("hideExtraMeal");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<QString>("extraMeal");
    QTest::addColumn<QString>("counceling");
    QTest::newRow("nothing ticked") << false << false << "" << "";
    QTest::newRow("both ticked") << false << true << "Y" << "Y";
    // A tick is asked for, but the extra meal box can't be reached when hidden, so only the
    // counselling column becomes "Y".
    QTest::newRow("extra meal hidden") << true << true << "" << "Y";
}

void tst_ChartDialogs::dietSaveWritesTheDietAndItsAudit()
{
    QFETCH(bool, hideExtraMeal);
    QFETCH(bool, tick);
    QFETCH(QString, extraMeal);
    QFETCH(QString, counceling);
    // Set before the dialog opens, since the visibility of the box is checked as soon as it is up.
    setHideExtraMeal(hideExtraMeal);
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("REGULAR"));
    MessageRecorder messages;
    // The chooser answers when the search button is clicked inside the dialog, so it is prepared
    // before the dialog opens.
    pickDiet(QStringLiteral("D2"));
    const bool ran = clickAndRun<frmPostDiet>(chart->cmdNextPatient[3], [&](frmPostDiet *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Post New Diet"));
        QCOMPARE(d->txtOldDiet->text(), QStringLiteral("REGULAR"));
        QCOMPARE(d->txtDietCode->text(), QStringLiteral("D1"));
        QCOMPARE(d->txtRemarks->toPlainText(), QString());
        QCOMPARE(d->chkExtraMeal->isVisible(), !hideExtraMeal);
        d->cmdSearchDiet->click();
        QCOMPARE(d->txtNewDiet->text(), QStringLiteral("LOW SALT"));
        QCOMPARE(d->txtDietCode->text(), QStringLiteral("D2"));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("no soy"));
        if (tick) {
            // Follows the dialog rather than the test data: with the extra meal hidden, only the
            // counselling box is clicked.
            if (d->chkExtraMeal->isVisible())
                testing::click(d->chkExtraMeal);
            testing::click(d->chkCouncel);
        }
        // The validation is asked for during the save click, so its answer must be ready
        // beforehand. N02 is then the user expected in the audit row.
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->Command1[0]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    // Comparing the whole list shows that the save gave this one message and no other.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Successfully updated patient's diet.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("LOW SALT"));
    QCOMPARE(one(QStringLiteral("SELECT dietid || '|' || dietremarks FROM patient_data.tbpatient2 WHERE idnum = 'CD-1'")),
             QStringLiteral("D2|no soy"));
    // The eight arguments as the procedure kept them: the date went as
    // "mm/dd/yyyy hh:mm:ss AM/PM" text (anything else is refused) of the server's time.
    QCOMPARE(one(QStringLiteral(
                 "SELECT concat_ws('|', btrim(idnum), btrim(hospnum), btrim(dietid), "
                 "to_char(dietdate, 'YYYY-MM-DD HH24:MI:SS'), remarks, postedby, coalesce(extrameal, ''), "
                 "coalesce(counceling, '')) FROM station.tbnursediethistory")),
             QStringLiteral("CD-1|HCD1|D2|2024-03-05 14:07:09|no soy|") + kValidatedName + QLatin1Char('|') +
                 extraMeal + QLatin1Char('|') + counceling);
    // CD-1 starts with null remarks, which the audit shows as nothing after "OLDREMARKS:". The
    // single row also proves that the save logged once.
    QCOMPARE(stationLogs(),
             QStringList{QStringLiteral("CD-1|OLDDIET:REGULAR OLDREMARKS: NEWDIET:LOW SALT NEWREMARKS:no soy|N02|DRA")});
}

// The audit insert fails after the nurse has picked and typed. The diet, its history and the chart
// must be as before, while the dialog keeps the entry so that it can be saved again.
void tst_ChartDialogs::failedDietAuditRollsBackAndKeepsTheEntry()
{
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    // Broken only after the chart is open, so the failure belongs to the save.
    breakStationLog();
    MessageRecorder messages;
    pickDiet(QStringLiteral("D2"));
    const bool ran = clickAndRun<frmPostDiet>(chart->cmdNextPatient[3], [&](frmPostDiet *d) {
        d->cmdSearchDiet->click();
        d->txtRemarks->setFocus();
        // Moves behind the remarks filled in by the search, so that ", warm" is added to "no soy"
        // and not put before it.
        d->txtRemarks->moveCursor(QTextCursor::End);
        testing::type(d->txtRemarks, QStringLiteral(", warm"));
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->Command1[0]->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtNewDiet->text(), QStringLiteral("LOW SALT"));
        QCOMPARE(d->txtDietCode->text(), QStringLiteral("D2"));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("no soy, warm"));
    });
    QVERIFY(ran);
    // One message means that the failure was reported and no success message came with it.
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("log refused for the test")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    // D1 here and the empty history below show that the diet change and the audit stand or fall
    // together.
    QCOMPARE(one(QStringLiteral("SELECT dietid FROM patient_data.tbpatient2 WHERE idnum = 'CD-1'")),
             QStringLiteral("D1"));
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnursediethistory")), 0);
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("REGULAR"));
}

// Takes one dialog through an empty save, a search by key, a cancelled search and a refused
// validation to a good save, so each step starts from what the last one left in the boxes.
void tst_ChartDialogs::dietSearchFillsTheBoxesOrChangesNothing()
{
    // No diet row at all: nothing to post until a diet is picked.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatient2 WHERE idnum = 'CD-2'"));
    frmFinal *chart = openChart(QStringLiteral("HCD2"), QStringLiteral("CD-2"));
    QVERIFY(chart);
    MessageRecorder messages;
    const bool ran = clickAndRun<frmPostDiet>(chart->cmdNextPatient[3], [&](frmPostDiet *d) {
        QCOMPARE(d->txtDietCode->text(), QString());
        // Save without a diet opens the whole diet list instead of saving.
        pickDiet(QString());
        d->Command1[0]->click();
        QCOMPARE(g_searches, 1);
        // The list is ordered by diet name, not by code: LOW SALT, REGULAR, SOFT DIET. The extra
        // parentheses keep the commas within the braces from being read as further arguments of
        // the macro.
        QCOMPARE(g_offered, (QStringList{QStringLiteral("D2 - LOW SALT"), QStringLiteral("D1 - REGULAR"),
                                         QStringLiteral("D3 - SOFT DIET")}));
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtNewDiet->text(), QString());

        // Typed remarks give way to the picked diet's own.
        testing::type(d->txtRemarks, QStringLiteral("typed"));
        // Takes the place of the cancelling chooser, so the next search has a result.
        pickDiet(QStringLiteral("D3"));
        d->txtNewDiet->setFocus();
        // Return in the diet box starts the same search as the button does.
        QTest::keyClick(d->txtNewDiet, Qt::Key_Return);
        QCOMPARE(d->txtNewDiet->text(), QStringLiteral("SOFT DIET"));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("mashed, no nuts"));

        // A cancelled search changes nothing.
        d->txtRemarks->moveCursor(QTextCursor::End);
        testing::type(d->txtRemarks, QStringLiteral(" (typed)"));
        pickDiet(QString());
        d->cmdSearchDiet->click();
        QCOMPARE(d->txtNewDiet->text(), QStringLiteral("SOFT DIET"));
        QCOMPARE(d->txtDietCode->text(), QStringLiteral("D3"));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("mashed, no nuts (typed)"));

        // A refused validation writes nothing and keeps the window.
        validateAs(QString(), QString());
        d->Command1[0]->click();
        QVERIFY(d->isVisible());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnursediethistory")), 0);

        // The same window with the same entry now gets a valid user, which shows that the refusal
        // left it fit to save.
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->Command1[0]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Successfully updated patient's diet.")});
    // The admission's row is made by the posting.
    QCOMPARE(one(QStringLiteral("SELECT dietid || '|' || dietremarks FROM patient_data.tbpatient2 WHERE idnum = 'CD-2'")),
             QStringLiteral("D3|mashed, no nuts (typed)"));
    // The chart opened without a diet, so this text can only have come from the posting.
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("SOFT DIET"));
}

// Follows an apostrophe along three ways: one already in the database is shown as it is, a typed
// one is dropped, and on saving the history gets a backquote while the audit keeps the apostrophe.
void tst_ChartDialogs::remarksGoWithBackquotesAndTheAuditKeepsApostrophes()
{
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET dietremarks = 'mother''s request' "
                                   "WHERE idnum = 'CD-1'"));
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    const bool ran = clickAndRun<frmPostDiet>(chart->cmdNextPatient[3], [&](frmPostDiet *d) {
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("mother's request"));
        // An apostrophe typed anywhere in the window is dropped.
        d->txtRemarks->setFocus();
        d->txtRemarks->moveCursor(QTextCursor::End);
        // Typed key by key, because the dropping is done on keys: " n'ow" arrives as " now".
        testing::type(d->txtRemarks, QStringLiteral(" n'ow"));
        QCOMPARE(d->txtRemarks->toPlainText(), QStringLiteral("mother's request now"));
        testing::click(d->chkCouncel);
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->Command1[0]->click();
    });
    QVERIFY(ran);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Successfully updated patient's diet.")});
    // No new pick: the current diet again, the remarks with a backquote.
    QCOMPARE(one(QStringLiteral("SELECT dietid || '|' || remarks || '|' || counceling FROM station.tbnursediethistory")),
             QStringLiteral("D1|mother`s request now|Y"));
    // No search was made, so NEWDIET stays empty although the posting itself went out with the
    // current code D1.
    QCOMPARE(stationLogs(), QStringList{QStringLiteral(
                                "CD-1|OLDDIET:REGULAR OLDREMARKS:mother's request NEWDIET: NEWREMARKS:mother's request now"
                                "|N02|DRA")});
    // The chart reads its diet box back from the database.
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("REGULAR"));
}

// ---------------------------------------------------------------------------
// Height and weight

void tst_ChartDialogs::heightAndWeightAreSavedAndShownInTheHeader()
{
    // The header must show the values that init stored, so the later change to 51 and 3.4 is seen
    // to come from the dialog.
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    QCOMPARE(chart->txtHt->text(), QStringLiteral("50"));
    QCOMPARE(chart->txtWt->text(), QStringLiteral("3.2"));
    MessageRecorder messages;
    const bool ran = clickAndRun<frmHtWt>(chart->cmdNextPatient[0], [&](frmHtWt *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Height and Weight Entry"));
        // Index 1 of the box array is the height and index 0 the weight; swapping them would swap
        // the stored columns.
        QCOMPARE(d->txtHeight[1]->text(), QStringLiteral("50"));
        QCOMPARE(d->txtHeight[0]->text(), QStringLiteral("3.2"));
        d->txtHeight[1]->clear();
        testing::type(d->txtHeight[1], QStringLiteral("51"));
        d->txtHeight[0]->clear();
        testing::type(d->txtHeight[0], QStringLiteral("3.4"));
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->cmdOption[0]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Height and Weight was succesfully updated.")});
    QCOMPARE(one(QStringLiteral("SELECT height || '|' || weight FROM patient_data.tbpatienthistory WHERE idnum = 'CD-1'")),
             QStringLiteral("51|3.4"));
    // The old values in the audit are those the dialog opened with, the new ones those typed: 50
    // to 51 and 3.2 to 3.4.
    QCOMPARE(stationLogs(), QStringList{QStringLiteral("CD-1|OLDH:50 OLDW:3.2 NEWH:51 NEWW:3.4|N02|DRA")});
    QCOMPARE(chart->txtHt->text(), QStringLiteral("51"));
    QCOMPARE(chart->txtWt->text(), QStringLiteral("3.4"));
    // F5 loads the header again from the database.
    chart->txtHt->clear();
    chart->txtWt->clear();
    QVERIFY(chart::ChartKeyDown(*chart, Qt::Key_F5));
    // The reload runs from the timer as the first load did, so the boxes are read only after it
    // has stopped.
    QVERIFY(waitFor([chart] { return !chart->Timer1->isActive(); }));
    QCOMPARE(chart->txtHt->text(), QStringLiteral("51"));
    QCOMPARE(chart->txtWt->text(), QStringLiteral("3.4"));
}

void tst_ChartDialogs::heightAndWeightTakeOnlyNumericKeys_data()
{
    // Each row gives the keys pressed and the text that must remain: digits, the point and the
    // slash pass, while letters and apostrophes are dropped without stopping what follows, so 3'2
    // becomes 32.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("decimals") << "3.25" << "3.25";
    QTest::newRow("one decimal") << "48.5" << "48.5";
    QTest::newRow("a slash") << "1/2" << "1/2";
    QTest::newRow("letters") << "3kg" << "3";
    QTest::newRow("an apostrophe") << "3'2" << "32";
    // The box holds six characters, so the 7 is not taken.
    QTest::newRow("a seventh character") << "1234567" << "123456";
}

void tst_ChartDialogs::heightAndWeightTakeOnlyNumericKeys()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    const bool ran = clickAndRun<frmHtWt>(chart->cmdNextPatient[0], [&](frmHtWt *d) {
        // Height and weight must filter alike, so both boxes get the same keys, starting empty.
        for (QLineEdit *box : d->txtHeight) {
            box->clear();
            box->setFocus();
            testing::type(box, typed);
            QCOMPARE(box->text(), shown);
        }
        // Leaves without saving; that no audit row exists and the header still shows 50 is checked
        // below.
        d->cmdOption[1]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    QCOMPARE(stationLogs(), QStringList());
    QCOMPARE(chart->txtHt->text(), QStringLiteral("50"));
}

void tst_ChartDialogs::failedHeightAndWeightAuditChangesNothing()
{
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    breakStationLog();
    MessageRecorder messages;
    const bool ran = clickAndRun<frmHtWt>(chart->cmdNextPatient[0], [&](frmHtWt *d) {
        // Set directly, as the key filter is not the matter here.
        d->txtHeight[1]->setText(QStringLiteral("51"));
        d->txtHeight[0]->setText(QStringLiteral("3.4"));
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->cmdOption[0]->click();
        QVERIFY(d->isVisible());
        QCOMPARE(d->txtHeight[1]->text(), QStringLiteral("51"));
        QCOMPARE(d->txtHeight[0]->text(), QStringLiteral("3.4"));
        // A cancelled validation writes nothing either.
        repairStationLog();
        // The log accepts rows again by now, so only the cancelled validation can be what stops
        // this save.
        validateAs(QString(), QString());
        d->cmdOption[0]->click();
        QVERIFY(d->isVisible());
    });
    QVERIFY(ran);
    // The one message is the refused audit; cancelling the validation adds none.
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("log refused for the test")));
    QCOMPARE(one(QStringLiteral("SELECT height || '|' || weight FROM patient_data.tbpatienthistory WHERE idnum = 'CD-1'")),
             QStringLiteral("50|3.2"));
    QCOMPARE(stationLogs(), QStringList());
    QCOMPARE(chart->txtHt->text(), QStringLiteral("50"));
    QCOMPARE(chart->txtWt->text(), QStringLiteral("3.2"));
}

// ---------------------------------------------------------------------------
// Precautions

void tst_ChartDialogs::precautionsAreSavedInTheRightHistory_data()
{
    // Gives the id to open, the history table that must receive the text and the one that must
    // stay without a row for that id.
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("other");
    QTest::newRow("out-patient") << "12345B" << "tboutpatienthistory" << "tbpatienthistory";
    QTest::newRow("in-patient") << "12345" << "tbpatienthistory" << "tboutpatienthistory";
}

void tst_ChartDialogs::precautionsAreSavedInTheRightHistory()
{
    QFETCH(QString, idNum);
    QFETCH(QString, table);
    QFETCH(QString, other);
    // Neither admission has a history row yet: the save makes it.
    frmFinal *chart = openChart(QStringLiteral("HCD1"), idNum);
    QVERIFY(chart);
    QCOMPARE(chart->txtId->text(), idNum);
    MessageRecorder messages;
    // The apostrophe and the semicolon must reach both the history and the audit unchanged, unlike
    // the diet remarks, where the history gets a backquote.
    const QString text = QStringLiteral("CONTACT ISOLATION; mother's MRSA screen pending");
    const bool ran = clickAndRun<frmPrecautions>(chart->cmdPrecautions, [&](frmPrecautions *d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Precautions Entry"));
        QCOMPARE(d->txtPrecautions->toPlainText(), QString());
        // The same button serves twice: the first click turns the read-only window to editing, the
        // second saves.
        d->cmdBtn[1]->click();
        d->txtPrecautions->setPlainText(text);
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        d->cmdBtn[1]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    // The order matters: the question comes before anything is written, the notice after it. No
    // answer is queued for the question, and the recorder's own lets the save go on.
    QCOMPARE(messages.texts(),
             (QStringList{QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                          QStringLiteral("Successfully updated precautions for the patient.")}));
    QCOMPARE(messages.messages().first().title, QStringLiteral("Confirmation"));
    // The table name is put into the SQL text because a placeholder can't stand for a name; the id
    // goes as a value.
    QCOMPARE(one(QStringLiteral("SELECT precautions FROM patient_data.%1 WHERE idnum = ?").arg(table), {idNum}), text);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM patient_data.%1 WHERE idnum = ?").arg(other), {idNum}), 0);
    QCOMPARE(stationLogs(), QStringList{idNum + QStringLiteral("|UPDATE PRECAUTIONS: ") + text +
                                        QStringLiteral("|N02|DRA")});
    // Text is now stored, so the chart's precautions button blinks without the chart being opened
    // again.
    QVERIFY(chart->tmrBlinkPrecautions->isActive());
}

void tst_ChartDialogs::precautionsOpenReadOnlyAndNoKeepsEditing()
{
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET precautions = 'FALL RISK' "
                                   "WHERE idnum = 'CD-1'"));
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // One No is queued for each of the two save clicks below.
    messages.answer(core::vbNo);
    messages.answer(core::vbNo);
    const bool ran = clickAndRun<frmPrecautions>(chart->cmdPrecautions, [&](frmPrecautions *d) {
        QCOMPARE(d->txtPrecautions->toPlainText(), QStringLiteral("FALL RISK"));
        QVERIFY(d->txtPrecautions->isReadOnly());
        QCOMPARE(d->cmdBtn[1]->text(), QStringLiteral("Edit"));
        QCOMPARE(d->cmdBtn[0]->text(), QStringLiteral("Close"));
        d->cmdBtn[1]->click();
        QVERIFY(!d->txtPrecautions->isReadOnly());
        QCOMPARE(d->cmdBtn[1]->text(), QStringLiteral("Save"));
        d->txtPrecautions->setPlainText(QStringLiteral("NONE"));
        d->cmdBtn[1]->click();
        QVERIFY(d->isVisible());
        QVERIFY(!d->txtPrecautions->isReadOnly());
        QCOMPARE(d->cmdBtn[1]->text(), QStringLiteral("Save"));
        d->cmdBtn[1]->click();  // asks again
        // Close after a change writes nothing.
        d->cmdBtn[0]->click();
        QVERIFY(!d->isVisible());
    });
    QVERIFY(ran);
    // Two questions and nothing else: neither No led on to a success or error message.
    QCOMPARE(messages.count(), 2);
    QCOMPARE(one(QStringLiteral("SELECT precautions FROM patient_data.tbpatienthistory WHERE idnum = 'CD-1'")),
             QStringLiteral("FALL RISK"));
    QCOMPARE(stationLogs(), QStringList());
}

void tst_ChartDialogs::longAndEmptiedPrecautionsAndTheBlink()
{
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    QVERIFY(!chart->tmrBlinkPrecautions->isActive());
    QString text;
    // One piece has 37 characters, so 108 of them give 3996 and the loop adds a 109th to reach
    // 4033. Cut to 4000, the text ends in "Don'", with an apostrophe as its very last character.
    while (text.size() < 4000)
        text += QStringLiteral("Don't feed; baby's 'NPO' until 6 AM. ");
    text.truncate(4000);
    MessageRecorder messages;
    // Opens the dialog anew, replaces the whole text and saves. The result tells only whether the
    // dialog opened, so what was stored is checked by the caller.
    auto save = [&](const QString &value) {
        return clickAndRun<frmPrecautions>(chart->cmdPrecautions, [&](frmPrecautions *d) {
            d->cmdBtn[1]->click();
            d->txtPrecautions->selectAll();
            // Deletes by key as a nurse would; with an empty value the box simply stays empty for
            // the save.
            QTest::keyClick(d->txtPrecautions, Qt::Key_Delete);
            if (!value.isEmpty())
                d->txtPrecautions->insertPlainText(value);
            validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
            d->cmdBtn[1]->click();
            QVERIFY(!d->isVisible());
        });
    };
    QVERIFY(save(text));
    QCOMPARE(one(QStringLiteral("SELECT precautions FROM patient_data.tbpatienthistory WHERE idnum = 'CD-1'")), text);
    QVERIFY(chart->tmrBlinkPrecautions->isActive());

    QVERIFY(save(QString()));
    // Emptied precautions are kept as an empty string, not as null; the coalesce makes a null show
    // up as "<null>" and fail the comparison.
    QCOMPARE(one(QStringLiteral("SELECT coalesce(precautions, '<null>') FROM patient_data.tbpatienthistory "
                                "WHERE idnum = 'CD-1'")),
             QString());
    QVERIFY(!chart->tmrBlinkPrecautions->isActive());
    // Stopping the timer is not enough: if it stopped in mid-blink, the button would keep the
    // blink colour, so the default colour is checked too.
    QCOMPARE(chart->cmdPrecautions->palette().color(QPalette::Button), QPalette().color(QPalette::Button));
    // The other values of the history row stay.
    QCOMPARE(one(QStringLiteral("SELECT height FROM patient_data.tbpatienthistory WHERE idnum = 'CD-1'")),
             QStringLiteral("50"));
}

// ---------------------------------------------------------------------------
// Escape

// The three dialogs have no close box: Escape in a box just typed into leaves
// the dialog open with the typing; their own Close still leaves.
void tst_ChartDialogs::escapeLeavesTheDialogsOpenWithWhatWasTyped()
{
    frmFinal *chart = openChart(QStringLiteral("HCD1"), QStringLiteral("CD-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // The lambdas carry their findings out in these three, and they are checked after each dialog
    // has closed. Each lambda sets all three again, and the QVERIFY around clickAndRun makes sure
    // that it ran, so no value is left from the dialog before.
    bool open = false, closed = true;
    QString kept;
    QVERIFY(clickAndRun<frmPostDiet>(chart->cmdNextPatient[3], [&](frmPostDiet *d) {
        testing::type(d->txtRemarks, QStringLiteral("no milk"));
        // A QDialog rejects itself on Escape by default, which would throw away the typing.
        QTest::keyClick(d->txtRemarks, Qt::Key_Escape);
        open = d->isVisible();
        kept = d->txtRemarks->toPlainText();
        d->Command1[1]->click();
        closed = !d->isVisible();
    }));
    QVERIFY(open);
    QCOMPARE(kept, QStringLiteral("no milk"));
    QVERIFY(closed);

    QVERIFY(clickAndRun<frmHtWt>(chart->cmdNextPatient[0], [&](frmHtWt *d) {
        d->txtHeight[1]->clear();
        testing::type(d->txtHeight[1], QStringLiteral("52"));
        QTest::keyClick(d->txtHeight[1], Qt::Key_Escape);
        // Sent to the dialog itself as well, so the key is tested without an edit box receiving it
        // first.
        QTest::keyClick(d, Qt::Key_Escape);
        open = d->isVisible();
        kept = d->txtHeight[1]->text();
        d->cmdOption[1]->click();
        closed = !d->isVisible();
    }));
    QVERIFY(open);
    QCOMPARE(kept, QStringLiteral("52"));
    QVERIFY(closed);

    QVERIFY(clickAndRun<frmPrecautions>(chart->cmdPrecautions, [&](frmPrecautions *d) {
        d->cmdBtn[1]->click();  // Edit
        testing::type(d->txtPrecautions, QStringLiteral("baby's crib rails up"));
        QTest::keyClick(d->txtPrecautions, Qt::Key_Escape);
        open = d->isVisible();
        kept = d->txtPrecautions->toPlainText();
        d->cmdBtn[0]->click();  // Close
        closed = !d->isVisible();
    }));
    QVERIFY(open);
    QCOMPARE(kept, QStringLiteral("baby's crib rails up"));  // the apostrophe still goes through
    QVERIFY(closed);
    // None of the three dialogs was saved, so closing them must not have left an audit row.
    QCOMPARE(stationLogs(), QStringList());
}

// Supplies a main with a QApplication, which the widgets need. The include after it brings in the
// moc output for the class, because its Q_OBJECT stands in a .cpp and not in a header.
QTEST_MAIN(tst_ChartDialogs)
#include "tst_chartdialogs.moc"
