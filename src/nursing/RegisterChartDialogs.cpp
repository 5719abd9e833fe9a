#include "nursing/Registrations.h"

#include "chart/frmFinal.h"
#include "core/WindowOpeners.h"
#include "nursing/frmHtWt.h"
#include "nursing/frmPostDiet.h"
#include "nursing/frmPrecautions.h"

namespace nursing {

namespace {

// The dialog for the loaded chart, shown modally.
template <typename Dialog>
void openForChart()
{
    if (frmFinal *chart = frmFinal::Loaded()) {
        Dialog dialog(*chart);
        dialog.exec();
    }
}

} // namespace

void RegisterChartDialogs()
{
    // The chart's "Change &Diet", "Height and Weight" and "Precautions"
    // buttons open these for the loaded chart after their own checks.
    core::RegisterWindowOpener(QStringLiteral("frmPostDiet"), &openForChart<frmPostDiet>);
    core::RegisterWindowOpener(QStringLiteral("frmHtWt"), &openForChart<frmHtWt>);
    core::RegisterWindowOpener(QStringLiteral("frmPrecautions"), &openForChart<frmPrecautions>);
}

} // namespace nursing
