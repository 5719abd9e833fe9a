#pragma once
// What the request entry windows (pharmacy and central supply) share around
// their grid entry editor: a key's step that leaves the grid as it was when
// it fails, the item look-ups and checks of the pick, and the Close and
// Delete buttons.
//
// Errors: the look-ups let a core::DbError reach the caller (the key's step,
// which puts the grid back), except IsRestrictedItem, which shows it.

#include "ui/GridEntryEditor.h"

#include <QString>

#include <exception>
#include <functional>
#include <optional>

class QDialog;

namespace components {
class clsDrugItem;
}

namespace medication {

// The admission number (untrimmed) and a header box of the chart the window
// was opened from, read at each use; "" without a chart.
QString ChartAdmissionNumber();
QString ChartHeaderText(const QString &box);

// The drug component's current item; throws when the component is not there.
components::clsDrugItem &DrugItem();

// The editor settings the request windows share: the box laid 25 twips into
// its cell and given the cell's text only by the cell entry, rows numbered by
// the counter, DeleteRow blanking the row being typed and removing any
// other, the box following a scroll, a click entering the cell, and the
// prompt following the box (its text and its cell).
ui::EntryPolicy RequestEntryPolicy();
// A column whose `prompt` the prompt line shows while the box stands on it;
// one that leaves the prompt line as it is.
ui::EntryColumn PromptColumn(int maxLength, ui::KeyFilter filter, const char *prompt, ui::EnterHandler onEnter = {});
ui::EntryColumn KeptColumn(int maxLength, ui::KeyFilter filter);

// Runs an Enter step of the entry box. When it throws, every cell, the row
// count, the current cell and the box's text are put back as they were
// before the key, the error goes to the debug log under `routine` and to
// `report`, and the answer is Stop.
ui::EnterResult KeepGridOnError(ui::GridEntryEditor &editor, const QString &routine,
                                const std::function<ui::EnterResult()> &step,
                                const std::function<void(const std::exception &)> &report);

// True when the admission's account is not the patient's own (a company pays).
bool HasCompanyAccount(const QString &admissionId);
// True when the item is restricted for cash-basis accounts; false for an
// item the master lacks and after a database error (shown).
bool IsRestrictedItem(const QString &itemId);

// The drug component's search for a code at a stock location, with the
// admission's room-class rate where it applies: for client QVR when the
// window's inventory switch 89 was on at its load, elsewhere by the program
// parameter. Throws when the component is not there.
bool SearchStockItem(const QString &code, const QString &locationID, const QString &admissionId,
                     bool useRoomClassRate);
// The stock on hand of an item, looked up again at the location (the
// component's current item is the one searched last, perhaps another row's).
// Throws, naming `carrier`, when the location no longer carries it.
double StockOnHandOf(const QString &code, const QString &locationID, const QString &carrier);
// With the stock checks on (AllowZeroOnHand): false after its message, with
// the current row removed, when the component's current item has no stock.
bool StockLeft(ui::GridEntryEditor &editor);
// A price as a cell shows it: plain decimal text ("50", "12.5").
QString PriceText(double value);
// The company price of the item when the site prices by company and a
// company pays for the admission; nullopt otherwise or when it has none.
std::optional<QString> CompanyPrice(const QString &itemId, const QString &locationID, const QString &admissionId);

// The columns of a request row that Enter in Quantity reads and writes.
struct QuantityColumns {
    int quantity = 4;
    int amount = 5;
    int unitPrice = 0;
};
// Amount = the row's quantity x its unit price, as plain number text: every
// write of a quantity (typed or proposed) prices the row with it.
void PriceRequestRow(ui::FlexGrid &grid, int row, const QuantityColumns &columns);
// Enter in Quantity: a whole number above zero, within the row's stock where
// the stock checks are on (rowStock: nullopt for a row without stock of its
// own), then Amount = quantity x unit price. A refusal shows its message and
// puts the box back over the cell with what the cell holds.
ui::EnterResult EnterRequestQuantity(ui::GridEntryEditor &editor, int row, const QuantityColumns &columns,
                                     const std::function<std::optional<double>()> &rowStock);
// Enter in STAT: "Y" or "N" (any case, blanks around) is stored as typed;
// anything else shows `refusal` and sets the cell back to the row's mark.
ui::EnterResult EnterRequestStat(ui::GridEntryEditor &editor, int row, int statColumn, const QString &refusal);
// The STAT mark of a new row: "Y" while a STAT bypass is in force.
QString StatMark();

// Save's checks of the rows, each refusal after its message: row 1 must hold
// an item (else `emptyList`); then, row by row, `rowCheck` (when given), a
// quantity for every row with an item (the box is then hidden and emptied)
// and `laterRowCheck` (when given).
bool RequestRowsReady(ui::GridEntryEditor &editor, int descriptionColumn, int quantityColumn,
                      const QString &emptyList, const std::function<bool(int row)> &rowCheck = {},
                      const std::function<bool(int row)> &laterRowCheck = {});

// Close: while row 1 holds an item, asks whether to lose the list; closes
// the window unless the answer is No.
void CloseRequestWindow(QDialog &window, const ui::GridEntryEditor &editor, int descriptionColumn);
// Delete (and F3) on the grid's current row: refuses a row without entries,
// asks by its description, then blanks the only row (the policy's delete
// columns) or removes the row, and renumbers the rows.
void DeleteRequestRow(ui::GridEntryEditor &editor, int descriptionColumn);

} // namespace medication
