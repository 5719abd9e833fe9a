#pragma once
// The main report viewer: a child of the main window's MDI area (a top-level
// window until the main window registers its area), showing the report it was
// given, with PDF and spreadsheet export into the Exported folder.

#include "reports/Report.h"

#include <QWidget>

#include <memory>

class QFrame;
class QPushButton;

namespace reports { class ReportView; }

class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    explicit frmReportViewer(std::shared_ptr<reports::Report> report, QWidget *parent = nullptr);
    ~frmReportViewer() override;

    bool ShowGroupTree = false;
    bool DirectPrint = false;

    // Shows the report: source, group tree, print switch, then either prints
    // (DirectPrint) or generates it behind the "Generating report..." panel
    // and shows it at 125 %. Errors of the report reach the caller.
    void load();

    std::shared_ptr<reports::Report> report() const { return m_report; }

    reports::ReportView *CRViewer1 = nullptr;
    QPushButton *cmdExport = nullptr;
    QPushButton *cmdExportExcel = nullptr;
    QFrame *pctGenerate = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void exportTo(const QString &extension);

    std::shared_ptr<reports::Report> m_report;
};
