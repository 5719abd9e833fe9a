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

#include <QList>
#include <QMap>
#include <QPair>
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

// What the chart hands a charging window it opens for its patient (the charge
// entry, the cash and clinical assessments): the window's caption, the station
// code for its lblDeptCode, the charging departments for its lvwDepartments
// (code and name, in the order read) and the texts of the chart's header boxes
// by box name ("txtPatient", "txtId", ...), and the room class (the rate
// letter) that the chart's header load left. The window keeps what it was
// given; later changes in the chart do not reach it.
struct ChartHandOff {
    QString caption;
    QString deptCode;
    QString roomClassID;
    QList<QPair<QString, QString>> departments;
    QMap<QString, QString> header;
};
using HandOffOpener = std::function<void(const ChartHandOff &)>;
// Registers (or replaces) a window opened with a hand-off, under the window's
// given name ("frmCharge", "frmCashAssessment"); an empty function removes it.
void RegisterHandOffOpener(const QString &name, HandOffOpener opener);
bool IsHandOffWindowAvailable(const QString &name);
// Runs the opener. False, and nothing done, when none is registered.
bool OpenHandOffWindow(const QString &name, const ChartHandOff &handOff);

// The text a road shows when its window is not built yet.
inline QString NotAvailableText() { return QStringLiteral("This function is not available yet."); }

} // namespace core
