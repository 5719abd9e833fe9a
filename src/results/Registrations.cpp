#include "results/Registrations.h"

#include "chart/frmFinal.h"
#include "core/WindowOpeners.h"
#include "results/HeartResults.h"
#include "results/frmXray.h"
#include "results/RadiologyResults.h"

namespace results {

void RegisterRadiologyResults()
{
    frmFinal::SetContentLoader(QStringLiteral("Get_XrayResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_XrayResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_UltrasoundResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_UltrasoundResults(); });
    frmFinal::SetContentLoader(QStringLiteral("Get_CTResults"),
                               [](frmFinal &chart) { RadiologyResults::For(chart)->Get_CTResults(); });
}

void RegisterHeartResults()
{
    frmFinal::SetContentLoader(QStringLiteral("Get_HeartResults"),
                               [](frmFinal &chart) { HeartResults::For(chart)->Get_HeartResults(); });
}

void RegisterResultsWindows()
{
    RegisterRadiologyResults();
    RegisterHeartResults();
    core::RegisterWindowOpener(QStringLiteral("frmXray"), [] { ShowRadiologyInquiry(); });
}

} // namespace results
