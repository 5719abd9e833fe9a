#pragma once
// The central supply request window: the nurse lists the supplies to request
// from central supply for the patient open in the chart, one per row of the
// entry grid, through the grid entry editor. Enter in Code picks the supply
// (a typed code, or a name chosen from the stock item list of central
// supply's location), checks it and writes a priced row, STAT under a
// bypass; Save records every complete row as a pending request in one
// transaction.
//
// Use: construct it after IsStatBypass is set (the bypass locks the STAT
// column for the window's life) and exec(); loading happens at the first
// showing. The patient is read from the chart's header boxes at each use.
//
// Errors while a key is handled show "Error While Selecting Supply.  " and
// the description; the grid and the box stay as they were before the key.

#include "medication/RequestEntryWindow.h"

#include <QString>

#include <functional>

class frmCSREntry : public RequestEntryWindow {
    Q_OBJECT
public:
    explicit frmCSREntry(QWidget *parent = nullptr);

    // Enter in Code: the supply pick. Done when the supply was accepted (the
    // editor moves on), Stop when the pick ended.
    ui::EnterResult PickSupply(ui::GridEntryEditor &editor, int row);
    // Enter in Quantity (checked, against the row's own stock, and priced),
    // Remarks and STAT.
    ui::EnterResult EnterQuantity(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterRemarks(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterStat(ui::GridEntryEditor &editor, int row);

    void cmdMedOption_Click(int index) override;

protected:
    void Form_Load() override;

private:
    void Save();
    // Runs a key's step; an error leaves the grid and the box as before the key.
    ui::EnterResult guarded(ui::GridEntryEditor &editor, const char *routine,
                            const std::function<ui::EnterResult()> &step);
    ui::EnterResult pickSteps(ui::GridEntryEditor &editor, int row);

    bool m_useRoomClassRate = false;
};

namespace medication {

// Opens the central supply request window modally (the chart's central-supply gate).
void OpenCentralSupplyRequestEntry();

} // namespace medication
