/*
 * Carries a report from its template to paper, screen or workbook. OpenReport loads a template
 * into the shared CurrentReport, OpenSubreport adds values to it, and ShowReport or
 * ExportReportToExcel then consumes it, so the calls must come in that order. ShowReport either
 * prints, runs a modal viewer, or opens a main viewer: over the active modal window if there is
 * one, else in the MDI area, else as a window of its own. The reports namespace also builds the
 * names and the folder of the viewers' export files.
 */
#include "reports/modReports.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "reports/ReportOutput.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStandardPaths>

namespace reports {

namespace {
MdiAreaProvider &mdiProvider()
{
    static MdiAreaProvider provider;
    return provider;
}

// Empties CurrentReport, so a second ShowReport without a new OpenReport throws instead of showing
// the same report again.
std::shared_ptr<Report> takeCurrent()
{
    if (!modGlobals::CurrentReport)
        throw ReportError(QStringLiteral("No report is open."));
    return std::move(modGlobals::CurrentReport);
}

// Moves a main viewer shown over a modal window out of it when it finishes.
class ViewerMover : public QObject {
public:
    // The modal window becomes the parent, which ties the filter's life to it and lets eventFilter
    // recognise it through parent().
    ViewerMover(QWidget *modal, QWidget *viewer);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_viewer;
};

// The area wraps the viewer in a subwindow, and closing that deletes both. The result lets
// ShowReport close the subwindow when loading fails.
QMdiSubWindow *AddToMdiArea(QMdiArea *area, QWidget *viewer)
{
    QMdiSubWindow *sub = area->addSubWindow(viewer);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showMaximized();
    return sub;
}

ViewerMover::ViewerMover(QWidget *modal, QWidget *viewer) : QObject(modal), m_viewer(viewer) {}

bool ViewerMover::eventFilter(QObject *watched, QEvent *event)
{
    // A modal window is hidden when it finishes, before it is destroyed with
    // its children: a viewer still open leaves it for the MDI area (or stays
    // a window of its own without one); a closed one is on its way out.
    if (event->type() == QEvent::Hide && watched == parent()) {
        QWidget *viewer = m_viewer.data();
        if (viewer && viewer->isVisible()) {
            // Inside the MDI area the subwindow takes care of deletion, so the viewer must not
            // also delete itself on close; a viewer that stays on its own gets the flag back
            // below.
            viewer->setAttribute(Qt::WA_DeleteOnClose, false);
            if (QMdiArea *area = CurrentMdiArea()) {
                viewer->setParent(nullptr);
                AddToMdiArea(area, viewer);
            } else {
                // setParent hides the widget, so it has to be shown again afterwards.
                viewer->setParent(nullptr, Qt::Window);
                viewer->setAttribute(Qt::WA_DeleteOnClose);
                core::ShowMaximized(viewer);
            }
        }
        // The move is done once: a modal window that is shown and hidden again no longer has this
        // filter.
        deleteLater();
    }
    return false;
}

} // namespace

void SetMdiAreaProvider(MdiAreaProvider provider)
{
    mdiProvider() = std::move(provider);
}

QMdiArea *CurrentMdiArea()
{
    return mdiProvider() ? mdiProvider()() : nullptr;
}

QString ExportFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/nursestation");
    const QString folder = base + QStringLiteral("/Exported");
    if (!QDir().mkpath(folder))
        throw ReportError(QStringLiteral("The folder %1 could not be created.").arg(QDir::toNativeSeparators(folder)));
    return folder;
}

// Replaces one character by one, so the length stays the same: "Lab: A/B" becomes "Lab_ A_B".
// Control characters below 0x20 are replaced too.
QString SafeFileName(const QString &caption)
{
    QString name = caption;
    for (QChar &c : name)
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    return name;
}

// Takes the time from the database server, not from the PC. Only the caption passes through
// SafeFileName, so the extension must bring its dot and no separators.
QString ExportFilePath(const QString &caption, const QString &extension)
{
    core::Recordset rs = core::Db().Open(QStringLiteral("SELECT station.getdate() AS tdate"));
    const QDateTime now = rs.Fields(QStringLiteral("tdate")).toDateTime();
    return ExportFolder() + QLatin1Char('/') + SafeFileName(caption) + QLatin1Char('-')
           + legacy::FormatDate(now, QStringLiteral("MM-DD-YYYY-HHmm")) + extension;
}

} // namespace reports

namespace modGlobals {

void OpenReport(const QString &templatePath, const QVariantList &values)
{
    // Loaded before CurrentReport is replaced, so a template that fails to load leaves the earlier
    // report in place.
    auto report = std::make_shared<reports::Report>(reports::LoadTemplate(reports::FindTemplate(templatePath)));
    CurrentReport = report;
    report->HospitalName = modSettings::HospitalName;
    report->HospitalAddress = modSettings::HospitalAddress;
    // The template reads through the shared connection: no log-on values are handed over.
    report->setParameterValues(values);
}

void OpenSubreport(const QString &subreportName, const QVariantList &values)
{
    if (!CurrentReport)
        throw reports::ReportError(QStringLiteral("No report is open."));
    CurrentReport->setSubreportValues(subreportName, values);
}

void ShowReport(bool showGroupTree, const QString &caption, bool directPrint, bool medicationSheet)
{
    if (directPrint) {
        // A failure leaves the report open as far as it got, so the caller may still show it.
        if (!CurrentReport)
            throw reports::ReportError(QStringLiteral("No report is open."));
        // The local reference keeps the report alive while it prints, and the comparison below
        // avoids dropping another report that became current in the meantime.
        std::shared_ptr<reports::Report> report = CurrentReport;
        reports::PrintOnDefaultPrinter(report->document());
        if (CurrentReport == report)
            CurrentReport.reset();
        return;
    }
    std::shared_ptr<reports::Report> report = reports::takeCurrent();
    if (medicationSheet) {
        LastViewerPrinted = false;
        auto *viewer = new frmReportMedicationsheet(report);
        // Without this reset the local reference would keep the report alive until exec returns,
        // whatever the viewer does with its own.
        report.reset();
        viewer->ShowGroupTree = showGroupTree;
        viewer->setWindowTitle(caption);
        viewer->DirectPrint = false;
        try {
            viewer->load();
        } catch (...) {
            viewer->deleteLater();
            throw;
        }
        viewer->exec();
        // Read after exec and before the viewer is deleted, since the answer lives in its report
        // view.
        LastViewerPrinted = viewer->CRViewer1->Printed();
        viewer->deleteLater();
        return;
    }
    auto *viewer = new frmReportViewer(report);
    report.reset();
    viewer->ShowGroupTree = showGroupTree;
    viewer->setWindowTitle(caption);
    viewer->DirectPrint = false;
    QMdiSubWindow *sub = nullptr;
    if (QWidget *modal = QApplication::activeModalWidget()) {
        // Everything outside a modal window is blocked while it is up: the
        // viewer becomes its own top-level child and takes input at once.
        viewer->setParent(modal, Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        modal->installEventFilter(new reports::ViewerMover(modal, viewer));
        core::ShowMaximized(viewer);
    } else if (QMdiArea *area = reports::CurrentMdiArea()) {
        sub = reports::AddToMdiArea(area, viewer);
    } else {
        core::ShowMaximized(viewer);
    }
    try {
        // A main viewer is loaded once it is on screen, so its progress panel can be seen, while
        // the modal viewer above is loaded before exec. A failed load therefore has a window to
        // take down: the subwindow when there is one, else the viewer itself.
        viewer->load();
    } catch (...) {
        if (sub)
            sub->close();
        else
            viewer->close();
        throw;
    }
}

bool ExportReportToExcel(const QString &reportName)
{
    if (core::MsgBox(QStringLiteral("Do you want to export the file into excel format? Click YES to export, NO to view report."),
                     core::vbYesNo, QStringLiteral("Export report?"))
        != core::vbYes)
        return false;
    if (!CurrentReport)
        throw reports::ReportError(QStringLiteral("No report is open."));
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("dlgopen"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Microsof Excel (*.xlsx)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()
        || dialog.selectedFiles().constFirst().isEmpty() || QFileInfo(dialog.selectedFiles().constFirst()).isDir())
        return false;
    QString path = dialog.selectedFiles().constFirst();
    // Only the part after the last dot counts: "May.XLSX" stays, "May" becomes "May.xlsx" and
    // "May.v2" becomes "May.v2.xlsx".
    if (QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    reports::ExportXlsx(CurrentReport->document(), path, reportName);
    core::MsgBox(QStringLiteral("Successfully exported report: ") + reportName, core::vbInformation,
                 QStringLiteral("Notification"));
    // Reached only when the export did not throw; after an error the report is still open for the
    // caller.
    CurrentReport.reset();
    return true;
}

} // namespace modGlobals
