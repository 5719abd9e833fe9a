// The medication administration record against the real server: the list
// refreshed from the pharmacy's requests, the figures and grids of a selected
// medicine, the refusals of the quantity, an administration saved with and
// without its advanced quantity in one transaction (also when it fails and
// when two workstations save at once), the order date and quantity from the
// patient under a validation, the unused and going-home quantity on the stock
// card line, the medication sheet and the chart's button.

#include "NursingTestTools.h"
#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "nursing/Registrations.h"
#include "nursing/administeredmedsdata.h"
#include "nursing/frmAdministeredMeds.h"
#include "nursing/frmMedQuantity.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/ReportView.h"
#include "support/BadInput.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::validateAs;
using testing::whenModal;
namespace data = nursing::administeredmedsdata;

namespace {

// The numbers that setUpChartSession builds from the tag AM passed in initTestCase. openWindow
// cuts the hospital number out of them, so the tag, these constants and that cutting have to
// change together.
const QString kBoy = QStringLiteral("AM-1");
const QString kGirl = QStringLiteral("AM-2");
// One text for two refusals: a dose turned away by Save, and in badInputInEveryBox a quantity from
// the patient that is no plain decimal.
const QString kInvalid = QStringLiteral("You have entered an invalid quantity.");

// The tests write their fixtures and read the stored rows through this connection.
// printShowsTheSheet saves its doses through core::Db() instead, and
// concurrentSavesKeepTheirOwnNumbers through two connections of its own.
core::Connection &admin()
{
    return TestDatabase::admin();
}

// A medicine the pharmacy issued to the admission: its request in the log
// book and its issue line on the stock card (reference C-<request>).
void issue(const QString &idNum, const QString &request, const QString &drug, const QString &name,
           const QString &quantity, const QString &administered = QStringLiteral("0"),
           const QString &when = QStringLiteral("2024-03-02 09:15"))
{
    // The numbers and dates are bound as text and cast in the SQL. One value of `when` serves as
    // request date and processing date. The status X is what makes the request count as issued
    // here: medicineWithoutTransactionsCannotBeSaved turns it into R and the transaction is gone
    // from the window.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, "
        "qtyadministered, recordstatus, requestdate, stationid, userid, processby, processdate) "
        "VALUES (?, ?, 'PH', ?, ?, ?::numeric, ?::numeric, 'X', ?::timestamp, 'DRA', 'N01', 'PH01', ?::timestamp)"),
                    {request, idNum, drug, name, quantity, administered, when, when});
    // Stock leaves the pharmacy as a negative quantity. The cast binds tighter than the minus
    // sign, so a bound 5 becomes the number 5 and is then stored as -5. The request number is kept
    // in its own column as well as inside refnum.
    admin().Execute(QStringLiteral(
        "INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate, userid, "
        "requestnum) VALUES (?, ?, 'PHARM', ?, -?::numeric, 100, ?::timestamp, 'PH01', ?)"),
                    {idNum, QStringLiteral("C-") + request, drug, quantity, when, request});
}

// The site setting of the advanced entry; the chart reloads the settings when it opens.
void setAdvancedEntry(bool on)
{
    // The update reaches a row that is already there, and the insert adds one only when the table
    // is empty, so the setting holds whether or not the database came with a settings row.
    admin().Execute(QStringLiteral("UPDATE station.tbnursing_settings SET admmedsadvqty = ?"), {on});
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (admmedsadvqty) SELECT ? "
                                   "WHERE NOT EXISTS (SELECT 1 FROM station.tbnursing_settings)"),
                    {on});
    // The copy in memory is set along with the table, so the two agree even for code that reads
    // the setting before a chart has been opened.
    modSettings::AdmMedsAdvQty = on;
}

// A table name cannot be a bound parameter, so it is joined into the statement. Pass literals
// only, as the callers here do.
int countOf(const QString &table)
{
    return admin().Open(QStringLiteral("SELECT count(*) FROM ") + table).Fields(0).toInt();
}

// The list row of a drug, or 0.
int rowOf(ui::FlexGrid *grid, int col, const QString &text)
{
    // Row 0 holds the headings, so the search starts at 1. The cell is trimmed before the
    // comparison but `text` is not, and the first matching row wins.
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, col).trimmed() == text)
            return r;
    // Row 0 can stand for "not found" because a heading is never a match. Such a result must not
    // be handed to clickRow, which needs a row of at least 1.
    return 0;
}

// Grid rows count the heading as row 0, while the model and item() count data rows from 0. Grid
// row 1 is therefore model row 0, hence the row - 1 in both calls.
void clickRow(ui::FlexGrid *grid, int row, int col = 2)
{
    // Scrolling comes first because a cell out of view has a rectangle outside the viewport, and a
    // click at its centre would miss the list.
    grid->scrollToItem(grid->item(row - 1, col));
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, col));
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // grid widget, whose origin can differ by the frame and the headings.
    testing::click(grid->viewport(), cell.center());
}

// Focus is given before the first character, so that whatever the box does on focus, such as the
// quantity's notice that nothing is left, comes ahead of the typing. Tests that want a value in
// place without keystrokes call setText instead.
void typeInto(QWidget *box, const QString &text)
{
    box->setFocus();
    testing::type(box, text);
}

} // namespace

// Each test issues medicines with issue(), opens the window over a loaded chart with openWindow,
// picks a row with selectDrug, works the controls and then reads the tables back through admin().
// init empties the tables and cleanup lifts any planted fault, so the tests don't depend on their
// order. A slot ending in _data supplies the rows for the slot of the same name, and init and
// cleanup run around each of those rows.
class tst_AdministeredMeds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void patientWithoutMedicinesShowsHeadingsOnly();
    void selectingAMedicineShowsItsFigures();
    void medicineWithoutTransactionsCannotBeSaved();
    void quantityIsRefused_data();
    void quantityIsRefused();
    void quantityBoxesTakeOnlyNumbers();
    void savingRecordsTheAdministration();
    void answeringNoStoresNothing();
    void advancedEntryIsStoredWithItsAdministration();
    void escapeLeavesTheAdvancedEntryOpen();
    void failedSaveStoresNeitherRow_data();
    void failedSaveStoresNeitherRow();
    void concurrentSavesKeepTheirOwnNumbers();
    void advancedDialogRefusesAmounts_data();
    void advancedDialogRefusesAmounts();
    void updateQuantityFromPatient();
    void updateOrderDate();
    void updateValidationGivenUpWritesNothing();
    void storedOrderDateBeforeAdmissionIsShownAsStored();
    void unusedQuantityOnTheStockCard();
    void printShowsTheSheet();
    void chartButtonOpensTheWindowAfterValidation();
    void badInputInEveryBox_data();
    void badInputInEveryBox();

private:
    // The caller owns the window, which has no parent and so outlives a chart that is closed under
    // it. The result is null when no chart could be loaded, so check it before use.
    std::unique_ptr<frmAdministeredMeds> openWindow(const QString &idNum = kBoy);
    // Clicks the list row of the drug (and request, when given).
    void selectDrug(frmAdministeredMeds &w, const QString &drug, const QString &request = QString());
};

// Runs once, ahead of the tests. The session comes first because it sets up the test database into
// which addSecondNurse writes. The last call makes the nursing windows known, which
// chartButtonOpensTheWindowAfterValidation relies on.
void tst_AdministeredMeds::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("AM"));
    nursingtest::addSecondNurse(QStringLiteral("tamnurse2"));
    nursing::RegisterNursingWindows();
}

// Runs before each test and each data row. It brings back the four things tests change: the
// medicine tables, the server's clock, the validated user and the site's advanced entry setting.
void tst_AdministeredMeds::init()
{
    // The advanced rows go first, as their transno points at rows of the administration table that
    // is emptied next. The patients and nurses made in initTestCase stay. A new test that writes
    // to another table has to add it here.
    for (const char *table : {"station.tbadvmedicineqty", "station.tbnurse_administeredmedicines",
                              "station.tbnursepatientmedicines", "station.tbnurselogbook",
                              "inventory.tbinvstockcard"})
        admin().Execute(QStringLiteral("DELETE FROM ") + QLatin1String(table));
    // The pinned time turns up in expected values: savingRecordsTheAdministration looks for
    // 2024-03-05 08:00 as the entry date. It lies after the admissions and the issue dates used in
    // the tests.
    TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    // Tests in which the second nurse validates leave N02 here, and the next test would then
    // record its doses under her number.
    core::ValidatedUserID = QStringLiteral("N01");
    setAdvancedEntry(false);
}

// QtTest runs this after a failed test too, so a fault planted by failedSaveStoresNeitherRow does
// not reach the next test. That test also calls it halfway through, so each step has to bear being
// run twice.
void tst_AdministeredMeds::cleanup()
{
    // IF EXISTS lets this pass when no trigger was planted, which is the case after nearly all the
    // tests. The trigger's function stays behind in the public schema, and the test replaces it
    // when it plants the trigger again.
    admin().Execute(QStringLiteral("DROP TRIGGER IF EXISTS tst_fail ON station.tbadvmedicineqty"));
    // to_regproc gives null for an unknown name where a direct cast would raise an error, so the
    // function gets its name back only if it had been renamed. ALTER FUNCTION without an argument
    // list works only while a single function carries the name.
    admin().Execute(QStringLiteral(
        "DO $$BEGIN IF to_regproc('station.tst_save_off') IS NOT NULL THEN "
        "ALTER FUNCTION station.tst_save_off RENAME TO sp_nurse_save_patient_administeredmedicines; END IF; END$$"));
    TestDatabase::pinServerTime(QDateTime());
    nursingtest::closeChart();
}

// The hospital number is cut from the admission number: AM-1 gives H, then the left two characters
// AM, then the last character 1, which makes HAM1. This holds only for a tag of two letters and a
// number of one digit.
std::unique_ptr<frmAdministeredMeds> tst_AdministeredMeds::openWindow(const QString &idNum)
{
    core::OpenChart(QStringLiteral("H") + idNum.left(2) + idNum.right(1), idNum, 0);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    // The chart loads its header from a timer. Waiting until the timer has stopped keeps that load
    // from running in the middle of a test. A timeout is only reported as a warning, and the test
    // carries on.
    if (!testing::waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    // The window is built and loaded by hand here, without the chart's button and its validation,
    // so the user stays the N01 that init set. The way through the button has its own test.
    auto w = std::make_unique<frmAdministeredMeds>();
    w->Form_Load();
    w->show();
    w->activateWindow();
    // A widget has the keyboard focus only in the active window. Without this the hasFocus check
    // in quantityIsRefused and the notice raised by focusing the quantity would depend on the
    // desktop.
    QApplication::setActiveWindow(w.get());
    return w;
}

// Finds the row by drug code in column 1 and, when a request is given, by request number in column
// 6. It clicks the row as a nurse would, so the window's own selection code fills the figures and
// grids.
void tst_AdministeredMeds::selectDrug(frmAdministeredMeds &w, const QString &drug, const QString &request)
{
    int row = 0;
    // The !row in the condition stops the loop at the first match. A drug listed under two
    // requests is therefore picked by its upper row unless the request is named.
    for (int r = 1; r < w.MSHFlexList->Rows() && !row; ++r)
        if (w.MSHFlexList->TextMatrix(r, 1) == drug && (request.isEmpty() || w.MSHFlexList->TextMatrix(r, 6) == request))
            row = r;
    QVERIFY2(row > 0, qPrintable(drug + QLatin1Char(' ') + request));
    clickRow(w.MSHFlexList, row);
    // Shows that the click reached the window and not just the grid, so a later failure in a test
    // is not merely a missed selection.
    QCOMPARE(w.SelectedDrugID, drug);
}

// ---------------------------------------------------------------------------

void tst_AdministeredMeds::patientWithoutMedicinesShowsHeadingsOnly()
{
    // Issued to the boy while the girl's window is opened, so an empty list also shows that the
    // medicines are picked by admission.
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    MessageRecorder messages;
    auto w = openWindow(kGirl);
    QVERIFY(w);
    QCOMPARE(messages.texts(), QStringList());
    ui::FlexGrid *list = w->MSHFlexList;
    QCOMPARE(list->Cols(), 12);
    // An empty list still has two rows, the headings and one blank row. A row count alone cannot
    // tell it from a list of one medicine, so the cell below is looked at as well.
    QCOMPARE(list->Rows(), 2);
    QVERIFY(list->TextMatrix(1, 1).isEmpty());
    // The positions matter to the other tests, which read cells by number: 1 is the code, 4 the
    // quantity, 5 the administered count, 6 the request and 9 the unused quantity. The blank
    // entries are columns without a heading.
    const QStringList headings{QString(), "Code", "Description", "Frequency", "Qty", "Administered", "Requestnum",
                               QString(), QString(), "Unused/GHM", QString(), QString()};
    for (int c = 0; c < 12; ++c)
        QCOMPARE(list->TextMatrix(0, c), headings[c]);
    for (QWidget *off : std::initializer_list<QWidget *>{w->cmdOption[0], w->mshflexMeds, w->mshFlexTrans,
                                                        w->mshflexDetails, w->chkFromPx, w->chkOrder,
                                                        w->cmdPrintMedsSheet, w->MSHFlexList})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    QVERIFY(!w->fraEntry->isEnabled());
    QVERIFY(!w->cmdUpdate->isEnabled());
    // This button has to stay usable with nothing listed, since
    // chartButtonOpensTheWindowAfterValidation uses it to leave the modal window.
    QVERIFY(w->cmdOption[1]->isEnabled());
    // Without the site's advanced entry its buttons are not there.
    QVERIFY(!w->cmdAdvQty->isVisibleTo(w.get()));
    // isVisibleTo asks whether the button would show along with its window, so the answer does not
    // depend on the window itself being on screen. init has switched the setting off.
    QVERIFY(!w->cmdReset->isVisibleTo(w.get()));

    // A request the pharmacy issued since: the load refreshes the list before
    // it reads it, so the medicine is there without anything else being run.
    issue(kGirl, QStringLiteral("PH-2"), QStringLiteral("D-GENT"), QStringLiteral("GENTAMICIN 10MG AMP"),
          QStringLiteral("3"));
    w->Form_Load();
    // Still two rows: the medicine takes the place of the blank row and is not put below it.
    QCOMPARE(list->Rows(), 2);
    QCOMPARE(list->TextMatrix(1, 1), QStringLiteral("D-GENT"));
    QCOMPARE(list->TextMatrix(1, 2), QStringLiteral("GENTAMICIN 10MG AMP"));
    QCOMPARE(list->TextMatrix(1, 4), QStringLiteral("3"));
    QCOMPARE(list->TextMatrix(1, 6), QStringLiteral("PH-2"));
    QVERIFY(w->cmdOption[0]->isEnabled());
    QVERIFY(w->cmdPrintMedsSheet->isEnabled());
}

void tst_AdministeredMeds::selectingAMedicineShowsItsFigures()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"), QStringLiteral("4"));
    issue(kBoy, QStringLiteral("PH-2"), QStringLiteral("D-GENT"), QStringLiteral("GENTAMICIN 10MG AMP"),
          QStringLiteral("3"));
    // The refresh is run ahead of the window so that the medicine has a row for the UPDATE below
    // to change. The window refreshes again when it loads and must leave the quantity from the
    // patient as it is.
    data::RefreshPatientMedicines(kBoy);
    admin().Execute(QStringLiteral("UPDATE station.tbnursepatientmedicines SET qtyfrompatient = 1 WHERE itemid = 'D-AMPI'"));
    auto w = openWindow();
    QVERIFY(w);
    QCOMPARE(w->tabAdministered->TabCaption(0), QString());
    MessageRecorder messages;
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QCOMPARE(w->lblMed[5]->text(), QStringLiteral("AMPICILLIN 250MG VIAL"));
    // Of the 5 issued, 1 came from the patient, which leaves 4 to give. The next label is the
    // administered count, also 4, so nothing remains and the rest of the test can expect the red
    // row and the notice.
    QCOMPARE(w->lblMed[6]->text(), QStringLiteral("4"));
    QCOMPARE(w->lblMed[7]->text(), QStringLiteral("4"));
    QCOMPARE(w->lblMed[4]->text(), QStringLiteral("PH-1"));
    QCOMPARE(w->txtRecievedFromPx->text(), QStringLiteral("1"));
    QCOMPARE(w->tabAdministered->TabCaption(0), QStringLiteral("Detailed Transaction of ( AMPICILLIN 250MG VIAL )"));
    QVERIFY(w->fraEntry->isEnabled());
    QVERIFY(!w->txtQuantity->isReadOnly());
    QVERIFY(w->cmdOption[0]->isEnabled());
    // Two request numbers are kept, the one of the list row and the one of the row picked in the
    // transaction grid. With a single request they agree; savingRecordsTheAdministration has a
    // case in which they differ.
    QCOMPARE(w->SelectedRequestNum, QStringLiteral("PH-1"));
    QCOMPARE(w->SelectedTransRequestNum, QStringLiteral("PH-1"));
    // The transaction and its postings.
    QCOMPARE(w->mshflexMeds->Rows(), 2);
    // Issued at 09:15 and shown with seconds and a 12-hour clock. This longest form is what the
    // column width check below measures, with 4 pixels to spare.
    QCOMPARE(w->mshflexMeds->TextMatrix(1, 1), QStringLiteral("03/02/2024 09:15:00 AM"));
    QCOMPARE(w->mshflexMeds->TextMatrix(1, 4), QStringLiteral("5"));
    QCOMPARE(w->mshFlexTrans->Cols(), 14);
    QCOMPARE(w->mshFlexTrans->TextMatrix(1, 7), QStringLiteral("5"));
    // Both "Trans. Date" columns show the whole date and time.
    for (ui::FlexGrid *g : {w->mshflexMeds, w->mshFlexTrans})
        QVERIFY2(g->fontMetrics().horizontalAdvance(w->mshflexMeds->TextMatrix(1, 1)) + 4 <= g->columnWidth(1),
                 qPrintable(g->objectName()));
    // The row is drawn in red once its doses are used up, here with 4 of 4 given.
    QVERIFY(w->MSHFlexList->CellForeColor(rowOf(w->MSHFlexList, 1, "D-AMPI"), 2) == QColor(255, 0, 0));
    QCOMPARE(messages.texts(), QStringList());

    // Nothing left to give: focusing the quantity says so (and only informs).
    w->txtQuantity->setFocus(Qt::TabFocusReason);
    // The comparison is retried for a while, so the notice may also come from the event loop after
    // setFocus has returned.
    QTRY_COMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("No more available AMPICILLIN 250MG VIAL to administer. "
                                                  "Please request from Pharmacy department."));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    // The notice does not lock the box. Stopping a dose above what remains is the work of Save, as
    // quantityIsRefused shows.
    QVERIFY(w->txtQuantity->isEnabled());
}

void tst_AdministeredMeds::medicineWithoutTransactionsCannotBeSaved()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    issue(kBoy, QStringLiteral("PH-2"), QStringLiteral("D-GENT"), QStringLiteral("GENTAMICIN 10MG AMP"),
          QStringLiteral("3"));
    auto w = openWindow();
    QVERIFY(w);
    // The pharmacy's request went away after the list was read.
    admin().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET recordstatus = 'R' WHERE requestnum = 'PH-2'"));
    // The list has not been loaded again, so the row is still there to click. The transactions are
    // read at the click and find no issued request any more.
    selectDrug(*w, QStringLiteral("D-GENT"));
    QVERIFY(!w->cmdOption[0]->isEnabled());
    QVERIFY(!w->mshflexMeds->isEnabled());
    QVERIFY(w->mshflexMeds->TextMatrix(1, 1).isEmpty());
    // Picking a medicine that does have a transaction turns Save on again, so the block belongs to
    // the selection and does not stick to the window.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QVERIFY(w->cmdOption[0]->isEnabled());
}

// The test issues 5 with 3 already given, so 2 remain and the row with 3 is one too many. The
// fraction and the lone point are made of characters the box accepts, so only the check in Save
// can stop them.
void tst_AdministeredMeds::quantityIsRefused_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::newRow("zero") << "0";
    QTest::newRow("empty") << "";
    QTest::newRow("above remaining") << "3";
    QTest::newRow("fraction") << "1/2";
    QTest::newRow("lone point") << ".";
}

void tst_AdministeredMeds::quantityIsRefused()
{
    QFETCH(QString, quantity);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"), QStringLiteral("3"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    // setText sends no key events, so the value reaches Save just as the data row has it, without
    // the key filter that quantityBoxesTakeOnlyNumbers covers.
    w->txtQuantity->setText(quantity);
    MessageRecorder messages;
    testing::click(w->cmdOption[0]);
    // A single message also shows the order of the steps: the quantity is checked before the
    // question whether to save is asked, so no answer has to be prepared.
    QCOMPARE(messages.texts(), QStringList{kInvalid});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    // The refused text is left for the nurse to correct, and the focus is expected back on the
    // box, which may take a pass of the event loop.
    QCOMPARE(w->txtQuantity->text(), quantity);
    QCOMPARE(countOf(QStringLiteral("station.tbnurse_administeredmedicines")), 0);
    QTRY_VERIFY(w->txtQuantity->hasFocus());
}

void tst_AdministeredMeds::quantityBoxesTakeOnlyNumbers()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    typeInto(w->txtQuantity, QStringLiteral("a-1'x.5/2"));
    // Of a-1'x.5/2 the letters, the minus sign and the apostrophe are dropped, and 1.5/2 stays.
    // The filter works on single characters and does not judge the whole, so a text that is no
    // number can still stand in the box.
    QCOMPARE(w->txtQuantity->text(), QStringLiteral("1.5/2"));
    w->chkUnusedEntry->setChecked(true);
    // Ticking the entry puts the listed unused quantity into the box, so it is emptied before the
    // typing is judged.
    w->txtUnused->clear();
    typeInto(w->txtUnused, QStringLiteral("-Z'3"));
    QCOMPARE(w->txtUnused->text(), QStringLiteral("3"));
    // The apostrophe is dropped in every box of the window.
    typeInto(w->txtRemarks, QStringLiteral("baby's dose"));
    QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("babys dose"));
}

void tst_AdministeredMeds::savingRecordsTheAdministration()
{
    // Two requests of the drug: the medicine's is the first, the nurse picks the second.
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("2024-03-02 09:15"));
    issue(kBoy, QStringLiteral("PH-7"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("2024-03-03 21:40"));
    auto w = openWindow();
    QVERIFY(w);
    // The request is named because the drug code stands on two rows and selectDrug would otherwise
    // take the upper one.
    selectDrug(*w, QStringLiteral("D-AMPI"), QStringLiteral("PH-7"));
    // The figure belongs to the chosen request, 2 for PH-7, and is not the 3 issued over both
    // requests.
    QCOMPARE(w->lblMed[6]->text(), QStringLiteral("2"));
    // Both requests of the drug, the first one picked; the dates in their full form.
    QCOMPARE(w->mshflexMeds->Rows(), 3);
    QCOMPARE(w->mshflexMeds->TextMatrix(2, 1), QStringLiteral("03/03/2024 09:40:00 PM"));
    // The transaction grid starts on its first row whichever list row was clicked, so the two
    // request numbers part here: PH-1 for the transaction and PH-7 for the medicine.
    QCOMPARE(w->SelectedTransRequestNum, QStringLiteral("PH-1"));
    QCOMPARE(w->SelectedRequestNum, QStringLiteral("PH-7"));
    QCOMPARE(w->mshFlexTrans->TextMatrix(1, 7), QStringLiteral("1"));
    clickRow(w->mshflexMeds, 2);
    QCOMPARE(w->SelectedTransRequestNum, QStringLiteral("PH-7"));
    QCOMPARE(w->mshFlexTrans->TextMatrix(1, 7), QStringLiteral("2"));
    // Back to the first transaction on purpose. The save then runs with PH-7 and PH-1 in different
    // roles, and a swap of the two columns would show in the stored row.
    clickRow(w->mshflexMeds, 1);

    // A time other than the pinned server time, so the date given and the date entered can be told
    // apart in the row.
    w->dtpADM->setDateTime(QDateTime(QDate(2024, 3, 4), QTime(23, 45)));
    typeInto(w->txtQuantity, QStringLiteral("2"));
    typeInto(w->txtRemarks, QStringLiteral("given w/ milk; mother present"));
    MessageRecorder messages;
    // The answer is set before the click because the question comes up while the click is still
    // being handled.
    messages.answer(core::vbYes);
    testing::click(w->cmdOption[0]);
    QCOMPARE(messages.texts(), (QStringList{QStringLiteral("Save administered medicine?"),
                                            QStringLiteral("Administered medicines successfully recorded.")}));
    QCOMPARE(messages.messages().at(0).title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.messages().at(0).icon, int(core::vbQuestion));
    QCOMPARE(messages.messages().at(0).buttons, int(core::vbYesNo));

    // The nine arguments, each in its column.
    const core::Recordset row = admin().Open(QStringLiteral(
        "SELECT btrim(idnum) AS idnum, btrim(drugid) AS drugid, quantity::text AS quantity, btrim(requestnum) AS req, "
        "to_char(dateadministered, 'MM/DD/YYYY HH12:MI:SS AM') AS given, btrim(userid) AS userid, "
        "btrim(nurseid) AS nurseid, btrim(transrequestnum) AS treq, remarks, dateentered, hostname "
        "FROM station.tbnurse_administeredmedicines"));
    QCOMPARE(row.RecordCount(), 1);
    QCOMPARE(row.text("idnum"), kBoy);
    QCOMPARE(row.text("drugid"), QStringLiteral("D-AMPI"));
    // Read as text, so the check also covers how the number is stored: 2 without trailing zeros.
    QCOMPARE(row.text("quantity"), QStringLiteral("2"));
    QCOMPARE(row.text("req"), QStringLiteral("PH-7"));
    QCOMPARE(row.text("given"), QStringLiteral("03/04/2024 11:45:00 PM"));
    QCOMPARE(row.text("userid"), QStringLiteral("N01"));
    QCOMPARE(row.text("nurseid"), QStringLiteral("N01"));
    QCOMPARE(row.text("treq"), QStringLiteral("PH-1"));
    QCOMPARE(row.text("remarks"), QStringLiteral("given w/ milk; mother present"));
    // The entry date is the pinned server time and not the 23:45 chosen in the window.
    QCOMPARE(row.Fields("dateentered").toDateTime(), QDateTime(QDate(2024, 3, 5), QTime(8, 0)));
    // The medicine's request counts the dose, so the pharmacy's check sees it.
    QCOMPARE(admin().Open(QStringLiteral("SELECT string_agg(btrim(requestnum) || '=' || trim_scale(qtyadministered), ',' "
                                         "ORDER BY requestnum) FROM station.tbnurselogbook")).Fields(0).text(),
             QStringLiteral("PH-1=0,PH-7=2"));
    // With 3 issued over both requests and 2 of them given, 1 is left, which is what the function
    // reports, here with four decimals.
    QCOMPARE(admin().Open(QStringLiteral("SELECT unused::text FROM station.check_notadministeredmeds('AM-1', 'D-AMPI', 2)"))
                 .Fields(0).text(),
             QStringLiteral("1.0000"));

    // Reloaded: figures and details cleared, the list shows the new count.
    QVERIFY(w->lblMed[5]->text().isEmpty());
    QVERIFY(w->txtQuantity->text().isEmpty());
    QVERIFY(w->mshflexDetails->TextMatrix(1, 1).isEmpty());
    // Looked up by request and not by drug, since both rows carry the same code.
    const int listed = rowOf(w->MSHFlexList, 6, QStringLiteral("PH-7"));
    QCOMPARE(w->MSHFlexList->TextMatrix(listed, 5), QStringLiteral("2"));

    // The reload cleared the selection, so the medicine is picked again to fill the details.
    // Column 1 is then the entry date, column 2 the date given and column 3 the nurse by name,
    // although the row stores her number.
    selectDrug(*w, QStringLiteral("D-AMPI"), QStringLiteral("PH-7"));
    QCOMPARE(w->mshflexDetails->Rows(), 2);
    QCOMPARE(w->mshflexDetails->TextMatrix(1, 1), QStringLiteral("03/05/2024 08:00:00 AM"));
    QCOMPARE(w->mshflexDetails->TextMatrix(1, 2), QStringLiteral("03/04/2024 11:45:00 PM"));
    QCOMPARE(w->mshflexDetails->TextMatrix(1, 3), QStringLiteral("REYES, ANA"));
    QCOMPARE(w->mshflexDetails->TextMatrix(1, 4), QStringLiteral("2"));
    QCOMPARE(w->mshflexDetails->TextMatrix(1, 5), QStringLiteral("given w/ milk; mother present"));
}

void tst_AdministeredMeds::answeringNoStoresNothing()
{
    setAdvancedEntry(true);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("1"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    // Half of an amount of 10 is given, which fits the 0.5 passed along with it. SetAdvanceQty
    // takes the quantity as it is told, so a test has to keep the two in step itself.
    data::AdvancedEntry entry{kBoy, "D-AMPI", "AMPICILLIN 250MG VIAL", "mg", "", "10", "5"};
    // Puts the window in the state the dialog leaves behind after its save, without opening the
    // dialog.
    w->SetAdvanceQty(entry, QStringLiteral("0.5"));
    MessageRecorder messages;
    messages.answer(core::vbNo);
    testing::click(w->cmdOption[0]);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Save administered medicine?")});
    QCOMPARE(countOf(QStringLiteral("station.tbnurse_administeredmedicines")), 0);
    QCOMPARE(countOf(QStringLiteral("station.tbadvmedicineqty")), 0);
    // Answering No only stops the save. The entry stays pending, so the nurse can press Save again
    // without filling in the dialog a second time.
    QVERIFY(w->HasPendingAdvanceQty());
    // Reset drops the pending entry and unlocks the box.
    testing::click(w->cmdReset);
    QVERIFY(!w->HasPendingAdvanceQty());
    QVERIFY(!w->txtQuantity->isReadOnly());
    QVERIFY(w->txtQuantity->text().isEmpty());
    QVERIFY(w->lblEquivalent->text().isEmpty());
}

// The entry has no close box: Escape keeps it open with the typing, Close leaves.
void tst_AdministeredMeds::escapeLeavesTheAdvancedEntryOpen()
{
    setAdvancedEntry(true);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-PARA"));
    // The results are copied out to locals because the dialog is judged after the click on
    // cmdAdvQty has returned, and by then it may no longer exist.
    bool open = false, closed = false;
    QString unit, amount;
    // The handler has to be in place before the click. The dialog runs its own event loop inside
    // that click, and nothing written after it would run while the dialog is open.
    whenModal<frmMedQuantity>([&](frmMedQuantity *d) {
        testing::type(d->txtUnit, QStringLiteral("mg"));
        testing::type(d->txtAmtPosted, QStringLiteral("1000"));
        // Escape is sent to a box and then to the dialog itself, because a key can reach the
        // dialog by way of the focused child or directly.
        QTest::keyClick(d->txtAmtPosted, Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        open = d->isVisible();
        unit = d->txtUnit->text();
        amount = d->txtAmtPosted->text();
        testing::click(d->cmdClose);
        closed = !d->isVisible();
    });
    MessageRecorder messages;
    testing::click(w->cmdAdvQty);
    QVERIFY(open);
    QCOMPARE(unit, QStringLiteral("mg"));
    QCOMPARE(amount, QStringLiteral("1000"));
    QVERIFY(closed);
    // Leaving by Close hands nothing to the window, though a unit and an amount had been typed.
    QVERIFY(!w->HasPendingAdvanceQty());
    QCOMPARE(messages.texts(), QStringList());
}

void tst_AdministeredMeds::advancedEntryIsStoredWithItsAdministration()
{
    setAdvancedEntry(true);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(w->cmdAdvQty->isVisibleTo(w.get()));
    selectDrug(*w, QStringLiteral("D-PARA"));
    QString medicine, posted;
    bool typedBoxes = false;
    // Filled in from inside the modal dialog. cmdSave closes it, which lets the click on cmdAdvQty
    // below return.
    whenModal<frmMedQuantity>([&](frmMedQuantity *d) {
        medicine = d->lblMedicine->text();
        posted = d->lblPosted->text();
        typedBoxes = !d->txtUnit->isReadOnly() && !d->txtCurrentAmt->isReadOnly() && d->txtUnit->text().isEmpty();
        // The apostrophe has to survive here, unlike in the boxes of the main window. It also goes
        // through to the table, which shows that the value is not pasted raw into the SQL.
        testing::type(d->txtUnit, QStringLiteral("mg's"));
        testing::type(d->txtAmtPosted, QStringLiteral("1000"));
        testing::type(d->txtCurrentAmt, QStringLiteral("10"));
        testing::type(d->txtAmtAdministered, QStringLiteral("2"));
        testing::click(d->cmdSave);
    });
    MessageRecorder messages;
    testing::click(w->cmdAdvQty);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(medicine, QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
    QCOMPARE(posted, QStringLiteral("1"));
    QVERIFY(typedBoxes);
    // Worked out from the entry: 2 of a current amount of 10 is a fifth, and a fifth of the 1
    // posted is 0.2. The posted amount of 1000 plays no part in it.
    QCOMPARE(w->txtQuantity->text(), QStringLiteral("0.2"));
    // The quantity now belongs to the pending entry. If it could be typed over, the dose and its
    // advanced row would no longer describe the same amount.
    QVERIFY(w->txtQuantity->isReadOnly());
    QCOMPARE(w->txtQuantity->palette().color(QPalette::Base), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(w->lblEquivalent->text(), QStringLiteral("= 2 mg's"));

    messages.answer(core::vbYes);
    testing::click(w->cmdOption[0]);
    QCOMPARE(messages.last().text, QStringLiteral("Administered medicines successfully recorded."));
    const core::Recordset given = admin().Open(
        QStringLiteral("SELECT transnum, quantity::text AS q FROM station.tbnurse_administeredmedicines"));
    QCOMPARE(given.RecordCount(), 1);
    QCOMPARE(given.text("q"), QStringLiteral("0.2"));
    const core::Recordset adv = admin().Open(QStringLiteral(
        "SELECT btrim(idnum) AS idnum, btrim(drugid) AS drugid, drugname, unit, postedamount::text AS posted, "
        "currentamount::text AS cur, amountadministered::text AS amt, btrim(nurseid) AS nurse, transno, transdate "
        "FROM station.tbadvmedicineqty"));
    QCOMPARE(adv.RecordCount(), 1);
    QCOMPARE(adv.text("idnum"), kBoy);
    QCOMPARE(adv.text("drugid"), QStringLiteral("D-PARA"));
    QCOMPARE(adv.text("drugname"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
    QCOMPARE(adv.text("unit"), QStringLiteral("mg's"));
    QCOMPARE(adv.text("posted"), QStringLiteral("1000"));
    QCOMPARE(adv.text("cur"), QStringLiteral("10"));
    QCOMPARE(adv.text("amt"), QStringLiteral("2"));
    QCOMPARE(adv.text("nurse"), QStringLiteral("N01"));
    // The advanced row carries the number of the administration written by the same save. This is
    // the only link between the two tables, so both rows have to come out of one transaction.
    QCOMPARE(adv.Fields("transno").value().toLongLong(), given.Fields("transnum").value().toLongLong());
    // The reload ended the pending state.
    QVERIFY(!w->HasPendingAdvanceQty());
    QVERIFY(w->lblEquivalent->text().isEmpty());

    // The next entry starts from what is left, the unit and posted amount carried and locked.
    selectDrug(*w, QStringLiteral("D-PARA"));
    QCOMPARE(w->lblMed[6]->text(), QStringLiteral("1"));
    // 0.2 of the 1 posted is given, which leaves 0.8 as the base for the next entry.
    QCOMPARE(w->lblMed[7]->text(), QStringLiteral("0.2"));
    QString unit, current, postedAmount;
    bool locked = false;
    QColor grey;
    // With an earlier advanced row for this drug, only the administered amount is left to type.
    // The other three boxes are read before anything is typed.
    whenModal<frmMedQuantity>([&](frmMedQuantity *d) {
        unit = d->txtUnit->text();
        current = d->txtCurrentAmt->text();
        postedAmount = d->txtAmtPosted->text();
        locked = d->txtUnit->isReadOnly() && d->txtCurrentAmt->isReadOnly() && d->txtAmtPosted->isReadOnly();
        grey = d->txtCurrentAmt->palette().color(QPalette::Base);
        testing::type(d->txtAmtAdministered, QStringLiteral("4"));
        testing::click(d->cmdSave);
    });
    testing::click(w->cmdAdvQty);
    QCOMPARE(unit, QStringLiteral("mg's"));
    // The 10 entered last time less the 2 given then.
    QCOMPARE(current, QStringLiteral("8"));
    QCOMPARE(postedAmount, QStringLiteral("1000"));
    QVERIFY(locked);
    QCOMPARE(grey, QColor(0xE0, 0xE0, 0xE0));
    // 4 of the 8 left, of the 0.8 remaining.
    QCOMPARE(w->txtQuantity->text(), QStringLiteral("0.4"));
    QCOMPARE(w->lblEquivalent->text(), QStringLiteral("= 4 mg's"));
    // Another medicine drops the pending entry.
    clickRow(w->MSHFlexList, rowOf(w->MSHFlexList, 1, QStringLiteral("D-PARA")));
    // The click lands on the row that is already selected, so choosing a row anew is enough to
    // clear the entry and unlock the quantity.
    QVERIFY(!w->HasPendingAdvanceQty());
    QVERIFY(!w->txtQuantity->isReadOnly());
}

// The two faults strike at different points of the save. The first stops the administration
// itself, the second comes when the administration has been written and its advanced row is about
// to follow.
void tst_AdministeredMeds::failedSaveStoresNeitherRow_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("administration procedure fails") << "procedure";
    QTest::newRow("advanced row fails") << "advanced";
}

// Plants a fault, saves, and expects the tables unchanged and the window as the nurse left it.
// Then the fault is lifted and the same window saves again without anything being retyped.
void tst_AdministeredMeds::failedSaveStoresNeitherRow()
{
    QFETCH(QString, fault);
    setAdvancedEntry(true);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-PARA"));
    w->SetAdvanceQty({kBoy, "D-PARA", "PARACETAMOL DROPS 100MG/ML", "mg", "", "10", "5"}, QStringLiteral("0.5"));
    typeInto(w->txtRemarks, QStringLiteral("half of the vial"));
    if (fault == QLatin1String("procedure")) {
        // With the function under another name the save's call finds nothing to run. cleanup looks
        // for the new name, so the two places have to agree on it.
        admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_nurse_save_patient_administeredmedicines "
                                       "RENAME TO tst_save_off"));
    } else {
        // CREATE OR REPLACE because cleanup drops the trigger but not this function, which may be
        // there from an earlier run.
        admin().Execute(QStringLiteral("CREATE OR REPLACE FUNCTION public.tst_fail() RETURNS trigger LANGUAGE plpgsql "
                                       "AS $$BEGIN RAISE EXCEPTION 'write refused for the test'; END$$"));
        // The trigger raises its error at the insert of the advanced row. By then the
        // administration is in the transaction, so a count of 0 below shows that it was rolled
        // back.
        admin().Execute(QStringLiteral("CREATE TRIGGER tst_fail BEFORE INSERT ON station.tbadvmedicineqty "
                                       "FOR EACH ROW EXECUTE FUNCTION public.tst_fail()"));
    }
    MessageRecorder messages;
    messages.answer(core::vbYes);
    testing::click(w->cmdOption[0]);
    // The question whether to save, then one error. Only the end of the error is compared, as the
    // two faults need not share the text before it.
    QCOMPARE(messages.count(), 2);
    QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    QCOMPARE(countOf(QStringLiteral("station.tbnurse_administeredmedicines")), 0);
    QCOMPARE(countOf(QStringLiteral("station.tbadvmedicineqty")), 0);
    // The save also raises the administered count on the request. That has to go back too, or the
    // medicine would look given with no record of the dose.
    QCOMPARE(admin().Open(QStringLiteral("SELECT trim_scale(qtyadministered)::text FROM station.tbnurselogbook"))
                 .Fields(0).text(),
             QStringLiteral("0"));
    // The window must not reload after a failure, because the reload is what empties the boxes and
    // drops the pending entry.
    QVERIFY(w->HasPendingAdvanceQty());
    QCOMPARE(w->txtQuantity->text(), QStringLiteral("0.5"));
    QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("half of the vial"));
    QCOMPARE(w->SelectedDrugID, QStringLiteral("D-PARA"));

    // Called directly, this also closes the chart. The window has no parent, so it stays open for
    // the second try. QtTest runs cleanup again at the end, which finds nothing left to undo.
    cleanup();  // the fault mended
    messages.clear();
    messages.answer(core::vbYes);
    testing::click(w->cmdOption[0]);
    QCOMPARE(messages.last().text, QStringLiteral("Administered medicines successfully recorded."));
    // Exactly one row each, so the failed attempt left nothing behind that the second could
    // double.
    QCOMPARE(countOf(QStringLiteral("station.tbnurse_administeredmedicines")), 1);
    QCOMPARE(countOf(QStringLiteral("station.tbadvmedicineqty")), 1);
    // Counts the pairs that belong together. Two unlinked rows would pass the counts above but not
    // this join.
    QCOMPARE(admin().Open(QStringLiteral("SELECT count(*) FROM station.tbadvmedicineqty a "
                                         "JOIN station.tbnurse_administeredmedicines m ON m.transnum = a.transno"))
                 .Fields(0).toInt(),
             1);
}

// Two transactions overlap on one thread. Neither save may wait for a lock the other holds, or the
// test would stand still, so the doses go to different patients and requests.
void tst_AdministeredMeds::concurrentSavesKeepTheirOwnNumbers()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    issue(kGirl, QStringLiteral("PH-2"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    // Each connection has its own transaction and workstation name, like two stations signed on
    // under the same database user.
    auto a = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsA"));
    auto b = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"), QStringLiteral("wsB"));
    const auto dose = [](const QString &idNum, const QString &request) {
        return data::Administration{idNum, "D-PARA", "0.5", request, "03/04/2024 10:00:00 PM", "N01", "", ""};
    };
    const auto amount = [](const QString &idNum, const QString &given) {
        return data::AdvancedEntry{idNum, "D-PARA", "PARACETAMOL DROPS 100MG/ML", "mg", "", "10", given};
    };
    // Both workstations save before either commits.
    a->BeginTrans();
    b->BeginTrans();
    // At this point neither transaction sees the other's row. A number worked out from the highest
    // one stored could come out the same for both, which the comparison after the commits would
    // catch.
    const qint64 first = data::SaveAdministration(*a, dose(kBoy, "PH-1"), amount(kBoy, "5"));
    const qint64 second = data::SaveAdministration(*b, dose(kGirl, "PH-2"), amount(kGirl, "6"));
    a->CommitTrans();
    b->CommitTrans();
    QVERIFY(first != second);
    // The join asks for the number and the admission together, so an advanced row holding the
    // other station's number would drop out and a line would be missing.
    const core::Recordset links = admin().Open(QStringLiteral(
        "SELECT btrim(a.idnum) || ':' || trim_scale(a.amountadministered) || ':' || (a.transno = m.transnum)::text "
        "FROM station.tbadvmedicineqty a JOIN station.tbnurse_administeredmedicines m ON m.transnum = a.transno "
        "AND m.idnum = a.idnum ORDER BY a.idnum"));
    QStringList rows;
    for (core::Recordset r = links; !r.EOF_(); r.MoveNext())
        rows << r.Fields(0).text();
    // The amounts 5 and 6 differ on purpose: with equal ones a mix-up between the two patients
    // would not show.
    QCOMPARE(rows, (QStringList{"AM-1:5:true", "AM-2:6:true"}));
}

// The rows also fix the order of the checks: unit, then current amount, then administered amount.
// With everything empty only the unit is asked for, and with a unit alone only the current amount.
void tst_AdministeredMeds::advancedDialogRefusesAmounts_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("givenAfter");
    const QString greater = QStringLiteral("Amount administered must not be greater than current amount.");
    // The box is emptied at once, so the save then asks for the amount.
    QTest::newRow("more than current") << "mg" << "10" << "12"
                                       << QStringList{greater, "Please enter amount administered."} << "";
    // The administered 0 is not greater than the current 0, so that rule stays quiet and the
    // message about the current amount stands alone.
    QTest::newRow("current zero") << "mg" << "0" << "0"
                                  << QStringList{"Current amount must be greater than zero(0)."} << "0";
    // A lone point counts as something entered, so the missing administered amount is what gets
    // reported.
    QTest::newRow("current lone point") << "mg" << "." << "" << QStringList{"Please enter amount administered."}
                                        << "";
    // The same character as the administered amount is refused, and it stays in the box, unlike an
    // amount above the current one.
    QTest::newRow("lone point, given") << "mg" << "5" << "." << QStringList{"Please enter a valid amount."} << ".";
    QTest::newRow("fraction") << "mg" << "10" << "1/2" << QStringList{"Please enter a valid amount."} << "1/2";
    QTest::newRow("no unit") << "" << "" << "" << QStringList{"Please enter unit."} << "";
    QTest::newRow("no current") << "mg" << "" << "" << QStringList{"Please enter current amount."} << "";
}

void tst_AdministeredMeds::advancedDialogRefusesAmounts()
{
    QFETCH(QString, unit);
    QFETCH(QString, current);
    QFETCH(QString, given);
    QFETCH(QStringList, expected);
    QFETCH(QString, givenAfter);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-PARA"), QStringLiteral("PARACETAMOL DROPS 100MG/ML"),
          QStringLiteral("1"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-PARA"));
    // Built and shown without a modal loop, so the click on cmdSave returns here and the dialog
    // can be looked at while it is still open. The advanced entry setting is off in this test,
    // which only hides the window's buttons.
    frmMedQuantity d(w.get());
    d.setIdNum(kBoy);
    d.setDrugID(QStringLiteral("D-PARA"));
    d.setDrugName(QStringLiteral("PARACETAMOL DROPS 100MG/ML"));
    d.setQtyPosted(1);
    // No advanced row is stored for this drug, so the unit and current amount are free to be
    // typed. The admission and drug have to be set before this call, since the lookup is about
    // them.
    d.LoadLastAdvancedQuantity();
    d.show();
    MessageRecorder messages;
    testing::type(d.txtUnit, unit);
    testing::type(d.txtCurrentAmt, current);
    testing::type(d.txtAmtAdministered, given);
    testing::click(d.cmdSave);
    // The whole list is compared, so a second message after a refusal would fail the row too.
    QCOMPARE(messages.texts(), expected);
    for (const core::MessageRecord &m : messages.messages()) {
        QCOMPARE(m.title, QStringLiteral("Notification"));
        QCOMPARE(m.icon, int(core::vbInformation));
    }
    QVERIFY(d.isVisible());
    QCOMPARE(d.txtAmtAdministered->text(), givenAfter);
    // A refused entry must leave the main window alone: nothing pending and no quantity filled in.
    QVERIFY(!w->HasPendingAdvanceQty());
    QVERIFY(w->txtQuantity->text().isEmpty());
}

void tst_AdministeredMeds::updateQuantityFromPatient()
{
    // A request number that reads as another number when taken as one.
    issue(kBoy, QStringLiteral("000777"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    // Update stays off until one of its two boxes is ticked, so selecting a medicine alone gives
    // nothing to send.
    QVERIFY(!w->cmdUpdate->isEnabled());
    QVERIFY(!w->txtRecievedFromPx->isEnabled());
    w->chkFromPx->setChecked(true);
    QVERIFY(w->txtRecievedFromPx->isEnabled());
    QVERIFY(w->cmdUpdate->isEnabled());
    QCOMPARE(w->chkFromPx->palette().color(QPalette::WindowText), QColor(Qt::red));
    w->txtRecievedFromPx->setText(QStringLiteral("1"));
    MessageRecorder messages;
    // Prepared before the click, because the validation runs inside it. The second nurse answers
    // although N01 is signed on, so the stored user shows which of the two was taken.
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdUpdate);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Medicine : AMPICILLIN 250MG VIAL Successfully Updated.")});
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    const core::Recordset stored = admin().Open(QStringLiteral(
        "SELECT trim_scale(qtyfrompatient)::text AS q, orderdate IS NULL AS noorder, btrim(updatedby) AS u "
        "FROM station.tbnursepatientmedicines WHERE requestnum = '000777'"));
    // Had the request number been turned into 777 on the way, no row would match the update and
    // the quantity read below would be missing.
    QCOMPARE(stored.RecordCount(), 1);
    QCOMPARE(stored.text("q"), QStringLiteral("1"));
    // Only the ticked part is written. The order date box was left alone, so the date stays null
    // and does not pick up what the date control happens to show.
    QVERIFY(stored.Fields("noorder").toBool());
    QCOMPARE(stored.text("u"), QStringLiteral("N02"));
    // Reloaded with the update's user as the window's.
    QVERIFY(!w->cmdUpdate->isEnabled());
    QVERIFY(!w->chkFromPx->isChecked());
    QCOMPARE(core::ValidatedUserID, QStringLiteral("N02"));
    selectDrug(*w, QStringLiteral("D-AMPI"));
    // 5 issued less the 1 brought by the patient.
    QCOMPARE(w->lblMed[6]->text(), QStringLiteral("4"));
    QCOMPARE(w->txtRecievedFromPx->text(), QStringLiteral("1"));
}

void tst_AdministeredMeds::updateOrderDate()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QVERIFY(!w->chkOrder->isChecked());
    QVERIFY(!w->dtpOrder->isEnabled());
    w->chkOrder->setChecked(true);
    // The earliest order date is the admission's.
    QCOMPARE(w->dtpOrder->minimumDateTime(), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    QVERIFY(w->dtpOrder->isEnabled());
    // Between the admission on 1 March at 09:00 and the pinned time, so the minimum of the control
    // does not alter it.
    w->dtpOrder->setDateTime(QDateTime(QDate(2024, 3, 2), QTime(7, 30)));

    MessageRecorder messages;
    // No validation is prepared for this round, since a No to the question ends the update before
    // anyone has to sign.
    messages.answer(core::vbNo);
    testing::click(w->cmdUpdate);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?")});
    QCOMPARE(messages.last().icon, int(core::vbCritical));
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QVERIFY(admin().Open(QStringLiteral("SELECT orderdate FROM station.tbnursepatientmedicines")).Fields(0).isNull());

    messages.clear();
    messages.answer(core::vbYes);
    validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
    testing::click(w->cmdUpdate);
    QCOMPARE(messages.last().text, QStringLiteral("Medicine : AMPICILLIN 250MG VIAL Successfully Updated."));
    const core::Recordset stored = admin().Open(QStringLiteral(
        "SELECT orderdate, trim_scale(qtyfrompatient)::text AS q FROM station.tbnursepatientmedicines"));
    QCOMPARE(stored.Fields("orderdate").toDateTime(), QDateTime(QDate(2024, 3, 2), QTime(7, 30)));
    // With only the order date ticked, the quantity from the patient is stored as 0.
    QCOMPARE(stored.text("q"), QStringLiteral("0"));
    // Shown again with the medicine.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    // A stored order date ticks the box by itself when the medicine is selected, while the same
    // medicine had it unticked at the start of the test.
    QVERIFY(w->chkOrder->isChecked());
    QVERIFY(w->dtpOrder->isEnabled());
    QCOMPARE(w->dtpOrder->dateTime(), QDateTime(QDate(2024, 3, 2), QTime(7, 30)));
}

void tst_AdministeredMeds::updateValidationGivenUpWritesNothing()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    auto w = openWindow();
    QVERIFY(w);
    selectDrug(*w, QStringLiteral("D-AMPI"));
    w->chkFromPx->setChecked(true);
    w->txtRecievedFromPx->setText(QStringLiteral("2"));
    MessageRecorder messages;
    // This No answers the question that comes after the validation has been cancelled.
    messages.answer(core::vbNo);
    testing::cancelValidation();
    testing::click(w->cmdUpdate);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Transaction data will not be saved! \r\n"
                                                          "Are you sure you want to save this transaction?")});
    QVERIFY(admin().Open(QStringLiteral("SELECT qtyfrompatient FROM station.tbnursepatientmedicines"))
                .Fields(0).toMoneyOr().isZero());
    // The tick and the typed 2 stay, so the update can be tried again. No reload has taken place,
    // which is also why the medicine is still selected for the dose below.
    QVERIFY(w->chkFromPx->isChecked());
    QCOMPARE(w->txtRecievedFromPx->text(), QStringLiteral("2"));
    // The window's own user still records its administrations.
    QCOMPARE(core::ValidatedUserID, QStringLiteral("N01"));
    // A cancelled validation must not touch the validated user. The save that follows proves it
    // through the user stored with the dose.
    w->txtQuantity->setText(QStringLiteral("1"));
    messages.clear();
    messages.answer(core::vbYes);
    testing::click(w->cmdOption[0]);
    QCOMPARE(messages.last().text, QStringLiteral("Administered medicines successfully recorded."));
    QCOMPARE(admin().Open(QStringLiteral("SELECT btrim(userid) FROM station.tbnurse_administeredmedicines"))
                 .Fields(0).text(),
             QStringLiteral("N01"));
}

void tst_AdministeredMeds::storedOrderDateBeforeAdmissionIsShownAsStored()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    // Run first so that there is a row to put the order date on. The date cannot be set through
    // the window, which allows none before the admission.
    data::RefreshPatientMedicines(kBoy);
    admin().Execute(QStringLiteral("UPDATE station.tbnursepatientmedicines SET orderdate = '2024-02-28 18:05'"));
    auto w = openWindow();
    QVERIFY(w);
    MessageRecorder messages;
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QCOMPARE(messages.texts(), QStringList());
    QVERIFY(w->chkOrder->isChecked());
    // A date control moves a value below its minimum up to the minimum. If the limit of 1 March
    // 09:00 still stood when the date was set, that would be shown here instead of the stored one.
    QCOMPARE(w->dtpOrder->dateTime(), QDateTime(QDate(2024, 2, 28), QTime(18, 5)));
}

void tst_AdministeredMeds::unusedQuantityOnTheStockCard()
{
    // 3 of the 5 are given, so at most 2 can be unused. The refusal of 3 and the limit named in
    // its message rest on this.
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"), QStringLiteral("3"));
    // Another line of the same slip that must stay as it is.
    admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, "
                                   "amount) VALUES ('AM-1', 'C-PH-1', 'PHARM', 'D-GENT', -1, 10)"));
    auto w = openWindow();
    QVERIFY(w);
    QVERIFY(!w->fraUnusedMeds->isEnabled());
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QVERIFY(w->fraUnusedMeds->isEnabled());
    // Two steps unlock the box: a selected medicine enables the frame, and the tick enables the
    // entry inside it.
    QVERIFY(!w->txtUnused->isEnabled());
    w->chkUnusedEntry->setChecked(true);
    QVERIFY(w->txtUnused->isEnabled());
    QVERIFY(w->cmdUpdateUnusedMeds->isEnabled());
    const int row = rowOf(w->MSHFlexList, 1, QStringLiteral("D-AMPI"));
    // The value listed before any change is kept, because the box has to start from it and to
    // return to it after a refusal.
    const QString listed = w->MSHFlexList->TextMatrix(row, 9);
    QCOMPARE(w->txtUnused->text(), listed);

    MessageRecorder messages;
    w->txtUnused->setText(QStringLiteral("3"));
    testing::click(w->cmdUpdateUnusedMeds);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Invalid quantity entered! It should be <=2")});
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QCOMPARE(w->txtUnused->text(), listed);

    // Reads the line as quantity/homemeds, with a dash for a quantity not yet recorded, so null
    // and 0 can be told apart.
    const auto stockLine = [] {
        const core::Recordset r = admin().Open(QStringLiteral(
            "SELECT coalesce(trim_scale(quantityrec)::text, '-') || '/' || homemeds FROM inventory.tbinvstockcard "
            "WHERE itemid = 'D-AMPI'"));
        return r.Fields(0).text();
    };
    messages.clear();
    w->txtUnused->setText(QStringLiteral("2"));
    testing::click(w->cmdUpdateUnusedMeds);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Unused medicine(s) successfully saved.")});
    // A quantity above zero also sets the homemeds mark to 1. Saving 0 further down takes both
    // back, giving 0/0.
    QCOMPARE(stockLine(), QStringLiteral("2/1"));
    // Both lines share the slip C-PH-1, so an update that looked for the slip alone would have
    // changed this one as well.
    QCOMPARE(admin().Open(QStringLiteral("SELECT quantityrec IS NULL AND homemeds = 0 FROM inventory.tbinvstockcard "
                                         "WHERE itemid = 'D-GENT'")).Fields(0).toBool(),
             true);
    // Reloaded: the list shows it, the entry is off again.
    QCOMPARE(w->MSHFlexList->TextMatrix(rowOf(w->MSHFlexList, 1, QStringLiteral("D-AMPI")), 9), QStringLiteral("2"));
    QVERIFY(!w->fraUnusedMeds->isEnabled());

    selectDrug(*w, QStringLiteral("D-AMPI"));
    w->chkUnusedEntry->setChecked(true);
    QCOMPARE(w->txtUnused->text(), QStringLiteral("2"));
    // Zero is a proper entry that takes back an earlier quantity. An empty box, tried below, is
    // refused.
    w->txtUnused->setText(QStringLiteral("0"));
    messages.clear();
    testing::click(w->cmdUpdateUnusedMeds);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Unused medicine(s) successfully saved.")});
    QCOMPARE(stockLine(), QStringLiteral("0/0"));

    // Empty, and unchecking the entry disables the box itself until another click on the list.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    w->chkUnusedEntry->setChecked(true);
    w->txtUnused->clear();
    messages.clear();
    testing::click(w->cmdUpdateUnusedMeds);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please enter quantity of unused medicine(s).")});
    QCOMPARE(messages.last().icon, int(core::vbCritical));
    w->chkUnusedEntry->setChecked(false);
    QVERIFY(!w->chkUnusedEntry->isEnabled());
    QVERIFY(!w->txtUnused->isEnabled());
    // The same medicine is clicked again, so it is the click on the list that brings the tick box
    // back and not a change of medicine.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    QVERIFY(w->chkUnusedEntry->isEnabled());
}

void tst_AdministeredMeds::printShowsTheSheet()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    issue(kBoy, QStringLiteral("PH-2"), QStringLiteral("D-GENT"), QStringLiteral("GENTAMICIN 10MG AMP"),
          QStringLiteral("3"));
    issue(kGirl, QStringLiteral("PH-3"), QStringLiteral("D-VITK"), QStringLiteral("PHYTOMENADIONE 1MG AMP"),
          QStringLiteral("1"));
    // The doses go in through the data functions, without window or questions, and with no
    // advanced entry. This keeps the test to the printing alone.
    data::SaveAdministration(core::Db(), {kBoy, "D-AMPI", "1", "PH-1", "03/04/2024 06:10:00 AM", "N01", "", "IV push"},
                             std::nullopt);
    data::SaveAdministration(core::Db(), {kBoy, "D-GENT", "0.5", "PH-2", "03/04/2024 11:45:00 PM", "N01", "", ""},
                             std::nullopt);
    data::SaveAdministration(core::Db(), {kGirl, "D-VITK", "1", "PH-3", "03/04/2024 07:00:00 AM", "N01", "", ""},
                             std::nullopt);
    core::CurrentHospitalNumber = QStringLiteral("HAM1");
    modSettings::HospitalAddress = QStringLiteral("1 MAIN ST");
    auto w = openWindow();
    QVERIFY(w);
    // Blanks are put around the number in the chart's own box. The report has to receive it as
    // plain AM-1, which values[0] checks below.
    frmFinal::Loaded()->txtId->setText(QStringLiteral(" AM-1  "));
    QString caption, file, text;
    QVariantList values;
    // The viewer is modal, so it is read while the click on the print button is still running. The
    // results go into locals, because it may be gone afterwards.
    whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
        caption = v->windowTitle();
        std::shared_ptr<reports::Report> report = v->CRViewer1->reportSource();
        file = report->fileName();
        // A parameter without a value becomes an empty QVariant and is not skipped, so the
        // positions tested below still match the report's parameters.
        for (const auto &value : report->parameterValues().values)
            values << (value ? *value : QVariant());
        // The folder and the PDF are deleted at the end of this handler, so the text is read and
        // the optional copy made before that.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
        reports::ExportPdf(report->document(), pdf);
        text = reporttest::pdfText(pdf);
        if (const QString keep = qEnvironmentVariable("NURSE_SCREENSHOTS"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("medication-sheet.pdf")));
        // Ends the modal loop. Without it the click below would not return.
        v->reject();
    }, 10000);
    MessageRecorder messages;
    testing::click(w->cmdPrintMedsSheet);
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(caption, QStringLiteral("Medication Sheet"));
    // Compared in lower case, so the spelling of the file name in capitals or small letters does
    // not matter.
    QCOMPARE(file.toLower(), QStringLiteral("medication_sheet.rpt"));
    QCOMPARE(values.size(), 3);
    QCOMPARE(values[0].toString(), QStringLiteral("AM-1"));
    QCOMPARE(values[1].toString(), QStringLiteral("HAM1"));
    QCOMPARE(values[2].toString(), QStringLiteral("1 MAIN ST"));
    for (const char *shown : {"MEDICATION SHEET", "GARCIA", "HAM1", "1 MAIN ST", "AMPICILLIN 250MG VIAL",
                              "03/04/2024 06:10:00 AM", "IV push", "GENTAMICIN 10MG AMP", "03/04/2024 11:45:00 PM",
                              "0.5", "REYES, ANA"})
        QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(QLatin1String(shown) + QLatin1String("\n") + text));
    // The girl had a dose on the same day from the same nurse, so only the choice by admission
    // keeps it off the boy's sheet.
    QVERIFY2(!text.contains(QLatin1String("PHYTOMENADIONE")), qPrintable(text));
    // The quantity stands apart from the nurse, on its row and under its heading.
    for (const char *line : {"Qty +Administered By", "06:10:00 AM +1 +REYES, ANA +IV push",
                             "11:45:00 PM +0.5 +REYES, ANA"})
        QVERIFY2(text.contains(QRegularExpression(QLatin1String(line))), qPrintable(QLatin1String(line) + "\n" + text));
}

void tst_AdministeredMeds::chartButtonOpensTheWindowAfterValidation()
{
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    // The chart is opened directly and not through openWindow, because here the chart's button has
    // to create the window.
    core::OpenChart(QStringLiteral("HAM1"), kBoy, 0);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart);
    QVERIFY(testing::waitFor([chart] { return !chart->Timer1->isActive(); }));
    QVERIFY(core::IsWindowAvailable(QStringLiteral("frmAdministeredMeds")));
    MessageRecorder messages;
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    QString title, drug;
    bool modal = false;
    // Runs inside the window's modal loop. The list is already filled at that moment, which shows
    // that the button's route loads the window before showing it.
    whenModal<frmAdministeredMeds>([&](frmAdministeredMeds *w) {
        title = w->windowTitle();
        modal = w->isModal();
        drug = w->MSHFlexList->TextMatrix(1, 1);
        // Leaves the window, so that the click on the chart's button below can return.
        w->cmdOption[1]->click();
    }, 10000);
    testing::click(chart->cmdNextPatient[9]);
    QCOMPARE(title, QStringLiteral("Entry for Administered Medicines"));
    QVERIFY(modal);
    QCOMPARE(drug, QStringLiteral("D-AMPI"));
    // N01 was set in init, so N02 here can only come from the validation made on the way in.
    QCOMPARE(core::ValidatedUserID, QStringLiteral("N02"));
    // Only the text for a window that is not available is ruled out. Other messages are printed if
    // this fails but do not fail the test themselves.
    QVERIFY2(!messages.texts().contains(core::NotAvailableText()), qPrintable(messages.texts().join('|')));
}

void tst_AdministeredMeds::badInputInEveryBox_data()
{
    // The cases are shared with other tests. They have to supply the column `typed`, which the
    // slot below fetches.
    testing::BadInputCases();
}

// Every value of the sweep typed key by key into each box a nurse can type
// into, then the box's own button: the dose (quantity and remarks, Save),
// the unused quantity (its Update) and the quantity from the patient
// (Update). Nothing raw is shown; a refused dose writes nothing and keeps
// the boxes, and the remarks then go in whole with a right quantity.
void tst_AdministeredMeds::badInputInEveryBox()
{
    QFETCH(QString, typed);
    issue(kBoy, QStringLiteral("PH-1"), QStringLiteral("D-AMPI"), QStringLiteral("AMPICILLIN 250MG VIAL"),
          QStringLiteral("5"));
    auto w = openWindow();
    QVERIFY(w);
    testing::DialogCloser closer;
    closer.keep(w.get());
    MessageRecorder messages;
    messages.answer(core::vbYes);
    // Empties the box the way a user does, by selecting all and deleting, and then types. Pending
    // events are run after the focus change, so a handler waiting on it does not fall between the
    // keys.
    const auto typeOver = [](QWidget *box, const QString &text) {
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Delete);
        testing::TypeKeys(box, text);
    };
    // All raw server errors recorded so far in one text. Empty means none, and otherwise the text
    // itself is printed with the failure.
    const auto noneRaw = [&messages] {
        const QStringList raw = testing::RawServerErrors(messages);
        return raw.join(QLatin1Char('\n'));
    };

    // The dose.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    typeOver(w->txtQuantity, typed);
    typeOver(w->txtRemarks, typed);
    // What the boxes kept is read back, because the key filters drop characters. The later checks
    // compare with this and not with what was typed.
    const QString quantity = w->txtQuantity->text();
    const QString remarks = w->txtRemarks->toPlainText();
    testing::click(w->cmdOption[0]);
    QVERIFY2(noneRaw().isEmpty(), qPrintable(noneRaw()));
    // The sweep does not say which values are good doses, so the table decides: no row means the
    // dose was refused, and then the refusal and the untouched boxes are checked.
    if (countOf(QStringLiteral("station.tbnurse_administeredmedicines")) == 0) {
        QCOMPARE(messages.texts().value(0), kInvalid);
        QCOMPARE(w->txtQuantity->text(), quantity);
        QCOMPARE(w->txtRemarks->toPlainText(), remarks);
        // A quantity of 1 lies within the 5 issued. The remarks are left as they are, so the
        // second save shows that they can be stored whatever the case held.
        typeOver(w->txtQuantity, QStringLiteral("1"));
        testing::click(w->cmdOption[0]);
        QVERIFY2(noneRaw().isEmpty(), qPrintable(noneRaw()));
    }
    const QStringList said = messages.texts();
    QCOMPARE(said.last(), QStringLiteral("Administered medicines successfully recorded."));
    const core::Recordset dose =
        admin().Open(QStringLiteral("SELECT remarks FROM station.tbnurse_administeredmedicines"));
    // One row on either path, whether the first click saved or the second.
    QCOMPARE(dose.RecordCount(), 1);
    QCOMPARE(dose.text("remarks"), remarks);

    // The unused quantity: saved as typed, or refused and the stock card line as it was.
    messages.clear();
    // The save reloaded the window and ended the selection, so the medicine has to be picked again
    // before the next box is used.
    selectDrug(*w, QStringLiteral("D-AMPI"));
    w->chkUnusedEntry->setChecked(true);
    // Makes sure that the box really can be typed into at this point. Keys sent to a disabled box
    // would change nothing and prove nothing.
    QVERIFY(testing::TypingBoxes(w.get()).contains(w->txtUnused));
    typeOver(w->txtUnused, typed);
    const QString unused = w->txtUnused->text();
    testing::click(w->cmdUpdateUnusedMeds);
    QVERIFY2(noneRaw().isEmpty(), qPrintable(noneRaw()));
    QCOMPARE(messages.count(), 1);
    // The dash stands for null and means the line was not written. Each case starts from a fresh
    // line out of issue(), so no earlier value can be taken for this one.
    const QString received = admin().Open(QStringLiteral(
        "SELECT coalesce(trim_scale(quantityrec)::text, '-') FROM inventory.tbinvstockcard WHERE itemid = 'D-AMPI'"))
                                 .Fields(0).text();
    if (messages.last().text == QLatin1String("Unused medicine(s) successfully saved."))
        QCOMPARE(received, QString::number(unused.trimmed().toDouble()));
    else
        QCOMPARE(received, QStringLiteral("-"));

    // The quantity received from the patient, under a validation.
    messages.clear();
    selectDrug(*w, QStringLiteral("D-AMPI"));
    w->chkFromPx->setChecked(true);
    QVERIFY(testing::TypingBoxes(w.get()).contains(w->txtRecievedFromPx));
    typeOver(w->txtRecievedFromPx, typed);
    const QString fromPatient = w->txtRecievedFromPx->text();
    validateAs(QStringLiteral("N02"), QStringLiteral("raf789"));
    testing::click(w->cmdUpdate);
    QVERIFY2(noneRaw().isEmpty(), qPrintable(noneRaw()));
    // max() makes one value out of the column, and the dash covers a column holding nothing but
    // nulls.
    const QString stored = admin().Open(QStringLiteral("SELECT coalesce(max(trim_scale(qtyfrompatient))::text, '-') "
                                                       "FROM station.tbnursepatientmedicines")).Fields(0).text();
    // Three outcomes in two branches. A text that is no plain decimal is refused and stays in the
    // box, a plain decimal is stored, and an empty box is accepted and stored as 0.
    if (!fromPatient.trimmed().isEmpty() && !data::IsPlainDecimal(fromPatient)) {
        QCOMPARE(messages.texts(), QStringList{kInvalid});
        QCOMPARE(w->txtRecievedFromPx->text(), fromPatient);
        // Both a null and a 0 count as untouched, as the check is that the refused text has not
        // been written.
        QVERIFY(stored == QLatin1String("-") || stored == QLatin1String("0"));
    } else {
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Medicine : AMPICILLIN 250MG VIAL Successfully Updated.")});
        QCOMPARE(stored, fromPatient.trimmed().isEmpty() ? QStringLiteral("0") : QString::number(fromPatient.toDouble()));
    }
}

// Supplies main() with a QApplication and runs the slots. The class with Q_OBJECT stands in this
// .cpp and not in a header, so the moc output has to be included below it.
QTEST_MAIN(tst_AdministeredMeds)
#include "tst_administeredmeds.moc"
