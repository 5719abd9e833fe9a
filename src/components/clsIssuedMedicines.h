#pragma once
// The issued medicines list (ProgID "Fennoway.clsIssuedMedicines"): the pick
// lists of what was issued to an admission, by charge slip and item, that the
// return entry takes its items from.

#include "components/ServiceComponent.h"

#include <QDialog>
#include <QString>

#include <memory>

class QLabel;
class QPushButton;

namespace ui { class ListView; }

namespace components {

class clsIssuedMedicines : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnection(const QString &) { return connectShared(); }

    // True: the lists show medicines; False: supplies.
    bool DrugsORCSR = true;

    // The issued items of the admission, every charge slip, under the title;
    // returns the chosen item's code, "" when the list was closed without a
    // choice. Database errors reach the caller.
    QString ListIssuedbyDrugs(const QString &idNum, const QString &title);
    // The same over one charge slip; the patient's name is taken from the box.
    QString ShowList(const QString &idNum, const QString &chargeSlip, QLabel *patientName);

    // The last choice: its charge slip, what was issued on it (less what a
    // revocation took back) and what of it can still be returned (less what
    // came back and what waits in return requests). Blank and 0 after a list
    // closed without a choice.
    QString Chargeslip() const { return m_chargeSlip; }
    double IssuedQuantity() const { return m_issued; }
    double ReturnableQuantity() const { return m_returnable; }

private:
    QString pick(const QString &idNum, const QString &chargeSlip, const QString &title, const QString &patient);
    QString m_chargeSlip;
    double m_issued = 0;
    double m_returnable = 0;
};

// The pick list: charge slip, code, name, issued and returnable quantity of
// each issued line. Enter or a double-click picks; Escape or Cancel closes
// without a choice.
class frmIssuedMedicines : public QDialog {
    Q_OBJECT
public:
    frmIssuedMedicines(const QString &title, const QString &patient, QWidget *parent = nullptr);

    QLabel *lblPatient = nullptr;
    ui::ListView *lvwIssued = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The issued lines of the admission of one kind, of one slip when given.
    // Errors reach the caller.
    void Load(const QString &idNum, bool drugs, const QString &chargeSlip);

    // The chosen line; Code is empty until one is chosen.
    QString Code;
    QString ChargeSlip;
    double Issued = 0;
    double Returnable = 0;

private:
    void choose();
};

inline std::unique_ptr<clsIssuedMedicines> IssuedMedicinesList;

} // namespace components
