// The Post Charges window opened through the registry with a hand-off made
// here, inside a main window's work area: its layout, the entry grid's rules
// as the nurse clicks and types, the row routines, the list of posted
// charges with its colours, the tank queries and the record of the package
// items left out of a posting.

#include "ChargeTestTools.h"
#include "support/NurseActions.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/Twips.h"
#include "support/TestSupport.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QFontMetrics>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

const QString kDeptPrompt = QStringLiteral("Type the Department Code.(See Department Codes for the list)");
const QString kCodePrompt =
    QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
// Red serves two purposes in the posted list: text colour of a revocation, and background of a
// closed oxygen tank. Green is the background of an open tank, and the pink marks rows of a
// package in the entry grid.
const QColor kRed(255, 0, 0);
const QColor kGreen(128, 255, 128);
const QColor kPackage(255, 192, 192);

// Runs as the administrator, apart from the connection the window reads through. The tests rely on
// that to rename tables, revoke rights and end a session while the window keeps its own narrower
// rights.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// The tests fill this by position, as in Site{true, false, true} for tanks on, so the order of the
// fields matters. A field left out keeps its default: amounts shown, everything else off.
struct Site {
    bool showAmount = true;
    bool printSlip = false;
    bool tanks = false;
    bool editAmount = false;
};

// The site's hospital switches, read by the window's load.
void SetSite(const Site &s)
{
    // Emptying the table first leaves exactly one row for the window to read. A test that wants
    // other switches must call this before Open, since the switches are taken when the window
    // loads.
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isprintchargeslip, "
                         "isallowopenclosetank, isalloweditamount) VALUES ('TEST HOSPITAL', ?, ?, ?, ?)"),
          {s.showAmount, s.printSlip, s.tanks, s.editAmount});
}

// Builds what the chart would pass on when it opens the window. The order of the departments
// counts: tests expect MS as the second line of the department list and pick OX as the third.
core::ChartHandOff HandOff(const QString &idNum, const QString &hospitalNumber, const QString &patient)
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("POST CHARGES");
    h.deptCode = QStringLiteral("DRA");
    h.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")},
                     {QStringLiteral("MS"), QStringLiteral("MISCELLANEOUS")},
                     {QStringLiteral("OX"), QStringLiteral("OXYGEN")},
                     {QStringLiteral("CS"), QStringLiteral("CENTRAL SUPPLY")}};
    const QStringList boxes{QStringLiteral("txtPatient"),   QStringLiteral("txtDoctor1"),
                            QStringLiteral("txtDoctor2"),   QStringLiteral("txtDoctor3"),
                            QStringLiteral("txtId"),        QStringLiteral("txtPno"),
                            QStringLiteral("txtDateAdmitted"), QStringLiteral("txtDateDischarged"),
                            QStringLiteral("txtDob"),       QStringLiteral("txtRoom"),
                            QStringLiteral("txtAge"),       QStringLiteral("txtSex"),
                            QStringLiteral("txtBloodType"), QStringLiteral("txtStatus"),
                            QStringLiteral("txtAdiet"),     QStringLiteral("txtDiagnosis")};
    // Each box gets a value of its own, so a text put in the wrong box shows up. The first three
    // letters are cut off: txtRoom with T902 becomes "ROOM T902".
    for (const QString &b : boxes)
        h.header[b] = b.mid(3).toUpper() + QLatin1Char(' ') + idNum;
    // These three replace the made-up texts from the loop and so must come after it. The patient's
    // name is quoted in the reopening message, and the two numbers select the charges.
    h.header[QStringLiteral("txtPatient")] = patient;
    h.header[QStringLiteral("txtId")] = idNum;
    h.header[QStringLiteral("txtPno")] = hospitalNumber;
    return h;
}

// Returns whatever window exists after the call, not necessarily a new one. It is null when the
// load failed, and it is the window already there when one is still open. The default patient has
// no posted charges.
frmCharge *Open(const QString &idNum = QStringLiteral("T902"), const QString &hospitalNumber = QStringLiteral("H902"),
                const QString &patient = QStringLiteral("DELA CRUZ, BABY BOY"))
{
    core::OpenHandOffWindow(QStringLiteral("frmCharge"), HandOff(idNum, hospitalNumber, patient));
    return charges::ChargeWindow();
}

// T901 is the patient whose stock lines and logbook lines are inserted in initTestCase, so the
// list of posted charges is filled.
frmCharge *OpenWithCharges() { return Open(QStringLiteral("T901"), QStringLiteral("H901"), QStringLiteral("SANTOS, BABY GIRL")); }

// Writes a row's cells from column 1, as the item look-up would.
void Fill(frmCharge *w, int row, const QStringList &cells)
{
    // The grid counts its heading as row 0, so row 3 exists once Rows() is 4. Rows are added
    // without a number in column 0; a test that checks the numbers writes them itself or lets the
    // window do it.
    while (w->mshflexEntry->Rows() <= row)
        w->mshflexEntry->setRows(w->mshflexEntry->Rows() + 1);
    for (int c = 0; c < cells.size(); ++c)
        w->mshflexEntry->setTextMatrix(row, c + 1, cells.at(c));
}

// Fills columns 1 to 6: quantity 1 at a price of 10 gives the amount 10. That makes the row
// complete, so leaving it while it is the last row makes the window add another.
QStringList Line(const QString &dept, const QString &code, const QString &description)
{
    return {dept, code, description, QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("10")};
}

// A row with entries that is not complete, so moving the cell adds no row.
QStringList Partial(const QString &dept, const QString &code, const QString &description)
{
    return {dept, code, description};
}

void Click(ui::FlexGrid *g, int row, int col)
{
    // Grid rows count the heading as row 0 while the model starts at the first line below it, so
    // grid row 3 is model row 2. Columns need no such shift, because the number column is part of
    // the model.
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    testing::click(g->viewport(), r.center());
}

// Where the box lies over a cell: 25 twips in, 20 twips narrower than the column.
QRect BoxOverCell(ui::FlexGrid *g, int row, int col)
{
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    // A widget's geometry is given in its parent's coordinates, so the cell's corner is carried
    // from the viewport to the grid's parent before it can be compared with the box.
    const QPoint at = g->viewport()->mapTo(g->parentWidget(), r.topLeft());
    return QRect(at + QPoint(core::Px(25), core::Px(25)), QSize(core::Px(g->ColWidth(col) - 20), g->rowHeight(row - 1)));
}

// Starts at 1 to leave out the heading, so the result has one entry less than Rows().
QStringList Column(ui::FlexGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

// Columns 1 to 7 take the item, department, description, quantity, unit price, location and
// package, as the saved records confirm. The extra row in setRows is the heading.
void FillPackageItems(frmCharge *w, const QList<QStringList> &rows)
{
    ui::FlexGrid *p = w->mshflexPackageItems;
    p->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            p->setTextMatrix(r + 1, c + 1, rows[r][c]);
}

QList<QStringList> UnusedRows()
{
    // trim_scale drops trailing zeros, so a price stored as 10.5000 is read as "10.5" whatever the
    // column's scale. Sorting by id gives the order of insertion, which the row order test depends
    // on.
    core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
        "SELECT idnum::text, packageid::text, itemid::text, revenueid::text, trim_scale(quantity)::text, "
        "trim_scale(unitprice)::text, locationid::text, userid::text, refnum::text "
        "FROM station.tbnursepackageitemsunused ORDER BY id"));
    QList<QStringList> out;
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList row;
        for (int f = 0; f < rs.fieldCount(); ++f)
            row << rs.Fields(f).text();
        out << row;
    }
    return out;
}

} // namespace

// The tests share one database, one main window and the charge lines inserted at the start.
// Switches, parameters and the window itself are renewed around each test, so a test that changes
// a shared line or right has to put it back.
class tst_charge : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Filled in by makeMainWindow through its address. The tests use it to count the child windows
    // and to move activation between them.
    QMdiArea *m_area = nullptr;

private Q_SLOTS:
    // Runs once before the first test. The database comes first because the inserts need it, and
    // the window has to be registered before OpenHandOffWindow can find it by the name
    // "frmCharge".
    void initTestCase()
    {
        TestDatabase::setUp();
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow(&m_area);

        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description) VALUES ('T-AMP', 'TEST AMPICILLIN')"));
        // Stock leaves as a negative quantity: S100 issues 2, and an hour later the same slip
        // number brings them back at minus 100. S101 belongs to the same patient but to station
        // OBW, and the list opened for DRA is expected to leave it out.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, "
            "amount, transdate, stationid, userid) VALUES "
            "('T901', 'H901', 'S100', 'PHARM', 'T-AMP', 'PH', -2, 100, '2026-12-01 08:00', 'DRA', 'N01'),"
            "('T901', 'H901', 'S100', 'PHARM', 'T-AMP', 'PH', 2, -100, '2026-12-01 09:00', 'DRA', 'N01'),"
            "('T901', 'H901', 'S101', 'PHARM', 'T-AMP', 'PH', -1, 50, '2026-12-01 09:30', 'OBW', 'N01')"));
        // One line for each tank case: S200 open, S300 closed, S400 entered by AUTO and S500 an
        // oxygen item that is not the tank. R700 has no reference number and a blank status, and
        // must not appear among the posted charges.
        Admin(QStringLiteral(
            "INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity, "
            "amount, recordstatus, requestdate, stationid, userid, referencenum) VALUES "
            "('S200', 'T901', 'H901', 'OX', 'OXT', 'OXYGEN TANK', 1, 500, 'X', '2026-12-01 10:00', 'DRA', 'N01', 'S200'),"
            "('S300', 'T901', 'H901', 'OX', 'OXT', 'OXYGEN TANK', 1, 500, 'X', '2026-12-01 11:00', 'DRA', 'N01', 'S300'),"
            "('S400', 'T901', 'H901', 'OX', 'OXT', 'OXYGEN TANK', 1, 500, 'X', '2026-12-01 12:00', 'DRA', 'AUTO', 'S400'),"
            "('S500', 'T901', 'H901', 'OX', 'OXP', 'OXYGEN PIPE', 1, 50, 'X', '2026-12-01 13:00', 'DRA', 'N01', 'S500'),"
            "('R700', 'T901', 'H901', 'MS', 'MS1', 'REQUESTED ONLY', 1, 20, '', '2026-12-01 14:00', 'DRA', 'N01', NULL)"));
        // Status 1 means open and 0 closed. S400 and S500 are open here too, so when they stay
        // uncoloured it is because of their user or their item, not because a tank record is
        // lacking.
        Admin(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, refnum, status, itemid) VALUES "
                             "('T901', 'S200', 1, 'OXT'), ('T901', 'S300', 0, 'OXT'), ('T901', 'S400', 1, 'OXT'), "
                             "('T901', 'S500', 1, 'OXP')"));
    }

    // Puts the switches and parameters back before each test, also after one that failed halfway.
    // A test changes what it needs after this and, for settings read at loading, before it calls
    // Open.
    void init()
    {
        SetSite(Site{});
        SetParameter(QStringLiteral("DRAVOXTankItemCode"), QStringLiteral("OXT"));
        // An empty value turns these features off; the tests turn one on with "1". They are
        // cleared here so that a package rule set by one test doesn't lock the entry box in the
        // next.
        for (const char *key : {"NoPackageItemExclude", "DontMixPackages", "HidePackageItemPrice",
                                "DRAVShowDosagePostMedicines"})
            SetParameter(QString::fromLatin1(key), QString());
        // This user is written into the records of unused package items, where the tests look for
        // N01 in the user column.
        core::ValidatedUserID = QStringLiteral("N01");
    }

    void cleanup()
    {
        // Deleting the work area's frame takes the charge window with it; deleting the window
        // alone would leave its frame behind. It is deleted rather than closed, because closing
        // with typed lines would ask a question.
        if (frmCharge *w = charges::ChargeWindow())
            delete (w->parentWidget() ? w->parentWidget() : w);
        Admin(QStringLiteral("DELETE FROM station.tbnursepackageitemsunused"));
    }

    void cleanupTestCase()
    {
        // The shared services let go of the main window before it is destroyed, so they never hold
        // pointers to a window and a work area that are gone.
        core::SetMainWindow(nullptr, nullptr);
        m_main.reset();
    }

    // Pins the state every other test starts from: a blank row numbered 1, the box over its
    // department cell, and the line buttons off. The patient is one without charges, so the empty
    // list's notice is checked here as well.
    void opensAsAMaximisedChildWithAnEmptyGrid()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        QVERIFY(w);
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), m_area);
        QVERIFY(sub->isMaximized());
        QCOMPARE(w->windowTitle(), QStringLiteral("POST CHARGES"));
        QCOMPARE(w->lblDeptCode->text(), QStringLiteral("DRA"));
        QCOMPARE(w->txtPatient->text(), QStringLiteral("DELA CRUZ, BABY BOY"));
        QCOMPARE(w->txtId->text(), QStringLiteral("T902"));
        QCOMPARE(w->txtRoom->text(), QStringLiteral("ROOM T902"));
        QCOMPARE(w->txtDiagnosis->text(), QStringLiteral("DIAGNOSIS T902"));
        QCOMPARE(w->lvwDepartments->ListItemCount(), 4);
        QCOMPARE(w->lvwDepartments->Cell(2, 1), QStringLiteral("MS"));
        QCOMPARE(w->lvwDepartments->Cell(2, 2), QStringLiteral("MISCELLANEOUS"));
        QCOMPARE(w->lvwDepartments->ColumnHeaderText(1), QStringLiteral("Code"));

        ui::FlexGrid *g = w->mshflexEntry;
        // Nineteen columns are numbered 0 to 18, with the row number in column 0 and the dosage in
        // 18.
        QCOMPARE(g->Cols(), 19);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral(" 1"));
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("Dept.Code"));
        QCOMPARE(g->TextMatrix(0, 18), QStringLiteral("Dosage ID"));
        // The expected width goes from twips to pixels and back, because a column is a whole
        // number of pixels wide and the round trip need not give exactly 1000 again.
        QCOMPARE(g->ColWidth(4), core::Twips(core::Px(1000)));
        QCOMPARE(g->ColWidth(3), core::Twips(core::Px(4000)));
        QCOMPARE(g->ColWidth(5), core::Twips(core::Px(1000)));
        QCOMPARE(g->ColWidth(12), 0);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        // The box is a separate widget laid over the grid, so its place is worked out from the
        // cell and compared in full, not just its visibility.
        QCOMPARE(w->txtEntry->geometry(), BoxOverCell(g, 1, 1));
        QCOMPARE(w->Editor()->BoxMaxLength(), 3);
        QCOMPARE(w->lblMessage->text(), kDeptPrompt);

        QVERIFY(!w->MSHFlexList->isEnabled());
        QVERIFY(w->txtMessage->isVisible());
        QCOMPARE(w->txtMessage->text(), QStringLiteral("No Charges Entered"));
        for (QPushButton *b : {w->cmdOption[0], w->cmdOption[1], w->cmdCloseTank})
            QVERIFY(!b->isEnabled());
        QCOMPARE(w->cmdOption[1]->text(), QStringLiteral("Revoke"));
        QCOMPARE(w->Command1[5]->text(), QStringLiteral("&Ignore All"));
        QVERIFY(w->cmdCDF->isHidden());
        // Without the tank feature: the note, no legend, no Close Tank.
        QVERIFY(w->lblNote->isVisible());
        QVERIFY(w->frOxLegend->isHidden());
        QVERIFY(w->cmdCloseTank->isHidden());
        QCOMPARE(rec.count(), 0);
        // The shared look-ups read this window's grid.
        QCOMPARE(core::ChargeEntryGrid()->TextMatrix(1, 0), QStringLiteral(" 1"));
    }

    // Renaming a table that the load reads makes the load fail for real. Expected are one message
    // naming the table, no window, and no empty frame left in the work area.
    void aFailedLoadUnloadsTheWindow()
    {
        MessageRecorder rec;
        Admin(QStringLiteral("ALTER TABLE inventory.tbinvswitch RENAME TO tbinvswitch_away"));
        frmCharge *w = Open();
        Admin(QStringLiteral("ALTER TABLE inventory.tbinvswitch_away RENAME TO tbinvswitch"));
        // Checked only after the table has its name back. A failed comparison leaves the test at
        // once, and the tests after it would then run without the table.
        QCOMPARE(w, nullptr);
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.contains(QStringLiteral("tbinvswitch")));
        QVERIFY(m_area->subWindowList().isEmpty());
        // The next opening loads it.
        QVERIFY(Open());
        QCOMPARE(rec.count(), 1);
    }

    // Site{false} turns off showAmount, the first field. Price and amount then get width 0 in the
    // entry grid, and the list's amount column goes too. The description gives up 1000 of its 4000
    // twips, which is the width the dosage column takes.
    void dosageColumnAndHiddenAmounts()
    {
        SetSite(Site{false});
        SetParameter(QStringLiteral("DRAVShowDosagePostMedicines"), QStringLiteral("1"));
        frmCharge *w = OpenWithCharges();
        QCOMPARE(w->mshflexEntry->ColWidth(5), 0);
        QCOMPARE(w->mshflexEntry->ColWidth(6), 0);
        QCOMPARE(w->mshflexEntry->ColWidth(3), core::Twips(core::Px(3000)));
        QCOMPARE(w->mshflexEntry->ColWidth(18), core::Twips(core::Px(1000)));
        QCOMPARE(w->MSHFlexList->ColWidth(5), 0);
    }

    // The list joins stock lines and logbook lines and sorts them by time: two stock lines at
    // 08:00 and 09:00, then four logbook lines from 10:00 to 13:00. With the heading that makes 7
    // rows.
    void postedChargesOldestFirst()
    {
        frmCharge *w = OpenWithCharges();
        ui::FlexGrid *l = w->MSHFlexList;
        QVERIFY(l->isEnabled());
        QVERIFY(w->txtMessage->isHidden());
        QCOMPARE(l->Rows(), 7);
        QCOMPARE(Column(l, 6), (QStringList{"S100", "S100", "S200", "S300", "S400", "S500"}));
        // Stock quantities change sign on the way into the list: the issue stored as -2 shows as
        // 2, and its return stored as 2 shows as -2. The logbook's quantities are shown as stored.
        QCOMPARE(Column(l, 4), (QStringList{"2", "-2", "1", "1", "1", "1"}));
        QCOMPARE(l->TextMatrix(1, 1), QStringLiteral("PH"));
        QCOMPARE(l->TextMatrix(1, 2), QStringLiteral("T-AMP"));
        QCOMPARE(l->TextMatrix(1, 3), QStringLiteral("TEST AMPICILLIN"));
        QCOMPARE(l->TextMatrix(1, 5), QStringLiteral("100"));
        QCOMPARE(l->TextMatrix(1, 7), QStringLiteral("12/01/2026 08:00:00 AM"));
        QCOMPARE(l->TextMatrix(3, 7), QStringLiteral("12/01/2026 10:00:00 AM"));
        QCOMPARE(l->TextMatrix(1, 8), QStringLiteral("N01"));
        QCOMPARE(l->TextMatrix(1, 9), QStringLiteral("PHARM"));
        // The location comes with the stock lines, as PHARM does for row 1. The lines from the
        // logbook show an empty cell there.
        QCOMPARE(l->TextMatrix(3, 9), QString());
        QCOMPARE(l->TextMatrix(1, 10), QStringLiteral("ANA REYES"));
        QCOMPARE(l->TextMatrix(5, 8), QStringLiteral("AUTO"));
        QCOMPARE(l->Cols(), 13);
        QCOMPARE(l->TextMatrix(0, 6), QStringLiteral("ChargeSlip #"));
        // The revocation is red in every cell; the line it revokes stays black.
        for (int c = 0; c < l->Cols(); ++c) {
            QCOMPARE(l->CellForeColor(2, c), kRed);
            QVERIFY(l->CellForeColor(1, c) != kRed);
        }
    }

    // An invalid QColor stands for a cell with no background set. Each of the last three cases
    // takes away one condition: the feature, the item code, or its exact spelling, since "oxt"
    // must not match OXT.
    void oxygenTankColours_data()
    {
        QTest::addColumn<bool>("tanks");
        QTest::addColumn<QString>("tankItem");
        // Background of the lines S200 (open), S300 (closed), S400 (AUTO), S500 (other item).
        QTest::addColumn<QList<QColor>>("colours");
        const QColor none;
        // S400 stays plain because AUTO entered it, although its tank is open. S500 stays plain
        // because its item isn't the one named by the parameter.
        QTest::newRow("feature on") << true << "OXT" << QList<QColor>{kGreen, kRed, none, none};
        QTest::newRow("feature off") << false << "OXT" << QList<QColor>{none, none, none, none};
        QTest::newRow("no tank item") << true << "" << QList<QColor>{none, none, none, none};
        QTest::newRow("tank item in other case") << true << "oxt" << QList<QColor>{none, none, none, none};
    }

    void oxygenTankColours()
    {
        QFETCH(bool, tanks);
        QFETCH(QString, tankItem);
        QFETCH(QList<QColor>, colours);
        SetSite(Site{true, false, tanks});
        SetParameter(QStringLiteral("DRAVOXTankItemCode"), tankItem);
        frmCharge *w = OpenWithCharges();
        ui::FlexGrid *l = w->MSHFlexList;
        QCOMPARE(w->frOxLegend->isVisible(), tanks);
        QCOMPARE(w->lblNote->isVisible(), !tanks);
        // The four tank cases begin on row 3, after the heading and the two S100 lines, so S200 is
        // row 3 and S500 is row 6. The colour has to fill the whole line, hence the loop over the
        // columns.
        for (int i = 0; i < 4; ++i) {
            for (int c = 0; c < l->Cols(); ++c)
                QCOMPARE(l->CellBackColor(3 + i, c), colours[i]);
        }
        QCOMPARE(l->CellBackColor(1, 1), QColor());
        // No line is current or highlighted until the nurse picks one.
        QCOMPARE(l->Row(), 0);
        QVERIFY(l->selectionModel()->selectedIndexes().isEmpty());
        // The part below needs S200 to be green at first, which is true just in the case with the
        // feature on and the exact item code.
        if (!tanks || tankItem != QLatin1String("OXT"))
            return;
        // The open tank closed elsewhere: Refresh paints it red.
        Admin(QStringLiteral("UPDATE station.tbopenclosetank SET status = 0 WHERE refnum = 'S200'"));
        // Command1[3] is Refresh. The tank's state was changed behind the window's back, so the
        // red can only come from reading the tanks again.
        testing::click(w->Command1[3]);
        QCOMPARE(l->CellBackColor(3, 2), kRed);
        QCOMPARE(l->Row(), 0);
        // The tank lines are inserted once for all tests, and later ones expect S200 to be open
        // again.
        Admin(QStringLiteral("UPDATE station.tbopenclosetank SET status = 1 WHERE refnum = 'S200'"));
    }

    // Colouring is treated as an extra: when the tanks can't be read, the list still loads,
    // uncoloured and without a message. A direct question about one tank must not hide the failure
    // and throws instead.
    void unreadableTanksStayUncoloured()
    {
        SetSite(Site{true, false, true});
        MessageRecorder rec;
        Admin(QStringLiteral("REVOKE SELECT ON station.tbopenclosetank FROM nurse_station"));
        frmCharge *w = OpenWithCharges();
        bool reached = false;
        try {
            w->IsTankClosed(QStringLiteral("S300"), QStringLiteral("T901"), false);
        } catch (const core::DbError &) {
            reached = true;
        }
        // The right is given back before the first check, so a failed check can't leave the
        // window's role without it for the tests that follow.
        Admin(QStringLiteral("GRANT SELECT ON station.tbopenclosetank TO nurse_station"));
        QVERIFY(reached);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->MSHFlexList->TextMatrix(3, 6), QStringLiteral("S200"));
        QCOMPARE(w->MSHFlexList->CellBackColor(3, 1), QColor());
        QCOMPARE(w->MSHFlexList->CellBackColor(4, 1), QColor());
    }

    // Reprint follows the slip switch alone. Close Tank needs the tank item on a line that AUTO
    // did not enter; whether the tank is still open plays no part, so a closed one enables the
    // button too and is refused when it is pressed.
    void listClickEnablesTheLineButtons_data()
    {
        QTest::addColumn<bool>("printSlip");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("reprint");
        QTest::addColumn<bool>("closeTank");
        QTest::newRow("stock line, slips printed") << true << 1 << true << false;
        QTest::newRow("stock line, no slips") << false << 1 << false << false;
        QTest::newRow("tank line") << true << 3 << true << true;
        QTest::newRow("closed tank line") << false << 4 << false << true;
        QTest::newRow("automatic tank line") << true << 5 << true << false;
        QTest::newRow("other oxygen item") << true << 6 << true << false;
    }

    void listClickEnablesTheLineButtons()
    {
        QFETCH(bool, printSlip);
        QFETCH(int, row);
        QFETCH(bool, reprint);
        QFETCH(bool, closeTank);
        SetSite(Site{true, printSlip, true});
        frmCharge *w = OpenWithCharges();
        // Before this click no line is current and the three buttons are off, so what is checked
        // next comes from the click itself.
        Click(w->MSHFlexList, row, 3);
        QCOMPARE(w->MSHFlexList->Row(), row);
        QCOMPARE(w->cmdOption[0]->isEnabled(), reprint);
        QVERIFY(w->cmdOption[1]->isEnabled());
        QCOMPARE(w->cmdCloseTank->isEnabled(), closeTank);
    }

    // The box needs a department for the item code, and also a description for quantity and price.
    // The price opens when the department allows it, as MS does, or when the site permits price
    // edits. Description and amount stay closed whatever the switches.
    void whichCellsGetTheBox_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("editAmount");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("box");
        QTest::newRow("item code") << "PH" << "" << false << 2 << true;
        QTest::newRow("description never") << "PH" << "AMPICILLIN" << false << 3 << false;
        QTest::newRow("quantity") << "PH" << "AMPICILLIN" << false << 4 << true;
        QTest::newRow("unit price, debit department") << "PH" << "AMPICILLIN" << false << 5 << false;
        QTest::newRow("unit price, DRCR P department") << "MS" << "SERVICE" << false << 5 << true;
        QTest::newRow("unit price, price edits allowed") << "PH" << "AMPICILLIN" << true << 5 << true;
        QTest::newRow("amount never") << "MS" << "SERVICE" << true << 6 << false;
        QTest::newRow("no department: item code") << "" << "" << false << 2 << false;
        QTest::newRow("no department: quantity") << "" << "X" << false << 4 << false;
        QTest::newRow("no description: quantity") << "PH" << "" << false << 4 << false;
        QTest::newRow("no description: unit price") << "MS" << "" << true << 5 << false;
    }

    void whichCellsGetTheBox()
    {
        QFETCH(QString, dept);
        QFETCH(QString, description);
        QFETCH(bool, editAmount);
        QFETCH(int, col);
        QFETCH(bool, box);
        SetSite(Site{true, false, false, editAmount});
        frmCharge *w = Open();
        // The item code, quantity and price are filled in each case, so a closed box is due to the
        // rule being tested and not to an empty cell.
        Fill(w, 1, {dept, QStringLiteral("X1"), description, QStringLiteral("2"), QStringLiteral("12.5")});
        Click(w->mshflexEntry, 1, col);
        QCOMPARE(w->mshflexEntry->Col(), col);
        QCOMPARE(w->txtEntry->isVisible(), box);
        if (box)
            QCOMPARE(w->txtEntry->text(), w->mshflexEntry->TextMatrix(1, col));
        // A second click on the same cell enters it again.
        w->txtEntry->hide();
        // The current cell doesn't change with this click, so nothing that reacts to a change of
        // cell can bring the box back. It was hidden just before, or the check would pass on the
        // first click's result.
        Click(w->mshflexEntry, 1, col);
        QCOMPARE(w->txtEntry->isVisible(), box);
    }

    // The two switches differ in reach. With DontMixPackages a package in row 1 locks the other
    // rows as well, while one in row 2 leaves row 1 open. With NoPackageItemExclude only the
    // package's own row is locked.
    void packageRowsLockTheBox_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<int>("packageRow");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("box");
        QTest::newRow("no mixing, package in row 1: row 1") << "DontMixPackages" << 1 << 1 << false;
        QTest::newRow("no mixing, package in row 1: row 2") << "DontMixPackages" << 1 << 2 << false;
        QTest::newRow("no mixing, package in row 2: row 1") << "DontMixPackages" << 2 << 1 << true;
        QTest::newRow("no excluding: the package row") << "NoPackageItemExclude" << 2 << 2 << false;
        QTest::newRow("no excluding: another row") << "NoPackageItemExclude" << 2 << 1 << true;
    }

    void packageRowsLockTheBox()
    {
        QFETCH(QString, parameter);
        QFETCH(int, packageRow);
        QFETCH(int, row);
        QFETCH(bool, box);
        SetParameter(parameter, QStringLiteral("1"));
        frmCharge *w = Open();
        Fill(w, 1, Line(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ONE")));
        Fill(w, 2, Line(QStringLiteral("CS"), QStringLiteral("A2"), QStringLiteral("TWO")));
        // Column 15 holds the package's code, and a text there is what makes a row part of a
        // package.
        w->mshflexEntry->setTextMatrix(packageRow, 15, QStringLiteral("PKG1"));
        // The package list leaves the box hidden when it closes.
        w->txtEntry->hide();
        Click(w->mshflexEntry, row, 1);
        QCOMPARE(w->mshflexEntry->Row(), row);
        QCOMPARE(w->txtEntry->isVisible(), box);
        // F3 deletes a package row unasked whatever the switches.
        MessageRecorder rec;
        w->mshflexEntry->setCell(packageRow, 1);
        // The key goes to the grid because the box may be hidden in the locked cases. This differs
        // from the Delete button, which refuses a package row when package items may not be left
        // out.
        QTest::keyClick(w->mshflexEntry, Qt::Key_F3);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->HasPackageItems());
    }

    // A row is complete with an item code, a quantity other than 0, a price and an amount. The
    // exception is a meal of section PRC, which may cost nothing: NR01 passes at 0 while NR02 of
    // another section does not. A single blank is enough as department.
    void completeRow_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<bool>("complete");
        QTest::newRow("priced") << QStringList{"PH", "X1", "", "2", "12.5", "25"} << true;
        QTest::newRow("blank department counts") << QStringList{" ", "X1", "", "2", "12.5", "25"} << true;
        QTest::newRow("no price") << QStringList{"PH", "X1", "", "2", "0", "0"} << false;
        QTest::newRow("no amount") << QStringList{"PH", "X1", "", "2", "12.5", ""} << false;
        QTest::newRow("meal of section PRC at no charge") << QStringList{"NR", "NR01", "", "1", "0", "0"} << true;
        QTest::newRow("meal of another section") << QStringList{"NR", "NR02", "", "1", "0", "0"} << false;
        QTest::newRow("quantity 0") << QStringList{"PH", "X1", "", "0", "12.5", "0"} << false;
        QTest::newRow("no quantity") << QStringList{"PH", "X1", "", "", "12.5", "25"} << false;
        QTest::newRow("no item code") << QStringList{"PH", "", "", "2", "12.5", "25"} << false;
    }

    void completeRow()
    {
        QFETCH(QStringList, cells);
        QFETCH(bool, complete);
        frmCharge *w = Open();
        Fill(w, 1, cells);
        QCOMPARE(w->CompleteRow(1), complete);
        // Leaving a complete row adds the next, numbered; an incomplete one adds nothing.
        w->mshflexEntry->setCell(1, 4);
        // The window opens on this cell, so it had to move away first to leave anything. For a
        // complete row the first move adds row 2; this second one adds nothing, because row 1 is
        // no longer the last. The total is 3, not 4.
        w->mshflexEntry->setCell(1, 1);
        QCOMPARE(w->mshflexEntry->Rows(), complete ? 3 : 2);
        if (complete)
            QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral(" 2"));
    }

    // The second AddRow(1) changes nothing: row 1 is still complete, but row 2 now follows it.
    // Without that check each move through an earlier row would add one more blank row at the end.
    void rowsGrowOnlyBehindACompleteLastRow()
    {
        frmCharge *w = Open();
        Fill(w, 1, Line(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ONE")));
        w->AddRow(1);
        QCOMPARE(Column(w->mshflexEntry, 0), (QStringList{" 1", " 2"}));
        w->AddRow(1);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        w->mshflexEntry->setCell(2, 8);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        // Leaving a cell right of column 7 adds no row.
        Fill(w, 2, Line(QStringLiteral("PH"), QStringLiteral("A2"), QStringLiteral("TWO")));
        // Row 2 is complete and last, so leaving it would normally add a row. The cell being left
        // is in column 8, and that alone prevents it.
        w->mshflexEntry->setCell(2, 1);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
    }

    // F3 removes a row without renumbering: after row 2 goes, the labels read 1 and 3. The Delete
    // button, by contrast, asks first and numbers the rows anew.
    void f3DeletesWithoutAsking()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        for (int r = 1; r <= 3; ++r)
            Fill(w, r, Partial(QStringLiteral("PH"), QStringLiteral("A%1").arg(r), QStringLiteral("ITEM %1").arg(r)));
        w->mshflexEntry->setTextMatrix(2, 0, QStringLiteral(" 2"));
        w->mshflexEntry->setTextMatrix(3, 0, QStringLiteral(" 3"));
        // The rows were filled in directly, so the editor's counter has to be set by hand to match
        // them. Deleting one must then bring it from 3 to 2.
        w->Editor()->setRowCounter(3);
        w->mshflexEntry->setCell(2, 2);
        // Sent to the box, which has the keyboard while a cell is being edited; further down the
        // same key goes to the grid. Both ways have to lead to the same deletion.
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(Column(w->mshflexEntry, 0), (QStringList{" 1", " 3"}));
        QCOMPARE(Column(w->mshflexEntry, 2), (QStringList{"A1", "A3"}));
        QCOMPARE(w->Editor()->RowCounter(), 2);

        Fill(w, 3, Partial(QStringLiteral("PH"), QStringLiteral("A4"), QStringLiteral("ITEM 4")));
        w->mshflexEntry->setTextMatrix(1, 18, QStringLiteral("DOSE"));
        w->mshflexEntry->setCell(1, 1);
        // Row 1 is treated differently even with other rows below it: it is emptied up to the
        // dosage in column 18 and keeps its number, and the grid stays at 4 rows. A3 therefore
        // remains in row 2.
        QTest::keyClick(w->mshflexEntry, Qt::Key_F3);
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral(" 1"));
        for (int c = 1; c <= 18; ++c)
            QCOMPARE(w->mshflexEntry->TextMatrix(1, c), QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 2), QStringLiteral("A3"));
        QCOMPARE(rec.count(), 0);
    }

    void deleteAsksAndRenumbers()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        for (int r = 1; r <= 3; ++r)
            Fill(w, r, Partial(QStringLiteral("PH"), QStringLiteral("A%1").arg(r), QStringLiteral("ITEM %1").arg(r)));
        w->mshflexEntry->setCell(2, 1);
        rec.answer(core::vbNo);
        // Command1[4] is Delete. The answer No is tried first, on the same row, to show that
        // nothing is removed before the nurse agrees.
        testing::click(w->Command1[4]);
        QCOMPARE(rec.last().text, QStringLiteral("Are you sure to delete ITEM 2?"));
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(rec.last().icon, int(core::vbQuestion));
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        rec.answer(core::vbYes);
        testing::click(w->Command1[4]);
        // The numbers are written without the leading blank that the window uses for rows it adds
        // itself, so the expected texts are "1" and "2" here and " 1" elsewhere.
        QCOMPARE(Column(w->mshflexEntry, 0), (QStringList{"1", "2"}));
        QCOMPARE(Column(w->mshflexEntry, 2), (QStringList{"A1", "A3"}));
        QVERIFY(w->txtEntry->isHidden());

        // The only row left is emptied, not removed.
        w->mshflexEntry->RemoveItem(2);
        w->mshflexEntry->setCell(1, 1);
        rec.answer(core::vbYes);
        testing::click(w->Command1[4]);
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));

        rec.clear();
        // With nothing typed there is no question, just the notice. Clearing the recorder
        // beforehand lets texts() be compared as a whole, which also shows that no second message
        // came.
        testing::click(w->Command1[4]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});

        // A package row is refused while package items may not be excluded.
        SetParameter(QStringLiteral("NoPackageItemExclude"), QStringLiteral("1"));
        // The parameter was changed while the window was open, and the refusal is expected at
        // once, so the rule is read at the time of the click and not kept from loading.
        Fill(w, 1, Partial(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ITEM 1")));
        w->mshflexEntry->setTextMatrix(1, 15, QStringLiteral("PKG1"));
        rec.clear();
        testing::click(w->Command1[4]);
        QCOMPARE(rec.texts(), QStringList{"Sorry, you are not allowed to exclude package items.\r\n\r\n"
                                          "If you want to clear the grid, please use Ignore All button."});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QStringLiteral("A1"));
    }

    // Ignore All undoes more than the typed rows: it empties the package items, switches off the
    // line buttons and the list, and puts the box back on the first cell. Answering No must leave
    // the three rows alone.
    void ignoreAllClearsTheGrid()
    {
        MessageRecorder rec;
        frmCharge *w = OpenWithCharges();
        for (int r = 1; r <= 3; ++r)
            Fill(w, r, Line(QStringLiteral("PH"), QStringLiteral("A%1").arg(r), QStringLiteral("ITEM %1").arg(r)));
        FillPackageItems(w, {{"P1", "PH", "PACK ITEM", "1", "5", "PHARM", "PKG1"}});
        // Picks a posted line so that Revoke is on beforehand; otherwise finding it off at the end
        // would prove nothing.
        Click(w->MSHFlexList, 1, 3);
        QVERIFY(w->cmdOption[1]->isEnabled());
        rec.answer(core::vbNo);
        testing::click(w->Command1[5]);
        QCOMPARE(rec.last().text, QStringLiteral("Entered data will be cleared. Do you want to continue?"));
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        rec.answer(core::vbYes);
        testing::click(w->Command1[5]);
        QCOMPARE(Column(w->mshflexEntry, 0), QStringList{" 1"});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
        QCOMPARE(w->mshflexPackageItems->Rows(), 2);
        QCOMPARE(w->mshflexPackageItems->Cols(), 8);
        QCOMPARE(w->mshflexPackageItems->TextMatrix(1, 1), QString());
        QVERIFY(!w->cmdOption[1]->isEnabled());
        QVERIFY(!w->MSHFlexList->isEnabled());
        QVERIFY(w->txtEntry->isVisible());
    }

    // Limits and filters depend on the column: 3 letters for a department, 8 for an item code. The
    // quantity takes digits, point and slash, so a-'1/2. leaves "1/2." with the letter, the dash
    // and the apostrophe dropped.
    void keysTheBoxTakes_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("department upper-cased") << 1 << "ph" << "PH";
        QTest::newRow("department three at most") << 1 << "abcd" << "ABC";
        QTest::newRow("apostrophe dropped") << 1 << "p'h" << "PH";
        QTest::newRow("item code eight at most") << 2 << "abcdefghij" << "ABCDEFGH";
        QTest::newRow("quantity digits, point and slash") << 4 << "a-'1/2." << "1/2.";
    }

    void keysTheBoxTakes()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        frmCharge *w = Open();
        // The department lets the box open in column 2, and the description lets it open in column
        // 4. Without them nothing could be typed there.
        Fill(w, 1, {QStringLiteral("PH"), QString(), QStringLiteral("DESCRIPTION")});
        w->mshflexEntry->setCell(1, col);
        QVERIFY(w->txtEntry->isVisible());
        // The box opens with the cell's own text. In column 1 that is PH, which would use up two
        // of the three places before anything is typed.
        w->txtEntry->clear();
        testing::type(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), shown);
    }

    // A code has to match exactly: neither "Ph" nor "PH " is taken for PH. LB is refused because
    // the hand-off didn't include it among the departments.
    void departmentCodes()
    {
        frmCharge *w = Open();
        QVERIFY(w->DepartmentCodeExists(QStringLiteral("PH")));
        QVERIFY(!w->DepartmentCodeExists(QStringLiteral("Ph")));
        QVERIFY(!w->DepartmentCodeExists(QStringLiteral("PH ")));
        QVERIFY(!w->DepartmentCodeExists(QStringLiteral("  ")));
        QVERIFY(!w->DepartmentCodeExists(QStringLiteral("LB")));

        // An apostrophe typed anywhere in the window never arrives.
        QSignalSpy gridKeys(w->mshflexEntry, &ui::FlexGrid::KeyDown);
        // The spy listens to the grid's own key signal. A count of 0 shows that the window stops
        // the apostrophe before the grid sees it, not that the grid ignores it.
        QTest::keyClick(w->mshflexEntry, Qt::Key_Apostrophe, {}, 0);
        QCOMPARE(gridKeys.count(), 0);

        // A double-click on a department fills the box only in column 1.
        QTreeWidgetItem *ox = w->lvwDepartments->ListItem(3);
        w->lvwDepartments->setCurrentItem(ox);
        const QRect r = w->lvwDepartments->visualItemRect(ox);
        testing::click(w->lvwDepartments->viewport(), r.center());
        testing::doubleClick(w->lvwDepartments->viewport(), r.center());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("OX"));
        // The row needs a department for the box to open in column 2. The double-click below then
        // has an open box with A1 in it that it must leave alone.
        w->mshflexEntry->setTextMatrix(1, 1, QStringLiteral("PH"));
        w->mshflexEntry->setCell(1, 2);
        w->txtEntry->setText(QStringLiteral("A1"));
        testing::click(w->lvwDepartments->viewport(), r.center());
        testing::doubleClick(w->lvwDepartments->viewport(), r.center());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("A1"));
    }

    // Department, item code and description form the key, compared without surrounding blanks and
    // field by field. Simply joined, "A", "B", "" and "", "AB", "" would both give "AB" and count
    // as equal. Empty rows never count as repeats.
    void duplicates_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("same key, other quantities")
            << QList<QStringList>{{"PH", "A1", "ONE", "1"}, {"CS", "B1", "TWO", "1"}, {"PH", "A1", "ONE", "5"}} << true;
        QTest::newRow("blanks around the key") << QList<QStringList>{{"PH", "A1", "ONE"}, {" PH", "A1 ", " ONE "}} << true;
        QTest::newRow("same item, other department") << QList<QStringList>{{"PH", "A1", "ONE"}, {"CS", "A1", "ONE"}} << false;
        QTest::newRow("keys that join alike") << QList<QStringList>{{"A", "B", ""}, {"AB", "AB", "AB"}, {"", "AB", ""}} << false;
        QTest::newRow("only empty rows repeat") << QList<QStringList>{{"PH", "A1", "ONE"}, {}, {}} << false;
    }

    void duplicates()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(bool, duplicate);
        frmCharge *w = Open();
        // An empty list of cells still makes the grid grow, which is how the case with repeated
        // empty rows gets its blank rows.
        for (int r = 0; r < rows.size(); ++r)
            Fill(w, r + 1, rows[r]);
        QCOMPARE(w->HasDuplicateEntries(), duplicate);
    }

    // The item code is looked for in rows of the current row's department, here PH from row 4. A1
    // is found in row 1 even with a blank after it, while B1 in row 2 belongs to CS and doesn't
    // count.
    void duplicateItemSkipsTheLastRow()
    {
        frmCharge *w = Open();
        Fill(w, 1, Line(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ONE")));
        Fill(w, 2, Line(QStringLiteral("CS"), QStringLiteral("B1"), QStringLiteral("TWO")));
        Fill(w, 3, Line(QStringLiteral("PH"), QStringLiteral("C1"), QStringLiteral("THREE")));
        Fill(w, 4, Line(QStringLiteral("PH"), QString(), QString()));
        w->mshflexEntry->setCell(4, 2);
        QVERIFY(w->DuplicateItem(QStringLiteral("A1 ")));
        QVERIFY(!w->DuplicateItem(QStringLiteral("B1")));   // another department
        // Row 5 becomes the last row, which is left out of the search. D1 stands in row 5 alone,
        // so it is not reported.
        Fill(w, 5, Line(QStringLiteral("PH"), QStringLiteral("D1"), QStringLiteral("FOUR")));
        QVERIFY(!w->DuplicateItem(QStringLiteral("D1")));   // only on the last row
    }

    // There is a single charge window, and a new hand-off goes to the one already open. It is
    // refused for another patient while anything is typed, even just a department, so lines
    // entered for one patient can't end up posted to another.
    void reopeningForAnotherPatient()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        Fill(w, 1, {QStringLiteral("PH")});
        frmCharge *again = OpenWithCharges();
        QCOMPARE(again, w);
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.last().text, QStringLiteral("Post Charges is still open for DELA CRUZ, BABY BOY. "
                                                 "Please save or clear its entries first."));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        // The window must keep the first patient throughout. Header, grid and the notice of no
        // charges are checked together, as a half-taken hand-off would mix two patients.
        QCOMPARE(w->txtId->text(), QStringLiteral("T902"));
        QCOMPARE(w->txtRoom->text(), QStringLiteral("ROOM T902"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("PH"));
        QVERIFY(w->txtMessage->isVisible());

        // The same patient again keeps the lines; an emptied grid takes the new patient.
        Open();
        QCOMPARE(rec.count(), 1);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("PH"));
        // Emptying the single typed cell is enough to make the grid count as empty, so the next
        // hand-off is accepted without a message and loads the new patient's charges.
        w->mshflexEntry->setTextMatrix(1, 1, QString());
        OpenWithCharges();
        QCOMPARE(rec.count(), 1);
        QCOMPARE(charges::ChargeWindow(), w);
        QCOMPARE(w->txtId->text(), QStringLiteral("T901"));
        QCOMPARE(w->txtPatient->text(), QStringLiteral("SANTOS, BABY GIRL"));
        QCOMPARE(w->txtRoom->text(), QStringLiteral("ROOM T901"));
        QCOMPARE(w->MSHFlexList->TextMatrix(1, 6), QStringLiteral("S100"));
        QVERIFY(w->txtMessage->isHidden());
        QCOMPARE(w->lvwDepartments->ListItemCount(), 4);
        QCOMPARE(m_area->subWindowList().size(), 1);
    }

    // Reloading the list loses the picked line, so it should happen when the nurse returns from
    // another child window and not after each dialog. The load counter and the current row are
    // both watched.
    void activationReloadsButAModalDialogDoesNot()
    {
        frmCharge *w = OpenWithCharges();
        const int loads = w->PostedChargesLoads();
        // Opening also activates the window, yet the charges are to be loaded once and not twice.
        QCOMPARE(loads, 1);
        Click(w->MSHFlexList, 3, 3);
        QCOMPARE(w->MSHFlexList->Row(), 3);

        auto *dialog = new QDialog(w);
        // exec() blocks until the dialog closes, so its closing is arranged beforehand.
        QTimer::singleShot(50, dialog, &QDialog::accept);
        dialog->exec();
        delete dialog;
        // Lets activation events still waiting after the dialog arrive, so a reload they caused
        // would be counted by the next check.
        QCoreApplication::processEvents();
        QCOMPARE(w->PostedChargesLoads(), loads);
        QCOMPARE(w->MSHFlexList->Row(), 3);

        // Another child of the work area, then this one again: the list is reloaded.
        QMdiSubWindow *other = m_area->addSubWindow(new QWidget);
        other->show();
        m_area->setActiveSubWindow(other);
        // Losing the activation loads nothing; the one extra load comes when the window becomes
        // active again.
        QCOMPARE(w->PostedChargesLoads(), loads);
        m_area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(w->parentWidget()));
        QCOMPARE(w->PostedChargesLoads(), loads + 1);
        delete other;
    }

    void closeAsksFirst()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        rec.answer(core::vbNo);
        testing::click(w->Command1[2]);
        QCOMPARE(rec.last().text, QStringLiteral("Are you sure you want to leave Post Charges?"));
        QCOMPARE(charges::ChargeWindow(), w);
        rec.answer(core::vbYes);
        testing::click(w->Command1[2]);
        // A closed window isn't gone at once, its deletion is posted as an event. The loop
        // delivers those events itself and waits until the registered window is null.
        QVERIFY(testing::waitFor([] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return charges::ChargeWindow() == nullptr;
        }));
        QVERIFY(m_area->subWindowList().isEmpty());
        // The shared look-ups work on this grid, so the pointer to it has to be cleared when the
        // window goes.
        QCOMPARE(core::ChargeEntryGrid(), nullptr);
    }

    // The work area's close box asks Close's question while lines are typed;
    // No keeps the window and its line. An empty window closes at once.
    void closeBoxAsksWithTypedLines()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
        QVERIFY(sub);
        Fill(w, 1, Partial(QStringLiteral("MS"), QStringLiteral("MS1"), QStringLiteral("DRESSING")));
        rec.answer(core::vbNo);
        sub->close();
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Are you sure you want to leave Post Charges?")});
        QCOMPARE(rec.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(rec.last().icon, int(core::vbQuestion));
        // Delivers waiting deletions before the check. A window that had been marked for deletion
        // despite the answer No would disappear here instead of passing as still open.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(charges::ChargeWindow(), w);
        QVERIFY(!sub->isHidden());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QStringLiteral("DRESSING"));

        rec.answer(core::vbYes);
        sub->close();
        QVERIFY(testing::waitFor([] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return charges::ChargeWindow() == nullptr;
        }));
        // One question for each of the two attempts to close, so the answer Yes doesn't lead to a
        // second question on the way out.
        QCOMPARE(rec.count(), 2);

        rec.clear();
        w = Open();
        qobject_cast<QMdiSubWindow *>(w->parentWidget())->close();
        QVERIFY(testing::waitFor([] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return charges::ChargeWindow() == nullptr;
        }));
        QCOMPARE(rec.count(), 0);
    }

    // The item column's prompt is whole in the Message frame, which stays
    // clear of the list below it.
    void itemPromptIsWhole()
    {
        frmCharge *w = Open();
        const QString prompt =
            QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.");
        QVERIFY(w->lblMessage->wordWrap());
        // Measures the text wrapped at the label's present width. The height of 100000 is just
        // ample room, so the result is what the prompt needs and not what it is given.
        const QRect needed = QFontMetrics(w->lblMessage->font())
                                 .boundingRect(QRect(0, 0, w->lblMessage->width(), 100000),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, prompt);
        QVERIFY2(needed.height() <= w->lblMessage->height(),
                 qPrintable(QStringLiteral("%1 > %2").arg(needed.height()).arg(w->lblMessage->height())));
        QVERIFY(w->fraMessage->rect().contains(w->lblMessage->geometry()));
        QVERIFY(w->fraMessage->geometry().bottom() < w->fraList->geometry().top());
        QVERIFY(!w->fraMessage->geometry().intersects(w->Command1[1]->geometry()));
        // The button may share the frame's place as long as it is hidden. isVisibleTo looks at the
        // button's own setting and not at whether the window is on screen.
        QVERIFY(!w->fraMessage->geometry().intersects(w->cmdCDF->geometry()) || !w->cmdCDF->isVisibleTo(w));
    }

    void markPackageRows_data()
    {
        QTest::addColumn<bool>("hidePrices");
        QTest::newRow("prices shown") << false;
        QTest::newRow("prices hidden") << true;
    }

    // Row 1 holds an ordinary line and row 2 one from a package, so the colour must appear in row
    // 2 and stay out of row 1 and of the number column.
    void markPackageRows()
    {
        QFETCH(bool, hidePrices);
        SetParameter(QStringLiteral("HidePackageItemPrice"), hidePrices ? QStringLiteral("1") : QString());
        frmCharge *w = Open();
        Fill(w, 1, Line(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ONE")));
        Fill(w, 2, Line(QStringLiteral("PH"), QStringLiteral("A2"), QStringLiteral("TWO")));
        w->mshflexEntry->setTextMatrix(2, 15, QStringLiteral("PKG1"));
        w->MarkPackageRows();
        ui::FlexGrid *g = w->mshflexEntry;
        for (int c = 1; c <= 18; ++c) {
            QCOMPARE(g->CellBackColor(2, c), kPackage);
            QCOMPARE(g->CellBackColor(1, c), QColor());
        }
        QCOMPARE(g->CellBackColor(2, 0), QColor());
        // Hiding a price means writing it in the row's background colour. The value stays in the
        // cell, as the last check shows, so amounts can still be worked out from it.
        for (int c : {5, 6})
            QCOMPARE(g->CellForeColor(2, c), hidePrices ? kPackage : QColor());
        QCOMPARE(g->CellForeColor(2, 4), QColor());
        QCOMPARE(g->TextMatrix(2, 5), QStringLiteral("10"));
    }

    // The patient, the user and the slip number are added to each item; its description is not
    // stored. A price of 0 and an empty location are recorded too, as the third item shows.
    void unusedPackageItemsAreRecordedInRowOrder()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        FillPackageItems(w, {{"I1", "PH", "FIRST", "1", "10.5", "PHARM", "PKG1"},
                             {"I2", "CS", "SECOND", "2", "3", "CSR", "PKG1"},
                             {"I3", "MS", "THIRD", "1", "0", "", "PKG2"}});
        // The letter outside ASCII shows that the slip number keeps its characters on the way into
        // the database and back.
        const QString slip = QStringLiteral("C1500Ñ");
        w->SaveUnusedPackageItems(slip);
        QCOMPARE(UnusedRows(), (QList<QStringList>{{"T902", "PKG1", "I1", "PH", "1", "10.5", "PHARM", "N01", slip},
                                                   {"T902", "PKG1", "I2", "CS", "2", "3", "CSR", "N01", slip},
                                                   {"T902", "PKG2", "I3", "MS", "1", "0", "", "N01", slip}}));
        QCOMPARE(rec.count(), 0);
    }

    // The items are saved all or none. The second of three is made to fail, so the first has
    // already been inserted and has to be undone, both inside the posting's transaction and when
    // saving alone.
    void aFailedItemLeavesNoneOfThem()
    {
        MessageRecorder rec;
        frmCharge *w = Open();
        FillPackageItems(w, {{"I1", "PH", "FIRST", "1", "10", "PHARM", "PKG1"},
                             {"I2", "CS", "SECOND", "2", "3", "CSR", "PKG1"},
                             {"I3", "MS", "THIRD", "1", "1", "", "PKG1"}});
        // Refuses I2 and lets other items through, so the failure comes from the database in the
        // middle of the series.
        Admin(QStringLiteral("CREATE FUNCTION public.fail_second_item() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN IF NEW.itemid = 'I2' THEN RAISE EXCEPTION 'item refused'; END IF; "
                             "RETURN NEW; END $$"));
        Admin(QStringLiteral("CREATE TRIGGER fail_second BEFORE INSERT ON station.tbnursepackageitemsunused "
                             "FOR EACH ROW EXECUTE FUNCTION public.fail_second_item()"));
        // Inside the posting's transaction the failure leaves it usable for the rollback.
        bool failedInside = false;
        {
            core::Transaction posting(core::Db());
            try {
                w->SaveUnusedPackageItems(QStringLiteral("C1501"));
            } catch (const core::DbError &e) {
                failedInside = e.description().contains(QStringLiteral("item refused"));
            }
            // After an error PostgreSQL rejects further statements in a transaction until it is
            // rolled back, wholly or to a savepoint. That this query succeeds shows the saving has
            // cleaned up after itself within the caller's transaction.
            QVERIFY(core::Db().TryExecute(QStringLiteral("SELECT 1")));
        }
        bool failedAlone = false;
        try {
            w->SaveUnusedPackageItems(QStringLiteral("C1502"));
        } catch (const core::DbError &e) {
            failedAlone = e.description().contains(QStringLiteral("item refused"));
        }
        // Trigger and function are removed before the checks, so a failed check doesn't leave them
        // to refuse items in the tests that follow. The trigger goes first, as the function can't
        // be dropped while it is in use.
        Admin(QStringLiteral("DROP TRIGGER fail_second ON station.tbnursepackageitemsunused"));
        Admin(QStringLiteral("DROP FUNCTION public.fail_second_item()"));
        QVERIFY(failedInside);
        QVERIFY(failedAlone);
        QVERIFY(UnusedRows().isEmpty());
        QCOMPARE(rec.count(), 0);

        // Deleting the package's last entry rows drops its items from the record.
        Fill(w, 1, Line(QStringLiteral("PH"), QStringLiteral("A1"), QStringLiteral("ONE")));
        Fill(w, 2, Line(QStringLiteral("PH"), QStringLiteral("A2"), QStringLiteral("TWO")));
        w->mshflexEntry->setTextMatrix(1, 15, QStringLiteral("PKG1"));
        w->mshflexEntry->setTextMatrix(2, 15, QStringLiteral("PKG1"));
        w->mshflexEntry->setCell(2, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        // Row 1 still belongs to PKG1, so the three items stay, which with the heading makes 4
        // rows. They go when the package's last row is deleted below, leaving the heading and a
        // blank row.
        QCOMPARE(w->mshflexPackageItems->Rows(), 4);
        rec.answer(core::vbYes);
        w->mshflexEntry->setCell(1, 1);
        testing::click(w->Command1[4]);
        QCOMPARE(w->mshflexPackageItems->Rows(), 2);
        QCOMPARE(w->mshflexPackageItems->TextMatrix(1, 1), QString());
        // The package grid still has its blank row, and that must not be saved as an item.
        w->SaveUnusedPackageItems(QStringLiteral("C1503"));
        QVERIFY(UnusedRows().isEmpty());

        // The next reset empties the package-items grid.
        FillPackageItems(w, {{"I1", "PH", "FIRST", "1", "10", "PHARM", "PKG1"}});
        w->InitEntryGrid();
        QCOMPARE(w->mshflexPackageItems->Rows(), 2);
        QCOMPARE(w->mshflexPackageItems->Cols(), 8);
        QCOMPARE(w->mshflexPackageItems->TextMatrix(1, 1), QString());
    }

    // The third argument of IsTankClosed keeps it silent: true gives just the answer, false also
    // shows the message when the tank is closed. A slip without any tank record, such as S999,
    // counts as closed.
    void tankQueries()
    {
        MessageRecorder rec;
        frmCharge *w = OpenWithCharges();
        QVERIFY(w->HasOpenTank(QStringLiteral("T901")));
        QVERIFY(!w->HasOpenTank(QStringLiteral("T902")));
        QVERIFY(w->TankExists(QStringLiteral("S300"), QStringLiteral("T901")));
        QVERIFY(!w->TankExists(QStringLiteral("S100"), QStringLiteral("T901")));
        QVERIFY(!w->IsTankClosed(QStringLiteral("S200"), QStringLiteral("T901"), false));
        QCOMPARE(rec.count(), 0);
        QVERIFY(w->IsTankClosed(QStringLiteral("S300"), QStringLiteral("T901"), true));
        QVERIFY(w->IsTankClosed(QStringLiteral("S999"), QStringLiteral("T901"), true));
        QCOMPARE(rec.count(), 0);
        QVERIFY(w->IsTankClosed(QStringLiteral("S300"), QStringLiteral("T901"), false));
        QCOMPARE(rec.texts(), QStringList{"Sorry, this tank is already closed."});
        QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        QCOMPARE(rec.last().icon, int(core::vbCritical));
    }

    // A lost connection must not be mistaken for an answer about the tank. The query throws to its
    // caller without a message of its own, and the button turns the error into a single message.
    void aDroppedConnectionReachesTheCaller()
    {
        SetSite(Site{true, false, true});
        frmCharge *w = OpenWithCharges();
        // The line is picked while the connection still works, so the failure below falls on the
        // button's tank query and not on loading the list.
        Click(w->MSHFlexList, 3, 3);
        QVERIFY(w->cmdCloseTank->isEnabled());
        MessageRecorder rec;
        // Keeps the good connection alive while another takes its place. A separate one is opened
        // to be broken, so the session the other tests use is never ended.
        const std::shared_ptr<core::Connection> shared = core::SharedConnection();
        core::SetSharedConnection(TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                          QStringLiteral("dropped")));
        // Asked over the new connection itself, so the number is that of the session to be ended.
        const QString pid = core::Db().Open(QStringLiteral("SELECT pg_backend_pid()::text AS pid")).text(QStringLiteral("pid"));
        Admin(QStringLiteral("SELECT pg_terminate_backend(?::int)"), {pid});
        bool reached = false;
        try {
            w->HasOpenTank(QStringLiteral("T901"));
        } catch (const core::DbError &) {
            reached = true;
        }
        QVERIFY(reached);
        QCOMPARE(rec.count(), 0);
        // The Close Tank button reports the failed tank query and stops.
        testing::click(w->cmdCloseTank);
        // The good connection is put back before the checks, so a failed check can't leave the
        // broken one for the next test.
        core::SetSharedConnection(shared);
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QVERIFY(!rec.last().text.contains(QStringLiteral("already closed")));
    }

    // Row 4 is S300, whose tank is closed but whose button is on. The refusal must be the only
    // message, which shows that the routine stops before it asks or does anything further.
    void closeTankStopsOnAClosedTank()
    {
        SetSite(Site{true, false, true});
        MessageRecorder rec;
        frmCharge *w = OpenWithCharges();
        Click(w->MSHFlexList, 4, 3);
        testing::click(w->cmdCloseTank);
        QCOMPARE(rec.texts(), QStringList{"Sorry, this tank is already closed."});
    }
};

// Supplies main() with the application object that widgets need. The include after it brings in
// the generated code for the test class, needed here because a class with Q_OBJECT is declared in
// a source file and not in a header.
QTEST_MAIN(tst_charge)
#include "tst_charge.moc"
