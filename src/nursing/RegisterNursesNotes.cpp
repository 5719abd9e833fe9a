#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/NursesNotes.h"

namespace nursing {

void RegisterNursesNotes()
{
    // Loaded every time the tab is shown, a note being typed kept.
    frmFinal::SetContentLoader(QStringLiteral("LoadNurseNotes"),
                               [](frmFinal &chart) { NursesNotes::For(chart)->TabShown(); });
}

} // namespace nursing
