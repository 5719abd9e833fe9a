#pragma once
// Program-wide objects that later subsystems make on first use and the main
// window must release at shut-down with its own: each registers its release
// here once, and the main window's unload runs them.

#include <functional>

namespace core {

// Adds a release to the shut-down steps.
void AddShutDownStep(std::function<void()> step);

// Runs the steps in the order they were added, each once; the list is then empty.
void RunShutDownSteps();

} // namespace core
