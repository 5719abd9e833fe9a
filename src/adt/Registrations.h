#pragma once
// Registration of the admission, discharge and transfer windows with the
// window-opener registry; called once at start-up, after the chart's.

namespace adt {

void RegisterAdtWindows();

} // namespace adt
