/*
 * Keeps the openers by which windows are reached by name, in two separate maps for plain windows
 * and those given a ChartHandOff, plus a single slot for the chart. Each Open function looks up
 * its opener, runs a copy and returns true, which says only that the opener ran. A name registered
 * in one map is not found through the other.
 */
#include "core/WindowOpeners.h"
#include "core/WindowRegistry.h"

#include <map>

namespace core {

namespace {
// A function-local static is built on first call, so registering works whatever the initialisation
// order of other files.
std::map<QString, WindowOpener> &openers()
{
    static std::map<QString, WindowOpener> m;
    return m;
}
std::map<QString, HandOffOpener> &handOffOpeners()
{
    static std::map<QString, HandOffOpener> m;
    return m;
}
ChartOpener g_chartOpener;
} // namespace

void RegisterWindowOpener(const QString &name, WindowOpener opener)
{
    // Empty functions are never stored, so the presence of a name is enough for IsWindowAvailable
    // and OpenWindow.
    if (opener)
        openers()[name] = std::move(opener);
    else
        openers().erase(name);
}

bool IsWindowAvailable(const QString &name)
{
    return openers().count(name) > 0;
}

bool OpenWindow(const QString &name)
{
    const auto it = openers().find(name);
    if (it == openers().end())
        return false;
    // A copy: the opener may replace its own registration while it runs.
    const WindowOpener opener = it->second;
    opener();
    return true;
}

QStringList RegisteredWindows()
{
    QStringList names;
    // The map yields names in sorted order, not in order of registration.
    for (const auto &entry : openers())
        names << entry.first;
    return names;
}

void RegisterHandOffOpener(const QString &name, HandOffOpener opener)
{
    if (opener)
        handOffOpeners()[name] = std::move(opener);
    else
        handOffOpeners().erase(name);
}

bool IsHandOffWindowAvailable(const QString &name)
{
    return handOffOpeners().count(name) > 0;
}

QStringList RegisteredHandOffWindows()
{
    QStringList names;
    for (const auto &entry : handOffOpeners())
        names << entry.first;
    return names;
}

bool OpenHandOffWindow(const QString &name, const ChartHandOff &handOff)
{
    const auto it = handOffOpeners().find(name);
    if (it == handOffOpeners().end())
        return false;
    // Copied as in OpenWindow: replacing the stored function during the call would destroy the one
    // running.
    const HandOffOpener opener = it->second;
    opener(handOff);
    return true;
}

void SetChartOpener(ChartOpener opener)
{
    g_chartOpener = std::move(opener);
}

bool IsChartAvailable()
{
    return bool(g_chartOpener);
}

bool OpenChart(const QString &hospitalNumber, const QString &idNum, int tab)
{
    if (!g_chartOpener)
        return false;
    // Copied too, since the opener may call SetChartOpener while it runs.
    const ChartOpener opener = g_chartOpener;
    opener(hospitalNumber, idNum, tab);
    return true;
}

} // namespace core
