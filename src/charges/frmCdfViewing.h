#pragma once
// The CDF view: the five figures of the last CDF computation for a patient
// (hospital bill, total CDF, CDF utilized, CDF balance and the net hospital
// bill after CDF), read-only. One window serves the whole run; its figures
// stay until they are set again. Shown modally by the entry windows' CDF
// buttons; Close or Escape closes it.
//
// The amounts show with two decimals, "," grouping and "." as the point, and
// negatives in parentheses, whatever the workstation's regional settings.

#include "core/Money.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmCdfViewing : public QDialog {
    Q_OBJECT
public:
    static frmCdfViewing *Instance();

    void setHospBill(core::Money amount) { m_values[0] = amount; }
    void setTotalCDF(core::Money amount) { m_values[1] = amount; }
    void setPaidCDF(core::Money amount) { m_values[2] = amount; }
    void setCDFBalance(core::Money amount) { m_values[3] = amount; }
    void setNetHospBill(core::Money amount) { m_values[4] = amount; }

    // Fills the boxes from the figures and shows the window modally.
    int exec() override;

    // "1,234.50"; negatives "(1,234.50)".
    static QString AmountText(core::Money amount);

    QLabel *lblHeading = nullptr;
    QLabel *lblCaption[5] = {};
    QLineEdit *txtHospBill = nullptr;
    QLineEdit *txtTotalCDF = nullptr;
    QLineEdit *txtPaidCDF = nullptr;
    QLineEdit *txtCDFBalance = nullptr;
    QLineEdit *txtNetHospBill = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit frmCdfViewing(QWidget *parent = nullptr);
    void Form_Load();

    core::Money m_values[5];
};
