#pragma once
// Registration of the main window's family of windows with the window-opener
// registry (core/WindowOpeners.h). The program and the tests call
// RegisterMainWindowFamily() once, before the main window is built.

namespace mainwindow {

// The commands the main window itself carries (settings, user logs, ...).
void RegisterMainWindowCommands();
// The patient list, the information box, the patient index and the pickers.
void RegisterPatientListWindows();
// The station reports and the patient print-outs.
void RegisterStationReportWindows();

// The CF4 entry of the sign-on component for the patient list's patient.
void OpenCF4Entry();

// All three.
void RegisterMainWindowFamily();

} // namespace mainwindow
