/*
 * Surrounds a ReportView with two export buttons and a panel that is shown while the report is
 * generated. load() takes its settings from ShowGroupTree, DirectPrint and a global print
 * permission, so these must be set beforehand. Display, print and export all draw on the one
 * shared report, which closeEvent gives up.
 */
#include "reports/frmReportViewer.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "reports/ReportOutput.h"
#include "reports/ReportView.h"
#include "reports/modReports.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

frmReportViewer::frmReportViewer(std::shared_ptr<reports::Report> report, QWidget *parent)
    : QWidget(parent), m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    core::RegisterForm(this);

    CRViewer1 = new reports::ReportView(this);
    CRViewer1->setObjectName(QStringLiteral("CRViewer1"));

    // The export buttons belong to the viewer's toolbar strip, after its own
    // buttons: laid over the viewer they would cover the strip's controls.
    QToolBar *strip = CRViewer1->toolBar();
    strip->addSeparator();
    cmdExport = new QPushButton(QStringLiteral("Export PDF"), strip);
    cmdExport->setObjectName(QStringLiteral("cmdExport"));
    cmdExport->setMinimumSize(core::PxSize(1335, 375));
    strip->addWidget(cmdExport);
    cmdExportExcel = new QPushButton(QStringLiteral("Export Excel"), strip);
    cmdExportExcel->setObjectName(QStringLiteral("cmdExportExcel"));
    cmdExportExcel->setMinimumSize(core::PxSize(1335, 375));
    strip->addWidget(cmdExportExcel);

    pctGenerate = new QFrame(this);
    pctGenerate->setObjectName(QStringLiteral("pctGenerate"));
    pctGenerate->setFrameShape(QFrame::NoFrame);
    // A child widget does not paint its own background by default; without this the viewer would
    // show through around the text.
    pctGenerate->setAutoFillBackground(true);
    QPalette pal = pctGenerate->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pctGenerate->setPalette(pal);
    pctGenerate->resize(core::PxSize(3705, 1095));
    auto *label = new QLabel(QStringLiteral("Generating report..."), pctGenerate);
    label->setObjectName(QStringLiteral("lblGenerate"));
    QFont f(QStringLiteral("Arial"), 18);
    f.setBold(true);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    auto *box = new QVBoxLayout(pctGenerate);
    box->addWidget(label);
    pctGenerate->hide();

    connect(cmdExport, &QPushButton::clicked, this, [this] { exportTo(QStringLiteral(".pdf")); });
    connect(cmdExportExcel, &QPushButton::clicked, this, [this] { exportTo(QStringLiteral(".xlsx")); });
    // ViewReport emits this after drawing the first page, so the panel stays up for the whole
    // layout and load() need not hide it.
    connect(CRViewer1, &reports::ReportView::reportGenerated, pctGenerate, &QWidget::hide);
}

frmReportViewer::~frmReportViewer() = default;

void frmReportViewer::load()
{
    CRViewer1->setReportSource(m_report);
    CRViewer1->setDisplayGroupTree(ShowGroupTree);
    CRViewer1->setEnableGroupTree(ShowGroupTree);
    CRViewer1->setEnablePrintButton(core::ReportPrintAllowed);
    // Direct printing skips the panel and the page display; PrintReport generates the report on
    // its own.
    if (DirectPrint) {
        CRViewer1->PrintReport();
        return;
    }
    pctGenerate->show();
    pctGenerate->raise();
    // Let the window and its panel paint before the report is generated.
    QCoreApplication::processEvents();
    CRViewer1->ViewReport();
    // Comes after ViewReport, so it redraws the page already shown, now at 125 %.
    CRViewer1->setZoom(125);
}

void frmReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    CRViewer1->setGeometry(0, 0, width(), height());
    // The panel is in no layout and has to be centred by hand: in a window 1000 wide, a panel of
    // 240 starts at 500 - 120 = 380.
    pctGenerate->move(width() / 2 - pctGenerate->width() / 2, height() / 2 - pctGenerate->height() / 2);
}

void frmReportViewer::closeEvent(QCloseEvent *event)
{
    // The viewer's own report goes with it; a report another command has
    // opened since is not this viewer's to release.
    CRViewer1->setReportSource(nullptr);
    m_report.reset();
    event->accept();
    // Outside an MDI subwindow the window disposes of itself. deleteLater waits for the event
    // loop, so this handler still finishes on a living object.
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
        deleteLater();
}

void frmReportViewer::exportTo(const QString &extension)
{
    // Declared outside the try so that the error message can name the file; it is still empty when
    // finding the path was what failed.
    QString path;
    try {
        path = reports::ExportFilePath(windowTitle(), extension);
        // Thrown into the handler below, so a viewer that has already given up its report gets the
        // same message box as a failed write.
        if (!m_report)
            throw reports::ReportError(QStringLiteral("The viewer has no report."));
        // Anything other than ".pdf" is written as a workbook. In both cases document() supplies
        // the layout.
        if (extension == QLatin1String(".pdf"))
            reports::ExportPdf(m_report->document(), path);
        else
            reports::ExportXlsx(m_report->document(), path, windowTitle());
    } catch (const std::exception &e) {
        core::MsgBox(QStringLiteral("The report was not exported") + (path.isEmpty() ? QString() : QStringLiteral(" to ") + QDir::toNativeSeparators(path))
                         + QStringLiteral(".\n\n") + QString::fromStdString(e.what()),
                     core::vbExclamation, QStringLiteral("Information"));
        // Leaves before the success message, so the user sees exactly one of the two boxes.
        return;
    }
    core::MsgBox(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
                 core::vbInformation, QStringLiteral("Information"));
}
