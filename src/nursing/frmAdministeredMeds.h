#pragma once
// The medication administration record of the chart's patient: the medicines
// the pharmacy issued with their posted, administered and unused quantities,
// the requests and inventory postings of the selected medicine, the
// administrations already recorded, and the entry of one administration
// (also as an amount of a unit, through frmMedQuantity). From here the nurse
// also records the doctor's order date and the quantity received from the
// patient, enters the unused or going-home quantity on the medicine's stock
// card line and prints the medication sheet.
//
// Opened modally by the chart after a validation; that validated user records
// the administrations. Every road traps its errors and reports them with the
// standard error message; the window stays usable and keeps what was typed.

#include "nursing/administeredmedsdata.h"

#include <QDialog>
#include <QString>

#include <optional>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
class TabControl;
}

class frmAdministeredMeds : public QDialog {
    Q_OBJECT
public:
    explicit frmAdministeredMeds(QWidget *parent = nullptr);
    ~frmAdministeredMeds() override;

    // The opener of the chart's "Medicines Administered" button, which runs
    // after the chart's validation: the window of the chart's patient, shown
    // modally.
    static void OpenForChart();

    // Load and reload: check boxes, figures, lists and the entry's date limit.
    void Form_Load();
    void LoadPatientMedicines();
    void ClearMedicineDetails();
    void LoadMedicineTransactions();
    void LoadAdministrationDetails();

    // The advanced quantity entry that frmMedQuantity prepared: the window
    // keeps it until an administration stores it (or a reset, another
    // medicine, a reload or the close drops it), shows the computed quantity
    // locked and the amount given in lblEquivalent.
    void SetAdvanceQty(const nursing::administeredmedsdata::AdvancedEntry &entry, const QString &quantity);
    bool HasPendingAdvanceQty() const { return m_advanceQty.has_value(); }

    // The remaining quantity of the selected medicine (lblMed(6) less
    // lblMed(7)); none when either figure is not a number.
    std::optional<core::Money> RemainingQuantity() const;

    // The window's state besides its controls.
    QString SelectedIdNum, SelectedDrugID, SelectedRequestNum, SelectedTransRequestNum;

    ui::FlexGrid *MSHFlexList = nullptr, *mshflexMeds = nullptr, *mshFlexTrans = nullptr, *mshflexDetails = nullptr;
    ui::TabControl *tabAdministered = nullptr;
    QGroupBox *fraList = nullptr, *fraPostedMeds = nullptr, *fraTrans = nullptr, *fraDetails = nullptr;
    QGroupBox *fraEntry = nullptr, *Frame1 = nullptr, *fraUnusedMeds = nullptr;
    QLabel *lblMed[8] = {};  // 4 request number (hidden), 5 drug name, 6 posted, 7 administered
    QLabel *lblEquivalent = nullptr;
    QDateTimeEdit *dtpADM = nullptr, *dtpOrder = nullptr;
    QLineEdit *txtQuantity = nullptr, *txtRecievedFromPx = nullptr, *txtUnused = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdAdvQty = nullptr, *cmdReset = nullptr, *cmdUpdate = nullptr, *cmdUpdateUnusedMeds = nullptr;
    QToolButton *cmdPrintMedsSheet = nullptr;
    QCheckBox *chkOrder = nullptr, *chkFromPx = nullptr, *chkUnusedEntry = nullptr;
    QPushButton *cmdOption[2] = {};  // Save, Close

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void MSHFlexList_Click();
    void mshflexMeds_Click();
    void chkOrder_Click();
    void chkFromPx_Click();
    void chkUnusedEntry_Click();
    void txtQuantity_GotFocus();
    void cmdAdvQty_Click();
    void cmdReset_Click();
    void saveAdministration();
    void cmdUpdate_Click();
    void cmdUpdateUnusedMeds_Click();
    void cmdPrintMedsSheet_Click();

    void clearAdvanceQty();
    void unlockQuantity();
    void setEntryDateLimit();
    void selectTransaction();
    void paintSelectedRow(ui::FlexGrid *grid, int row, int firstCol);
    void updateButtonFollowsChecks();
    QString chartIdNum() const;
    void showNoMoreAvailable();

    std::optional<nursing::administeredmedsdata::AdvancedEntry> m_advanceQty;
    // The user the chart validated for this window, or the update's last
    // validation; administrations record this user.
    QString m_validatedUser;
};
