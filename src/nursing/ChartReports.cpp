/*
 * Opens station reports from a table of entries. A double-click looks up the row's report type and
 * runs its entry through fixed steps: right, dates, server date, preparing procedure, template
 * values, viewer. The values are functions and not stored data, because the globals they read,
 * such as the station and the period, can change after the table is built. A missing right or an
 * unanswered date dialog ends the run without a report, and an error is shown after the opened
 * report is dropped.
 */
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

// Formats the shared server date as it stands at the call, so a value function that runs after a
// refresh gets the new date.
QString serverDate(const QString &format)
{
    return legacy::FormatDate(core::ServerDate, format);
}

QString dialogDate(const QString &text)
{
    return StationReports::FormatDialogDate(text, QStringLiteral("mm/dd/yyyy"));
}

// The admission number is unnamed because these reports cover a station and a period; the
// parameter is there to fit the Values signature. The period is read when the report runs, after
// the date dialog.
QVariantList incomeValues(const QString &)
{
    return {ReportDateFrom, ReportDateTo, core::StationCode, modSettings::IsShowAmount};
}

QVariantList postedValues(const QString &idNum)
{
    return {idNum, modSettings::IsShowAmount};
}

using Values = std::function<QVariantList(const QString &idNum)>;

// Fills what each entry needs and leaves the rest at the defaults: no right, no dialog, no
// procedure, no group tree. The table switches those on afterwards, entry by entry.
Entry report(const QString &key, const QString &fileName, const QString &caption, Values values)
{
    Entry e;
    e.key = key;
    e.fileName = fileName;
    e.caption = caption;
    e.values = std::move(values);
    return e;
}

// The station code is read inside the lambda, thus when the report runs and not when the table is
// built.
Entry stationOnly(const QString &key, const QString &fileName, const QString &caption)
{
    return report(key, fileName, caption, [](const QString &) { return QVariantList{core::StationCode}; });
}

// The income reports: the user's right first, then the period.
Entry income(const QString &key, const QString &fileName, const QString &caption, const QString &right,
             const QString &kind)
{
    Entry e = report(key, fileName, caption, incomeValues);
    e.right = right;
    // The kind completes the sentence: "Detailed" gives "view Detailed Income Report."
    e.refusal = QStringLiteral("Sorry you don't have access right to view %1 Income Report.").arg(kind);
    e.dates = Dates::RangeWithCaption;
    e.dialogCaption = QStringLiteral("Enter Report Date for Income Report");
    return e;
}

// The table is built on the first call and then stays unchanged for the life of the program. Find
// hands out pointers into it, which would dangle if entries were added or removed later.
const std::vector<Entry> &table()
{
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> t;
        t.push_back(report(QStringLiteral("0"), QStringLiteral("Diet_List.Rpt"), QStringLiteral("Diet List"),
                           [](const QString &) -> QVariantList {
                               // The return type is spelled out because a lambda cannot deduce one
                               // from a plain braced list. The other entries name QVariantList in
                               // the return statement instead.
                               return {core::StationCode, TrimBlanks(modSettings::HospitalName),
                                       TrimBlanks(modSettings::HospitalAddress),
                                       TrimBlanks(core::DepartmentName) + QStringLiteral(" - Diet List")};
                           }));

        Entry census = report(QStringLiteral("1"), QStringLiteral("CensusByStation_KEV.rpt"),
                              QStringLiteral("Census Report by Station"),
                              [](const QString &) { return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy"))}; });
        // Run calls this procedure before it opens the template. The procedure takes the date with
        // the year first, while the template gets the same date with the month first.
        census.procedure = QStringLiteral("PATIENT_DATA..sp_Adm_CensusByStation");
        census.procedureValues = [] {
            return QVariantList{serverDate(QStringLiteral("yyyy/mm/dd")), TrimBlanks(core::StationCode)};
        };
        t.push_back(census);

        Entry discharges = report(QStringLiteral("2"), QStringLiteral("NurseDischargeReport.rpt"),
                                  QStringLiteral("Discharged List"), [](const QString &) -> QVariantList {
                                      return {TrimBlanks(core::DepartmentName), TrimBlanks(modSettings::HospitalName),
                                              TrimBlanks(modSettings::HospitalAddress)};
                                  });
        discharges.procedure = QStringLiteral("STATION..Nurse_dischargeList");
        discharges.procedureValues = [] {
            return QVariantList{TrimBlanks(core::StationCode), serverDate(QStringLiteral("MM/DD/YYYY"))};
        };
        t.push_back(discharges);

        Entry requests = report(QStringLiteral("3"), QStringLiteral("List_Of_Proccess_Request_AllPatient.rpt"),
                                QStringLiteral("List of Request and Orders"), [](const QString &) -> QVariantList {
                                    return {ReportDateFrom, ReportDateTo, core::StationCode, core::DepartmentName};
                                });
        requests.groupTree = true;
        requests.dates = Dates::Range;
        t.push_back(requests);

        t.push_back(report(QStringLiteral("4"), QStringLiteral("Posted Medicines.RPT"), QString(), postedValues));
        t.push_back(report(QStringLiteral("5"), QStringLiteral("Posted Supplies.RPT"), QString(), postedValues));
        t.push_back(report(QStringLiteral("6"), QStringLiteral("List_Of_Proccess_Request_New.rpt"),
                           QStringLiteral("List of Processed Request"),
                           [](const QString &idNum) { return QVariantList{idNum, core::StationCode}; }));
        t.push_back(stationOnly(QStringLiteral("7"), QStringLiteral("PatientDischargeNoticeStatus.RPT"),
                                QStringLiteral("Patient Discharge Notice Status")));
        t.push_back(income(QStringLiteral("8"), QStringLiteral("Nurse_Station_Income_Detailed.RPT"),
                           QStringLiteral("Income Report (Detailed)"), QStringLiteral("18"), QStringLiteral("Detailed")));
        t.push_back(income(QStringLiteral("9"), QStringLiteral("Nurse_Station_Income_Summary.RPT"),
                           QStringLiteral("Income Report (Summary)"), QStringLiteral("21"), QStringLiteral("Summary")));
        t.push_back(stationOnly(QStringLiteral("10"), QStringLiteral("LevelOfCare.RPT"), QStringLiteral("Level Of Care")));
        // The report types have gaps, here from 10 to 13, so an entry is found by its key and
        // never by its position in the table.
        t.push_back(report(QStringLiteral("13"), QStringLiteral("CensusAllPatient_KEV.rpt"),
                           QStringLiteral("Census Report (All Station)"), [](const QString &) {
                               return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy")), QString()};
                           }));

        Entry transfers = report(QStringLiteral("14"), QStringLiteral("DailySummaryOfRoomTransfer.rpt"),
                                 QStringLiteral("Room Transfer (By Date)"), [](const QString &) -> QVariantList {
                                     return {dialogDate(ReportDateFrom), dialogDate(ReportDateTo), 2};
                                 });
        // A closed dialog opens nothing here as everywhere else.
        transfers.dates = Dates::RangeWithCaption;
        transfers.dialogCaption = QStringLiteral("Enter Report Date for Room Transfer");
        t.push_back(transfers);

        Entry doctors = report(QStringLiteral("16"), QStringLiteral("DoctorPxList.rpt"),
                               QStringLiteral("Patient List (Group by doctor)"), [](const QString &) {
                                   return QVariantList{serverDate(QStringLiteral("mm/dd/yyyy")), QString()};
                               });
        doctors.groupTree = true;
        // Run refreshes the server date before it asks for the values, so the date the lambda
        // above formats is that of the opening.
        doctors.refreshServerDate = true;
        t.push_back(doctors);
        return t;
    }();
    return entries;
}

// Tells whether the run may go on. Entries without dates pass at once. Range ignores the dialog's
// answer and looks at the shared period instead: a start date with a blank end date stops the run.
// RangeWithCaption goes by the dialog's answer alone.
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
    // The named values all return inside the switch; a value outside the enum ends here and opens
    // nothing.
    return false;
}

} // namespace

// The keys are compared whole, so "1" does not find "10", and a blank around the key makes it
// unknown. The caller trims first.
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
        // The right is checked before the dialog, so a user without it is not asked for dates
        // first.
        if (!entry.right.isEmpty() && !modGlobals::HasUserRight(entry.right, QString(), 0)) {
            core::MsgBox(entry.refusal, core::vbInformation, QStringLiteral("Notification"));
            return;
        }
        if (!datesChosen(entry))
            return;
        if (entry.refreshServerDate)
            modGlobals::GetServerDate();
        // The procedure must be done before the template is opened, since it prepares the data the
        // report reads.
        if (!entry.procedure.isEmpty())
            core::Db().ExecProc(entry.procedure, entry.procedureValues());
        // The values are computed here, after the dialog and the refresh have set the globals they
        // use. Computing them earlier would send the previous period or date.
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
    // Report rows start at 1. A double-click on the heading or without a current row does nothing.
    if (!grid || grid->Row() < 1 || grid->Row() >= grid->Rows())
        return;
    // Column 1 holds the report type. It is trimmed because Find compares exactly; an unknown type
    // is passed over without a message.
    const Entry *entry = Find(TrimBlanks(grid->TextMatrix(grid->Row(), 1)));
    if (!entry)
        return;
    Run(*entry, chart.txtId->text());
}

} // namespace ChartReports
