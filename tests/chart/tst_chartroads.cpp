// The chart's roads out against the real server: the patient action buttons
// with their checks, the hand-off of the charging windows, the pharmacy and
// central-supply gates, the other departments' list and the search buttons,
// the function keys with the statement of account, and the ICD-10 search.

#include "chart/ChartRoads.h"
#include "support/NurseActions.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "components/ICDCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "components/frmICDSearch.h"
#include "core/ChartHandOver.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportViewer.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTest>

using testing::MessageRecorder;
using testing::whenModal;
using namespace charttest;

namespace {

// These texts are compared whole with the journal's "msg:" entries, so blanks and line breaks
// count. This one is expected for admission O-3, which has no room.
const QString kIncomplete = QStringLiteral(
    "Patient has incomplete admission records! Please refer to the admission department to check his/her record "
    "especially the room.");
const QString kPending =
    QStringLiteral("You can't send discharge order at this time. There are still pending requests.");
const QString kRemote = QStringLiteral(
    "Records indicate that the patient has Remote Control charges. \r\nPlease credit first the remote control charge "
    "before sending Discharge Order.");
// Expected when okeydrav is false. At client QVR the same text is only a warning and the charging
// window opens after it, while at NUR it ends the road.
const QString kStationCashBasis = QStringLiteral(
    "The patient's account has been placed under cash basis for ( DRAV Charges ) by the Billing Officer. Please "
    "advise the patient/watcher to see the Billing staff immediately for further instructions.");
const QString kDischargeRight =
    QStringLiteral("Sorry, you don't have access right to Discharge and Transfer Room of Patient.");

// What the roads did, in order: message boxes ("msg:" and the text) and
// windows opened ("open:" and the name, with what the window was handed).
struct Journal {
    QStringList events;
    // Answers for the coming boxes, taken from the front one per box. When the queue is empty, a
    // box gets the default answer for its style, so a test lists answers only as far as the
    // default would not do.
    std::deque<int> answers;
    QList<core::ChartHandOff> handOffs;
    // Declared last so that it is destroyed first, while the list and queue its callback uses
    // still exist. The callback holds a pointer to this journal, so a journal must stay where it
    // was built and not be copied or moved.
    MessageRecorder messages;

    Journal()
    {
        messages.answerWith([this](const core::MessageRecord &r) {
            // The text is logged before an answer is chosen, so boxes and windows share one list
            // and their order can be compared. The supervisor refusal below takes nothing from the
            // queue.
            events << QStringLiteral("msg:") + r.text;
            // A refused supervisor is never asked for again (the test would wait for ever).
            if (r.text.startsWith(QStringLiteral("Selected transaction will not continue!")))
                return int(core::vbNo);
            if (answers.empty())
                return core::DefaultAnswer(r.style);
            const int a = answers.front();
            answers.pop_front();
            return a;
        });
    }
    QStringList opened() const { return events.filter(QRegularExpression(QStringLiteral("^open:"))); }
    QStringList shown() const { return events.filter(QRegularExpression(QStringLiteral("^msg:"))); }
};

// The openers are registered once for the whole run, while each test has its own local journal, so
// they reach it through this pointer. It is null while a chart is being opened, and the openers
// then record nothing.
Journal *g_journal = nullptr;

// Windows opened by name alone, whose input the chart leaves in globals. The charging windows are
// registered separately below because they receive a hand-off structure. A window missing from
// both lists gets no recording opener.
const char *const kWindows[] = {"frmHtWt", "frmPharmacyRequest", "frmPostDiet", "frmDischargeMenu",
                                "frmHBPS", "frmHBPSCaseRate", "frmNotificationforHemodialysis",
                                "frmAdministeredMeds", "frmDoctors", "frmDCRInstructionMedicationSheet",
                                "frmDCRInstructionMedicationSheetNew", "frmCSREntry", "frmPHEntry", "frmPTFile",
                                "frmAudio", "frmNeuRoExams", "frmRequest"};

// A plain opener per window that writes into the journal what the chart set
// for it before it opened.
void registerRecordingOpeners()
{
    for (const char *name : kWindows) {
        const QString window = QString::fromLatin1(name);
        // The name is captured by value because the opener runs long after this loop has ended.
        core::RegisterWindowOpener(window, [window] {
            if (!g_journal)
                return;
            // The globals are read at the moment of opening, so the entry shows what the chart had
            // set by then. A value set too late shows up as a wrong or empty detail. For example,
            // frmDoctors gives "O-1/GARCIA, BABY BOY ".
            QString detail;
            if (window == QLatin1String("frmPharmacyRequest"))
                detail = core::PharmacyRequestRevenue;
            else if (window == QLatin1String("frmNotificationforHemodialysis"))
                detail = core::HemodialysisIdNum + QLatin1Char('/') + core::HemodialysisHospNum;
            else if (window == QLatin1String("frmDoctors"))
                detail = core::DoctorsIdNum + QLatin1Char('/') + core::DoctorsPName;
            else if (window == QLatin1String("frmDCRInstructionMedicationSheetNew"))
                detail = core::DCRSheetIDNo;
            else if (window == QLatin1String("frmDischargeMenu"))
                detail = core::DischargeMenuADMDate + QLatin1Char(' ') + core::DischargeMenuADMTime;
            else if (window == QLatin1String("frmRequest"))
                detail = core::RequestEntryCaption + QLatin1Char('/') + core::OrderDepartmentCode;
            else if (window == QLatin1String("frmPTFile") || window == QLatin1String("frmAudio") ||
                     window == QLatin1String("frmNeuRoExams"))
                detail = core::PickerDepartmentLine.right(2) + QLatin1Char('/') + core::OrderDepartmentCode;
            QString event = QStringLiteral("open:") + window;
            if (!detail.isEmpty())
                event += QLatin1Char(' ') + detail;
            // The flag is read while the window opens. The central supply test can thus expect
            // STAT in the journal and still require the flag to be cleared once the call has
            // returned.
            if (core::IsStatBypass)
                event += QStringLiteral(" STAT");
            g_journal->events << event;
        });
    }
    // For these windows the hand-off itself is kept beside the event, so a test can look into its
    // header and departments. Refused roads leave the list empty, so check it before taking the
    // first entry.
    for (const char *name : {"frmCharge", "frmCashAssessment", "frmAssessmentClinical"}) {
        const QString window = QString::fromLatin1(name);
        core::RegisterHandOffOpener(window, [window](const core::ChartHandOff &handOff) {
            if (!g_journal)
                return;
            g_journal->events << QStringLiteral("open:") + window;
            g_journal->handOffs << handOff;
        });
    }
}

// Replaces the hospital row and reloads the settings so that the new client name takes effect.
// Tests that set fields of modSettings by hand do so after this call, because the reload may
// overwrite them.
void setSite(const QString &client, bool allowBypass = false)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname, "
                                   "isallowbypassclinicaldepartmentcashbasis) VALUES ('TEST HOSPITAL', '5 Mabini St.', "
                                   "?, ?)"),
                    {client, allowBypass});
    modSettings::LoadSettings();
}

// A row with an empty recordstatus counts as pending and holds back the discharge order. The
// number P1 is fixed; init() empties the log between tests.
void addPendingRequest(const QString &idNum)
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, "
                                   "description, recordstatus, stationid, userid) VALUES ('P1', ?, 'LB', 'CBC', "
                                   "'COMPLETE BLOOD COUNT', '', 'DRA', 'N01')"),
                    {idNum});
}

// A line ends with its two-letter department code, so only the last two characters are compared.
// Gives the first matching line, or -1 when the chart does not list the department.
int lineOf(ui::CheckListBox *list, const QString &code)
{
    for (int i = 0; i < list->ListCount(); ++i) {
        if (list->List(i).right(2) == code)
            return i;
    }
    return -1;
}

// A click on the line's check box, with the road it runs.
void clickOther(frmFinal *chart, const QString &code)
{
    const int i = lineOf(chart->lstListOthers, code);
    // A failed check here leaves only this helper, and the calling test goes on. That is why the
    // caller looks the line up again and checks it for itself.
    QVERIFY2(i >= 0, qPrintable(code));
    chart->lstListOthers->setSelected(i, true);
    // Gives queued events a chance to run before the caller compares the journal.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The key goes to the room box and not to the chart itself, so the test also covers a function key
// pressed while the cursor stands in a field.
void pressKey(frmFinal *chart, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    chart->activateWindow();
    chart->txtRoom->setFocus();
    QTest::keyClick(chart->txtRoom, key, modifiers);
}

// Only visible viewers count, because a closed one can remain among the top-level widgets until it
// is deleted. Gives null when no open viewer has exactly this title.
frmReportViewer *viewerTitled(const QString &caption)
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == caption)
            return v;
    }
    return nullptr;
}

} // namespace

class tst_chartroads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void actionButtons_data();
    void actionButtons();
    void dischargeOrderChecks_data();
    void dischargeOrderChecks();
    void roomClassGuardsTheChargingButtons_data();
    void roomClassGuardsTheChargingButtons();
    void postChargesGate_data();
    void postChargesGate();
    void handOffCarriesTheHeaderAndDepartments();
    void cashAssessmentGate_data();
    void cashAssessmentGate();
    void clinicalAssessment();
    void centralSupplyGate_data();
    void centralSupplyGate();
    void pharmacyKeyHasNoPassOrBypass();
    void otherDepartments_data();
    void otherDepartments();
    void searchButtonsOpenTheRequestEntry();
    void keysAskTheRightsOfTheirButtons_data();
    void keysAskTheRightsOfTheirButtons();
    void statementOfAccount();
    void icdSearchPicksACode();
};

// Loads the rows the tests share. What single tests change in them is put back by init() or by the
// test itself. The session must come first because it creates the database that the inserts write
// to.
void tst_chartroads::initTestCase()
{
    QVERIFY(setUpChartSession());
    addOrderingPatients();
    // O-3: an admission without a room; O-4B: an out-patient record.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "stationid) VALUES ('O-3', 'OH2', '2024-05-03 10:00', NULL, 'OH2', 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('O-3')"));
    // O-4B gets no row in tbpatient2, where the okey flags are kept. An update of okeycs therefore
    // does not reach this patient, and the central supply rows for him turn on the billing date
    // alone.
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, stationid) "
                                   "VALUES ('O-4B', 'OH2', '2024-05-04 10:00', 'DRA')"));
    // ENDOSCOPY is stored with a trailing blank on purpose, since the clinical hand-off is
    // expected to carry the name exactly as held here. Codes that already exist are left as they
    // are.
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description) VALUES "
                                   "('NC', 'NURSERY CHARGES'), ('RC', 'ROOM AMENITIES'), ('EN', 'ENDOSCOPY '), "
                                   "('LB', 'LABORATORY') ON CONFLICT DO NOTHING"));
    // Each pair is inserted against its sort order where it matters: RC comes first here but has
    // order 2, so a hand-off listing NC before RC proves the sorting. The clinical flag splits
    // post charges (NC, RC) from clinical assessment (LB, EN).
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder) VALUES "
                                   "('RC', false, 2), ('NC', false, 1), ('LB', true, 1), ('EN', true, 2)"));
    // ZZ has a line in the list but is given no revenue code above. It serves the case of a
    // department that opens nothing.
    admin().Execute(QStringLiteral("INSERT INTO station.otherexams (revenueid, itemname) VALUES ('PT', 'PHYSICAL "
                                   "THERAPY'), ('AU', 'AUDIOMETRY'), ('NE', 'NEUROLOGY'), ('MI', 'MRI'), ('WC', "
                                   "'CENTRE FOR WOMEN'), ('EN', 'ENDOSCOPY'), ('ZZ', 'UNKNOWN DEPT') "
                                   "ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseremotecontrolitem (itemid) VALUES ('RC-1'), ('RC-2')"));
    // P5_X is there for its underscore, which is a wildcard in an SQL LIKE pattern. If the typed
    // "p5_" were used as a pattern, it would find P59.9 as well.
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoicd10 (icdcode, description) VALUES "
                                   "('P59.9', 'NEONATAL JAUNDICE, UNSPECIFIED'), ('P22.0', 'RESPIRATORY DISTRESS "
                                   "SYNDROME OF NEWBORN'), ('P5_X', 'NOT A PATTERN')"));
    registerRecordingOpeners();
}

// Runs before each data row and restores the state in which roads are open: all flags on, no
// billing date, no pending requests and no charges. A test then changes just the condition it is
// about.
void tst_chartroads::init()
{
    setRights(QStringLiteral("N01"), QStringLiteral("|1|3|4|5|6|9|10|11|12|16|17|19|29"));
    setSite(QStringLiteral("NUR"));
    // Setting a parameter to false deletes its row. That also removes the NewDischargeMedication
    // row which one action button case inserts by plain SQL.
    for (const char *key : {"NoChargesAfterDOrder", "ChkUnpaidAssessDOrder", "DRAVEnableCashAssessmentForAll",
                            "NewDischargeMedication"})
        setParameter(QString::fromLatin1(key), false);
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook"));
    admin().Execute(QStringLiteral("DELETE FROM billing.tbbilldailybill"));
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursecashbasisdept"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true, patientsmed = false, "
                                   "okeycs = true, okeyph = true, okeypt = true, okeyau = true, okeymri = true"));
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL"));
    core::IsStatBypass = false;
    // The admission date and time are globals that outlive a chart. Without clearing them, the
    // room transfer button could seem to hand over what an earlier F8 had left.
    core::DischargeMenuADMDate.clear();
    core::DischargeMenuADMTime.clear();
}

void tst_chartroads::cleanup()
{
    // The journal was a local of the finished test and no longer exists, so the pointer is cleared
    // before closing the chart can reach an opener.
    g_journal = nullptr;
    closeChart();
}

void tst_chartroads::actionButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("rights");
    // An SQL statement that runs after the chart is open, or an empty string for none. The changed
    // row has to be noticed at the click.
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("events");
    const QString all = QStringLiteral("|1|3|4|5|6|9");
    QTest::newRow("height and weight") << 0 << all << "" << QStringList{"open:frmHtWt"};
    QTest::newRow("pharmacy menu, own medicines noticed")
        << 1 << all << "UPDATE patient_data.tbpatient2 SET patientsmed = true WHERE idnum = 'O-1'"
        << QStringList{"msg:Records indicate that this Patient is under patients medicine.",
                       "open:frmPharmacyRequest PH"};
    QTest::newRow("pharmacy without the right")
        << 1 << "|3" << "" << QStringList{"msg:Sorry, you don't have access right to Request Medicines."};
    // A billing date closes the account, yet the menu must still open. The closed-account check
    // belongs to the central supply gate, which centralSupplyGate() tests.
    QTest::newRow("supplies menu even for a closed account")
        << 2 << all << "UPDATE patient_data.tbpatient SET billingdate = '2024-06-01' WHERE idnum = 'O-1'"
        << QStringList{"open:frmPharmacyRequest CS"};
    QTest::newRow("supplies without the right")
        << 2 << "|3" << "" << QStringList{"msg:Sorry, you don't have access right to Request Central Supplies."};
    QTest::newRow("diet without the right")
        << 3 << "|1" << "" << QStringList{"msg:Sorry, you don't have access right to Post New Diet."};
    // The two blanks at the end are meant. One separates the window name from the detail, and the
    // other stands between an admission date and time that are both empty. The button leaves them
    // unset, while F8 fills them.
    QTest::newRow("room transfer with right 5 only") << 4 << "|5" << "" << QStringList{"open:frmDischargeMenu  "};
    QTest::newRow("room transfer without 4 and 5") << 4 << "|1" << "" << QStringList{"msg:" + kDischargeRight};
    QTest::newRow("hemodialysis notification") << 8 << all << ""
                                               << QStringList{"open:frmNotificationforHemodialysis O-1/OH1"};
    // The name keeps the blank before the empty middle name, so the entry ends in a blank.
    QTest::newRow("doctors") << 10 << all << "" << QStringList{"open:frmDoctors O-1/GARCIA, BABY BOY "};
    QTest::newRow("older discharge sheet") << 12 << all << "" << QStringList{"open:frmDCRInstructionMedicationSheet"};
    QTest::newRow("newer discharge sheet")
        << 12 << all << "INSERT INTO station.tbnursesetup (field, value, status) VALUES ('NewDischargeMedication', '1', '1')"
        << QStringList{"open:frmDCRInstructionMedicationSheetNew O-1"};
}

void tst_chartroads::actionButtons()
{
    QFETCH(int, index);
    QFETCH(QString, rights);
    QFETCH(QString, setup);
    QFETCH(QStringList, events);
    setRights(QStringLiteral("N01"), rights);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    if (!setup.isEmpty())
        admin().Execute(setup);
    // The setup may have written a parameter row directly, and the loaded parameters would not
    // know of it without this.
    core::Parameters().LoadParameters();
    // Cleared first so that the check at the end proves that button 12 set it.
    core::DCRSheetFromChart = false;
    Journal journal;
    g_journal = &journal;
    chart->cmdNextPatient[index]->click();
    QCOMPARE(journal.events, events);
    if (index == 12)
        QVERIFY(core::DCRSheetFromChart);
}

void tst_chartroads::dischargeOrderChecks_data()
{
    QTest::addColumn<bool>("viaKey");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QTime>("serverTime");
    QTest::addColumn<bool>("pending");
    // One number per remote control item: 50 leaves the charge standing, and 0 adds a credit that
    // nets it out. An empty list means no such charges.
    QTest::addColumn<QList<int>>("remote");
    QTest::addColumn<QStringList>("events");
    const QTime before(16, 59, 59);
    const QString cutoff = QStringLiteral(
        "msg:Sending of Clearance/Discharge Order! is up to  05:00:00 PM only.\r\n"
        "Please notify the Billing staff immediately for further instructions.");
    // Runs the same cases through the button and through F9, since both must apply the same
    // checks. They part only at the case-rate site, where the button opens frmHBPSCaseRate and the
    // key still opens frmHBPS.
    for (bool key : {false, true}) {
        const char *via = key ? "F9" : "button";
        const QString plain = QStringLiteral("open:frmHBPS");
        QTest::addRow("%s: a second before the cut-off", via) << key << "NUR" << before << false << QList<int>{}
                                                           << QStringList{plain};
        QTest::addRow("%s: at the cut-off", via) << key << "NUR" << QTime(17, 0) << false << QList<int>{}
                                              << QStringList{cutoff};
        QTest::addRow("%s: a pending request", via) << key << "NUR" << before << true << QList<int>{}
                                                 << QStringList{"msg:" + kPending};
        // The item charged first decides. With {0, 50} the first item is credited and the order
        // goes out although the second still stands at 50. With {50, 0} the first is still owed
        // and the order is held.
        QTest::addRow("%s: remote control first item credited", via)
            << key << "NUR" << before << false << QList<int>{0, 50} << QStringList{plain};
        QTest::addRow("%s: remote control first item charged", via)
            << key << "NUR" << before << false << QList<int>{50, 0} << QStringList{"msg:" + kRemote};
        QTest::addRow("%s: case-rate site", via) << key << "BXO" << before << false << QList<int>{}
                                              << QStringList{key ? plain : QStringLiteral("open:frmHBPSCaseRate")};
    }
}

void tst_chartroads::dischargeOrderChecks()
{
    QFETCH(bool, viaKey);
    QFETCH(QString, client);
    QFETCH(QTime, serverTime);
    QFETCH(bool, pending);
    QFETCH(QList<int>, remote);
    QFETCH(QStringList, events);
    setSite(client);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    if (pending)
        addPendingRequest(QStringLiteral("O-1"));
    // The first item charged a day before the second; a credit nets an item to 0.
    for (int i = 0; i < remote.size(); ++i) {
        // Item i is charged 50 on day 2 + i, so RC-1 falls on May 2 and RC-2 on May 3. Where the
        // expected net is 0, a row of -50 follows on May 9, giving 50 - 50 = 0.
        admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, revenueid, itemid, amount, transdate) "
                                       "VALUES ('O-1', 'RC', ?, 50, ?)"),
                        {QStringLiteral("RC-%1").arg(i + 1), QDateTime(QDate(2024, 5, 2 + i), QTime(8, 0))});
        if (remote[i] == 0)
            admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, revenueid, itemid, amount, "
                                           "transdate) VALUES ('O-1', 'RC', ?, -50, '2024-05-09')"),
                            {QStringLiteral("RC-%1").arg(i + 1)});
    }
    modSettings::IsCutoffClearance = true;
    // The date is far from the server date below on purpose, because only the time of day may
    // count. If whole dates were compared, 16:59:59 in 2024 would lie after a cut-off in 2001 and
    // the "second before" row would be refused.
    modSettings::CutoffClearanceTime = QDateTime(QDate(2001, 1, 1), QTime(17, 0));
    // Fixes the clock the chart compares with, set after the chart is open and just before the
    // road runs. At 16:59:59 the order passes, and at 17:00:00 it is already refused.
    core::ServerDate = QDateTime(QDate(2024, 5, 10), serverTime);
    Journal journal;
    g_journal = &journal;
    if (viaKey)
        pressKey(chart, Qt::Key_F9);
    else
        chart->cmdNextPatient[6]->click();
    QCOMPARE(journal.events, events);
    modSettings::IsCutoffClearance = false;
}

void tst_chartroads::roomClassGuardsTheChargingButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("post charges") << 5;
    QTest::newRow("cash assessment") << 7;
}

// O-3 has no room and so no room class. Both charging buttons must stop at that, with a critical
// message, before anything is handed off.
void tst_chartroads::roomClassGuardsTheChargingButtons()
{
    QFETCH(int, index);
    frmFinal *chart = openChart(QStringLiteral("OH2"), QStringLiteral("O-3"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    chart->cmdNextPatient[index]->click();
    QCOMPARE(journal.events, QStringList{"msg:" + kIncomplete});
    QCOMPARE(journal.messages.last().icon, int(core::vbCritical));
}

// A false station flag means the patient is on cash basis. NUR refuses, QVR warns and goes on, and
// the site setting removes even the warning. A true flag goes straight to the charging window.
void tst_chartroads::postChargesGate_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("stationFlag");
    QTest::addColumn<bool>("allowIfCashBasis");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("cash basis refused") << "NUR" << false << false << QStringList{"msg:" + kStationCashBasis};
    QTest::newRow("cash basis at QVR: warned, then handed off")
        << "QVR" << false << false << QStringList{"msg:" + kStationCashBasis, "open:frmCharge"};
    QTest::newRow("cash basis allowed by the site") << "NUR" << false << true << QStringList{"open:frmCharge"};
    QTest::newRow("charged to the account") << "NUR" << true << false << QStringList{"open:frmCharge"};
}

void tst_chartroads::postChargesGate()
{
    QFETCH(QString, client);
    QFETCH(bool, stationFlag);
    QFETCH(bool, allowIfCashBasis);
    QFETCH(QStringList, events);
    setSite(client);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = ? WHERE idnum = 'O-1'"), {stationFlag});
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    // Set after setSite(), which reloads the settings.
    modSettings::ISAllowDRAVPostChargesIfCashBasis = allowIfCashBasis;
    // Starts at false so that the check below shows the road turning it on. This is expected in
    // the refused row too, so the switch must be set whether or not the window opens.
    core::ReportPrintAllowed = false;
    Journal journal;
    g_journal = &journal;
    chart->cmdNextPatient[5]->click();
    QCOMPARE(journal.events, events);
    QVERIFY(core::ReportPrintAllowed);
    modSettings::ISAllowDRAVPostChargesIfCashBasis = false;
}

void tst_chartroads::handOffCarriesTheHeaderAndDepartments()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    // Typed after the header was loaded and not saved. Finding NPO in the hand-off proves that the
    // header is taken from the boxes on screen and not read again from the database.
    chart->txtAdiet->setText(QStringLiteral("NPO"));
    Journal journal;
    g_journal = &journal;
    chart->cmdNextPatient[5]->click();
    // Checked before first() is called, because taking the first entry of an empty list is not
    // allowed.
    QCOMPARE(journal.handOffs.size(), 1);
    const core::ChartHandOff &handOff = journal.handOffs.first();
    QCOMPARE(handOff.caption, QStringLiteral("POST CHARGES"));
    QCOMPARE(handOff.deptCode, core::StationCode);
    // The two non-clinical departments in sort order, NC (1) before RC (2), though they were
    // inserted the other way round. LB and EN are clinical and must not appear.
    const QList<QPair<QString, QString>> departments{{"NC", "NURSERY CHARGES"}, {"RC", "ROOM AMENITIES"}};
    QCOMPARE(handOff.departments, departments);
    QCOMPARE(handOff.header.size(), 16);
    // Each header key must be the object name of a line edit on the chart, and its value that
    // box's text. Renaming a box without its key fails here with the key in the message.
    for (auto it = handOff.header.cbegin(); it != handOff.header.cend(); ++it) {
        auto *box = chart->findChild<QLineEdit *>(it.key());
        QVERIFY2(box, qPrintable(it.key()));
        QCOMPARE(it.value(), box->text());
    }
    QCOMPARE(handOff.header.value(QStringLiteral("txtPatient")), QStringLiteral("GARCIA, BABY BOY "));
    QCOMPARE(handOff.header.value(QStringLiteral("txtAdiet")), QStringLiteral("NPO"));

    // Without a registered window the road ends with the notice.
    core::RegisterHandOffOpener(QStringLiteral("frmCharge"), {});
    journal.events.clear();
    chart->cmdNextPatient[5]->click();
    QCOMPARE(journal.events, QStringList{"msg:" + core::NotAvailableText()});
    // Puts frmCharge back for the tests that follow, since initTestCase() does not run again.
    registerRecordingOpeners();
}

// The rule is the reverse of post charges: here the account must be on cash basis, so a true
// station flag is refused unless the parameter opens the window for all. A discharge notice
// already sent stops the road as well.
void tst_chartroads::cashAssessmentGate_data()
{
    QTest::addColumn<bool>("stationFlag");
    QTest::addColumn<bool>("forAll");
    QTest::addColumn<bool>("noticeSent");
    QTest::addColumn<QStringList>("events");
    const QString refused = QStringLiteral(
        "msg:The patient's account has not been placed under cash basis \r\n for ( DRAV Charges ). Please use the Post "
        "Charges Option to enter charges.");
    QTest::newRow("charged to the account: refused") << true << false << false << QStringList{refused};
    QTest::newRow("open for every account") << true << true << false << QStringList{"open:frmCashAssessment"};
    QTest::newRow("cash basis") << false << false << false << QStringList{"open:frmCashAssessment"};
    QTest::newRow("cash basis, discharge order sent")
        << false << false << true << QStringList{"msg:Sorry, discharge order was already sent for this patient."};
}

void tst_chartroads::cashAssessmentGate()
{
    QFETCH(bool, stationFlag);
    QFETCH(bool, forAll);
    QFETCH(bool, noticeSent);
    QFETCH(QStringList, events);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = ? WHERE idnum = 'O-1'"), {stationFlag});
    // init() does not empty this table, so the test does it. Otherwise the notice from the last
    // row would remain for a later run of this function.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice"));
    if (noticeSent)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('O-1', 'F')"));
    setParameter(QStringLiteral("DRAVEnableCashAssessmentForAll"), forAll);
    // On in each row, so the first three rows also show that the parameter refuses nothing while
    // no discharge notice exists.
    setParameter(QStringLiteral("NoChargesAfterDOrder"), true);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    chart->cmdNextPatient[7]->click();
    QCOMPARE(journal.events, events);
    if (!journal.handOffs.isEmpty())
        QCOMPARE(journal.handOffs.first().caption, QStringLiteral("Cash Assessment Entry"));
}

// Opens the window twice on one chart. Without the setting the hand-off lists just the clinical
// departments on cash basis, here EN. With the setting it lists both clinical departments, and LB
// joins although it is not on cash basis.
void tst_chartroads::clinicalAssessment()
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursecashbasisdept (idnum, revenueid) VALUES ('O-1', 'EN')"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    for (bool withoutValidation : {false, true}) {
        modSettings::IsAllowClinicalAssessmentWithoutValidation = withoutValidation;
        // A click on a disabled button does nothing, so the button is enabled by hand before each
        // click. The test is about the hand-off and not about when the button is available.
        chart->cmdNextPatient[11]->setEnabled(true);
        chart->cmdNextPatient[11]->click();
    }
    modSettings::IsAllowClinicalAssessmentWithoutValidation = false;
    QCOMPARE(journal.events, (QStringList{"open:frmAssessmentClinical", "open:frmAssessmentClinical"}));
    // The names as the revenue codes hold them.
    const QList<QPair<QString, QString>> onCashBasis{{"EN", "ENDOSCOPY "}};
    // LB has sort order 1 and EN has 2, so the laboratory comes first.
    const QList<QPair<QString, QString>> every{{"LB", "LABORATORY"}, {"EN", "ENDOSCOPY "}};
    QCOMPARE(journal.handOffs[0].departments, onCashBasis);
    QCOMPARE(journal.handOffs[1].departments, every);
    QCOMPARE(journal.handOffs[1].deptCode, core::StationCode);
    QCOMPARE(journal.handOffs[1].header.value(QStringLiteral("txtId")), QStringLiteral("O-1"));
    // The rate letter the chart's header load left (room NUR-1, class B).
    QCOMPARE(journal.handOffs[1].roomClassID, QStringLiteral("B"));
}

void tst_chartroads::centralSupplyGate_data()
{
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("client");
    QTest::addColumn<bool>("okeyCS");
    QTest::addColumn<QString>("billed");
    QTest::addColumn<QStringList>("events");
    const QString warning = QStringLiteral(
        "msg:The patient's account has been placed under cash basis for ( Central Supply Charges ) by the Billing "
        "Officer. Please advise the patient/watcher to see the Billing staff immediately for further instructions.");
    const QString bypass = QStringLiteral(
        "msg:Note: You can by pass the cash basis condition if the request is really a 'STAT'.\n\rProvided that you "
        "will enter the reason for the STAT request and a Supervisor Log-in.\n\r\n\rDo You want to Proceed?");
    QTest::newRow("charged to the account") << "OH1" << "O-1" << "NUR" << true << "" << QStringList{"open:frmCSREntry"};
    // The whole road at QVR takes four steps: the warning, the window opened all the same, the
    // bypass question, and the window once more as STAT after the supervisor signed on.
    QTest::newRow("cash basis at QVR with a granted bypass: twice")
        << "OH1" << "O-1" << "QVR" << false << ""
        << QStringList{warning, "open:frmCSREntry", bypass, "open:frmCSREntry STAT"};
    // The flag is false and the site is NUR, which would refuse an admitted patient. The window
    // opens without a warning, so the cash-basis flag plays no part for this out-patient.
    QTest::newRow("out-patient without billing date, whatever the flag")
        << "OH2" << "O-4B" << "NUR" << false << "" << QStringList{"open:frmCSREntry"};
    // The flag is true here, but the billing date alone closes the account.
    QTest::newRow("out-patient billed")
        << "OH2" << "O-4B" << "NUR" << true << "UPDATE patient_data.tboutpatient SET billingdate = '2024-05-05'"
        << QStringList{"msg:The patient's account has already been closed. \r\n\r\nIf you have transactions to make, "
                       "please notify the Billing staff immediately for further instructions."};
}

void tst_chartroads::centralSupplyGate()
{
    QFETCH(QString, hosp);
    QFETCH(QString, idNum);
    QFETCH(QString, client);
    QFETCH(bool, okeyCS);
    QFETCH(QString, billed);
    QFETCH(QStringList, events);
    // The bypass is allowed at the site in each row, so whether it is offered depends on the
    // patient and the client.
    setSite(client, true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeycs = ?"), {okeyCS});
    admin().Execute(QStringLiteral("UPDATE patient_data.tboutpatient SET billingdate = NULL"));
    if (!billed.isEmpty())
        admin().Execute(billed);
    frmFinal *chart = openChart(hosp, idNum);
    QVERIFY(chart);
    Journal journal;
    // In the QVR row vbOK closes the warning and vbYes accepts the bypass. The other rows show at
    // most one box, and answers left over do no harm because the journal ends with the test.
    journal.answers = {core::vbOK, core::vbYes};
    g_journal = &journal;
    // The supervisor dialog is expected in the QVR row alone. Arming the handler for the other
    // rows would leave it waiting for a dialog that does not come.
    if (client == QLatin1String("QVR")) {
        whenModal<frmSupervisorAccessCode>([](frmSupervisorAccessCode *d) {
            d->txtUserID->setText(QStringLiteral("N01"));
            d->txtAccessCode->setText(QStringLiteral("ana123"));
            d->cmdOption[0]->click();
        });
    }
    // The supplies menu calls the gate through the chart it reaches.
    core::ChartWindow *reached = chart;
    reached->CSR();
    QCOMPARE(journal.events, events);
    // The flag was on while the window opened, as the STAT entry shows, and must be off again
    // here. Left on, it would mark the next ordinary request as STAT.
    QVERIFY(!core::IsStatBypass);
}

void tst_chartroads::pharmacyKeyHasNoPassOrBypass()
{
    // The same client and bypass setting under which central supply goes on. The pharmacy key must
    // still end at the warning, so a journal with that single message is the point of this test.
    setSite(QStringLiteral("QVR"), true);
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = false WHERE idnum = 'O-1'"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    pressKey(chart, Qt::Key_F6);
    QCOMPARE(journal.events,
             QStringList{"msg:The patient's account has been placed under cash basis for ( Pharmacy Charges ) by the "
                         "Billing Officer. Please advise the patient/watcher to see the Billing staff immediately for "
                         "further instructions."});
    // The flag is changed while the chart stays open. The second F6 then opens the entry, which
    // shows that the key reads the flag afresh and not from the loaded header.
    admin().Execute(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeyph = true WHERE idnum = 'O-1'"));
    journal.events.clear();
    pressKey(chart, Qt::Key_F6);
    QCOMPARE(journal.events, QStringList{"open:frmPHEntry"});
}

void tst_chartroads::otherDepartments_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QStringList>("events");
    // True when the check on the line must be gone after the road. It is false for a picker that
    // opened and for a department that leads nowhere.
    QTest::addColumn<bool>("putBack");
    const QString cc = QStringLiteral("msg:The patient's account has been placed under cash basis \r");
    const QString ccTail = QStringLiteral("\rPlease refer to Credit & Collection Department for further instructions.");
    QTest::newRow("picker opens with its line") << "PT" << "NUR" << "" << QStringList{"open:frmPTFile PT/PT"} << false;
    QTest::newRow("cleared department: two blanks before Department")
        << "CT" << "NUR" << "INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) VALUES ('O-1', 'CT', '2024-05-05')"
        << QStringList{"msg:Patient is already cleared by (CT-Scan  Department). If you have requests to make, notify "
                       "the Billing staff immediately for further instructions."}
        << true;
    // Compare with the endoscopy row below: both are on cash basis at QVR, but audiometry stops at
    // the warning while endoscopy opens after it. The QVR pass is not the same for all
    // departments.
    QTest::newRow("audiometry on cash basis at QVR: only the warning")
        << "AU" << "QVR" << "UPDATE patient_data.tbpatient2 SET okeyau = false WHERE idnum = 'O-1'"
        << QStringList{"msg:The patient's account has been placed under cash basis for ( Audiometry Charges ) by the "
                       "Credit & Collection Officer. Please refer to Credit & Collection Department for further "
                       "instructions."}
        << true;
    QTest::newRow("neurology has no cash-basis check")
        << "NE" << "NUR" << "UPDATE patient_data.tbpatient2 SET okeypt = false WHERE idnum = 'O-1'"
        << QStringList{"open:frmNeuRoExams NE/NE"} << false;
    // A null flag counts as cash basis, just as false does in the other rows. QVR gives no pass
    // here either.
    QTest::newRow("MRI on cash basis") << "MI" << "QVR"
                                       << "UPDATE patient_data.tbpatient2 SET okeymri = NULL WHERE idnum = 'O-1'"
                                       << QStringList{cc + "for ( MRI Charges ) by the Credit & Collection Officer. " + ccTail}
                                       << true;
    QTest::newRow("MRI charged to the account")
        << "MI" << "NUR" << "" << QStringList{"open:frmRequest MRI Request Entry/MI"} << true;
    // The caption carries 100 blanks after the department name, and the comparison includes them.
    // The window must appear once, unlike in central supply, where the granted bypass opens it a
    // second time.
    QTest::newRow("by the procedure, on cash basis at QVR: opened once")
        << "EN" << "QVR" << "INSERT INTO station.tbnursecashbasisdept (idnum, revenueid) VALUES ('O-1', 'EN')"
        << QStringList{cc + "for ( ENDOSCOPY Charges ) by the Credit & Collection Officer. " + ccTail,
                       "open:frmRequest ENDOSCOPY" + QString(100, QLatin1Char(' ')) + "/EN"}
        << true;
    // An empty event list is the expectation: no window and no message, and the line stays
    // checked.
    QTest::newRow("a department the hospital does not know") << "ZZ" << "NUR" << "" << QStringList{} << false;
}

void tst_chartroads::otherDepartments()
{
    QFETCH(QString, code);
    QFETCH(QString, client);
    QFETCH(QString, setup);
    QFETCH(QStringList, events);
    QFETCH(bool, putBack);
    setSite(client);
    // Clearances are not removed by init(), and the CT row leaves one behind.
    admin().Execute(QStringLiteral("DELETE FROM station.tbnurseclearance"));
    if (!setup.isEmpty())
        admin().Execute(setup);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    clickOther(chart, code);
    QCOMPARE(journal.events, events);
    // The line is looked up again by its code after the road has run, so the check does not rely
    // on the list keeping its order.
    const int line = lineOf(chart->lstListOthers, code);
    QVERIFY(line >= 0);
    // A picker puts its own line back when it closes; the recording opener does not.
    QCOMPARE(!chart->lstListOthers->Selected(line), putBack);
}

void tst_chartroads::searchButtonsOpenTheRequestEntry()
{
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    Journal journal;
    g_journal = &journal;
    // The buttons are enabled by hand, as a disabled one would ignore the click. Each must set its
    // own caption and department code before the shared window opens, so a value kept from the
    // previous button would show in the journal.
    for (QPushButton *button : {chart->cmdLabMore, chart->cmdUltraMore, chart->cmdXrayMore}) {
        button->setEnabled(true);
        button->click();
    }
    QCOMPARE(journal.events, (QStringList{"open:frmRequest Laboratory Request Entry/LB",
                                          "open:frmRequest Ultrasound Request Entry/US",
                                          "open:frmRequest Xray Request Entry/XR"}));
}

void tst_chartroads::keysAskTheRightsOfTheirButtons_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("F6 without right 1") << int(Qt::Key_F6) << "|3"
                                        << QStringList{"msg:Sorry, you don't have access right to Request Medicines."};
    // The wording for the key differs from that of the supplies button in actionButtons_data(),
    // though both ask for right 1. The two texts have to be kept apart.
    QTest::newRow("F7 without right 1")
        << int(Qt::Key_F7) << "|3"
        << QStringList{"msg:Sorry, you don't have access right to request from Central Supplies."};
    QTest::newRow("F7 with right 1") << int(Qt::Key_F7) << "|1" << QStringList{"open:frmCSREntry"};
    QTest::newRow("F8 without 4 and 5") << int(Qt::Key_F8) << "|1" << QStringList{"msg:" + kDischargeRight};
    // F8 hands over the admission date and time as two texts, with 2024-05-01 08:00 becoming
    // "05/01/2024" and "08:00:00 AM". The room transfer button leaves both empty.
    QTest::newRow("F8 with right 4: the admission handed over")
        << int(Qt::Key_F8) << "|4" << QStringList{"open:frmDischargeMenu 05/01/2024 08:00:00 AM"};
    QTest::newRow("F9 without right 6")
        << int(Qt::Key_F9) << "|1"
        << QStringList{"msg:Sorry, you don't have access right to Send Clearance/Discharge Order."};
    QTest::newRow("F11 without right 19")
        << int(Qt::Key_F11) << "|17"
        << QStringList{"msg:Sorry, you don't have access right to View Statement Of Account."};
}

void tst_chartroads::keysAskTheRightsOfTheirButtons()
{
    QFETCH(int, key);
    QFETCH(QString, rights);
    QFETCH(QStringList, events);
    setRights(QStringLiteral("N01"), rights);
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    core::ReportPrintAllowed = false;
    Journal journal;
    g_journal = &journal;
    // Shift is held down as well, so the rows also show that the function keys answer in spite of
    // the modifier.
    pressKey(chart, Qt::Key(key), Qt::ShiftModifier);
    QCOMPARE(journal.events, events);
    // A refused statement leaves the print switch as it was.
    QVERIFY(!core::ReportPrintAllowed);
    // Switched on again because the flag is a global and later tests should not inherit the value
    // forced above.
    core::ReportPrintAllowed = true;
}

void tst_chartroads::statementOfAccount()
{
    // The amount is expected on the bill as it is stored and is not multiplied by the quantity:
    // 2.5 pieces of gauze with amount 40 print as 40.00.
    admin().Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, "
                                   "amount) VALUES ('O-1', 'S1', 'NC', 'CRIB', 1, 1250), "
                                   "('O-1', 'S2', 'NC', 'GAUZE', 2.5, 40)"));
    admin().Execute(QStringLiteral("INSERT INTO billing.tbbillprofessionalfee (idnum, doctorid, amount) VALUES "
                                   "('O-1', 'D75', 3500)"));
    // Right 19 alone is enough for the statement. Without it, F11 ends in the refusal tested
    // above.
    setRights(QStringLiteral("N01"), QStringLiteral("|19"));
    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    MessageRecorder messages;
    pressKey(chart, Qt::Key_F11);
    QCOMPARE(messages.texts(), QStringList());
    frmReportViewer *viewer = viewerTitled(QStringLiteral("Statement Of Accounts"));
    QVERIFY(viewer);
    // The statement is for viewing, so its print button is off. The last part of this test makes
    // sure that this does not carry over to the next report.
    QVERIFY(!viewer->CRViewer1->printButtonEnabled());
    const auto &values = viewer->report()->parameterValues();
    QCOMPARE(int(values.values.size()), 17);
    // A parameter that was not given reads as an empty text instead of being dereferenced. The
    // empty results for 8 and 12 therefore cover both a missing and a blank value.
    const auto value = [&](int i) { return values.hasValue(i) ? values.values[i]->toString() : QString(); };
    QCOMPARE(value(0), QStringLiteral("O-1"));
    QCOMPARE(value(5), QStringLiteral("PERSONAL"));
    // Parameters 7 and 11 are the two halves of the admission time 2024-05-01 08:00, formatted as
    // date and as time.
    QCOMPARE(value(7), QStringLiteral("05/01/2024"));
    QCOMPARE(value(8), QString());
    QCOMPARE(value(11), QStringLiteral("08:00:00 AM"));
    QCOMPARE(value(12), QString());
    QCOMPARE(value(16), chart->txtDoctor2->text());

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    // The report is written to a PDF and its text read back, so the checks below see the printed
    // result and not only the data behind it. The temporary directory removes the file when the
    // test ends.
    reports::ExportPdf(viewer->report()->document(), pdf);
    const QString text = reporttest::pdfText(pdf);
    QVERIFY2(text.contains(QStringLiteral("HOSPITAL BILL")) && text.contains(QStringLiteral("1,250.00")), qPrintable(text));
    // Whole quantities print without a point; the columns stand apart.
    static const QRegularExpression crib(QStringLiteral("S1\\s+CRIB\\s+1\\s+1,250\\.00"));
    static const QRegularExpression gauze(QStringLiteral("S2\\s+GAUZE\\s+2\\.5\\s+40\\.00"));
    QVERIFY2(text.contains(crib), qPrintable(text));
    QVERIFY2(text.contains(gauze), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("MEDICAL FEES")) && text.contains(QStringLiteral("VILLANUEVA")) &&
                 text.contains(QStringLiteral("3,500.00")),
             qPrintable(text));
    viewer->close();

    // A report opened afterwards may print again.
    charttest::showTabOf(chart, chart->imgPendingRequest[0]);
    // The pending list is opened from the same chart after the statement was closed. Its enabled
    // print button shows that the statement's lock ended with the statement.
    testing::click(chart->imgPendingRequest[0]);
    frmReportViewer *next = viewerTitled(QStringLiteral("List of All Pending Requests By Station"));
    QVERIFY(next);
    QVERIFY(next->CRViewer1->printButtonEnabled());
    next->close();
}

void tst_chartroads::icdSearchPicksACode()
{
    // The search component is not part of setUpChartSession(), so it is created here with the
    // shared connection before the chart needs it for F10, and released at the end.
    components::ICDSearch = std::make_unique<components::ICDCodeSearch>();
    components::ICDSearch->ActiveConnection = &core::Db();
    // The code is typed in lower case and comes back as stored. The call also leaves that code's
    // description in the component, which the check after F10 must find replaced.
    QCOMPARE(components::ICDSearch->ValidateICDCode(QStringLiteral("p22.0")), QStringLiteral("P22.0"));
    QCOMPARE(components::ICDSearch->Description(), QStringLiteral("RESPIRATORY DISTRESS SYNDROME OF NEWBORN"));

    frmFinal *chart = openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
    QVERIFY(chart);
    QStringList listed;
    // The list is captured by reference. That works because the key press below returns only after
    // the modal dialog has closed, while the list still exists.
    whenModal<components::frmICDSearch>([&listed](components::frmICDSearch *d) {
        // The typed text is a plain prefix: "_" matches only itself.
        d->txtSearch->setText(QStringLiteral("p5_"));
        for (int i = 0; i < d->lvwCodes->topLevelItemCount(); ++i)
            listed << d->lvwCodes->topLevelItem(i)->text(0);
        // The same box also searches descriptions: "neonatal j" fits the start of NEONATAL
        // JAUNDICE, and OK takes that code without a line being clicked.
        d->txtSearch->setText(QStringLiteral("neonatal j"));
        d->cmdOK->click();
    });
    pressKey(chart, Qt::Key_F10);
    // Had the underscore worked as a wildcard, P59.9 would stand in this list too.
    QCOMPARE(listed, QStringList{"P5_X"});
    QCOMPARE(components::ICDSearch->Description(), QStringLiteral("NEONATAL JAUNDICE, UNSPECIFIED"));
    components::ICDSearch.reset();
}

QTEST_MAIN(tst_chartroads)
#include "tst_chartroads.moc"
