#pragma once
// Registration of the return windows with the window-opener registry;
// called once at start-up, after the medication windows'.

namespace returns {

void RegisterReturnWindows();

} // namespace returns
