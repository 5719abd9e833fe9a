#include "nursing/ChartReports.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "mainwindow/StationReports.h"
#include "mainwindow/frmReport.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>

#include <vector>

using core::ReportDateFrom;
using core::ReportDateTo;
using core::TrimBlanks;

namespace ChartReports {

namespace {

QString serverDate(const QString &format)
{
    return legacy::FormatDate(core::ServerDate, format);
}

QString dialogDate(const QString &text)
{
    return StationReports::FormatDialogDate(text, QStringLiteral("mm/dd/yyyy"));
}

QVariantList incomeValues(const QString &)
{
    return {ReportDateFrom, ReportDateTo, core::StationCode, modSettings::IsShowAmount};
}

QVariantList postedValues(const QString &idNum)
{
    return {idNum, modSettings::IsShowAmount};
}

const std::vector<Entry> &table()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> t;
        const auto add = [&t](Entry e) { t.push_back(std::move(e)); };
        const QString incomeDates = QStringLiteral("Enter Report Date for Income Report");

        Entry e;
        e = {};
        e.key = QStringLiteral("0");
        e.fileName = QStringLiteral("Diet_List.Rpt");
        e.caption = QStringLiteral("Diet List");
        e.values = [](const QString &) -> QVariantList {
            return {core::StationCode, TrimBlanks(modSettings::HospitalName), TrimBlanks(modSettings::HospitalAddress),
                    TrimBlanks(core::DepartmentName) + QStringLiteral(" - Diet List")};
        };
        add(e);

        e = {};
        e.key = QStringLiteral("1");
        e.fileName = QStringLiteral("CensusByStation_KEV.rpt");
        e.caption = QStringLiteral("Census Report by Station");
        e.procedure = QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation");
        e.procedureValues = [] {
            return QVariantList{serverDate(QStringLiteral("yyyy/mm/dd")), TrimBlanks(core::StationCode)};
        };
        e.values = [](const QString &) { return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy"))}; };
        add(e);

        e = {};
        e.key = QStringLiteral("2");
        e.fileName = QStringLiteral("NurseDischargeReport.rpt");
        e.caption = QStringLiteral("Discharged List");
        e.procedure = QStringLiteral("STATION..Nurse_dischargeList");
        e.procedureValues = [] {
            return QVariantList{TrimBlanks(core::StationCode), serverDate(QStringLiteral("MM/DD/YYYY"))};
        };
        e.values = [](const QString &) -> QVariantList {
            return {TrimBlanks(core::DepartmentName), TrimBlanks(modSettings::HospitalName),
                    TrimBlanks(modSettings::HospitalAddress)};
        };
        add(e);

        e = {};
        e.key = QStringLiteral("3");
        e.fileName = QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt");
        e.caption = QStringLiteral("List of Request and Orders");
        e.groupTree = true;
        e.dates = Dates::Range;
        e.values = [](const QString &) -> QVariantList {
            return {ReportDateFrom, ReportDateTo, core::StationCode, core::DepartmentName};
        };
        add(e);

        e = {};
        e.key = QStringLiteral("4");
        e.fileName = QStringLiteral("Posted Medicines.RPT");
        e.values = postedValues;
        add(e);

        e = {};
        e.key = QStringLiteral("5");
        e.fileName = QStringLiteral("Posted Supplies.RPT");
        e.values = postedValues;
        add(e);

        e = {};
        e.key = QStringLiteral("6");
        e.fileName = QStringLiteral("List_Of_Proccess_Request_New.rpt");
        e.caption = QStringLiteral("List of Processed Request");
        e.values = [](const QString &idNum) { return QVariantList{idNum, core::StationCode}; };
        add(e);

        e = {};
        e.key = QStringLiteral("7");
        e.fileName = QStringLiteral("PatientDischargeNoticeStatus.RPT");
        e.caption = QStringLiteral("Patient Discharge Notice Status");
        e.values = [](const QString &) { return QVariantList{core::StationCode}; };
        add(e);

        e = {};
        e.key = QStringLiteral("8");
        e.fileName = QStringLiteral("Nurse_Station_Income_Detailed.RPT");
        e.caption = QStringLiteral("Income Report (Detailed)");
        e.right = QStringLiteral("18");
        e.refusal = QStringLiteral("Sorry you don't have access right to view Detailed Income Report.");
        e.dates = Dates::RangeWithCaption;
        e.dialogCaption = incomeDates;
        e.values = incomeValues;
        add(e);

        e = {};
        e.key = QStringLiteral("9");
        e.fileName = QStringLiteral("Nurse_Station_Income_Summary.RPT");
        e.caption = QStringLiteral("Income Report (Summary)");
        e.right = QStringLiteral("21");
        e.refusal = QStringLiteral("Sorry you don't have access right to view Summary Income Report.");
        e.dates = Dates::RangeWithCaption;
        e.dialogCaption = incomeDates;
        e.values = incomeValues;
        add(e);

        e = {};
        e.key = QStringLiteral("10");
        e.fileName = QStringLiteral("LevelOfCare.RPT");
        e.caption = QStringLiteral("Level Of Care");
        e.values = [](const QString &) { return QVariantList{core::StationCode}; };
        add(e);

        e = {};
        e.key = QStringLiteral("13");
        e.fileName = QStringLiteral("CensusAllPatient_KEV.rpt");
        e.caption = QStringLiteral("Census Report (All Station)");
        e.values = [](const QString &) { return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy")), QString()}; };
        add(e);

        e = {};
        e.key = QStringLiteral("14");
        e.fileName = QStringLiteral("DailySummaryOfRoomTransfer.rpt");
        e.caption = QStringLiteral("Room Transfer (By Date)");
        // A closed dialog opens nothing here as everywhere else.
        e.dates = Dates::RangeWithCaption;
        e.dialogCaption = QStringLiteral("Enter Report Date for Room Transfer");
        e.values = [](const QString &) -> QVariantList {
            return {dialogDate(ReportDateFrom), dialogDate(ReportDateTo), 2};
        };
        add(e);

        e = {};
        e.key = QStringLiteral("16");
        e.fileName = QStringLiteral("DoctorPxList.rpt");
        e.caption = QStringLiteral("Patient List (Group by doctor)");
        e.groupTree = true;
        e.refreshServerDate = true;
        e.values = [](const QString &) { return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy")), QString()}; };
        add(e);
        return t;
    }();
    return entries;
}

bool datesChosen(const Entry &entry)
{
    switch (entry.dates) {
    case Dates::None:
        return true;
    case Dates::Range:
        frmReport::Ask(QStringLiteral("ENTER Report Date"));
        return !TrimBlanks(ReportDateFrom).isEmpty() && !TrimBlanks(ReportDateTo).isEmpty();
    case Dates::RangeWithCaption:
        return frmReport::Ask(entry.dialogCaption);
    }
    return false;
}

} // namespace

const Entry *Find(const QString &key)
{
    for (const Entry &e : table()) {
        if (e.key == key)
            return &e;
    }
    return nullptr;
}

void Run(const Entry &entry, const QString &idNum)
{
    try {
        if (!entry.right.isEmpty() && !modGlobals::HasUserRight(entry.right, QString(), 0)) {
            core::MsgBox(entry.refusal, core::vbInformation, QStringLiteral("Notification"));
            return;
        }
        if (!datesChosen(entry))
            return;
        if (entry.refreshServerDate)
            modGlobals::GetServerDate();
        if (!entry.procedure.isEmpty())
            core::Db().ExecProc(entry.procedure, entry.procedureValues());
        modGlobals::OpenReport(StationReports::ReportPath(entry.fileName), entry.values(idNum));
        modGlobals::ShowReport(entry.groupTree, entry.caption, false, false);
    } catch (...) {
        // A report opened before the failure is not shown.
        modGlobals::CurrentReport.reset();
        modGlobals::ShowErrorMessage();
    }
}

void mshflexReports_DblClick(frmFinal &chart)
{
    ui::FlexGrid *grid = chart.mshflexReports;
    if (!grid || grid->Row() < 1 || grid->Row() >= grid->Rows())
        return;
    const Entry *entry = Find(TrimBlanks(grid->TextMatrix(grid->Row(), 1)));
    if (!entry)
        return;
    Run(*entry, chart.txtId->text());
}

} // namespace ChartReports
