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

namespace charges {

// The steps' shared pieces: the box laid again over a cell of the row with
// the cell's stored text (answers re-placed), and percent % of an amount.
ui::EnterResult ReplaceBox(ui::GridEntryEditor &editor, int row, int col);
core::Money PercentOf(core::Money amount, core::Money percent);

// True (after its warning) when the item may not be charged to an account on
// cash basis: a null or 0 Unrestricted of the stock item or other revenue.
// An item without a master row is not restricted; a database error is shown
// and answers False.
bool IsCashBasisRestricted(const QString &item, const QString &department);

} // namespace charges
