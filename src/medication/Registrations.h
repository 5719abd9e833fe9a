#pragma once
// Registration of the medication and supply request windows with the chart
// and the window-opener registry; called once at start-up, after the
// chart's own registration.

namespace medication {

void RegisterMedicationWindows();

} // namespace medication
