// The clinical assessment's lines of departments without stock, typed as
// the nurse types them: the remarks and specimen dialog of each line, doctors'
// fees, other-revenue services before the exams of their department, the
// exams priced by the patient's rate letter with the professional fee, the
// site's rules and the portable machine, and pharmacy and supply items
// without location.

#include "ClinicalTesting.h"
#include "assessments/ClinicalServices.h"
#include "assessments/frmClinicalAssessmentRemarks.h"
#include "chart/ChartTestTools.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "requests/SpecimenPickList.h"
#include "ui/ListView.h"
#include "support/ReplacedFunction.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>
#include <memory>

using charttest::admin;
using namespace clinicaltest;
using testing::MessageRecorder;

namespace {

// Each code doubles as both members of its pair. The thirteen codes match the revenue codes that
// initTestCase writes, so a department added here needs its row there as well.
Departments ServiceDepartments()
{
    Departments d;
    for (const char *code : {"LB", "XR", "US", "CT", "HS", "NU", "PT", "PA", "OX", "PH", "CS", "PF", "ZS"})
        d.append({QString::fromLatin1(code), QString::fromLatin1(code)});
    return d;
}

// The remarks dialog the item entry opens for a line: what `act` does in it
// (the dialog is the one shown modally); each opening is counted.
struct RemarksDialogs {
    // Rises when a handler armed by expect meets the dialog, so a test compares it with the number
    // of lines that should have asked for remarks.
    int opened = 0;
    QStringList seen;  // "DEPT/EXAM" as handed to the dialog
    // Arms the handler for a coming dialog and must be called before the line is entered, because
    // the modal dialog blocks the entry until something closes it. A test that expects the dialog
    // for a second line calls it again. Without `act` the handler just clicks cmdOption; an `act`
    // has to end the dialog itself.
    void expect(std::function<void(frmClinicalAssessmentRemarks *)> act = {})
    {
        // The handler keeps a plain pointer to this struct, so the RemarksDialogs must outlive the
        // entry that opens the dialog. The tests declare it as a local ahead of EnterLine.
        testing::whenModal<frmClinicalAssessmentRemarks>([this, act](frmClinicalAssessmentRemarks *d) {
            ++opened;
            // Recorded before `act` runs, so the pair is what the item entry handed over and not
            // something the handler changed.
            seen << d->DeptID + QLatin1Char('/') + d->ExamID;
            if (act)
                act(d);
            else
                testing::click(d->cmdOption);
        });
    }
};

// The dialog as the item entry shows it, with `act` done in it.
void ShowRemarks(const QString &dept, const QString &exam, std::function<void(frmClinicalAssessmentRemarks *)> act)
{
    // The dialog lives only for this call. What it decided is read afterwards from
    // core::AssessmentRemarks and core::AssessmentSpecimenID, which outlast it.
    frmClinicalAssessmentRemarks dialog;
    dialog.DeptID = dept;
    dialog.ExamID = exam;
    // Registered ahead of exec(), which does not return until the dialog ends; registered after
    // it, `act` would have no dialog left to work in.
    testing::whenModal<frmClinicalAssessmentRemarks>(std::move(act));
    dialog.exec();
}

// `row` counts as the grid does, with the headings in row 0, while the model has no heading row.
// Row 2 is therefore model row 1. Column 2 holds the description.
void ClickSpecimen(frmClinicalAssessmentRemarks *d, int row)
{
    ui::FlexGrid *g = d->Picture1->mshflexSpecimen;
    // visualRect answers in the viewport's coordinates, so the click has to go to the viewport and
    // not to the grid itself.
    testing::click(g->viewport(), g->visualRect(g->model()->index(row - 1, 2)).center());
}

} // namespace

// QTest finds the private slots by name: initTestCase seeds the build files once, init puts the
// settings back before each test and each data row, and a slot ending in _data supplies the rows
// of its namesake. The window tests share one path: set parameters, open the window, arm the
// remarks dialog, enter a line, compare grid cells. Because the class sits in a .cpp file, the
// .moc include at the end is required.
class tst_ClinicalServices : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The inserts skip rows that exist already, so the suite can run again on the same database.
    // The price of that is that a changed amount here does not reach a database seeded earlier;
    // the revenue codes are the exception.
    void initTestCase()
    {
        // The item entry works through these global service objects, so they are created before a
        // test opens a window.
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        components::CodeSearch = std::make_unique<components::clsCodeSearch>();
        // A revenue code already present has its location cleared, since these tests are about
        // departments without one, and gets the drcr value given here. Its description is left
        // alone. PF alone carries 'P', the others 'D'.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr) VALUES "
            "('LB', 'LABORATORY', NULL, 'D'), ('XR', 'X-RAY', NULL, 'D'), ('US', 'ULTRASOUND', NULL, 'D'), "
            "('CT', 'CT SCAN', NULL, 'D'), ('HS', 'HEART STATION', NULL, 'D'), ('NU', 'NUCLEAR', NULL, 'D'), "
            "('PT', 'THERAPY', NULL, 'D'), ('PA', 'PULMONARY', NULL, 'D'), ('OX', 'OXYGEN', NULL, 'D'), "
            "('PH', 'PHARMACY', NULL, 'D'), ('CS', 'CENTRAL SUPPLY', NULL, 'D'), ('PF', 'FEES', NULL, 'P'), "
            "('ZS', 'SOCIAL SERVICES', NULL, 'D') "
            "ON CONFLICT (revenueid) DO UPDATE SET locationid = NULL, drcr = excluded.drcr"));
        // Class J is chosen because the exam tables seeded below have rate columns A to H only. A
        // patient in ISO-J therefore has a letter for which an exam holds no price, as
        // aLetterWithoutPriceIsRefused needs.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate) "
                                       "VALUES ('J', 'ISOLATION', 4000) ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, "
                                       "description) VALUES ('ISO-J', 'J', 'DRA', 4000, 'ISOLATION 1') "
                                       "ON CONFLICT DO NOTHING"));
        // The status followed by the rates A to H, in the column order of the inserts that use it.
        // Each letter has its own amount, so a price in the grid tells which letter was used: 400
        // is A, 500 is B, 600 is C.
        const QString rates = QStringLiteral("'A', 400, 500, 600, 650, 700, 750, 800, 850");
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, status, ratea, rateb, ratec, rated, ratee, "
            "ratef, rateg, rateh) VALUES ('TLB1', 'SERUM SODIUM', %1), ('TSP1', 'URINALYSIS', %1), "
            "('TSP3', 'BLOOD CULTURE', %1), ('THCT', 'HEMATOCRIT', %1) ON CONFLICT DO NOTHING").arg(rates));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcospecimen (specimencode, description) VALUES "
                                       "('T-URN', 'URINE'), ('T-BLD', 'WHOLE BLOOD'), ('T-SER', 'SERUM'), "
                                       "('T-CSF', 'SPINAL FLUID') ON CONFLICT DO NOTHING"));
        // TSP1 gets one specimen and TSP3 three, while TLB1 and THCT get none. Those are the three
        // cases the remarks dialog treats differently.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode) VALUES "
                                       "('TSP1', 'T-URN'), ('TSP3', 'T-BLD'), ('TSP3', 'T-SER'), "
                                       "('TSP3', 'T-CSF') ON CONFLICT DO NOTHING"));
        // The same 800 under every letter, so that in portableMachine a difference in price can
        // come only from the machine's amount.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, ratea, rateb, ratec, rated, "
            "ratee, ratef, rateg, rateh) VALUES ('TXR1', 'CHEST PA', 'A', 800, 800, 800, 800, 800, 800, 800, 800) "
            "ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoctexam (ctexamid, description, status, ratea, rateb, ratec, rated, ratee, "
            "ratef, rateg, rateh) VALUES ('TCT1', 'CT HEAD', %1) ON CONFLICT DO NOTHING").arg(rates));
        // The fixrate 'N' matters to fixRateFlag, where the heart station's line shows it when the
        // parameter is on.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcohsexam (hsexamid, description, status, ratea, rateb, ratec, rated, ratee, "
            "ratef, rateg, rateh, fixrate) VALUES ('THS1', 'ECG', %1, 'N') ON CONFLICT DO NOTHING").arg(rates));
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbconuclearexam (nuclearexamid, description, status, ratea, rateb, ratec, rated, "
            "ratee, ratef, rateg, rateh) VALUES ('TNU1', 'BONE SCAN', %1) ON CONFLICT DO NOTHING").arg(rates));
        // The nine rates of each service differ, so the letter can be read from the price; T-HEEL
        // under B is 65. T-HEEL belongs to the laboratory, which has exams too, and T-OXC to
        // oxygen.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status, "
            "ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, ratei, fixrate) VALUES "
            "('T-HEEL', 'HEEL PRICK', 'LB', 'LAB', 'A', 60, 65, 70, 75, 80, 50, 85, 55, 45, 'N'), "
            "('T-OXC', 'NASAL CPAP', 'OX', 'OXY', 'A', 250, 260, 270, 280, 290, 220, 300, 240, 200, 'Y') "
            "ON CONFLICT DO NOTHING"));
        // The blanks around both names are deliberate: doctorsFeeLine expects "SANTOS, MARIA",
        // which comes out only if each part is trimmed.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) "
                                       "VALUES ('T-DR1', ' SANTOS ', ' MARIA ') ON CONFLICT DO NOTHING"));
        // The fee is for TLB1 in class B. With rate B the line comes to 500 + 150 = 650, with rate
        // A to 400 + 150 = 550.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcopfbyclass (itemid, roomclassid, rate) "
                                       "VALUES ('TLB1', 'B', 150) ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                                       "VALUES ('20', 'MAIN PHARMACY', 'M'), ('21', 'CENTRAL SUPPLY ROOM', 'C') "
                                       "ON CONFLICT DO NOTHING"));
        // T-PHX is inactive yet has ten on hand in the stock rows below, so its refusal can be put
        // down to the status and not to empty stock.
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) VALUES "
            "('T-PH1', 'PARACETAMOL DROPS', '', 'A'), ('T-PHX', 'CHLORAMPHENICOL SUSP', '', 'I'), "
            "('T-CS1', 'FEEDING TUBE FR5', '', 'A') ON CONFLICT DO NOTHING"));
        // The selling price and the out-patient one differ for each item, 95 against 110 for
        // T-PH1, so that itemsWithoutLocation can tell which was taken.
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost) "
            "VALUES ('20', 'T-PH1', 10, 95, 110, 50), ('20', 'T-PHX', 10, 140, 160, 90), "
            "('21', 'T-CS1', 10, 35, 40, 20) ON CONFLICT DO NOTHING"));
    }

    // Tests change parameters, the client code and the chooser without restoring them. This slot
    // is what keeps one test or data row from leaking into the next, so a new parameter used by a
    // test belongs in the list below.
    void init()
    {
        // The table is emptied first so that the settings are loaded from exactly one known row.
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount) "
                                       "VALUES ('TEST HOSPITAL', true)"));
        modSettings::LoadSettings();
        // Cleared after the load, so that neither a loaded value nor the code left by an examPrice
        // row applies to a test that doesn't set one.
        modSettings::ClientCode = QString();
        // A chooser set by a test may hold references to that test's locals, so it must not stay
        // in place once the test is over.
        components::clsCodeSearch::SetChooser({});
        for (const char *key : {"DRAVClinicalAssessmentRate", "NurseClinicalAssessmentGetPF", "DRAUseBFileFixRate",
                                "RadioPortableAmount"})
            testing::SetParameter(QString::fromLatin1(key), QString());
        // The starting point for the tests is pricing by accommodation; those that need the site's
        // letter or the out-patient price switch it off themselves.
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), QStringLiteral("1"));
    }

    // init runs before a test and not after the last one, so the chooser and the one parameter
    // that init leaves switched on are taken back here.
    void cleanupTestCase()
    {
        components::clsCodeSearch::SetChooser({});
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), QString());
    }

    // The specimen line of a laboratory exam by the number of its specimens.
    void laboratorySpecimen_data()
    {
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("code");
        QTest::newRow("one specimen") << "TSP1" << "URINE" << "T-URN";
        QTest::newRow("no specimen") << "TLB1" << "None" << "0";
    }
    // With a single specimen the dialog takes it unasked, and with none it shows "None" and keeps
    // "0" as the code. Neither case opens the pick list or gives a message.
    void laboratorySpecimen()
    {
        QFETCH(QString, exam);
        QFETCH(QString, shown);
        QFETCH(QString, code);
        MessageRecorder messages;
        QString label;
        // Starts at the value the test must not end with, so the check below also fails if the
        // handler never got to read the list's state.
        bool listShown = true;
        ShowRemarks(QStringLiteral("LB"), exam, [&](frmClinicalAssessmentRemarks *d) {
            QVERIFY(d->fraSpecimen->isVisible());
            label = d->lblSpecimen[1]->text();
            listShown = d->Picture1->isVisible();
            testing::click(d->cmdOption);
        });
        QCOMPARE(label, shown);
        QVERIFY(!listShown);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(core::AssessmentSpecimenID, code);
        QCOMPARE(core::AssessmentRemarks, QString());
    }

    // One dialog is taken through the whole sequence: the list is open at the start, put away, Ok
    // refused, the list offered again, a row picked, Ok accepted. States are noted inside the
    // handler and compared after the dialog has ended.
    void severalSpecimensArePicked()
    {
        MessageRecorder messages;
        QStringList offered;
        bool openedAtOnce = false;
        bool listHidden = false;
        bool reopened = false;
        bool hiddenAfterPick = false;
        QString picked;
        ShowRemarks(QStringLiteral("LB"), QStringLiteral("TSP3"), [&](frmClinicalAssessmentRemarks *d) {
            openedAtOnce = d->Picture1->isVisible();
            ui::FlexGrid *g = d->Picture1->mshflexSpecimen;
            // Row 0 is the heading. The rows are expected by description, SERUM, SPINAL FLUID,
            // WHOLE BLOOD, which is not the order in which they were inserted.
            for (int r = 1; r < g->Rows(); ++r)
                offered << g->TextMatrix(r, 2);
            // A click on the dialog's background puts the list away; Ok
            // without a pick is refused and offers the list again.
            testing::click(d, core::PxRect(300, 3000, 10, 10).topLeft());
            listHidden = !d->Picture1->isVisible();
            // This Ok must leave the dialog open, since the steps after it still work in the same
            // one. The later Ok, with a specimen chosen, ends it.
            testing::click(d->cmdOption);
            reopened = d->Picture1->isVisible();
            // Row 2 is SPINAL FLUID, so the label shows that description and the global receives
            // its code, T-CSF.
            ClickSpecimen(d, 2);
            hiddenAfterPick = !d->Picture1->isVisible();
            picked = d->lblSpecimen[1]->text();
            testing::click(d->cmdOption);
        });
        QVERIFY(openedAtOnce);
        QVERIFY(listHidden);
        QCOMPARE(offered, (QStringList{"SERUM", "SPINAL FLUID", "WHOLE BLOOD"}));
        QCOMPARE(messages.texts(), QStringList{"Please select specimen."});
        QCOMPARE(messages.last().icon, int(core::vbExclamation));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(reopened);
        QVERIFY(hiddenAfterPick);
        QCOMPARE(picked, QStringLiteral("SPINAL FLUID"));
        QCOMPARE(core::AssessmentSpecimenID, QStringLiteral("T-CSF"));
    }

    void remarksAsTheLineKeepsThem_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("kept");
        // The apostrophe becomes a backquote and the line break two blanks: "it's", Return,
        // "fasting" is kept as "it`s  fasting". Both blanks count towards the length limit.
        QTest::newRow("apostrophe and line break") << "XR" << QStringList{"it's", "fasting"} << "it`s  fasting";
        QTest::newRow("blanks only") << "XR" << QStringList{"    "} << "";
        QTest::newRow("trimmed") << "US" << QStringList{"  left side  "} << "left side";
    }
    // Departments other than the laboratory show no specimen frame and leave the specimen code
    // empty, in contrast to the "0" of a laboratory exam without specimens. The exam code is the
    // same for each row, as only the department matters here.
    void remarksAsTheLineKeepsThem()
    {
        QFETCH(QString, dept);
        QFETCH(QStringList, lines);
        QFETCH(QString, kept);
        MessageRecorder messages;
        bool specimenShown = true;
        ShowRemarks(dept, QStringLiteral("TXR1"), [&](frmClinicalAssessmentRemarks *d) {
            specimenShown = d->fraSpecimen->isVisible();
            for (int i = 0; i < lines.size(); ++i) {
                // Return goes between the lines and not after the last, so a single-line row is
                // typed without any break.
                if (i > 0)
                    QTest::keyClick(d->txtRemarks, Qt::Key_Return);
                testing::type(d->txtRemarks, lines.at(i));
            }
            testing::click(d->cmdOption);
        });
        QVERIFY(!specimenShown);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(core::AssessmentRemarks, kept);
        QCOMPARE(core::AssessmentSpecimenID, QString());
    }

    void remarksKeepAHundredCharacters()
    {
        QString typed;
        QString pasted;
        ShowRemarks(QStringLiteral("XR"), QStringLiteral("TXR1"), [&](frmClinicalAssessmentRemarks *d) {
            // 101 keystrokes, of which the last, the B, must be dropped.
            testing::type(d->txtRemarks, QString(100, QLatin1Char('A')) + QStringLiteral("B"));
            typed = d->txtRemarks->toPlainText();
            d->txtRemarks->clear();
            // The paste is 60 + 1 + 60 characters. With the break counted as two, 60 + 2 leaves
            // room for 38 of the D's. Pasting is tried apart from typing because it brings all the
            // text in at one go.
            QApplication::clipboard()->setText(QString(60, QLatin1Char('C')) + QStringLiteral("\n") +
                                               QString(60, QLatin1Char('D')));
            QTest::keyClick(d->txtRemarks, Qt::Key_V, Qt::ControlModifier);
            pasted = d->txtRemarks->toPlainText();
            testing::click(d->cmdOption);
        });
        QCOMPARE(typed, QString(100, QLatin1Char('A')));
        // The line break counts as the two characters it is kept as.
        QCOMPARE(pasted, QString(60, QLatin1Char('C')) + QStringLiteral("\n") + QString(38, QLatin1Char('D')));
        // The box shows 99 characters, 60 + 1 + 38, but the kept text has two blanks for the break
        // and so reaches the full 100.
        QCOMPARE(core::AssessmentRemarks.size(), 100);
    }

    // Closing without Ok loses the typed text but not the specimen: TSP1 has just one, which
    // stands without a pick. A caller therefore can't take a filled specimen code as a sign that
    // Ok was clicked.
    void closeBoxDropsTheRemarks()
    {
        ShowRemarks(QStringLiteral("LB"), QStringLiteral("TSP1"), [](frmClinicalAssessmentRemarks *d) {
            testing::type(d->txtRemarks, QStringLiteral("fasting"));
            // The window manager's close box.
            d->close();
        });
        QCOMPARE(core::AssessmentRemarks, QString());
        QCOMPARE(core::AssessmentSpecimenID, QStringLiteral("T-URN"));
    }

    // A doctor's line starts with a fee of 0 and takes its amount from the nurse: Enter on the
    // quantity moves from column 4 to 5, where the fee is typed. Quantity 1 at 1500 gives 1500 in
    // column 6.
    void doctorsFeeLine()
    {
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        MessageRecorder messages;
        RemarksDialogs remarks;
        EnterLine(*w, 1, QStringLiteral("PF"), QStringLiteral("T-DR1"));
        QCOMPARE(Cells(*w, 1, {2, 3, 5}), (QStringList{"T-DR1", "SANTOS, MARIA", "0"}));
        // The quantity, then the fee in the unit price.
        QCOMPARE(Grid(*w)->Col(), 4);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1"));
        QCOMPARE(Grid(*w)->Col(), 5);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("1500"));
        QCOMPARE(Cells(*w, 1, {4, 5, 6}), (QStringList{"1", "1500", "1500"}));
        // The same doctor may stand on a second line without a message, unlike a repeated
        // laboratory exam or pharmacy item, which is refused.
        EnterLine(*w, 2, QStringLiteral("PF"), QStringLiteral("T-DR1"));
        QCOMPARE(Cells(*w, 2, {2, 3, 5}), (QStringList{"T-DR1", "SANTOS, MARIA", "0"}));
        QCOMPARE(messages.texts(), QStringList());
        QTest::qWait(50);
        QCOMPARE(remarks.opened, 0);
    }

    // "HE" fits both a service, HEEL PRICK, and an exam, HEMATOCRIT, of the laboratory. The order
    // and number of the lists put to the chooser show which was searched first and whether the
    // second search took place.
    void servicesComeBeforeTheExams()
    {
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        QList<QStringList> lists;
        // The services' list closed without a pick; the exams' first row picked.
        components::clsCodeSearch::SetChooser([&lists](const QStringList &choices) {
            lists << choices;
            // The chooser answers with an index into the choices, or -1 for none. The list just
            // added is counted, so the first call sees size 1 and declines, and the second takes
            // row 0.
            return lists.size() == 1 ? -1 : 0;
        });
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("HE"));
        QCOMPARE(lists, (QList<QStringList>{{"T-HEEL - HEEL PRICK"}, {"THCT - HEMATOCRIT"}}));
        // HEMATOCRIT at rate B is 500. Column 17 is "Y" because the fix-rate parameter is still
        // empty at this point.
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6, 17}), (QStringList{"THCT", "HEMATOCRIT", "1", "500", "500", "Y"}));

        // Picked among the services: the exams are not searched.
        lists.clear();
        components::clsCodeSearch::SetChooser([&lists](const QStringList &choices) {
            lists << choices;
            return 0;
        });
        // Switched on while the window is open, and expected to count for the very next line:
        // T-HEEL's own 'N' then shows in column 17.
        testing::SetParameter(QStringLiteral("DRAUseBFileFixRate"), QStringLiteral("1"));
        remarks.expect();
        EnterLine(*w, 2, QStringLiteral("LB"), QStringLiteral("HE"));
        QCOMPARE(lists, QList<QStringList>{{"T-HEEL - HEEL PRICK"}});
        // T-HEEL costs 65, its rate B. Column 15, the specimen, is "0" because a laboratory line
        // without specimens gets that code, for a service as for an exam.
        QCOMPARE(Cells(*w, 2, {2, 3, 4, 5, 6, 8, 15, 17}),
                 (QStringList{"T-HEEL", "HEEL PRICK", "1", "65", "65", "", "0", "N"}));
        QCOMPARE(remarks.opened, 2);
        QCOMPARE(remarks.seen, (QStringList{"LB/THCT", "LB/T-HEEL"}));
    }

    // Unit price of an exam by the patient's letter and the site's rules.
    void examPrice_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("byAccommodation");
        QTest::addColumn<QString>("siteLetter");
        QTest::addColumn<bool>("fee");
        QTest::addColumn<QString>("admission");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("price");
        // The base case the other rows vary: an in-patient in a class B room, priced by
        // accommodation, pays TLB1's rate B of 500.
        QTest::newRow("room class B") << "" << "1" << "" << false << "O-1" << "NUR-1" << "LB" << "TLB1" << "500";
        QTest::newRow("with its fee") << "" << "1" << "" << true << "O-1" << "NUR-1" << "LB" << "TLB1" << "650";
        // The fee parameter is on and class B has a fee of 150, yet under this client code an
        // in-patient's price stays at 500.
        QTest::newRow("POLEK in-patient: rate B, no fee") << "POLEK" << "1" << "" << true << "O-1" << "NUR-1" << "LB"
                                                          << "TLB1" << "500";
        // The fee follows the room's class, the price the out-patient's letter.
        QTest::newRow("POLEK out-patient: letter and fee") << "POLEK" << "1" << "" << true << "12345B" << "NUR-1"
                                                           << "LB" << "TLB1" << "550";
        // The room has no say for an out-patient, who is priced at rate A, 400, even with a room
        // given.
        QTest::newRow("out-patient: A") << "" << "1" << "" << false << "12345B" << "PRV-1" << "LB" << "TLB1" << "400";
        // With accommodation pricing off, the site's letter replaces the room's class: C gives 600
        // although the room would give 500.
        QTest::newRow("site letter C") << "" << "0" << "C" << false << "O-1" << "NUR-1" << "LB" << "TLB1" << "600";
        // This client code and the next row's departments go together: CT and HS ignore the site's
        // letter and keep the room's 500. The last two rows bound the exception, with CT under no
        // client code and nuclear under this one both at 600.
        QTest::newRow("site letter C, CT at POLEK: room class")
            << "POLEK" << "0" << "C" << false << "O-1" << "NUR-1" << "CT" << "TCT1" << "500";
        QTest::newRow("site letter C, HS at POLEK: room class")
            << "POLEK" << "0" << "C" << false << "O-1" << "NUR-1" << "HS" << "THS1" << "500";
        QTest::newRow("site letter C, CT elsewhere") << "" << "0" << "C" << false << "O-1" << "NUR-1" << "CT" << "TCT1"
                                                     << "600";
        QTest::newRow("site letter C, nuclear at POLEK") << "POLEK" << "0" << "C" << false << "O-1" << "NUR-1" << "NU"
                                                         << "TNU1" << "600";
    }
    // The parameters and the client code are set before the window opens, so it starts under the
    // row's rules. The quantity is 1 on each row, which is why the unit price and the amount must
    // be the same text.
    void examPrice()
    {
        QFETCH(QString, client);
        QFETCH(QString, byAccommodation);
        QFETCH(QString, siteLetter);
        QFETCH(bool, fee);
        QFETCH(QString, admission);
        QFETCH(QString, room);
        QFETCH(QString, dept);
        QFETCH(QString, exam);
        QFETCH(QString, price);
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), byAccommodation);
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRate"), siteLetter);
        testing::SetParameter(QStringLiteral("NurseClinicalAssessmentGetPF"), fee ? QStringLiteral("1") : QString());
        modSettings::ClientCode = client;
        // The chart's room class is not what prices these lines: the window's room is.
        auto w = OpenWindow(QStringLiteral("A"), ServiceDepartments(), admission, room);
        MessageRecorder messages;
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, dept, exam);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(Cells(*w, 1, {2, 4, 5, 6}), (QStringList{exam, "1", price, price}));
        QCOMPARE(remarks.opened, 1);
    }

    void portableMachine_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("price");
        QTest::newRow("Yes") << int(core::vbYes) << "900";
        QTest::newRow("No") << int(core::vbNo) << "800";
    }
    // Yes adds the parameter's 100 to the exam's 800, giving 900; No leaves 800. The question is
    // asked once for the line.
    void portableMachine()
    {
        QFETCH(int, answer);
        QFETCH(QString, price);
        testing::SetParameter(QStringLiteral("RadioPortableAmount"), QStringLiteral("100"));
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        MessageRecorder messages;
        // The answer has to be laid ready before EnterLine, because the question comes up in the
        // middle of the entry.
        messages.answer(answer);
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("XR"), QStringLiteral("TXR1"));
        QCOMPARE(messages.texts(), QStringList{"Use Portable Machine?"});
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(messages.last().style, int(core::vbYesNo | core::vbQuestion));
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{price, price}));
    }

    // TCT1 has no rate J for the room ISO-J, so the price comes to zero and the line is refused
    // instead of being charged at nothing.
    void aLetterWithoutPriceIsRefused()
    {
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments(), QStringLiteral("O-1"), QStringLiteral("ISO-J"));
        MessageRecorder messages;
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("CT"), QStringLiteral("TCT1"));
        QCOMPARE(messages.texts(), QStringList{"Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                               "Please contact EDP for further assistance."});
        // The whole row must be blank again, one empty text per column, including the department
        // typed before the exam.
        QCOMPARE(Row(*w, 1), QStringList(Grid(*w)->Cols(), QString()));
    }

    // Shows the dialog's results arriving in the grid: the specimen code in column 15, the
    // converted remarks in column 16.
    void theLineCarriesItsRemarksAndSpecimen()
    {
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        RemarksDialogs remarks;
        remarks.expect([](frmClinicalAssessmentRemarks *d) {
            testing::type(d->txtRemarks, QStringLiteral("it's"));
            QTest::keyClick(d->txtRemarks, Qt::Key_Return);
            testing::type(d->txtRemarks, QStringLiteral("fasting"));
            testing::click(d->cmdOption);
        });
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("TSP1"));
        QCOMPARE(Cells(*w, 1, {2, 15, 16, 17}), (QStringList{"TSP1", "T-URN", "it`s  fasting", "Y"}));
        // The same exam again under the laboratory.
        MessageRecorder messages;
        EnterLine(*w, 2, QStringLiteral("LB"), QStringLiteral("TSP1"));
        QCOMPARE(messages.texts(), QStringList{"Can't charge the same exam."});
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Cells(*w, 2, {2, 3}), (QStringList{"", ""}));
        // After the refusal the typed code is still in the entry box although the row's cells are
        // empty, so the nurse can correct it in place.
        QCOMPARE(w->Frame->txtEntry->text(), QStringLiteral("TSP1"));
        QCOMPARE(remarks.opened, 1);
    }

    void fixRateFlag_data()
    {
        QTest::addColumn<QString>("parameter");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("flag");
        // "N" needs both the parameter switched on and an item whose own fixrate is 'N'. The next
        // row has the same exam with the parameter off and gives "Y", as do exams and stock items
        // without such a mark.
        QTest::newRow("heart station, parameter on") << "1" << "HS" << "THS1" << "N";
        QTest::newRow("heart station, parameter off") << "" << "HS" << "THS1" << "Y";
        QTest::newRow("other exam, parameter on") << "1" << "CT" << "TCT1" << "Y";
        QTest::newRow("service, parameter off") << "" << "OX" << "T-OXC" << "Y";
        QTest::newRow("pharmacy item, parameter on") << "1" << "PH" << "T-PH1" << "Y";
    }
    void fixRateFlag()
    {
        QFETCH(QString, parameter);
        QFETCH(QString, dept);
        QFETCH(QString, item);
        QFETCH(QString, flag);
        testing::SetParameter(QStringLiteral("DRAUseBFileFixRate"), parameter);
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, dept, item);
        QCOMPARE(Cells(*w, 1, {2, 17}), (QStringList{item, flag}));
        QCOMPARE(remarks.opened, 1);
    }

    void itemsWithoutLocation_data()
    {
        QTest::addColumn<QString>("byAccommodation");
        QTest::addColumn<QString>("price");
        QTest::newRow("in-patient price") << "1" << "95";
        QTest::newRow("out-patient price") << "0" << "110";
    }
    // Both rows open the same window and differ only in the accommodation parameter: on gives the
    // selling price of 95, off the out-patient price of 110.
    void itemsWithoutLocation()
    {
        QFETCH(QString, byAccommodation);
        QFETCH(QString, price);
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), byAccommodation);
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        RemarksDialogs remarks;
        remarks.expect();
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("T-PH1"));
        QCOMPARE(messages.texts(), QStringList());
        // The last column compared, 7, must stay empty although the price comes from a stock row
        // that has a location.
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6, 7}), (QStringList{"T-PH1", "PARACETAMOL DROPS", "1", price, price, ""}));
        QCOMPARE(remarks.seen, QStringList{"PH/T-PH1"});
    }

    void itemsRefused_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("inactive") << "T-PHX" << "Record is inactive. Please check build file of items."
                                  << int(core::vbExclamation);
        QTest::newRow("not found") << "T-NONE" << "Code does not exist." << int(core::vbInformation);
        QTest::newRow("twice") << "T-PH1" << "Can't charge the same item." << int(core::vbInformation);
    }
    void itemsRefused()
    {
        QFETCH(QString, item);
        QFETCH(QString, message);
        QFETCH(int, icon);
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("T-PH1"));
        MessageRecorder messages;
        EnterLine(*w, 2, QStringLiteral("PH"), item);
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().icon, icon);
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Cells(*w, 2, {2, 3, 5}), (QStringList{"", "", ""}));
        QCOMPARE(remarks.opened, 1);
    }

    // "FEED" is not an item code but the start of a description, so the entry offers a list.
    // Select is clicked without choosing a row first, and the one item offered is taken at its
    // selling price of 35.
    void supplyItemFromTheList()
    {
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        QStringList offered;
        testing::whenModal<components::frmListDrugs>([&offered](components::frmListDrugs *l) {
            // List items are numbered from 1 up to and including the count, unlike the grid rows,
            // where 0 is the heading.
            for (int i = 1; i <= l->lvwItems->ListItemCount(); ++i)
                offered << l->lvwItems->ListItem(i)->text(0);
            testing::click(l->cmdSelect);
        });
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("CS"), QStringLiteral("FEED"));
        QCOMPARE(offered, QStringList{"T-CS1"});
        QCOMPARE(Cells(*w, 1, {2, 3, 5}), (QStringList{"T-CS1", "FEEDING TUBE FR5", "35"}));
        QCOMPARE(remarks.opened, 1);
    }

    void nothingPickedForAServiceDepartment_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::newRow("oxygen") << "OX";
        QTest::newRow("a department of services only") << "ZS";
    }
    // Leaving the services' list without a pick ends the search quietly in these departments: no
    // message, the row as it was, and the cursor still in the code column.
    void nothingPickedForAServiceDepartment()
    {
        QFETCH(QString, dept);
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        components::clsCodeSearch::SetChooser([](const QStringList &) { return -1; });
        MessageRecorder messages;
        RemarksDialogs remarks;
        EnterAt(*w, 1, 1, dept);
        // Taken after the department is in, so the comparison shows that the search itself wrote
        // nothing, while the department stays.
        const QStringList before = Row(*w, 1);
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("N"));
        QTest::qWait(50);
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(remarks.opened, 0);
        QCOMPARE(Row(*w, 1), before);
        QCOMPARE(Grid(*w)->Col(), 2);
    }

    void aFailingFeeLookUpPricesWithoutFee()
    {
        // Needed for the test to mean anything: with the parameter empty the price would be 500
        // whether or not the look-up failed.
        testing::SetParameter(QStringLiteral("NurseClinicalAssessmentGetPF"), QStringLiteral("1"));
        // The replacement raises an exception on each call, so the fee query fails in the database
        // itself. Its signature must match the one named above it, item first and room class
        // second.
        testing::ReplacedFunction failing(
            QStringLiteral("station.nurse_getpfamountbyclass(code,code)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.nurse_getpfamountbyclass(p_itemid code, p_roomclassid "
                           "code) RETURNS TABLE (rate numeric) LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                           "'fees down'; END $$"));
        auto w = OpenWindow(QStringLiteral("B"), ServiceDepartments());
        MessageRecorder messages;
        RemarksDialogs remarks;
        remarks.expect();
        EnterLine(*w, 1, QStringLiteral("LB"), QStringLiteral("TLB1"));
        QCOMPARE(messages.texts(), QStringList());
        // 500 in place of the 650 that the same exam costs when the fee is found, and without a
        // message to the nurse.
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{"500", "500"}));
        // Called directly to show that the failure turns into a fee of zero inside this function.
        // It takes the room and then the item, whereas the database function takes the item and
        // then the room's class.
        QCOMPARE(assessments::GetPFAmountByClass(QStringLiteral("NUR-1"), QStringLiteral("TLB1")).toPlainString(),
                 QStringLiteral("0"));
    }
};

namespace clinicaltest {

// Runs the class as a QTest object and returns qExec's result, which is zero when no test failed,
// so a caller can add up several suites.
int RunClinicalServicesTests(int argc, char **argv)
{
    tst_ClinicalServices tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace clinicaltest

#include "assessmentclinical_services.moc"
