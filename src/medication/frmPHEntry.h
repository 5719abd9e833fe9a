#pragma once
// The pharmacy request window: the nurse lists the medicines to request from
// the pharmacy for the patient open in the chart, one per row of the entry
// grid, through the grid entry editor. Enter in Code looks the item up (a
// typed code, or a name chosen from the drug list), checks it and writes a
// priced row, generic or stocked, STAT under a bypass.
//
// The window runs on a column map (RequestLayout): the plain window and its
// variants with dosage or route are this class opened with another layout.
//
// Use: construct it after IsStatBypass is set (the bypass locks the STAT
// column for the window's life) and exec(); loading happens at the first
// showing. The patient is read from the chart's header boxes at each use.
//
// Errors from the database or a component during the pick are shown through
// ShowErrorMessage; the grid and the box stay as they were before the key.

#include "medication/RequestEntryWindow.h"
#include "medication/RequestLayout.h"

#include <QString>

#include <functional>
#include <optional>

class frmPHEntry : public RequestEntryWindow {
    Q_OBJECT
public:
    explicit frmPHEntry(medication::RequestLayout layout = medication::PlainLayout(), QWidget *parent = nullptr);

    const medication::RequestLayout &Layout() const { return m_layout; }

    // Lays the entry box over the cell, or leaves it as it is when the cell
    // is exempt or the row has no item yet.
    void PutTextBox(int col, int row);

    // Enter in Code: the item pick. Done when the item was accepted (the
    // editor moves on), Stop when it ended.
    ui::EnterResult PickItem(ui::GridEntryEditor &editor, int row);
    // Enter in the other columns: a dosage proposes the quantity, a quantity
    // is checked against the row's own stock and prices the row, remarks and
    // STAT are stored.
    ui::EnterResult EnterDescription(int row);
    ui::EnterResult EnterDosage(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterQuantity(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterRemarks(int row);
    ui::EnterResult EnterStat(ui::GridEntryEditor &editor, int row);

    // The buttons: 0 Save, 1 Close, 2 Delete (also F3).
    void cmdMedOption_Click(int index) override;

    // The item checks of the pick.
    // True (after its message) when earlier requests of the item are not administered yet.
    bool CheckUnusedMedicines(const QString &itemCode);
    // The high-alert and refrigeration notice for the item in the entry box.
    void CheckHighAlertItem();
    bool UseRoomClassRate() const { return m_useRoomClassRate; }
    // The item's route from the inventory master; "" for none and for an
    // item the master lacks. Database errors reach the caller.
    QString Get_Route(const QString &itemID);

    // The chart's admission number and its other header boxes, read at each use.
    QString admissionNumber() const;
    QString header(const QString &box) const;

protected:
    void Form_Load() override;

private:
    void Save();
    // Runs an Enter step; an error leaves the grid and the box as they were.
    ui::EnterResult guarded(const QString &routine, const std::function<ui::EnterResult()> &step);
    // The stock on hand of the row's own item (looked up again), or nullopt
    // for a generic row, which has no stock of its own.
    std::optional<double> rowStock(int row);
    ui::EnterResult pickSteps(ui::GridEntryEditor &editor, int row);
    // The request checks shared by generics and stocked items (already
    // requested, processed today, not administered, formulary); false ends the pick.
    bool requestChecks(ui::GridEntryEditor &editor, const QString &idNum);

    medication::RequestLayout m_layout;
    bool m_useRoomClassRate = false;
};

namespace medication {

// Opens the pharmacy request window modally (the chart's F6 and the pharmacy menu).
void OpenPharmacyRequestEntry();
// Opens the request window with another layout modally (the pharmacy menu's variants).
void OpenPharmacyRequestEntry(const RequestLayout &layout);

} // namespace medication
