// The discharge instructions sheet windows: both windows' controls where a
// nurse finds them, and the executable's main, which runs the tests of the
// other parts (dischargesheets_*.cpp) too.

#include "SheetFixture.h"

#include "core/WindowOpeners.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Every control a window has, by its name, and the page of tabDcr it lies
// on (-1: outside the tab control).
struct Placed {
    const char *name;
    int tab;
};

// Both windows must have these names, spelled exactly so: an index such as the (1) of
// "imgLegend(1)" is part of the object name that findChild looks for.
const Placed kShared[] = {
    {"lblTitle", -1}, {"imgPatient", -1}, {"lblPatient", -1}, {"imgLegend(1)", -1},
    {"mshFlexDcrList", 0}, {"lblLegend", 0}, {"shpDischarged", 0}, {"lblDischarged", 0},
    {"shpForDischarge", 0}, {"lblForDischarge", 0}, {"cmdRefreshList", 0},
    {"txtIDnum", 1}, {"txtADMDate", 1}, {"txtADMTime", 1}, {"txtDcrDate", 1}, {"txtDcrTime", 1},
    {"txtSex", 1}, {"txtAge", 1}, {"txtCS", 1}, {"txtDoctors", 1}, {"txtFinalDiagnosis", 1},
    {"txtDCRInstructions", 1}, {"txtCheckUp", 1}, {"lblExit(0)", 1}, {"lblExit(1)", 1}, {"lblExit(2)", 1},
    {"imgOption(0)", 1}, {"imgOption(1)", 1}, {"imgOption(4)", 1},
    {"txtName", 2}, {"txtPhysician", 2}, {"txtAge2", 2}, {"txtAdmNum", 2}, {"dtpOrder", 2},
    {"txtSearch", 2}, {"txtDescID", 2}, {"SSTab1", 2}, {"txtActivityLevel", 2}, {"txtDietInstructions", 2},
    {"txtConsideration", 2}, {"txtObserve", 2}, {"txtTreatments", 2}, {"txtDoc", 2}, {"cmdShowdoctor", 2},
    {"dtDocDate", 2}, {"txtReceivedBy", 2}, {"dtReceivedDate", 2}, {"txtGuardian", 2}, {"txtDiscNurse", 2},
    {"lblHomeCare(0)", 2}, {"lblHomeCare(1)", 2}, {"lblHomeCare(2)", 2},
    {"imgOption(3)", 2}, {"imgOption(2)", 2}, {"imgOption(5)", 2},
};
// Checked both ways: these must be found in the older window and must be absent from the newer
// one. kNewerOnly is used the other way round.
const Placed kOlderOnly[] = {{"fraDCRInstructions", 1}, {"fraDCRMedications", 1}, {"txtDCRMedications", 1},
                             {"fraDCROtherInstructions", 1}, {"txtDCROtherInsrtuctions", 1}, {"txtCheckInOn", 1}};
const Placed kNewerOnly[] = {{"SSTab2", 1}, {"grdDrugs", 1}, {"txtEntry", 1}, {"cmdFind", 1},
                             {"dtpFollowUp", 1}, {"cmdSearchDoctor", 1}, {"txtDiet", 1}};

// The page of tabDcr that holds the widget, -1 outside it.
int pageOf(const dischargesheets::DischargeSheetWindow &w, const QWidget *control)
{
    // isAncestorOf looks through nested parents, so a control inside a frame or an inner tab
    // control still counts for the outer page of tabDcr.
    for (int i = 0; i < w.tabDcr->count(); ++i)
        if (w.tabDcr->widget(i)->isAncestorOf(control))
            return i;
    return -1;
}

} // namespace

class tst_dischargesheets : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;

private Q_SLOTS:
    // When SetUpSheets fails, the QVERIFY here keeps Qt Test from running the test functions,
    // which would have no chart to work on.
    void initTestCase() { QVERIFY(sheettest::SetUpSheets(m_chart)); }
    void cleanupTestCase() { sheettest::TearDownSheets(); }

    void bothWindowsAreRegistered()
    {
        for (const char *name : {"frmDCRInstructionMedicationSheet", "frmDCRInstructionMedicationSheetNew"})
            QVERIFY2(core::IsWindowAvailable(QString::fromLatin1(name)), name);
    }

    void controlsLieOnTheirTabs_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::newRow("older window") << false;
        QTest::newRow("newer window") << true;
    }
    void controlsLieOnTheirTabs()
    {
        QFETCH(bool, newer);
        // Held by the common base, so the checks below are written once for both windows.
        std::unique_ptr<dischargesheets::DischargeSheetWindow> w;
        if (newer)
            w = std::make_unique<frmDCRInstructionMedicationSheetNew>();
        else
            w = std::make_unique<frmDCRInstructionMedicationSheet>();
        QCOMPARE(w->tabDcr->count(), 3);
        QCOMPARE(w->tabDcr->tabText(0), QStringLiteral("List of Patients for Discharge or Discharged Today"));
        // The doubled ampersand is what tabText returns: in a tab caption "&&" is drawn as one
        // "&", while a single one would mark a shortcut key.
        QCOMPARE(w->tabDcr->tabText(1), QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
        QCOMPARE(w->tabDcr->tabText(2), QStringLiteral("Home Care Plan"));
        // A failed QVERIFY2 or QCOMPARE returns from this lambda only, so the loops below carry on
        // and one run can report several misplaced controls.
        const auto check = [&w](const Placed &p, bool present) {
            auto *control = w->findChild<QWidget *>(QString::fromLatin1(p.name));
            if (!present) {
                QVERIFY2(!control, p.name);
                return;
            }
            QVERIFY2(control, p.name);
            // For example, txtIDnum must give 1, and lblTitle, which lies on no page, must give
            // -1.
            QCOMPARE(pageOf(*w, control), p.tab);
        };
        for (const Placed &p : kShared)
            check(p, true);
        // With newer false the older window's controls must be present; with newer true the same
        // names must not be found at all.
        for (const Placed &p : kOlderOnly)
            check(p, !newer);
        for (const Placed &p : kNewerOnly)
            check(p, newer);
    }
};

// The patient header, modes, openers and searches (dischargesheets_windows.cpp).
int RunSheetWindowTests(int argc, char **argv);
// The saved sheet, its save roads and spell checking (dischargesheets_loadsave.cpp).
int RunSheetLoadSaveTests(int argc, char **argv);
// The newer window's medication grid (dischargesheets_medications.cpp).
int RunSheetMedicationTests(int argc, char **argv);
// The home care plan page (dischargesheets_homecare.cpp).
int RunSheetHomeCareTests(int argc, char **argv);
// The list of patients on tab 0 (dischargesheets_list.cpp).
int RunSheetListTests(int argc, char **argv);

// One QApplication serves all six test runs. A failing run doesn't stop the later ones; its result
// is kept in status.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The block ends the layout tests' object before the other parts run; its cleanupTestCase
        // has by then torn down the sheets it set up.
        tst_dischargesheets layout;
        status |= QTest::qExec(&layout, argc, argv);
    }
    status |= RunSheetWindowTests(argc, argv);
    status |= RunSheetLoadSaveTests(argc, argv);
    status |= RunSheetMedicationTests(argc, argv);
    status |= RunSheetHomeCareTests(argc, argv);
    status |= RunSheetListTests(argc, argv);
    // qExec returns non-zero on failure, and OR keeps that. The result is no count of failures: 1
    // and 2 give 3, but 2 and 2 give 2.
    return status;
}
#include "tst_dischargesheets.moc"
