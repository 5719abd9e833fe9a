#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/VitalSigns.h"

namespace nursing {

void RegisterVitalSigns()
{
    // The tab's controls stand from the chart's creation; the list loads on
    // the tab's first showing after a chart was opened.
    frmFinal::SetContentLoader(QStringLiteral("Build_VitalSigns"), [](frmFinal &chart) { VitalSigns::For(chart); });
    frmFinal::SetContentLoader(QStringLiteral("Get_VitalSigns"),
                               [](frmFinal &chart) { VitalSigns::For(chart)->Get_VitalSigns(); });
}

} // namespace nursing
