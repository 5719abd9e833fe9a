// The keys of the Post Charges entry box: Enter in the department,
// quantity, unit price and amount columns (the item column has its own
// step), where a line ends, and Up and Down between rows.

#include "charges/frmCharge.h"

#include "charges/ChargeItemStep.h"
#include "charges/frmPSIReading.h"
#include "components/clsDrug.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"

#include <QLineEdit>

using core::Money;
using core::TrimBlanks;
using legacy::ValMoney;
using ui::EnterResult;

namespace {

// Columns of the entry grid. APPROVAL has two uses: on an oxygen row it holds the PSI marker, 1 or
// 0, and on other rows the user ID of the supervisor who allowed a price. PSIFIRST to PSILAST is a
// range, columns 12 to 14, that is always cleared as a whole.
enum Column {
    DEPARTMENT = 1,
    ITEM = 2,
    DESCRIPTION = 3,
    QUANTITY = 4,
    PRICE = 5,
    AMOUNT = 6,
    LOCATION = 7,
    BASEPRICE = 9,
    APPROVAL = 11,
    PSIFIRST = 12,
    PSILAST = 14,
};

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
// Beyond what the amount columns hold (numeric(18,4)).
const QString kQuantityTooLarge =
    QStringLiteral("Quantity is too large: the line's amount would be beyond 99,999,999,999,999.9999.");
const QString kPriceTooLarge =
    QStringLiteral("Unit Price is too large: the line's amount would be beyond 99,999,999,999,999.9999.");
const QString kAmountTooLarge = QStringLiteral("Amount is too large: it can't be beyond 99,999,999,999,999.9999.");

bool IsOxygen(const QString &department) { return TrimBlanks(department) == QLatin1String("OX"); }

using charges::PercentOf;

// An Enter handler whose errors leave it under the handler's name.
ui::EnterHandler Guarded(ui::EnterHandler handler)
{
    return [handler](ui::GridEntryEditor &e, int row, int col, const QString &text) {
        // An EntryError passes through unchanged and keeps its own text and title. The
        // std::exception clause has to stay last, because the first clause that matches wins and
        // it is the most general.
        try {
            return handler(e, row, col, text);
        } catch (const ui::EntryError &) {
            throw;
        } catch (const core::DbError &error) {
            throw ui::EntryError(error.description(), QStringLiteral("Error While Posting Charges"));
        } catch (const std::exception &error) {
            throw ui::EntryError(QString::fromUtf8(error.what()), QStringLiteral("Error While Posting Charges"));
        }
    };
}

} // namespace

void frmCharge::AddEntryHooks(ui::EntryPolicy &p, frmCharge *window)
{
    p.navigationKeys = ui::NavEnter | ui::NavUp | ui::NavDown;
    // Turns a member function into an Enter handler. The column argument is dropped, since each
    // step is bound to one column and knows it.
    const auto member = [window](EnterResult (frmCharge::*step)(ui::GridEntryEditor &, int, const QString &)) {
        return ui::EnterHandler([window, step](ui::GridEntryEditor &e, int row, int, const QString &text) {
            return (window->*step)(e, row, text);
        });
    };
    // Makes sure index 6 exists before the assignments below; settings already present for the
    // columns are kept.
    if (p.columns.size() <= AMOUNT)
        p.columns.resize(AMOUNT + 1);
    p.columns[DEPARTMENT].onEnter = member(&frmCharge::EnterDepartment);
    p.columns[QUANTITY].onEnter = member(&frmCharge::EnterQuantity);
    p.columns[PRICE].onEnter = member(&frmCharge::EnterUnitPrice);
    p.columns[AMOUNT].onEnter = member(&frmCharge::EnterAmount);
    // Also wraps handlers that were in the policy before this call. Columns without one are left
    // alone, because a wrapped empty handler would look like a real one.
    for (ui::EntryColumn &c : p.columns) {
        if (c.onEnter)
            c.onEnter = Guarded(c.onEnter);
    }
    p.enterLimitColumn = AMOUNT;
    p.enterEndsLine = [window](const ui::GridEntryEditor &, int row, int col) { return window->LineEndsAt(row, col); };
    p.rowMoveAllowed = [window](const ui::GridEntryEditor &, int, int col, int target) {
        return window->RowMoveAllowed(col, target);
    };
}

// Writes the typed code at once and puts the old one back on either refusal: an unknown code, or
// No to losing the item. The question comes up only when a different code replaces an existing one
// on a row that has a description, so a first entry or the same code typed again goes straight
// through.
EnterResult frmCharge::EnterDepartment(ui::GridEntryEditor &e, int row, const QString &text)
{
    ui::FlexGrid *g = mshflexEntry;
    const QString old = g->TextMatrix(row, DEPARTMENT);
    g->setTextMatrix(row, DEPARTMENT, text);
    if (!DepartmentCodeExists(TrimBlanks(text))) {
        core::MsgBox(QStringLiteral("Department code does not exist. Please refer to the list of department codes."),
                     core::vbInformation, QStringLiteral("Notification."));
        g->setTextMatrix(row, DEPARTMENT, old);
        return EnterResult::Stop;
    }
    const QString description = g->TextMatrix(row, DESCRIPTION);
    if (!old.isEmpty() && old != text && !TrimBlanks(description).isEmpty()) {
        if (core::MsgBox(QStringLiteral("This will remove ") + description +
                             QStringLiteral(".\r\n\r\nAre you sure you want to continue?"),
                         core::vbYesNo | core::vbQuestion | core::vbDefaultButton1, kConfirmation) != core::vbYes) {
            g->setTextMatrix(row, DEPARTMENT, old);
            e.txtEntry->hide();
            return EnterResult::Stop;
        }
        // The line's item, price and approval belonged to the old department.
        for (int c = ITEM; c < g->Cols(); ++c)
            g->setTextMatrix(row, c, QString());
    }
    return EnterResult::Done;
}

// Quantity times unit price, plus the markup for a stock department when list cost is on, the
// admission has a markup and the client is not FUNV. With quantity 3, price 50 and markup 10 the
// amount is 150 + 15 = 165. Oxygen rows get no markup. The product can throw MoneyOutOfRange,
// which QuantityFits relies on.
Money frmCharge::QuantityAmount(int row, Money quantity) const
{
    const ui::FlexGrid *g = mshflexEntry;
    const QString department = TrimBlanks(g->TextMatrix(row, DEPARTMENT));
    Money amount = quantity.times(ValMoney(g->TextMatrix(row, PRICE)));
    if (!IsOxygen(department) && modSettings::islistcost && MarkupApplies &&
        modGlobals::GetRevenueLocation(department) && modSettings::ClientCode != QLatin1String("FUNV"))
        amount += PercentOf(amount, ValMoney(MarkupPercent));
    return amount;
}

// Runs the real calculation and drops its result, so the limit is tested on the amount including
// markup and cannot drift from what EnterQuantity later stores.
bool frmCharge::QuantityFits(int row, const QString &text) const
{
    try {
        (void)QuantityAmount(row, ValMoney(text));
        return true;
    } catch (const core::MoneyOutOfRange &) {
        return false;
    }
}

// Checks a typed quantity and, on refusal, reports it and sets the box on the quantity cell again.
// The size test has to come first: it catches MoneyOutOfRange, which the plain ValMoney call in
// the next test would let escape. 0 fails the second test; 2.5 passes it and fails the third, for
// whole numbers. After a false answer the caller must return Replaced, since the box has already
// been moved.
bool frmCharge::QuantityAccepted(ui::GridEntryEditor &e, int row, const QString &text)
{
    QString refusal;
    if (!QuantityFits(row, text))
        refusal = kQuantityTooLarge;
    else if (ValMoney(text) <= Money())
        refusal = QStringLiteral("Quantity should be greater than zero(0).");
    else if (!modGlobals::IsAllDigits(text))
        refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
    if (refusal.isEmpty())
        return true;
    core::MsgBox(refusal, core::vbInformation, kNotification);
    e.txtEntry->clear();
    e.txtEntry->hide();
    charges::ReplaceBox(e, row, QUANTITY);
    return false;
}

EnterResult frmCharge::EnterQuantity(ui::GridEntryEditor &e, int row, const QString &text)
{
    ui::FlexGrid *g = mshflexEntry;
    const QString department = TrimBlanks(g->TextMatrix(row, DEPARTMENT));
    if (IsOxygen(department))
        return EnterOxygenQuantity(e, row, text);
    if (!QuantityAccepted(e, row, text))
        return EnterResult::Replaced;

    const bool stockItem = modGlobals::GetRevenueLocation(department);
    // Stock is compared only while AllowZeroOnHand is true and the department is a stock one;
    // otherwise any accepted quantity goes through.
    if (stockItem && modSettings::AllowZeroOnHand) {
        // The row's own item: the box may have come here by Up or Down from
        // the row that was looked up last.
        components::clsDrugItem &drug = components::DrugService->Drug;
        const QString item = g->TextMatrix(row, ITEM);
        const QString location = g->TextMatrix(row, LOCATION);
        if (!drug.SearchDrug(item, location))
            throw core::DbError(QStringLiteral("Item %1 is no longer carried at location %2.")
                                    .arg(TrimBlanks(item), TrimBlanks(location)));
        const double stock = drug.Invent.StockOnHand();
        // The whole stock may be used up: with 5 on hand, 5 passes and 6 is refused. A refusal
        // empties the quantity cell and leaves the cursor there.
        if (legacy::Val(text) > stock) {
            core::MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                             legacy::NumberText(stock),
                         core::vbInformation, kNotification);
            g->setTextMatrix(row, QUANTITY, QString());
            e.txtEntry->clear();
            e.txtEntry->hide();
            return charges::ReplaceBox(e, row, QUANTITY);
        }
    }

    // The quantity is passed in rather than read from the grid, so the amount does not depend on
    // the cell, which is written on the next line. Both must be in place before FinishQuantity
    // adds to the amount.
    g->setTextMatrix(row, AMOUNT, QuantityAmount(row, ValMoney(text)).toPlainString());
    g->setTextMatrix(row, QUANTITY, text);
    FinishQuantity(row);
    return EnterResult::Done;
}

// Yes takes the quantity from the PSI reading dialog, No takes the typed one. Both ways set the
// PSI marker in APPROVAL, write quantity and amount, and end in FinishQuantity.
EnterResult frmCharge::EnterOxygenQuantity(ui::GridEntryEditor &e, int row, const QString &text)
{
    ui::FlexGrid *g = mshflexEntry;
    // Sets the marker and wipes the old reading together, so a row entered a second time does not
    // keep figures from its previous reading.
    const auto clearReading = [g, row](const QString &marker) {
        g->setTextMatrix(row, APPROVAL, marker);
        for (int c = PSIFIRST; c <= PSILAST; ++c)
            g->setTextMatrix(row, c, QString());
    };
    const int answer = core::MsgBox(QStringLiteral("Is this a PSI Oxygen?"),
                                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, kConfirmation);
    if (answer == core::vbYes) {
        // PSIConsumed is shared by the whole program. Reset here, it stays 0 when the dialog sets
        // nothing, instead of passing on the reading of an earlier row.
        core::PSIConsumed = 0;
        clearReading(QStringLiteral("1"));
        frmPSIReading reading(this);
        reading.Code = g->TextMatrix(row, ITEM);
        reading.Description = g->TextMatrix(row, DESCRIPTION);
        reading.Grid = g;
        reading.SelectedRow = qint16(row);
        reading.exec();
        const int psi = core::PSIConsumed;
        // The typed quantity is not used: the reading is the quantity.
        g->setTextMatrix(row, QUANTITY, psi > 0 ? QString::number(psi) : QStringLiteral("1"));
        const Money price = ValMoney(g->TextMatrix(row, PRICE));
        const Money quantity = ValMoney(g->TextMatrix(row, QUANTITY));
        // Type 1 charges the unit price for each PSI. Otherwise the price covers 100 PSI: at a
        // price of 80, a reading of 250 costs 80 * 250 / 100 = 200.
        if (modSettings::PSIOxygenComputationType == 1) {
            g->setTextMatrix(row, AMOUNT, quantity.times(price).toPlainString());
        } else if (psi >= 100) {
            // The unit price is that of 100 PSI.
            g->setTextMatrix(row, AMOUNT, PercentOf(price, Money::fromWhole(psi)).toPlainString());
        } else if (psi >= 1) {
            // A reading from 1 to 99 costs one full unit price, so 40 PSI is charged like 100.
            g->setTextMatrix(row, AMOUNT, g->TextMatrix(row, PRICE));
        } else {
            // Without a reading the row goes back to plain oxygen: marker 0 and a quantity of 1,
            // which makes the amount one unit price.
            clearReading(QStringLiteral("0"));
            g->setTextMatrix(row, AMOUNT, quantity.times(price).toPlainString());
        }
    } else {
        // The typed text is checked only here, because the PSI branch never uses it.
        if (!QuantityAccepted(e, row, text))
            return EnterResult::Replaced;
        clearReading(QStringLiteral("0"));
        g->setTextMatrix(row, AMOUNT, ValMoney(text).times(ValMoney(g->TextMatrix(row, PRICE))).toPlainString());
        g->setTextMatrix(row, QUANTITY, text);
    }
    FinishQuantity(row);
    return EnterResult::Done;
}

// Adds the extras on top of the amount, so the caller must have written AMOUNT first. As each
// caller works the amount out anew, a quantity entered twice does not collect the extras twice.
void frmCharge::FinishQuantity(int row)
{
    ui::FlexGrid *g = mshflexEntry;
    modGlobals::GetServerDate();
    if (modSettings::isstat &&
        core::MsgBox(QStringLiteral("Is it Stat/Holiday?"), core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                     kConfirmation) == core::vbYes) {
        // One unit price's share, once per line, on top of the amount worked out.
        const Money surcharge = PercentOf(ValMoney(g->TextMatrix(row, PRICE)),
                                          ValMoney(legacy::NumberText(modSettings::CashStatRate)));
        g->setTextMatrix(row, AMOUNT, (ValMoney(g->TextMatrix(row, AMOUNT)) + surcharge).toPlainString());
    }
    // The meal popup of an "NR" row, then the meal added once (nothing on other rows).
    Meals().EnterMeal(row, this);
}

// Takes a typed unit price in two stages. On rows other than oxygen it must not be below the base
// price and is written at once; then, where the site asks for it, a price that differs from the
// base needs a supervisor, and without one the line goes back to the base price.
EnterResult frmCharge::EnterUnitPrice(ui::GridEntryEditor &e, int row, const QString &text)
{
    ui::FlexGrid *g = mshflexEntry;
    QString typedText = text;
    typedText.remove(QLatin1Char(','));
    const Money base = ValMoney(g->TextMatrix(row, BASEPRICE));
    const Money quantity = ValMoney(g->TextMatrix(row, QUANTITY));
    Money typed;
    try {
        // Tries the product before any cell is changed, so a price that is too large leaves the
        // line as it was and only the box is reset.
        typed = ValMoney(typedText);
        (void)quantity.times(typed);
    } catch (const core::MoneyOutOfRange &) {
        core::MsgBox(kPriceTooLarge, core::vbInformation, kNotification);
        e.txtEntry->setText(g->TextMatrix(row, PRICE));
        return EnterResult::Stop;
    }
    const QString department = g->TextMatrix(row, DEPARTMENT);
    // Price and amount always change together. The amount is built anew from the quantity, which
    // drops the meal, so the meal has to be added again.
    const auto price = [&](Money unitPrice) {
        g->setTextMatrix(row, PRICE, unitPrice.toPlainString());
        g->setTextMatrix(row, AMOUNT, quantity.times(unitPrice).toPlainString());
        AddMealAmount(row);
    };

    // On an oxygen row a typed price reaches the line only through an approval.
    if (!IsOxygen(department)) {
        // The base price itself is allowed: with a base of 100, 100 passes and 90 is refused, and
        // both the cell and the box return to 100.
        if (base > typed) {
            core::MsgBox(QStringLiteral("Unit Price should be greater >= ") + g->TextMatrix(row, BASEPRICE),
                         core::vbInformation, kNotification);
            g->setTextMatrix(row, PRICE, g->TextMatrix(row, BASEPRICE));
            e.txtEntry->setText(g->TextMatrix(row, BASEPRICE));
            return EnterResult::Stop;
        }
        price(typed);
    }

    // The supervisor is asked only when all of these hold: both site settings are on, the
    // department is not a doctors' fee one, the row has no approval yet and the price really
    // differs from the base.
    if (core::Parameters().SupervisorEditAmountPostCharge() && modSettings::isAllowEditAmount &&
        !modGlobals::IsRevenueDRCRP(department) && TrimBlanks(g->TextMatrix(row, APPROVAL)).isEmpty() &&
        typed != base) {
        frmSupervisorAccessCode supervisor(this);
        supervisor.exec();
        // A blank supervisor ID after the dialog counts as no approval.
        if (TrimBlanks(core::SupervisorUserID).isEmpty()) {
            const QString baseText = g->TextMatrix(row, BASEPRICE);
            price(base);
            // price(base) has written the number in plain form; this restores the text exactly as
            // it stands in the base price cell.
            g->setTextMatrix(row, PRICE, baseText);
            e.txtEntry->setText(baseText);
            return EnterResult::Stop;
        }
        // The approval stays with the line: no later price of it is put to a supervisor.
        g->setTextMatrix(row, APPROVAL, core::SupervisorUserID);
        price(typed);
    }
    return EnterResult::Done;
}

// Accepts a typed amount that is at least quantity times unit price. If the row has no price yet,
// any amount that does not round to zero will do, and the unit price is worked out from it. Oxygen
// rows pass through unchanged, because their amount comes from the quantity step.
EnterResult frmCharge::EnterAmount(ui::GridEntryEditor &e, int row, const QString &text)
{
    ui::FlexGrid *g = mshflexEntry;
    if (IsOxygen(g->TextMatrix(row, DEPARTMENT)))
        return EnterResult::Done;
    Money typed;
    try {
        typed = ValMoney(text);
    } catch (const core::MoneyOutOfRange &) {
        core::MsgBox(kAmountTooLarge, core::vbInformation, kNotification);
        e.txtEntry->setText(g->TextMatrix(row, AMOUNT));
        return EnterResult::Stop;
    }
    if (typed <= Money()) {
        core::MsgBox(QStringLiteral("Amount should be greater than zero(0)."), core::vbInformation, kNotification);
        return EnterResult::Stop;
    }
    const Money quantity = ValMoney(g->TextMatrix(row, QUANTITY));
    // Without a quantity there is no minimum and no unit price to derive: the line stays.
    if (quantity <= Money())
        return EnterResult::Stop;
    const Money price = ValMoney(g->TextMatrix(row, PRICE));
    // Both sides are compared at two decimals. For 3 at 11.1111 the product is 33.3333, and a
    // typed 33.33 would be refused without the rounding.
    const auto rounded = [](Money amount) {
        return ValMoney(legacy::FormatNumber(amount.toPlainString(), QStringLiteral("#####.##")));
    };
    const Money a = rounded(typed);
    // With no price the minimum is the typed amount itself, so the comparison always holds and
    // only the test against zero counts.
    const Money minimum = price.isZero() ? a : rounded(quantity.times(price));
    if (a > Money() && a >= minimum) {
        g->setTextMatrix(row, AMOUNT, typed.toPlainString());
        AddMealAmount(row);
        if (price.isZero()) {
            // The quantity is known to be above zero here, so the division is defined: 150 for 4
            // gives a unit price of 37.5. The fixed format keeps an exponent out of the text.
            const double unitPrice = legacy::Val(g->TextMatrix(row, AMOUNT)) / quantity.toDouble();
            g->setTextMatrix(row, PRICE, ValMoney(QString::number(unitPrice, 'f', Money::Scale)).toPlainString());
        }
        return EnterResult::Done;
    }
    core::MsgBox(QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price."),
                 core::vbInformation, kNotification);
    // A refused amount is replaced by the minimum. The box gets it without the meal, because Enter
    // on that figure writes it to the cell and adds the meal again.
    const QString amount = quantity.times(price).toPlainString();
    g->setTextMatrix(row, AMOUNT, amount);
    e.txtEntry->setText(amount);
    AddMealAmount(row);
    return EnterResult::Stop;
}

// Tells in which column Enter finishes a line. With amounts hidden that is the quantity; with
// price editing allowed it is the unit price; otherwise it depends on the row's department, so two
// rows of one grid can end in different columns.
bool frmCharge::LineEndsAt(int row, int col) const
{
    if (!modSettings::IsShowAmount)
        return col == QUANTITY;
    if (modSettings::isAllowEditAmount)
        return col == PRICE;
    // Only a doctors' fee line has its unit price open.
    return modGlobals::IsRevenueDRCRP(mshflexEntry->TextMatrix(row, DEPARTMENT)) ? col == PRICE : col == QUANTITY;
}

// Decides whether Up or Down may take the box to the target row in the same column. The target
// must lie below the heading row and inside the grid, and its earlier cells must be filled: a row
// with a department but no description can be reached in the item column, but not in the quantity
// column.
bool frmCharge::RowMoveAllowed(int col, int target) const
{
    const ui::FlexGrid *g = mshflexEntry;
    if (target < 1 || target >= g->Rows())
        return false;
    const QString department = g->TextMatrix(target, DEPARTMENT);
    // Keeps the arrow keys from reaching a unit price that is closed to typing on the target row,
    // even when it is open on the current one.
    if (col == PRICE && !modSettings::isAllowEditAmount && !modGlobals::IsRevenueDRCRP(department))
        return false;
    if (col > DEPARTMENT && department.isEmpty())
        return false;
    if (col > DESCRIPTION && g->TextMatrix(target, DESCRIPTION).isEmpty())
        return false;
    return true;
}
