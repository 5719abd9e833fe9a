#pragma once
// Asks whether the laboratory request form came out of the printer and
// rebuilds the form of the chart's last saved request on REPRINT.

#include <QDialog>

class QLabel;
class QPushButton;

class frmPrintRequestForm : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintRequestForm(QWidget *parent = nullptr);

    // The form of the chart's admission (txtId) and RequestReferenceNum.
    void RebuildLabRequestForm();

    QLabel *Image1 = nullptr;
    QLabel *Label1[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *cmdOption[2] = {nullptr, nullptr};
};
