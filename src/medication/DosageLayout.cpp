#include "medication/RequestLayout.h"

namespace medication {

RequestLayout DosageLayout()
{
    RequestLayout l;
    l.name = QStringLiteral("frmPHEntrywithDosage");
    l.caption = QStringLiteral("Pharmacy Request Entry");
    l.width = 12675;
    l.height = 6825;
    l.windowFlags = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                    Qt::WindowCloseButtonHint;
    l.fixedSize = false;
    l.keyPreview = false;
    l.gridWidth = 12345;

    l.format = QStringLiteral("<# |<Code |<Item Description    |<Freq. |<Dosage |<Quantity|<Amount |<Remarks    |");
    l.cols = 11;
    l.widths = {0, 800, 4900, 800, 800, 1000, 800, 2200, 1, 1, 600};
    l.code = 1;
    l.description = 2;
    l.freq = 3;
    l.dose = 4;
    l.quantity = 5;
    l.amount = 6;
    l.remarks = 7;
    l.generic = 8;
    l.unitPrice = 9;
    l.stat = 10;

    l.maxLengths = {0, 5, 35, 8, 20, 3, 3, 30, 0, 0, 1};
    SetSharedPrompts(l);
    // Eleven entries, eight of them compared.
    l.exemptSize = 11;
    l.exemptConsulted = 8;
    l.exemptAtLoad = {0, 0, l.amount, l.generic, l.unitPrice};
    l.leaveAddRowBelow = l.generic;
    l.enterAddRowBelow = l.cols;
    l.enterAddRowBelowBypass = l.generic;
    l.lastEnterColumn = l.stat;
    l.lastEnterColumnBypass = l.remarks;
    l.endLimit = l.generic;
    // The dose is not part of a complete row: Save checks it on its own.
    l.requiredColumns = {l.code, l.freq, l.quantity, l.amount};
    return l;
}

} // namespace medication
