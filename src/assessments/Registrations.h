#pragma once
// Registration of the assessment windows with the window-opener registry
// (core/WindowOpeners.h); called once at start-up.

namespace assessments {

void RegisterAssessmentWindows();

} // namespace assessments
