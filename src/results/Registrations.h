#pragma once
// Registration of the diagnostic results (the chart's result pages and the
// windows they open) with the chart and the window-opener registry; called
// once at start-up, after the nursing documentation's registration.

namespace results {

// The chart's x-ray, ultrasound and CT pages.
void RegisterRadiologyResults();

// The rehabilitation, nuclear, pulmonary and neurology pages.
void RegisterDepartmentResults();
// The chart's laboratory page and the laboratory result viewer's window.
void RegisterLaboratoryResults();
// The chart's heart station page.
void RegisterHeartResults();

// All of them.
void RegisterResultsWindows();

} // namespace results
