// The station's report commands and their dialogs: what each command hands
// to its template, what it prepares first, what a cancelled dialog or a
// missing right stops, and the rows each report prints.

#include "tst_stationreports_support.h"

#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/Registrations.h"
#include "mainwindow/StationReports.h"
#include "mainwindow/frmLocation.h"
#include "mainwindow/frmReport.h"
#include "mainwindow/frmReportDate.h"
#include "mainwindow/frmStockMonitoring.h"
#include "reports/modReports.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace reportcommands;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// The fixed calendar of the tests. Texts such as "December 14, 2026" and "Totals (14 days)" in the
// data rows are worked out from these two days, so moving either one means changing those literals
// and the dated fixture rows as well.
const QDate Today(2026, 12, 14);
const QDate First(2026, 12, 1);

// A date as the dialogs hand it on.
QString dialogText(const QDate &d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// Counts over the admin connection, so what a command wrote is read apart from the application's
// own session. The table name is joined into the SQL as it stands and therefore has to be a
// literal from the test rows.
int rowsOf(const QString &table)
{
    return TestDatabase::admin().Open(QStringLiteral("SELECT count(*) AS n FROM ") + table).Fields(QStringLiteral("n")).toInt();
}

} // namespace

// The slots share one database and the application's globals: report dates, chosen location,
// rights and client code. Qt Test runs them in the order they are declared, so a slot that changes
// a right, a database function or a client setting puts it back itself, and cleanup() handles the
// viewers and the current report. m_tmp holds the PDFs and the exported workbook and is deleted
// along with the object.
class tst_StationReports : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private Q_SLOTS:
    // Runs once before the first slot, and again in each child process that
    // reportDatesKeepTheirPeriod() starts. The order matters: the database has to exist before its
    // clock can be pinned, and the clock has to be pinned before the application asks for the
    // server's date.
    void initTestCase()
    {
        TestDatabase::setUp();
        // The time is pinned in the server and not in this process, because the dialogs and
        // reports go by the server's day. GetServerDate() is called for its effect, its result
        // being dropped, so it has to follow the pin.
        TestDatabase::pinServerTime(QDateTime(Today, QTime(16, 9)));
        modGlobals::GetServerDate();
        // The blanks around name and address are deliberate. The audit and monthly reports are
        // expected to get them untouched, while diet list, discharges and drug consumption get
        // them trimmed; without the padding the rows could not tell the two apart.
        modSettings::HospitalName = QStringLiteral("  ST. AGNES MEDICAL CENTER ");
        modSettings::HospitalAddress = QStringLiteral(" 1 Rizal Avenue, Marikina City ");
        modSettings::IsShowAmount = true;
        core::StationCode = QStringLiteral("DRA");
        // 18 opens the detailed income reports and 21 the summary, as incomeRights() shows by
        // leaving out one at a time. Both are granted here so that the income rows of the other
        // tests get past the check.
        signOnWithRights(QStringLiteral("|18|21"));
        mainwindow::RegisterStationReportWindows();
        components::DrugList = std::make_unique<components::clsListDrugs>();
        // A-2 has an open final notice, which makes it the one patient on the day's discharge
        // list; the notice status report shows the same row as FINAL.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks)"
            " VALUES ('A-2', 'F', '2026-12-14 09:00', 'N01', 'FINAL NOTICE SENT')"));
        // A cleared notice keeps its status; the report says it is cleared.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, cleardate,"
            " clearedby) VALUES ('A-1', 'P', '2026-12-13 08:00', 'N01', 'ALL DEPARTMENTS DONE', '2026-12-13 10:00', 'N01')"));
    }

    // Runs after each slot and after each data row, also when a check has failed. The next row
    // counts on it: commandsPrintTheirReports() expects exactly one viewer, and
    // cancelledDialogsEndTheCommand() expects no current report.
    void cleanup()
    {
        closeViewers();
        modGlobals::CurrentReport.reset();
        modSettings::ClientCode.clear();
    }

    // Follows the range dialog through refusal, acceptance and cancelling. The chosen dates travel
    // to the commands as text in core::ReportDateFrom and core::ReportDateTo, and two empty
    // strings stand for a cancelled dialog.
    void rangeDialogStartsTodayAndRefusesReversedDates()
    {
        frmReport d;
        d.setWindowTitle(QStringLiteral("Enter Report Date for Audit Report"));
        d.show();
        QCOMPARE(d.dtpFrom->date(), Today);
        QCOMPARE(d.dtpTo->date(), Today);
        d.dtpTo->setDate(Today.addDays(3));
        QCOMPARE(d.dtpTo->date(), Today);  // no day after the server's today

        MessageRecorder messages;
        // From 14 December to 13 December is reversed. The dialog has to stay open for a
        // correction and leave both globals empty, or a command could run on a range that was
        // refused.
        d.dtpFrom->setDate(Today);
        d.dtpTo->setDate(Today.addDays(-1));
        d.cmdOption[0]->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Invalid dates.")});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QVERIFY(d.isVisible());
        QVERIFY(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());

        // From is moved back to the 13th as well, so both ends are the same day. An equal pair is
        // a valid range of one day; only a start after the end is refused.
        d.dtpFrom->setDate(Today.addDays(-1));
        d.cmdOption[0]->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(core::ReportDateFrom, QStringLiteral("12/13/2026"));
        QCOMPARE(core::ReportDateTo, QStringLiteral("12/13/2026"));

        frmReport again;
        // Checked before show(), so it is the constructor that clears the globals. The 12/13/2026
        // accepted just above would otherwise still be there for a command whose dialog is then
        // closed.
        QVERIFY(core::ReportDateFrom.isEmpty());  // a new dialog forgets the last choice
        again.show();
        again.cmdOption[1]->click();
        QVERIFY(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
    }

    // The mode picks how much of the date is displayed. Mode 0 stands for the values without a
    // form of their own, which fall back to the full date.
    void singleDateDialog_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("format");
        QTest::newRow("month") << 1 << "MM/yyyy";
        QTest::newRow("year") << 2 << "yyyy";
        QTest::newRow("year-month") << 3 << "yyyy-MM";
        QTest::newRow("other") << 0 << "MM/dd/yyyy";
    }
    void singleDateDialog()
    {
        QFETCH(int, mode);
        QFETCH(QString, format);
        // setMode is static: it belongs to the class, has to be written before the dialog is
        // built, and keeps its value for later dialogs until somebody writes it again.
        frmReportDate::setMode = mode;
        {
            // The dialog lives in its own block, so the checks after it also show that the choice
            // outlives the dialog.
            frmReportDate d;
            d.show();
            QCOMPARE(d.dtpDate->displayFormat(), format);
            QCOMPARE(d.dtpDate->date(), Today);
            d.cmdOption[0]->click();
        }
        // The whole date comes back, also when only month and year are shown.
        QCOMPARE(core::ReportDateFrom, dialogText(Today));
        // A single date fills both ends of the range, so code that reads either global finds the
        // same day.
        QCOMPARE(core::ReportDateTo, dialogText(Today));
        frmReportDate d;
        d.show();
        // The globals still held today's date from the first dialog; after cancelling they have to
        // be empty, or the old date would pass for a new choice.
        d.cmdOption[1]->click();
        QVERIFY(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
    }

    // Uses a fresh dialog for each ending: confirmed with nothing chosen, confirmed with a choice,
    // and cancelled. LoadLocations() is called by the caller before show(); the list is not
    // expected to fill itself.
    void locationDialogListsTheNurseryRevenuesLocations()
    {
        frmLocation d;
        d.LoadLocations();
        QStringList names;
        for (int i = 0; i < d.cboLocation->count(); ++i)
            names << d.cboLocation->itemText(i);
        // Active nursery revenues with a location, in revenue order; CS is inactive, MS has none.
        QCOMPARE(names, (QStringList{QStringLiteral("NICU SUPPLY ROOM"), QStringLiteral("NICU MEDICINE CABINET"),
                                     QStringLiteral("PHARMACY")}));
        d.show();
        // The buttons are numbered the other way round from the date dialogs: here index 1
        // confirms and index 0 cancels, whereas cmdOption[0] confirms there. Confirming without a
        // choice gives an empty ID, just as cancelling does.
        d.cmdCommand[1]->click();  // nothing chosen
        QCOMPARE(core::SelectedLocationID, QString());

        frmLocation pick;
        pick.LoadLocations();
        pick.show();
        // Index 1 is the second name in the list checked above. Its ID, DRAVM, is the one the
        // inventory row of commandsPrintTheirReports() expects as the last value of its report.
        pick.cboLocation->setCurrentIndex(1);
        pick.cmdCommand[1]->click();
        QCOMPARE(core::SelectedLocationID, QStringLiteral("DRAVM"));
        QCOMPARE(core::SelectedLocationName, QStringLiteral("NICU MEDICINE CABINET"));

        frmLocation cancel;
        cancel.LoadLocations();
        cancel.show();
        // An entry is selected before cancelling, so the empty result comes from the cancel button
        // and not from an empty selection.
        cancel.cboLocation->setCurrentIndex(0);
        cancel.cmdCommand[0]->click();
        QVERIFY(core::SelectedLocationID.isEmpty() && core::SelectedLocationName.isEmpty());
    }

    // Every command: its template, values, caption and group tree, and the rows its PDF shows.
    void commandsPrintTheirReports_data()
    {
        // In each row, values lists the template's parameters in the order they are handed over,
        // printed holds fragments that must occur somewhere in the PDF's text, and dialogs names
        // the windows in the order they must appear. An empty dialogs list means that the command
        // must ask nothing.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("dialogs");
        const QString from = dialogText(First), to = dialogText(Today);
        const QString name = QStringLiteral("  ST. AGNES MEDICAL CENTER "), address = QStringLiteral(" 1 Rizal Avenue, Marikina City ");
        const QString trimmedName = QStringLiteral("ST. AGNES MEDICAL CENTER"), trimmedAddress = QStringLiteral("1 Rizal Avenue, Marikina City");
        const QStringList range{QStringLiteral("frmReport")};
        // Audit and monthly take the padded name and address and leave the viewer's caption empty.
        // They also differ in order: the range comes first here and last in the monthly report.
        QTest::newRow("audit") << "mnuAudit" << "Audit_report.RPT"
            << QVariantList{from, to, name, address, "ICU AUDIT REPORT"} << "" << false
            << QStringList{"ICU AUDIT REPORT", "December 01, 2026 to December 14, 2026", "R-1", "DELA PAZ, BABY BOY LUNA",
                           "COMPLETE BLOOD COUNT", "PROCESSED", "PENDING", "Total: 3 entries", "Page 1 of 1"} << range;
        QTest::newRow("monthly") << "mnuMonthly" << "Monthly_Report.RPT"
            << QVariantList{name, address, "MONTHLY NURSERY REPORT", from, to} << "" << true
            << QStringList{"MONTHLY NURSERY REPORT", "NICU", "NURSERY", "PRETERM, 34 WEEKS", "Total admissions: 2"} << range;
        QTest::newRow("diet") << "mnuDiet" << "Diet_List.Rpt"
            << QVariantList{"DRA", trimmedName, trimmedAddress, "NEONATAL ICU - Diet List"} << "Diet List" << false
            << QStringList{"NEONATAL ICU - Diet List", "BREAST MILK ON DEMAND", "NO DIET ORDER", "NICU-1", "Total patients: 2"}
            << QStringList{};
        // The two amounts add up to the total the other income rows look for: 350.00 + 300.00 =
        // 650.00. Detailed, summary and both TARK reports thus have to agree on the same charges
        // for the same range.
        QTest::newRow("income detailed") << "mnuDetailed" << "Nurse_Station_Income_Detailed.RPT"
            << QVariantList{from, to, "DRA", true} << "Income Report (Detailed)" << false
            << QStringList{"INCOME REPORT (DETAILED)", "LABORATORY (LB)", "350.00", "300.00", "650.00"} << range;
        QTest::newRow("income summary") << "mnuSummary" << "Nurse_Station_Income_Summary.RPT"
            << QVariantList{from, to, "DRA", true} << "Income Report (Summary)" << false
            << QStringList{"INCOME REPORT (SUMMARY)", "LABORATORY", "650.00"} << range;
        // The old format opens the same template with the same values as mnuDetailed, so one short
        // fragment is enough here.
        QTest::newRow("old detailed") << "mnuOldIncomeFormatDetailed" << "Nurse_Station_Income_Detailed.RPT"
            << QVariantList{from, to, "DRA", true} << "Income Report (Detailed)" << false
            << QStringList{"650.00"} << range;
        // The TARK templates take three values; the true that ends the rows above has no place in
        // them.
        QTest::newRow("new detailed") << "TARKIncomeFormatDetailed" << "ProcedureCountTARK.rpt"
            << QVariantList{from, to, "DRA"} << "Income Report (Detailed)" << false
            << QStringList{"PROCEDURE COUNT", "COMPLETE BLOOD COUNT", "650.00"} << range;
        QTest::newRow("new summary") << "TARKIncomeSummary" << "IncomeReportTARK.rpt"
            << QVariantList{from, to, "DRA"} << "Income Report (Summary)" << false
            << QStringList{"INCOME REPORT (SUMMARY)", "December 10, 2026", "December 11, 2026", "650.00"} << range;
        // The value is a revenue code, DRAV, and not the station code DRA that most station
        // reports are given.
        QTest::newRow("price list") << "mnuPriceList" << "ListProcedures.RPT"
            << QVariantList{"DRAV"} << "List of Procedures and Supplies" << false
            << QStringList{"LIST OF PROCEDURES AND SUPPLIES", "COMPLETE BLOOD COUNT", "350.00"} << QStringList{};
        QTest::newRow("discharges") << "mnuDischarge" << "NurseDischargeReport.rpt"
            << QVariantList{"NEONATAL ICU", trimmedName, trimmedAddress} << "Discharged List" << false
            << QStringList{"DISCHARGES FOR THE DAY", "NEONATAL ICU - December 14, 2026", "FINAL NOTICE", "DELA PAZ, MARIA LUNA"}
            << QStringList{};
        // The dialog returns a whole day, 12/14/2026, but the template gets only its month,
        // 2026-12. The lines run from the first of the month to the server's day, which makes 14
        // days and not 31.
        QTest::newRow("census") << "mnuCensus" << "CensusByStation_KEV.rpt"
            << QVariantList{"2026-12"} << "Census Report by Station" << false
            << QStringList{"CENSUS REPORT BY STATION", "December 2026", "12/09/2026", "12/14/2026", "Totals (14 days)"}
            << QStringList{QStringLiteral("frmReportDate")};
        QTest::newRow("occupancy") << "mnuOccupancyReport" << "OccupancyReport.RPT"
            << QVariantList{"DRA", "2026-12"} << "ROOM OCCUPANCY REPORT" << true
            << QStringList{"ROOM OCCUPANCY REPORT", "December 2026", "NICU-1", "NUR-1", "PRV-1"}
            << QStringList{QStringLiteral("frmReportDate")};
        QTest::newRow("lab receiving") << "mnuLabResultReceivingReport" << "LabResultReceivingReport.rpt"
            << QVariantList{from, to, "DRA"} << "Laboratory Result Receiving Report" << false
            << QStringList{"LABORATORY RESULT RECEIVING REPORT", "HEMOGLOBIN", "Total: 1 results"} << range;
        // One row checks both notices from initTestCase(): A-2 prints as FINAL, while A-1, still
        // stored as P, prints as CLEARED because it has a clearing date.
        QTest::newRow("notice status") << "mnuDischargeNoticeStatus" << "PatientDischargeNoticeStatus.RPT"
            << QVariantList{"DRA"} << "Patient Discharge Notice Status" << false
            << QStringList{"PATIENT DISCHARGE NOTICE STATUS", "FINAL", "FINAL NOTICE SENT", "CLEARED", "ALL DEPARTMENTS DONE"}
            << QStringList{};
        // The range goes in as one text, 12/01/2026-12/14/2026, between the location's name and
        // its ID. The location is asked before the dates, and cancelling at either step is covered
        // by the tests further down.
        QTest::newRow("inventory") << "mnuInventoryMonitoring" << "rptMonitor.rpt"
            << QVariantList{"NICU MEDICINE CABINET", from + "-" + to, "DRAVM"} << "Inventory Monitoring" << false
            << QStringList{"INVENTORY MONITORING", "AMPICILLIN 250MG VIAL"}
            << QStringList{QStringLiteral("frmLocation"), QStringLiteral("frmReport")};
        // AMPI250 is never typed: the answerer searches for "AMPICILLIN 2" in the drug list, and
        // the code comes back from the entry found there.
        QTest::newRow("drug consumption") << "mnuDrugConsumption" << "DrugConsumptionReport.rpt"
            << QVariantList{trimmedName, trimmedAddress, "AMPI250", from, to} << "Drug Consumption Report" << false
            << QStringList{"DRUG CONSUMPTION REPORT", "AMPICILLIN 250MG VIAL", "DELA PAZ, BABY BOY LUNA", "DELA PAZ, MARIA LUNA", "720.00"}
            << QStringList{QStringLiteral("frmListDrugs"), QStringLiteral("frmReport")};
    }
    // Runs the command through core::OpenWindow(), as the menu would, then checks the dialogs, the
    // viewer, the parameters and finally the printed text. The cheap checks come first, so a wrong
    // parameter is reported as such and not as a missing word in the PDF.
    void commandsPrintTheirReports()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, dialogs);
        // Recorder and answerer have to exist before the command starts, because it does not
        // return until its message boxes and dialogs are dealt with.
        MessageRecorder messages;
        DialogAnswerer answers;
        answers.from = First;
        answers.to = Today;
        answers.location = QStringLiteral("NICU MEDICINE CABINET");
        answers.drugSearch = QStringLiteral("AMPICILLIN 2");
        QVERIFY(core::OpenWindow(command));
        QVERIFY2(messages.texts().isEmpty(), qPrintable(messages.texts().join(QLatin1Char('|'))));
        // Compares the whole list, so an extra dialog, a missing one or a changed order fails the
        // row.
        QCOMPARE(answers.shown, dialogs);
        const QList<frmReportViewer *> viewers = openViewers();
        QCOMPARE(viewers.size(), 1);
        frmReportViewer *v = viewers.first();
        QCOMPARE(v->windowTitle(), caption);
        QCOMPARE(v->ShowGroupTree, groupTree);
        QCOMPARE(v->report()->fileName(), file);
        // Sizes are compared before the loop, since the loop indexes both lists by the expected
        // count.
        QVariantList got = valuesOf(*v->report());
        // The template's own types: compare as the values were handed.
        QCOMPARE(got.size(), values.size());
        // A date parameter comes back as a QDate although it was handed over as text, so it is
        // turned into the dialogs' form again: 1 December 2026 becomes 12/01/2026. Everything else
        // is compared as text, which lets a bool true match as "true".
        for (int i = 0; i < values.size(); ++i) {
            if (values[i].typeId() == QMetaType::QString && got[i].typeId() == QMetaType::QDate)
                QCOMPARE(dialogText(got[i].toDate()), values[i].toString());
            else
                QCOMPARE(got[i].toString(), values[i].toString());
        }
        const QString text = pdfTextOf(*v->report(), m_tmp.path(), command);
        for (const QString &expected : printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    // A cancelled dialog ends the command: nothing is prepared and no report opens.
    void cancelledDialogsEndTheCommand_data()
    {
        // workTable names the table the command fills before printing; it is empty for the
        // commands where no such table is checked.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("workTable");
        QTest::newRow("census") << "mnuCensus" << "patient_data.tbadmcensusbystation";
        QTest::newRow("occupancy") << "mnuOccupancyReport" << "station.tbnurseroomoccupancy";
        QTest::newRow("inventory location") << "mnuInventoryMonitoring" << "station.tbnurseinventorymonitor";
        QTest::newRow("drug list") << "mnuDrugConsumption" << "";
        QTest::newRow("audit") << "mnuAudit" << "";
        QTest::newRow("monthly") << "mnuMonthly" << "";
        QTest::newRow("income") << "mnuDetailed" << "";
        QTest::newRow("lab receiving") << "mnuLabResultReceivingReport" << "";
    }
    void cancelledDialogsEndTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(QString, workTable);
        // The table is emptied first. Rows left by an earlier report would otherwise make the
        // final count useless as proof that this command wrote nothing.
        if (!workTable.isEmpty())
            TestDatabase::admin().Execute(QStringLiteral("DELETE FROM ") + workTable);
        MessageRecorder messages;
        DialogAnswerer answers;
        // No location and no drug are supplied either, so commands with two dialogs are tested for
        // stopping early. inventoryMonitoringAlsoStopsOnAClosedRange() supplies the location and
        // cancels at the second step.
        answers.cancelDates = true;
        QVERIFY(core::OpenWindow(command));
        // Without this check a command that did nothing at all would pass, because the remaining
        // checks all look for absence.
        QVERIFY(!answers.shown.isEmpty());
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(openViewers().isEmpty());
        QVERIFY(!modGlobals::CurrentReport);
        if (!workTable.isEmpty())
            QCOMPARE(rowsOf(workTable), 0);
    }

    // The location is already chosen when the range is cancelled. The work table has to be still
    // empty at that point, which shows that the preparation waits for both dialogs.
    void inventoryMonitoringAlsoStopsOnAClosedRange()
    {
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurseinventorymonitor"));
        DialogAnswerer answers;
        answers.location = QStringLiteral("NICU MEDICINE CABINET");
        answers.cancelDates = true;
        QVERIFY(core::OpenWindow(QStringLiteral("mnuInventoryMonitoring")));
        QCOMPARE(answers.shown, (QStringList{QStringLiteral("frmLocation"), QStringLiteral("frmReport")}));
        QVERIFY(openViewers().isEmpty());
        QCOMPARE(rowsOf(QStringLiteral("station.tbnurseinventorymonitor")), 0);
    }

    // Each row grants the other income right and leaves out the one its command needs, so holding
    // some right is not enough.
    void incomeRights_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<QString>("message");
        const QString detailed = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
        const QString summary = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");
        QTest::newRow("detailed") << "mnuDetailed" << "|21" << detailed;
        QTest::newRow("old detailed") << "mnuOldIncomeFormatDetailed" << "|21" << detailed;
        QTest::newRow("new detailed") << "TARKIncomeFormatDetailed" << "|21" << detailed;
        QTest::newRow("new summary asks the detailed right") << "TARKIncomeSummary" << "|21" << detailed;
        QTest::newRow("summary") << "mnuSummary" << "|18" << summary;
        // 210 begins with the digits 21, so a plain search for "|21" in "|18|210" would find a
        // match and open the report. The refusal expected here shows that the numbers are compared
        // whole.
        QTest::newRow("old summary") << "mnuOldIncomeSummary" << "|18|210" << summary;
    }
    void incomeRights()
    {
        QFETCH(QString, command);
        QFETCH(QString, rights);
        QFETCH(QString, message);
        signOnWithRights(rights);
        MessageRecorder messages;
        DialogAnswerer answers;
        answers.from = First;
        answers.to = Today;
        // The result is not checked; the refusal is judged by its message, the missing dialogs and
        // the missing viewer.
        core::OpenWindow(command);
        // The full rights come back before the first check. A failing QCOMPARE leaves the function
        // at once, and the slots after this one would then run without the right.
        signOnWithRights(QStringLiteral("|18|21"));
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(answers.shown, QStringList());  // refused before any dialog
        QVERIFY(openViewers().isEmpty());
    }

    // Three runs, each with its own recorder and answerer: the export accepted, the export
    // declined, and a client that is not asked. The blocks end the helpers of one run before the
    // next begins, so messages are counted for each run alone.
    void incomeExportAtGAW()
    {
        modSettings::ClientCode = QStringLiteral("GAW");
        core::IsClientGAW = true;
        const QString path = m_tmp.filePath(QStringLiteral("income.xlsx"));
        {
            MessageRecorder messages;
            messages.answer(core::vbYes);
            DialogAnswerer answers;
            answers.from = First;
            answers.to = Today;
            answers.saveAs = path;
            core::OpenWindow(QStringLiteral("mnuDetailed"));
            // QFileInfo gives size 0 for a missing file too, so this one check covers both an
            // export that was never written and an empty one.
            QVERIFY(QFileInfo(path).size() > 0);
            QCOMPARE(messages.last().text, QStringLiteral("Successfully exported report: Nursery Station Income Detailed - ")
                                               + dialogText(First) + QStringLiteral(" - ") + dialogText(Today));
            // The export takes the place of the preview: after a yes there is neither a viewer nor
            // a report held as current.
            QVERIFY(openViewers().isEmpty());
            QVERIFY(!modGlobals::CurrentReport);
        }
        {
            MessageRecorder messages;
            messages.answer(core::vbNo);
            DialogAnswerer answers;
            answers.from = First;
            answers.to = Today;
            core::OpenWindow(QStringLiteral("mnuSummary"));
            // The question is the only message: with a no, nothing is exported or announced and
            // the command goes on to its usual viewer.
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().title, QStringLiteral("Export report?"));
            QCOMPARE(openViewers().size(), 1);
            QCOMPARE(openViewers().constFirst()->windowTitle(), QStringLiteral("Income Report (Summary)"));
        }
        // The next run expects exactly one viewer again, so the one from the declined export has
        // to go first.
        closeViewers();
        // Elsewhere nothing is asked.
        modSettings::ClientCode = QStringLiteral("GAWX");
        // The code GAWX merely starts with GAW, so a comparison by prefix would still ask. The
        // flag is put back here by hand because cleanup() clears the client code alone.
        core::IsClientGAW = false;
        MessageRecorder messages;
        DialogAnswerer answers;
        answers.from = First;
        answers.to = Today;
        core::OpenWindow(QStringLiteral("mnuDetailed"));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(openViewers().size(), 1);
    }

    // The print table is emptied so that the single row found was written by this command. A-1 has
    // a notice as well, but not a final one, and must not be listed.
    void dischargesArePreparedForTheServerDate()
    {
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargelistprint"));
        core::OpenWindow(QStringLiteral("mnuDischarge"));
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT listdate, idnum, status, stationid FROM station.tbnursedischargelistprint ORDER BY idnum"));
        QCOMPARE(rs.RecordCount(), 1);
        // Today is the pinned server day, so a list dated by this machine's clock would fail here.
        QCOMPARE(rs.Fields(QStringLiteral("listdate")).toDateTime().date(), Today);
        QCOMPARE(rs.text(QStringLiteral("idnum")).trimmed(), QStringLiteral("A-2"));
        QCOMPARE(rs.text(QStringLiteral("status")), QStringLiteral("FINAL NOTICE"));
        QCOMPARE(rs.text(QStringLiteral("stationid")).trimmed(), QStringLiteral("DRA"));
    }

    void workTablesBelongToTheirWorkstation()
    {
        // Another workstation's census lines are neither replaced nor printed.
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO patient_data.tbadmcensusbystation (hostname, stationid, censusdate, previous, admitted, discharged, remaining)"
            " VALUES ('OTHER-WS', 'DRA', '2026-12-03', 90, 91, 92, 89)"));
        // The foreign line is consistent in itself, 90 + 91 - 92 = 89, so it is not its figures
        // that keep it out of the report. With no dates set, the answerer accepts the day the
        // dialog opens with, which falls in the same month as that line.
        MessageRecorder messages;
        DialogAnswerer answers;
        core::OpenWindow(QStringLiteral("mnuCensus"));
        QCOMPARE(openViewers().size(), 1);
        const QString text = pdfTextOf(*openViewers().constFirst()->report(), m_tmp.path(), QStringLiteral("census-host"));
        // Searches the whole text, so 91 must not turn up in a figure of this workstation's own
        // census either. The count afterwards covers the other half: the line has to be still in
        // the table.
        QVERIFY(!text.contains(QStringLiteral("91")));
        QCOMPARE(TestDatabase::admin().Open(QStringLiteral(
                     "SELECT count(*) AS n FROM patient_data.tbadmcensusbystation WHERE hostname = 'OTHER-WS'"))
                     .Fields(QStringLiteral("n")).toInt(), 1);
    }

    // The first click has no revenue selected and has to leave the dialog open with a message; the
    // second has one and closes it. This report is shown modally, so it is taken from the answerer
    // and not from openViewers().
    void stockMonitoringAsksForARevenue()
    {
        frmStockMonitoring d;
        d.show();
        MessageRecorder messages;
        d.cmdBtn[0]->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Please select revenue to view stock monitoring.")});
        QVERIFY(d.isVisible());

        // The first option stands for revenue FM, which is the one value the template receives.
        d.optLocations[0]->setChecked(true);
        DialogAnswerer answers;
        d.cmdBtn[0]->click();
        QVERIFY(!d.isVisible());
        QVERIFY(answers.modalReport);
        QCOMPARE(answers.modalCaption, QStringLiteral("Stocks Monitoring"));
        QCOMPARE(answers.modalReport->fileName(), QStringLiteral("StockMonitoring.RPT"));
        QCOMPARE(valuesOf(*answers.modalReport), QVariantList{QStringLiteral("FM")});
        const QString text = pdfTextOf(*answers.modalReport, m_tmp.path(), QStringLiteral("stocks"));
        QVERIFY2(text.contains(QStringLiteral("AMPICILLIN 250MG VIAL")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("24")), qPrintable(text));  // 20 in, 4 and 2 out, 10 in
        QVERIFY(!text.contains(QStringLiteral("FEEDING TUBE")));  // a supply, not a medicine
    }

    // Renaming the function makes the server itself refuse the call, so the error travels the same
    // way a real failure would. The answerer accepts the date, without which the command would end
    // before reaching its preparation.
    void failingPreparationIsReported()
    {
        TestDatabase::admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_save_roomoccupancy(text) RENAME TO sp_save_roomoccupancy_away"));
        MessageRecorder messages;
        DialogAnswerer answers;
        core::OpenWindow(QStringLiteral("mnuOccupancyReport"));
        // Renamed back before any check, because a failing check returns at once and would leave
        // every later occupancy report without its function.
        TestDatabase::admin().Execute(QStringLiteral("ALTER FUNCTION station.sp_save_roomoccupancy_away(text) RENAME TO sp_save_roomoccupancy"));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("sp_save_roomoccupancy")));
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QVERIFY(openViewers().isEmpty());
    }

    // Report dates under the workstation's regional settings and the
    // server's DateStyle. A process reads its regional settings once, so each
    // row runs again in a child process with the row's locale and DateStyle
    // and that process checks the reports.
    void reportDatesKeepTheirPeriod_data()
    {
        // Four locales by two orders give eight rows, with tags such as "en_GB DMY". The parent
        // passes the tag on the child's command line, so the two must be built alike.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dateStyle");
        for (const char *locale : {"C", "en_US", "en_GB", "fil_PH"})
            for (const char *order : {"DMY", "MDY"})
                QTest::addRow("%s %s", locale, order) << QString::fromLatin1(locale) << QString::fromLatin1(order);
    }
    void reportDatesKeepTheirPeriod()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dateStyle);
        // The variable tells parent and child apart. Without it each child would start another
        // child and no process would ever reach the checks.
        if (!qEnvironmentVariableIsSet("NURSE_REPORT_DATES_CHILD")) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("NURSE_REPORT_DATES_CHILD"), QStringLiteral("1"));
            // LC_ALL overrides the other locale variables, and LANG and LANGUAGE are removed so
            // that they cannot add a second opinion. en_GB becomes en_GB.UTF-8, while C has no
            // such suffix and stays as it is.
            env.insert(QStringLiteral("LC_ALL"), locale == QLatin1String("C") ? locale : locale + QStringLiteral(".UTF-8"));
            env.remove(QStringLiteral("LANG"));
            env.remove(QStringLiteral("LANGUAGE"));
            // The server's order of day and month for every session of the child.
            env.insert(QStringLiteral("PGOPTIONS"), QStringLiteral("-c DateStyle=ISO,") + dateStyle);
            // Gives the child a name of its own, tst_dates when none is set, since the parent is
            // still running with its own database set up.
            env.insert(QStringLiteral("NURSE_TEST_NAME"),
                       qEnvironmentVariable("NURSE_TEST_NAME", QStringLiteral("tst")) + QStringLiteral("_dates"));
            QProcess child;
            child.setProcessEnvironment(env);
            // Puts the child's error output into the same text, so a failure in the parent shows
            // everything the child had to say.
            child.setProcessChannelMode(QProcess::MergedChannels);
            // Qt Test accepts function:tag as an argument and runs that one row, together with
            // initTestCase() and cleanup().
            child.start(QCoreApplication::applicationFilePath(),
                        {QStringLiteral("reportDatesKeepTheirPeriod:") + QString::fromLatin1(QTest::currentDataTag())});
            // Four minutes, which stays below Qt Test's usual limit of five for one function, so a
            // hanging child fails here with a message and does not abort the whole program.
            QVERIFY(child.waitForFinished(240000));
            const QString out = QString::fromUtf8(child.readAll());
            QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out));
            // Exit code 0 says only that nothing failed; a skipped row would return it too. The
            // PASS line proves that this very row ran, and its spacing has to match Qt Test's
            // output exactly.
            QVERIFY2(out.contains(QStringLiteral("PASS   : tst_StationReports::reportDatesKeepTheirPeriod(%1)")
                                      .arg(QString::fromLatin1(QTest::currentDataTag()))),
                     qPrintable(out));
            return;
        }

        // The child: the row's locale is the workstation's, the row's
        // DateStyle the server's.
        QCOMPARE(QLocale::system().name(), locale);
        // Asked through the application's connection and not the admin one, because it is the
        // application's session whose date order matters. The server answers in the form "ISO,
        // DMY", so the end of the text is compared.
        QVERIFY(core::Db().Open(QStringLiteral("SHOW DateStyle")).Fields(0).text().endsWith(dateStyle));
        qInfo("short date form here: %s", qPrintable(QLocale::system().dateFormat(QLocale::ShortFormat)));
        // Returns an empty list unless exactly one viewer is open, so a command that opened none
        // fails in the comparison and does not crash on first().
        auto viewerValues = [] {
            const QList<frmReportViewer *> viewers = openViewers();
            return viewers.size() == 1 ? valuesOf(*viewers.first()->report()) : QVariantList{};
        };
        auto viewerText = [this](const QString &name) {
            const QList<frmReportViewer *> viewers = openViewers();
            return viewers.size() == 1 ? pdfTextOf(*viewers.first()->report(), m_tmp.path(), name) : QString();
        };
        auto day = [](const QString &sql) {
            return TestDatabase::admin().Open(sql).Fields(0).toDateTime().date();
        };
        // The checks below take the smallest and largest date of whole tables, so rows from any
        // other run have to go first.
        for (const char *table : {"station.tbnurseroomoccupancy", "patient_data.tbadmcensusbystation",
                                  "station.tbnurseinventorymonitor"})
            TestDatabase::admin().Execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
        MessageRecorder messages;

        // The occupancy report of 5 December 2026 fills December 2026.
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 5), QTime(9, 0)));
        {
            DialogAnswerer answers;
            QVERIFY(core::OpenWindow(QStringLiteral("mnuOccupancyReport")));
        }
        // The fifth is chosen because 12/05/2026 is a valid date in either order. Read day first
        // it would be 12 May, and the report would quietly fill the wrong month without any error.
        QCOMPARE(core::ReportDateFrom, QStringLiteral("12/05/2026"));
        QCOMPARE(viewerValues(), (QVariantList{QStringLiteral("DRA"), QStringLiteral("2026-12")}));
        // Smallest and largest month being equal shows that all rows prepared belong to December,
        // not just one of them.
        QCOMPARE(day(QStringLiteral("SELECT min(reportmonth) FROM station.tbnurseroomoccupancy")), QDate(2026, 12, 1));
        QCOMPARE(day(QStringLiteral("SELECT max(reportmonth) FROM station.tbnurseroomoccupancy")), QDate(2026, 12, 1));
        QVERIFY(viewerText(QStringLiteral("occupancy")).contains(QStringLiteral("for the month of December 2026")));
        closeViewers();

        // The census of 14 December 2030 is for 2030.
        TestDatabase::pinServerTime(QDateTime(QDate(2030, 12, 14), QTime(9, 0)));
        {
            DialogAnswerer answers;
            QVERIFY(core::OpenWindow(QStringLiteral("mnuCensus")));
        }
        // The year 2030 tests the century: in a short date form with two digits, 30 can be read
        // back as 1930. The text handed on therefore has to carry all four digits.
        QCOMPARE(core::ReportDateFrom, QStringLiteral("12/14/2030"));
        QCOMPARE(viewerValues(), QVariantList{QStringLiteral("2030-12")});
        QCOMPARE(day(QStringLiteral("SELECT min(censusdate) FROM patient_data.tbadmcensusbystation")), QDate(2030, 12, 1));
        QCOMPARE(day(QStringLiteral("SELECT max(censusdate) FROM patient_data.tbadmcensusbystation")), QDate(2030, 12, 14));
        const QString census = viewerText(QStringLiteral("census"));
        QVERIFY2(census.contains(QStringLiteral("December 2030")) && census.contains(QStringLiteral("12/14/2030")),
                 qPrintable(census));
        closeViewers();

        // The inventory monitoring of 1 to 14 December 2026.
        TestDatabase::pinServerTime(QDateTime(Today, QTime(9, 0)));
        // The clock was in 2030 for the census, so the application's server date is fetched again
        // after the pin, in the same order as in initTestCase().
        modGlobals::GetServerDate();
        {
            DialogAnswerer answers;
            answers.from = First;
            answers.to = Today;
            answers.location = QStringLiteral("NICU MEDICINE CABINET");
            QVERIFY(core::OpenWindow(QStringLiteral("mnuInventoryMonitoring")));
        }
        const QVariantList inventory = viewerValues();
        // value(1) gives an empty value when the list is too short, so a missing viewer ends in a
        // failed comparison and not in an index error.
        QCOMPARE(inventory.value(1).toString(), QStringLiteral("12/01/2026-12/14/2026"));
        // The first of December is the telling end of the range: 12/01/2026 read day first is 12
        // January. The end, 12/14/2026, has no second reading, as there is no month 14.
        QCOMPARE(day(QStringLiteral("SELECT min(datefrom) FROM station.tbnurseinventorymonitor")), First);
        QCOMPARE(day(QStringLiteral("SELECT max(dateto) FROM station.tbnurseinventorymonitor")), Today);
        QVERIFY(viewerText(QStringLiteral("inventory")).contains(QStringLiteral("12/01/2026-12/14/2026")));
        // One recorder covers all three commands, so a message from any of them fails the row
        // here.
        QCOMPARE(messages.texts(), QStringList());
    }

    void formatsDialogDates_data()
    {
        // The letters count in either case: mm is the month, as MM is, and not the minutes it
        // would mean in a Qt format. The formats can therefore not be handed to QDate::toString()
        // unchanged.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        QTest::newRow("census") << "YYYY/mm/dd" << "2026/12/04";
        QTest::newRow("month") << "YYYY-mm" << "2026-12";
        // The month leads in this format, so the result is the same text that went in.
        QTest::newRow("day first") << "MM/DD/YYYY" << "12/04/2026";
    }
    void formatsDialogDates()
    {
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // The input is always month first, as dialogText() writes it: 12/04/2026 is 4 December.
        // Were it read as 12 April, the first two rows would give 2026/04/12 and 2026-04.
        QCOMPARE(StationReports::FormatDialogDate(QStringLiteral("12/04/2026"), format), expected);
        // An empty text is what a cancelled dialog leaves behind; it has to stay empty in every
        // format and not turn into some default date.
        QCOMPARE(StationReports::FormatDialogDate(QString(), format), QString());
    }
};

// Supplies main(), which creates the application object the dialogs need and reads the
// function:tag argument the child processes are started with.
QTEST_MAIN(tst_StationReports)
#include "tst_stationreports.moc"
