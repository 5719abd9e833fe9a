#pragma once
// The date-range dialog of the station reports (and of the chart windows that
// print by period). The opener sets the caption and shows it modally; the
// choice comes back in ReportDateFrom and ReportDateTo, both empty when the
// nurse closed it.

#include <QDialog>

class QDateEdit;
class QGroupBox;
class QPushButton;

class frmReport : public QDialog {
    Q_OBJECT
public:
    explicit frmReport(QWidget *parent = nullptr);

    QGroupBox *fraFrom = nullptr;
    QDateEdit *dtpFrom = nullptr;
    QDateEdit *dtpTo = nullptr;
    QPushButton *cmdOption[2] = {};

    // Shows the dialog with a caption and answers whether a range was chosen.
    static bool Ask(const QString &caption);

private:
    void view();
};
