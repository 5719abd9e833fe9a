#pragma once
// Registration of the charge windows with the window-opener registry
// (core/WindowOpeners.h); called once at start-up.

namespace charges {

void RegisterChargeWindows();

} // namespace charges
