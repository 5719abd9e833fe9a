// The fluid intake and output sheet against the real server: opened for the
// patient list's row, headings by client code, each column replaced on its
// own under a validated user and stored as typed, dates as picked, failures
// that keep the earlier row and the typing, and the two print-outs.

#include "NursingTestTools.h"
#include "components/Component.h"
#include "components/KeyPress.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/Registrations.h"
#include "mainwindow/frmSearch.h"
#include "nursing/Registrations.h"
#include "nursing/frmFluid.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::validateAs;

namespace {

// Drives the fluid sheet through its boxes and buttons, and uses this connection to seed the table
// and read it back, so the checks do not rely on what the sheet itself loads. A saving test opens
// the sheet, types, arranges the validating user, clicks Save, then compares messages, boxes and
// stored rows. The table, the client code and the pinned server time are shared by the tests, so
// init resets them before each one.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// Inserts a row directly, without the sheet's validation or save. The shift is the column's index
// as text, "0" to "3" for the four columns of the sheet. Nurse N01, the transaction time and
// OLD-WS are fixed and differ from what the saving tests expect, so a row that was really replaced
// can be told from a seeded one.
void storeRow(const QString &date, const QString &shift, const QStringList &values, const QString &key = "H100")
{
    QVariantList args{key, date, shift};
    // A list shorter than seven is allowed: value(i) past the end gives an empty QString. {"30"}
    // fills oral and leaves the other six blank, and the arguments still match the ten
    // placeholders.
    for (int i = 0; i < 7; ++i)
        args << values.value(i);
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursefluid (idnum, dateentered, shift, oral, parenteral, "
                                   "inputtotal, urine, drainage, others, outputtotal, nurseid, transdate, hostname) "
                                   "VALUES (?, ?::date, ?, ?, ?, ?, ?, ?, ?, ?, 'N01', '2024-03-01 08:00', 'OLD-WS')"),
                    args);
}

// Reads a column in the same order as typeColumn writes it and storedColumn selects it, so the
// three lists can be compared directly.
QStringList columnBoxes(frmFluid &w, int i)
{
    return {w.txtOral[i]->text(),     w.txtParenteral[i]->text(), w.txtInputTotal[i]->text(), w.txtUrine[i]->text(),
            w.txtDrainage[i]->text(), w.txtOthers[i]->text(),     w.txtOutputTotal[i]->text()};
}

// Sets the text directly, without key events. A short list clears the remaining boxes, so {}
// empties the whole column.
void typeColumn(frmFluid &w, int i, const QStringList &values)
{
    QLineEdit *boxes[7] = {w.txtOral[i],    w.txtParenteral[i], w.txtInputTotal[i], w.txtUrine[i],
                           w.txtDrainage[i], w.txtOthers[i],    w.txtOutputTotal[i]};
    for (int b = 0; b < 7; ++b)
        boxes[b]->setText(values.value(b));
}

// The stored values of a column (shift) of a date, or {} when there is no row.
QStringList storedColumn(const QString &date, const QString &shift)
{
    const core::Recordset r = admin().Open(
        QStringLiteral("SELECT oral, parenteral, inputtotal, urine, drainage, others, outputtotal FROM "
                       "station.tbnursefluid WHERE idnum = 'H100' AND dateentered = ?::date AND shift = ?"),
        {date, shift});
    // The empty list means the row is absent. A row stored with blank values gives seven empty
    // strings instead, which lets a test tell a deleted column from an emptied one.
    if (r.RecordCount() == 0)
        return {};
    QStringList out;
    for (int f = 0; f < 7; ++f)
        out << r.Fields(f).text();
    return out;
}

// Counts the rows of all patients and dates, so a stray insert under another key or date shows up
// too.
int rowCount()
{
    return admin().Open(QStringLiteral("SELECT count(*) FROM station.tbnursefluid")).Fields(0).toInt();
}

// The sheet of H100 as the menu hands it over, loaded on the pinned server date.
std::unique_ptr<frmFluid> openSheet()
{
    auto w = std::make_unique<frmFluid>();
    // The labels are filled before Form_Load so that the load already has its patient.
    w->lblID->setText(QStringLiteral("H100"));
    w->lblPatient->setText(QStringLiteral("A7, DOE, JOHN 03/01/2024"));
    w->Form_Load();
    w->show();
    return w;
}

// Makes each later insert or update on the table fail until the trigger is dropped. Deletes still
// pass, so a replacement that deletes first loses the old row unless that delete is rolled back.
// Rows must be seeded before this call, since storeRow would be refused as well.
void breakFluid()
{
    admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql AS "
                                   "$$BEGIN RAISE EXCEPTION 'write refused for the test'; END$$"));
    admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE INSERT OR UPDATE ON station.tbnursefluid "
                                   "FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
}

// Finds an open report by its exact window title, or returns nullptr. Hidden viewers are skipped,
// so one that was closed but not yet deleted is not mistaken for the new one.
frmReportViewer *viewerTitled(const QString &title)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == title)
            return v;
    return nullptr;
}

} // namespace

// Qt Test runs initTestCase once, and init and cleanup around every test and every data row. A
// test can therefore count rows from an empty table.
class tst_FluidSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void opensForThePatientListRow();
    void headingsFollowTheClientCode_data();
    void headingsFollowTheClientCode();
    void savingAColumnReplacesOnlyItsRow();
    void valuesAreStoredAsTyped();
    void dateIsStoredAsPickedAndReloads();
    void failedReplacementKeepsTheEarlierRow();
    void concurrentSavesOfAColumnLeaveTheLaterOne();
    void validationRefusedThenNoWritesNothing();
    void badInputInEveryBox_data();
    void badInputInEveryBox();
    void printsOneDateOrAll();
    void escapeLeavesTheSheetOpen();
};

// Session, key helper and window registrations are set up once, ahead of the tests, because
// opensForThePatientListRow opens its windows by name.
void tst_FluidSheet::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("FL"));
    components::KeyPressHelper =
        components::CreateComponentAs<components::KeyPress>(QStringLiteral("Vintreq.KeyPress"));
    mainwindow::RegisterPatientListWindows();
    mainwindow::RegisterStationReportWindows();
    nursing::RegisterFluidSheet();
    nursingtest::addSecondNurse(QStringLiteral("tflnurse2"));
}

// Repeats the trigger drop that cleanup does, so a run that was cut short cannot make the next one
// fail on its first insert. The pinned time decides the date a new sheet opens on, 4 March 2024,
// and the transdate a save is expected to write.
void tst_FluidSheet::init()
{
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnursefluid"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursefluid"));
    modSettings::ClientCode.clear();
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 4), QTime(22, 30)));
}

// Runs after a failed test too, so neither the failing trigger nor the pinned time carries over.
// The empty QDateTime replaces the pinned one.
void tst_FluidSheet::cleanup()
{
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbnursefluid"));
    TestDatabase::pinServerTime(QDateTime());
}

void tst_FluidSheet::opensForThePatientListRow()
{
    // Shift "2" must appear in txtOral[2]: the stored shift is the index of the column's boxes.
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("2"), {QStringLiteral("30")});
    MessageRecorder messages;
    // No patient list: nothing to open the sheet for.
    QVERIFY(core::OpenWindow(QStringLiteral("frmFluid")));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select a patient from the patient list first.")});
    messages.clear();

    QVERIFY(core::OpenWindow(QStringLiteral("frmSearch")));
    frmSearch *list = frmSearch::Instance();
    QVERIFY(list);
    ui::FlexGrid *g = list->MSHFlexList;
    // Row 1 is a decoy and row 2 holds the patient. A sheet that took the first row instead of the
    // current one would show OTHER. The values go into columns 1 to 4, hence the c + 1.
    g->setRows(3);
    const QStringList row{QStringLiteral("H100"), QStringLiteral("A7"), QStringLiteral("DOE, JOHN"),
                          QStringLiteral("03/01/2024")};
    for (int c = 0; c < 4; ++c) {
        g->setTextMatrix(1, c + 1, QStringLiteral("OTHER"));
        g->setTextMatrix(2, c + 1, row[c]);
    }
    g->setRow(2);
    QString id, patient, title, oral;
    bool fixed = false;
    // Must be arranged before OpenWindow, which does not return while the modal sheet is up. The
    // values are copied out and compared afterwards, since a failing QCOMPARE in the lambda would
    // leave only the lambda. The final click closes the sheet and lets OpenWindow return.
    testing::whenModal<frmFluid>([&](frmFluid *w) {
        id = w->lblID->text();
        patient = w->lblPatient->text();
        title = w->windowTitle();
        oral = w->txtOral[2]->text();
        // Equal minimum and maximum sizes mean the user cannot resize the window.
        fixed = w->minimumSize() == w->maximumSize();
        w->Command1[0]->click();
    });
    // The main window's command reaches the sheet through its opener.
    QVERIFY(core::OpenWindow(QStringLiteral("mnuFluidIO")));
    QCOMPARE(id, QStringLiteral("H100"));
    QCOMPARE(patient, QStringLiteral("A7, DOE, JOHN 03/01/2024"));
    QCOMPARE(title, QStringLiteral("Fluid Intake and Output Entry"));
    QCOMPARE(oral, QStringLiteral("30"));
    QVERIFY(fixed);
    QCOMPARE(messages.texts(), QStringList());
    // Removes the patient list so that its selected row does not stay around for later tests.
    delete frmSearch::Instance();
}

// An unlisted code and an empty one both give the 7 AM headings. The uneven spaces around the
// dashes are part of the expected text, because the comparison is exact.
void tst_FluidSheet::headingsFollowTheClientCode_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QStringList>("headings");
    QTest::newRow("QVR") << "QVR"
                         << QStringList{"6 AM - 2 PM", "2 PM  - 10 PM", "10 PM  -  6 AM"};
    QTest::newRow("IBNA") << "IBNA"
                          << QStringList{"8 AM - 4 PM", "4 PM  - 12 AM", "12 AM  -  8 AM"};
    QTest::newRow("unlisted") << "GAW"
                              << QStringList{"7 AM - 3 PM", "3 PM  - 11 PM", "11 PM  -  7 AM"};
    QTest::newRow("none") << ""
                          << QStringList{"7 AM - 3 PM", "3 PM  - 11 PM", "11 PM  -  7 AM"};
}

void tst_FluidSheet::headingsFollowTheClientCode()
{
    QFETCH(QString, client);
    QFETCH(QStringList, headings);
    // Set before openSheet, so the code is in place when the sheet loads. init clears it again for
    // the next row.
    modSettings::ClientCode = client;
    auto w = openSheet();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(w->Label29[i]->text(), headings[i]);
    QCOMPARE(w->lblTotalHeading->text(), QStringLiteral("24 Hrs. TOTAL"));
}

void tst_FluidSheet::savingAColumnReplacesOnlyItsRow()
{
    const QStringList stored0{"10", "20", "30", "5", "", "", "5"};
    const QStringList stored1{"11", "21", "32", "6", "1", "", "7"};
    const QStringList stored2{"12", "22", "34", "7", "", "2", "9"};
    // The fourth column holds the day's totals of the three shifts: oral 10 + 11 + 12 = 33, input
    // 30 + 32 + 34 = 96, output 5 + 7 + 9 = 21.
    const QStringList stored3{"33", "63", "96", "18", "1", "2", "21"};
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("0"), stored0);
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("1"), stored1);
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("2"), stored2);
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("3"), stored3);
    // Another patient's row with the same date and shift as the column saved below. A replacement
    // that did not filter on the patient would remove it and break the count of five.
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("1"), stored0, QStringLiteral("H200"));
    auto w = openSheet();
    QCOMPARE(columnBoxes(*w, 1), stored1);
    QCOMPARE(columnBoxes(*w, 3), stored3);

    // Unsaved changes in the other columns; column 1 emptied.
    typeColumn(*w, 0, {"99", "99"});
    typeColumn(*w, 2, {});
    typeColumn(*w, 3, {"1"});
    typeColumn(*w, 1, {});
    MessageRecorder messages;
    // The user has to be arranged before the click, because the save asks for validation while the
    // click is being handled.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdSave[1]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Record updated.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));

    // Seven empty strings, not an empty list: saving a cleared column keeps a blank row instead of
    // removing it.
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("1")), QStringList(7, QString()));
    // NULL is tested in SQL because an empty and a null QString compare equal, so the text alone
    // could not show that an empty string was stored. btrim removes any padding before the nurse
    // is compared.
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT btrim(nurseid) AS nurseid, transdate, hostname, oral IS NULL AS isnull FROM station.tbnursefluid "
        "WHERE idnum = 'H100' AND shift = '1'"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.text(QStringLiteral("nurseid")), QStringLiteral("N02"));
    QCOMPARE(row.value(QStringLiteral("transdate")).toDateTime(), QDateTime(QDate(2024, 3, 4), QTime(22, 30)));
    QCOMPARE(row.text(QStringLiteral("hostname")), core::WorkstationName());
    QVERIFY(!row.value(QStringLiteral("isnull")).toBool());
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("0")), stored0);
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("2")), stored2);
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("3")), stored3);
    // Four columns of H100 plus the one of H200: the save replaced a row and added none.
    QCOMPARE(rowCount(), 5);
    // Nothing is reloaded: the boxes keep what was typed.
    QCOMPARE(w->txtOral[0]->text(), QStringLiteral("99"));
    QCOMPARE(w->txtOral[3]->text(), QStringLiteral("1"));
}

void tst_FluidSheet::valuesAreStoredAsTyped()
{
    auto w = openSheet();
    // Totals that do not match their parts, a fraction typed as oral intake.
    const QStringList typed{"1/2 cup", "40", "999", "12AB", "", "wet diaper", "1"};
    typeColumn(*w, 0, typed);
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdSave[0]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Record updated.")});
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("0")), typed);
    // Saving does not reload, so the sheet is loaded explicitly here. Otherwise the comparison
    // would only see the text still sitting in the boxes.
    w->LoadFluidSheet(w->dtpDate->date());
    QCOMPARE(columnBoxes(*w, 0), typed);
}

void tst_FluidSheet::dateIsStoredAsPickedAndReloads()
{
    // Belongs to the next day, so it must stay out of the sheet opened on 4 March and appear only
    // when 5 March is picked.
    storeRow(QStringLiteral("2024-03-05"), QStringLiteral("3"), {QStringLiteral("other day")});
    auto w = openSheet();
    QCOMPARE(w->dtpDate->date(), QDate(2024, 3, 4));
    // The workstation's zone (Asia/Manila) is not the server's (UTC).
    typeColumn(*w, 0, {"15", "20", "35"});
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdSave[0]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Record updated.")});
    // Compares the stored date itself. Midnight of 4 March in Manila is 16:00 on 3 March in UTC,
    // so a date sent as a moment in time could land on the day before.
    QCOMPARE(admin().Open(QStringLiteral("SELECT dateentered FROM station.tbnursefluid WHERE shift = '0'"))
                 .Fields(0)
                 .value()
                 .toDate(),
             QDate(2024, 3, 4));

    // A date without rows: every box empty; back on the date, its values.
    w->dtpDate->setDate(QDate(2024, 3, 6));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(columnBoxes(*w, i), QStringList(7, QString()));
    w->dtpDate->setDate(QDate(2024, 3, 5));
    QCOMPARE(w->txtOral[3]->text(), QStringLiteral("other day"));
    w->dtpDate->setDate(QDate(2024, 3, 4));
    QCOMPARE(columnBoxes(*w, 0), (QStringList{"15", "20", "35", "", "", "", ""}));
    // The total column was filled by 5 March a moment ago. It must be blank again, which shows
    // that a load also clears columns that have no row.
    QCOMPARE(w->txtOral[3]->text(), QString());
    // Still only the message of the save: changing the date, even to one without rows, is silent.
    QCOMPARE(messages.count(), 1);

    // A stored row of no column stops the load with the error shown.
    storeRow(QStringLiteral("2024-03-06"), QStringLiteral("7"), {QStringLiteral("x")});
    // Changing the date triggers the load. Shift "7" matches none of the columns 0 to 3, so the
    // load reports an error and the first oral box is left empty.
    w->dtpDate->setDate(QDate(2024, 3, 6));
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QCOMPARE(w->txtOral[0]->text(), QString());
}

void tst_FluidSheet::failedReplacementKeepsTheEarlierRow()
{
    const QStringList earlier{"10", "20", "30", "5", "", "", "5"};
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("2"), earlier);
    auto w = openSheet();
    typeColumn(*w, 2, {"11", "21", "32"});
    // Comes after storeRow, whose insert the trigger would refuse, and before the save that has to
    // fail.
    breakFluid();
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdSave[2]);
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.contains(QStringLiteral("write refused for the test")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    // The old values are still there although the new ones were refused, so the replacement takes
    // effect as a whole or not at all.
    QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QStringLiteral("2")), earlier);
    QCOMPARE(rowCount(), 1);
    QCOMPARE(columnBoxes(*w, 2), (QStringList{"11", "21", "32", "", "", "", ""}));
}

// Calls the server function from two connections with overlapping transactions, without the sheet.
// The later save must win and leave a single row, whichever nurse started first.
void tst_FluidSheet::concurrentSavesOfAColumnLeaveTheLaterOne()
{
    // Arguments are the patient, the date as month/day/year text, the shift, the seven values and
    // the nurse. Only oral and the nurse vary, which is enough to tell the two saves apart.
    const QString call = QStringLiteral("SELECT station.nurse_replace_fluidshift('H100', '03/04/2024', '1', ?, '', "
                                        "'', '', '', '', '', ?)");
    auto first = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsA"));
    // The transaction stays open after the first call, so its row is not yet visible to the other
    // connection.
    first->BeginTrans();
    first->Execute(call, {QStringLiteral("first"), QStringLiteral("N01")});
    // The second workstation saves the same column while the first has not committed.
    QString secondError;
    // Runs on its own thread and connection because the call may wait for the first transaction,
    // which this thread has yet to commit. A DbError is caught and kept as text, since an
    // exception leaving a std::thread would end the whole program.
    std::thread second([&secondError, call] {
        try {
            auto c = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                             QStringLiteral("wsB"));
            c->Execute(call, {QStringLiteral("second"), QStringLiteral("N02")});
        } catch (const core::DbError &e) {
            secondError = e.description();
        }
    });
    // Gives the second call time to reach the server while the first is uncommitted. Without the
    // pause it could start after the commit, and the test would pass without any overlap.
    QTest::qWait(300);
    first->CommitTrans();
    // The join must come before secondError is read, because the thread writes to it by reference.
    second.join();
    QCOMPARE(secondError, QString());
    const core::Recordset rows =
        admin().Open(QStringLiteral("SELECT oral, btrim(nurseid) AS nurseid FROM station.tbnursefluid"));
    // Two saves that each missed the other's row could leave two rows here.
    QCOMPARE(rows.RecordCount(), 1);
    QCOMPARE(rows.text(QStringLiteral("oral")), QStringLiteral("second"));
    QCOMPARE(rows.text(QStringLiteral("nurseid")), QStringLiteral("N02"));
}

void tst_FluidSheet::validationRefusedThenNoWritesNothing()
{
    auto w = openSheet();
    typeColumn(*w, 0, {"15"});
    MessageRecorder messages;
    // The answer No is set before the click, because the question appears while the click is still
    // being handled.
    messages.answer(core::vbNo);
    // Empty credentials stand for a validation that fails, which leads to the question instead of
    // the save.
    validateAs(QString(), QString());
    testing::click(w->cmdSave[0]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Invalid user information. \r\n"
                                                          "Do you really want to save this transaction?")});
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.last().buttons, int(core::vbYesNo));
    QCOMPARE(messages.last().icon, int(core::vbQuestion));
    QCOMPARE(rowCount(), 0);
    QCOMPARE(w->txtOral[0]->text(), QStringLiteral("15"));
}

void tst_FluidSheet::badInputInEveryBox_data()
{
    testing::BadInputCases();
}

// Every value of the sweep typed key by key into every box of the sheet a
// nurse can type into, then each column's Save: the sheet takes free text, so
// every column is stored whole as its boxes hold it, nothing raw is shown,
// and the boxes keep what was typed.
void tst_FluidSheet::badInputInEveryBox()
{
    QFETCH(QString, typed);
    auto w = openSheet();
    testing::DialogCloser closer;
    closer.keep(w.get());
    const QList<QWidget *> boxes = testing::TypingBoxes(w.get());
    // Four columns of seven boxes. The exact count makes the test fail if a box drops out of the
    // sweep or a new one joins it.
    QCOMPARE(boxes.size(), 28);
    for (QWidget *box : boxes) {
        box->setFocus();
        // Selects what the box holds, so the typed value replaces it instead of being appended.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testing::TypeKeys(box, typed);
    }
    MessageRecorder messages;
    for (int i = 0; i < 4; ++i) {
        // The expected values come from the boxes and not from typed, since a line edit need not
        // keep each key it receives.
        const QStringList held = columnBoxes(*w, i);
        validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
        testing::click(w->cmdSave[i]);
        // Each save adds one message, so the message of column i is at index i. value(i) gives an
        // empty string when it is missing, and the comparison fails instead of reading past the
        // end.
        QCOMPARE(messages.texts().value(i), QStringLiteral("Record updated."));
        QCOMPARE(storedColumn(QStringLiteral("2024-03-04"), QString::number(i)), held);
        QCOMPARE(columnBoxes(*w, i), held);
    }
    const QStringList raw = testing::RawServerErrors(messages);
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
    QCOMPARE(rowCount(), 4);
}

void tst_FluidSheet::printsOneDateOrAll()
{
    // The oral figures serve as markers to look for in the printed text: 111 and 222 are two dates
    // of H100, and 333 is another patient on the second date.
    storeRow(QStringLiteral("2024-03-03"), QStringLiteral("0"), {"111", "", "111"});
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("3"), {"222", "", "222"});
    storeRow(QStringLiteral("2024-03-04"), QStringLiteral("3"), {"333"}, QStringLiteral("H200"));
    struct Case {
        int button;
        QString date, shows, hides;
    };
    // Button 2 prints all dates, so 111 shows and only the other patient's 333 must be absent.
    // Button 1 prints the picked 3 March, so 222 of the next day must be absent as well.
    const Case cases[] = {{2, QStringLiteral("ALL"), QStringLiteral("111"), QStringLiteral("333")},
                          {1, QStringLiteral("03/03/2024"), QStringLiteral("111"), QStringLiteral("222")}};
    for (const Case &c : cases) {
        auto w = openSheet();
        w->dtpDate->setDate(QDate(2024, 3, 3));
        MessageRecorder messages;
        testing::click(w->Command1[c.button]);
        QCOMPARE(messages.texts(), QStringList());
        // Printing takes the sheet off the screen, which is why each pass opens a new one.
        QVERIFY(!w->isVisible());
        frmReportViewer *viewer = viewerTitled(QStringLiteral("Fluid Intake and Output Sheet"));
        QVERIFY(viewer);
        QCOMPARE(viewer->report()->fileName().toLower(), QStringLiteral("fluidinout.rpt"));
        const auto &values = viewer->report()->parameterValues();
        QCOMPARE(values.values[0]->toString(), QStringLiteral("H100"));
        QCOMPARE(values.values[1]->toString(), c.date);
        QCOMPARE(values.values[2]->toString(), QStringLiteral("A7, DOE, JOHN 03/01/2024"));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("fluid.pdf"));
        // Exports the report and searches the text of the PDF. The parameters checked above only
        // show what was asked for, not which rows were printed.
        reports::ExportPdf(viewer->report()->document(), pdf);
        const QString text = reporttest::pdfText(pdf);
        QVERIFY2(text.contains(c.shows), qPrintable(text));
        QVERIFY(!text.contains(c.hides));
        QVERIFY(text.contains(QStringLiteral("DOE, JOHN")));
        // With all dates chosen, both days and the second day's value must be in the same
        // print-out.
        if (c.button == 2) {
            QVERIFY(text.contains(QStringLiteral("222")));
            QVERIFY(text.contains(QStringLiteral("03/03/2024")));
            QVERIFY(text.contains(QStringLiteral("03/04/2024")));
        }
        viewer->close();
        // Carries out pending deletions now, because the loop does not return to the event loop
        // between passes. The next pass opens a viewer with the same title.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Escape keeps the sheet and its typing; Close leaves without a word.
void tst_FluidSheet::escapeLeavesTheSheetOpen()
{
    MessageRecorder messages;
    auto w = openSheet();
    testing::type(w->txtOral[0], QStringLiteral("25"));
    // Escape is sent to a box and then to the window itself, since either could handle the key.
    QTest::keyClick(w->txtOral[0], Qt::Key_Escape);
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QCOMPARE(w->txtOral[0]->text(), QStringLiteral("25"));
    testing::click(w->Command1[0]);
    QVERIFY(!w->isVisible());
    QCOMPARE(messages.texts(), QStringList());
    // The 25 was typed but never saved, so closing must not have stored it.
    QCOMPARE(rowCount(), 0);
}

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_FluidSheet)
#include "tst_fluidsheet.moc"
