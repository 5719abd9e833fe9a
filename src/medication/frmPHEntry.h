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
// ShowErrorMessage; the row and the box stay as they were before the key.

#include "medication/RequestLayout.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frmPHEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmPHEntry(medication::RequestLayout layout = medication::PlainLayout(), QWidget *parent = nullptr);

    const medication::RequestLayout &Layout() const { return m_layout; }

    QFrame *Shape1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    // 0 Save, 1 Close, 2 Delete.
    QPushButton *cmdMedOption[3] = {};

    ui::GridEntryEditor *Editor() const { return m_editor; }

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
    ui::EnterResult EnterStat(int row);

    // The buttons: 0 Save, 1 Close, 2 Delete (also F3).
    void cmdMedOption_Click(int index);

    // The item checks of the pick.
    // True (after its message) when earlier requests of the item are not administered yet.
    bool CheckUnusedMedicines(const QString &itemCode);
    // The high-alert and refrigeration notice for the item in the entry box.
    void CheckHighAlertItem();
    // True when the admission's account is not the patient's own.
    bool HasCompanyAccount(const QString &admissionId);
    // True when the item is restricted for cash-basis accounts; false for an
    // item the master lacks and after a database error (shown).
    bool IsRestrictedItem(const QString &itemId);
    bool UseRoomClassRate() const { return m_useRoomClassRate; }
    // The item's route from the inventory master; "" for none and for an
    // item the master lacks. Database errors reach the caller.
    QString Get_Route(const QString &itemID);

    // The chart's admission number and its other header boxes, read at each use.
    QString admissionNumber() const;
    QString header(const QString &box) const;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A STAT-bypass approval ends with the entry opened under it.
    void done(int result) override;

private:
    void Form_Load();
    void Save();
    // False (after its message) when a row cannot be saved as it stands.
    bool rowsReady();
    // Every complete row in the log book, with its bypass record, in one
    // transaction; false (after the error box) when nothing was kept.
    bool writeRequests();
    void printRequestForm();
    void closeWindow();
    void deleteRow();
    // Runs an Enter step; an error leaves the row and the box as they were.
    ui::EnterResult guarded(int row, const QString &routine, const std::function<ui::EnterResult()> &step);
    // The stock on hand of the row's own item (looked up again), or nullopt
    // for a generic row, which has no stock of its own.
    std::optional<double> rowStock(int row);
    ui::EnterResult pickSteps(ui::GridEntryEditor &editor, int row);
    // The request checks shared by generics and stocked items (already
    // requested, processed today, not administered, formulary); false ends the pick.
    bool requestChecks(ui::GridEntryEditor &editor, const QString &idNum);
    // False (after the message, with the row removed) when the current item has no stock.
    bool stockLeft(ui::GridEntryEditor &editor);

    medication::RequestLayout m_layout;
    ui::GridEntryEditor *m_editor = nullptr;
    bool m_useRoomClassRate = false;
    bool m_loaded = false;
    bool m_underBypass = false;
};

namespace medication {

// Opens the pharmacy request window modally (the chart's F6 and the pharmacy menu).
void OpenPharmacyRequestEntry();
// Opens the request window with another layout modally (the pharmacy menu's variants).
void OpenPharmacyRequestEntry(const RequestLayout &layout);

} // namespace medication
