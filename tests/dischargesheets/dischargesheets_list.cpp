// The list of patients for discharge instructions on tab 0: which patients
// of the station it lists and how, choosing one, going back to the list,
// "Refresh List" and the close picture. The list's station is DRX (no other
// part's patient lies there); the server's clock is pinned to 03/07/2025
// 03:30:00 PM.

#include "SheetFixture.h"

#include "components/clsPhoneme.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "mainwindow/mainwindowdata.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <map>
#include <memory>

using sheettest::Admin;
using testing::MessageRecorder;
using testing::TestDatabase;
using Window = dischargesheets::DischargeSheetWindow;

namespace {

// init() pins the server's clock to this moment before each test, so dates the window takes from
// the server can be compared exactly. L-TD, discharged at 14:05:09, left earlier on this same day,
// and L-YD, discharged at 23:59, left on the day before.
const QDateTime kServerNow(QDate(2025, 3, 7), QTime(15, 30, 0));
const QString kStation = QStringLiteral("DRX");
// The first two are text colours that tell a row's status. The last two are row backgrounds, white
// for odd rows and light blue for even ones.
const QColor kDischarged(192, 64, 0);
const QColor kForDischarge(0, 128, 0);
const QColor kWhite(255, 255, 255);
const QColor kLightBlue(197, 226, 254);

// One row of the fixture table. initTestCase() turns status into at most one record: "slip" goes
// to billing.tbbilldischargeslip, any other text becomes the recordstatus of a notice, and ""
// inserts neither. An empty discharged date means the patient is still in.
struct Listed {
    const char *idNum;
    const char *status;  // its notice ("" none, "slip" an open discharge slip)
    QDateTime discharged;
    const char *station;
};

// The fixture admissions of the list: admitted 03/01/2025 08:15:00 AM unless
// discharged, the name "<ID>, BABY" unless given.
const Listed kAdmissions[] = {
    {"L-F", "F", {}, "DRX"},
    {"L-P", "P", {}, "DRX"},
    {"L-Y", "Y", {}, "DRX"},
    {"L-SL", "slip", {}, "DRX"},
    {"L-S", "S", {}, "DRX"},
    {"L-R", "R", {}, "DRX"},
    {"L-TD", "", QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)), "DRX"},
    {"L-YD", "F", QDateTime(QDate(2025, 3, 6), QTime(23, 59, 0)), "DRX"},
    {"L-OS", "F", {}, "DRY"},
};

// Both windows are handled through the common base, so one test body can run against either. Some
// boxes may be null in one of them, which is why sheetBoxes() tests the pointers first.
std::unique_ptr<Window> makeWindow(bool newer)
{
    if (newer)
        return std::make_unique<frmDCRInstructionMedicationSheetNew>();
    return std::make_unique<frmDCRInstructionMedicationSheet>();
}

// Packs the current tab and the enabled flags into one comparable text. "0:100" means tab 0 is
// current and alone enabled; "1:111" means tab 1 is current and all three can be entered.
QString tabState(const ui::TabControl *tabs)
{
    QString out = QString::number(tabs->currentIndex()) + QLatin1Char(':');
    for (int i = 0; i < tabs->count(); ++i)
        out += tabs->isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

// The list's row of an admission, -1 when it is not listed.
int rowOf(const ui::FlexGrid &grid, const QString &idNum)
{
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 1) == idNum)
            return r;
    return -1;
}

// Where a nurse clicks a cell: the grid's row 0 is its heading band.
QPoint cellCentre(const ui::FlexGrid &grid, int row, int col)
{
    // The model holds no heading row, so grid row 1 is model row 0. visualRect() answers in
    // viewport coordinates, so the clicks have to go to grid->viewport() and not to the grid
    // itself.
    return grid.visualRect(grid.model()->index(row - 1, col)).center();
}

// A colour outside the two statuses comes back as its "#rrggbb" name, so a failed comparison shows
// which colour was really there.
QString colourName(const QColor &c)
{
    if (c == kDischarged)
        return QStringLiteral("orange");
    if (c == kForDischarge)
        return QStringLiteral("green");
    return c.name();
}

// The sheet boxes a chosen patient fills or the nurse types in, in one list.
QStringList sheetBoxes(const Window &w)
{
    // The order is fixed because tests compare two of these lists whole, position by position. A
    // new box that a choice should empty belongs here, or aSecondChoiceKeepsNothingOfTheFirst()
    // will not compare it.
    QStringList out{w.txtADMDate->text(), w.txtADMTime->text(), w.txtDcrDate->text(), w.txtDcrTime->text(),
                    w.txtAge->text(), w.txtSex->text(), w.txtCS->text(), w.txtDoctors->text(),
                    w.txtDCRInstructions->toPlainText(), w.txtFinalDiagnosis->toPlainText(), w.txtCheckUp->text(),
                    w.txtAge2->text(), w.txtPhysician->text(), w.txtSearch->text(), w.txtDescID->text(),
                    w.txtDoc->text(), w.txtReceivedBy->text(), w.txtGuardian->text(), w.txtDiscNurse->text(),
                    w.txtActivityLevel->toPlainText(), w.txtDietInstructions->toPlainText(),
                    w.txtTreatments->toPlainText(), w.txtObserve->toPlainText(), w.txtConsideration->toPlainText()};
    // One null check stands for all three boxes, so they must exist or be missing together.
    if (w.txtDCRMedications)
        out << w.txtDCRMedications->toPlainText() << w.txtCheckInOn->text() << w.txtDCROtherInsrtuctions->toPlainText();
    if (w.txtDiet)
        out << w.txtDiet->text();
    return out;
}

} // namespace

// The fixture admissions are inserted once for the whole run, while the saved sheet of L-TD, the
// clock and the station are set anew for each test and data row. A test that changes an admission
// therefore has to put it back itself.
class tst_sheetlist : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;
    // Owns the window under test. The pointer that open() returns is only borrowed and dies with
    // the reset in cleanup().
    std::unique_ptr<Window> m_window;
    // The station code in force after SetUpSheets(), put back by cleanup() after each test.
    QString m_station;

    // The window opened from the alert, loaded and shown.
    Window *open(bool newer)
    {
        // Selects list mode, and has to be set before Load(). printSetAfterTheList() builds its
        // window by hand because this line would override its patient mode.
        core::DCRSheetFromChart = false;
        m_window = makeWindow(newer);
        m_window->Load();
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        // Null when the window does not become active within the wait, so callers verify the
        // pointer before using it. m_window keeps the window in either case.
        return QTest::qWaitForWindowActive(m_window.get()) ? m_window.get() : nullptr;
    }

    static bool choose(Window *w, const QString &idNum)
    {
        // Selects the row with a click and then opens it with a double click, both on the name in
        // column 3, which has a visible width. The row > 0 test stops an unlisted patient's -1
        // before it is used as a position, and a failed click skips the double click.
        ui::FlexGrid *grid = w->mshFlexDcrList;
        const int row = rowOf(*grid, idNum);
        return row > 0 && testing::click(grid->viewport(), cellCentre(*grid, row, 3)) &&
               testing::doubleClick(grid->viewport(), cellCentre(*grid, row, 3));
    }

    static bool clickTab(QTabWidget *tabs, int index)
    {
        // The click alone is not enough: the tab must also have become current, so clicking a tab
        // that cannot be entered gives false.
        return testing::click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) &&
               tabs->currentIndex() == index;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // When this check fails, Qt Test runs none of the test functions, so they can rely on the
        // chart and the database being set up.
        QVERIFY(sheettest::SetUpSheets(m_chart));
        m_station = core::StationCode;
        for (const Listed &a : kAdmissions) {
            const QString id = QString::fromLatin1(a.idNum);
            sheettest::Admission admission{id, QStringLiteral("H") + id, id, QStringLiteral("BABY"), QString(),
                                           QDateTime(QDate(2025, 3, 1), QTime(8, 15)), a.discharged,
                                           QStringLiteral("D01"), QStringLiteral("NEONATAL JAUNDICE"),
                                           QString::fromLatin1(a.station)};
            // L-TD gets a name with an apostrophe and an evening admission with seconds, so the
            // tests cover quoting and the 12-hour format: 22:40:10 has to appear as 10:40:10 PM.
            if (id == QLatin1String("L-TD")) {
                admission.lastName = QStringLiteral("O'NEIL");
                admission.firstName = QStringLiteral("BABY BOY");
                admission.admitted = QDateTime(QDate(2025, 2, 28), QTime(22, 40, 10));
            }
            sheettest::AddAdmission(admission);
            const QString status = QString::fromLatin1(a.status);
            // The slip runs from 09:00 to 18:00, around the pinned 15:30. L-SL gets no notice
            // record, so it can be listed only because of its slip, and its notice date stays
            // blank.
            if (status == QLatin1String("slip"))
                Admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldischargeslip (idnum, stationid, issuedate, "
                                               "gooduptodate, issuedby) VALUES (?, ?, '2025-03-07 09:00', "
                                               "'2025-03-07 18:00', 'B01')"),
                                {id, QString::fromLatin1(a.station)});
            else if (!status.isEmpty())
                Admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, "
                                               "noticedate, stationid) VALUES (?, ?, '2025-03-07 08:00', ?)"),
                                {id, status, QString::fromLatin1(a.station)});
        }
    }
    // Runs before every test and data row. Deleting before inserting leaves one saved sheet for
    // L-TD however often it runs, and the clock and station are in place before a test opens its
    // window.
    void init()
    {
        // O'NEIL's saved sheet and home care plan.
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursehomecareplan WHERE idnum = 'L-TD'"));
        // The doubled quote is SQL escaping: 'O''NEIL, ROSE' is stored as O'NEIL, ROSE, the text
        // later expected in txtGuardian.
        Admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursehomecareplan (idnum, activitylevel, dietinstruction, treatment, whattoobserve, "
            "consideration, docname, receivedby, guardianname, dischargenurse, docdate, receiveddate, userid, transdate) "
            "VALUES ('L-TD', 'ROOMING IN', 'BREASTFEED ON DEMAND', 'CORD CARE', 'JAUNDICE', 'SUNLIGHT', 'REYES, ANA', "
            "'MOTHER', 'O''NEIL, ROSE', 'N01', '2025-03-14', '2025-03-07', 'N01', '2025-03-07 12:00')"));
        Admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargeinstructions WHERE idnum = 'L-TD'"));
        Admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursedischargeinstructions (idnum, instructions, medications, checkupto, checkupinon) "
            "VALUES ('L-TD', 'KEEP THE CORD DRY', 'VITAMIN D DROPS', 'REYES, ANA', '03/14/2025')"));
        TestDatabase::pinServerTime(kServerNow);
        core::StationCode = kStation;
    }
    // Qt Test calls this after a failed test too. The window is destroyed first, while the pinned
    // clock and the test station still hold, and only then are the shared settings put back.
    void cleanup()
    {
        m_window.reset();
        TestDatabase::pinServerTime({});
        core::StationCode = m_station;
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QString());
        core::DCRSheetFromChart = false;
    }
    void cleanupTestCase() { sheettest::TearDownSheets(); }

    // Which admissions the list shows, in its order, by their text colour;
    // the main window's alert reads the same procedure.
    void listsThePatientsDue_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older window") << false;
        QTest::newRow("newer window") << true;
    }
    void listsThePatientsDue()
    {
        QFETCH(bool, newer);
        // Created before the window opens, so that a message shown during loading is counted as
        // well.
        MessageRecorder messages;
        Window *w = open(newer);
        QVERIFY(w);
        const ui::FlexGrid *grid = w->mshFlexDcrList;
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->Cols(), 9);
        QStringList headings;
        for (int c = 1; c < grid->Cols(); ++c)
            headings << grid->TextMatrix(0, c);
        QCOMPARE(headings, QStringList({"IDNum", "HospNum", "Patient Name", "Discharge Date", "Notice Date",
                                        "Admitted", "Admission Date", "Room"}));
        // A given width is the least a column gets (a date-time grows it at this face).
        const int widths[] = {0, 1000, 1000, 3000, 2150, 2150, 0, 0, 0};
        // A zero means the column is hidden and must be exactly 0 wide; its text can still be
        // read, as the check of column 6 below does. The other widths go to pixels and back first,
        // so rounding to whole pixels does not count as too narrow.
        for (int c = 0; c < 9; ++c) {
            if (widths[c] == 0)
                QCOMPARE(grid->ColWidth(c), 0);
            else
                QVERIFY(grid->ColWidth(c) >= core::Twips(core::Px(widths[c])));
        }
        QStringList rows;
        for (int r = 1; r < grid->Rows(); ++r) {
            // Every cell of a row in its status colour on the row's background.
            for (int c = 1; c < grid->Cols(); ++c) {
                QCOMPARE(grid->CellForeColor(r, c), grid->CellForeColor(r, 1));
                QCOMPARE(grid->CellBackColor(r, c), r % 2 ? kWhite : kLightBlue);
            }
            // Builds lines such as "L-TD orange 03/07/2025 02:05:09 PM". A patient still in has no
            // discharge date, which leaves the trailing space in "L-F green ".
            rows << grid->TextMatrix(r, 1) + QLatin1Char(' ') + colourName(grid->CellForeColor(r, 1)) +
                        QLatin1Char(' ') + grid->TextMatrix(r, 4);
        }
        // Left out are the notices with status S and R, L-YD, discharged the day before, and L-OS
        // of station DRY. The order fits the patient names and not the IDs: by ID L-TD would come
        // before L-Y, but as O'NEIL it comes last.
        QCOMPARE(rows, QStringList({"L-F green ", "L-P green ", "L-SL green ", "L-Y green ",
                                    "L-TD orange 03/07/2025 02:05:09 PM"}));
        QCOMPARE(grid->TextMatrix(rowOf(*grid, QStringLiteral("L-F")), 5), QStringLiteral("03/07/2025 08:00:00 AM"));
        QCOMPARE(grid->TextMatrix(rowOf(*grid, QStringLiteral("L-F")), 6), QStringLiteral("03/01/2025 08:15:00 AM"));
        QCOMPARE(grid->TextMatrix(rowOf(*grid, QStringLiteral("L-SL")), 5), QString());
        // The list's name ends in a space, while txtName and lblPatient show the same name without
        // it once the patient is chosen.
        QCOMPARE(grid->TextMatrix(rowOf(*grid, QStringLiteral("L-TD")), 3), QStringLiteral("O'NEIL, BABY BOY "));
        QVERIFY(mainwindowdata::HasDischargeInstructions(kStation));
        // DRZ has no fixture admission, so the alert must stay off there.
        QVERIFY(!mainwindowdata::HasDischargeInstructions(QStringLiteral("DRZ")));
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("0:100"));
        QCOMPARE(messages.count(), 0);
    }

    void emptyListShowsOneBlankRow()
    {
        // Has to come before open(), since the list is read for the station in force while the
        // window loads. init() sets DRX again for the next test.
        core::StationCode = QStringLiteral("DRZ");
        Window *w = open(false);
        QVERIFY(w);
        const ui::FlexGrid *grid = w->mshFlexDcrList;
        // Two rows are the heading and one blank row. The grid is disabled, so the blank row
        // cannot be chosen as a patient.
        QCOMPARE(grid->Rows(), 2);
        QVERIFY(!grid->isEnabled());
        QCOMPARE(grid->TextMatrix(0, 1), QStringLiteral("IDNum"));
        for (int c = 1; c < grid->Cols(); ++c) {
            QCOMPARE(grid->TextMatrix(1, c), QString());
            QCOMPARE(grid->CellBackColor(1, c), kWhite);
        }
        // The casts give the labels and shapes one common type, which the braced list needs. The
        // legend has to show even when no patient is listed.
        for (QWidget *legend : {static_cast<QWidget *>(w->lblLegend), static_cast<QWidget *>(w->lblDischarged),
                                static_cast<QWidget *>(w->lblForDischarge), static_cast<QWidget *>(w->shpDischarged),
                                static_cast<QWidget *>(w->shpForDischarge)})
            QVERIFY(legend->isVisible());
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("0:100"));
    }

    void aClickSelectsTheRowInItsColour()
    {
        Window *w = open(false);
        QVERIFY(w);
        ui::FlexGrid *grid = w->mshFlexDcrList;
        // An orange row and then a green one, so the second click passes only if the highlight
        // colour changes with the row.
        for (const char *id : {"L-TD", "L-P"}) {
            const int row = rowOf(*grid, QString::fromLatin1(id));
            QVERIFY(testing::click(grid->viewport(), cellCentre(*grid, row, 4)));
            QCOMPARE(grid->Row(), row);
            // The click lands in column 4, yet the current column must end up as 1.
            QCOMPARE(grid->Col(), 1);
            // The selected row's text is drawn in the highlight colour, so without this match a
            // selection would hide whether the patient is discharged.
            QCOMPARE(grid->palette().color(QPalette::Active, QPalette::HighlightedText), grid->CellForeColor(row, 1));
            QVERIFY(!grid->FocusRectVisible());
        }
    }

    void choosingAPatientOpensTheEntryTabs_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older window") << false;
        QTest::newRow("newer window") << true;
    }
    void choosingAPatientOpensTheEntryTabs()
    {
        QFETCH(bool, newer);
        MessageRecorder messages;
        Window *w = open(newer);
        QVERIFY(w);
        QVERIFY(choose(w, QStringLiteral("L-TD")));
        // One date-time fills two boxes: 02/28/2025 22:40:10 becomes "02/28/2025" and "10:40:10
        // PM".
        QCOMPARE(QStringList({w->txtADMDate->text(), w->txtADMTime->text(), w->txtDcrDate->text(), w->txtDcrTime->text()}),
                 QStringList({"02/28/2025", "10:40:10 PM", "03/07/2025", "02:05:09 PM"}));
        QCOMPARE(w->txtIDnum->text(), QStringLiteral("L-TD"));
        QCOMPARE(w->txtAdmNum->text(), QStringLiteral("L-TD"));
        QCOMPARE(w->txtName->text(), QStringLiteral("O'NEIL, BABY BOY"));
        QCOMPARE(w->lblPatient->text(), QStringLiteral("O'NEIL, BABY BOY"));
        QVERIFY(w->lblPatient->isVisible() && w->imgPatient->isVisible());
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("1:111"));
        QCOMPARE(w->dtpOrder->date(), kServerNow.date());
        // The saved sheet of the chosen patient.
        QCOMPARE(w->txtDCRInstructions->toPlainText(), QStringLiteral("KEEP THE CORD DRY"));
        // This name and the instructions come from the discharge instructions record that init()
        // inserts; the two boxes after it come from the home care plan.
        QCOMPARE(w->txtCheckUp->text(), QStringLiteral("REYES, ANA"));
        QCOMPARE(w->txtActivityLevel->toPlainText(), QStringLiteral("ROOMING IN"));
        QCOMPARE(w->txtGuardian->text(), QStringLiteral("O'NEIL, ROSE"));
        QCOMPARE(messages.count(), 0);

        // A patient still in: no discharge date.
        QVERIFY(clickTab(w->tabDcr, 0));
        QVERIFY(choose(w, QStringLiteral("L-F")));
        // The empty discharge boxes also show that L-TD's 03/07/2025 did not stay behind.
        QCOMPARE(QStringList({w->txtADMDate->text(), w->txtADMTime->text(), w->txtDcrDate->text(), w->txtDcrTime->text()}),
                 QStringList({"03/01/2025", "08:15:00 AM", "", ""}));
    }

    // What the nurse typed for the first patient, or what the sheet loaded,
    // goes with the next choice.
    void aSecondChoiceKeepsNothingOfTheFirst()
    {
        Window *w = open(false);
        QVERIFY(w);
        QVERIFY(choose(w, QStringLiteral("L-F")));
        // L-F has no saved sheet, so this is how its sheet looks when nothing has been carried
        // over. The last choice in this test has to give the same list.
        const QStringList before = sheetBoxes(*w);
        QVERIFY(clickTab(w->tabDcr, 0));
        QVERIFY(choose(w, QStringLiteral("L-TD")));
        // Three loops are needed because the box classes share no common text setter. They use the
        // medication boxes without a null check, so the test opens the older window only.
        for (QLineEdit *box : {w->txtCheckUp, w->txtCheckInOn, w->txtAge2, w->txtPhysician, w->txtSearch,
                               w->txtDescID, w->txtDoc, w->txtReceivedBy, w->txtGuardian, w->txtDiscNurse})
            box->setText(QStringLiteral("OF THE FIRST"));
        for (QPlainTextEdit *box : {w->txtActivityLevel, w->txtDietInstructions, w->txtTreatments, w->txtObserve,
                                    w->txtConsideration, w->txtFinalDiagnosis})
            box->setPlainText(QStringLiteral("OF THE FIRST"));
        for (QTextEdit *box : {w->txtDCRInstructions, w->txtDCRMedications, w->txtDCROtherInsrtuctions})
            box->setPlainText(QStringLiteral("OF THE FIRST"));
        // Moves the date away from the pinned time, so the final check can tell whether the next
        // choice set it again.
        w->dtDocDate->setDateTime(QDateTime(QDate(2025, 4, 1), QTime(9, 0)));
        // Back to the list: its reset keeps some boxes, the next choice empties them.
        QVERIFY(clickTab(w->tabDcr, 0));
        QVERIFY(choose(w, QStringLiteral("L-F")));
        QCOMPARE(sheetBoxes(*w), before);
        QVERIFY(!sheetBoxes(*w).join(QString()).contains(QStringLiteral("OF THE FIRST")));
        QCOMPARE(w->dtDocDate->dateTime(), kServerNow);
    }

    void enteringTheListEmptiesTheSheet_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older window") << false;
        QTest::newRow("newer window") << true;
    }
    void enteringTheListEmptiesTheSheet()
    {
        QFETCH(bool, newer);
        Window *w = open(newer);
        QVERIFY(w);
        // Joins the ID and the discharge date of each row, for example "L-TD03/07/2025 02:05:09
        // PM", so a discharge that reached the list early would change L-P's entry.
        QStringList listed;
        for (int r = 1; r < w->mshFlexDcrList->Rows(); ++r)
            listed << w->mshFlexDcrList->TextMatrix(r, 1) + w->mshFlexDcrList->TextMatrix(r, 4);
        QVERIFY(choose(w, QStringLiteral("L-TD")));
        QVERIFY(!w->txtADMDate->text().isEmpty());
        // Discharged meanwhile: the list keeps its rows until "Refresh List".
        Admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = '2025-03-07 15:00' WHERE idnum = 'L-P'"));
        QVERIFY(clickTab(w->tabDcr, 0));
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("0:100"));
        for (QLineEdit *box : {w->txtADMDate, w->txtADMTime, w->txtDcrDate, w->txtDcrTime, w->txtAge, w->txtSex,
                               w->txtCS, w->txtDoctors})
            QCOMPARE(box->text(), QString());
        // Returning to the list empties the eight boxes above but leaves the last chosen admission
        // number in place.
        QCOMPARE(w->txtAdmNum->text(), QStringLiteral("L-TD"));
        QStringList after;
        for (int r = 1; r < w->mshFlexDcrList->Rows(); ++r)
            after << w->mshFlexDcrList->TextMatrix(r, 1) + w->mshFlexDcrList->TextMatrix(r, 4);
        QCOMPARE(after, listed);
        // Still green although the database already holds a discharge date for L-P, because
        // entering the tab does not read the list again.
        QCOMPARE(w->mshFlexDcrList->CellForeColor(rowOf(*w->mshFlexDcrList, QStringLiteral("L-P")), 1), kForDischarge);

        // "Refresh List" reads it again, on the server's date of now.
        const QDateTime later(QDate(2025, 3, 7), QTime(16, 45, 0));
        // Moved from 15:30 to 16:45 before the click, so the date-time boxes checked below show
        // that the refresh asked the server for the time again.
        TestDatabase::pinServerTime(later);
        QVERIFY(testing::click(w->cmdRefreshList));
        QCOMPARE(w->mshFlexDcrList->CellForeColor(rowOf(*w->mshFlexDcrList, QStringLiteral("L-P")), 1), kDischarged);
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("0:100"));
        QCOMPARE(w->dtpOrder->date(), later.date());
        QCOMPARE(w->dtDocDate->dateTime(), later);
        QCOMPARE(w->dtReceivedDate->dateTime(), later);
        if (newer)
            QCOMPARE(w->dtpFollowUp->dateTime(), later);
        // The admissions are inserted only once for the run, and listsThePatientsDue() expects L-P
        // to be green and without a discharge date.
        Admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL WHERE idnum = 'L-P'"));
    }

    void printSetAfterTheList_data()
    {
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<bool>("allowPrint");
        QTest::addColumn<QString>("shown");
        const QString print = QStringLiteral("Save & Print/Save & Print");
        const QString draft = QStringLiteral("Save as Draft/Save As Draft");
        // The draft labels are expected for just one combination, patient mode without the
        // parameter. In list mode the print labels show whatever the parameter says.
        QTest::newRow("list mode") << false << false << print;
        QTest::newRow("list mode, print allowed") << false << true << print;
        QTest::newRow("patient mode") << true << false << draft;
        QTest::newRow("patient mode, print allowed") << true << true << print;
    }
    void printSetAfterTheList()
    {
        QFETCH(bool, fromChart);
        QFETCH(bool, allowPrint);
        QFETCH(QString, shown);
        // The parameter, the chart's patient and the mode are all set before Load(). Window labels
        // are compared right after loading and again after tab 0 is entered.
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), allowPrint ? QStringLiteral("1") : QString());
        m_chart.txtId = QStringLiteral("L-F");
        core::DCRSheetFromChart = fromChart;
        m_window = makeWindow(false);
        Window *w = m_window.get();
        w->Load();
        w->show();
        // Collects the texts of labels 1 and 2 from both sets, joined as "Save & Print/Save &
        // Print". It asks isHidden() and not isVisible(), since a label on a tab that is not
        // current is never visible even when it was not hidden itself.
        const auto labels = [w] {
            QStringList out;
            for (QLabel *const *set : {w->lblExit, w->lblHomeCare})
                for (int i : {1, 2})
                    if (!set[i]->isHidden())
                        out << set[i]->text();
            return out.join(QLatin1Char('/'));
        };
        QCOMPARE(labels(), shown);
        // Tab 0 entered by the program (in patient mode the nurse cannot reach it).
        w->tabDcr->setTab(0);
        QCOMPARE(labels(), shown);
        // In patient mode setTab(0) must change nothing: tab 1 stays current, tab 0 stays disabled
        // and L-F stays loaded.
        QCOMPARE(tabState(w->tabDcr), fromChart ? QStringLiteral("1:011") : QStringLiteral("0:100"));
        if (fromChart)
            QCOMPARE(w->txtIDnum->text(), QStringLiteral("L-F"));
    }

    void theOlderWindowChecksTheChosenSheetsSpelling_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QStringList>("checked");
        // The order counts: the instructions are checked before the medications. The newer window
        // checks neither, even with the parameter on.
        QTest::newRow("older window") << false << true << QStringList({"txtDCRInstructions", "txtDCRMedications"});
        QTest::newRow("older window, checker off") << false << false << QStringList();
        QTest::newRow("newer window") << true << true << QStringList();
    }
    void theOlderWindowChecksTheChosenSheetsSpelling()
    {
        QFETCH(bool, newer);
        QFETCH(bool, enabled);
        QFETCH(QStringList, checked);
        // Records what it is asked to check; checks nothing.
        class RecordingSpeller : public components::clsPhoneme {
        public:
            // Points to the test's own list, which has to outlive the speller; the test therefore
            // resets the global checker before it returns.
            QStringList *seen = nullptr;
            void SpellCheck(QTextEdit *box) override { *seen << box->objectName(); }
            // The "suggest " prefix sets these calls apart, so a request for suggestions would
            // make the comparison fail.
            void GetSuggestions(QTextEdit *box) override { *seen << QStringLiteral("suggest ") + box->objectName(); }
        };
        QStringList seen;
        auto speller = std::make_unique<RecordingSpeller>();
        // Set before the move below, which leaves speller null and hands ownership to the global
        // checker.
        speller->seen = &seen;
        components::SpellChecker = std::move(speller);
        testing::SetParameter(QStringLiteral("EnableSpellChecker"), enabled ? QStringLiteral("1") : QString());
        Window *w = open(newer);
        QVERIFY(w);
        QVERIFY(choose(w, QStringLiteral("L-TD")));
        QCOMPARE(seen, checked);
        testing::SetParameter(QStringLiteral("EnableSpellChecker"), QString());
        // The window goes first, so it no longer exists when the checker it may call is deleted.
        m_window.reset();
        components::SpellChecker.reset();
    }

    void aFailingListIsReported()
    {
        // The replacement raises an error whenever the list is read. It declares a full set of
        // result columns because PostgreSQL refuses CREATE OR REPLACE when the return type differs
        // from the existing function's.
        testing::ReplacedFunction broken(
            QStringLiteral("station.sp_nurse_get_patient_fordischargeinstructions_medicationsheet(text)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_get_patient_fordischargeinstructions_medicationsheet("
                           "p_station text) RETURNS TABLE (\"IDNum\" text, \"HospNum\" text, \"Patient Name\" text, "
                           "\"Discharge Date\" timestamp, \"Notice Date\" timestamp, \"Admitted\" timestamp, "
                           "\"Admission Date\" timestamp, \"Room\" text) LANGUAGE plpgsql AS $$ BEGIN "
                           "RAISE EXCEPTION 'the list cannot be read'; END $$"));
        MessageRecorder messages;
        Window *w = open(true);
        QVERIFY(w);
        // One message and no more, and the window still opens. The text is compared at its start
        // and end only, so whatever stands between the database's error and the closing sentence
        // is left open.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("the list cannot be read")));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QVERIFY(w->isVisible());
        // After a failed read the grid is disabled, as it is for a station without patients.
        QVERIFY(!w->mshFlexDcrList->isEnabled());
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("0:100"));
    }

    void theClosePictureLeavesAtOnce()
    {
        Window *w = open(false);
        QVERIFY(w);
        QVERIFY(choose(w, QStringLiteral("L-TD")));
        // Leaves unsaved text in the sheet, so the checks below show that closing neither asks
        // about it nor saves it.
        QVERIFY(testing::type(w->txtCheckUp, QStringLiteral("DR. CRUZ")));
        MessageRecorder messages;
        // Taken after the choice and the typing, so only statements run by the closing itself
        // would raise the count.
        const qint64 before = core::Db().counters().statements;
        QVERIFY(testing::click(w->imgLegend[1]));
        QVERIFY(!w->isVisible());
        QCOMPARE(w->result(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(core::Db().counters().statements, before);
    }
};

// Runs the whole class and returns Qt Test's result, which is 0 when nothing failed. The tests
// create widgets, so the caller needs a QApplication before calling this.
int RunSheetListTests(int argc, char **argv)
{
    tst_sheetlist tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_list.moc"
