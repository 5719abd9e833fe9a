/*
 * Connects the names by which the rest of the program asks for result pages and windows to the
 * code that provides them. RegisterResultsWindows is the entry point: it calls the four department
 * functions and then adds the remaining window openers. Content loaders receive the chart and pass
 * it to a results class, while window openers take no argument. Registering opens and loads
 * nothing; the work happens when a stored function is called, so registration has to come before
 * the first request for a name.
 */
#include "results/Registrations.h"

#include "chart/frmFinal.h"
#include "components/Labresultviewer.h"
#include "core/Database.h"
#include "core/WindowOpeners.h"
#include "results/DepartmentResults.h"
#include "results/HeartResults.h"
#include "results/LaboratoryResults.h"
#include "results/frmForLabRelease.h"
#include "results/frmAutoPrint.h"
#include "results/frmXray.h"
#include "results/RadiologyResults.h"

namespace results {

// The loaders capture nothing and look up the page object through For on each call, so one
// registration serves every chart and the pages are built at the first load. Errors from the load
// pass through to whoever invoked the loader.
void RegisterRadiologyResults()
{
    frmFinal::SetContentLoader(QStringLiteral("Get_XrayResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_XrayResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_UltrasoundResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_UltrasoundResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_CTResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_CTResults(); });
}

// Four loaders share the DepartmentResults object of the chart and differ only in the method they
// call.
void RegisterDepartmentResults()
{
    frmFinal::SetContentLoader(QStringLiteral("Get_PTResults"),
                               [](frmFinal &chart) { DepartmentResults::For(chart)->Get_PTResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_NuclearResults"),
                               [](frmFinal &chart) { DepartmentResults::For(chart)->Get_NuclearResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_PulmoResults"),
                               [](frmFinal &chart) { DepartmentResults::For(chart)->Get_PulmoResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_NeuroResults"),
                               [](frmFinal &chart) { DepartmentResults::For(chart)->Get_NeuroResults(); });
}

void RegisterHeartResults()
{
    frmFinal::SetContentLoader(QStringLiteral("Get_HeartResults"),
                               [](frmFinal &chart) { HeartResults::For(chart)->Get_HeartResults(); });
}

void RegisterLaboratoryResults()
{
    frmFinal::SetContentLoader(QStringLiteral("LoadLabResults"),
                               [](frmFinal &chart) { LaboratoryResults::For(chart)->LoadLabResults(); });
    // The viewer component's window, for the results its properties describe.
    core::RegisterWindowOpener(QStringLiteral("frmLabResultViewer"), [] {
        // The component is looked up at each opening, not at registration, so it may be created
        // later. The pointer is only borrowed here.
        components::Labresultviewer *viewer = components::LabResultViewer.get();
        if (!viewer)
            throw core::DbError(QStringLiteral("The laboratory result viewer is not available."));
        // A connection already set on the viewer is kept. The program's own is lent only when
        // there is none and a database is open.
        if (!viewer->SQLConnection && core::HasDb())
            viewer->SQLConnection = &core::Db();
        viewer->Show_Results();
    });
}

void RegisterResultsWindows()
{
    RegisterRadiologyResults();
    RegisterLaboratoryResults();
    RegisterDepartmentResults();
    RegisterHeartResults();
    core::RegisterWindowOpener(QStringLiteral("frmXray"), [] { ShowRadiologyInquiry(); });
    // The laboratory's released results: the "L" alert's list and the menu's received list.
    core::RegisterWindowOpener(QStringLiteral("frmForLabRelease"), [] { OpenLabRelease(); });
    core::RegisterWindowOpener(QStringLiteral("frmPatientLabResultReceived"), [] { OpenLabResultsReceived(); });
    core::RegisterWindowOpener(QStringLiteral("frmAutoPrint"), [] { ShowAutoPrint(); });
}

} // namespace results
