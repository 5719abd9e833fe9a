/*
 * Holds one provider for each window or component that core needs and asks it anew on each call,
 * so no pointer is cached here. Setting a provider replaces the previous one, and an empty
 * function unregisters it.
 */
#include "core/WindowServices.h"

namespace core {

namespace {
ChartWindowProvider g_chart;
GridProvider g_chargeGrid;
ChargeWindowProvider g_chargeWindow;
LabelWriter g_nextSlipLabel;
PatientAdmissionProvider g_admission;
} // namespace

void SetChartWindowProvider(ChartWindowProvider provider)
{
    g_chart = std::move(provider);
}

// Null can mean no provider or a provider with no chart to give, so callers must check the result
// each time.
ChartWindow *Chart()
{
    return g_chart ? g_chart() : nullptr;
}

void SetChargeEntryGridProvider(GridProvider provider)
{
    g_chargeGrid = std::move(provider);
}

GridReader *ChargeEntryGrid()
{
    return g_chargeGrid ? g_chargeGrid() : nullptr;
}

void SetChargeWindowProvider(ChargeWindowProvider provider)
{
    g_chargeWindow = std::move(provider);
}

ChargeWindow *PostChargesWindow()
{
    return g_chargeWindow ? g_chargeWindow() : nullptr;
}

void SetNextChargeSlipLabelWriter(LabelWriter writer)
{
    g_nextSlipLabel = std::move(writer);
}

// Text written before a writer is registered is dropped, not kept for later.
void WriteNextChargeSlipLabel(const QString &text)
{
    if (g_nextSlipLabel)
        g_nextSlipLabel(text);
}

void SetPatientAdmissionProvider(PatientAdmissionProvider provider)
{
    g_admission = std::move(provider);
}

PatientAdmission *CurrentAdmission()
{
    return g_admission ? g_admission() : nullptr;
}

} // namespace core
