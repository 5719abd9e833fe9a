/*
 * Fills the column map that the request window reads in place of fixed column numbers. PlainLayout
 * sets the sizes and the role columns first, then calls the two shared helpers, which derive
 * prompts and key bounds from those roles. A role changed after these calls would leave the
 * derived values pointing at the old column.
 */
#include "medication/RequestLayout.h"

namespace medication {

namespace {

const QString kCodePrompt = QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>.");
const QString kFreqPrompt = QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>.");
const QString kQuantityPrompt = QStringLiteral("Type Quantity to request then Press <Enter>.");
const QString kRemarksPrompt = QStringLiteral("Type additional remarks and then press <Enter>.");
const QString kStatPrompt =
    QStringLiteral("Type Y if the medicine is STAT and N if it is Routine and then press <Enter>.");

} // namespace

// The prompts of the roles every layout shares, on the layout's columns.
void SetSharedPrompts(RequestLayout &l)
{
    // Columns without a shared role keep an empty prompt. The five roles set below must lie within
    // 0 to cols - 1, since a role left at -1 would index outside the vector.
    l.prompts = QVector<QString>(l.cols);
    l.prompts[l.code] = kCodePrompt;
    l.prompts[l.freq] = kFreqPrompt;
    l.prompts[l.quantity] = kQuantityPrompt;
    l.prompts[l.remarks] = kRemarksPrompt;
    l.prompts[l.stat] = kStatPrompt;
}

void SetSharedBounds(RequestLayout &l)
{
    // Amount, the generic flag and the unit price are never typed.
    l.exemptAtLoad = {0, 0, l.amount, l.generic, l.unitPrice};
    // The generic flag, always exempt, bounds the row keys.
    l.leaveAddRowBelow = l.generic;
    // In the plain layout Enter adds a row below column 10, thus from any column, but below 7
    // under a bypass; the last column is then Remarks (6) instead of STAT (9).
    l.enterAddRowBelow = l.cols;
    l.enterAddRowBelowBypass = l.generic;
    l.lastEnterColumn = l.stat;
    l.lastEnterColumnBypass = l.remarks;
    l.endLimit = l.generic;
    l.requiredColumns = {l.code, l.freq, l.quantity, l.amount};
}

RequestLayout PlainLayout()
{
    RequestLayout l;
    l.name = QStringLiteral("frmPHEntry");
    l.caption = QStringLiteral("Pharmacy Request Entry");
    l.width = 11745;
    l.height = 6855;
    l.windowFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    l.fixedSize = true;
    l.keyPreview = true;
    l.gridWidth = 11505;

    l.format = QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks    |");
    l.cols = 10;
    // Indexed by column like maxLengths, so both need ten entries. Width 0 hides the row number,
    // and 1 twip leaves the generic flag and unit price practically invisible while their cells
    // still hold values.
    l.widths = {0, 800, 4900, 800, 1000, 800, 2200, 1, 1, 600};
    l.code = 1;
    l.description = 2;
    l.freq = 3;
    l.quantity = 4;
    l.amount = 5;
    l.remarks = 6;
    l.generic = 7;
    l.unitPrice = 8;
    l.stat = 9;

    l.maxLengths = {0, 5, 35, 8, 3, 3, 30, 0, 0, 1};
    SetSharedPrompts(l);
    // Ten entries, seven of them compared.
    l.exemptSize = 10;
    l.exemptConsulted = 7;
    SetSharedBounds(l);
    return l;
}

} // namespace medication
