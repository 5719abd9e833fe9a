#pragma once
// Registration of the exam request windows with the window-opener registry
// (core/WindowOpeners.h); called once at start-up.

namespace requests {

void RegisterRequestWindows();

} // namespace requests
