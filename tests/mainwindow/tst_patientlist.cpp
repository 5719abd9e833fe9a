// The patient list, the information box and the patient index, driven as a
// nurse drives them, against the real server: what is listed and how it is
// coloured, the search boxes' keys, the current patient after each way of
// entering a row, the roads to the chart and their refusals, the menus the
// list switches, and the patient index's look-up and closing.

#include "components/KeyPress.h"
#include "support/NurseActions.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modPatientChecks.h"
#include "mainwindow/Registrations.h"
#include "mainwindow/frmChart.h"
#include "mainwindow/frmInfo.h"
#include "mainwindow/frmPatientIndex.h"
#include "mainwindow/frmSearch.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QAction>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <map>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Runs one statement over the TestDatabase::admin() connection, binding the values to the question
// marks in order. The fixtures go in this way, while the list's own query is checked through
// core::Db().
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// One recorded call of the chart opener that init() installs. The flags are a copy of core::Reload
// taken during the call, so a later change of that global does not alter what a test compares.
struct ChartCall {
    QString hospitalNumber;
    QString idNum;
    int tab = -1;
    core::ChartReloadFlags flags;
};

// Returns a count, not a yes or no, and the tests compare it with 12, the length of the array. A
// flag added to ChartReloadFlags is not counted until it is listed here, and the expected 12 must
// then change with it.
int allFlagsSet(const core::ChartReloadFlags &f)
{
    const bool all[] = {f.ReloadVitalSigns, f.ReloadXrayResults, f.ReloadUltrasoundResults, f.ReloadCTResults,
                        f.ReloadClinicalSummary, f.ReloadLabResults, f.ReloadHeartResults, f.ReloadPTResults,
                        f.ReloadNuclearResults, f.ReloadPulmoResults, f.ReloadORSchedule, f.ReloadNeuroResults};
    int n = 0;
    for (bool b : all)
        n += b ? 1 : 0;
    return n;
}

// A patient with one admission (an out-patient record when the number ends in "B").
void addPatient(const QString &hospnum, const QString &last, const QString &first, const QString &sex,
                const QString &idnum, const QString &station, const QString &room = QStringLiteral("NICU-1"),
                const QString &account = QString())
{
    // The first call for a hospital number decides the master row, and a second admission leaves
    // the name already there. The fixed middle name CRUZ and the address come back in
    // arrowKeysMakeTheWholeRecordCurrent, which expects "PLBILLED, BABY GIRL CRUZ".
    admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, "
                         "housestreet, barangay, town, province) VALUES (?, ?, ?, 'CRUZ', ?, '2026-12-10 06:00', "
                         "'1 Rizal St.', 'San Roque', 'Marikina', 'Metro Manila') ON CONFLICT DO NOTHING"),
          {hospnum, last, first, sex});
    // The last letter of the admission number picks the table: PL-5B goes to tboutpatient, PL-5
    // would go to tbpatient. The room is dropped for an out-patient. Without an account the
    // hospital number is used, so PL-2 has account PL02.
    if (idnum.endsWith(QLatin1Char('B')))
        admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, accountnum, stationid) "
                             "VALUES (?, ?, '2026-12-15 09:00', ?, ?)"),
              {idnum, hospnum, account.isEmpty() ? hospnum : account, station});
    else
        admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) "
                             "VALUES (?, ?, '2026-12-12 08:30', ?, ?, ?)"),
              {idnum, hospnum, room, account.isEmpty() ? hospnum : account, station});
    // A new patient starts with okeydrav true, which the list does not show as cash basis. PL-3
    // and PL-4 are switched to false after this insert.
    admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES (?, true) ON CONFLICT DO NOTHING"),
          {idnum});
}

// Replaces one parameter: the old row is deleted first, so repeated calls do not pile up rows. An
// empty value just removes the parameter, which is how init() returns to the default.
void setParameter(const QString &field, const QString &value)
{
    admin(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {field});
    if (!value.isEmpty())
        admin(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"), {field, value});
    // The table has been changed behind the program's back, so the parameters are loaded again; a
    // list that is already open is then tested with the new value.
    core::Parameters().LoadParameters();
}

// Finds where a cell lies in the viewport so that a mouse event can be aimed at it. Grid rows
// count the heading as row 0 but the model does not, so grid row 1 is model row 0; columns are the
// same in both.
QRect cellRect(ui::FlexGrid *grid, int row, int col)
{
    const QModelIndex index = grid->model()->index(row - 1, col);
    grid->scrollTo(index);
    // If scrollTo() did not bring the row into view, it is made the top row. Pending events are
    // then handled before measuring, because a rectangle taken before the scroll settles would
    // send the click to another row.
    if (!grid->RowIsVisible(row))
        grid->setTopRow(row);
    QCoreApplication::processEvents();
    return grid->visualRect(index);
}

// Sends a mouse click to the viewport instead of setting the row, so the list's own click handling
// runs. The row must exist: the -1 that rowOf() returns for a missing patient gives an invalid
// index and an empty rectangle.
void clickCell(ui::FlexGrid *grid, int row, int col = 1)
{
    testing::click(grid->viewport(), cellRect(grid, row, col).center());
}

// The position is measured once, then a click and a double-click go to the same point, as a mouse
// would send them. A test that counts messages or charts after this call therefore sees the effect
// of both.
void doubleClickCell(ui::FlexGrid *grid, int row, int col = 1)
{
    const QPoint at = cellRect(grid, row, col).center();
    testing::click(grid->viewport(), at);
    testing::doubleClick(grid->viewport(), at);
}

// Searches column 2, the admission number, from row 1 so that the heading is skipped. It gives the
// first match or -1, which is why the tests check for more than 0 when a patient must be listed
// and less than 0 when not.
int rowOf(ui::FlexGrid *grid, const QString &idNum)
{
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, 2) == idNum)
            return r;
    }
    return -1;
}

} // namespace

// The tests share one set of patients made in initTestCase(), and Qt Test runs init() and
// cleanup() around each test function and each of its data rows. Rows that a test adds for itself,
// such as a room transfer request, must not disturb the colours, counts and neighbouring rows that
// other tests expect.
class tst_PatientList : public QObject {
    Q_OBJECT

    std::map<QString, QAction *> m_commands;
    // Registered as the Inquiry menu, so a test can tell from its visibility whether the right
    // button popped it up. The action of the same name in m_commands is separate and shows whether
    // the menu is enabled.
    QMenu *m_inquiry = nullptr;
    // Filled by the opener from init() and emptied before each test, so its size is the number of
    // charts the test has asked for.
    QList<ChartCall> m_charts;

    // Opens the list by its registered name and then makes its window active, because the focus
    // checks and the typed keys depend on that. Returns null if no list came up. The result of the
    // wait is dropped, so a slow activation does not fail here.
    frmSearch *openList()
    {
        core::OpenWindow(QStringLiteral("frmSearch"));
        frmSearch *list = frmSearch::Instance();
        if (list) {
            list->window()->activateWindow();
            QApplication::setActiveWindow(list->window());
            (void)QTest::qWaitForWindowActive(list->window());
        }
        return list;
    }

    // Deletes the one list window, if there is one. menusFollowTheSelection() closes the list
    // itself and cleanup() does it again; the second call finds no instance, and deleting null
    // does nothing.
    void closeList()
    {
        delete frmSearch::Instance();
    }

    // Types a last name and presses Enter.
    void searchByLastName(frmSearch *list, const QString &name)
    {
        list->txtSearch[0]->setFocus();
        // The box keeps its text between searches, so without this the new name would be added to
        // the old one. Real key events follow, which lets the box apply its own rules: "pltwelve"
        // finds the PLTWELVE patients.
        list->txtSearch[0]->clear();
        testing::type(list->txtSearch[0], name);
        QTest::keyClick(list->txtSearch[0], Qt::Key_Return);
    }

    // Uses at(), which throws for a name that initTestCase() did not register. A misspelt name
    // therefore stops the test instead of passing as a disabled command.
    bool enabled(const char *name) { return m_commands.at(QString::fromLatin1(name))->isEnabled(); }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // Noon on 16 December 2026 fits the fixtures: admissions on the 12th and 15th, billing on
        // the 15th and 16th. Discharges are counted back from the server's clock.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 16), QTime(12, 0)));
        // This global must exist before the patient index is used;
        // closingTheIndexReloadsTheListsPatient() reads the same object to see which admission was
        // loaded.
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        components::KeyPressHelper = components::CreateComponentAs<components::KeyPress>(QStringLiteral("Vintreq.KeyPress"));
        QVERIFY(components::KeyPressHelper);
        // The same action goes into the map and into the registry, so what the list does to a
        // command by name can be read back through enabled(). The actions belong to the test
        // object and outlive every list window.
        for (const char *name : {"mnuInquiry", "mnuNewBorn", "mnuInfo", "mnuCrib", "mnuRS", "mnuLedger", "mnuMaintained"}) {
            auto *a = new QAction(QString::fromLatin1(name), this);
            m_commands[QString::fromLatin1(name)] = a;
            core::RegisterMainCommand(QString::fromLatin1(name), a);
        }
        m_inquiry = new QMenu;
        m_inquiry->addAction(m_commands.at(QStringLiteral("mnuInfo")));
        core::RegisterMainMenu(QStringLiteral("mnuInquiry"), m_inquiry);
        mainwindow::RegisterPatientListWindows();

        // The station's list: on account, billed, cash basis, billed and on
        // cash basis, an out-patient, discharged yesterday and last week, and
        // a patient of another station.
        addPatient(QStringLiteral("PL01"), QStringLiteral("PLACCOUNT"), QStringLiteral("BABY BOY"), QStringLiteral("M"),
                   QStringLiteral("PL-1"), QStringLiteral("DRA"), QStringLiteral("NICU-1"), QStringLiteral("ACME"));
        // PL-2 has to be listed directly below PL-1, because arrowKeysMakeTheWholeRecordCurrent()
        // steps from one to the other with a single Down key. A new fixture that lands between
        // them breaks that test.
        addPatient(QStringLiteral("PL02"), QStringLiteral("PLBILLED"), QStringLiteral("BABY GIRL"), QStringLiteral("F"),
                   QStringLiteral("PL-2"), QStringLiteral("DRA"), QStringLiteral("NUR-1"));
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-16 08:00' WHERE idnum = 'PL-2'"));
        addPatient(QStringLiteral("PL03"), QStringLiteral("PLCASH"), QStringLiteral("BABY BOY"), QStringLiteral("M"),
                   QStringLiteral("PL-3"), QStringLiteral("DRA"));
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false WHERE idnum = 'PL-3'"));
        addPatient(QStringLiteral("PL04"), QStringLiteral("PLCASHBILLED"), QStringLiteral("BABY GIRL"), QStringLiteral("F"),
                   QStringLiteral("PL-4"), QStringLiteral("DRA"));
        // PL-4 is both on cash basis and billed, to show which state wins: the list must colour it
        // blue as billed and give it the flag 0.
        admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false WHERE idnum = 'PL-4'"));
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = '2026-12-15 08:00' WHERE idnum = 'PL-4'"));
        addPatient(QStringLiteral("PL05"), QStringLiteral("PLOUT"), QStringLiteral("ELIJAH"), QStringLiteral("M"),
                   QStringLiteral("PL-5B"), QStringLiteral("DRA"));
        addPatient(QStringLiteral("PL06"), QStringLiteral("PLHOME"), QStringLiteral("BABY BOY"), QStringLiteral("M"),
                   QStringLiteral("PL-6"), QStringLiteral("DRA"));
        // Discharge dates from the server's clock, a day's margin either side of
        // the list's two days in any zone of the workstation.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = date_trunc('day', station.getdate()) - "
                             "interval '13 hours' WHERE idnum = 'PL-6'"));
        addPatient(QStringLiteral("PL07"), QStringLiteral("PLLONGGONE"), QStringLiteral("BABY GIRL"), QStringLiteral("F"),
                   QStringLiteral("PL-7"), QStringLiteral("DRA"));
        // With the clock on 16 December this gives 8 December 11:00, well outside the list, while
        // PL-6 above gets 15 December 11:00 and must still be listed.
        admin(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = date_trunc('day', station.getdate()) - "
                             "interval '8 days' + interval '11 hours' WHERE idnum = 'PL-7'"));
        // Belongs to station OBW, so the station's list must leave her out and "All Patients" must
        // show her. She is female because the "Add New Born" check needs such a patient.
        addPatient(QStringLiteral("PL08"), QStringLiteral("PLMOTHER"), QStringLiteral("ROSA"), QStringLiteral("F"),
                   QStringLiteral("PL-8"), QStringLiteral("OBW"));
        // Adds 12 + 3 + 40 = 55 patients under three last names. A search by one of these names
        // has a known row count, and the unfiltered list is clearly longer than 12.
        for (int i = 1; i <= 40; ++i) {
            // Two digits keep text order and number order the same, so that PT-03 is the third row
            // of the PLTWELVE search; unpadded, PT-10 would sort before PT-2.
            const QString n = QString::number(i).rightJustified(2, QLatin1Char('0'));
            if (i <= 12)
                addPatient(QStringLiteral("PT") + n, QStringLiteral("PLTWELVE"), QStringLiteral("BABY ") + n,
                           QStringLiteral("M"), QStringLiteral("PT-") + n, QStringLiteral("DRA"));
            if (i <= 3)
                addPatient(QStringLiteral("PH") + n, QStringLiteral("PLTHREE"), QStringLiteral("BABY ") + n,
                           QStringLiteral("M"), QStringLiteral("PH-") + n, QStringLiteral("DRA"));
            addPatient(QStringLiteral("PF") + n, QStringLiteral("PLFORTY"), QStringLiteral("BABY ") + n,
                       QStringLiteral("M"), QStringLiteral("PF-") + n, QStringLiteral("DRA"));
        }
    }

    // Gives each test the same start: no recorded charts, an opener that only records, all reload
    // flags off and no room transfer check. The last also covers a test that stopped halfway with
    // the check switched on.
    void init()
    {
        m_charts.clear();
        core::SetChartOpener([this](const QString &h, const QString &i, int tab) {
            m_charts << ChartCall{h, i, tab, core::Reload};
        });
        // With the flags cleared here, a count of 12 at the chart proves that the road taken set
        // them, and not an earlier test.
        core::Reload = core::ChartReloadFlags{};
        setParameter(QStringLiteral("DisableRoomTransferNotice"), QString());
    }

    // The list must go after each test, since opening it while it exists brings it forward without
    // a new search. The opener is removed because it captures this test object.
    void cleanup()
    {
        closeList();
        core::SetChartOpener({});
    }

    void stationListIsListedAndColoured()
    {
        // Made before the list is opened, so that a message raised while the window loads is
        // counted as well.
        MessageRecorder box;
        frmSearch *list = openList();
        QVERIFY(list);
        ui::FlexGrid *grid = list->MSHFlexList;
        QCOMPARE(grid->Cols(), 11);
        QCOMPARE(grid->TextMatrix(0, 1), QStringLiteral("Hospital #"));
        QCOMPARE(grid->ColWidth(3), 3840);

        // What the list shows is what the procedure answers for the station with empty criteria,
        // asked in the workstation's session (its day, not the server's, bounds the list).
        const core::Recordset expected = core::Db().OpenProc(
            QStringLiteral("STATION..sp_Get_NUR_PatientList"), {QStringLiteral("C"), QString(), QString(), QString()});
        // Rows() counts the heading, so one is taken off before it is compared with the number of
        // records.
        QCOMPARE(grid->Rows() - 1, expected.RecordCount());
        // The walk uses a copy because MoveNext() moves the position of the recordset, and the
        // original is const. The loop then checks the order of the rows as well as their number.
        core::Recordset rs = expected;
        for (int r = 1; !rs.EOF_(); ++r, rs.MoveNext())
            QCOMPARE(grid->TextMatrix(r, 2), rs.text(QStringLiteral("idnum")));
        QVERIFY(rowOf(grid, QStringLiteral("PL-5B")) > 0);   // out-patient
        QVERIFY(rowOf(grid, QStringLiteral("PL-6")) > 0);    // discharged yesterday
        QVERIFY(rowOf(grid, QStringLiteral("PL-7")) < 0);    // discharged a week ago
        QVERIFY(rowOf(grid, QStringLiteral("PL-8")) < 0);    // another station
        QVERIFY(!grid->TextMatrix(rowOf(grid, QStringLiteral("PL-6")), 5).isEmpty());

        // Rows without a colour of their own take the window's text colour, so it is read from the
        // palette instead of being assumed black.
        const QColor windowText = list->palette().color(QPalette::WindowText);
        struct Expect { const char *id; QColor text; const char *flag; };
        // The flag is column 7 of the list. PL-2 is billed and blue, PL-3 is on cash basis and red
        // with flag 1, and PL-4 is both: billing wins, so it is blue with flag 0.
        const Expect rows[] = {{"PL-1", windowText, "0"}, {"PL-2", QColor(0, 0, 255), "0"},
                               {"PL-3", QColor(255, 0, 0), "1"}, {"PL-4", QColor(0, 0, 255), "0"}};
        for (const Expect &e : rows) {
            const int r = rowOf(grid, QString::fromLatin1(e.id));
            QVERIFY2(r > 0, e.id);
            QCOMPARE(grid->TextMatrix(r, 7), QString::fromLatin1(e.flag));
            for (int c = 1; c <= 10; ++c) {
                QCOMPARE(grid->CellForeColor(r, c), e.text);
                // Rows alternate by number: row 1 is white, row 2 light blue, row 3 white again.
                // The stripe does not depend on the patient, while the text colour does.
                QCOMPARE(grid->CellBackColor(r, c), r % 2 ? QColor(255, 255, 255) : QColor(197, 226, 254));
            }
        }
        // The list's cash-basis flag is the workstation's own cash-basis rule.
        for (int r = 1; r < grid->Rows(); ++r) {
            // Rows with something in column 6 are passed over, because the flag is not the
            // cash-basis rule alone: PL-4 has okeydrav false and is still expected to show 0,
            // being billed.
            if (grid->TextMatrix(r, 6).isEmpty())
                QCOMPARE(grid->TextMatrix(r, 7) == QLatin1String("1"), modGlobals::IsOnCashBasis(grid->TextMatrix(r, 2)));
        }
        QCOMPARE(box.count(), 0);
        // Painting is back on after the fill.
        QVERIFY(grid->Redraw());
    }

    void enteringARowShowsTheCashBasisNote()
    {
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        QLabel *note = list->lblLegend[1];
        const int cash = rowOf(grid, QStringLiteral("PL-3"));
        const int cashBilled = rowOf(grid, QStringLiteral("PL-4"));
        clickCell(grid, cash);
        QVERIFY(note->isVisible());
        QString expected = grid->TextMatrix(cash, 8).trimmed();
        // The note is the text of column 8 without its last character. Trimming comes first,
        // otherwise a trailing blank would be cut in place of that character.
        expected.chop(1);
        // Chopping an empty string leaves it empty, so without this check an empty note would
        // match an empty cell and the test would prove nothing.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(note->text(), expected);
        QVERIFY(!grid->FocusRectVisible());
        // The selected row keeps its colour.
        QCOMPARE(grid->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(255, 0, 0));
        // Billed and on cash basis: shown as billed, never with the note.
        clickCell(grid, cashBilled);
        QVERIFY(!note->isVisible());
        // A selected row is painted with the palette's highlight colour, not the cell's own, so
        // the list has to change it on entering a row. Here it must have gone from the red of PL-3
        // to blue.
        QCOMPARE(grid->palette().color(QPalette::Active, QPalette::HighlightedText), QColor(0, 0, 255));
    }

    // The list's first search enters row 1 as every later search does: the
    // row's patient is current and "Rec. No." tells where the nurse stands.
    void firstSearchEntersRowOne()
    {
        // The marker shows that opening the list really wrote these values. Without it, a patient
        // left current by an earlier test could make the check pass.
        core::CurrentHospitalNumber = core::CurrentIDNum = core::CurrentPatientName = QStringLiteral("STALE");
        core::SelectedPatientRow = core::PatientListRow = 0;
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        // The heading counts as a row, so more than 2 means at least two patients; the Down key
        // below needs a second one.
        QVERIFY(grid->Rows() > 2);
        // Takes a snapshot in a fixed order, which the checks below rely on: positions 0 and 1 are
        // the two numbers, 2 the name, 3 the room, and 4 and 5 the row numbers.
        auto current = [] {
            return QStringList{core::CurrentHospitalNumber, core::CurrentIDNum, core::CurrentPatientName,
                               core::CurrentRoomID, QString::number(core::SelectedPatientRow),
                               QString::number(core::PatientListRow)};
        };
        const QStringList first = current();
        QCOMPARE(first.mid(0, 2), (QStringList{grid->TextMatrix(1, 1), grid->TextMatrix(1, 2)}));
        QVERIFY(!first[2].isEmpty() && first[2] != QLatin1String("STALE"));
        QCOMPARE(first.mid(4), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));
        QCOMPARE(list->lblRecNum->text(), QStringLiteral("1  out of  %1").arg(grid->Rows() - 1));
        QCOMPARE(grid->Row(), 1);
        QVERIFY(grid->hasFocus());
        QVERIFY(!enabled("mnuInquiry") && !enabled("mnuRS"));  // not clicked yet

        QTest::keyClick(grid, Qt::Key_Down);
        // Leaves row 1 first, so that the Refresh has something to undo; the snapshot taken after
        // it must equal the one taken at opening.
        QVERIFY(core::SelectedPatientRow == 2);
        list->Command2->click();  // Refresh
        QCOMPARE(current(), first);
        QCOMPARE(list->lblRecNum->text(), QStringLiteral("1  out of  %1").arg(grid->Rows() - 1));
    }

    void positionTextFollowsTheRow()
    {
        frmSearch *list = openList();
        searchByLastName(list, QStringLiteral("pltwelve"));
        QCOMPARE(list->MSHFlexList->Rows() - 1, 12);
        QCOMPARE(list->lblRecNum->text(), QStringLiteral("1  out of  12"));
        // The search has already entered row 1 and nothing is clicked here, so two Down keys lead
        // to row 3 and thus to PT-03.
        QTest::keyClick(list->MSHFlexList, Qt::Key_Down);
        QTest::keyClick(list->MSHFlexList, Qt::Key_Down);
        QCOMPARE(list->MSHFlexList->Row(), 3);
        QCOMPARE(list->lblRecNum->text(), QStringLiteral("3  out of  12"));
        QCOMPARE(core::PatientListRow, 3);
        QCOMPARE(core::CurrentIDNum, QStringLiteral("PT-03"));
        QCOMPARE(core::PatientTypeCode, QStringLiteral("I"));
    }

    void searchBoxKeys()
    {
        frmSearch *list = openList();
        QLineEdit *last = list->txtSearch[0];
        QLineEdit *hosp = list->txtSearch[1];
        QLineEdit *adm = list->txtSearch[2];
        last->setFocus();
        // The last-name box drops the apostrophe and the digits and turns the rest into capitals,
        // so re'y1es9 becomes REYES.
        testing::type(last, QStringLiteral("re'y1es9"));
        QCOMPARE(last->text(), QStringLiteral("REYES"));
        QVERIFY(list->Command1->isEnabled());

        // Focusing the hospital-number box empties the other two.
        adm->setText(QStringLiteral("X"));
        hosp->setFocus();
        // The other boxes are emptied by the focus change, so the test waits until the focus has
        // arrived before it looks at them.
        QTRY_VERIFY(hosp->hasFocus());
        QCOMPARE(last->text(), QString());
        QCOMPARE(adm->text(), QString());
        testing::type(hosp, QStringLiteral("pl'02"));
        QCOMPARE(hosp->text(), QStringLiteral("pl02"));   // number boxes take keys as typed, less the apostrophe
        QTest::keyClick(hosp, Qt::Key_Return);
        // The number was typed in small letters, yet it finds PL02 and no other patient, so the
        // search does not depend on case.
        QCOMPARE(list->MSHFlexList->Rows() - 1, 1);
        QCOMPARE(list->MSHFlexList->TextMatrix(1, 2), QStringLiteral("PL-2"));

        adm->setFocus();
        QTRY_VERIFY(adm->hasFocus());
        testing::type(adm, QStringLiteral("pl-1"));
        // One Backspace for each of the four characters of pl-1. Deleting by key takes the same
        // way as a nurse would, and the search button must be off once the box is empty.
        QTest::keyClick(adm, Qt::Key_Backspace);
        QTest::keyClick(adm, Qt::Key_Backspace);
        QTest::keyClick(adm, Qt::Key_Backspace);
        QTest::keyClick(adm, Qt::Key_Backspace);
        QVERIFY(!list->Command1->isEnabled());
        // Enter in an empty box lists again with every criterion empty.
        QTest::keyClick(adm, Qt::Key_Return);
        // The search before this one left a single row, so more than 12 rows shows that the
        // earlier criterion is gone as well.
        QVERIFY(list->MSHFlexList->Rows() - 1 > 12);
        QVERIFY(rowOf(list->MSHFlexList, QStringLiteral("PL-1")) > 0);
    }

    // What a tired nurse or a scanner may type into each search box, then
    // Enter: no error form, nothing but listed rows, and the box still works.
    void badInputInTheSearchBoxes_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("typed");
        const QStringList &values = testing::BadInputs();
        // The order must match the indexes of txtSearch, since the position is handed to the test
        // as the box number. The row name carries the index of the bad value, not its text, which
        // keeps names short and printable.
        const char *boxes[] = {"last name", "hospital number", "admission number"};
        for (int b = 0; b < 3; ++b)
            for (int v = 0; v < values.size(); ++v)
                QTest::addRow("%s %d", boxes[b], v) << b << values[v];
    }
    void badInputInTheSearchBoxes()
    {
        QFETCH(int, box);
        QFETCH(QString, typed);
        frmSearch *list = openList();
        QLineEdit *edit = list->txtSearch[box];
        const auto patients = [] {
            return TestDatabase::admin().Open(QStringLiteral("SELECT count(*) FROM patient_data.tbmaster")).Fields(0).toInt();
        };
        // The number of master records is taken before typing and compared at the end, so text
        // that reached the database as a statement and added or removed patients would show up.
        const int before = patients();
        MessageRecorder messages;
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->clear();
        testing::TypeKeys(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        // A message is allowed here, for instance that nothing was found; what must not appear is
        // the text of the error form.
        for (const QString &t : messages.texts())
            QVERIFY2(!t.contains(QLatin1String("notify your IT department")), qPrintable(t));
        QVERIFY(list->MSHFlexList->isEnabled());
        // Every listed row is a patient's, never a fragment of the typed text.
        for (int r = 1; r < list->MSHFlexList->Rows(); ++r)
            QVERIFY(!list->MSHFlexList->TextMatrix(r, 2).contains(QLatin1String("DROP")));
        // A name that matches nobody shows that the list still searches after the bad input: the
        // result is one blank row, so its hospital number is empty.
        searchByLastName(list, QStringLiteral("NOSUCHPATIENT"));
        QCOMPARE(list->MSHFlexList->TextMatrix(1, 1), QString());
        QCOMPARE(patients(), before);
    }

    void arrowKeysMakeTheWholeRecordCurrent()
    {
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        const int company = rowOf(grid, QStringLiteral("PL-1"));
        const int personal = rowOf(grid, QStringLiteral("PL-2"));
        // The Down key below must go from the company patient straight to the personal one, so the
        // two have to be neighbours; if they are not, the test stops here with a clear cause.
        QVERIFY(company > 0 && personal == company + 1);
        clickCell(grid, company);
        QCOMPARE(core::CurrentCompany, QStringLiteral("ACME CORPORATION"));
        // From here on PL-2 is entered by key alone, without a click. Each field of the current
        // patient must follow; one left behind would still show PL-1, whose account ACME gave a
        // company name.
        QTest::keyClick(grid, Qt::Key_Down);

        QCOMPARE(core::CurrentHospitalNumber, QStringLiteral("PL02"));
        QCOMPARE(core::CurrentIDNum, QStringLiteral("PL-2"));
        QCOMPARE(core::SelectedPatientRow, personal);
        QCOMPARE(core::CurrentPatientName, QStringLiteral("PLBILLED, BABY GIRL CRUZ"));
        QCOMPARE(core::CurrentAddress, QStringLiteral("1 Rizal St., San Roque, Marikina, Metro Manila"));
        QCOMPARE(core::CurrentRoomID, QStringLiteral("NUR-1"));
        QCOMPARE(core::CurrentRoomClassID, QStringLiteral("B"));
        QCOMPARE(core::CurrentAdmissionDate, QStringLiteral("12/12/2026 08:30:00 AM"));
        QCOMPARE(core::CurrentDischargeDate, QString());
        QCOMPARE(core::CurrentAccountNumber, QStringLiteral("PL02"));
        QCOMPARE(core::CurrentCompany, QStringLiteral("PERSONAL"));

        // The information box shows that row and that admission's room.
        QString shown[5];
        // The handler is set up before the window is opened, because OpenWindow() does not return
        // while the modal box is up. It copies the texts out and closes the box; without the close
        // the test would hang.
        testing::whenModal<frmInfo>([&shown](frmInfo *info) {
            for (int i = 0; i < 4; ++i)
                shown[i] = info->lblInfo[i]->text();
            shown[4] = info->lblPatient->text();
            info->close();
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmInfo")));
        QCOMPARE(shown[0], QStringLiteral("PL02"));
        QCOMPARE(shown[1], QStringLiteral("PL-2"));
        QCOMPARE(shown[2], QStringLiteral("12/12/2026 08:30:00 AM"));
        QCOMPARE(shown[3], QStringLiteral("NUR-1"));
        QCOMPARE(shown[4], QStringLiteral("PLBILLED, BABY GIRL CRUZ"));
    }

    void roadsToTheChart_data()
    {
        // Negative numbers mark the roads through the grid, the others are indexes into
        // lblProcedures. The label's index is not the tab: label 1 opens tab 2 and label 2 opens
        // tab 6.
        QTest::addColumn<int>("road");   // -1 double-click, -2 Enter, 0..2 entry label
        QTest::addColumn<int>("tab");
        QTest::newRow("double-click") << -1 << 0;
        QTest::newRow("Enter") << -2 << 0;
        QTest::newRow("Send Requests") << 0 << 0;
        QTest::newRow("View Clinical Results") << 1 << 2;
        QTest::newRow("Clinical Summary") << 2 << 6;
    }

    void roadsToTheChart()
    {
        QFETCH(int, road);
        QFETCH(int, tab);
        MessageRecorder box;
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        const int row = rowOf(grid, QStringLiteral("PL-3"));
        // Opening the list makes row 1 current, but the entry labels stay off until a row is
        // clicked, which is why the label roads click the row first.
        QVERIFY(!list->lblProcedures[0]->isEnabled());
        if (road == -1) {
            doubleClickCell(grid, row);
        } else if (road == -2) {
            clickCell(grid, row);
            QTest::keyClick(grid, Qt::Key_Return);
        } else {
            clickCell(grid, row);
            QVERIFY(list->lblProcedures[road]->isEnabled());
            testing::click(list->lblProcedures[road]);
        }
        QCOMPARE(box.count(), 0);
        // Exactly one chart must open, also for the double-click, where a single click comes
        // first: a click alone selects and does not open.
        QCOMPARE(m_charts.size(), 1);
        QCOMPARE(m_charts[0].hospitalNumber, QStringLiteral("PL03"));
        QCOMPARE(m_charts[0].idNum, QStringLiteral("PL-3"));
        QCOMPARE(m_charts[0].tab, tab);
        QCOMPARE(allFlagsSet(m_charts[0].flags), 12);
    }

    void pendingRoomTransferRefusesTheChart()
    {
        // A failing check leaves the function at once and skips the delete at the end, so this row
        // could remain. The other tests are then still not refused, because init() takes the
        // parameter away.
        admin(QStringLiteral("INSERT INTO station.tbroomtransferrequest (idnum, roomid, recordstatus) VALUES ('PL-1', 'NUR-1', 'P')"));
        MessageRecorder box;
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        const int row = rowOf(grid, QStringLiteral("PL-1"));

        // Without the parameter nothing is checked.
        doubleClickCell(grid, row);
        QCOMPARE(m_charts.size(), 1);
        QCOMPARE(box.count(), 0);

        setParameter(QStringLiteral("DisableRoomTransferNotice"), QStringLiteral("1"));
        m_charts.clear();
        doubleClickCell(grid, row);
        QCOMPARE(m_charts.size(), 0);
        // One message although a click and a double-click were sent: selecting the patient is
        // silent, and the attempt to open the chart is what gets refused.
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, QStringLiteral("Patient has a pending request for room transfer.\r\n\r\n"
                                                 "Please call Admitting department to process or cancel it."));
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        QCOMPARE(box.last().icon, int(core::vbInformation));
        // The click still selects the patient, but the Inquiry menu stays off.
        QCOMPARE(core::CurrentIDNum, QStringLiteral("PL-1"));
        QVERIFY(!enabled("mnuInquiry"));
        QVERIFY(enabled("mnuInfo"));

        testing::click(list->lblProcedures[1]);
        QCOMPARE(m_charts.size(), 0);
        QCOMPARE(box.count(), 2);
        // The signal is emitted directly, so no real right click is needed. The count goes from 2
        // to 3, as this way to the menu is refused with a message too.
        Q_EMIT grid->customContextMenuRequested(QPoint(5, 5));
        QCOMPARE(box.count(), 3);
        QVERIFY(!m_inquiry->isVisible());

        // Another patient is not refused; the right button pops the Inquiry menu up.
        clickCell(grid, rowOf(grid, QStringLiteral("PL-2")));
        QVERIFY(enabled("mnuInquiry"));
        Q_EMIT grid->customContextMenuRequested(QPoint(5, 5));
        QTRY_VERIFY(m_inquiry->isVisible());
        // An open popup menu takes the mouse and keys for itself, so it is hidden before the test
        // goes on.
        m_inquiry->hide();
        admin(QStringLiteral("DELETE FROM station.tbroomtransferrequest WHERE idnum = 'PL-1'"));
    }

    void withoutAChartTheRoadSaysSo()
    {
        // Takes away the opener that init() installed, so the road ends without a chart to call
        // and the not-available text must appear.
        core::SetChartOpener({});
        MessageRecorder box;
        frmSearch *list = openList();
        doubleClickCell(list->MSHFlexList, rowOf(list->MSHFlexList, QStringLiteral("PL-2")));
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, core::NotAvailableText());
        // No call was recorded, so the global itself is read: the flags are already set before the
        // chart is asked for, even when none can be opened.
        QCOMPARE(allFlagsSet(core::Reload), 12);
    }

    void menusFollowTheSelection()
    {
        // Gives PL-2 a maintained room while PL-1 has none, so the same click must switch
        // mnuMaintained on for one and off for the other.
        admin(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid) VALUES ('PL-2', 'NICU-1')"));
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        // The part name PL matches the fixtures of this class, and it stays in the box so that the
        // switch to "All Patients" below can be seen to keep it.
        searchByLastName(list, QStringLiteral("PL"));
        QVERIFY(!enabled("mnuInquiry"));
        QVERIFY(!enabled("mnuRS"));
        clickCell(grid, rowOf(grid, QStringLiteral("PL-2")));
        for (const char *name : {"mnuInquiry", "mnuRS", "mnuInfo", "mnuLedger", "mnuCrib", "mnuMaintained"})
            QVERIFY2(enabled(name), name);
        clickCell(grid, rowOf(grid, QStringLiteral("PL-1")));
        QVERIFY(!enabled("mnuMaintained"));

        // "Add New Born": only for a female patient in "All Patients" mode.
        clickCell(grid, rowOf(grid, QStringLiteral("PL-2")));
        // PL-2 is female, so it is the station mode that hides the command here. After the switch
        // PL-8 shows it, and PL-1, a male patient, hides it again.
        QVERIFY(!m_commands.at(QStringLiteral("mnuNewBorn"))->isVisible());
        list->optSearchType[1]->click();
        QVERIFY(rowOf(grid, QStringLiteral("PL-8")) > 0);   // all patients
        clickCell(grid, rowOf(grid, QStringLiteral("PL-8")));
        QVERIFY(m_commands.at(QStringLiteral("mnuNewBorn"))->isVisible());
        clickCell(grid, rowOf(grid, QStringLiteral("PL-1")));
        QVERIFY(!m_commands.at(QStringLiteral("mnuNewBorn"))->isVisible());
        // The switch searched again with the boxes as they were.
        for (int r = 1; r < grid->Rows(); ++r)
            QVERIFY(grid->TextMatrix(r, 3).startsWith(QLatin1String("PL")));

        // Closing the list switches the patient menus off.
        closeList();
        // The commands are not owned by the list, so their state can still be read after the
        // window has been deleted.
        for (const char *name : {"mnuInquiry", "mnuMaintained", "mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
            QVERIFY2(!enabled(name), name);
        admin(QStringLiteral("DELETE FROM station.tbnursemaintainedroom WHERE idnum = 'PL-2'"));
    }

    void searchWithoutResult()
    {
        MessageRecorder box;
        frmSearch *list = openList();
        ui::FlexGrid *grid = list->MSHFlexList;
        clickCell(grid, 1);
        searchByLastName(list, QStringLiteral("NOSUCHPATIENT"));
        // An empty result is not an empty grid: the heading and one blank row remain, and that
        // blank row can still be clicked.
        QCOMPARE(grid->Rows(), 2);
        QVERIFY(grid->isEnabled());
        QCOMPARE(grid->TextMatrix(1, 1), QString());
        // Drops what the search itself reported, so the first message checked below comes from
        // clicking the blank row.
        box.clear();
        doubleClickCell(grid, 1);
        QCOMPARE(core::CurrentHospitalNumber, QString());
        QCOMPARE(core::CurrentIDNum, QString());
        // The click and the double-click may each report, so the number is left open and the first
        // message is the one compared.
        QVERIFY(box.count() >= 1);
        QCOMPARE(box.messages().first().text, QStringLiteral("No records found."));
        QCOMPARE(box.messages().first().title, QStringLiteral("Notification"));
        QCOMPARE(m_charts.size(), 0);
        // No other patient's details stay behind as the current patient's.
        QCOMPARE(core::CurrentPatientName, QString());
        QCOMPARE(core::CurrentRoomID, QString());
    }

    void nothingIsReadRowByRow()
    {
        frmSearch *list = openList();
        // Counts the statements on the list's connection for one search and one step down. The
        // list was opened before, so its first search is not included in either figure.
        auto statementsFor = [this, list](const QString &name) {
            const qint64 before = core::Db().counters().statements;
            searchByLastName(list, name);
            QTest::keyClick(list->MSHFlexList, Qt::Key_Down);
            return core::Db().counters().statements - before;
        };
        const qint64 three = statementsFor(QStringLiteral("PLTHREE"));
        QCOMPARE(list->MSHFlexList->Rows() - 1, 3);
        const qint64 forty = statementsFor(QStringLiteral("PLFORTY"));
        QCOMPARE(list->MSHFlexList->Rows() - 1, 40);
        // Equal counts for 3 and 40 rows show that the cost does not grow with the list; one extra
        // statement per row would make the second count 37 higher.
        QCOMPARE(forty, three);
    }

    void theListExistsOnce()
    {
        frmSearch *list = openList();
        searchByLastName(list, QStringLiteral("PLTWELVE"));
        QVERIFY(core::OpenWindow(QStringLiteral("frmSearch")));
        // The same pointer must come back: the second opening finds the existing window. The 12
        // rows that remain show that it did not search again, as the full list is longer.
        QCOMPARE(frmSearch::Instance(), list);
        // Brought forward without a new search.
        QCOMPARE(list->MSHFlexList->Rows() - 1, 12);
    }

    // --- the patient index ---

    void indexLooksUpByNumberOrName_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("hospnum");
        QTest::addColumn<QString>("name");
        // The number is typed in small letters and must be shown in capitals. A name is entered as
        // last, first and middle name with commas, and the third row checks that a missing middle
        // name leaves no trailing comma.
        QTest::newRow("number") << "h001" << "H001" << "DELA PAZ, BABY BOY, LUNA";
        QTest::newRow("name") << "dela paz, maria, luna" << "H002" << "DELA PAZ, MARIA, LUNA";
        QTest::newRow("no middle name") << "H003" << "H003" << "TAN, BABY GIRL";
    }

    void indexLooksUpByNumberOrName()
    {
        QFETCH(QString, typed);
        QFETCH(QString, hospnum);
        QFETCH(QString, name);
        // The window works out the age from this global date, so it is set by hand and the result
        // does not depend on the day of the run.
        core::ServerDate = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        MessageRecorder box;
        frmPatientIndex index;
        index.show();
        index.txtHospNum->setFocus();
        index.txtHospNum->setText(typed);
        QTest::keyClick(index.txtHospNum, Qt::Key_Return);
        QCOMPARE(index.txtHospNum->text(), hospnum);
        QCOMPARE(index.txtPatientName->text(), name);
        // Finding the patient and finding procedures are separate: the name is filled in, and the
        // one message says that there is no procedure on file, so the grid stays disabled.
        QCOMPARE(box.count(), 1);
        QCOMPARE(box.last().text, QStringLiteral("This patient has no operating procedure record on file."));
        QCOMPARE(box.last().icon, int(core::vbCritical));
        QVERIFY(!index.grdAdmissionList->isEnabled());
        if (hospnum == QLatin1String("H003")) {
            // No birth date on file: no birth date and no age.
            QCOMPARE(index.txtBirthDate->text(), QString());
            QCOMPARE(index.txtAge->text(), QString());
        }
    }

    void indexShowsTheProceduresAndTheAge()
    {
        admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, "
                             "bloodtype, housestreet, barangay, town, province) VALUES ('PX01', 'NEWYEAR', 'BABY', '', 'M', "
                             "'2025-12-31 23:50', 'O+', '2 Luna St.', 'Kapitolyo', 'Pasig', 'Metro Manila')"));
        admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, stationid) VALUES ('PX-1', 'PX01', '2025-12-31 23:55', 'DRA')"));
        // One of the three entries belongs in the grid. R2 has an empty status and no process
        // date, and R3 has the revenue code LB instead of DR, so one row with R1 is expected.
        admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, recordstatus, processdate) "
                             "VALUES ('R1', 'PX-1', 'DR', 'RES', 'NEONATAL RESUSCITATION', 'X', '2026-01-01 00:05'), "
                             "('R2', 'PX-1', 'DR', 'UVC', 'NOT DONE YET', '', NULL), "
                             "('R3', 'PX-1', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 'X', '2026-01-01 01:00')"));
        MessageRecorder box;
        // The birth date is 31 December 2025. On 1 January and 30 December 2026 the age is still
        // 0, though subtracting the years would give 1; on the birthday itself it becomes 1.
        for (const auto &[on, age] : {std::pair{QDate(2026, 1, 1), QStringLiteral("0")},
                                      std::pair{QDate(2026, 12, 30), QStringLiteral("0")},
                                      std::pair{QDate(2026, 12, 31), QStringLiteral("1")}}) {
            core::ServerDate = QDateTime(on, QTime(8, 0));
            // A fresh window for each date, so that no field is left over from the previous round
            // and could match by chance.
            frmPatientIndex index;
            index.show();
            index.txtHospNum->setText(QStringLiteral("px01"));
            QTest::keyClick(index.txtHospNum, Qt::Key_Return);
            QCOMPARE(index.txtAge->text(), age);
            QCOMPARE(index.txtBirthDate->text(), QStringLiteral("12/31/2025"));
            QCOMPARE(index.txtSex->text(), QStringLiteral("M"));
            QCOMPARE(index.txtAddress[2]->text(), QStringLiteral("Pasig, Metro Manila"));
            QVERIFY(index.grdAdmissionList->isEnabled());
            QCOMPARE(index.grdAdmissionList->Rows() - 1, 1);
            QCOMPARE(index.grdAdmissionList->TextMatrix(1, 4), QStringLiteral("NEONATAL RESUSCITATION"));
            QCOMPARE(index.grdAdmissionList->ColWidth(6), 0);
        }
        // The recorder spans all three rounds: with a procedure on file, none of the look-ups may
        // give a message.
        QCOMPARE(box.count(), 0);
    }

    void indexRefusesSilentlyAndCloseSkipsTheLookUp()
    {
        MessageRecorder box;
        frmPatientIndex index;
        index.show();
        QApplication::setActiveWindow(&index);
        index.txtHospNum->setFocus();
        QTRY_VERIFY(index.txtHospNum->hasFocus());
        testing::type(index.txtHospNum, QStringLiteral("nobody, at, all"));
        QCOMPARE(index.txtHospNum->text(), QStringLiteral("NOBODY, AT, ALL"));
        // Leaving the box starts the look-up. For an unknown patient the focus must come back to
        // the box, without a message and with the name left empty.
        QTest::keyClick(index.txtHospNum, Qt::Key_Tab);
        QTRY_VERIFY(index.txtHospNum->hasFocus());
        QCOMPARE(index.txtPatientName->text(), QString());
        QCOMPARE(box.count(), 0);
        // The unknown name is still in the box, and clicking Close takes the focus away from it.
        // The look-up must not hold the nurse back this time, so the window has to close, again in
        // silence.
        testing::click(index.cmdClose);
        QVERIFY(!index.isVisible());
        QCOMPARE(box.count(), 0);
    }

    void nurseryChartLooksUpItsHeader()
    {
        core::ServerDate = QDateTime(QDate(2026, 12, 16), QTime(12, 0));
        MessageRecorder box;
        frmChart chart;
        chart.show();
        chart.txtHospnum->setFocus();
        testing::type(chart.txtHospnum, QStringLiteral("h002"));
        QCOMPARE(chart.txtHospnum->text(), QStringLiteral("H002"));
        QTest::keyClick(chart.txtHospnum, Qt::Key_Return);
        QCOMPARE(chart.txtPatientName->text(), QStringLiteral("DELA PAZ, MARIA, LUNA"));
        // The age is reckoned at the ServerDate set above; changing that date can change the
        // expected 31.
        QCOMPARE(chart.txtAge->text(), QStringLiteral("31"));
        QCOMPARE(chart.txtSex->text(), QStringLiteral("F"));
        QCOMPARE(chart.txtAddress[1]->text(), QStringLiteral("San Roque"));
        QCOMPARE(box.count(), 0);
    }

    void closingTheIndexReloadsTheListsPatient_data()
    {
        QTest::addColumn<QString>("hospnum");
        QTest::addColumn<QString>("idnum");
        QTest::addColumn<QString>("message");
        // An empty message column means that closing must stay silent. The rows cover an
        // out-patient number, an in-patient number, a number with no record, and no current
        // patient.
        QTest::newRow("out-patient") << "PX02" << "123B" << "";
        QTest::newRow("in-patient") << "H001" << "A-1" << "";
        QTest::newRow("gone") << "H001" << "NONE-9" << "No records found.";
        QTest::newRow("no current patient") << "" << "" << "";
    }

    void closingTheIndexReloadsTheListsPatient()
    {
        QFETCH(QString, hospnum);
        QFETCH(QString, idnum);
        QFETCH(QString, message);
        // The function runs once per data row against the same database, so from the second run on
        // these records already exist and the inserts must do nothing.
        admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname) VALUES ('PX02', 'OUTSIDE', 'ANA') ON CONFLICT DO NOTHING"));
        admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate) VALUES ('123B', 'PX02', '2026-12-16 09:00') ON CONFLICT DO NOTHING"));
        components::clsPatientSearch &patients = *components::PatientSearch;
        // Loads an admission that none of the data rows asks for. If A-2 is still there
        // afterwards, the close did not touch it; the out-patient record is blanked for the same
        // reason, as the object outlives each run.
        QVERIFY(patients.ValidateAdmission(QStringLiteral("A-2")));
        patients.PatientClass().clsOutPatient = components::OutPatientRecord();
        core::CurrentHospitalNumber = hospnum;
        core::CurrentIDNum = idnum;

        MessageRecorder box;
        {
            frmPatientIndex index;
            index.show();
            index.txtHospNum->setText(QStringLiteral("H002"));
            QTest::keyClick(index.txtHospNum, Qt::Key_Return);
            // Removes what the look-up of H002 reported, so the count below covers the close
            // alone.
            box.clear();
            // The index has looked up H002, but closing must bring back the list's patient as
            // given by the current numbers. The block then ends, so the window is gone before the
            // results are checked.
            index.close();
        }
        QCOMPARE(box.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(box.last().text, message);
        if (idnum == QLatin1String("123B")) {
            // An out-patient is loaded into a record of its own, so the in-patient admission must
            // still be A-2.
            QCOMPARE(patients.PatientClass().clsOutPatient.IDNum, QStringLiteral("123B"));
            QCOMPARE(patients.Admission().IDNum, QStringLiteral("A-2"));
        } else if (idnum == QLatin1String("A-1")) {
            QCOMPARE(patients.Admission().IDNum, QStringLiteral("A-1"));
        } else {
            // With no record found or no current patient, both records keep what they held before:
            // A-2 for the admission and an empty out-patient number.
            QCOMPARE(patients.Admission().IDNum, QStringLiteral("A-2"));
            QCOMPARE(patients.PatientClass().clsOutPatient.IDNum, QString());
        }
    }
};

// Supplies main() with the application object that the widgets need and runs the slots. The moc
// file is included after it because the Q_OBJECT class is declared in a source file, not in a
// header.
QTEST_MAIN(tst_PatientList)
#include "tst_patientlist.moc"
