/*
 * Registers two chart callbacks, one loading the operating rooms and one resetting the schedule
 * request; each fetches the chart's ORSchedule when it runs.
 */
#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "nursing/ORSchedule.h"

namespace nursing {

void RegisterORSchedule()
{
    frmFinal::SetContentLoader(QStringLiteral("LoadORRooms"),
                               [](frmFinal &chart) { ORSchedule::For(chart)->LoadORRooms(); });
    frmFinal::SetContentLoader(QStringLiteral("ResetScheduleRequest"),
                               [](frmFinal &chart) { ORSchedule::For(chart)->ResetScheduleRequest(); });
}

} // namespace nursing
