#include "core/ShutDown.h"

#include <utility>
#include <vector>

namespace core {

namespace {

std::vector<std::function<void()>> &steps()
{
    static std::vector<std::function<void()>> s;
    return s;
}

} // namespace

void AddShutDownStep(std::function<void()> step)
{
    if (step)
        steps().push_back(std::move(step));
}

void RunShutDownSteps()
{
    // A step may add another (a release that makes a later one needed).
    std::vector<std::function<void()>> now;
    while (!(now = std::exchange(steps(), {})).empty())
        for (const auto &step : now)
            step();
}

} // namespace core
