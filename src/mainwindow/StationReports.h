#pragma once
// The station's report commands of the Reports menu (and the discharge notice
// status of the Inquiry menu). Each gathers its choices through its dialog,
// runs the procedure that prepares its work table, opens its template with
// its values in order and shows it. A cancelled dialog ends the command
// before anything runs; errors are reported through ShowErrorMessage.

#include <QDate>
#include <QString>

namespace StationReports {

// The template path the commands hand to OpenReport: the program's folder,
// "\Reports\" and the file name.
QString ReportPath(const QString &fileName);

// A picked date as the date dialogs return it: "mm/dd/yyyy" whatever the
// workstation's regional settings, so that the procedures and templates,
// which read that form and no other, print the period the nurse picked.
QString DialogDateText(const QDate &date);

// The date a dialog returned (ReportDateFrom or ReportDateTo, "mm/dd/yyyy")
// in a legacy date format such as "YYYY/mm/dd". Empty for empty text.
QString FormatDialogDate(const QString &dialogText, const QString &format);

void mnuAudit_Click();
void mnuMonthly_Click();
void mnuDiet_Click();
void mnuCensus_Click();
void mnuDischarge_Click();
void mnuDetailed_Click();                 // also "Old Format" under the detailed entry
void mnuSummary_Click();                  // also "Old Format" under the summary entry
void TARKIncomeFormatDetailed_Click();
void TARKIncomeSummary_Click();
void mnuPriceList_Click();
void mnuDrugConsumption_Click();
void mnuInventoryMonitoring_Click();
void mnuStocksMonitoring_Click();
void mnuOccupancyReport_Click();
void mnuLabResultReceivingReport_Click();
void mnuDischargeNoticeStatus_Click();

} // namespace StationReports
