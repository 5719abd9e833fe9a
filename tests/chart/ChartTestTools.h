#pragma once
// What the chart's test executables share: the administrator connection,
// program parameters, rights, and opening and closing the chart the way the
// patient list does.

#include "chart/Registrations.h"
#include "chart/frmFinal.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/Globals.h"
#include "core/clsParameters.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/TabControl.h"

#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace charttest {

// The test's own database, the nurse N01 signed on at station DRA, the
// patient, request and code search components, and the chart's registration.
// False when the patient component could not take the connection.
inline bool setUpChartSession()
{
    testing::TestDatabase::setUp();
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    if (!components::PatientSearch->InitConnection(core::Db(), server))
        return false;
    components::RequestService = std::make_unique<components::clsRequest>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    chart::RegisterChartWindows();
    return true;
}

inline core::Connection &admin()
{
    return testing::TestDatabase::admin();
}

// Two admissions of the ordering tests in room NUR-1 (rate class B) and two
// listed doctors, the first the attending doctor of O-1.
inline void addOrderingPatients()
{
    admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
                                   "VALUES ('D75', 'VILLANUEVA ', 'ROSA ', ''), ('D76', 'VILLAR', 'MARK', '')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate) VALUES ('OH1', 'GARCIA', 'BABY BOY', '', 'M', '2024-05-01'), "
                                   "('OH2', 'TAN', 'BABY GIRL', '', 'F', '2024-05-02')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, "
                                   "attendingdr1, stationid) VALUES "
                                   "('O-1', 'OH1', '2024-05-01 08:00', 'NUR-1', 'OH1', 'D75', 'DRA'), "
                                   "('O-2', 'OH2', '2024-05-02 09:00', 'NUR-1', 'OH2', NULL, 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('O-1'), ('O-2')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) "
                                   "VALUES ('O-1', 'SEPSIS'), ('O-2', NULL)"));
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

// Clicks the chart tab that holds the control, as the nurse does before she uses it.
inline void showTabOf(frmFinal *chart, QWidget *control)
{
    QTabWidget *tabs = chart->tabSSTab1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->isAncestorOf(control) && tabs->currentIndex() != i)
            testing::click(tabs->tabBar(), tabs->tabBar()->tabRect(i).center());
    QCoreApplication::processEvents();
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
