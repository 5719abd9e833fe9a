// The keys of a charge entry box: Enter in the department, quantity, unit
// price and amount columns (the item column's step is in ChargeItemStep.cpp),
// where a line ends, and Up and Down between rows.

#include "charges/ChargeEntry.h"

#include "charges/ChargeItemStep.h"
#include "charges/frmPSIReading.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "medication/RequestEntry.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QLineEdit>

namespace charges {

namespace {

using core::Money;
using core::TrimBlanks;
using legacy::ValMoney;
using ui::EnterResult;

using namespace entrycolumns;

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");
// Beyond what the amount columns hold (numeric(18,4)).
const QString kQuantityTooLarge =
    QStringLiteral("Quantity is too large: the line's amount would be beyond 99,999,999,999,999.9999.");
const QString kPriceTooLarge =
    QStringLiteral("Unit Price is too large: the line's amount would be beyond 99,999,999,999,999.9999.");
const QString kAmountTooLarge = QStringLiteral("Amount is too large: it can't be beyond 99,999,999,999,999.9999.");

bool IsOxygen(const QString &department) { return TrimBlanks(department) == QLatin1String("OX"); }

// Without labMaximum a laboratory row counts as an ordinary one here and only has to pass the
// check for more than zero.
bool IsLaboratory(const ChargeRules &r, const QString &department)
{
    return r.labMaximum && TrimBlanks(department) == QLatin1String("LB");
}

// A percentage, as PercentOf takes it: 10 stands for ten percent.
Money StatRate() { return ValMoney(legacy::NumberText(modSettings::CashStatRate)); }

// The rules' way with an error inside an Enter step.
ui::EnterHandler Guarded(ui::EnterHandler handler, const ChargeRules &r, const QString &routine)
{
    // Here the step runs inside medication::KeepGridOnError, which also gets the callback that
    // shows the message. Under the other rule the error leaves the handler as a ui::EntryError.
    if (r.errors == StepErrors::ShownGridRestored) {
        // The log names the rules' error title where they have one.
        const QString source = r.errorTitle.isEmpty() ? routine : r.errorTitle;
        return [handler, routine = source](ui::GridEntryEditor &e, int row, int col, const QString &text) {
            return medication::KeepGridOnError(
                e, routine, [&] { return handler(e, row, col, text); },
                [](const std::exception &error) { modGlobals::ShowErrorMessage(error); });
        };
    }
    // Copied out of the rules so that the handler carries its own title.
    const QString title = r.errorTitle;
    return [handler, title](ui::GridEntryEditor &e, int row, int col, const QString &text) {
        try {
            return handler(e, row, col, text);
        } catch (const ui::EntryError &) {
            // Goes on as it was raised, so the title below doesn't replace its own.
            throw;
        } catch (const core::DbError &error) {
            // Caught ahead of std::exception so that the text is the database error's description.
            throw ui::EntryError(error.description(), title);
        } catch (const std::exception &error) {
            throw ui::EntryError(QString::fromUtf8(error.what()), title);
        }
    };
}

// The Enter steps and row rules behind one entry box. It keeps no state of its own: the steps read
// and write the window's grid, the settings and a few core globals.
class Steps {
public:
    Steps(ChargeEntry &w, const ChargeRules &r) : w(w), r(r) {}

    EnterResult EnterDepartment(ui::GridEntryEditor &e, int row, const QString &text) const;
    EnterResult EnterQuantity(ui::GridEntryEditor &e, int row, const QString &text) const;
    EnterResult EnterUnitPrice(ui::GridEntryEditor &e, int row, const QString &text) const;
    EnterResult EnterAmount(ui::GridEntryEditor &e, int row, const QString &text) const;
    bool LineEndsAt(int row, int col) const;
    bool RowMoveAllowed(int col, int target) const;

private:
    EnterResult EnterOxygenQuantity(ui::GridEntryEditor &e, int row, const QString &text) const;
    // After every accepted quantity: the stat/holiday surcharge and the doctors' meal.
    void FinishQuantity(int row, bool unread) const;
    // False (after its message, with the box back over the stored quantity)
    // when the typed quantity is refused.
    bool QuantityAccepted(ui::GridEntryEditor &e, int row, const QString &text) const;
    // The row's amount at the quantity: quantity times unit price, with the
    // markup where it applies. Raises core::MoneyOutOfRange beyond the range.
    Money QuantityAmount(int row, Money quantity) const;
    bool QuantityFits(int row, const QString &text) const;
    // Up to the unit price's rule: Post Charges' list price floor and supervisor.
    EnterResult EnterListPrice(ui::GridEntryEditor &e, int row, Money typed) const;

    // Both are references, so the window and its rules must outlive the handlers that share this
    // object.
    ChargeEntry &w;
    const ChargeRules &r;
};

// The typed code goes into the grid first; the old one is put back when the code is unknown or the
// user answers No. The cell keeps the text as typed, while the look-up gets it without blanks.
EnterResult Steps::EnterDepartment(ui::GridEntryEditor &e, int row, const QString &text) const
{
    ui::FlexGrid *g = w.EntryGrid();
    const QString old = g->TextMatrix(row, DEPARTMENT);
    g->setTextMatrix(row, DEPARTMENT, text);
    if (!w.DepartmentCodeExists(TrimBlanks(text))) {
        core::MsgBox(r.departmentRefusal, core::vbInformation, r.departmentRefusalTitle);
        g->setTextMatrix(row, DEPARTMENT, old);
        return EnterResult::Stop;
    }
    const QString description = g->TextMatrix(row, DESCRIPTION);
    // Asked only when a line with a description changes its department. A first department, the
    // same text again or a blank description goes through without the question, and without
    // clearing the other columns.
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
    // Called once the row holds the new department and any cells of the old one are gone.
    w.DepartmentAccepted(e, row);
    return EnterResult::Done;
}

// With quantity 3, unit price 50 and a markup of 10 percent the amount is 150 + 15 = 165; where
// the markup doesn't apply it stays 150.
Money Steps::QuantityAmount(int row, Money quantity) const
{
    const ui::FlexGrid *g = w.EntryGrid();
    const QString department = TrimBlanks(g->TextMatrix(row, DEPARTMENT));
    Money amount = quantity.times(ValMoney(g->TextMatrix(row, PRICE)));
    // Oxygen takes no markup, and other departments take one only while islistcost is on.
    if (IsOxygen(department) || !modSettings::islistcost)
        return amount;
    const std::optional<Money> markup = w.StockMarkup();
    // An empty markup means none is to be added, which differs from a markup of zero only in
    // skipping the department check.
    if (markup && modGlobals::GetRevenueLocation(department) && modSettings::ClientCode != QLatin1String("FUNV"))
        amount += PercentOf(amount, *markup);
    return amount;
}

// Works out the amount only to see whether it raises. Reading the text is inside the try as well,
// so a number too large by itself is also reported as not fitting.
bool Steps::QuantityFits(int row, const QString &text) const
{
    try {
        (void)QuantityAmount(row, ValMoney(text));
        return true;
    } catch (const core::MoneyOutOfRange &) {
        return false;
    }
}

bool Steps::QuantityAccepted(ui::GridEntryEditor &e, int row, const QString &text) const
{
    const ui::FlexGrid *g = w.EntryGrid();
    QString refusal;
    // The range comes first because the checks below read the same text again outside a try, where
    // an oversized number would raise instead of giving this message.
    if (!QuantityFits(row, text)) {
        refusal = kQuantityTooLarge;
    } else if (IsLaboratory(r, g->TextMatrix(row, DEPARTMENT))) {
        const double maximum = modGlobals::GetLabExamMaxQty(TrimBlanks(g->TextMatrix(row, ITEM)));
        // With a maximum of 3, quantities 1 to 3 pass, while 0 and 4 are refused.
        if (ValMoney(text) <= Money() || legacy::Val(text) > maximum)
            refusal = QStringLiteral("Quantity should be > 0 and <= ") + legacy::NumberText(maximum) +
                      QStringLiteral(".");
    } else if (ValMoney(text) <= Money()) {
        refusal = QStringLiteral("Quantity should be greater than zero(0).");
    }
    // Reached with a quantity that is in range; 1.5 passes the checks above and is refused here.
    if (refusal.isEmpty() && !modGlobals::IsAllDigits(text))
        refusal = QStringLiteral("You are only allowed to enter whole number for quantity.");
    if (refusal.isEmpty())
        return true;
    core::MsgBox(refusal, core::vbInformation, kNotification);
    e.txtEntry->clear();
    e.txtEntry->hide();
    ReplaceBox(e, row, QUANTITY);
    return false;
}

// Works in the order refuse, check stock, write. The amount and quantity cells get their new
// values only after the checks have passed, and FinishQuantity then builds on the amount just
// written.
EnterResult Steps::EnterQuantity(ui::GridEntryEditor &e, int row, const QString &text) const
{
    ui::FlexGrid *g = w.EntryGrid();
    const QString department = TrimBlanks(g->TextMatrix(row, DEPARTMENT));
    // Oxygen branches off before the quantity check because a PSI reading may take the place of
    // the typed number.
    if (IsOxygen(department))
        return EnterOxygenQuantity(e, row, text);
    if (!QuantityAccepted(e, row, text))
        return EnterResult::Replaced;

    const bool stockItem = modGlobals::GetRevenueLocation(department);
    // The stock is compared only while this setting is on, and only for a department that is a
    // revenue location; other rows skip the look-up.
    if (stockItem && modSettings::AllowZeroOnHand) {
        // The row's own item: the box may have come here by Up or Down from
        // the row that was looked up last.
        components::clsDrugItem &drug = components::DrugService->Drug;
        const QString item = g->TextMatrix(row, ITEM);
        const QString location = g->TextMatrix(row, LOCATION);
        // Must come before StockOnHand, which is read from the same drug object. A failed look-up
        // leaves through the exception, and Guarded deals with it.
        if (!drug.SearchDrug(item, location))
            throw core::DbError(QStringLiteral("Item %1 is no longer carried at location %2.")
                                    .arg(TrimBlanks(item), TrimBlanks(location)));
        const double stock = drug.Invent.StockOnHand();
        // Asking for exactly what is left passes: with 5 in stock, 5 is accepted and 6 is refused.
        if (legacy::Val(text) > stock) {
            core::MsgBox(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                             legacy::NumberText(stock),
                         core::vbInformation, kNotification);
            // Emptied before the box returns, so that the refused line doesn't keep an earlier
            // quantity.
            g->setTextMatrix(row, QUANTITY, QString());
            e.txtEntry->clear();
            e.txtEntry->hide();
            return ReplaceBox(e, row, QUANTITY);
        }
    }

    // Starts again from quantity times price instead of adding to the cell, so entering the
    // quantity twice doesn't pile up the surcharge. It has to be written before FinishQuantity,
    // which reads this cell. QuantityAccepted has already worked out the same amount, so it is
    // within range.
    g->setTextMatrix(row, AMOUNT, QuantityAmount(row, ValMoney(text)).toPlainString());
    g->setTextMatrix(row, QUANTITY, text);
    FinishQuantity(row, false);
    return EnterResult::Done;
}

// Yes to the question takes quantity and amount from the reading dialog; No takes the typed
// quantity at the plain unit price. Both ways end in FinishQuantity.
EnterResult Steps::EnterOxygenQuantity(ui::GridEntryEditor &e, int row, const QString &text) const
{
    ui::FlexGrid *g = w.EntryGrid();
    // On an oxygen row the approval column carries the PSI marker, "1" for a reading and "0" for
    // none. The old reading's cells, PSIFIRST to PSILAST inclusive, are blanked with it.
    const auto clearReading = [g, row](const QString &marker) {
        g->setTextMatrix(row, APPROVAL, marker);
        for (int c = PSIFIRST; c <= PSILAST; ++c)
            g->setTextMatrix(row, c, QString());
    };
    const int answer = core::MsgBox(QStringLiteral("Is this a PSI Oxygen?"),
                                    core::vbYesNo | core::vbQuestion | core::vbDefaultButton2, kConfirmation);
    if (answer == core::vbYes) {
        w.SetPSIOxygen(true);
        // Zeroed before the dialog runs, so that the reading of an earlier row can't be taken for
        // this one.
        core::PSIConsumed = 0;
        // Has to come before the dialog, which is handed this grid and row; clearing afterwards
        // would wipe what it stored there.
        clearReading(QStringLiteral("1"));
        frmPSIReading reading(w.EntryWindow());
        reading.Code = g->TextMatrix(row, ITEM);
        reading.Description = g->TextMatrix(row, DESCRIPTION);
        reading.Grid = g;
        reading.SelectedRow = qint16(row);
        reading.exec();
        const int psi = core::PSIConsumed;
        // The typed quantity is not used: the reading is the quantity.
        const PsiLine line =
            PricePsiLine(r.psi, psi, modSettings::PSIOxygenComputationType, ValMoney(g->TextMatrix(row, PRICE)));
        g->setTextMatrix(row, QUANTITY, line.quantity);
        // Without a reading this line is charged as plain oxygen, so its marker goes back to "0".
        if (line.unmarked)
            clearReading(QStringLiteral("0"));
        // For a charge of one unit price the price cell's own text is copied, so both columns read
        // alike.
        g->setTextMatrix(row, AMOUNT, line.oneUnitPrice ? g->TextMatrix(row, PRICE) : line.amount.toPlainString());
        // Zero or less counts as unread, which keeps the PerUnit surcharge off the line.
        FinishQuantity(row, psi <= 0);
        return EnterResult::Done;
    }
    // Comes before the row is touched: a refused quantity leaves the marker, the reading and the
    // window's PSI flag as they were.
    if (r.plainOxygenChecked && !QuantityAccepted(e, row, text))
        return EnterResult::Replaced;
    w.SetPSIOxygen(false);
    clearReading(QStringLiteral("0"));
    // A negative column means the grid has none. The value matters later: under one of the line
    // end rules LineEndsAt opens the unit price of a row that holds "N" here.
    if (r.plainOxygenFixRate && r.fixRateColumn >= 0)
        g->setTextMatrix(row, r.fixRateColumn,
                         core::Parameters().UseBFileFixRate() ? components::CodeSearch->OtherRevenueRecord().FixRate
                                                              : QStringLiteral("Y"));
    g->setTextMatrix(row, AMOUNT, ValMoney(text).times(ValMoney(g->TextMatrix(row, PRICE))).toPlainString());
    g->setTextMatrix(row, QUANTITY, text);
    FinishQuantity(row, false);
    return EnterResult::Done;
}

// The surcharge goes on before the meal, so the meal amount is not itself surcharged. The amount
// cell must already hold the line's plain amount.
void Steps::FinishQuantity(int row, bool unread) const
{
    ui::FlexGrid *g = w.EntryGrid();
    modGlobals::GetServerDate();
    if (r.stat != StatRule::None && modSettings::isstat) {
        const bool yes = core::MsgBox(QStringLiteral("Is it Stat/Holiday?"),
                                      core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                                      kConfirmation) == core::vbYes;
        // No is stored too, so a new answer replaces an earlier "Y" on the row. EnterUnitPrice
        // looks at the column again when the price changes.
        core::StatHolidayAnswer = yes ? QStringLiteral("Y") : QStringLiteral("N");
        if (r.statColumn >= 0)
            g->setTextMatrix(row, r.statColumn, core::StatHolidayAnswer);
        if (yes)
            g->setTextMatrix(row, AMOUNT,
                             StatAmount(r.stat, true, ValMoney(g->TextMatrix(row, AMOUNT)),
                                        ValMoney(g->TextMatrix(row, PRICE)), StatRate(), unread)
                                 .toPlainString());
    }
    // The meal popup of an "NR" row, then the meal added once (nothing on other rows).
    w.EnterMeal(row);
}

// Under AboveZero the price only has to be positive, and oxygen rows are passed over with nothing
// stored. Under ListPriceFloor the typed price goes on to EnterListPrice once its range is
// checked.
EnterResult Steps::EnterUnitPrice(ui::GridEntryEditor &e, int row, const QString &text) const
{
    ui::FlexGrid *g = w.EntryGrid();
    const bool oxygen = IsOxygen(g->TextMatrix(row, DEPARTMENT));
    if (r.unitPrice == UnitPriceRule::AboveZero && oxygen)
        return EnterResult::Done;
    QString typedText = text;
    // Grouping commas are dropped so that 1,250.00 is read as 1250.00.
    typedText.remove(QLatin1Char(','));
    const Money quantity = ValMoney(g->TextMatrix(row, QUANTITY));
    const bool stat = r.statColumn >= 0 && g->TextMatrix(row, r.statColumn) == QLatin1String("Y");
    Money typed;
    Money amount;
    // A new price rebuilds the amount from the quantity, which would lose the surcharge, so a row
    // marked "Y" gets it again, by the PerUnit rule whatever r.stat says. The range check here
    // also serves the list price path, which doesn't use this amount.
    try {
        typed = ValMoney(typedText);
        amount = StatAmount(StatRule::PerUnit, stat, quantity.times(typed), typed, StatRate());
    } catch (const core::MoneyOutOfRange &) {
        core::MsgBox(kPriceTooLarge, core::vbInformation, kNotification);
        // The grid is still unchanged, so its price is the last accepted one.
        e.txtEntry->setText(g->TextMatrix(row, PRICE));
        return EnterResult::Stop;
    }
    if (r.unitPrice == UnitPriceRule::ListPriceFloor)
        return EnterListPrice(e, row, typed);
    if (typed <= Money()) {
        core::MsgBox(QStringLiteral("Unit price should be greater than zero(0)."), core::vbInformation,
                     kNotification);
        return EnterResult::Stop;
    }
    g->setTextMatrix(row, PRICE, typed.toPlainString());
    g->setTextMatrix(row, AMOUNT, amount.toPlainString());
    return EnterResult::Done;
}

// The floor is the row's base price. Outside oxygen the typed price is written first and taken
// back if the supervisor step then fails.
EnterResult Steps::EnterListPrice(ui::GridEntryEditor &e, int row, Money typed) const
{
    ui::FlexGrid *g = w.EntryGrid();
    const Money base = ValMoney(g->TextMatrix(row, BASEPRICE));
    const Money quantity = ValMoney(g->TextMatrix(row, QUANTITY));
    const QString department = g->TextMatrix(row, DEPARTMENT);
    // The amount is rebuilt from quantity and price alone, which drops the meal, so the meal has
    // to be added again after each write.
    const auto price = [&](Money unitPrice) {
        g->setTextMatrix(row, PRICE, unitPrice.toPlainString());
        g->setTextMatrix(row, AMOUNT, quantity.times(unitPrice).toPlainString());
        w.AddMealAmount(row);
    };

    // On an oxygen row a typed price reaches the line only through an approval.
    if (!IsOxygen(department)) {
        // With a base price of 100, a typed 99.99 is refused and 100 itself passes.
        if (base > typed) {
            core::MsgBox(QStringLiteral("Unit Price should be greater >= ") + g->TextMatrix(row, BASEPRICE),
                         core::vbInformation, kNotification);
            g->setTextMatrix(row, PRICE, g->TextMatrix(row, BASEPRICE));
            e.txtEntry->setText(g->TextMatrix(row, BASEPRICE));
            return EnterResult::Stop;
        }
        price(typed);
    }

    // A supervisor is asked only when the rule, the parameter and the edit setting are all on, the
    // department is not one IsRevenueDRCRP accepts, the row has no approval yet and the price
    // differs from the base.
    if (r.supervisorPriceEdit && core::Parameters().SupervisorEditAmountPostCharge() &&
        modSettings::isAllowEditAmount && !modGlobals::IsRevenueDRCRP(department) &&
        TrimBlanks(g->TextMatrix(row, APPROVAL)).isEmpty() && typed != base) {
        frmSupervisorAccessCode supervisor(w.EntryWindow());
        supervisor.exec();
        // A blank user after the dialog means no approval, and the line returns to its base price.
        if (TrimBlanks(core::SupervisorUserID).isEmpty()) {
            const QString baseText = g->TextMatrix(row, BASEPRICE);
            price(base);
            // price() writes the number in its plain form; this puts back the base price as the
            // grid spells it.
            g->setTextMatrix(row, PRICE, baseText);
            e.txtEntry->setText(baseText);
            return EnterResult::Stop;
        }
        // The approval stays with the line: no later price of it is put to a supervisor.
        g->setTextMatrix(row, APPROVAL, core::SupervisorUserID);
        // The first write of the typed price on an oxygen row; on other rows it repeats the values
        // already there.
        price(typed);
    }
    return EnterResult::Done;
}

// A typed amount may raise the line above quantity times unit price but not take it below. Oxygen
// rows are passed over with nothing stored. When the row has no unit price yet, the price is
// worked out from the amount.
EnterResult Steps::EnterAmount(ui::GridEntryEditor &e, int row, const QString &text) const
{
    ui::FlexGrid *g = w.EntryGrid();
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
    // Both sides are compared at two decimals, so that fractions of a cent don't decide: 3 at
    // 3.333 makes 9.999, and a typed 10 meets that minimum.
    const auto rounded = [](Money amount) {
        return ValMoney(legacy::FormatNumber(amount.toPlainString(), QStringLiteral("#####.##")));
    };
    const Money a = rounded(typed);
    // With no unit price the amount is its own minimum, leaving only the test for more than zero.
    const Money minimum = price.isZero() ? a : rounded(quantity.times(price));
    // The test for zero is needed again after rounding: 0.001 passed the check above but rounds to
    // nothing.
    if (a > Money() && a >= minimum) {
        // The amount is stored as typed; the rounded one serves the comparison only.
        g->setTextMatrix(row, AMOUNT, typed.toPlainString());
        w.AddMealAmount(row);
        if (price.isZero()) {
            // Read back from the cell after the meal step, so anything added there is part of the
            // unit price. An amount of 250 for quantity 4 gives 62.5.
            const double unitPrice = legacy::Val(g->TextMatrix(row, AMOUNT)) / quantity.toDouble();
            g->setTextMatrix(row, PRICE, ValMoney(QString::number(unitPrice, 'f', Money::Scale)).toPlainString());
        }
        return EnterResult::Done;
    }
    core::MsgBox(r.amountRefusal, core::vbInformation, kNotification);
    // Back to the computed amount: with quantity 2 at 150, a typed 200 is refused and the line
    // returns to 300. The box gets this figure before the meal is added to the cell.
    const QString amount = quantity.times(price).toPlainString();
    g->setTextMatrix(row, AMOUNT, amount);
    e.txtEntry->setText(amount);
    w.AddMealAmount(row);
    return EnterResult::Stop;
}

// Tells whether Enter in this column finishes the line, which depends on the last column the user
// may edit.
bool Steps::LineEndsAt(int row, int col) const
{
    const ui::FlexGrid *g = w.EntryGrid();
    if (r.lineEnd == LineEnd::AmountWhenEditable)
        return col == (modSettings::IsShowAmount && modSettings::isAllowEditAmount ? AMOUNT : QUANTITY);
    if (!modSettings::IsShowAmount)
        return col == QUANTITY;
    // An "N" in the fix rate column opens the price of that one row even while amounts can't be
    // edited in general.
    if (modSettings::isAllowEditAmount ||
        (r.fixRateColumn >= 0 && g->TextMatrix(row, r.fixRateColumn) == QLatin1String("N")))
        return col == PRICE;
    // Otherwise only a doctors' fee line has its unit price open.
    return modGlobals::IsRevenueDRCRP(g->TextMatrix(row, DEPARTMENT)) ? col == PRICE : col == QUANTITY;
}

bool Steps::RowMoveAllowed(int col, int target) const
{
    const ui::FlexGrid *g = w.EntryGrid();
    // Row 0 is not a line to enter. The bounds hold with the guards off too, and come before the
    // target row's cells are read.
    if (target < 1 || target >= g->Rows())
        return false;
    if (!r.rowMoveGuards)
        return true;
    const QString department = g->TextMatrix(target, DEPARTMENT);
    // Keeps Up and Down from reaching a unit price that is closed on the target row.
    if (col == PRICE && !modSettings::isAllowEditAmount && !modGlobals::IsRevenueDRCRP(department))
        return false;
    // The columns fill from left to right: beyond the department the target row needs a
    // department, and beyond the description it needs a description.
    if (col > DEPARTMENT && department.isEmpty())
        return false;
    if (col > DESCRIPTION && g->TextMatrix(target, DESCRIPTION).isEmpty())
        return false;
    return true;
}

} // namespace

QString ChargeEntry::RoomClass() const { return core::CurrentRoomClassID; }

// A trailing "B" marks the number as not an in-patient's; any other ending, and an empty number,
// counts as in-patient.
bool ChargeEntry::IsInPatient() const { return !TrimBlanks(AdmissionNumber()).endsWith(QLatin1Char('B')); }

bool ChargeEntry::UsesRoomClassRate() const { return core::Parameters().InventoryRoomClassRate(); }

// Wires the steps into the policy of an entry box. The handlers refer to the window and the rules
// without owning them, so both must live as long as the policy is used.
void AddEntryHooks(ui::EntryPolicy &p, ChargeEntry &window, const ChargeRules &rules)
{
    p.navigationKeys = ui::NavEnter | ui::NavUp | ui::NavDown;
    const auto steps = std::make_shared<Steps>(window, rules);
    // Turns a step into an Enter handler. The column is dropped because each step belongs to one,
    // and the shared pointer keeps the Steps object alive as long as a handler does.
    const auto member = [steps](EnterResult (Steps::*step)(ui::GridEntryEditor &, int, const QString &) const) {
        return ui::EnterHandler([steps, step](ui::GridEntryEditor &e, int row, int, const QString &text) {
            return ((*steps).*step)(e, row, text);
        });
    };
    // Grows the list only when it is too short, so columns set up by the caller are kept.
    if (p.columns.size() <= AMOUNT)
        p.columns.resize(AMOUNT + 1);
    p.columns[DEPARTMENT].onEnter = member(&Steps::EnterDepartment);
    p.columns[ITEM].onEnter = [&window, &rules](ui::GridEntryEditor &e, int row, int, const QString &text) {
        return EnterItem(window, rules, e, row, text);
    };
    p.columns[QUANTITY].onEnter = member(&Steps::EnterQuantity);
    p.columns[PRICE].onEnter = member(&Steps::EnterUnitPrice);
    if (rules.amountEntry)
        p.columns[AMOUNT].onEnter = member(&Steps::EnterAmount);
    const QString routine = p.errorSource + QStringLiteral("_txtEntry_KeyDown");
    // Comes after the handlers are set, so that each of them is wrapped, including any the caller
    // had put in other columns. One added later would go without this error handling, and a second
    // call would wrap them twice.
    for (ui::EntryColumn &c : p.columns) {
        if (c.onEnter)
            c.onEnter = Guarded(c.onEnter, rules, routine);
    }
    p.enterLimitColumn = AMOUNT;
    p.enterEndsLine = [steps](const ui::GridEntryEditor &, int row, int col) { return steps->LineEndsAt(row, col); };
    p.rowMoveAllowed = [steps](const ui::GridEntryEditor &, int, int col, int target) {
        return steps->RowMoveAllowed(col, target);
    };
}

// Prices a reading. PerHundred at a unit price of 80 charges 250 PSI as 200 and anything under 100
// PSI as one unit price, 80; with no reading the quantity stays empty.
PsiLine PricePsiLine(PsiRule rule, int consumption, int computationType, Money unitPrice)
{
    PsiLine line;
    if (rule == PsiRule::PerHundred) {
        line.quantity = consumption > 0 ? QString::number(consumption) : QString();
        if (consumption >= 100)
            line.amount = PercentOf(unitPrice, Money::fromWhole(consumption));
        else
            line.oneUnitPrice = true;
    } else {
        // Unlike PerHundred, this rule counts a missing reading as quantity 1.
        line.quantity = consumption > 0 ? QString::number(consumption) : QStringLiteral("1");
        const Money quantity = ValMoney(line.quantity);
        // Computation type 1 prices each PSI by itself: 250 at 80 makes 20000, where the rule per
        // 100 PSI makes 200.
        if (computationType == 1) {
            line.amount = quantity.times(unitPrice);
        } else if (consumption >= 100) {
            // The unit price is that of 100 PSI.
            line.amount = PercentOf(unitPrice, Money::fromWhole(consumption));
        } else if (consumption >= 1) {
            line.oneUnitPrice = true;
        } else {
            // No reading: the line costs quantity 1 times the unit price, and the flag tells the
            // caller to take the PSI marker off.
            line.unmarked = true;
            line.amount = quantity.times(unitPrice);
        }
    }
    // Filled in as well as the flag, so that the amount is right for a caller that doesn't copy
    // the price text.
    if (line.oneUnitPrice)
        line.amount = unitPrice;
    return line;
}

// For 3 at 100 and a rate of 10, OncePerLine adds ten percent of one unit price, giving 310, and
// PerUnit adds it to the whole amount, giving 330.
Money StatAmount(StatRule rule, bool yes, Money amount, Money unitPrice, Money rate, bool unread)
{
    if (!yes)
        return amount;
    switch (rule) {
    case StatRule::None:
        return amount;
    case StatRule::OncePerLine:
        return amount + PercentOf(unitPrice, rate);
    case StatRule::PerUnit:
        // A line without a PSI reading keeps its amount under this rule; OncePerLine adds its
        // surcharge regardless.
        return unread ? amount : amount + PercentOf(amount, rate);
    }
    return amount;
}

} // namespace charges
