#pragma once
// Registration of the nursing documentation (the chart's nursing tabs and
// the windows they open) with the chart and the window-opener registry;
// called once at start-up, after the chart's own registration.

namespace nursing {

// The vital signs tab.
void RegisterVitalSigns();
// The chart's list of station reports.
void RegisterChartReports();
// The patient profile tab.
void RegisterPatientProfile();
// The nurse's notes tab.
void RegisterNursesNotes();
// The fluid intake and output sheet.
void RegisterFluidSheet();
// The clinical summary tab.
void RegisterClinicalSummary();
// The operating-room schedule tab.
void RegisterORSchedule();
// The chart's diet, height and weight and precautions dialogs.
void RegisterChartDialogs();
// The medication administration record of the chart's patient.
void RegisterAdministeredMeds();

// All of them.
void RegisterNursingWindows();

} // namespace nursing
