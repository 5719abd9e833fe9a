#pragma once
// Enter in the item column of a charge entry box (EnterItem, ChargeEntry.h):
// the item typed (or picked) is found as a stock item or, by the window's
// rules, a doctor, a service or an examination according to the row's
// department, refused with its message where it may not be charged, or
// written into the row with its price.

#include "charges/ChargeEntry.h"
#include "core/Money.h"
#include "ui/EntryPolicy.h"

#include <QString>

namespace components {
struct MasterRecord;
}

namespace charges {

// The steps' shared pieces: the box laid again over a cell of the row with
// the cell's stored text (answers re-placed), and percent % of an amount.
ui::EnterResult ReplaceBox(ui::GridEntryEditor &editor, int row, int col);
core::Money PercentOf(core::Money amount, core::Money percent);

// The zero-amount rule of the rules at the end of a priced line: a unit
// price of 0 or less refused (after its message) with the row emptied and the
// box back on its department.
ui::EnterResult ZeroPriceRule(const ChargeRules &rules, ui::GridEntryEditor &editor, int row);

// The look-ups that the windows' service steps share. A doctor of the code
// search (kind 1) for the typed text: the box and column 2 get the doctor's
// code, column 3 "LAST, FIRST"; false when nothing was picked.
bool PickDoctor(ui::GridEntryEditor &editor, int row, const QString &text);
// An other-revenue service of the department's section (kind 21) for the
// trimmed text: the box gets its code; null when nothing was picked.
const components::MasterRecord *PickOtherRevenue(ui::GridEntryEditor &editor, const QString &department,
                                                 const QString &text);
// True (after "Can't charge the same service.") when another row has it.
bool RefusedAsDuplicateService(const ChargeEntry &window, const QString &code);

// True (after its warning) when the item may not be charged to an account on
// cash basis: a null or 0 Unrestricted of the stock item or other revenue.
// An item without a master row is not restricted; a database error is shown
// and answers False.
bool IsCashBasisRestricted(const QString &item, const QString &department);

} // namespace charges
