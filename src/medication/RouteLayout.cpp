#include "medication/RequestLayout.h"

#include "medication/frmPHEntry.h"
#include "ui/EntryPolicy.h"

namespace medication {

RequestLayout RouteLayout()
{
    // The dosage window's grid with the item's route where the dose stands,
    // and none of the dose's own steps.
    RequestLayout l = DosageLayout();
    l.setUp = nullptr;
    l.checkRow = nullptr;
    l.afterLogBook = nullptr;

    l.name = QStringLiteral("frmPHEntrywithRouting");
    l.width = 12615;
    l.height = 6810;
    l.format = QStringLiteral("<# |<Code |<Item Description    |<Freq. |<Route |<Quantity|<Amount |<Remarks    |");
    l.route = l.dose;
    l.dose = -1;
    l.maxLengths[l.route] = 0;
    l.prompts[l.route] = QString();
    l.cancelledListEmptiesBox = true;

    // The box stands on the route but takes no typing, so nothing typed over
    // the master's route is lost when Enter moves on.
    l.extendPolicy = [](frmPHEntry &w, ui::EntryPolicy &p) {
        p.columns[w.Layout().route].filter = ui::KeyFilter::NoTyping;
    };
    // Both fills of the pick, generic or stocked, take the route of the code in the box.
    l.afterPick = [](frmPHEntry &w, int row) {
        w.mshflexEntry->setTextMatrix(row, w.Layout().route, w.Get_Route(w.txtEntry->text()));
    };
    return l;
}

} // namespace medication
