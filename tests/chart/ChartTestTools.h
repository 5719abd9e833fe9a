#pragma once
// What the chart's test executables share: the administrator connection,
// program parameters, rights, and opening and closing the chart the way the
// patient list does.

#include "chart/frmFinal.h"
#include "core/WindowOpeners.h"
#include "core/Globals.h"
#include "core/clsParameters.h"
#include "support/TestSupport.h"

#include <QTimer>

namespace charttest {

inline core::Connection &admin()
{
    return testing::TestDatabase::admin();
}

inline void setParameter(const QString &key, bool on)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (on)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, '1', '1')"),
                        {key});
    core::Parameters().LoadParameters();
}

inline void setRights(const QString &employee, const QString &rights)
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                                   "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
                    {employee, rights});
}

// Closes whatever chart is open, without questions.
inline void closeChart()
{
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(5);
}

// Opens the chart the way the patient list does and waits for its header load.
inline frmFinal *openChart(const QString &hosp, const QString &id, int tab = 0)
{
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, tab);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    if (!testing::waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

} // namespace charttest
