#pragma once
// The Post Charges window: the nurse enters the charges of the admission the
// chart handed over, line by line in an entry grid served by the shared grid
// entry editor, and sees the charges already posted for that admission at
// the station (revoked lines red, oxygen tanks green while open and red once
// closed). A click on a posted line enables Reprint, Revoke and Close Tank.
//
// The window is an MDI child, opened only through charges::OpenPostCharges
// (the registered hand-off opener). Every routine takes the patient from the
// window's own header boxes txtId, txtPno and txtRoom, never from the chart:
// the window outlives the chart.
//
// The row routines let their errors reach the handler that called them; the
// handlers report them with ShowErrorMessage.

#include "charges/ChargeEntryWindow.h"
#include "charges/DoctorsMeal.h"
#include "core/Money.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"

#include <QDateTime>
#include <QString>

#include <memory>

class QGroupBox;
class QPushButton;

class frmCharge : public charges::ChargeEntryWindow, public core::ChargeWindow {
    Q_OBJECT
public:
    explicit frmCharge(QWidget *parent = nullptr);
    ~frmCharge() override;

    // The header as the pipe oxygen dialog reaches it.
    QString AdmissionNumber() const override;
    void SetAdmissionNumber(const QString &idNum) override;
    QString HospitalNumber() const override;

    bool UsesRoomClassRate() const override;
    // The admission's type decides whether the average cost and markup price
    // the stock items; without the admission's row the state stays.
    void BeforeItemLookup() override;
    std::optional<core::Money> StockMarkup() const override;
    void EnterMeal(int row) override;

    // The load steps; false (after the error message) when the window must unload.
    bool Form_Load();
    // What the chart hands over: departments (replacing the list), station
    // code, caption and the sixteen header boxes.
    void ApplyHandOff(const core::ChartHandOff &handOff);

    // The frame's rule, or a doctors' meal of section PRC at no charge.
    bool CompleteRow(int row) const override;

    void MarkOxygenTanks();
    // The tank queries. A database error reaches the caller (never a False
    // answer on an error), but TankExists answers False on one.
    bool HasOpenTank(const QString &idNum) override;
    bool TankExists(const QString &referenceNumber, const QString &idNum);
    // True when the tank has no open row; unless silent it then says so.
    bool IsTankClosed(const QString &referenceNumber, const QString &idNum, bool silent);
    // True when the list line is an oxygen tank line of the site's tank item.
    bool IsOxygenTankLine(int row) const;

    // The doctors' meal of "NR" rows: its MealAmount and MealRemarks are set
    // by the meals dialog and kept until set again.
    charges::DoctorsMeal &Meals() { return *m_meals; }
    // Whether the stock items of this admission are priced at average cost
    // plus MarkupPercent; set at each item look-up from the admission's type
    // and read again when the quantity reprices.
    bool MarkupApplies = false;
    QString MarkupPercent;
    bool InventorySwitch89() const { return m_inventorySwitch89; }
    // Adds the row's meal amount to its amount (NR rows only).
    void AddMealAmount(int row) override { m_meals->AddMealAmount(row); }

    // Post Charges' extras.
    QPushButton *cmdCDF = nullptr;
    QGroupBox *frOxLegend = nullptr;
    QPushButton *cmdCloseTank = nullptr;

protected:
    void AfterPostedChargesLoaded() override;
    void AfterInitEntryGrid() override;
    void Command1_Click(int index) override;

private:
    void cmdCloseTank_Click();

    std::unique_ptr<charges::DoctorsMeal> m_meals;
    bool m_inventorySwitch89 = false;

    // ---- The posting's and the revocation's own steps (frmChargeSave.cpp,
    // frmChargeRevoke.cpp); the routines are the frame's. ----
protected:
    bool SaveMayStart() override;
    bool SaveMayGoOn() override;
    // The tank an oxygen tank row opens, and a unit price a supervisor allowed.
    QString PostRowExtras(int row, const QString &chargeSlip, const QDateTime &posted) override;
    void ResetAfterSave() override;
    bool RevocationMayStart(int row) override;
    bool RevokerMayRevoke(int row, const QString &revoker) override;
    // The tank the revoked slip opened is closed.
    void AfterServiceReversal(int row, const QString &revoker) override;
    void MSHFlexList_Click() override;

private:
    // At client VEPR the CDF button is shown, enabled when the selected
    // patient has a CDF balance; it is hidden when the computation fails and
    // at every other client.
    void LoadCdfButton();
    void cmdCDF_Click();
    // ---- end of revocation and CDF ----
};

namespace charges {

// The chart's road: shows the window for the handed-over patient as a
// maximised child of the main window's work area. A window already open
// keeps its patient while its grid holds entries for another admission (it
// says so and comes to the front); otherwise it takes the new patient.
void OpenPostCharges(const core::ChartHandOff &handOff);
// The open window, or null.
frmCharge *ChargeWindow();

} // namespace charges
