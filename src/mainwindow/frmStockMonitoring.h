#pragma once
// The revenue dialog of the stocks monitoring report: medicines or supplies of
// the station; "View" prints the report in the modal viewer and closes.

#include <QDialog>

class QPushButton;
class QRadioButton;

class frmStockMonitoring : public QDialog {
    Q_OBJECT
public:
    explicit frmStockMonitoring(QWidget *parent = nullptr);

    QRadioButton *optLocations[2] = {};
    QPushButton *cmdBtn[2] = {};

private:
    void view();
};
