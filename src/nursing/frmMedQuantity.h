#pragma once
// The advanced quantity entry of the administered medicines window: the dose
// given as an amount of a unit, turned into the fraction of the medicine's
// remaining quantity (amount administered / current amount x remaining).
// Per admission and drug the first stored entry fixes the unit and the posted
// amount, and each one lowers the next starting amount by what was given.
// The dialog stores nothing itself: it hands the entry to its window, which
// stores it with the administration.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class frmAdministeredMeds;

class frmMedQuantity : public QDialog {
    Q_OBJECT
public:
    explicit frmMedQuantity(frmAdministeredMeds *owner);

    void setIdNum(const QString &idNum) { m_idNum = idNum; }
    void setDrugID(const QString &drugID) { m_drugID = drugID; }
    void setDrugName(const QString &drugName);
    void setQtyPosted(qint32 quantity);

    // The latest entry of the admission and drug: its unit, posted amount and
    // the amount left, locked; none: the three boxes are typed.
    void LoadLastAdvancedQuantity();

    QLabel *lblMedicine = nullptr, *lblPosted = nullptr;
    QLineEdit *txtUnit = nullptr, *txtAmtPosted = nullptr, *txtCurrentAmt = nullptr, *txtAmtAdministered = nullptr;
    QPushButton *cmdSave = nullptr, *cmdClose = nullptr;

private:
    void amountAdministeredChanged();
    void save();
    bool refuse(const QString &message, QLineEdit *box);

    frmAdministeredMeds *m_owner;
    QString m_idNum, m_drugID, m_drugName;
};
