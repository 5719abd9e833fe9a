// The station reports of the chart's reports grid: which row opens what,
// the rights, the date dialog, the statements run first, the values each
// template gets, errors, and the rows each report prints.

#include "mainwindow/tst_stationreports_support.h"

#include "chart/Registrations.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "nursing/ChartReports.h"
#include "nursing/Registrations.h"
#include "reports/modReports.h"
#include "support/NurseActions.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QLineEdit>
#include <QTest>

using namespace reportcommands;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Server time pinned for this class. The fixture's dates lie around it, and the census reports and
// the doctors' list are expected to carry it as 03/04/2024. A test that pins another time relies
// on cleanup() to put this one back and have it read again.
const QDateTime Now(QDate(2024, 3, 4), QTime(14, 20));

core::Connection &admin() { return TestDatabase::admin(); }

// The rows give the reports something to print and something to leave out: CR-1 is in the house at
// station DRA, CR-2 left DRA on the pinned day, and CR-3 lies in OBW. The totals expected in
// reportsOfTheGrid_data() count these rows, so another DRA request or a finished transfer dated 1
// to 4 March would change them.
void fixture()
{
    // One doctor has an empty middle name and the other an initial, so the doctors' list must
    // print both shapes: "DR. ROSA VILLANUEVA" without a gap and "DR. ERNESTO T. QUIMPO".
    admin().Execute(QStringLiteral(
        "INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
        "('CRD1', 'VILLANUEVA', 'ROSA', ''), ('CRD2', 'QUIMPO', 'ERNESTO', 'T.') ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
        "('CRH1', 'MAGSAYSAY', 'BABY GIRL', 'LUNA', 'F', '2024-03-01'), "
        "('CRH2', 'ILAGAN', 'BABY BOY', 'REYES', 'M', '2024-02-28'), "
        "('CRH3', 'SORIANO', 'BABY BOY', 'DIAZ', 'M', '2024-03-03')"));
    // CR-2's discharge at 10:15 falls on the pinned day. That puts it among the discharges for the
    // day, and it takes the patient off the doctors' list once the server date moves to the 9th.
    admin().Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, roomid, attendingdr1, stationid) VALUES "
        "('CR-1', 'CRH1', '2024-03-01 08:00', NULL, 'CR-R1', 'CRD1', 'DRA'), "
        "('CR-2', 'CRH2', '2024-02-28 09:00', '2024-03-04 10:15', 'CR-R2', 'CRD2', 'DRA'), "
        "('CR-3', 'CRH3', '2024-03-04 02:00', NULL, 'CR-W1', 'CRD2', 'OBW')"));
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolevelofcare (levelofcareid, description, sortorder) "
                                   "VALUES ('CR3', 'LEVEL III - INTENSIVE CARE', 3) ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, levelofcareid) VALUES "
                                   "('CR-1', 'CR3'), ('CR-2', NULL), ('CR-3', NULL)"));
    admin().Execute(QStringLiteral(
        "INSERT INTO inventory.tbinvmaster (itemid, description, isdrug) VALUES "
        "('CRMED', 'CEFOTAXIME 500MG VIAL', true), ('CRSUP', 'UMBILICAL CATHETER FR 3.5', false) ON CONFLICT DO NOTHING"));
    // The amount already stands for the whole line: with quantity 3 and amount 1234.56 the
    // medicines report is expected to total 1,234.56, not three times that.
    admin().Execute(QStringLiteral(
        "INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate) VALUES "
        "('CR-1', 'CRC-1', 'PH', 'CRMED', 3, 1234.56, '2024-03-02 08:00'), "
        "('CR-1', 'CRC-2', 'CS', 'CRSUP', 1, 678.90, '2024-03-02 09:00')"));
    // Status X is expected to print as PROCESSED and the empty status as PENDING. CRQ-3 is
    // processed as well but belongs to OBW, so the DRA request report must still total 2.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount, "
        "recordstatus, requestdate, stationid, userid, processby, processdate) VALUES "
        "('CRQ-1', 'CR-1', 'LB', 'CRX1', 'SERUM BILIRUBIN', 1, 515.25, 'X', '2024-03-02 07:00', 'DRA', 'N01', 'LB01', "
        "'2024-03-02 09:30'), "
        "('CRQ-2', 'CR-1', 'LB', 'CRX2', 'BLOOD CULTURE', 1, 900.00, '', '2024-03-03 07:00', 'DRA', 'N01', NULL, NULL), "
        "('CRQ-3', 'CR-3', 'LB', 'CRX3', 'NEWBORN SCREENING', 1, 1.00, 'X', '2024-03-03 07:00', 'OBW', 'N01', 'LB01', "
        "'2024-03-03 08:00')"));
    // Both requests date from 3 March, but CR-2's is still at status P with no transfer date. The
    // room transfer report is therefore expected to total 1.
    admin().Execute(QStringLiteral(
        "INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, transferdate) "
        "VALUES ('CR-1', 'CR-R0', 'CR-R1', 'X', '2024-03-03 09:00', '2024-03-03 10:30'), "
        "('CR-2', 'CR-R2', 'CR-R9', 'P', '2024-03-03 11:00', NULL)"));
    admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, remarks) "
                                   "VALUES ('CR-1', 'P', '2024-03-04 08:00', 'CR NOTICE POSTED')"));
}

// Opens the chart on its reports tab the way the patient list does.
frmFinal *openChart()
{
    core::CurrentIDNum = QStringLiteral("CR-1");
    core::OpenChart(QStringLiteral("CRH1"), QStringLiteral("CR-1"), 1);
    frmFinal *chart = frmFinal::Loaded();
    // The header is loaded by Timer1 after the window opens, so the chart is not ready until the
    // timer has stopped. A timeout just warns and the chart is still returned; a null result means
    // that no chart was loaded.
    if (chart && !testing::waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

// Reuses the loaded chart and opens one just when there is none, for example after a test has
// unloaded it.
frmFinal *chartFor(const QString &idNum)
{
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        chart = openChart();
    // The number is written into the header box without loading that admission. It has to be set
    // on each call, because an earlier test may have left another text there, such as "CR-1  "
    // with its blanks.
    chart->txtId->setText(idNum);
    return chart;
}

// Double-clicks a row of the chart's reports grid whose report type is the given text.
void doubleClickType(const QString &type, const QString &idNum = QStringLiteral("CR-1"))
{
    frmFinal *chart = chartFor(idNum);
    ui::FlexGrid *grid = chart->mshflexReports;
    // Row 1 is the first row under the header and column 1 holds the report type. Overwriting that
    // cell lets a test try a type that the report table does not contain.
    grid->setTextMatrix(1, 1, type);
    grid->setRow(1);
    // The signal is emitted directly, so no mouse position or exposed window is needed;
    // doubleClickOnTheFilledGrid() covers the path through the mouse.
    Q_EMIT grid->DblClick();
}

} // namespace

// The tests share one open chart, the global settings and the report tables, and Qt Test runs them
// in the order of declaration. cleanup() puts back the settings and the date, while a test that
// changes rights or database functions must restore them itself. The last test replaces the report
// list, so it belongs at the end.
class tst_ChartReports : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // Pinning alone does not change the program's date; GetServerDate() has to follow before
        // the pinned day is taken over.
        TestDatabase::pinServerTime(Now);
        modGlobals::GetServerDate();
        // The blanks around the hospital's name and address are deliberate: the templates are
        // expected to get both trimmed. The station code below also ends in a blank, but it is
        // expected unchanged, as "DRA ".
        modSettings::HospitalName = QStringLiteral("  ST. AGNES MEDICAL CENTER ");
        modSettings::HospitalAddress = QStringLiteral(" 1 Rizal Avenue, Marikina City ");
        modSettings::IsShowAmount = true;
        core::StationCode = QStringLiteral("DRA ");
        // Rights 18 and 21 open the two income reports, detailed and summary, which incomeRights()
        // then takes away one at a time.
        signOnWithRights(QStringLiteral("|18|21"));
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        components::RequestService = std::make_unique<components::clsRequest>();
        chart::RegisterChartWindows();
        nursing::RegisterChartReports();
        fixture();
        // Messages are recorded while the chart opens, so that an error in the set-up stops the
        // class here with its text instead of showing up later as a puzzling report failure.
        MessageRecorder messages;
        QVERIFY(openChart());
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
    }

    void cleanup()
    {
        // Viewers left open would be counted by the next test, and a report left in CurrentReport
        // would break the tests that check that nothing was prepared.
        closeViewers();
        modGlobals::CurrentReport.reset();
        modSettings::IsShowAmount = true;
        // Both steps are needed: the pin resets the server's clock, and the read brings back the
        // program's own date, which the doctors' list may have moved to the 9th.
        TestDatabase::pinServerTime(Now);
        modGlobals::GetServerDate();
    }

    void cleanupTestCase()
    {
        // The chart may already be gone, because the last test unloads it.
        if (frmFinal *chart = frmFinal::Loaded())
            chart->Unload();
    }

    // Every report of the grid: template, values, caption, group tree and printed rows.
    void reportsOfTheGrid_data()
    {
        // The values column lists the template's parameters in their order, dialogs the windows
        // that must appear before the report, and printed the pieces of text that must be found in
        // the output.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QStringList>("printed");
        // These must agree with the dates that reportsOfTheGrid() gives the dialog, 1 and 4 March
        // 2024.
        const QString from = QStringLiteral("03/01/2024"), to = QStringLiteral("03/04/2024");
        const QStringList range{QStringLiteral("frmReport")};
        const QString name = QStringLiteral("ST. AGNES MEDICAL CENTER"), address = QStringLiteral("1 Rizal Avenue, Marikina City");
        QTest::newRow("0 diet") << "0" << "Diet_List.Rpt"
            << QVariantList{"DRA ", name, address, "NEONATAL ICU - Diet List"} << "Diet List" << false << QStringList{}
            << QStringList{"NEONATAL ICU - Diet List", "MAGSAYSAY, BABY GIRL LUNA"};
        // One date is passed, yet the printed census runs from 03/01/2024 to 03/04/2024: the
        // period starts with the first of the month and ends on the server date.
        QTest::newRow("1 census") << "1" << "CensusByStation_KEV.rpt" << QVariantList{"03/04/2024"}
            << "Census Report by Station" << false << QStringList{}
            << QStringList{"CENSUS REPORT BY STATION", "March 2024", "03/01/2024", "03/04/2024"};
        QTest::newRow("2 discharges") << "2" << "NurseDischargeReport.rpt" << QVariantList{"NEONATAL ICU", name, address}
            << "Discharged List" << false << QStringList{}
            << QStringList{"DISCHARGES FOR THE DAY", "ILAGAN, BABY BOY REYES", "DISCHARGED"};
        QTest::newRow("3 requests") << "3" << "List_Of_Proccess_Request_AllPatient.rpt"
            << QVariantList{from, to, "DRA ", "NEONATAL ICU"} << "List of Request and Orders" << true << range
            << QStringList{"LIST OF REQUESTS AND ORDERS", "MAGSAYSAY, BABY GIRL LUNA", "SERUM BILIRUBIN", "PROCESSED",
                           "BLOOD CULTURE", "PENDING", "Total: 2 requests and orders"};
        // The second value is IsShowAmount, which is true here. postedAmountsFollowTheSetting()
        // runs the same two reports with it off.
        QTest::newRow("4 medicines") << "4" << "Posted Medicines.RPT" << QVariantList{"CR-1", true} << "" << false
            << QStringList{} << QStringList{"POSTED MEDICINES", "CEFOTAXIME 500MG VIAL", "1,234.56", "Total amount: 1,234.56"};
        QTest::newRow("5 supplies") << "5" << "Posted Supplies.RPT" << QVariantList{"CR-1", true} << "" << false
            << QStringList{} << QStringList{"POSTED SUPPLIES", "UMBILICAL CATHETER FR 3.5", "678.90"};
        QTest::newRow("6 processed") << "6" << "List_Of_Proccess_Request_New.rpt" << QVariantList{"CR-1", "DRA "}
            << "List of Processed Request" << false << QStringList{}
            << QStringList{"LIST OF PROCESSED REQUESTS", "SERUM BILIRUBIN", "LB01", "Total: 1 processed requests"};
        QTest::newRow("7 notices") << "7" << "PatientDischargeNoticeStatus.RPT" << QVariantList{"DRA "}
            << "Patient Discharge Notice Status" << false << QStringList{}
            << QStringList{"PATIENT DISCHARGE NOTICE STATUS", "CR NOTICE POSTED"};
        QTest::newRow("8 income detailed") << "8" << "Nurse_Station_Income_Detailed.RPT" << QVariantList{from, to, "DRA ", true}
            << "Income Report (Detailed)" << false << range << QStringList{"INCOME REPORT (DETAILED)", "515.25"};
        // The blanks around the 9 check that the type is trimmed before it is looked up.
        QTest::newRow("9 income summary") << " 9 " << "Nurse_Station_Income_Summary.RPT" << QVariantList{from, to, "DRA ", true}
            << "Income Report (Summary)" << false << range << QStringList{"INCOME REPORT (SUMMARY)", "515.25"};
        QTest::newRow("10 level of care") << "10" << "LevelOfCare.RPT" << QVariantList{"DRA "} << "Level Of Care" << false
            << QStringList{} << QStringList{"PATIENTS BY LEVEL OF CARE", "LEVEL III - INTENSIVE CARE", "MAGSAYSAY, BABY GIRL LUNA"};
        QTest::newRow("13 census all") << "13" << "CensusAllPatient_KEV.rpt" << QVariantList{"03/04/2024", QVariant()}
            << "Census Report (All Station)" << false << QStringList{}
            << QStringList{"CENSUS REPORT (ALL STATIONS)", "March 04, 2024", "OBW", "All stations"};
        QTest::newRow("14 room transfers") << "14" << "DailySummaryOfRoomTransfer.rpt"
            << QVariantList{"03/01/2024", "03/04/2024", 2} << "Room Transfer (By Date)" << false << range
            << QStringList{"DAILY SUMMARY OF ROOM TRANSFERS", "March 03, 2024", "CR-R0", "CR-R1", "TRANSFERRED",
                           "Total: 1 room transfers"};
        QTest::newRow("16 doctors") << "16" << "DoctorPxList.rpt" << QVariantList{"03/04/2024", QVariant()}
            << "Patient List (Group by doctor)" << true << QStringList{}
            << QStringList{"PATIENT LIST BY ATTENDING DOCTOR", "DR. ROSA VILLANUEVA", "MAGSAYSAY, BABY GIRL LUNA",
                           "DR. ERNESTO T. QUIMPO", "SORIANO, BABY BOY DIAZ"};
    }
    void reportsOfTheGrid()
    {
        QFETCH(QString, type);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QStringList, dialogs);
        QFETCH(QStringList, printed);
        MessageRecorder messages;
        // The answerer must exist before the double-click, since the date dialog is modal and
        // nothing after that call runs until it is closed. Its list of shown dialogs stays empty
        // for reports that ask nothing.
        DialogAnswerer answers;
        answers.from = QDate(2024, 3, 1);
        answers.to = QDate(2024, 3, 4);
        doubleClickType(type);
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
        QCOMPARE(answers.shown, dialogs);
        // The name is built from the trimmed type, so " 9 " gives key9 without blanks.
        checkShownReport(file, values, caption, groupTree, printed, m_tmp.path(), QStringLiteral("key") + type.trimmed());
    }

    void dateDialogCaptions_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("caption");
        // Reports 8 and 9 share a caption, while the request report has its own wording in
        // capitals; the text is compared exactly.
        QTest::newRow("requests") << "3" << "ENTER Report Date";
        QTest::newRow("income detailed") << "8" << "Enter Report Date for Income Report";
        QTest::newRow("income summary") << "9" << "Enter Report Date for Income Report";
        QTest::newRow("room transfers") << "14" << "Enter Report Date for Room Transfer";
    }
    // The dialog's caption; closing it opens nothing and prepares nothing.
    void dateDialogCaptions()
    {
        QFETCH(QString, type);
        QFETCH(QString, caption);
        QString seen;
        // The handler is registered before the double-click because the modal dialog holds up
        // doubleClickType(). It notes the caption and then leaves through the second button, so
        // the test goes on as after a cancelled dialog.
        testing::whenModal<frmReport>([&seen](frmReport *d) {
            seen = d->windowTitle();
            d->cmdOption[1]->click();
        });
        MessageRecorder messages;
        doubleClickType(type);
        QCOMPARE(seen, caption);
        QCOMPARE(messages.count(), 0);
        QVERIFY(openViewers().isEmpty());
        // A cancelled dialog must leave no half-prepared report behind. The check works because
        // cleanup() emptied CurrentReport after the test before.
        QVERIFY(!modGlobals::CurrentReport);
    }

    void typesOutsideTheListOpenNothing_data()
    {
        QTest::addColumn<QString>("type");
        // The types are matched as text, not as numbers: "09" and "9.0" would equal 9 as numbers
        // but must open nothing. Outer blanks are ignored, but the inner one in "1 6" does not
        // make it 16, and 11, 12 and 15 are gaps in the list.
        for (const char *t : {"09", "11", "04", "12", "15", "", "9.0", "1 6"})
            QTest::newRow(t) << QString::fromLatin1(t);
    }
    void typesOutsideTheListOpenNothing()
    {
        QFETCH(QString, type);
        MessageRecorder messages;
        DialogAnswerer answers;
        doubleClickType(type);
        QCOMPARE(messages.count(), 0);
        QCOMPARE(answers.shown, QStringList());
        QVERIFY(openViewers().isEmpty());
    }

    void incomeRights_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        // The rights left to the user look like the missing one: 180 must not pass for 18, nor 2
        // for 21. A plain search for part of the text would fail the first row.
        QTest::newRow("detailed") << "8" << "|21|180" << "Sorry you don't have access right to view Detailed Income Report.";
        QTest::newRow("summary") << "9" << "|18|2" << "Sorry you don't have access right to view Summary Income Report.";
    }
    void incomeRights()
    {
        QFETCH(QString, type);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        signOnWithRights(rights);
        MessageRecorder messages;
        DialogAnswerer answers;
        doubleClickType(type);
        // The rights are given back before the checks, because a failing QCOMPARE leaves the
        // function at once and the later tests would run without them.
        signOnWithRights(QStringLiteral("|18|21"));
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        // The refusal has to come before the date dialog, so no window may have been shown.
        QCOMPARE(answers.shown, QStringList());
        QVERIFY(openViewers().isEmpty());
    }

    // Census and discharges are prepared first, for the server date as last read.
    void preparedForTheLastServerDate()
    {
        // Both work tables are emptied first, so that the rows read below can come just from the
        // two reports run here.
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbadmcensusbystation"));
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargelistprint"));
        // The clock moves to 2 April but GetServerDate() is not called, so the program still holds
        // 4 March. Had the reports read the clock again, the census would start in April.
        TestDatabase::pinServerTime(QDateTime(QDate(2024, 4, 2), QTime(8, 0)));  // not read yet
        doubleClickType(QStringLiteral("1"));
        closeViewers();
        core::Recordset census = admin().Open(QStringLiteral(
            "SELECT min(censusdate) AS first, max(censusdate) AS last, min(stationid::text) AS station, "
            "count(DISTINCT stationid) AS stations FROM patient_data.tbadmcensusbystation"));
        // The census starts on the first of the month of the date last read, and it is prepared
        // for the one station DRA.
        QCOMPARE(census.Fields(QStringLiteral("first")).toDateTime().date(), QDate(2024, 3, 1));
        QCOMPARE(census.Fields(QStringLiteral("stations")).toInt(), 1);
        QCOMPARE(census.text(QStringLiteral("station")), QStringLiteral("DRA"));

        doubleClickType(QStringLiteral("2"));
        closeViewers();
        core::Recordset listed = admin().Open(QStringLiteral(
            "SELECT listdate, idnum FROM station.tbnursedischargelistprint WHERE idnum = 'CR-2'"));
        QCOMPARE(listed.RecordCount(), 1);
        QCOMPARE(listed.Fields(QStringLiteral("listdate")).toDateTime().date(), QDate(2024, 3, 4));
    }

    // Only the doctors' list reads the server date again.
    void doctorsListRefreshesTheServerDate()
    {
        // Report 13 runs first and must still carry 03/04/2024; report 16 then reads the clock and
        // carries 03/09/2024. In the reverse order both would show the 9th.
        TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 9), QTime(6, 0)));
        doubleClickType(QStringLiteral("13"));
        QCOMPARE(valuesOf(*openViewers().constFirst()->report()).constFirst().toString(), QStringLiteral("03/04/2024"));
        closeViewers();
        doubleClickType(QStringLiteral("16"));
        QCOMPARE(valuesOf(*openViewers().constFirst()->report()).constFirst().toString(), QStringLiteral("03/09/2024"));
        QCOMPARE(core::ServerDate.date(), QDate(2024, 3, 9));
        // CR-2 left on the 4th: no longer in the house on the 9th.
        const QString text = pdfTextOf(*openViewers().constFirst()->report(), m_tmp.path(), QStringLiteral("doctors9"));
        QVERIFY(text.contains(QStringLiteral("MAGSAYSAY")));
        QVERIFY(!text.contains(QStringLiteral("ILAGAN")));
    }

    void postedAmountsFollowTheSetting_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("amount");
        QTest::newRow("medicines") << "4" << "1,234.56";
        QTest::newRow("supplies") << "5" << "678.90";
    }
    void postedAmountsFollowTheSetting()
    {
        QFETCH(QString, type);
        QFETCH(QString, amount);
        // Turned off before the double-click, since the setting goes to the template as its second
        // value. cleanup() turns it on again.
        modSettings::IsShowAmount = false;
        // The header's admission number goes as it stands.
        doubleClickType(type, QStringLiteral("CR-1  "));
        const QList<frmReportViewer *> viewers = openViewers();
        QCOMPARE(viewers.size(), 1);
        compareOpenedValues(valuesOf(*viewers.first()->report()), QVariantList{"CR-1  ", false});
        const QString text = pdfTextOf(*viewers.first()->report(), m_tmp.path(), QStringLiteral("noamount") + type);
        // Without amounts the report still counts its items, so this line shows that the rows were
        // found and that the missing amount is not just an empty report.
        QVERIFY2(text.contains(QStringLiteral("1 item(s) posted")), qPrintable(text));
        QVERIFY2(!text.contains(amount), qPrintable(text));
        QVERIFY(!text.contains(QStringLiteral("Total amount")));
    }

    void failingPreparationOpensNothing()
    {
        // The real procedure is set aside under another name, and a failing one with the same
        // signature takes its place, so the report's own call runs into the error.
        admin().Execute(QStringLiteral(
            "ALTER FUNCTION patient_data.sp_adm_censusbystation(text, code) RENAME TO sp_adm_censusbystation_kept"));
        admin().Execute(QStringLiteral(
            "CREATE FUNCTION patient_data.sp_adm_censusbystation(p_date text, p_station code) RETURNS void "
            "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'census work table is locked'; END $$"));
        admin().Execute(QStringLiteral("GRANT EXECUTE ON FUNCTION patient_data.sp_adm_censusbystation(text, code) TO PUBLIC"));
        MessageRecorder messages;
        doubleClickType(QStringLiteral("1"));
        // The failing function must be dropped before the kept one can take its name back. Both
        // happen before the checks, so that a failed check cannot leave the census broken for
        // later tests.
        admin().Execute(QStringLiteral("DROP FUNCTION patient_data.sp_adm_censusbystation(text, code)"));
        admin().Execute(QStringLiteral(
            "ALTER FUNCTION patient_data.sp_adm_censusbystation_kept(text, code) RENAME TO sp_adm_censusbystation"));
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QStringLiteral("census work table is locked")), qPrintable(messages.last().text));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(openViewers().isEmpty());
        QVERIFY(!modGlobals::CurrentReport);
    }

    void missingTemplateIsReported()
    {
        // The entry is copied, so the wrong file name stays in this test and the shared list keeps
        // its own. Report 10 fits because it asks for no dates.
        ChartReports::Entry entry = *ChartReports::Find(QStringLiteral("10"));
        entry.fileName = QStringLiteral("NoSuchReport.RPT");
        MessageRecorder messages;
        ChartReports::Run(entry, QStringLiteral("CR-1"));
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QStringLiteral("was not found")), qPrintable(messages.last().text));
        QVERIFY(openViewers().isEmpty());
    }

    // The chart's own fill: a row of the table, double-clicked with the mouse.
    void doubleClickOnTheFilledGrid()
    {
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurse_reportlist"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_reportlist (reporttype, reportname, recordstatus) "
                                       "VALUES (' 7', 'Discharge Notices', 1), ('10', 'Level of Care', 1)"));
        // The grid is filled when a chart opens, so the chart left by earlier tests has to go
        // before the two new rows can appear.
        if (frmFinal *old = frmFinal::Loaded())
            old->Unload();
        // Deletions put off with deleteLater() are carried out now, so the old window is really
        // gone before the new one opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageRecorder messages;
        frmFinal *chart = openChart();
        QVERIFY(chart);
        ui::FlexGrid *grid = chart->mshflexReports;
        QVERIFY(QTest::qWaitForWindowExposed(grid->window()));
        // The header counts as a row: two reports give three.
        QCOMPARE(grid->Rows(), 3);
        QCOMPARE(grid->TextMatrix(1, 3), QStringLiteral("Discharge Notices"));
        // The model does not count the header, so its row 0 is row 1 of TextMatrix().
        const QModelIndex index = grid->model()->index(0, 3);
        grid->scrollTo(index);
        const QPoint at = grid->visualRect(index).center();
        testing::click(grid->viewport(), at);
        testing::doubleClick(grid->viewport(), at);
        const QList<frmReportViewer *> viewers = openViewers();
        QCOMPARE(viewers.size(), 1);
        // The type is stored as " 7" with a leading blank and must still open report 7.
        QCOMPARE(viewers.first()->report()->fileName(), QStringLiteral("PatientDischargeNoticeStatus.RPT"));
        chart->Unload();
    }
};

QTEST_MAIN(tst_ChartReports)
#include "tst_chartreports.moc"
