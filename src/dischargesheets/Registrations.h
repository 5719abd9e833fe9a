#pragma once
// Registration of the discharge instructions sheet windows with the
// window-opener registry; called once at start-up.

namespace dischargesheets {

void RegisterDischargeSheetWindows();

} // namespace dischargesheets
