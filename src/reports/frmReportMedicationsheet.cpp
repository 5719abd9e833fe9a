/*
 * Fills a modal dialog with a single ReportView and runs it from load(), which reads ShowGroupTree
 * and DirectPrint, so both must be set before that call. Closing ends in done(), where the report
 * is let go.
 */
#include "reports/frmReportMedicationsheet.h"

#include "core/FormRegistry.h"
#include "core/MainWindowServices.h"
#include "reports/ReportView.h"

frmReportMedicationsheet::frmReportMedicationsheet(std::shared_ptr<reports::Report> report, QWidget *parent)
    : QDialog(parent), m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmReportMedicationsheet"));
    core::RegisterForm(this);
    // Fixed single border, no minimise or maximise button; opened maximised.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    core::FillAvailableArea(this);
    CRViewer1 = new reports::ReportView(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));
}

void frmReportMedicationsheet::load()
{
    CRViewer1->setReportSource(m_report);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    CRViewer1->setEnablePrintButton(true);
    if (DirectPrint) {
        // PrintReport lays the report out itself, so nothing is drawn on this path, and a
        // cancelled print is not told to the caller.
        CRViewer1->PrintReport();
        return;
    }
    CRViewer1->ViewReport();
    CRViewer1->setZoom(100);
}

void frmReportMedicationsheet::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    CRViewer1->setGeometry(0, 0, width(), height());
}

void frmReportMedicationsheet::done(int result)
{
    // Viewer and dialog each hold a share; both are dropped here, so the report need not live
    // until the dialog is destroyed.
    CRViewer1->setReportSource(nullptr);
    m_report.reset();
    QDialog::done(result);
}
