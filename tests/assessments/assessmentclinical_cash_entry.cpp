// The cash assessment window as the nurse meets it: opened through the
// chart's hand-off opener, brought back for the same or another patient, its
// Delete, Ignore All and Exit, and the Enter steps that price its lines
// against the real masters: stock items by the window's own patient kind,
// services by the room's rate letter, doctors' fees, oxygen by PSI, the stat
// surcharge once per line, the zero price and the unit price.

#include "ClinicalTesting.h"
#include "assessments/Registrations.h"
#include "assessments/frmCashAssessment.h"
#include "charges/frmPSIReading.h"
#include "charges/modCDF.h"
#include "chart/ChartTestTools.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using charttest::admin;
using namespace clinicaltest;
using testing::MessageRecorder;

namespace {

// DepartmentCodes() must read these codes back from the window in this same order, so reordering
// them breaks the checks for PH, LB, OX, PF. PF is what this list adds to StockDepartments(); the
// tests that enter a doctor need it.
Departments CashDepartments()
{
    return {{QStringLiteral("PH"), QStringLiteral("PHARMACY")},
            {QStringLiteral("LB"), QStringLiteral("LABORATORY")},
            {QStringLiteral("OX"), QStringLiteral("OXYGEN")},
            {QStringLiteral("PF"), QStringLiteral("PROFESSIONAL FEES")}};
}

// The default room and class match the C-RB row seeded in initTestCase(), so a service is priced
// from rateb: C-HEEL costs 65. A test that needs another letter passes its own room, as
// servicesByTheRoomsLetter() does with ER/OPD. The patient's name matters too, because the window
// quotes it when it refuses another patient.
core::ChartHandOff CashHandOff(const QString &id, const QString &pno, const QString &patient,
                               const QString &room = QStringLiteral("C-RB"), const QString &roomClass = QStringLiteral("B"))
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("Cash Assessment Entry");
    h.deptCode = QStringLiteral("DRA");
    h.departments = CashDepartments();
    h.roomClassID = roomClass;
    h.header[QStringLiteral("txtId")] = id;
    h.header[QStringLiteral("txtPno")] = pno;
    h.header[QStringLiteral("txtPatient")] = patient;
    h.header[QStringLiteral("txtRoom")] = room;
    return h;
}

// The opener reports only success or failure, so the window has to be looked up among the
// application's widgets. Hidden windows are found as well, which lets the callers notice a second
// instance that is not on screen.
QList<frmCashAssessment *> CashWindows()
{
    QList<frmCashAssessment *> out;
    for (QWidget *w : QApplication::allWidgets()) {
        if (auto *c = qobject_cast<frmCashAssessment *>(w))
            out << c;
    }
    return out;
}

// The chart's road: the registered opener with the chart's hand-off.
frmCashAssessment *OpenCash(const core::ChartHandOff &h)
{
    if (!core::OpenHandOffWindow(QStringLiteral("frmCashAssessment"), h))
        return nullptr;
    const QList<frmCashAssessment *> windows = CashWindows();
    // Any count but one gives a null pointer. A test that compares a second OpenCash() with its
    // first window therefore proves two things at once: the same object came back, and no other
    // instance exists beside it.
    if (windows.size() != 1)
        return nullptr;
    // The simulated keys and clicks rely on focus, so the window is made active and the event loop
    // gets a moment to deliver the show and focus events before a test starts typing.
    QApplication::setActiveWindow(windows.first());
    QTest::qWait(1);
    return windows.first();
}

// Deleting a widget sends it no close event, so no leave question can come up here. The loop runs
// over a list taken beforehand, which the deletions do not disturb. Pointers a test still holds
// are dangling afterwards and must be reassigned before use.
void CloseCash()
{
    for (frmCashAssessment *w : CashWindows())
        delete w;
}

QStringList DepartmentCodes(const frmCashAssessment &w)
{
    QStringList out;
    // ListItem() counts from 1, so the loop runs up to and including ListItemCount(); the code
    // itself is the item's first column, index 0.
    for (int i = 1; i <= w.Frame->lvwDepartments->ListItemCount(); ++i)
        out << w.Frame->lvwDepartments->ListItem(i)->text(0);
    return out;
}

// Leaves exactly one hospital row, with the given amount setting, and no nursing settings. The
// reload comes last because modSettings keeps the values in memory: rows changed without it would
// not reach code that reads those variables. A window that is to see a new setting from its start
// must be opened after this call.
void SetSite(bool showAmount)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount) "
                                   "VALUES ('TEST HOSPITAL', ?)"),
                    {showAmount});
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    modSettings::LoadSettings();
}

// The tank gauge's readings saved in the PSI dialog, or the dialog closed.
void ReadTank(const QString &initial, const QString &last)
{
    // This only arms the handler; the dialog appears later, from the Enter on the quantity, so
    // ReadTank() must be called before that key press. The strings are captured by value because
    // the handler runs after this function has returned. An empty initial reading stands for
    // closing the dialog without saving.
    testing::whenModal<frmPSIReading>([initial, last](frmPSIReading *d) {
        if (initial.isEmpty()) {
            testing::click(d->lblExit[0]);
            return;
        }
        testing::typeEnter(d->txtTank, QStringLiteral("1999"));
        d->txtInitialReading->setText(initial);
        d->txtLastReading->setText(last);
        testing::click(d->lblExit[1]);
    });
}

} // namespace

// Each test opens the window through OpenCash(), types into the grid with the helpers of
// ClinicalTesting.h and compares cells, while a MessageRecorder collects the messages and supplies
// the answers. Qt Test runs initTestCase() once, then init() and cleanup() around each test and
// each data row, so settings start afresh while the seeded masters stay. The pointer w does not
// own the window; CloseCash() deletes it.
class tst_CashEntry : public QObject {
    Q_OBJECT

    frmCashAssessment *w = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before the first OpenCash(), which asks for the window by its name and gets
        // nothing from an unregistered one.
        assessments::RegisterAssessmentWindows();
        // The item and code lookups run against the real components. They are held in globals, so
        // they outlast the windows that the single tests open and delete.
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                                       "VALUES ('PHC', 'CLINIC PHARMACY', 'P') ON CONFLICT DO NOTHING"));
        // Unlike the other seeds this one updates rows that already exist, since an existing PH
        // row with another location would break the check for PHC in column 7. PF differs from the
        // rest by its drcr value P.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr) VALUES "
            "('PH', 'PHARMACY', 'PHC', 'D'), ('LB', 'LABORATORY', NULL, 'D'), ('OX', 'OXYGEN', NULL, 'D'), "
            "('PF', 'FEES', NULL, 'P') "
            "ON CONFLICT (revenueid) DO UPDATE SET locationid = excluded.locationid, drcr = excluded.drcr"));
        // Each stock item has its own purpose: 8701 has different prices for the two patient kinds
        // (45.5 and 60), 8702 costs a round 100 for both so that amounts are easy to follow, and
        // 8703 is inactive.
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) VALUES "
            "('8701', 'GLUCOSE STRIPS', '', 'A'), ('8702', 'SALINE 10ML', '', 'A'), "
            "('8703', 'CHLORAMPHENICOL SUSP', '', 'I') ON CONFLICT DO NOTHING"));
        // The inactive item has no stock: its refusal comes first all the same.
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost) "
            "VALUES ('PHC', '8701', 10, 45.5, 60, 30), ('PHC', '8702', 100, 100, 100, 80), "
            "('PHC', '8703', 0, 140, 160, 90) ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, "
                                       "description) VALUES ('C-RB', 'B', 'DRA', 2000, 'WARD B') "
                                       "ON CONFLICT DO NOTHING"));
        // The rates differ from letter to letter, so a price shows which column was read: C-HEEL
        // gives 60 from ratea and 65 from rateb. C-FREE is zero throughout. C-OXH is 100 in rateb
        // and has fixrate N, unlike the two laboratory services.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status, "
            "ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, fixrate) VALUES "
            "('C-HEEL', 'HEEL PRICK', 'LB', 'LAB', 'A', 60, 65, 70, 75, 80, 50, 85, 55, 'Y'), "
            "('C-FREE', 'COUNSELLING', 'LB', 'LAB', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 'Y'), "
            "('C-OXH', 'OXYGEN BY HOOD', 'OX', 'OXY', 'A', 90, 100, 110, 120, 130, 140, 150, 160, 'N') "
            "ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) VALUES "
                                       "('C-DR1', 'SANTOS', 'MARIA'), ('C-DR2', 'LIM', 'JOSE') ON CONFLICT DO NOTHING"));
        // C-DR2 has no fee rows, only a rate by class.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctorrate (doctorid, rateclass, amount) VALUES "
                                       "('C-DR2', 'B', 1200), ('C-DR2', 'C', 1700) ON CONFLICT DO NOTHING"));
    }

    // The order matters: SetSite() loads the settings, and the assignments after it replace
    // whatever was loaded. They also undo what an earlier test set by hand, such as the stat rate
    // or the PSI computation type.
    void init()
    {
        SetSite(true);
        modSettings::ClientCode = QString();
        modSettings::AllowZeroOnHand = false;
        modSettings::isstat = false;
        modSettings::CashStatRate = 0;
        modSettings::PSIOxygenComputationType = 0;
        components::clsCodeSearch::SetChooser({});
        core::PatientTypeCode = QStringLiteral("I");
    }

    // Qt Test calls this after a failed check too, so a window with lines left in its grid cannot
    // reach the next test, where it would refuse another patient.
    void cleanup()
    {
        CloseCash();
        w = nullptr;
    }

    // ---- the window and its opener ----

    void opensOnceThroughTheChartsRoad()
    {
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Cash Assessment Entry"));
        QCOMPARE(w->Frame->txtId->text(), QStringLiteral("C-1"));
        QCOMPARE(w->Frame->txtPatient->text(), QStringLiteral("REYES, BABY BOY"));
        QCOMPARE(DepartmentCodes(*w), (QStringList{"PH", "LB", "OX", "PF"}));
        QCOMPARE(w->Frame->Command1[1]->text(), QStringLiteral("&Ignore All"));
        QCOMPARE(w->Frame->fraList->title(), QStringLiteral("List of Cash Assessment Entered"));
        // On a small screen the window may come up maximized and narrower than its design width,
        // so either condition is accepted.
        QVERIFY(w->width() >= core::Px(14580) || w->isMaximized());
        // A second press: the same window, its departments each once.
        const int loads = w->ListLoads();
        QCOMPARE(OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY"))),
                 w);
        // The same four codes again show that a repeated hand-off replaces the department list;
        // appending would give eight. The load counter must have risen as well, so the list of
        // assessments is read anew for the same patient.
        QCOMPARE(DepartmentCodes(*w), (QStringList{"PH", "LB", "OX", "PF"}));
        QVERIFY(w->ListLoads() > loads);
    }

    // Lines typed for one patient must never end up under another. The hand-off for C-2 is refused
    // while the grid holds a line and accepted once Ignore All has cleared it; the CDF button then
    // shows that the new patient's own data was evaluated.
    void anotherPatientWaitsForTheLines()
    {
        // Patient B has a CDF balance; A has none.
        admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = 'C-2'"));
        admin().Execute(QStringLiteral("DELETE FROM billing.tbparscdftransaction WHERE hospnum = 'HC2'"));
        admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, amount) "
                                       "VALUES ('C-2', 'CDF-REF', 'RM', 'ITEM', 1000)"));
        admin().Execute(QStringLiteral("INSERT INTO billing.tbparscdftransaction (hospnum, amount) VALUES ('HC2', 5000)"));
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        QVERIFY(!w->Frame->cmdCDF->isEnabled());
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8701"));
        const QStringList line = Row(*w, 1);
        MessageRecorder messages;
        // The refused hand-off still counts as opened: OpenCash() would return null if the opener
        // reported failure. The refusal shows in the message, the unchanged admission number and
        // the line, compared over all its columns with the copy taken before.
        QCOMPARE(OpenCash(CashHandOff(QStringLiteral("C-2"), QStringLiteral("HC2"), QStringLiteral("CRUZ, BABY GIRL"))),
                 w);
        QCOMPARE(messages.texts(), QStringList{"Cash Assessment Entry is still open for REYES, BABY BOY. "
                                               "Please save or clear its entries first."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(w->Frame->txtId->text(), QStringLiteral("C-1"));
        QCOMPARE(Row(*w, 1), line);

        testing::click(w->Frame->Command1[1]);
        messages.clear();
        QCOMPARE(OpenCash(CashHandOff(QStringLiteral("C-2"), QStringLiteral("HC2"), QStringLiteral("CRUZ, BABY GIRL"))),
                 w);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(w->Frame->txtId->text(), QStringLiteral("C-2"));
        QCOMPARE(w->Frame->txtPatient->text(), QStringLiteral("CRUZ, BABY GIRL"));
        QCOMPARE(DepartmentCodes(*w), (QStringList{"PH", "LB", "OX", "PF"}));
        QVERIFY(modCDF::ComputeCDF(QStringLiteral("C-2"), QStringLiteral("HC2")));
        QVERIFY(w->Frame->cmdCDF->isEnabled());
        // A failed check leaves the test before these deletes. The same two statements at its
        // start cover that case, so a leftover balance does not add up on the next run.
        admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = 'C-2'"));
        admin().Execute(QStringLiteral("DELETE FROM billing.tbparscdftransaction WHERE hospnum = 'HC2'"));
    }

    void deleteRenumbersAndIgnoreAllClears()
    {
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        const char *lines[3][2] = {{"PH", "8701"}, {"LB", "C-HEEL"}, {"PH", "8702"}};
        for (int r = 1; r <= 3; ++r) {
            // EnterLine() ends with the item accepted and the quantity waiting, so the extra Enter
            // on 1 finishes the line and provides the empty row that the next pass types into.
            // Rows() then counts the header, three lines and that empty row, which makes 5.
            EnterLine(*w, r, QString::fromLatin1(lines[r - 1][0]), QString::fromLatin1(lines[r - 1][1]));
            testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1"));
        }
        // Three lines and the row being typed, numbered 1 to 4.
        QCOMPARE(Grid(*w)->Rows(), 5);
        QCOMPARE(Grid(*w)->TextMatrix(4, 0), QStringLiteral("4"));
        // Delete works on the current row, so the click on row 2 picks HEEL PRICK, and the
        // question names the line by its description. Afterwards 4 rows remain: the header, two
        // lines and the empty row, renumbered 1 to 3 without a gap.
        Click(*w, 2, 1);
        MessageRecorder messages;
        messages.answer(core::vbYes);
        testing::click(w->Frame->Command1[4]);
        QCOMPARE(messages.texts(), QStringList{"Are you sure to delete HEEL PRICK?"});
        QCOMPARE(Grid(*w)->Rows(), 4);
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Grid(*w)->TextMatrix(r, 0), QString::number(r));
        // The next line added after the row being typed is numbered 4.
        EnterLine(*w, 3, QStringLiteral("LB"), QStringLiteral("C-HEEL"));
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1"));
        QCOMPARE(Grid(*w)->Rows(), 5);
        QCOMPARE(Grid(*w)->TextMatrix(4, 0), QStringLiteral("4"));

        messages.clear();
        testing::click(w->Frame->Command1[1]);
        QCOMPARE(messages.count(), 0);
        // A cleared grid keeps its header and one blank row. All 16 cells of that row are empty,
        // the line number in column 0 included, and GridHasEntries() must agree, as a patient
        // change depends on an empty grid.
        QCOMPARE(Grid(*w)->Rows(), 2);
        QCOMPARE(Row(*w, 1), QStringList(16, QString()));
        QVERIFY(!w->GridHasEntries());

        // Exit asks; No keeps the window.
        messages.answer(core::vbNo);
        testing::click(w->Frame->Command1[2]);
        QCOMPARE(messages.texts(), QStringList{"Are you sure you want to leave Cash Assessment Entry?"});
        QCOMPARE(CashWindows().size(), 1);
    }

    // ---- pricing ----

    void stockItemTakesTheWindowsPatientKind()
    {
        // The global PatientTypeCode is set against the window's own patient both times. C-1 still
        // gets the sellingprice 45.5 while the global says O, and C-9B gets the sellingpriceout 60
        // while it says I. Setting the global after opening is essential, as that is when another
        // window would change it.
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        // Another window's patient changes nothing here.
        core::PatientTypeCode = QStringLiteral("O");
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8701"));
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6, 7}),
                 (QStringList{"8701", "GLUCOSE STRIPS", "1", "45.5", "45.5", "PHC"}));
        QCOMPARE(Grid(*w)->TextMatrix(1, 8), modGlobals::GetARCode(QStringLiteral("PH"), QStringLiteral("ERM"),
                                                                   QStringLiteral("1")));
        CloseCash();
        w = OpenCash(CashHandOff(QStringLiteral("C-9B"), QStringLiteral("HC9"), QStringLiteral("OUT, BABY")));
        core::PatientTypeCode = QStringLiteral("I");
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8701"));
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{"60", "60"}));
    }

    void inactiveItemRefusedFirst()
    {
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        // With zero stock allowed, the refusal can only come from the item's status, although 8703
        // has nothing on hand. Code, description and price must stay empty, so nothing of the item
        // is left in the row.
        modSettings::AllowZeroOnHand = true;
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8703"));
        QCOMPARE(messages.texts(), QStringList{"Record is inactive. Please check build file of items."});
        QCOMPARE(messages.last().icon, int(core::vbExclamation));
        QCOMPARE(Cells(*w, 1, {2, 3, 5}), (QStringList{"", "", ""}));
    }

    void servicesByTheRoomsLetter()
    {
        // The room ER/OPD outweighs the class B that is also handed over: the price is 60 from
        // ratea, not 65. The second half reopens the window with the default room, and there the
        // class decides.
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY"),
                                 QStringLiteral("ER/OPD")));
        QVERIFY(w);
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("C-HEEL"));
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6}), (QStringList{"C-HEEL", "HEEL PRICK", "1", "60", "60"}));
        QCOMPARE(Grid(*w)->TextMatrix(1, 8), modGlobals::GetARCode(QStringLiteral("LB"), QStringLiteral("ERM"),
                                                                   QStringLiteral("1")));
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1"));
        EnterLine(*w, 2, QStringLiteral("LB"), QStringLiteral("C-HEEL"));
        QCOMPARE(messages.texts(), QStringList{"Can't charge the same Service."});
        // The same doctor twice is accepted.
        messages.clear();
        // The ban on repeated services does not cover doctors. Row 2 is free again because the
        // refused C-HEEL was not kept there. A doctor's line takes two more Enters, first the
        // quantity 1 and then the fee 500.
        for (int r = 2; r <= 3; ++r) {
            EnterLine(*w, r, QStringLiteral("PF"), QStringLiteral("C-DR2"));
            QCOMPARE(Cells(*w, r, {2, 3}), (QStringList{"C-DR2", "LIM, JOSE"}));
            testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1"));
            testing::typeEnter(w->Frame->txtEntry, QStringLiteral("500"));
        }
        QCOMPARE(messages.count(), 0);
        CloseCash();
        // Room class B: RateB.
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("C-HEEL"));
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{"65", "65"}));
    }

    // All rows hand over room class B, so the 1700 for O-1B can come only from that out-patient's
    // own ratetype C. With amounts hidden there is no fallback to the rate by class: the doctor is
    // refused, the department goes too, and the cursor returns to column 1.
    void doctorWithoutFeeRows_data()
    {
        QTest::addColumn<bool>("showAmount");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("price");
        QTest::newRow("room class B") << true << "C-1" << "1200";
        QTest::newRow("out-patient's class C") << true << "O-1B" << "1700";
        QTest::newRow("amounts hidden") << false << "C-1" << "";
    }
    void doctorWithoutFeeRows()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, admission);
        QFETCH(QString, price);
        SetSite(showAmount);
        admin().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET ratetype = 'C' WHERE idnum = 'O-1B'"));
        w = OpenCash(CashHandOff(admission, QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PF"), QStringLiteral("C-DR2"));
        if (showAmount) {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(Cells(*w, 1, {2, 4, 5, 6}), (QStringList{"C-DR2", "1", price, price}));
            return;
        }
        QCOMPARE(messages.texts(), QStringList{"No Record(s) found in the Doctor's Fee table! \r\n"
                                               "Please contact EDP for further assistance."});
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QCOMPARE(Row(*w, 1), QStringList(16, QString()));
        QCOMPARE(Grid(*w)->Col(), 1);
    }

    // The same zero-priced service is tried under both settings. Hidden amounts refuse it and
    // blank the whole row, as the nurse could not see the zero. Shown amounts let it in with price
    // 0, but CompleteRow() is false for it, so it does not count as a finished line.
    void zeroPriceByTheAmountsShown()
    {
        SetSite(false);
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("C-FREE"));
        QCOMPARE(messages.texts(), QStringList{"Record(s) indicate that the amount of the item is zero! \r\n"
                                               "Please contact EDP for further assistance."});
        QCOMPARE(Row(*w, 1), QStringList(16, QString()));
        // The window has to go before the setting changes: an instance still open would be brought
        // back by the opener instead of a new one starting under the new setting.
        CloseCash();

        SetSite(true);
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        messages.clear();
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("C-FREE"));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(Cells(*w, 1, {2, 5}), (QStringList{"C-FREE", "0"}));
        QVERIFY(!w->Editor()->CompleteRow(1));
    }

    // The surcharge of 30 is added once to the line: 2 x 100 + 30 = 230. Adding it to each unit
    // would give 260. The unit price stays 100 with either answer, and No leaves the plain 200.
    void statOncePerLine_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("amount");
        QTest::newRow("yes") << int(core::vbYes) << "230";
        QTest::newRow("no") << int(core::vbNo) << "200";
    }
    void statOncePerLine()
    {
        QFETCH(int, answer);
        QFETCH(QString, amount);
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        // After the window's load, which reads the settings again.
        modSettings::isstat = true;
        modSettings::CashStatRate = 30;
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8702"));
        // The answer has to be queued before the quantity's Enter, because the question appears
        // while that key press is still being handled.
        messages.answer(answer);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("2"));
        QCOMPARE(messages.texts(), QStringList{"Is it Stat/Holiday?"});
        QCOMPARE(Cells(*w, 1, {4, 5, 6}), (QStringList{"2", "100", amount}));
        QCOMPARE(core::StatHolidayAnswer, answer == core::vbYes ? QStringLiteral("Y") : QStringLiteral("N"));
    }

    void unitPriceOfAnOpenRate()
    {
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        // The oxygen service's rate is open ("N" in column 15 after a No to PSI).
        MessageRecorder messages;
        // C-OXH takes 100 from rateb. With No to the PSI question the typed quantity stands, so
        // the amount is 3 x 100 = 300 and column 11 holds 0.
        EnterLine(*w, 1, QStringLiteral("OX"), QStringLiteral("C-OXH"));
        messages.answer(core::vbNo);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("3"));
        QCOMPARE(Cells(*w, 1, {4, 5, 6, 11, 15}), (QStringList{"3", "100", "300", "0", "Y"}));
        // A stock line's rate is fixed unless the row says "N".
        EnterLine(*w, 2, QStringLiteral("PH"), QStringLiteral("8702"));
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("3"));
        // Writing N straight into column 15 opens the rate of this stock line. A price of 0 is
        // then refused with the old values kept, and 120 is accepted with the amount worked out
        // again: 3 x 120 = 360.
        Grid(*w)->setTextMatrix(2, 15, QStringLiteral("N"));
        messages.clear();
        EnterAt(*w, 2, 5, QStringLiteral("0"));
        QCOMPARE(messages.texts(), QStringList{"Unit price should be greater than zero(0)."});
        QCOMPARE(Cells(*w, 2, {4, 5, 6}), (QStringList{"3", "100", "300"}));
        EnterAt(*w, 2, 5, QStringLiteral("120"));
        QCOMPARE(Cells(*w, 2, {4, 5, 6}), (QStringList{"3", "120", "360"}));
    }

    // With readings of 2250 and 2000 the quantity is the difference, 250, and the amount 250 x 100
    // = 25000, with column 11 set to 1. Closing the dialog puts the quantity at 1 and the flag at
    // 0. The typed 7 survives in neither case.
    void oxygenByPsi_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("flag");
        QTest::newRow("250 PSI, computation type 1") << "2250" << "250" << "25000" << "1";
        QTest::newRow("dialog closed") << "" << "1" << "100" << "0";
    }
    void oxygenByPsi()
    {
        QFETCH(QString, initial);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        QFETCH(QString, flag);
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        modSettings::PSIOxygenComputationType = 1;
        EnterLine(*w, 1, QStringLiteral("OX"), QStringLiteral("C-OXH"));
        MessageRecorder messages;
        messages.answer(core::vbYes);
        // Both the Yes and the tank dialog's handler must be ready before the Enter below, since
        // that one key press runs through the question and the modal dialog before it returns.
        ReadTank(initial, QStringLiteral("2000"));
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("7"));
        QCOMPARE(messages.texts(), QStringList{"Is this a PSI Oxygen?"});
        QCOMPARE(Cells(*w, 1, {4, 5, 6, 11}), (QStringList{quantity, "100", amount, flag}));
    }

    void badQuantityKeepsTheLine()
    {
        w = OpenCash(CashHandOff(QStringLiteral("C-1"), QStringLiteral("HC1"), QStringLiteral("REYES, BABY BOY")));
        QVERIFY(w);
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("8702"));
        QCOMPARE(Grid(*w)->Col(), 4);
        QLineEdit *box = w->Frame->txtEntry;
        // Letters and the minus sign never reach the box.
        box->clear();
        testing::type(box, QStringLiteral("a-b"));
        QCOMPARE(box->text(), QString());
        MessageRecorder messages;
        // setText() goes round the filter on typed keys, so the check made on Enter is tested by
        // itself. 1e2 would pass as the number 100 in a plain numeric conversion, yet it must be
        // refused like 2.5. The line keeps its quantity 1, and the click brings the editor back to
        // the cell for each try.
        for (const QString &typed : {QStringLiteral("2.5"), QStringLiteral("1e2")}) {
            messages.clear();
            Click(*w, 1, 4);
            // Pasted: a typed "e" would be dropped.
            box->setText(typed);
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(messages.texts(), QStringList{"You are only allowed to enter whole number for quantity."});
            QCOMPARE(Cells(*w, 1, {2, 4, 5, 6}), (QStringList{"8702", "1", "100", "100"}));
        }
        // The item code takes eight characters.
        Click(*w, 2, 1);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("PH"));
        testing::type(w->Frame->txtEntry, QStringLiteral("ABCDEFGHI"));
        QCOMPARE(w->Frame->txtEntry->text(), QStringLiteral("ABCDEFGH"));
    }
};

namespace clinicaltest {

// Gives the test class, which is local to this source, an entry point for other code. The result
// is that of qExec(), so 0 means that no test failed.
int RunCashEntryTests(int argc, char **argv)
{
    tst_CashEntry tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace clinicaltest

#include "assessmentclinical_cash_entry.moc"
