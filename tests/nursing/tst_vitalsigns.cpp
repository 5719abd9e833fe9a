// The chart's vital signs tab against the real server: the list of the
// request service, the key filter and Enter checks, a new set saved under a
// validated user with its marker, corrections and deletions with their
// station-log rows, and the vital-signs report.

#include "NursingTestTools.h"
#include "support/NurseActions.h"
#include "chart/Registrations.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/Registrations.h"
#include "nursing/VitalSigns.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTest>

using core::Db;
using nursing::VitalSigns;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::validateAs;
using testing::waitFor;

namespace {

// Fixtures are written and stored rows are read back through this connection, not through the
// tab's widgets, so a check sees what the table holds and not what the screen shows.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Must run before openTab(), because the tab is expected to show or hide its buttons by these
// settings when it opens. The old rows are deleted first, so exactly one settings row is left.
void setSettings(bool allowEdit, bool allowIncomplete, bool byAuthor)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    // The three values are bound by position: edit and delete allowed, incomplete sets allowed,
    // edit by author only. Swapping two of them would still run, as all three are booleans.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (alloweditdeletevitalsigns, vsallowinc, "
                                   "editvsbyauthor) VALUES (?, ?, ?)"),
                    {allowEdit, allowIncomplete, byAuthor});
    // The program works from its loaded settings, so a changed row has no effect on the next chart
    // until it is loaded again.
    modSettings::LoadSettings();
}

// Harmless when no chart is open, since Loaded() is then null. It leaves no chart behind for the
// next test, whose openTab() asks Loaded() for the current one.
void closeChart()
{
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    // Qt holds back deleteLater() deletions until control returns to the event loop, and plain
    // event processing does not run them. Sending the DeferredDelete events here destroys the
    // waiting objects now instead of in the middle of the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(5);
}

// Opens the chart on the vital signs tab as the patient list does.
VitalSigns *openTab(const QString &hosp = QStringLiteral("HV1"), const QString &id = QStringLiteral("V-1"))
{
    // The ID and the reload flag are set before OpenChart(), so that they are already in place
    // when the chart starts to load its tab.
    core::CurrentIDNum = id;
    core::Reload.ReloadVitalSigns = true;
    core::OpenChart(hosp, id, 3);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    // The header is loaded from a timer, so the chart counts as ready once Timer1 has stopped.
    // Running out of time only prints a warning; the test goes on and its own checks decide.
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    // Key and focus checks need the chart to be the active window, as Qt gives the keyboard focus
    // only to widgets of that window.
    chart->activateWindow();
    // The tab goes away with its chart, so a test must not use the returned pointer after
    // closeChart().
    return VitalSigns::For(*chart);
}

// Writes a set straight into the table, past the checks of Save, so a test can store values the
// tab might refuse. Temperature 36.9, pulse 140, respiratory rate 40 and oxygen 98 are fixed here,
// and editTakesTheRowIntoTheEntry() expects exactly these. The parameters end with protocolNumber
// and then protocol, while the SQL takes protocol first; the value list below puts them in the
// order of the columns.
qlonglong insertSet(qlonglong transNum, const QString &idNum, const QString &when, const QString &bp,
                    const QString &user, const QString &protocolNumber, const QString &protocol = QString())
{
    return admin()
        .Open(QStringLiteral("INSERT INTO station.tbnursevitalsigns (transnum, idnum, transdate, bp, temperature, "
                             "pulserate, resprate, ninitial, o2sat, protocol, procitemid) "
                             "VALUES (?, ?, ?::timestamp, ?, '36.9', '140', '40', ?, '98', ?, ?) RETURNING transnum"),
              {transNum, idNum, when, bp, user, protocol, protocolNumber})
        .value(QStringLiteral("transnum"))
        .toLongLong();
}

// Reads the first column of the first row, so the statement must give back at least one row. A
// count(*) without grouping does so even when nothing matches.
int count(const QString &sql, const QVariantList &values = {})
{
    return admin().Open(sql, values).Fields(0).value().toInt();
}

// Counts the sets of all admissions. The tests can expect exact numbers only because init()
// empties the table.
int setCount()
{
    return count(QStringLiteral("SELECT count(*) FROM station.tbnursevitalsigns"));
}

// The pattern matches both the "UPDATE VITAL SIGNS" and the "DELETE VITAL SIGNS" remarks. init()
// does not clear the station log, so a test that causes such a row has to delete it at its end, or
// a later check for zero would count it.
int logCount()
{
    return count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks LIKE '%VITAL SIGNS%'"));
}


// The values come in the order systolic, diastolic, temperature, pulse, respiratory rate, oxygen.
// The protocol is the index in the combo box, one less than the stored number: index 1 is "Every
// Hour", stored as 2. An index of -1 leaves no protocol chosen.
void fill(VitalSigns *t, const QStringList &values, int protocol)
{
    QLineEdit *boxes[] = {t->txtBloodPressure[0], t->txtBloodPressure[1], t->txtTemperature, t->txtPulserate,
                          t->txtRespiratoryrate, t->txtO2Sat};
    // value(i) gives an empty string past the end of the list, so a short list empties the
    // remaining boxes instead of stopping the test.
    for (int i = 0; i < 6; ++i)
        boxes[i]->setText(values.value(i));
    t->cmbProfile->setCurrentIndex(protocol);
}

// Returns the texts in the same order as fill() takes them, so a test can compare the result
// directly with the list it filled in.
QStringList boxTexts(VitalSigns *t)
{
    return {t->txtBloodPressure[0]->text(), t->txtBloodPressure[1]->text(), t->txtTemperature->text(),
            t->txtPulserate->text(), t->txtRespiratoryrate->text(), t->txtO2Sat->text()};
}

// Makes the next insert into a table fail.
void breakTable(const QString &table)
{
    // The text raised here is what the failure tests look for in the message shown to the user, so
    // the two must stay the same. CREATE OR REPLACE lets a test call this again while the function
    // still exists from an earlier one.
    admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN RAISE EXCEPTION 'insert refused for the test'; END$$"));
    // Only inserts are refused. The update or delete of a set still succeeds, and the failure
    // comes at the marker or log row that goes with it, which is the case where the whole step has
    // to be undone. The table name is joined into the text because SQL does not accept a bound
    // parameter in place of a name.
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE INSERT ON ") + table +
                    QStringLiteral(" FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
}

// IF EXISTS lets this run whether or not a table was broken. It knows just the two tables the
// tests break; a test that breaks another one needs a line here too, or its trigger would stay for
// the following tests. The function itself remains, which does nothing without a trigger.
void repairTables()
{
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnursemonitormarker"));
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbstationlogs"));
}

// The sets start at row 1 with the newest, and the row after the last set is empty. Edit and
// Delete work on the row made current here.
void selectRow(VitalSigns *t, int row)
{
    t->grid->setRow(row);
}

// Set 57 of the admission, taken into the entry by Edit, its systolic changed to 130.
VitalSigns *correctSet57()
{
    // The set is inserted before the chart opens, so that it is in the list when the tab loads. As
    // the only set of the admission it stands in row 1.
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    VitalSigns *t = openTab();
    if (!t)
        return nullptr;
    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    // The box now differs from the stored 110, so a test can tell a kept entry (130) from one that
    // was reloaded from the table.
    t->txtBloodPressure[0]->setText(QStringLiteral("130"));
    return t;
}

} // namespace

// Qt Test runs initTestCase() once, and init() and cleanup() around each data row of each test. A
// slot whose name ends in _data supplies the rows of the slot with the same name before that
// ending.
class tst_VitalSigns : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void listShowsTheSetsNewestFirst_data();
    void listShowsTheSetsNewestFirst();
    void editTakesTheRowIntoTheEntry_data();
    void editTakesTheRowIntoTheEntry();
    void keyFilterKeepsOnlyNumbers();
    void enterChecks_data();
    void enterChecks();
    void saveRefusesBadInput_data();
    void saveRefusesBadInput();
    void newSetIsSavedUnderTheValidatedUser();
    void badInputInEveryBox_data();
    void badInputInEveryBox();
    void failedMarkerWritesNothing();
    void correctionUpdatesInPlaceWithItsLog();
    void correctionWithFailedLogChangesNothing();
    void correctionOfASetDeletedElsewhere();
    void deletionByAuthor();
    void deleteNeverTouchesAnotherAdmission();
    void concurrentSetsGetDistinctNumbers();
    void validationGivenUpWritesNothing();
    void cancelAnsweredNoKeepsTheCorrection();
    void printShowsTheReport();
    void springForwardSetIsPutBackAsTaken();
};

// Runs once for the whole class. The employees and the registration stay for all tests, while the
// sets, the markers and the settings are renewed by init().
void tst_VitalSigns::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("V"));
    // The tab has to be registered before the first chart is opened, as the tests get it from the
    // chart through VitalSigns::For().
    nursing::RegisterVitalSigns();
    // A second nurse of the station, who validates while N01 is signed on.
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station) "
        "VALUES ('N02', 'tvnurse2', 'SISON', 'RAFAEL', 'DIZON', 'RDS', 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                   "VALUES ('N02', 'DRAV'), ('N02', 'DRA')"));
    // The tests pass this same code to validateAs() for N02. With N01 signed on and N02
    // validating, a stored N02 shows that the validated user was recorded and not the signed-on
    // one.
    admin().Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf789')"));
}

// Triggers go first, so that a test never starts with a table that refuses inserts. The default
// settings allow edit and delete, refuse incomplete sets and let any validated user make changes;
// a test that needs others calls setSettings() again before openTab().
void tst_VitalSigns::init()
{
    repairTables();
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursevitalsigns"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursemonitormarker"));
    setSettings(true, false, false);
}

// Qt Test calls this after a failed check too, when the test function has returned early. A broken
// table or an open chart is therefore cleared away in that case as well.
void tst_VitalSigns::cleanup()
{
    closeChart();
    repairTables();
}

void tst_VitalSigns::listShowsTheSetsNewestFirst_data()
{
    QTest::addColumn<bool>("allowEdit");
    QTest::newRow("edit and delete allowed") << true;
    QTest::newRow("edit and delete not allowed") << false;
}

// The sets go in out of time order: 11 at 08:15, 12 at 23:45, 13 at 12:00. The list must show 12,
// 13, 11, which matches neither the numbers nor the order of insertion. Set 14 is the latest of
// all but belongs to V-2, so it must not appear.
void tst_VitalSigns::listShowsTheSetsNewestFirst()
{
    QFETCH(bool, allowEdit);
    setSettings(allowEdit, false, false);
    insertSet(11, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("90/60"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    insertSet(12, QStringLiteral("V-1"), QStringLiteral("2024-03-04 23:45"), QStringLiteral("100/70"),
              QStringLiteral("X99"), QStringLiteral("2"), QStringLiteral("Every Hour"));
    insertSet(13, QStringLiteral("V-1"), QStringLiteral("2024-03-04 12:00"), QStringLiteral("95/65"),
              QStringLiteral("N01"), QStringLiteral("3"), QStringLiteral("Every 2 hours"));
    insertSet(14, QStringLiteral("V-2"), QStringLiteral("2024-03-05 12:00"), QStringLiteral("80/50"),
              QStringLiteral("N01"), QStringLiteral("3"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    ui::FlexGrid *g = t->grid;
    QCOMPARE(g->objectName(), QStringLiteral("mshflexProcessed(3)"));
    QCOMPARE(g->Cols(), 14);
    // Five rows are the heading, the three sets of V-1 and the empty row at the end.
    QCOMPARE(g->Rows(), 5);
    QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("03/04/2024 11:45:00 PM"));
    QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("03/04/2024 12:00:00 PM"));
    QCOMPARE(g->TextMatrix(3, 1), QStringLiteral("03/04/2024 08:15:00 AM"));
    QCOMPARE(g->TextMatrix(1, 2), QStringLiteral("100/70"));
    // Nobody of that ID: the ID itself; a known recorder by name.
    QCOMPARE(g->TextMatrix(1, 7), QStringLiteral("X99"));
    QCOMPARE(g->TextMatrix(3, 7), QStringLiteral("REYES, ANA"));
    QCOMPARE(g->TextMatrix(3, 9), QStringLiteral("Once Every Shift"));
    // Column 12 is the time of the set plus the interval of its protocol. Once Every Shift adds
    // eight hours, 08:15 AM to 04:15 PM. Every Hour takes 11:45 PM to 12:45 AM, so the date has to
    // move on to 03/05 as well.
    QCOMPARE(g->TextMatrix(3, 12), QStringLiteral("03/04/2024 04:15:00 PM"));
    QCOMPARE(g->TextMatrix(1, 12), QStringLiteral("03/05/2024 12:45:00 AM"));
    for (int c = 1; c < 14; ++c)
        QCOMPARE(g->TextMatrix(4, c), QString());
    // The transaction number is in the list only when edit and delete are allowed; otherwise the
    // column stays empty.
    QCOMPARE(g->TextMatrix(1, 13), allowEdit ? QStringLiteral("12") : QString());
    QCOMPARE(g->TextMatrix(3, 13), allowEdit ? QStringLiteral("11") : QString());
    // isVisible() is true only when all parent widgets are shown too, so the true case also proves
    // that the vital signs tab is the one in front.
    QCOMPARE(t->cmdEditVitalSigns->isVisible(), allowEdit);
    QCOMPARE(t->cmdDeleteVitalSign->isVisible(), allowEdit);
    QVERIFY(!t->cmdCancelEditVitalSigns->isVisible());
    QVERIFY(!t->cmdPrintVitalSigns->isEnabled());

    // Edit and Delete on the trailing empty row do nothing.
    MessageRecorder messages;
    selectRow(t, 4);
    if (allowEdit)
        testing::click(t->cmdEditVitalSigns);
    // A direct click() also reaches a hidden button, so Delete on the empty row is tried under
    // both settings. It must not even ask its question, as the message count below shows.
    t->cmdDeleteVitalSign->click();
    QVERIFY(t->VitalSignEditTransNum.isEmpty());
    QCOMPARE(messages.count(), 0);
    QCOMPARE(setCount(), 4);
}

void tst_VitalSigns::editTakesTheRowIntoTheEntry_data()
{
    QTest::addColumn<QString>("bp");
    QTest::addColumn<QString>("protocolNumber");
    QTest::addColumn<QString>("systolic");
    QTest::addColumn<QString>("diastolic");
    QTest::addColumn<QString>("protocol");
    QTest::newRow("120/80, protocol 3") << "120/80" << "3" << "120" << "80" << "Every 2 hours";
    // Without a slash the whole value goes to the diastolic box and the systolic box stays empty.
    QTest::newRow("no slash") << "120" << "3" << "" << "120" << "Every 2 hours";
    // A number that matches no protocol, like an empty one in the next row, leaves the combo box
    // without a choice.
    QTest::newRow("protocol 9") << "120/80" << "9" << "120" << "80" << "";
    QTest::newRow("no protocol") << "120/80" << "" << "120" << "80" << "";
}

void tst_VitalSigns::editTakesTheRowIntoTheEntry()
{
    QFETCH(QString, bp);
    QFETCH(QString, protocolNumber);
    QFETCH(QString, systolic);
    QFETCH(QString, diastolic);
    QFETCH(QString, protocol);
    // No protocol text is stored here, so "Every 2 hours" in the combo box can only come from the
    // number 3. The time has 30 seconds to show that Edit does not round to the minute.
    insertSet(21, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15:30"), bp, QStringLiteral("N01"),
              protocolNumber);
    VitalSigns *t = openTab();
    QVERIFY(t);
    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    // The number held here marks the entry as a correction of set 21. While it is set, Cancel
    // takes the place of Edit and Delete.
    QCOMPARE(t->VitalSignEditTransNum, QStringLiteral("21"));
    QVERIFY(t->cmdCancelEditVitalSigns->isVisible());
    QVERIFY(!t->cmdEditVitalSigns->isVisible());
    QVERIFY(!t->cmdDeleteVitalSign->isVisible());
    QCOMPARE(t->txtBloodPressure[0]->text(), systolic);
    QCOMPARE(t->txtBloodPressure[1]->text(), diastolic);
    QCOMPARE(t->cmbProfile->currentText(), protocol);
    QCOMPARE(t->txtTemperature->text(), QStringLiteral("36.9"));
    QCOMPARE(t->txtPulserate->text(), QStringLiteral("140"));
    QCOMPARE(t->txtRespiratoryrate->text(), QStringLiteral("40"));
    QCOMPARE(t->txtO2Sat->text(), QStringLiteral("98"));
    QCOMPARE(t->dtpDate->date(), QDate(2024, 3, 4));
    QCOMPARE(t->dtpTime->time(), QTime(8, 15, 30));
}

// The filter works on key presses, so the boxes are given their start text with setText() and only
// the keys under test are typed.
void tst_VitalSigns::keyFilterKeepsOnlyNumbers()
{
    VitalSigns *t = openTab();
    QVERIFY(t);
    for (QLineEdit *box : {t->txtBloodPressure[0], t->txtBloodPressure[1], t->txtTemperature, t->txtRespiratoryrate,
                           t->txtPulserate, t->txtO2Sat}) {
        // Starting from "1" shows that a refused key neither adds a character nor clears the box.
        // The letter, minus, comma and quote are refused; the slash is let through.
        box->setText(QStringLiteral("1"));
        box->setFocus();
        testing::type(box, QStringLiteral("a-,'"));
        QCOMPARE(box->text(), QStringLiteral("1"));
        testing::type(box, QStringLiteral("/"));
        QCOMPARE(box->text(), QStringLiteral("1/"));
        box->clear();
    }
    // A blood pressure box takes three characters, so the fourth key of "1234" is lost and "123"
    // remains.
    testing::type(t->txtBloodPressure[0], QStringLiteral("1234"));
    QCOMPARE(t->txtBloodPressure[0]->text(), QStringLiteral("123"));
    testing::type(t->txtTemperature, QStringLiteral("37.5"));
    QCOMPARE(t->txtTemperature->text(), QStringLiteral("37.5"));
}

// The rows stand on both sides of each limit: 28 and 42.2 pass as temperatures while 27.9 raises a
// question, and a respiratory rate of 200 passes while 201 is refused. An empty message means that
// Enter moves on without asking.
void tst_VitalSigns::enterChecks_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("systolic");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");  // box text afterwards
    QTest::addColumn<QString>("focus");  // the box with the focus afterwards
    // These are object names, used to find the box and to compare the focus. The index in
    // parentheses is part of the name.
    const QString sys = QStringLiteral("txtBloodPressure(0)");
    const QString dia = QStringLiteral("txtBloodPressure(1)");
    // The refused diastolic keeps its text, and the focus goes back to the systolic box, as either
    // of the two values may be the wrong one.
    QTest::newRow("diastolic above systolic")
        << dia << "80" << "90" << "Invalid entry. Diastolic should not be higher than systolic." << "90" << sys;
    QTest::newRow("diastolic equal to systolic") << dia << "80" << "80" << "" << "80" << "txtTemperature";
    QTest::newRow("temperature 28") << "txtTemperature" << "" << "28" << "" << "28" << "txtRespiratoryrate";
    QTest::newRow("temperature 42.2") << "txtTemperature" << "" << "42.2" << "" << "42.2" << "txtRespiratoryrate";
    QTest::newRow("temperature 27.9, No")
        << "txtTemperature" << "" << "27.9" << "Is this Entry Correct?" << "27.9" << "txtTemperature";
    QTest::newRow("respiratory rate 200") << "txtRespiratoryrate" << "" << "200" << "" << "200" << "txtPulserate";
    // An impossible value clears the box and keeps the focus there, unlike the questions for 27.9
    // and 301, where answering No leaves the text to be corrected.
    QTest::newRow("respiratory rate 201") << "txtRespiratoryrate" << "" << "201"
                                          << "Please enter valid Respiratory Rate Range 0 - 200." << ""
                                          << "txtRespiratoryrate";
    QTest::newRow("oxygen 101") << "txtO2Sat" << "" << "101"
                                << "Please Enter Valid Oxygen Saturation Value Range 0 - 100" << "" << "txtO2Sat";
    QTest::newRow("oxygen empty") << "txtO2Sat" << "" << "" << "" << "" << "dtpVitalSigns(0)";
    QTest::newRow("systolic 301, No") << sys << "" << "301" << "Systolic is too high. Is this entry correct?" << "301"
                                      << sys;
}

void tst_VitalSigns::enterChecks()
{
    QFETCH(QString, box);
    QFETCH(QString, systolic);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, after);
    QFETCH(QString, focus);
    VitalSigns *t = openTab();
    QVERIFY(t);
    frmFinal *chart = frmFinal::Loaded();
    auto *edit = chart->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    // The systolic is set before the box under test. In the row that tests the systolic box
    // itself, the next line then replaces this empty text with 301.
    t->txtBloodPressure[0]->setText(systolic);
    edit->setText(text);
    edit->setFocus();
    MessageRecorder messages;
    // The answer has to be ready before the key is pressed, as the question appears while the key
    // is being handled. Rows without a question leave it unused.
    messages.answer(core::vbNo);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), after);
    // Without a focused widget the next line would read through a null pointer, so this is checked
    // first.
    QVERIFY(chart->focusWidget());
    QCOMPARE(chart->focusWidget()->objectName(), focus);
    QCOMPARE(setCount(), 0);
}

// Each row has one fault, so the message can come only from that check. The systolic of 301 is
// refused outright here, while Enter in the box merely asks about it.
void tst_VitalSigns::saveRefusesBadInput_data()
{
    QTest::addColumn<QStringList>("values");  // systolic, diastolic, temperature, pulse, respiratory, O2
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QString>("message");
    QTest::newRow("no diastolic") << QStringList{"120", "", "37", "140", "40", "98"} << 1
                                  << "Please enter blood pressure.";
    QTest::newRow("systolic 301") << QStringList{"301", "80", "37", "140", "40", "98"} << 1
                                  << "Please verify the Systolic. It must be equal or lesser than 300.";
    QTest::newRow("no protocol") << QStringList{"120", "80", "37", "140", "40", "98"} << -1
                                 << "Please select Monitoring Protocol";
    QTest::newRow("no temperature") << QStringList{"120", "80", "", "140", "40", "98"} << 1
                                    << "Please enter body temperature.";
    QTest::newRow("no respiratory rate") << QStringList{"120", "80", "37", "140", "", "98"} << 1
                                         << "Please enter respiratory rate.";
}

// No user is lined up with validateAs(), because the refusal has to come before Save asks for a
// validated user. The entry must stay as typed, so that only the wrong value needs correcting.
void tst_VitalSigns::saveRefusesBadInput()
{
    QFETCH(QStringList, values);
    QFETCH(int, protocol);
    QFETCH(QString, message);
    VitalSigns *t = openTab();
    QVERIFY(t);
    fill(t, values, protocol);
    MessageRecorder messages;
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(boxTexts(t), values);
    QCOMPARE(t->cmbProfile->currentIndex(), protocol);
    QCOMPARE(setCount(), 0);
}

void tst_VitalSigns::badInputInEveryBox_data()
{
    testing::BadInputCases();
}

// Every value of the sweep typed key by key into every entry box, then
// Save: a set is stored with what the boxes held, or Save refuses with the
// tab's message and the boxes keep what was typed.
void tst_VitalSigns::badInputInEveryBox()
{
    QFETCH(QString, typed);
    VitalSigns *t = openTab();
    QVERIFY(t);
    testing::DialogCloser closer;
    MessageRecorder messages;
    const QList<QLineEdit *> boxes = {t->txtBloodPressure[0], t->txtBloodPressure[1], t->txtTemperature,
                                      t->txtPulserate,        t->txtRespiratoryrate,  t->txtO2Sat};
    // The parent widget holds more than the six line edits, so the sweep can also reach other
    // kinds of entry. Only line edits are emptied first; the others receive the keys on top of
    // what they show.
    for (QWidget *box : testing::TypingBoxes(t->txtTemperature->parentWidget())) {
        box->setFocus();
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->clear();
        testing::TypeKeys(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Read after all typing is done, because the key filter drops characters and the Enter checks
    // can clear a box. What Save has to store or keep is this text and not the typed value.
    QStringList held;
    for (QLineEdit *box : boxes)
        held << box->text();
    // Set up before the click, as the validation takes place while Save is still running. It goes
    // unused when Save refuses the entry earlier.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    // A refusal has to be in the words of the tab. An error text straight from the server means
    // that a value slipped past the checks of Save.
    const QStringList raw = testing::RawServerErrors(messages);
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT bp, temperature, pulserate, resprate, o2sat FROM station.tbnursevitalsigns"));
    // Both outcomes are allowed, but each has its duty: with nothing stored the user must have
    // been told and the boxes must be unchanged; with a set stored there must be exactly one.
    if (row.EOF_()) {
        QVERIFY(!messages.texts().isEmpty());
        for (int i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes.at(i)->text(), held.at(i));
    } else {
        QCOMPARE(row.RecordCount(), 1);
        QCOMPARE(row.text(QStringLiteral("temperature")), held.at(2));
        QCOMPARE(row.text(QStringLiteral("pulserate")), held.at(3));
        QCOMPARE(row.text(QStringLiteral("resprate")), held.at(4));
        QCOMPARE(row.text(QStringLiteral("o2sat")), held.at(5));
    }
}

// Follows one set through the whole path: entry, validation, the stored row, its marker, the
// reloaded list and back into the entry through Edit.
void tst_VitalSigns::newSetIsSavedUnderTheValidatedUser()
{
    VitalSigns *t = openTab();
    QVERIFY(t);
    fill(t, {QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.5"), QStringLiteral("140"),
             QStringLiteral("40"), QStringLiteral("98")},
         1);
    QCOMPARE(t->cmbProfile->currentText(), QStringLiteral("Every Hour"));
    t->dtpDate->setDate(QDate(2024, 3, 4));
    t->dtpTime->setTime(QTime(23, 45, 0));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList());
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT bp, procitemid, protocol, btrim(ninitial) AS ninitial, transdate, temperature, pulserate, resprate, "
        "o2sat, remarks, remarks2 FROM station.tbnursevitalsigns"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.text(QStringLiteral("bp")), QStringLiteral("120/80"));
    // The stored number is the combo index plus one: index 1, "Every Hour", is stored as 2.
    QCOMPARE(row.text(QStringLiteral("procitemid")), QStringLiteral("2"));
    QCOMPARE(row.text(QStringLiteral("protocol")), QStringLiteral("Every Hour"));
    // The statement trims ninitial with btrim, so the comparison does not depend on blanks that
    // pad the column.
    QCOMPARE(row.text(QStringLiteral("ninitial")), QStringLiteral("N02"));
    QCOMPARE(row.value(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(23, 45)));
    QCOMPARE(row.text(QStringLiteral("temperature")), QStringLiteral("37.5"));
    QCOMPARE(row.text(QStringLiteral("pulserate")), QStringLiteral("140"));
    QCOMPARE(row.text(QStringLiteral("resprate")), QStringLiteral("40"));
    QCOMPARE(row.text(QStringLiteral("o2sat")), QStringLiteral("98"));
    QCOMPARE(row.text(QStringLiteral("remarks")), QStringLiteral("DONE"));
    QCOMPARE(row.text(QStringLiteral("remarks2")), QString());
    const core::Recordset marker = admin().Open(QStringLiteral(
        "SELECT status, bp, btrim(userid) AS userid, nextdue - lastdone AS due FROM station.tbnursemonitormarker "
        "WHERE idnum = 'V-1'"));
    // One marker for V-1, carrying the validated user just as the set does. init() emptied the
    // marker table, so it can only come from this save.
    QCOMPARE(marker.RecordCount(), 1);
    QCOMPARE(marker.text(QStringLiteral("status")), QStringLiteral("DONE"));
    QCOMPARE(marker.text(QStringLiteral("userid")), QStringLiteral("N02"));
    // Saved and reloaded: a new entry, the set on top.
    QCOMPARE(t->txtBloodPressure[0]->text(), QString());
    QCOMPARE(t->cmbProfile->currentIndex(), -1);
    QCOMPARE(t->grid->TextMatrix(1, 1), QStringLiteral("03/04/2024 11:45:00 PM"));
    QCOMPARE(t->grid->TextMatrix(1, 7), QStringLiteral("SISON, RAFAEL"));
    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    QCOMPARE(t->dtpDate->date(), QDate(2024, 3, 4));
    QCOMPARE(t->dtpTime->time(), QTime(23, 45, 0));
    // A new set writes no station-log row; just corrections and deletions do.
    QCOMPARE(logCount(), 0);
}

// The set and its marker must be saved together or not at all. The trigger refuses the marker, so
// the count of zero sets shows that an already written set was taken back.
void tst_VitalSigns::failedMarkerWritesNothing()
{
    breakTable(QStringLiteral("station.tbnursemonitormarker"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    const QStringList values{QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.5"),
                             QStringLiteral("140"), QStringLiteral("40"), QStringLiteral("98")};
    fill(t, values, 1);
    t->dtpDate->setDate(QDate(2024, 3, 4));
    t->dtpTime->setTime(QTime(23, 45, 0));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("insert refused for the test")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QCOMPARE(setCount(), 0);
    // Nothing was saved, so the entry with its protocol, date and time has to stay for another
    // try.
    QCOMPARE(boxTexts(t), values);
    QCOMPARE(t->cmbProfile->currentIndex(), 1);
    QCOMPARE(t->dtpDate->date(), QDate(2024, 3, 4));
    QCOMPARE(t->dtpTime->time(), QTime(23, 45, 0));
}

void tst_VitalSigns::correctionUpdatesInPlaceWithItsLog()
{
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    fill(t, {QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.5"), QStringLiteral("140"),
             QStringLiteral("40"), QStringLiteral("98")},
         2);
    // Only the time is changed. The date comes from the set that Edit took over, so the stored
    // time has to be 03/04/2024 08:45.
    t->dtpTime->setTime(QTime(8, 45, 0));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList());
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT transnum, bp, btrim(ninitial) AS ninitial, transdate, procitemid FROM station.tbnursevitalsigns"));
    QCOMPARE(row.RecordCount(), 1);
    // The number is still 57 and there is one row, so the correction changed the set in place and
    // did not add a second one.
    QCOMPARE(row.value(QStringLiteral("transnum")).toLongLong(), 57);
    QCOMPARE(row.text(QStringLiteral("bp")), QStringLiteral("120/80"));
    QCOMPARE(row.text(QStringLiteral("ninitial")), QStringLiteral("N02"));
    QCOMPARE(row.text(QStringLiteral("procitemid")), QStringLiteral("3"));
    QCOMPARE(row.value(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(8, 45)));
    const core::Recordset log = admin().Open(QStringLiteral(
        "SELECT remarks, btrim(userid) AS userid, btrim(stationid) AS stationid, btrim(idnum) AS idnum "
        "FROM station.tbstationlogs WHERE remarks LIKE 'UPDATE VITAL SIGNS:%'"));
    QCOMPARE(log.RecordCount(), 1);
    // The remark holds the new values, separated by semicolons: set number, date and time, blood
    // pressure, temperature, pulse, respiratory rate, oxygen, protocol and protocol number. The
    // time is 08:45 and no longer 08:15.
    QCOMPARE(log.text(QStringLiteral("remarks")),
             QStringLiteral("UPDATE VITAL SIGNS: 57;03/04/2024 08:45:00 AM;120/80;37.5;140;40;98;Every 2 hours;3"));
    QCOMPARE(log.text(QStringLiteral("userid")), QStringLiteral("N02"));
    QCOMPARE(log.text(QStringLiteral("stationid")), QStringLiteral("DRA"));
    QCOMPARE(log.text(QStringLiteral("idnum")), QStringLiteral("V-1"));
    QVERIFY(!t->cmdCancelEditVitalSigns->isVisible());
    QVERIFY(t->VitalSignEditTransNum.isEmpty());
    // init() leaves the station log alone, so the row is removed here for the sake of later tests
    // that expect logCount() to be zero.
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks LIKE '%VITAL SIGNS%'"));
}

void tst_VitalSigns::correctionWithFailedLogChangesNothing()
{
    VitalSigns *t = correctSet57();
    QVERIFY(t);
    // The update of the set is not touched by this trigger. The insert of the log row fails, and
    // the update has to be undone with it.
    breakTable(QStringLiteral("station.tbstationlogs"));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("insert refused for the test")));
    // All the old values are in the condition, so a count of 1 proves in one step that the set
    // still exists, with its old pressure and its old recorder.
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnursevitalsigns WHERE transnum = 57 AND bp = "
                                  "'110/70' AND ninitial = 'N01'")),
             1);
    QVERIFY(t->cmdCancelEditVitalSigns->isVisible());
    QCOMPARE(t->txtBloodPressure[0]->text(), QStringLiteral("130"));
}

void tst_VitalSigns::correctionOfASetDeletedElsewhere()
{
    VitalSigns *t = correctSet57();
    QVERIFY(t);
    // A connection of its own stands for another workstation. The tab is not told of the deletion
    // and still holds the correction of set 57 when Save is clicked.
    auto other = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("other"));
    other->Execute(QStringLiteral("DELETE FROM station.tbnursevitalsigns WHERE transnum = 57"));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("These vital signs were deleted at another workstation and "
                                                          "cannot be corrected. Nothing was saved.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    // An update that finds no row must neither write a log row nor add the set again.
    QCOMPARE(logCount(), 0);
    QCOMPARE(setCount(), 0);
    QVERIFY(t->cmdCancelEditVitalSigns->isVisible());
    QCOMPARE(t->txtBloodPressure[0]->text(), QStringLiteral("130"));
    // Cancel returns to a new entry.
    messages.answer(core::vbYes);
    // The tab was still in the correction with its 130 in the box, so the user leaves it through
    // Cancel, which asks first and receives the Yes set just above.
    testing::click(t->cmdCancelEditVitalSigns);
    QVERIFY(!t->cmdCancelEditVitalSigns->isVisible());
    QVERIFY(t->VitalSignEditTransNum.isEmpty());
    QCOMPARE(t->txtBloodPressure[0]->text(), QString());
}

void tst_VitalSigns::deletionByAuthor()
{
    // With the third setting on, only the recorder of a set may delete it. Set 57 was recorded by
    // N01, so N02 is refused and N01 is let through.
    setSettings(true, false, true);
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    MessageRecorder messages;

    // Another validated user is refused.
    selectRow(t, 1);
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdDeleteVitalSign);
    // Two messages are the question and the refusal. The question comes first and names the values
    // of the set; the user is known only after the validation, so the refusal has to follow it.
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.messages().at(0).text.startsWith(QStringLiteral("Are you sure to delete this patient's vital signs? Click "
                                                          "Yes to  permanently delete this record.\n\n")));
    QVERIFY(messages.messages().at(0).text.contains(QStringLiteral("Blood Pressure: 110/70\n")));
    QVERIFY(messages.messages().at(0).text.endsWith(QStringLiteral("Monitoring Protocol: Once Every Shift\n")));
    QCOMPARE(messages.last().text,
             QStringLiteral("Sorry, only Mr./Ms. REYES, ANA may delete this patient's vital signs."));
    QCOMPARE(setCount(), 1);

    // With the log failing, the set stays.
    breakTable(QStringLiteral("station.tbstationlogs"));
    // Clearing starts the count again for each attempt, so the numbers below do not include the
    // messages of the attempt before.
    messages.clear();
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    // The row is chosen again before each attempt, so the test does not rely on where the previous
    // one left the grid.
    selectRow(t, 1);
    testing::click(t->cmdDeleteVitalSign);
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.last().text.contains(QStringLiteral("insert refused for the test")));
    // The delete itself is allowed by the trigger, which refuses only inserts. One remaining set
    // shows that the delete was undone when its log row failed.
    QCOMPARE(setCount(), 1);
    repairTables();

    // The recorder deletes it.
    messages.clear();
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    selectRow(t, 1);
    testing::click(t->cmdDeleteVitalSign);
    // Only the question is shown this time. The table was repaired above, so the log row can be
    // written along with the deletion.
    QCOMPARE(messages.count(), 1);
    QCOMPARE(setCount(), 0);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE remarks = 'DELETE VITAL SIGNS: 57' "
                                  "AND userid = 'N01' AND stationid = 'DRA'")),
             1);
    // The list was loaded again: only the heading and the empty last row are left.
    QCOMPARE(t->grid->Rows(), 2);
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks LIKE '%VITAL SIGNS%'"));
}

// The list on the screen still shows set 57 as one of V-1 when Delete is clicked. The deletion
// therefore has to match the admission as well as the number; by the number alone it would remove
// the set that now belongs to V-2.
void tst_VitalSigns::deleteNeverTouchesAnotherAdmission()
{
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    // Meanwhile the set is taken away and the number reused by another admission.
    admin().Execute(QStringLiteral("UPDATE station.tbnursevitalsigns SET idnum = 'V-2' WHERE transnum = 57"));
    MessageRecorder messages;
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    selectRow(t, 1);
    testing::click(t->cmdDeleteVitalSign);
    QCOMPARE(setCount(), 1);
    QCOMPARE(logCount(), 0);
}

void tst_VitalSigns::concurrentSetsGetDistinctNumbers()
{
    auto a = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsA"));
    auto b = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsB"));
    // The server function is called directly, without the tab, because two saves have to overlap,
    // which one chart cannot do.
    const QString call = QStringLiteral("SELECT station.nurse_updatevitalsigns(?, '03/04/2024 11:45:00 PM', '120/80', "
                                        "'37', '140', '40', 'N01', '98', 'Every Hour', '2', 'DONE', '') AS n");
    // Both transactions are open before either number is taken, and neither can see the
    // uncommitted row of the other. A number worked out as the highest one plus one would come out
    // the same twice.
    a->BeginTrans();
    b->BeginTrans();
    const qlonglong first = a->Open(call, {QStringLiteral("V-1")}).value(QStringLiteral("n")).toLongLong();
    const qlonglong second = b->Open(call, {QStringLiteral("V-1")}).value(QStringLiteral("n")).toLongLong();
    a->CommitTrans();
    b->CommitTrans();
    QVERIFY(first != second);
    // Two different numbers in the table show that both sets were kept after the commits, not only
    // that the calls returned different values.
    QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT transnum) FROM station.tbnursevitalsigns")), 2);
}

void tst_VitalSigns::validationGivenUpWritesNothing()
{
    VitalSigns *t = openTab();
    QVERIFY(t);
    const QStringList values{QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.5"),
                             QStringLiteral("140"), QStringLiteral("40"), QStringLiteral("98")};
    // Index 0 is a valid protocol, so this complete entry passes the checks of Save and gets as
    // far as the validation.
    fill(t, values, 0);
    MessageRecorder messages;
    // Prepared before the click, as Save does not return until the validation has been given up.
    testing::cancelValidationTwiceThenGiveUp(messages);
    testing::click(t->cmdSaveVitalSign);
    const QString question =
        QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE VITAL SIGNS?");
    // Each cancelled validation asks the same question, so it is recorded twice. The extra
    // parentheses are needed because the comma inside the braces would otherwise be read as one
    // more argument of the macro.
    QCOMPARE(messages.texts(), (QStringList{question, question}));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(setCount(), 0);
    QCOMPARE(boxTexts(t), values);
}

void tst_VitalSigns::cancelAnsweredNoKeepsTheCorrection()
{
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    MessageRecorder messages;
    messages.answer(core::vbNo);
    testing::click(t->cmdCancelEditVitalSigns);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?")});
    // After No the correction goes on unchanged: Cancel is still shown, the number is still 57 and
    // the box still holds 110, the systolic of the stored set.
    QVERIFY(t->cmdCancelEditVitalSigns->isVisible());
    QCOMPARE(t->VitalSignEditTransNum, QStringLiteral("57"));
    QCOMPARE(t->txtBloodPressure[0]->text(), QStringLiteral("110"));
}

void tst_VitalSigns::printShowsTheReport()
{
    insertSet(57, QStringLiteral("V-1"), QStringLiteral("2024-03-04 08:15"), QStringLiteral("110/70"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    // A set of another admission with a pressure that occurs nowhere else, so the text of the PDF
    // shows whether the report keeps to the patient of the chart.
    insertSet(58, QStringLiteral("V-2"), QStringLiteral("2024-03-04 09:15"), QStringLiteral("99/33"),
              QStringLiteral("N01"), QStringLiteral("1"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder messages;
    // Called directly, as the list test above expects the Print button to be disabled.
    t->PrintVitalSigns();
    QCOMPARE(messages.texts(), QStringList());
    frmReportViewer *viewer = nullptr;
    // The viewer is a window of its own and not a child of the chart, so it is looked for among
    // the top-level windows. Hidden ones are passed over, and the title separates this report from
    // others.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == "Vital Signs")
            viewer = v;
    }
    QVERIFY(viewer);
    const auto &values = viewer->report()->parameterValues();
    // The eight parameters are compared by position. The ID is expected twice, as the first and as
    // the fourth.
    const QStringList expected{chart->txtId->text(),  chart->txtPatient->text(), chart->txtDateAdmitted->text(),
                               chart->txtId->text(),  chart->txtPno->text(),     chart->txtRoom->text(),
                               chart->txtSex->text(), chart->txtAge->text()};
    QCOMPARE(int(values.values.size()), 8);
    // A parameter without a value counts as an empty string, which matches an empty field of the
    // chart header.
    for (int i = 0; i < 8; ++i)
        QCOMPARE(values.hasValue(i) ? values.values[size_t(i)]->toString() : QString(), expected[i]);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("vitals.pdf"));
    // The values reach the page only when the report is laid out, so the test writes a PDF and
    // reads its text back. The temporary directory removes the file when the test ends.
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("GARCIA")));
    QVERIFY(text.contains(QStringLiteral("110/70")));
    QVERIFY(!text.contains(QStringLiteral("99/33")));
    // cleanup() unloads only the chart, so the viewer is closed here.
    viewer->close();
}

// In a zone with daylight saving, a set taken at 02:30 of the spring-forward
// night is stored, listed, put back by Edit and corrected at that time; the
// list's date-time columns show a whole date and time.
void tst_VitalSigns::springForwardSetIsPutBackAsTaken()
{
    // Set before the chart opens and in force until the end of the test. In this zone the clocks
    // jump from 02:00 to 03:00 on 10 March 2024, so 02:30 does not exist as a local time, and a
    // conversion through local time would move it.
    nursingtest::WorkstationZone zone("America/New_York");
    nursingtest::StationFont face;
    // A set from the evening before, at 22:00, gives the list a second row and shows that the new
    // set is sorted above it.
    insertSet(31, QStringLiteral("V-1"), QStringLiteral("2024-03-09 22:00"), QStringLiteral("100/60"),
              QStringLiteral("N01"), QStringLiteral("1"), QStringLiteral("Once Every Shift"));
    VitalSigns *t = openTab();
    QVERIFY(t);
    fill(t, {QStringLiteral("120"), QStringLiteral("80"), QStringLiteral("37.5"), QStringLiteral("140"),
             QStringLiteral("40"), QStringLiteral("98")},
         1);
    t->dtpDate->setDate(QDate(2024, 3, 10));
    t->dtpTime->setTime(QTime(2, 30, 0));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList());
    // The time is read as text made by the server, so that no date conversion on the client can
    // hide or cause a shift. The number of the new set is not known beforehand, so the query takes
    // the one that is not 31.
    auto stored = [] {
        return admin()
            .Open(QStringLiteral("SELECT transdate::text || '|' || bp FROM station.tbnursevitalsigns "
                                 "WHERE transnum <> 31"))
            .Fields(0)
            .text();
    };
    QCOMPARE(stored(), QStringLiteral("2024-03-10 02:30:00|120/80"));
    QCOMPARE(t->grid->TextMatrix(1, 1), QStringLiteral("03/10/2024 02:30:00 AM"));
    QCOMPARE(t->grid->TextMatrix(2, 1), QStringLiteral("03/09/2024 10:00:00 PM"));

    selectRow(t, 1);
    testing::click(t->cmdEditVitalSigns);
    QCOMPARE(t->dtpDate->date(), QDate(2024, 3, 10));
    QCOMPARE(t->dtpTime->time(), QTime(2, 30, 0));
    QCOMPARE(t->dtpTime->text(), QStringLiteral("02:30:00 AM"));
    t->txtBloodPressure[0]->setText(QStringLiteral("130"));
    // This is a second save, so the user is set up for validation again.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(t->cmdSaveVitalSign);
    QCOMPARE(messages.texts(), QStringList());
    // Only the systolic was changed, so the time has to come back through Edit and Save exactly as
    // it was.
    QCOMPARE(stored(), QStringLiteral("2024-03-10 02:30:00|130/80"));

    ui::FlexGrid *g = t->grid;
    const QString whole = QStringLiteral("12/15/2026 04:00:00 AM");
    // Columns 1 and 12 hold a date with a time. The sample text is measured in the grid's own
    // font, and 4 pixels are added as room for the cell margins; a narrower column would cut the
    // text off. On failure the column number is printed.
    for (int col : {1, 12})
        QVERIFY2(g->fontMetrics().horizontalAdvance(whole) + 4 <= g->columnWidth(col), qPrintable(QString::number(col)));
    nursingtest::screenshot(frmFinal::Loaded(), QStringLiteral("vitalsigns-list"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks LIKE '%VITAL SIGNS%'"));
}

// QTEST_MAIN supplies main() with the application object that the widgets need. The class is
// declared in a source file and not in a header, so the moc output is included below it.
QTEST_MAIN(tst_VitalSigns)
#include "tst_vitalsigns.moc"
