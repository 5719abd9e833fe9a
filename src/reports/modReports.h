#pragma once
// The report routines every print-out goes through: open a template with its
// values by position, fill named subreports, then print or show it; and the
// spreadsheet export that some station reports offer first.
//
//   modGlobals::OpenReport(appDir + "\\Reports\\NurseLogs.RPT", {a, b, c});
//   modGlobals::ShowReport(false, "Nurse Log", false, true);
//
// CurrentReport only carries the report from OpenReport to ShowReport (or to
// ExportReportToExcel): a viewer takes it over and owns it from then on, so
// printing or exporting from a viewer always uses that viewer's report.

#include "reports/Report.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QMdiArea;

namespace modGlobals {

// The report opened by the last OpenReport that has not been shown, printed or exported yet.
inline std::shared_ptr<reports::Report> CurrentReport;

// Opens the template the path names (found under Reports/; see FindTemplate)
// and hands value k to its k-th parameter field; fields beyond the values get
// none, values beyond the fields are not used. The hospital name and address
// go to the report's header texts. Errors reach the caller.
void OpenReport(const QString &templatePath, const QVariantList &values);

// Gives the named subreport of CurrentReport its values by the same rule.
void OpenSubreport(const QString &subreportName, const QVariantList &values);

// Prints CurrentReport at once on the default printer (direct print; no
// window, no dialog, the report is released once printed; when printing
// fails it stays open for the caller to show), or shows it in the modal
// viewer, or in a new main viewer that takes it over.
void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool medicationSheet);
// After ShowReport with the modal viewer: whether the nurse printed the
// report from it (false before each showing).
inline bool LastViewerPrinted = false;

// Offers to export CurrentReport as an .xlsx workbook. True when it was
// exported (the report is released), False when not (it stays open).
bool ExportReportToExcel(const QString &reportName);

} // namespace modGlobals

namespace reports {

// The main window registers how to reach its MDI area; until then, and when
// it answers nothing, main viewers open as top-level windows.
using MdiAreaProvider = std::function<QMdiArea *()>;
void SetMdiAreaProvider(MdiAreaProvider provider);
QMdiArea *CurrentMdiArea();

// The writable folder "Exported" in the user's data directory, created when
// missing. Throws ReportError when it cannot be created.
QString ExportFolder();

// A caption as the name part of a file: path separators and characters that a
// file name cannot hold become "_", so the name stays inside its folder.
QString SafeFileName(const QString &caption);

// The export file of a viewer: caption, "-", the server's date and time as
// "MM-DD-YYYY-HHmm", and the extension (".pdf", ".xlsx"), in ExportFolder().
QString ExportFilePath(const QString &caption, const QString &extension);

} // namespace reports
