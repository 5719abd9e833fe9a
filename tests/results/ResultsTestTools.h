/*
 * Inline helpers that put the database and core's globals into a known state and read back what a
 * user would see. Rights and parameters are written through the admin connection, and openChart
 * raises the reload flags and the current admission before it opens the chart, then waits for the
 * chart's timer to stop. Print-outs are turned into text by pdfText, which linesWith searches line
 * by line. What the setters change outlasts the call, so a test has to set what it relies on.
 */
#pragma once
// What the tests of the chart's result pages share: the chart opened the way
// the patient list opens it, a nurse's click on a list row, the station's
// rights and parameters, and the report viewers with their print-outs.

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "reports/Report.h"
#include "reports/frmReportViewer.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QProcess>
#include <QTest>

namespace resultstest {

using testing::TestDatabase;
using testing::waitFor;

inline core::Connection &admin()
{
    return TestDatabase::admin();
}

inline void setRights(const QString &rights)
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', ?) "
                                   "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
                    {rights});
}

// Off means that no row exists, not a row with 0. The delete also keeps a second "on" from adding
// a duplicate row, and the reload makes the running program see the change.
inline void setParameter(const QString &key, bool on)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (on)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, '1', '1')"),
                        {key});
    core::Parameters().LoadParameters();
}

inline // Opens the chart the way the patient list does: every reload flag set first.
frmFinal *openChart(const QString &hosp, const QString &id, int tab = 0)
{
    core::ChartReloadFlags &f = core::Reload;
    f.ReloadXrayResults = f.ReloadUltrasoundResults = f.ReloadCTResults = f.ReloadLabResults = true;
    f.ReloadHeartResults = f.ReloadPTResults = f.ReloadNuclearResults = f.ReloadPulmoResults = true;
    f.ReloadNeuroResults = f.ReloadVitalSigns = f.ReloadClinicalSummary = f.ReloadORSchedule = true;
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, tab);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

inline void clickRow(ui::FlexGrid *grid, int row)
{
    grid->scrollToTop();
    // The model has no header row, so grid row 1 is model row 0. The list is scrolled to the top
    // first so that the first rows lie inside the viewport.
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    testing::click(grid->viewport(), cell.center());
}

inline QList<frmReportViewer *> openViewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

inline void closeViewers()
{
    for (frmReportViewer *v : openViewers())
        v->close();
    // Runs deletions that a close may have queued with deleteLater, so they do not wait for the
    // next event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The print-out's lines that hold every one of the texts.
inline int linesWith(const QString &pdf, const QStringList &texts)
{
    // A line counts once however often a text occurs in it; with no texts, every line counts.
    int n = 0;
    for (const QString &line : pdf.split(QLatin1Char('\n'))) {
        bool all = true;
        for (const QString &t : texts)
            all = all && line.contains(t);
        n += all ? 1 : 0;
    }
    return n;
}

inline QStringList reportValues(const reports::Report &report)
{
    QStringList out;
    for (const auto &v : report.parameterValues().values)
        out << (v ? v->toString() : QStringLiteral("<null>"));
    return out;
}

} // namespace resultstest
