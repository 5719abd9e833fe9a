#pragma once
// Registration of the discharge order windows with the window-opener
// registry; called once at start-up.

namespace dischargeorders {

void RegisterDischargeOrderWindows();

} // namespace dischargeorders
