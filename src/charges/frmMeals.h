#pragma once
// The doctors' meals popup: the additional amount and remarks of an "NR" row
// of the charge entry. Shown modally for one row; it closes only through OK,
// which writes the amount and remarks into the opener's MealAmount and
// MealRemarks (an empty amount is 0; a text that is not a number, such as
// "1/2", is read by its leading number).

#include "core/Money.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace charges {
class DoctorsMeal;
}

class frmMeals : public QDialog {
    Q_OBJECT
public:
    explicit frmMeals(charges::DoctorsMeal &opener, QWidget *parent = nullptr);

    // Set before the popup is shown.
    void setAmount(core::Money amount);
    void setProcedure(const QString &procedure);
    void setRemarks(const QString &remarks);

    // Only OK closes the popup.
    void reject() override {}

    QLabel *lblTitle = nullptr;
    QLabel *lblProcedure = nullptr;
    QLineEdit *txtAmount = nullptr;
    QLineEdit *txtRemarks = nullptr;
    QCheckBox *chkClear = nullptr;
    QPushButton *cmdOK = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void clearClicked(bool checked);
    void confirm();

    charges::DoctorsMeal &m_opener;
};
