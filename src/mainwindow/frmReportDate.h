#pragma once
// The single-date dialog: a month, a year or a day by setMode. The picked date
// comes back in both ReportDateFrom and ReportDateTo (empty after Cancel).

#include <QDialog>

class QDateEdit;
class QPushButton;

class frmReportDate : public QDialog {
    Q_OBJECT
public:
    explicit frmReportDate(QWidget *parent = nullptr);

    // 1 "MM/yyyy", 2 "yyyy", 3 "yyyy-MM", any other "MM/dd/yyyy". Kept between
    // uses; every opener sets it before showing.
    static inline int setMode = 0;

    QDateEdit *dtpDate = nullptr;
    QPushButton *cmdOption[2] = {};

    // Shows the dialog in a mode and answers whether a date was chosen.
    static bool Ask(int mode);

protected:
    void showEvent(QShowEvent *event) override;
};
