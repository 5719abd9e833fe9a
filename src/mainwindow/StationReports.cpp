/*
 * Turns the station's menu commands into reports on the screen. The body of a command runs inside
 * Command(); where needed it checks a user right, asks for a period, location or drug, and runs a
 * stored procedure, and then it calls Open() and Show() in that order. The dialogs hand their
 * choices over through shared values in core, such as ReportDateFrom and ReportDateTo, so these
 * are read only after Ask() has answered true. Template and procedure values go by position, so
 * reordering a list changes what the report receives.
 */
#include "mainwindow/StationReports.h"

#include "components/clsListDrugs.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "mainwindow/frmLocation.h"
#include "mainwindow/frmReport.h"
#include "mainwindow/frmReportDate.h"
#include "mainwindow/frmStockMonitoring.h"
#include "reports/Report.h"
#include "reports/modReports.h"

#include <QCoreApplication>

using core::ReportDateFrom;
using core::ReportDateTo;
using core::TrimBlanks;

namespace StationReports {

namespace {

const QString Notification = QStringLiteral("Notification");
const QString DetailedRefusal = QStringLiteral("Sorry, you don't have access right to view Detailed Income Report.");
const QString SummaryRefusal = QStringLiteral("Sorry, you don't have access right to view Summary Income Report.");

// Runs one command: any error of its dialogs, its procedure or the report
// engine is reported and ends it.
template <typename F>
void Command(F &&body)
{
    // A plain return in a body ends the command quietly, as after a cancelled dialog, while an
    // exception ends it with a message. Qt does not support exceptions passing through its event
    // handling, so none may leave a menu command.
    try {
        body();
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
}

// Shows the refusal itself, so a caller only has to return when the answer is false.
bool Allowed(const QString &right, const QString &refusal)
{
    if (modGlobals::HasUserRight(right, QString(), 0))
        return true;
    core::MsgBox(refusal, core::vbInformation, Notification);
    return false;
}

void Open(const QString &fileName, const QVariantList &values)
{
    modGlobals::OpenReport(ReportPath(fileName), values);
}

void Show(const QString &caption, bool groupTree)
{
    // Receives no file name: it shows the report that Open() has just loaded, so Open() must come
    // first.
    modGlobals::ShowReport(groupTree, caption, false, false);
}

// The income reports in their old format; at the site GAW the workbook may be
// written instead of showing the report.
void OldIncome(const QString &right, const QString &refusal, const QString &fileName, const QString &exportName,
               const QString &caption)
{
    // The right is checked before the dates are asked for, so a user without it is refused at
    // once.
    if (!Allowed(right, refusal))
        return;
    if (!frmReport::Ask(QStringLiteral("Enter Report Date for Income Report")))
        return;
    Open(fileName, {ReportDateFrom, ReportDateTo, core::StationCode, modSettings::IsShowAmount});
    // The export is tried only at that one site, and an answer of false falls through to showing
    // the report. It too is given no template name, so it depends on the Open() above.
    if (core::IsClientGAW
        && modGlobals::ExportReportToExcel(exportName + ReportDateFrom + QStringLiteral(" - ") + ReportDateTo))
        return;
    Show(caption, false);
}

} // namespace

QString ReportPath(const QString &fileName)
{
    // applicationDirPath() returns forward slashes, so a program in C:/Nursery gives
    // "C:/Nursery\Reports\Diet_List.Rpt". Windows accepts the mixed separators.
    return QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\") + fileName;
}

QString DialogDateText(const QDate &date)
{
    // The form is left to the report layer, which also reads it back in FormatDialogDate(), so
    // writing and reading stay in step.
    return reports::DateText(date);
}

// Goes through a real date instead of cutting up the text, so the wanted format may order or drop
// parts freely. "03/09/2024" gives "2024/03/09" for "YYYY/mm/dd" and "2024-03" for "YYYY-mm".
QString FormatDialogDate(const QString &dialogText, const QString &format)
{
    if (dialogText.isEmpty())
        return QString();
    // Read back as the report layer reads every date text.
    reports::ParameterDef asDate;
    asDate.type = reports::ParamType::Date;
    const QDate d = reports::ConvertParameter(asDate, dialogText).toDate();
    return legacy::FormatDate(QDateTime(d, QTime(0, 0)), format);
}

void mnuAudit_Click()
{
    Command([] {
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Audit Report")))
            return;
        // The period leads the values here, whereas the monthly report takes the hospital first
        // and the period last.
        Open(QStringLiteral("Audit_report.RPT"), {ReportDateFrom, ReportDateTo, modSettings::HospitalName,
                                                  modSettings::HospitalAddress, QStringLiteral("ICU AUDIT REPORT")});
        Show(QString(), false);
    });
}

void mnuMonthly_Click()
{
    Command([] {
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Monthly Report")))
            return;
        Open(QStringLiteral("Monthly_Report.RPT"), {modSettings::HospitalName, modSettings::HospitalAddress,
                                                    QStringLiteral("MONTHLY NURSERY REPORT"), ReportDateFrom,
                                                    ReportDateTo});
        // This report and the room occupancy report are shown with the group tree; the other
        // commands switch it off.
        Show(QString(), true);
    });
}

void mnuDiet_Click()
{
    Command([] {
        Open(QStringLiteral("Diet_List.Rpt"),
             {core::StationCode, TrimBlanks(modSettings::HospitalName), TrimBlanks(modSettings::HospitalAddress),
              TrimBlanks(core::DepartmentName) + QStringLiteral(" - Diet List")});
        Show(QStringLiteral("Diet List"), false);
    });
}

void mnuCensus_Click()
{
    Command([] {
        if (!frmReportDate::Ask(3))
            return;
        // The procedure has to finish before the template is opened, because it prepares the data
        // the template prints. It gets the full day, the template only the month: "03/09/2024" is
        // passed as "2024/03/09" here and as "2024-03" below.
        core::Db().ExecProc(QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation"),
                            {FormatDialogDate(ReportDateFrom, QStringLiteral("YYYY/mm/dd")),
                             TrimBlanks(core::StationCode)});
        Open(QStringLiteral("CensusByStation_KEV.rpt"), {FormatDialogDate(ReportDateFrom, QStringLiteral("YYYY-mm"))});
        Show(QStringLiteral("Census Report by Station"), false);
    });
}

void mnuDischarge_Click()
{
    Command([] {
        // No dialog is involved: the day is taken from core::ServerDate. The station code goes to
        // the procedure alone and the template receives only headings, so the list depends on the
        // run just made.
        core::Db().ExecProc(QStringLiteral("STATION..Nurse_dischargeList"),
                            {TrimBlanks(core::StationCode),
                             legacy::FormatDate(core::ServerDate, QStringLiteral("MM/DD/YYYY"))});
        Open(QStringLiteral("NurseDischargeReport.rpt"),
             {TrimBlanks(core::DepartmentName), TrimBlanks(modSettings::HospitalName),
              TrimBlanks(modSettings::HospitalAddress)});
        Show(QStringLiteral("Discharged List"), false);
    });
}

void mnuDetailed_Click()
{
    Command([] {
        OldIncome(QStringLiteral("18"), DetailedRefusal, QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
                  QStringLiteral("Nursery Station Income Detailed - "), QStringLiteral("Income Report (Detailed)"));
    });
}

void mnuSummary_Click()
{
    Command([] {
        OldIncome(QStringLiteral("21"), SummaryRefusal, QStringLiteral("Nurse_Station_Income_Summary.RPT"),
                  QStringLiteral("Nursery Station Income Summary - "), QStringLiteral("Income Report (Summary)"));
    });
}

void TARKIncomeFormatDetailed_Click()
{
    Command([] {
        if (!Allowed(QStringLiteral("18"), DetailedRefusal))
            return;
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Income Report")))
            return;
        // Passes three values, without the IsShowAmount setting that the old format adds as a
        // fourth.
        Open(QStringLiteral("ProcedureCountTARK.rpt"), {ReportDateFrom, ReportDateTo, core::StationCode});
        Show(QStringLiteral("Income Report (Detailed)"), false);
    });
}

void TARKIncomeSummary_Click()
{
    Command([] {
        // The new summary is guarded by the detailed report's right.
        if (!Allowed(QStringLiteral("18"), DetailedRefusal))
            return;
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Income Report")))
            return;
        Open(QStringLiteral("IncomeReportTARK.rpt"), {ReportDateFrom, ReportDateTo, core::StationCode});
        Show(QStringLiteral("Income Report (Summary)"), false);
    });
}

void mnuPriceList_Click()
{
    Command([] {
        // The only value is a fixed text; neither the station nor a period is passed.
        Open(QStringLiteral("ListProcedures.RPT"), {QStringLiteral("DRAV")});
        Show(QStringLiteral("List of Procedures and Supplies"), false);
    });
}

void mnuDrugConsumption_Click()
{
    Command([] {
        // DrugList is a pointer that can be null, so it is tested before ShowList() is called
        // through it.
        if (!components::DrugList) {
            core::MsgBox(core::NotAvailableText(), core::vbInformation, Notification);
            return;
        }
        const QString drug = components::DrugList->ShowList(QString(), false);
        // An empty answer means no drug to report on, so the command ends before asking for dates.
        if (drug.isEmpty())
            return;
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Drug Consumption Report")))
            return;
        Open(QStringLiteral("DrugConsumptionReport.rpt"),
             {TrimBlanks(modSettings::HospitalName), TrimBlanks(modSettings::HospitalAddress), drug, ReportDateFrom,
              ReportDateTo});
        Show(QStringLiteral("Drug Consumption Report"), false);
    });
}

void mnuInventoryMonitoring_Click()
{
    Command([] {
        // Two dialogs come in a row, and cancelling either one ends the command before the
        // procedure has run.
        if (!frmLocation::Ask())
            return;
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Drug Consumption Report")))
            return;
        core::Db().ExecProc(QStringLiteral("STATION..InventoryMonitoring"),
                            {core::SelectedLocationID, ReportDateFrom, ReportDateTo});
        // The template takes the period as one text, such as "03/01/2024-03/31/2024", while the
        // procedure above takes the two dates apart. Both get the same location ID.
        Open(QStringLiteral("rptMonitor.rpt"), {core::SelectedLocationName,
                                                ReportDateFrom + QLatin1Char('-') + ReportDateTo,
                                                core::SelectedLocationID});
        Show(QStringLiteral("Inventory Monitoring"), false);
    });
}

void mnuStocksMonitoring_Click()
{
    Command([] {
        frmStockMonitoring dialog;
        dialog.exec();
    });
}

void mnuOccupancyReport_Click()
{
    Command([] {
        if (!frmReportDate::Ask(3))
            return;
        // This procedure takes the date just as the dialog returned it, unlike the census
        // procedure, which gets it year first. The template again receives only year and month.
        core::Db().ExecProc(QStringLiteral("STATION..sp_Save_RoomOccupancy"), {ReportDateFrom});
        Open(QStringLiteral("OccupancyReport.RPT"),
             {core::StationCode, FormatDialogDate(ReportDateFrom, QStringLiteral("YYYY-mm"))});
        Show(QStringLiteral("ROOM OCCUPANCY REPORT"), true);
    });
}

void mnuLabResultReceivingReport_Click()
{
    Command([] {
        if (!frmReport::Ask(QStringLiteral("Enter Report Date for Laboratory Result Receiving Report")))
            return;
        Open(QStringLiteral("LabResultReceivingReport.rpt"), {ReportDateFrom, ReportDateTo, core::StationCode});
        Show(QStringLiteral("Laboratory Result Receiving Report"), false);
    });
}

void mnuDischargeNoticeStatus_Click()
{
    Command([] {
        // Needs neither dialog nor procedure, as the station code is the template's only value.
        Open(QStringLiteral("PatientDischargeNoticeStatus.RPT"), {core::StationCode});
        Show(QStringLiteral("Patient Discharge Notice Status"), false);
    });
}

} // namespace StationReports
