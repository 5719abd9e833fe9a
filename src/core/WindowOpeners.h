#pragma once
// The roads to the program's windows. Each window's library registers an
// opener under the window's given name ("frmSearch", "frmInfo", ...) or, for
// a command that is not one window (a report of the Reports menu), under the
// command's given name ("mnuCensus"). The main window, the alerts and the
// chart reach every window through here, so a command whose window is not
// built yet can tell that it has nothing to open.
//
// The libraries register from their Register...Windows() routine, which the
// program (and each test) calls once before the main window is built.

#include <QString>
#include <QStringList>

#include <functional>

namespace core {

using WindowOpener = std::function<void()>;

// Registers (or replaces) the opener of a name; an empty function removes it.
void RegisterWindowOpener(const QString &name, WindowOpener opener);
bool IsWindowAvailable(const QString &name);
// Runs the opener. False, and nothing done, when none is registered.
bool OpenWindow(const QString &name);
QStringList RegisteredWindows();

// The patient chart (frmFinal) is opened through one routine that follows its
// fixed opening order: hospital number, admission number and the tab to show.
using ChartOpener = std::function<void(const QString &hospitalNumber, const QString &idNum, int tab)>;
void SetChartOpener(ChartOpener opener);
bool IsChartAvailable();
// False, and nothing done, when no chart is registered.
bool OpenChart(const QString &hospitalNumber, const QString &idNum, int tab);

// The text a road shows when its window is not built yet.
inline QString NotAvailableText() { return QStringLiteral("This function is not available yet."); }

} // namespace core
