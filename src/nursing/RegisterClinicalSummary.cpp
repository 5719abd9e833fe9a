/*
 * Registers a callback under the name LoadClinicalSummary that fetches the chart's ClinicalSummary
 * and has it load.
 */
#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/ClinicalSummary.h"

namespace nursing {

void RegisterClinicalSummary()
{
    frmFinal::SetContentLoader(QStringLiteral("LoadClinicalSummary"),
                               [](frmFinal &chart) { ClinicalSummary::For(chart)->LoadClinicalSummary(); });
}

} // namespace nursing
