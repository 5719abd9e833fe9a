// The patient chart against the real server: opening by the patient list's
// road with its rights, caption and header, the key filters, the exit with
// unsent orders, the Orders grid's removals and the request lists.

#include "chart/Registrations.h"
#include "support/NurseActions.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "chart/frmCheckData.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "corewindows/frmMessage.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportViewer.h"
#include "reports/ReportTestTools.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QTabBar>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QCalendarWidget>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTest>

using core::Db;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;

using namespace charttest;

namespace {

// Sets the rights of user N01. The rights are numbers, each with a bar in front, as in "|10|11".
// The tests below tell three of them apart: 10 opens the results tab, 12 the operation schedule,
// and 16 lets report viewers print.
void setRights(const QString &rights)
{
    charttest::setRights(QStringLiteral("N01"), rights);
}

// Puts an order in the grid as the list picks do: the line of a list, checked.
void orderFromList(frmFinal *chart, ui::CheckListBox *list, const QString &listName, int index, const QString &dept)
{
    ui::FlexGrid *grid = chart->mshflexOrders;
    int row = 1;
    // An empty grid keeps one blank row, so a blank department in row 1 means that this row is
    // still free. The first order goes there; the second makes Rows() 3 and goes to row 2.
    if (!grid->TextMatrix(1, 1).isEmpty()) {
        grid->setRows(grid->Rows() + 1);
        row = grid->Rows() - 1;
    }
    const QString line = list->List(index);
    {
        // Checked by code, without the pick a click runs.
        const QSignalBlocker blocker(list);
        list->setSelected(index, true);
    }
    grid->setTextMatrix(row, 1, dept);
    // Takes the list line apart by its fixed columns: the last four hold the code, set to the
    // right, and the first 45 the name. A line ending in "  XC" gives "XC".
    grid->setTextMatrix(row, 2, line.right(4).trimmed());
    grid->setTextMatrix(row, 3, line.left(45).trimmed());
    // Columns 9 to 11 record where the order came from: the list's name, the full line and its
    // index. Removing the order relies on this origin to uncheck the right line.
    grid->setTextMatrix(row, 9, listName);
    grid->setTextMatrix(row, 10, line);
    grid->setTextMatrix(row, 11, QString::number(index));
}

// Adds an order with department and code alone. Without a list name in column 9 it belongs to no
// list line, which is enough for the tests of leaving the chart and of finding an order by its
// code.
void order(frmFinal *chart, const QString &dept, const QString &code)
{
    ui::FlexGrid *grid = chart->mshflexOrders;
    int row = 1;
    if (!grid->TextMatrix(1, 1).isEmpty()) {
        grid->setRows(grid->Rows() + 1);
        row = grid->Rows() - 1;
    }
    grid->setTextMatrix(row, 1, dept);
    grid->setTextMatrix(row, 2, code);
}

// Gives the orders as "department/code" from row 1 down, since row 0 is the heading. An empty grid
// still has its blank row and gives a single "/", not an empty list.
QStringList orderCodes(frmFinal *chart)
{
    QStringList codes;
    for (int r = 1; r < chart->mshflexOrders->Rows(); ++r)
        codes << chart->mshflexOrders->TextMatrix(r, 1) + QLatin1Char('/') + chart->mshflexOrders->TextMatrix(r, 2);
    return codes;
}

} // namespace

// The tests share two admissions: C-1, still in the hospital, and C-2, discharged. The tables,
// rights, reload flags and content loaders are reset before each test and each of its data rows,
// and the chart is closed after it. Tests that change rows init() does not reset, or that replace
// a server function, put them back themselves.
class tst_frmFinal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { closeChart(); }

    void viewResultsRefusedBeforeTheChartShows();
    void tabsLoadOncePerOpeningOrEveryTime();
    void caption_data();
    void caption();
    void vipTagStandsOnceAfterReloads();
    void loadFollowsTheSite_data();
    void loadFollowsTheSite();
    void headerShowsTheAdmission();
    void unknownAdmissionKeepsOrderingDisabled();
    void rateCode_data();
    void rateCode();
    void philHealthLabel_data();
    void philHealthLabel();
    void serviceAvailability();
    void keyFilters_data();
    void keyFilters();
    void editingKeysReachTheBoxes_data();
    void editingKeysReachTheBoxes();
    void functionKeyF5ReloadsTheHeader();
    void checkDataSavesThenFillsTheChart();
    void checkDataFailureKeepsTheChartBoxes();
    void exitWithoutOrdersAsksOnce();
    void exitWithOrdersAsksAboutThemFirst();
    void exitCancelledByTheMessageCloseBox();
    void anotherPatientAsksAboutTheOpenOne();
    void pendingExamPromptOnceTheChartExists();
    void removingOrdersKeepsTheRestAndUnchecksTheLine();
    void removingByCodeComparesTheDepartment();
    void requestListsReadInOrder();
    void requestListsShowTheRows();
    void pendingRequestsReport_data();
    void pendingRequestsReport();
    void precautionsBlinkWhileSet();
};

void tst_frmFinal::initTestCase()
{
    // The rest of the data refers to what the session set up, so a failure here ends the whole run
    // instead of failing test by test.
    QVERIFY(setUpChartSession());

    // The values are chosen for headerShowsTheAdmission: blanks after the names to be trimmed, an
    // empty middle name, and a birth four days before the admission. The second patient has no
    // address.
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, "
        "civilstatus, housestreet, town) VALUES "
        "('HC1', 'DELA CRUZ  ', 'JUAN  ', '', 'M', '2024-03-01 08:00', 'A+', 'C', '1 Rizal St.', 'Pasig'), "
        "('HC2', 'SANTOS', 'BABY', 'REYES', 'F', '2024-03-04', 'B+', 'C', NULL, NULL)"));
    // For C-1 the account number equals the hospital number, which the chart shows as a personal
    // account. C-2 has the account HMO1, a discharge half an hour after midnight, and no second or
    // admitting doctor.
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, roomid, accountnum, attendingdr1, "
        "attendingdr2, admittingdr, howadmittedid, stationid) VALUES "
        "('C-1', 'HC1', '2024-03-05 13:07:09', NULL, 'NUR-1', 'HC1', 'D01', 'D03', 'D02', 'IB', 'DRA'), "
        "('C-2', 'HC2', '2024-03-06 01:00:00', '2024-03-09 00:30:05', 'NUR-1', 'HMO1', 'D01', NULL, NULL, NULL, 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, dietid) VALUES ('C-1', 'BF'), ('C-2', NULL)"));
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint, admittingimpression, "
        "height, weight) VALUES ('C-1', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN', 'HYPERBILIRUBINEMIA', '49', '3.1')"));
    // BLK has a name made of blanks, for the caption test. The conflict clause lets the rows stand
    // if the packages are already there.
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoadmpackage (packageid, package) VALUES ('GLD', 'GOLD'), "
                                   "('BLK', '   ') ON CONFLICT DO NOTHING"));
}

void tst_frmFinal::init()
{
    // Gives the rights that the tests need by default. A test about a refused tab sets a shorter
    // list before it opens the chart or shows the tab.
    setRights(QStringLiteral("|1|10|11|12|16"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    // With no site rows the chart loads with its defaults, so each test adds just the setting it
    // is about.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET vip = false, packageid = NULL"));
    // The flags are shared by the whole program and outlive the chart, so a flag left set by one
    // test would make the next chart load that tab again.
    core::Reload = core::ChartReloadFlags{};
    // The loaders set by the tests capture local counters by reference, and those are gone once
    // the test returns. Replacing the loaders with empty ones keeps a later chart from calling
    // into them.
    frmFinal::SetContentLoader(QStringLiteral("Get_XrayResults"), {});
    frmFinal::SetContentLoader(QStringLiteral("Get_VitalSigns"), {});
    frmFinal::SetContentLoader(QStringLiteral("LoadNurseNotes"), {});
    frmFinal::SetContentLoader(QStringLiteral("LoadORRooms"), {});
}

void tst_frmFinal::viewResultsRefusedBeforeTheChartShows()
{
    // Right 10 is left out, so the chart has to refuse the results tab it is asked to open on.
    setRights(QStringLiteral("|1|11"));
    core::Reload.ReloadXrayResults = true;
    int xrayLoads = 0;
    frmFinal::SetContentLoader(QStringLiteral("Get_XrayResults"), [&](frmFinal &) { ++xrayLoads; });
    MessageRecorder messages;
    // Starts as true, so the check below fails if the message never comes and the handler never
    // runs.
    bool visibleAtMessage = true;
    // The handler runs while the message is up, which is the one moment when it can be seen
    // whether the chart was already on the screen behind it.
    messages.answerWith([&](const core::MessageRecord &) {
        frmFinal *chart = frmFinal::Loaded();
        visibleAtMessage = chart && chart->isVisible();
        return core::vbOK;
    });
    // The last argument is the tab to open on. Tab 2, the results, is refused, and the chart opens
    // on tab 0 instead.
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"), 2);
    QVERIFY(chart);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("Sorry, you don't have access right to View Results."));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QCOMPARE(messages.last().icon, int(core::vbInformation));
    QVERIFY(!visibleAtMessage);
    QVERIFY(chart->isVisible());
    QCOMPARE(chart->tabSSTab1->Tab(), 0);
    // A refused tab loads nothing and keeps its flag.
    QCOMPARE(xrayLoads, 0);
    QVERIFY(core::Reload.ReloadXrayResults);
}

void tst_frmFinal::tabsLoadOncePerOpeningOrEveryTime()
{
    int vitals = 0, notes = 0, rooms = 0;
    frmFinal::SetContentLoader(QStringLiteral("Get_VitalSigns"), [&](frmFinal &) { ++vitals; });
    frmFinal::SetContentLoader(QStringLiteral("LoadNurseNotes"), [&](frmFinal &) { ++notes; });
    frmFinal::SetContentLoader(QStringLiteral("LoadORRooms"), [&](frmFinal &) { ++rooms; });
    // Tabs 3 and 7 load when their flag is set and clear it afterwards. The notes on tab 4 have no
    // flag here and load at each showing.
    core::Reload.ReloadVitalSigns = true;
    core::Reload.ReloadORSchedule = true;
    // Set to true beforehand, so that the false expected further down must have been written by
    // opening the results tab.
    core::ReportPrintAllowed = true;
    setRights(QStringLiteral("|10|11"));
    MessageRecorder messages;
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // Tabs 3 and 4 are shown twice each: the vital signs load once, because the first showing
    // clears their flag, and the notes load twice. The walk ends on tab 0, where the refused tab 7
    // has to return to.
    for (int tab : {3, 4, 3, 4, 0})
        chart->tabSSTab1->setTab(tab);
    QCOMPARE(vitals, 1);
    QCOMPARE(notes, 2);
    QVERIFY(!core::Reload.ReloadVitalSigns);

    // Schedule refused: the rooms wait for a permitted showing.
    chart->tabSSTab1->setTab(7);
    QCOMPARE(messages.last().text, QStringLiteral("Sorry, you don't have access right to Schedule Operation."));
    QCOMPARE(chart->tabSSTab1->Tab(), 0);
    QCOMPARE(rooms, 0);
    QVERIFY(core::Reload.ReloadORSchedule);

    // Results without right "16": report viewers may not print.
    chart->tabSSTab1->setTab(2);
    QCOMPARE(chart->tabSSTab1->Tab(), 2);
    QVERIFY(!core::ReportPrintAllowed);

    // With right 12 added while the chart is open, the same tab is let through. The rights are
    // thus looked up when the tab is shown, and the flag kept by the refusal now brings the rooms
    // in, once.
    setRights(QStringLiteral("|10|11|12"));
    chart->tabSSTab1->setTab(7);
    QCOMPARE(chart->tabSSTab1->Tab(), 7);
    QCOMPARE(rooms, 1);
    QVERIFY(!core::Reload.ReloadORSchedule);
}

void tst_frmFinal::caption_data()
{
    QTest::addColumn<QString>("packageID");
    QTest::addColumn<QString>("caption");
    QTest::newRow("no package") << QString() << QStringLiteral("Clinical Procedure");
    // A package whose name is blank counts as none; otherwise the caption would end after "Package
    // Type : ".
    QTest::newRow("blank package") << QStringLiteral("BLK") << QStringLiteral("Clinical Procedure");
    QTest::newRow("gold") << QStringLiteral("GLD") << QStringLiteral("Package Type : GOLD");
}

void tst_frmFinal::caption()
{
    QFETCH(QString, packageID);
    QFETCH(QString, caption);
    // An empty ID is stored as NULL, which stands for no package, and not as an empty code.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET packageid = ? WHERE idnum = 'C-1'"),
                    {packageID.isEmpty() ? QVariant() : QVariant(packageID)});
    core::CurrentIDNum = QStringLiteral("C-1");
    // The chart is opened by the program's own call and checked at once. The header load waits on
    // Timer1, so while the timer is active the title is still the bare caption.
    core::OpenChart(QStringLiteral("HC1"), QStringLiteral("C-1"), 0);
    frmFinal *chart = frmFinal::Loaded();
    QVERIFY(chart);
    // Before the header load adds its tags.
    QVERIFY(chart->Timer1->isActive());
    QCOMPARE(chart->windowTitle(), caption);
    QCOMPARE(chart->BaseCaption(), caption);
}

void tst_frmFinal::vipTagStandsOnceAfterReloads()
{
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET vip = true WHERE idnum = 'C-1'"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // Starting Timer1 runs the header load again, and the timer is inactive once that is done. The
    // tag must be set against the base caption each time; added to the current title it would
    // stand there four times after the opening and three reloads.
    for (int i = 0; i < 3; ++i) {
        chart->Timer1->start();
        QVERIFY(waitFor([chart] { return !chart->Timer1->isActive(); }));
    }
    QCOMPARE(chart->windowTitle(), QStringLiteral("Clinical Procedure") + QString(10, QLatin1Char(' ')) +
                                       QStringLiteral("( Patient is Tag As VIP PATIENT )"));
}

void tst_frmFinal::loadFollowsTheSite_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("nursePrint");
    QTest::addColumn<bool>("pulmonary");
    QTest::addColumn<int>("blanks");
    // The number of blanks is the gap in the height label between "Ht." and "cm."; the weight
    // label has one fewer. The wider gap of 15 goes with the wider box.
    QTest::newRow("plain site") << QStringLiteral("DRA") << false << false << 12;
    QTest::newRow("QVR, nurse print, pulmonary") << QStringLiteral("QVR") << true << true << 15;
}

void tst_frmFinal::loadFollowsTheSite()
{
    QFETCH(QString, client);
    QFETCH(bool, nursePrint);
    QFETCH(bool, pulmonary);
    QFETCH(int, blanks);
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, clientname, isnurseprint) "
                                   "VALUES ('H', ?, ?)"),
                    {client, nursePrint});
    // The parameter is stored outside the tables that init() clears, so it is set just for the
    // opening and switched off right after it, before a check can end the test.
    setParameter(QStringLiteral("EnablePulmoResultPrint"), pulmonary);
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    setParameter(QStringLiteral("EnablePulmoResultPrint"), false);
    QVERIFY(chart);
    QCOMPARE(chart->lblHt->text(), QStringLiteral("Ht.") + QString(blanks, ' ') + QStringLiteral("cm."));
    QCOMPARE(chart->lblWt->text(), QStringLiteral("Wt.") + QString(blanks - 1, ' ') + QStringLiteral("kg."));
    // The widths are given in twips and converted to pixels, as the chart's own layout is.
    QCOMPARE(chart->txtHt->width(), core::Px(blanks == 15 ? 600 : 500));
    // Asked relative to its parent, the button's own setting counts even though its tab is not the
    // one shown.
    QCOMPARE(chart->cmdResultX[2]->isVisibleTo(chart->cmdResultX[2]->parentWidget()), nursePrint);
    // Tabs 5 to 8 are hidden at both sites, except tab 7 when the pulmonary printing is on.
    for (int tab = 5; tab <= 8; ++tab)
        QCOMPARE(chart->tabSSTab2->TabVisible(tab), pulmonary && tab == 7);
    // The frame and the tab exclude each other: the frame is hidden exactly when the pulmonary
    // setting is on.
    QCOMPARE(chart->fraPulmo->isHidden(), pulmonary);
    QCOMPARE(chart->MonthView1->selectedDate(), core::ServerDate.date());
}

void tst_frmFinal::headerShowsTheAdmission()
{
    // The address is a shared value that may still hold the patient before. The old text has to be
    // replaced by the header load.
    core::ChartPatientAddress = QStringLiteral("left over");
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    QVERIFY(chart->AdmissionFound());
    // The blanks stored after both names are trimmed. The blank at the end is the one before the
    // middle name, which is empty for this patient.
    QCOMPARE(chart->txtPatient->text(), QStringLiteral("DELA CRUZ, JUAN "));
    // Stored as 13:07:09 and shown on the twelve-hour clock with month first. An admission without
    // a discharge leaves the next box and its shared value empty.
    QCOMPARE(chart->txtDateAdmitted->text(), QStringLiteral("03/05/2024 01:07:09 PM"));
    QCOMPARE(chart->txtDateDischarged->text(), QString());
    QCOMPARE(core::CurrentDischargeDate, QString());
    QCOMPARE(chart->txtSex->text(), QStringLiteral("M"));
    QCOMPARE(chart->txtStatus->text(), QStringLiteral("CHILD"));
    // From the birth on March 1 at 08:00 to the admission on March 5 at 13:07 are four full days,
    // shown in days because the child is less than a month old.
    QCOMPARE(chart->txtAge->text(), QStringLiteral("4 D"));
    QCOMPARE(chart->txtRoom->text(), QStringLiteral("NUR-1"));
    QCOMPARE(chart->txtDiagnosis->text(), QStringLiteral("NEONATAL JAUNDICE"));
    QCOMPARE(chart->txtADMDiagnosis->text(), QStringLiteral("NEONATAL JAUNDICE"));
    QCOMPARE(chart->txtChiefComplaints->text(), QStringLiteral("YELLOWISH SKIN"));
    QCOMPARE(chart->txtImpression->text(), QStringLiteral("HYPERBILIRUBINEMIA"));
    QCOMPARE(chart->txtMannerOfAdmission->text(), QStringLiteral("INBORN"));
    QCOMPARE(chart->txtHt->text(), QStringLiteral("49"));
    QCOMPARE(chart->txtWt->text(), QStringLiteral("3.1"));
    QCOMPARE(chart->txtDoctor1->text(), QStringLiteral("LOPEZ, CARLO M."));
    QCOMPARE(chart->txtDoctor2->text(), QStringLiteral("VILLANUEVA, ROSA"));
    QCOMPARE(chart->txtDoctor3->text(), QStringLiteral("RAMOS, LIZA"));
    QCOMPARE(core::AttendingDoctor1Code, QStringLiteral("D01"));
    QCOMPARE(chart->txtBloodType->text(), QStringLiteral("A+"));
    QCOMPARE(chart->txtPxAccount->text(), QStringLiteral("PERSONAL"));
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("BREASTFEEDING"));
    // Street and town are joined by a comma and a blank.
    QCOMPARE(core::ChartPatientAddress, QStringLiteral("1 Rizal St., Pasig"));
    QCOMPARE(core::CurrentAccountNumber, QStringLiteral("HC1"));
    QCOMPARE(core::CurrentRoomClassID, QStringLiteral("B"));
    QVERIFY(chart->tabSSTab1->isEnabled());
    QVERIFY(chart->cmdSave->isEnabled());

    // A discharged admission shows its discharge time.
    closeChart();
    chart = openChart(QStringLiteral("HC2"), QStringLiteral("C-2"));
    QVERIFY(chart);
    // Half past midnight, 00:30:05, must come out as 12:30:05 AM and not as 00:30.
    QCOMPARE(chart->txtDateDischarged->text(), QStringLiteral("03/09/2024 12:30:05 AM"));
    QCOMPARE(chart->txtPatient->text(), QStringLiteral("SANTOS, BABY REYES"));
}

void tst_frmFinal::unknownAdmissionKeepsOrderingDisabled()
{
    // A patient shown before leaves nothing in the shared values.
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart && chart->AdmissionFound());
    closeChart();
    MessageRecorder messages;
    chart = openChart(QStringLiteral("HX"), QStringLiteral("NOPE-9"));
    QVERIFY(chart);
    // Exactly one message, which names the admission asked for. The chart still opens.
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Admission NOPE-9 was not found.")});
    QVERIFY(!chart->AdmissionFound());
    // Whatever could order or save is disabled, because there is no admission to attach it to,
    // while the tabs themselves stay usable.
    QVERIFY(!chart->fraCommon->isEnabled());
    QVERIFY(!chart->cmdSave->isEnabled());
    QVERIFY(!chart->fraActions->isEnabled());
    QVERIFY(chart->tabSSTab1->isEnabled());
    QCOMPARE(core::ChartPatientAddress, QString());
    QCOMPARE(core::CurrentAccountNumber, QString());
    // A single blank: neither "NON-PHIC" nor a membership is claimed for a patient who was not
    // found.
    QCOMPARE(chart->lblPhilhealth[1]->text(), QStringLiteral(" "));
}

void tst_frmFinal::rateCode_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("hmoRate");
    QTest::addColumn<bool>("byRoomClass");
    QTest::addColumn<QString>("examRate");
    QTest::addColumn<QString>("roomClass");
    // An HMO account changes the rate just when the HMO rates are on: SB if the rate goes by room
    // class, H if there is one rate for the account. The room class becomes H in both cases. The
    // personal account keeps B even with the switches on.
    QTest::newRow("plain, HMO rates on") << QStringLiteral("HC1") << true << true << "B" << "B";
    QTest::newRow("HMO by room class") << QStringLiteral("HMO1") << true << true << "SB" << "H";
    QTest::newRow("HMO, one rate") << QStringLiteral("HMO1") << true << false << "H" << "H";
    QTest::newRow("HMO, HMO rates off") << QStringLiteral("HMO1") << false << true << "B" << "B";
}

void tst_frmFinal::rateCode()
{
    QFETCH(QString, account);
    QFETCH(bool, hmoRate);
    QFETCH(bool, byRoomClass);
    QFETCH(QString, examRate);
    QFETCH(QString, roomClass);
    // Account and switches are read while the chart opens, so they have to be in place before it.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = ? WHERE idnum = 'C-1'"), {account});
    setParameter(QStringLiteral("EnableDRAVHMORate"), hmoRate);
    setParameter(QStringLiteral("DRAVHMORateByRoomClass"), byRoomClass);
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    // Put back as soon as the chart is open and ahead of the checks, because a failing check
    // returns and would leave C-1 with the HMO account.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET accountnum = 'HC1' WHERE idnum = 'C-1'"));
    setParameter(QStringLiteral("EnableDRAVHMORate"), false);
    setParameter(QStringLiteral("DRAVHMORateByRoomClass"), false);
    QVERIFY(chart && chart->AdmissionFound());
    QCOMPARE(core::ExamRateCode, examRate);
    QCOMPARE(core::CurrentRoomClassID, roomClass);
}

void tst_frmFinal::philHealthLabel_data()
{
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("hospNum");
    QTest::addColumn<QString>("membership");  // "-" no PhilHealth record
    QTest::addColumn<QString>("master");      // "-" no tbMaster2 row, "null" a null value
    QTest::addColumn<QString>("label");
    // For an in-patient the membership record decides: its type is trimmed and shown, and a blank
    // or absent one gives NON-PHIC. The third row has a number in tbmaster2, which must not count.
    QTest::newRow("in-patient member") << "C-1" << "HC1" << "  MEMBER  " << "-" << " MEMBER";
    QTest::newRow("in-patient blank membership") << "C-1" << "HC1" << "   " << "-" << " NON-PHIC";
    QTest::newRow("in-patient without record") << "C-1" << "HC1" << "-" << "X1" << " NON-PHIC";
    // For an out-patient, whose number ends in B, tbmaster2 decides instead. "0" or null gives
    // NON-PHIC in spite of the membership "M"; another number gives WITH-PHIC.
    QTest::newRow("out-patient 0") << "O-1B" << "H003" << "M" << "0" << " NON-PHIC";
    QTest::newRow("out-patient null") << "O-1B" << "H003" << "M" << "null" << " NON-PHIC";
    QTest::newRow("out-patient member") << "O-1B" << "H003" << "-" << "12-345" << " WITH-PHIC";
    // The B is recognised in either case: a small b must not send the patient down the
    // in-patient's road.
    QTest::newRow("out-patient lower case b") << "o-1b" << "H003" << "-" << "0" << " NON-PHIC";
    // Without a tbmaster2 row an out-patient is shown as WITH-PHIC, whether or not there is a
    // membership record. This differs from a row with a null value.
    QTest::newRow("out-patient without row keeps membership") << "O-1B" << "H003" << "M" << "-" << " WITH-PHIC";
    QTest::newRow("out-patient without row or record") << "O-1B" << "H003" << "-" << "-" << " WITH-PHIC";
}

void tst_frmFinal::philHealthLabel()
{
    QFETCH(QString, idNum);
    QFETCH(QString, hospNum);
    QFETCH(QString, membership);
    QFETCH(QString, master);
    QFETCH(QString, label);
    // Both tables are cleared first, since the data rows share the same patients and a record of
    // the row before would change the label.
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatientphic WHERE idnum IN ('C-1', 'O-1B')"));
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbmaster2"));
    if (membership != QLatin1String("-"))
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, membertype) "
                                       "VALUES (?, '1', ?)"),
                        {idNum.toUpper(), membership});
    if (master != QLatin1String("-"))
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster2 (hospnum, philhealth) VALUES (?, ?)"),
                        {hospNum, master == QLatin1String("null") ? QVariant() : QVariant(master)});
    frmFinal *chart = openChart(hospNum, idNum);
    QVERIFY(chart && chart->AdmissionFound());
    QCOMPARE(chart->lblPhilhealth[1]->text(), label);
}

void tst_frmFinal::serviceAvailability()
{
    // Sets each service to true and then applies the given exceptions, so a call does not depend
    // on the one before it. An empty text leaves the services all available.
    const auto flags = [](const QString &assignments) {
        admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeylab = true, okeyxray = true, "
                                       "okeyultra = true, okeyph = true, okeycs = true, okeyct = true, okeypt = true, "
                                       "okeyhs = true, okeyrts = true, okeynu = true, okeyau = true WHERE idnum = 'C-1'"));
        if (!assignments.isEmpty())
            admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET ") + assignments +
                            QStringLiteral(" WHERE idnum = 'C-1'"));
    };
    flags(QString());
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart && chart->AdmissionFound());
    // Button 11 is off while all the services are available and comes on as soon as one is not.
    QVERIFY(!chart->cmdNextPatient[11]->isEnabled());
    QVERIFY(chart->lstListLaboratory->isEnabled());

    flags(QStringLiteral("okeynu = false"));
    // The chart takes up the changed flags with the header load, which Timer1 runs; the checks
    // must wait until it has stopped.
    chart->Timer1->start();
    QVERIFY(waitFor([chart] { return !chart->Timer1->isActive(); }));
    QVERIFY(chart->cmdNextPatient[11]->isEnabled());
    // okeynu has no exam list of its own, so it turns on the button without closing a list.
    QVERIFY(chart->lstListLaboratory->isEnabled() && chart->lstListXray->isEnabled());

    flags(QStringLiteral("okeyxray = false"));
    chart->Timer1->start();
    QVERIFY(waitFor([chart] { return !chart->Timer1->isActive(); }));
    // Just the x-ray list itself is closed. The button for more x-ray exams stays usable.
    QVERIFY(!chart->lstListXray->isEnabled());
    QVERIFY(chart->cmdXrayMore->isEnabled());
    QVERIFY(chart->cmdNextPatient[11]->isEnabled());
    // init() does not reset these flags, so they are set back here for the tests that follow.
    flags(QString());
}

void tst_frmFinal::keyFilters_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // The apostrophe is dropped while typing and the letters around it stay as typed. The
    // patient's name is also turned into capitals, so "o'neil" becomes "ONEIL".
    QTest::newRow("room") << "txtRoom" << "O'Brien" << "OBrien";
    QTest::newRow("profile diagnosis") << "txtADMDiagnosis" << "O'Brien" << "OBrien";
    QTest::newRow("clinical summary") << "rtbClinical" << "O'Brien" << "OBrien";
    QTest::newRow("patient name in capitals") << "txtPatient" << "juan" << "JUAN";
    QTest::newRow("patient name without apostrophe") << "txtPatient" << "o'neil" << "ONEIL";
}

void tst_frmFinal::keyFilters()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    QWidget *w = chart->findChild<QWidget *>(box);
    QVERIFY(w);
    // Opening the chart has filled the boxes from the admission, so they are emptied to leave just
    // the typed text. A box is either a line edit or a rich text edit, and the cast that does not
    // fit gives null.
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->clear();
    if (auto *rich = qobject_cast<QTextEdit *>(w))
        rich->clear();
    // A widget on a hidden tab page cannot take the focus, so the page of the box comes to the
    // front first: 6 for the clinical summary, 5 for the profile diagnosis, 0 for the rest.
    chart->tabSSTab1->setTab(box == QLatin1String("rtbClinical") ? 6 : box == QLatin1String("txtADMDiagnosis") ? 5 : 0);
    chart->activateWindow();
    w->setFocus();
    testing::type(w, typed);
    const QString text = qobject_cast<QLineEdit *>(w) ? qobject_cast<QLineEdit *>(w)->text()
                                                      : qobject_cast<QTextEdit *>(w)->toPlainText();
    QCOMPARE(text, shown);
}

void tst_frmFinal::editingKeysReachTheBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::newRow("room") << "txtRoom";
    QTest::newRow("diagnosis") << "txtDiagnosis";
    QTest::newRow("diet") << "txtAdiet";
}

void tst_frmFinal::editingKeysReachTheBoxes()
{
    QFETCH(QString, box);
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    auto *edit = chart->findChild<QLineEdit *>(box);
    QVERIFY(edit);
    edit->clear();
    chart->activateWindow();
    edit->setFocus();
    // The key filters must let the editing keys through. "ab12", two steps left and Backspace give
    // "a12"; X makes it "aX12"; End and Backspace leave "aX1"; Home, one step right and z give
    // "azX1".
    testing::type(edit, QStringLiteral("ab12"));
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    testing::type(edit, QStringLiteral("X"));
    QTest::keyClick(edit, Qt::Key_End);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    testing::type(edit, QStringLiteral("z"));
    // The spy is set up just before Return, so that it counts that key alone. Return must reach
    // the box once, neither swallowed by the filter nor sent twice.
    QSignalSpy entered(edit, &QLineEdit::returnPressed);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(edit->text(), QStringLiteral("azX1"));
    QCOMPARE(entered.count(), 1);
}

void tst_frmFinal::functionKeyF5ReloadsTheHeader()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // A text that the admission does not have, so that its disappearance shows the header was read
    // again.
    chart->txtRoom->setText(QStringLiteral("TYPED"));
    chart->activateWindow();
    chart->txtRoom->setFocus();
    // Shift makes no difference; the key never reaches the box.
    QTest::keyClick(chart->txtRoom, Qt::Key_F5, Qt::ShiftModifier);
    QVERIFY(chart->Timer1->isActive());
    QVERIFY(waitFor([chart] { return !chart->Timer1->isActive(); }));
    QCOMPARE(chart->txtRoom->text(), QStringLiteral("NUR-1"));
}

void tst_frmFinal::checkDataSavesThenFillsTheChart()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // Saving may fill just the diagnosis and complaint boxes. A full reload of the header would
    // overwrite this typed diet with the stored one.
    chart->txtAdiet->setText(QStringLiteral("NPO"));
    // The dialog takes its starting texts from the chart's boxes and writes them back there after
    // the save, so the chart must outlive it.
    frmCheckData dialog(*chart);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Please Enter the Missing Information"));
    QCOMPARE(dialog.txtEntry[0]->toPlainText(), QStringLiteral("NEONATAL JAUNDICE"));
    QCOMPARE(dialog.txtEntry[1]->toPlainText(), QStringLiteral("YELLOWISH SKIN"));
    dialog.txtEntry[0]->setPlainText(QStringLiteral("NEONATAL SEPSIS"));
    // The complaint is emptied on purpose, to see whether it reaches the server as an empty text
    // or as NULL.
    dialog.txtEntry[1]->setPlainText(QString());
    // The procedure as the server received it: its four values recorded, then the real one run.
    admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.checkdata_calls (args text)"));
    admin().Execute(QStringLiteral("DELETE FROM public.checkdata_calls"));
    // A PostgreSQL function runs with the rights of its caller unless declared otherwise, so the
    // session's user must be able to insert into the recording table.
    admin().Execute(QStringLiteral("GRANT INSERT ON public.checkdata_calls TO PUBLIC"));
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_updatepatienthistory(code, code, text, text) "
                                   "RENAME TO nurse_updatepatienthistory_real"));
    // concat_ws skips NULLs, and '[' || NULL || ']' is itself NULL. A NULL argument would thus
    // vanish from the recorded text, while an empty one shows as "[]". The renamed original is
    // still called, so the save takes effect.
    admin().Execute(QStringLiteral(
        "CREATE FUNCTION station.nurse_updatepatienthistory(a code, b code, c text, d text) RETURNS void "
        "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.checkdata_calls VALUES (concat_ws('|', a, '[' || b || ']', c, "
        "'[' || d || ']')); PERFORM station.nurse_updatepatienthistory_real(a, b, c, d); END $$"));
    MessageRecorder messages;
    dialog.cmdOption[0]->click();
    admin().Execute(QStringLiteral("DROP FUNCTION station.nurse_updatepatienthistory(code, code, text, text)"));
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_updatepatienthistory_real(code, code, text, text) "
                                   "RENAME TO nurse_updatepatienthistory"));
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Calls are joined by semicolons, so a second call would show in the text. The two "[]" prove
    // that the second value and the emptied complaint were sent as empty texts.
    QCOMPARE(admin().Open(QStringLiteral("SELECT string_agg(args, ';') AS a FROM public.checkdata_calls")).text(
                 QStringLiteral("a")),
             QStringLiteral("C-1|[]|NEONATAL SEPSIS|[]"));
    // One entry fills two boxes, the diagnosis in the header and the one on the profile tab.
    QCOMPARE(chart->txtADMDiagnosis->text(), QStringLiteral("NEONATAL SEPSIS"));
    QCOMPARE(chart->txtDiagnosis->text(), QStringLiteral("NEONATAL SEPSIS"));
    QCOMPARE(chart->txtChiefComplaints->text(), QString());
    QCOMPARE(chart->txtAdiet->text(), QStringLiteral("NPO"));
    // Saved back as it was, for the tests that follow.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET admittingdiagnosis = 'NEONATAL JAUNDICE', "
                                   "chiefcomplaint = 'YELLOWISH SKIN' WHERE idnum = 'C-1'"));
}

void tst_frmFinal::checkDataFailureKeepsTheChartBoxes()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    frmCheckData dialog(*chart);
    dialog.txtEntry[0]->setPlainText(QStringLiteral("NEONATAL SEPSIS"));
    // With the function renamed, the save fails on the server for certain, and the error text
    // carries the missing name, which the message is checked for.
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_updatepatienthistory(code, code, text, text) "
                                   "RENAME TO nurse_updatepatienthistory_gone"));
    MessageRecorder messages;
    dialog.cmdOption[0]->click();
    admin().Execute(QStringLiteral("ALTER FUNCTION station.nurse_updatepatienthistory_gone(code, code, text, text) "
                                   "RENAME TO nurse_updatepatienthistory"));
    QCOMPARE(messages.count(), 1);
    QVERIFY2(messages.last().text.contains(QStringLiteral("nurse_updatepatienthistory")), qPrintable(messages.last().text));
    // The failed save must end its transaction. In PostgreSQL a transaction left open after an
    // error refuses the statements that follow.
    QVERIFY(!core::Db().inTransaction());
    // The chart's boxes are filled after a successful save, not before, so here they still show
    // what the server holds. The dialog keeps the typed text for another try.
    QCOMPARE(chart->txtADMDiagnosis->text(), QStringLiteral("NEONATAL JAUNDICE"));
    QCOMPARE(chart->txtDiagnosis->text(), QStringLiteral("NEONATAL JAUNDICE"));
    QCOMPARE(chart->txtChiefComplaints->text(), QStringLiteral("YELLOWISH SKIN"));
    QCOMPARE(dialog.txtEntry[0]->toPlainText(), QStringLiteral("NEONATAL SEPSIS"));
    // The dialog was not shown by this test, so in practice its result decides: it must not have
    // been accepted.
    QVERIFY(dialog.isVisible() || dialog.result() != int(QDialog::Accepted));
}

void tst_frmFinal::exitWithoutOrdersAsksOnce()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    // No keeps the chart open, and the question comes just once.
    messages.answer(core::vbNo);
    testing::click(chart->cmdExit);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Do you really want to exit?")});
    QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
    QCOMPARE(messages.last().icon, int(core::vbQuestion));
    QCOMPARE(frmFinal::Loaded(), chart);

    // The recorder is emptied so that the count below belongs to the second click alone.
    messages.clear();
    messages.answer(core::vbYes);
    testing::click(chart->cmdExit);
    QCOMPARE(messages.count(), 1);
    // After Yes the chart is unloaded, and Loaded() gives null instead of the old window.
    QCOMPARE(frmFinal::Loaded(), nullptr);
}

void tst_frmFinal::exitWithOrdersAsksAboutThemFirst()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    order(chart, QStringLiteral("LB"), QStringLiteral("CBC"));
    MessageRecorder messages;
    messages.answer(core::vbNo);
    bool sawMessage = false;
    // The modal dialog holds up the click until it is closed, so the action on it has to be
    // arranged before the click. The zero count recorded inside proves that the orders' message
    // comes ahead of the plain question.
    testing::whenModal<frmMessage>([&](frmMessage *m) {
        sawMessage = m->windowTitle() == QLatin1String("IMPORTANT MESSAGE") && messages.count() == 0;
        // The second button goes on towards leaving, and so brings up the closing question, which
        // is worded differently from the one without orders. The No given there keeps the chart
        // and its orders.
        m->cmdOption[1]->click();
    });
    testing::click(chart->cmdExit);
    QVERIFY(sawMessage);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Do you want to exit?")});
    QCOMPARE(frmFinal::Loaded(), chart);
    QCOMPARE(orderCodes(chart), QStringList{QStringLiteral("LB/CBC")});
}

void tst_frmFinal::exitCancelledByTheMessageCloseBox()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    order(chart, QStringLiteral("XR"), QStringLiteral("CXR"));
    MessageRecorder messages;
    // Closing the window without choosing a button counts as a cancel: no further question
    // follows, and the chart stays with its order.
    testing::whenModal<frmMessage>([](frmMessage *m) { m->close(); });
    testing::click(chart->cmdExit);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(frmFinal::Loaded(), chart);
    QCOMPARE(orderCodes(chart), QStringList{QStringLiteral("XR/CXR")});
}

void tst_frmFinal::anotherPatientAsksAboutTheOpenOne()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    order(chart, QStringLiteral("LB"), QStringLiteral("CBC"));
    MessageRecorder messages;
    testing::whenModal<frmMessage>([](frmMessage *m) { m->close(); });
    // Opening another patient sends the open chart through the same exit as the button. When that
    // is cancelled, the new patient is not opened at all and C-1 stays on the screen.
    core::OpenChart(QStringLiteral("HC2"), QStringLiteral("C-2"), 0);
    QCOMPARE(frmFinal::Loaded(), chart);
    QCOMPARE(chart->txtId->text(), QStringLiteral("C-1"));
    QCOMPARE(orderCodes(chart), QStringList{QStringLiteral("LB/CBC")});

    // With the order gone the chart has nothing unsent, so the second attempt asks just the plain
    // question. Yes then unloads the first chart and opens a new one.
    chart->RemoveCurrentOrder();
    messages.answer(core::vbYes);
    frmFinal *next = openChart(QStringLiteral("HC2"), QStringLiteral("C-2"));
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("Do you really want to exit?")});
    QVERIFY(next && next != chart);
    QCOMPARE(next->txtPatient->text(), QStringLiteral("SANTOS, BABY REYES"));
}

void tst_frmFinal::pendingExamPromptOnceTheChartExists()
{
    // An empty recordstatus marks the request as still pending, which is what the check looks for.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                                   "recordstatus, requestdate, stationid) VALUES ('R1', 'C-1', 'LB', 'CBC', '', "
                                   "'2026-12-14 08:05:00', 'DRA')"));
    // The two halves of the message are shared texts that creating the chart fills in. They are
    // emptied first to show that the chart does it, since the check for pending exams puts the
    // message together from them.
    core::PendingExamMessageHead.clear();
    core::PendingExamMessageTail.clear();
    QVERIFY(frmFinal::Instance());
    MessageRecorder messages;
    QVERIFY(modGlobals::CheckExamRequested(QStringLiteral("C-1"), QStringLiteral("CBC"), QStringLiteral("LB")));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The same exam had been requested at...")));
    // The request's date stands between the two halves, month first.
    QVERIFY(messages.last().text.contains(QStringLiteral("12/14/2026")));
    QVERIFY(messages.last().text.endsWith(QStringLiteral("   and it is pending.")));
}

void tst_frmFinal::removingOrdersKeepsTheRestAndUnchecksTheLine()
{
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, common) VALUES "
        "('XA', 'ABDOMEN', 'A', 'Y'), ('XB', 'BABYGRAM', 'A', 'Y'), ('XC', 'CHEST', 'A', 'Y'), ('XD', 'DIGITS', 'A', 'Y') "
        "ON CONFLICT DO NOTHING"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    ui::CheckListBox *xray = chart->lstListXray;
    // The lines stand in the order XA, XB, XC, XD, and the indexes used below rely on it.
    QCOMPARE(xray->ListCount(), 4);
    orderFromList(chart, xray, QStringLiteral("lstListXray"), 0, QStringLiteral("XR"));
    orderFromList(chart, xray, QStringLiteral("lstListXray"), 2, QStringLiteral("XR"));
    orderFromList(chart, xray, QStringLiteral("lstListXray"), 3, QStringLiteral("XR"));
    const QStringList lines{xray->List(0), xray->List(1), xray->List(2), xray->List(3)};

    // The grid's current row says which order goes. Row 2 is XC, so XA and XD remain and XD moves
    // up to row 2.
    chart->mshflexOrders->setRow(2);
    testing::click(chart->cmdDelete);
    QCOMPARE(orderCodes(chart), (QStringList{QStringLiteral("XR/XA"), QStringLiteral("XR/XD")}));
    // The line keeps its place in the list and just loses its check, while the lines of the other
    // two orders stay checked.
    QCOMPARE(xray->List(2), lines.at(2));
    QVERIFY(!xray->Selected(2));
    QVERIFY(xray->Selected(0) && xray->Selected(3));

    // An order further down the same list still finds its own line.
    chart->mshflexOrders->setRow(2);
    chart->RemoveCurrentOrder();
    QCOMPARE(orderCodes(chart), QStringList{QStringLiteral("XR/XA")});
    QCOMPARE(xray->List(3), lines.at(3));
    QVERIFY(!xray->Selected(3) && xray->Selected(0));

    chart->mshflexOrders->setRow(1);
    chart->RemoveCurrentOrder();
    // The last order's row is blanked, not removed, so the grid keeps its heading and one free row
    // for the next order.
    QCOMPARE(chart->mshflexOrders->Rows(), 2);
    for (int c = 1; c <= 18; ++c)
        QCOMPARE(chart->mshflexOrders->TextMatrix(1, c), QString());
    QVERIFY(!xray->Selected(0));
    QCOMPARE(xray->ListCount(), 4);

    // Removing from the empty grid gives nothing back to any list.
    chart->RemoveCurrentOrder();
    QCOMPARE(xray->ListCount(), 4);
    QCOMPARE(chart->mshflexOrders->Rows(), 2);
}

void tst_frmFinal::removingByCodeComparesTheDepartment()
{
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // Both departments use the code 12. A removal by code alone would meet the x-ray order first.
    order(chart, QStringLiteral("XR"), QStringLiteral("12"));
    order(chart, QStringLiteral("LB"), QStringLiteral("12"));
    // Padded to four columns as in a list line, the code must still match the grid's trimmed "12".
    chart->SelectedExamCode = QStringLiteral("  12");
    chart->IsExamInOrders();
    QVERIFY(chart->ExamAlreadyOrdered);
    // The department has to be set before the removal, which takes both it and the code from the
    // chart's fields.
    chart->SelectedExamDepartment = QStringLiteral("LB");
    chart->RemoveOrderByExamCode();
    QCOMPARE(orderCodes(chart), QStringList{QStringLiteral("XR/12")});
    chart->SelectedExamCode = QStringLiteral("99");
    // The flag is still true from the first search, so a search without a hit has to set it back
    // to false.
    chart->IsExamInOrders();
    QVERIFY(!chart->ExamAlreadyOrdered);
}

void tst_frmFinal::requestListsReadInOrder()
{
    admin().Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS public.call_log (n serial, what text)"));
    admin().Execute(QStringLiteral("TRUNCATE public.call_log"));
    // The serial column draws its numbers from a sequence with rights of its own, so the session's
    // user needs both the table and the sequence to write to the log.
    admin().Execute(QStringLiteral("GRANT ALL ON public.call_log, public.call_log_n_seq TO nurse_station"));
    // The procedures note each call, then answer as before.
    admin().Execute(QStringLiteral(
        "ALTER FUNCTION station.sp_nurse_get_requests(code, text) RENAME TO sp_nurse_get_requests_real"));
    admin().Execute(QStringLiteral(
        "ALTER FUNCTION station.sp_nurse_clinical_assessmentstatus(code) RENAME TO sp_nurse_clinical_assessmentstatus_real"));
    // The quoted column names keep their capitals and blanks, which matters because the grid shows
    // them as headings. RETURN QUERY matches columns by position, so their order and types must
    // agree with those of the renamed original.
    admin().Execute(QStringLiteral(
        "CREATE FUNCTION station.sp_nurse_get_requests(p_idnum code, p_kind text) "
        "RETURNS TABLE (\"ITEM DESCRIPTION\" text, \"QTY\" text, \"DEPT\" text, \"Request Date/Time\" text, "
        "\"Code\" text, \"REQUESTED BY\" text, \"PROCESS DATE/TIME\" text, \"PROCESSED BY\" text, "
        "\"RESULT DATE/TIME\" text, \"RESULT BY\" text, \"Remarks\" text, \"RequestNum\" text) "
        "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.call_log (what) VALUES ('requests ' || p_kind); "
        "RETURN QUERY SELECT * FROM station.sp_nurse_get_requests_real(p_idnum, p_kind); END $$"));
    admin().Execute(QStringLiteral(
        "CREATE FUNCTION station.sp_nurse_clinical_assessmentstatus(p_idnum code) "
        "RETURNS TABLE (idnum text, id bigint, refnum text, revenueid text, amount numeric, itemid text, "
        "ornumber text, status text, transdate text, recordstatus text, paid text) "
        "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.call_log (what) VALUES ('assessments'); "
        "RETURN QUERY SELECT * FROM station.sp_nurse_clinical_assessmentstatus_real(p_idnum); END $$"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    // Opening the chart reads the lists too. The log is emptied after that, so that it holds the
    // calls of the refresh alone.
    admin().Execute(QStringLiteral("TRUNCATE public.call_log"));
    charttest::showTabOf(chart, chart->cmdView[0]);
    // Refresh lies outside its frame (tests/sweep/unmended.txt): pressed by code until the layout is mended.
    chart->cmdView[0]->click();
    // Ordered by the serial number, the log gives the calls in the order in which they reached the
    // server.
    const core::Recordset calls = admin().Open(QStringLiteral("SELECT what FROM public.call_log ORDER BY n"));
    QStringList order;
    for (core::Recordset rs = calls; !rs.EOF_(); rs.MoveNext())
        order << rs.text(QStringLiteral("what"));
    // The originals get their names back before the order is compared, for a failing comparison
    // would leave the logging versions in the database.
    admin().Execute(QStringLiteral("DROP FUNCTION station.sp_nurse_get_requests(code, text)"));
    admin().Execute(QStringLiteral("DROP FUNCTION station.sp_nurse_clinical_assessmentstatus(code)"));
    admin().Execute(QStringLiteral(
        "ALTER FUNCTION station.sp_nurse_get_requests_real(code, text) RENAME TO sp_nurse_get_requests"));
    admin().Execute(QStringLiteral(
        "ALTER FUNCTION station.sp_nurse_clinical_assessmentstatus_real(code) RENAME TO sp_nurse_clinical_assessmentstatus"));
    QCOMPARE(order, (QStringList{QStringLiteral("requests 2"), QStringLiteral("requests 1"),
                                 QStringLiteral("requests 3"), QStringLiteral("assessments")}));

    // Nothing pending, processed or assessed.
    ui::FlexGrid *pending = chart->mshflexProcessed[1];
    // A list without rows shows its heading and one blank row and is disabled. The processed list
    // then has just 6 columns of its own instead of the 12 that it has when filled.
    QCOMPARE(pending->Rows(), 2);
    QVERIFY(!pending->isEnabled());
    QCOMPARE(pending->TextMatrix(1, 1), QString());
    QCOMPARE(pending->TextMatrix(0, 1), QStringLiteral("ITEM DESCRIPTION"));
    ui::FlexGrid *processed = chart->mshflexProcessed[0];
    QCOMPARE(processed->Cols(), 6);
    QCOMPARE(processed->TextMatrix(0, 4), QStringLiteral("DATE/TIME") + QString(21, QLatin1Char(' ')));
    QVERIFY(!processed->isEnabled());
    // The message is on tab 1, and isVisible() is true just for a widget whose page is shown.
    chart->tabSSTab1->setTab(1);
    QVERIFY(chart->txtMessage->isVisible());
    QCOMPARE(chart->txtMessage->text(), QStringLiteral("No Assessment Entered"));
}

void tst_frmFinal::requestListsShowTheRows()
{
    // One request per state: R10 is pending, R11 processed without a result, R12 processed with
    // one. R13 has the status 'R' and must not turn up in the three lists, whose row counts below
    // would otherwise be higher.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, recordstatus, "
        "requestdate, stationid, userid, processby, processdate, resultdate, resultby, remarks) VALUES "
        "('R10', 'C-1', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', '', '2026-12-14 08:05', 'DRA', 'N01', NULL, NULL, NULL, NULL, NULL), "
        "('R11', 'C-1', 'XR', 'CXR', 'CHEST X-RAY', 'X', '2026-12-13 07:00', 'DRA', 'N01', 'N01', '2026-12-13 09:00', NULL, NULL, 'DONE'), "
        "('R12', 'C-1', 'LB', 'HGB', 'HEMOGLOBIN', 'X', '2026-12-12 07:00', 'DRA', 'N01', 'N01', '2026-12-12 08:00', '2026-12-12 10:15', 'N01', NULL), "
        "('R13', 'C-1', 'LB', 'PLT', 'PLATELET COUNT', 'R', '2026-12-12 07:30', 'DRA', 'N01', NULL, NULL, NULL, NULL, NULL)"));
    admin().Execute(QStringLiteral("INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount) "
                                   "VALUES ('C-1', 'CA-1', 'LB', 'CBC', 450)"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    // The chart has read the assessment while opening, so the row can go before the first check is
    // able to end the test.
    admin().Execute(QStringLiteral("DELETE FROM billing.tbcashassessment"));
    QVERIFY(chart);
    ui::FlexGrid *pending = chart->mshflexProcessed[1];
    QCOMPARE(pending->Rows(), 2);
    QVERIFY(pending->isEnabled());
    QCOMPARE(pending->TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
    QCOMPARE(pending->TextMatrix(1, 3), QStringLiteral("LB"));
    // The request number is in the last column, wherever the count of columns puts it.
    QCOMPARE(pending->TextMatrix(1, pending->Cols() - 1), QStringLiteral("R10"));
    ui::FlexGrid *processed = chart->mshflexProcessed[0];
    QCOMPARE(processed->Rows(), 3);
    QCOMPARE(processed->Cols(), 12);
    QVERIFY(processed->isEnabled());
    // The two processed requests stand with the older one first, R12 of the 12th before R11 of the
    // 13th.
    QCOMPARE(processed->TextMatrix(1, 1), QStringLiteral("HEMOGLOBIN"));
    QCOMPARE(processed->TextMatrix(2, 1), QStringLiteral("CHEST X-RAY"));
    QCOMPARE(processed->TextMatrix(2, 7), QStringLiteral("12/13/2026 09:00:00 AM"));
    QCOMPARE(processed->TextMatrix(2, 11), QStringLiteral("DONE"));
    // A NULL remark shows as an empty cell.
    QCOMPARE(processed->TextMatrix(1, 11), QString());
    // Of the two processed requests just R12 has a result date, so it appears in both this list
    // and the processed one.
    ui::FlexGrid *results = chart->mshflexProcessed[2];
    QCOMPARE(results->Rows(), 2);
    QCOMPARE(results->TextMatrix(1, 1), QStringLiteral("HEMOGLOBIN"));
    QCOMPARE(results->TextMatrix(1, 9), QStringLiteral("12/12/2026 10:15:00 AM"));
    QVERIFY(chart->txtMessage->isHidden());
    QCOMPARE(chart->mshflexList->TextMatrix(1, 3), QStringLiteral("CA-1"));

    // The pending list alone hides the process and result columns.
    chart->Reload_PendingRequests();
    QCOMPARE(pending->ColWidth(7), 0);
    QCOMPARE(pending->TextMatrix(1, 1), QStringLiteral("COMPLETE BLOOD COUNT"));
    chart->Get_CanPenProc();
    QVERIFY(pending->ColWidth(7) > 0);
}

void tst_frmFinal::pendingRequestsReport_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("otherStationListed");
    // The first icon passes the current station to the report, the second an empty value that
    // lifts the limit to one station.
    QTest::newRow("current station") << 0 << QStringLiteral("DRA")
                                     << QStringLiteral("List of All Pending Requests By Station") << false;
    QTest::newRow("all stations") << 1 << QString() << QStringLiteral("List of All Pending Requests By All Station")
                                  << true;
}

void tst_frmFinal::pendingRequestsReport()
{
    QFETCH(int, icon);
    QFETCH(QString, value);
    QFETCH(QString, caption);
    QFETCH(bool, otherStationListed);
    // R20 and R23 are pending at the user's station, R21 at another one, and R22 is done. The 2.5
    // of R23 tests the quantity column with a fraction next to whole numbers.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, recordstatus, stationid, "
        "quantity, requestdate) "
        "VALUES ('R20', 'C-1', 'LB', 'CBC', 'OURS PENDING', '', 'DRA', 1, '2026-12-17 20:00'), "
        "('R23', 'C-1', 'PH', 'D5W', 'OURS HALF', '', 'DRA', 2.5, '2026-12-17 21:15'), "
        "('R21', 'A-2', 'LB', 'CBC', 'THEIRS PENDING', '', 'OBW', 1, '2026-12-17 20:00'), "
        "('R22', 'C-1', 'LB', 'HGB', 'OURS DONE', 'X', 'DRA', 1, '2026-12-17 20:00')"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    charttest::showTabOf(chart, chart->imgPendingRequest[icon]);
    testing::click(chart->imgPendingRequest[icon]);
    QCOMPARE(messages.texts(), QStringList());
    // The report opens in a window of its own that the click does not hand back, so it is looked
    // for among the visible top-level windows by its caption.
    frmReportViewer *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == caption)
            viewer = v;
    }
    QVERIFY(viewer);
    const auto &values = viewer->report()->parameterValues();
    QCOMPARE(int(values.values.size()), 1);
    // The report has one parameter, the station. For the report on all stations it may be unset or
    // empty; both are read as an empty text here.
    QCOMPARE(values.hasValue(0) ? values.values[0]->toString() : QString(), value);
    QTemporaryDir dir;
    // The report is checked by the text of its exported PDF, that is by what would be printed. The
    // temporary folder is deleted when the function ends.
    const QString pdf = dir.filePath(QStringLiteral("pending.pdf"));
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("OURS PENDING")));
    QVERIFY(!text.contains(QStringLiteral("OURS DONE")));
    // The quantity stands apart from the request date, a whole one without a point.
    const auto lineOf = [&text](const QString &item) {
        for (const QString &line : text.split(QLatin1Char('\n'))) {
            if (line.contains(item))
                return line;
        }
        return QString();
    };
    static const QRegularExpression heading(QStringLiteral("Qty\\s+Requested"));
    // The quantity must be a bare 1 with blanks on both sides, so "1.00" or a number run together
    // with the date would not match. The stored 20:00 is printed as 08:00 PM.
    static const QRegularExpression wholeRow(
        QStringLiteral("LB\\s+OURS PENDING\\s+1\\s+12/17/2026 08:00 PM\\s+R20"));
    static const QRegularExpression halfRow(QStringLiteral("\\s2\\.5\\s+12/17/2026 09:15 PM\\s"));
    QVERIFY2(lineOf(QStringLiteral("Adm. No.")).contains(heading), qPrintable(text));
    const QString whole = lineOf(QStringLiteral("OURS PENDING"));
    QVERIFY2(whole.contains(wholeRow), qPrintable(whole));
    const QString half = lineOf(QStringLiteral("OURS HALF"));
    QVERIFY2(half.contains(halfRow), qPrintable(half));
    // The other station's request appears exactly when the report was asked for all stations.
    QCOMPARE(text.contains(QStringLiteral("THEIRS PENDING")), otherStationListed);
    // Closed so that it is no longer among the visible windows when the next data row looks for
    // its own viewer.
    viewer->close();
}

void tst_frmFinal::precautionsBlinkWhileSet()
{
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company) VALUES ('TEST HOSPITAL')"));
    // This setting brings up the button and starts the timer that watches the precautions.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursing_settings (showprecautions) VALUES (true)"));
    // Precautions made of blanks count as none: the watch runs, but the button does not blink.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET precautions = '   ' WHERE idnum = 'C-1'"));
    frmFinal *chart = openChart(QStringLiteral("HC1"), QStringLiteral("C-1"));
    QVERIFY(chart);
    QVERIFY(chart->cmdPrecautions->isVisible());
    QVERIFY(chart->tmrPrecautions->isActive());
    QVERIFY(!chart->tmrBlinkPrecautions->isActive());

    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET precautions = 'CONTACT' WHERE idnum = 'C-1'"));
    MessageRecorder messages;
    testing::click(chart->cmdPrecautions);  // the dialog is not built here
    // The click has the chart read the precautions again, so the blinking follows the changed row
    // without waiting for the watch timer.
    QVERIFY(chart->tmrBlinkPrecautions->isActive());
    // The colour comes and goes with the blinking, so the test waits until it is seen instead of
    // looking once. The caption does not change meanwhile.
    QVERIFY(waitFor([chart] { return chart->cmdPrecautions->palette().color(QPalette::Button) == QColor(64, 64, 0); }));
    QCOMPARE(chart->cmdPrecautions->text(), QStringLiteral("Precautions"));

    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET precautions = NULL WHERE idnum = 'C-1'"));
    testing::click(chart->cmdPrecautions);
    QVERIFY(!chart->tmrBlinkPrecautions->isActive());
    // Stopping must also put the normal colour back, since the timer may have been stopped while
    // the button was in its dark phase.
    QCOMPARE(chart->cmdPrecautions->palette().color(QPalette::Button), QPalette().color(QPalette::Button));
}

QTEST_MAIN(tst_frmFinal)
#include "tst_frmfinal.moc"
