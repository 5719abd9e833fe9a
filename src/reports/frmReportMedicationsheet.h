#pragma once
// The modal report viewer: a top-level window at 100 % whose print button is
// always enabled. It owns the report it shows.

#include "reports/Report.h"

#include <QDialog>

#include <memory>

namespace reports { class ReportView; }

class frmReportMedicationsheet : public QDialog {
    Q_OBJECT
public:
    explicit frmReportMedicationsheet(std::shared_ptr<reports::Report> report, QWidget *parent = nullptr);

    bool ShowGroupTree = false;
    bool DirectPrint = false;

    // Source, group tree, print button; then prints (DirectPrint) or generates
    // and shows the report at 100 %. Errors of the report reach the caller.
    void load();

    reports::ReportView *CRViewer1 = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void done(int result) override;

private:
    std::shared_ptr<reports::Report> m_report;
};
