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
    void cmdOption_Click(int index);
    void cmdCloseTank_Click();
    void MSHFlexList_Click();

    std::unique_ptr<charges::DoctorsMeal> m_meals;
    bool m_inventorySwitch89 = false;

    // ---- Charge posting (frmChargeSave.cpp) ----
public:
    // Save (Command1(0)): the checks, the confirmation and the validation,
    // then one charge slip number and every complete row in one transaction;
    // after the commit the window is reset, the slip printed and the list
    // reloaded. Any error rolls the whole save back and keeps the grid.
    void SaveCharges();

private:
    // Steps before anything is written; false after the refusal's message.
    bool ChargesReadyToSave();
    // False when the row's quantity, unit price, amount or their product is
    // beyond what the amount columns hold.
    bool LineFits(int row) const;
    // Writes one complete row under the slip; true when it opened a tank.
    bool PostChargeRow(int row, const QString &chargeSlip, const QDateTime &posted);
    // ---- end of charge posting ----

    // ---- Revocation of a posted line and the CDF button (frmChargeRevoke.cpp,
    // frmChargeCdf.cpp; cmdCloseTank_Click is in frmChargeRevoke.cpp too). ----
public:
    // Revokes the list's chosen line by a reversing entry, after the
    // questions, a validation with a reason, the access rights and, where the
    // site wants one, a supervisor. Refusals write nothing; the writes are one
    // transaction, and a failure rolls them back, is shown, and the window
    // stays open with its list reloaded. Also run by Revoke.
    void MSHFlexList_DblClick();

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
