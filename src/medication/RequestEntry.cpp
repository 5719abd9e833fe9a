/*
 * Shared rules for request windows that keep their entries in a grid with one text box laid over
 * it. An entry step can run inside a guard that restores the grid if it throws; item lookups go
 * through one shared drug object, whose last search later stock checks read. Quantities are
 * validated before they are written and priced, and the rows are checked again before a save. Row
 * 0 is the heading, and column 0 holds row numbers that deletion renews together with the editor's
 * counter.
 */
#include "medication/RequestEntry.h"

#include "components/clsDrug.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "medication/phentrydata.h"
#include "ui/FlexGrid.h"

#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QStringList>
#include <QVector>

namespace medication {

using core::TrimBlanks;

// The settings the request grids start from; a window can still change the returned copy. Counter
// numbering is why the code below keeps the editor's row counter in step with the grid, and
// deleteFirstColumn is 1 so that blanking a row spares its number in column 0.
ui::EntryPolicy RequestEntryPolicy()
{
    ui::EntryPolicy p;
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = false;
    p.leftOffset = 25;
    p.topOffset = 20;
    p.widthAdjust = -25;
    p.numbering = ui::RowNumbering::Counter;
    p.deleteMode = ui::DeleteRowMode::BlankLastRow;
    p.deleteFirstColumn = 1;
    p.scroll = ui::ScrollMode::Follow;
    p.clickEntersCell = true;
    p.promptOnChange = true;
    return p;
}

// The prompt is read as Latin-1, so it can't carry characters beyond that set. The handler is
// moved into the column.
ui::EntryColumn PromptColumn(int maxLength, ui::KeyFilter filter, const char *prompt, ui::EnterHandler onEnter)
{
    return ui::EntryColumn{maxLength, filter, ui::PromptMode::Text, QString::fromLatin1(prompt), std::move(onEnter)};
}

// Takes no prompt text and no Enter handler; a window that needs a handler has to set it on the
// column afterwards.
ui::EntryColumn KeptColumn(int maxLength, ui::KeyFilter filter)
{
    return ui::EntryColumn{maxLength, filter, ui::PromptMode::Keep};
}

ui::EnterResult KeepGridOnError(ui::GridEntryEditor &editor, const QString &routine,
                                const std::function<ui::EnterResult()> &step,
                                const std::function<void(const std::exception &)> &report)
{
    ui::FlexGrid *g = editor.Grid();
    // A failed step may have written, removed or appended rows: all of it goes back.
    const int rows = g->Rows();
    // Everything up to the try is the copy to go back to: each cell's text, the current cell, the
    // box and the counter. Other things a step changes, such as database rows, are not covered.
    const int cols = g->Cols();
    QVector<QStringList> cells(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            cells[r] << g->TextMatrix(r, c);
    const int row = g->Row();
    const int col = g->Col();
    const QString box = editor.txtEntry->text();
    const qint16 counter = editor.RowCounter();
    try {
        return step();
    } catch (const std::exception &e) {
        // The row count comes back first, because the cells of a removed row can't be written
        // until the row exists again. If a step turned 3 rows into 4, the fourth goes here.
        g->setRows(rows);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                g->setTextMatrix(r, c, cells.at(r).at(c));
        editor.setRowCounter(counter);
        // The cell is set only when it has moved, and the box gets its text after that, so the
        // typed text is what remains.
        if (g->Row() != row || g->Col() != col)
            g->setCell(row, col);
        editor.txtEntry->setText(box);
        qDebug().noquote() << routine << e.what();
        report(e);
        // The caller sees an ordinary Stop, so the exception goes no further than the report. Only
        // exceptions derived from std::exception are handled this way.
        return ui::EnterResult::Stop;
    }
}

bool HasCompanyAccount(const QString &admissionId)
{
    const std::optional<phdata::AdmissionAccount> account = phdata::ReadAdmissionAccount(admissionId);
    // An admission has a company account when its two numbers differ: 100 and 100 gives false, 100
    // and 205 gives true. An admission that is not found gives false.
    return account && account->hospNum != account->accountNum;
}

bool IsRestrictedItem(const QString &itemId)
{
    try {
        const std::optional<int> unrestricted = phdata::ReadUnrestricted(itemId);
        // Only a stored 0 restricts the item. Another value, or no value at all, leaves it
        // unrestricted.
        return unrestricted && *unrestricted == 0;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // After a failed read the message has been shown and the item counts as not restricted, so
        // the caller gets no exception.
        return false;
    }
}

QString ChartAdmissionNumber()
{
    const core::ChartWindow *chart = core::Chart();
    // Without an open chart the result is a null string, which isEmpty() also reports as empty.
    return chart ? chart->AdmissionNumber() : QString();
}

QString ChartHeaderText(const QString &box)
{
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->HeaderText(box) : QString();
}

// Returns the service's own item, not a copy, so a search made through it changes what the next
// reader sees. A missing service throws, which spares callers a null test.
components::clsDrugItem &DrugItem()
{
    components::clsDrug *drugs = components::DrugService.get();
    if (!drugs)
        throw std::runtime_error("The drug component is not available: the item cannot be looked up.");
    return drugs->Drug;
}

bool SearchStockItem(const QString &code, const QString &locationID, const QString &admissionId,
                     bool useRoomClassRate)
{
    components::clsDrugItem &drug = DrugItem();
    // For this one client code the caller's flag decides; for others the flag is ignored and the
    // parameter decides.
    const bool roomClassRate = modSettings::ClientCode == QLatin1String("QVR")
                                   ? useRoomClassRate
                                   : core::Parameters().InventoryRoomClassRate();
    // Only the room-class search is given the admission. The plain search depends on code and
    // location alone.
    return roomClassRate ? drug.SearchDrug(code, locationID, QVariant(), admissionId)
                         : drug.SearchDrug(code, locationID);
}

double StockOnHandOf(const QString &code, const QString &locationID, const QString &carrier)
{
    components::clsDrugItem &drug = DrugItem();
    // Searches afresh, so the shared item is this one afterwards. An item not found is an
    // exception and not a stock of 0, so the caller can tell the two apart.
    if (!drug.SearchDrug(code, locationID))
        throw std::runtime_error(QStringLiteral("Item %1 is no longer carried by %2.")
                                     .arg(TrimBlanks(code), carrier)
                                     .toStdString());
    return drug.Invent.StockOnHand();
}

bool StockLeft(ui::GridEntryEditor &editor)
{
    // With AllowZeroOnHand off, stock is not looked at and the item passes. With it on, the item
    // must have more than zero.
    if (!modSettings::AllowZeroOnHand)
        return true;
    components::clsDrugItem &drug = DrugItem();
    // Reads the stock of the item last searched, so the search for this row has to come directly
    // before.
    if (drug.Invent.StockOnHand() > 0)
        return true;
    core::MsgBox(QStringLiteral("There is no stock left for ") + drug.DrugName() +
                     QStringLiteral(". The system can't process the specified item."),
                 core::vbCritical, QStringLiteral("Notification"));
    // Removes the grid's current row, so the refused item must be on that row when this is called.
    editor.DeleteRow(editor.Grid()->Row());
    return false;
}

QString PriceText(double value)
{
    // Goes through text with four decimals, so 12.5 is parsed as "12.5000". A text that can't be
    // parsed gives the text of a default Money value.
    return core::Money::parse(QString::number(value, 'f', 4)).value_or(core::Money()).toPlainString();
}

std::optional<QString> CompanyPrice(const QString &itemId, const QString &locationID, const QString &admissionId)
{
    // The setting is tested first, so the account is read only where company prices are in use. No
    // value tells the caller that the company price does not apply.
    if (!modSettings::isCompanyPrice || !HasCompanyAccount(admissionId))
        return std::nullopt;
    return phdata::GetCompanyPrice(itemId, locationID);
}

void PriceRequestRow(ui::FlexGrid &grid, int row, const QuantityColumns &columns)
{
    // Reads price and quantity from the row's cells, so they must be written before the call: a
    // price of 12.50 and a quantity of 3 give an amount of 37.50.
    grid.setTextMatrix(row, columns.amount,
                       legacy::ValMoney(grid.TextMatrix(row, columns.unitPrice))
                           .times(legacy::ValMoney(grid.TextMatrix(row, columns.quantity)))
                           .toPlainString());
}

ui::EnterResult EnterRequestQuantity(ui::GridEntryEditor &editor, int row, const QuantityColumns &columns,
                                     const std::function<std::optional<double>()> &rowStock)
{
    ui::FlexGrid *g = editor.Grid();
    const QString quantity = editor.txtEntry->text();
    // Back over Quantity with what the cell holds.
    const auto refuse = [&](const QString &message) {
        // The message comes first, then the box is emptied and hidden before the cell is entered
        // again. Stop tells the editor not to move on.
        core::MsgBox(message, core::vbInformation, QStringLiteral("Notification"));
        editor.txtEntry->clear();
        editor.txtEntry->hide();
        g->setCell(row, columns.quantity);
        editor.EnterCurrentCell();
        return ui::EnterResult::Stop;
    };
    if (legacy::Val(quantity) <= 0)
        return refuse(QStringLiteral("Quantity should be greater than zero(0)."));
    // The first test has already refused zero and less, so this one catches the rest: 2.5 is
    // greater than zero but is not all digits.
    if (!modGlobals::IsAllDigits(quantity))
        return refuse(QStringLiteral("You are only allowed to enter whole number for quantity."));
    if (modSettings::AllowZeroOnHand) {
        // The stock is asked for only when the limit applies, and no value means no limit. With 5
        // in stock, 5 is accepted and 6 is refused.
        const std::optional<double> stock = rowStock();
        if (stock && legacy::Val(quantity) > *stock) {
            // Emptied before the refusal enters the cell again, so the quantity that was there is
            // not offered back. The other two refusals leave the cell as it was.
            g->setTextMatrix(row, columns.quantity, QString());
            return refuse(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                          legacy::NumberText(*stock));
        }
    }
    g->setTextMatrix(row, columns.quantity, quantity);
    // Has to follow the write above, because the amount is worked out from the quantity cell.
    PriceRequestRow(*g, row, columns);
    return ui::EnterResult::Done;
}

QString StatMark() { return core::IsStatBypass ? QStringLiteral("Y") : QStringLiteral("N"); }

ui::EnterResult EnterRequestStat(ui::GridEntryEditor &editor, int row, int statColumn, const QString &refusal)
{
    // Blanks and case are ignored for the test, so "y" is accepted. The cell then takes the text
    // as typed.
    const QString answer = TrimBlanks(editor.txtEntry->text()).toUpper();
    if (answer != QLatin1String("Y") && answer != QLatin1String("N")) {
        core::MsgBox(refusal, core::vbInformation, QStringLiteral("Notification"));
        // A refused answer is replaced in the cell by the default mark: Y under a STAT bypass,
        // otherwise N.
        editor.Grid()->setTextMatrix(row, statColumn, StatMark());
        return ui::EnterResult::Stop;
    }
    editor.Grid()->setTextMatrix(row, statColumn, editor.txtEntry->text());
    return ui::EnterResult::Done;
}

bool RequestRowsReady(ui::GridEntryEditor &editor, int descriptionColumn, int quantityColumn,
                      const QString &emptyList, const std::function<bool(int row)> &rowCheck,
                      const std::function<bool(int row)> &laterRowCheck)
{
    ui::FlexGrid *g = editor.Grid();
    // An empty description in row 1 counts as an empty list, whatever later rows hold.
    if (g->TextMatrix(1, descriptionColumn).isEmpty()) {
        core::MsgBox(emptyList, core::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    for (int r = 1; r < g->Rows(); ++r) {
        // The order within a row is rowCheck, quantity, laterRowCheck, and the first failure ends
        // the save with one message. These checks also get rows without a description, so they
        // have to let such rows pass, and they must tell the user themselves when they refuse.
        if (rowCheck && !rowCheck(r))
            return false;
        const QString description = g->TextMatrix(r, descriptionColumn);
        if (!description.isEmpty() && g->TextMatrix(r, quantityColumn).isEmpty()) {
            core::MsgBox(QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."),
                         core::vbInformation, QStringLiteral("Notification"));
            editor.txtEntry->hide();
            editor.txtEntry->clear();
            return false;
        }
        if (laterRowCheck && !laterRowCheck(r))
            return false;
    }
    return true;
}

void CloseRequestWindow(QDialog &window, const ui::GridEntryEditor &editor, int descriptionColumn)
{
    // An empty first row closes the window without a question. Otherwise, an answer other than Yes
    // keeps it open with its entries.
    if (!editor.Grid()->TextMatrix(1, descriptionColumn).isEmpty() &&
        core::MsgBox(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                     core::vbYesNo | core::vbExclamation, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    window.reject();
}

void DeleteRequestRow(ui::GridEntryEditor &editor, int descriptionColumn)
{
    ui::FlexGrid *g = editor.Grid();
    const int row = g->Row();
    // The heading row and a row without entries are refused before the question is asked.
    if (row < 1 || !editor.RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, descriptionColumn) +
                         QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    // Fewer than 3 rows means the heading and one entry row. That row is blanked and not removed,
    // so the grid keeps a row to type in.
    if (g->Rows() < 3) {
        editor.txtEntry->clear();
        const ui::EntryPolicy &p = editor.Policy();
        // A negative last column means up to the grid's end, and a larger one is cut to it: with
        // 11 columns, -1 and 15 both give 10.
        const int last = p.deleteLastColumn < 0 ? g->Cols() - 1 : qMin(p.deleteLastColumn, g->Cols() - 1);
        for (int c = p.deleteFirstColumn; c <= last; ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
    }
    editor.txtEntry->hide();
    // Closes the gap in the numbers: of rows 1, 2 and 3, deleting 2 leaves 1 and 3, which become 1
    // and 2, and the counter below becomes 2.
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    // The counter follows the rows, so the only row, blanked, keeps its "1".
    editor.setRowCounter(qint16(g->Rows() - 1));
}

} // namespace medication
