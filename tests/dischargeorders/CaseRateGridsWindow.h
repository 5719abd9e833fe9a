#pragma once
// The case-rate discharge order window with its grids laid out as its load
// lays them out (the diagnosis grid with ten rows) and its case-rate frames
// shown, but nothing loaded: for the tests and the benchmark of the grid
// routines, which then fill it themselves. The chart's admission is the
// caller's.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QStringList>

#include <memory>

namespace ordertest {

inline void layOutCaseRateGrid(ui::FlexGrid &g, const QStringList &headings, const QList<int> &widths)
{
    g.Clear();
    g.setCols(int(headings.size()));
    g.setRows(2);
    for (int c = 0; c < headings.size(); ++c) {
        g.setTextMatrix(0, c, headings[c]);
        g.setColWidth(c, widths[c]);
    }
}

inline std::unique_ptr<frmHBPSCaseRate> CaseRateGridsWindow()
{
    auto w = std::make_unique<frmHBPSCaseRate>();
    w->Frame6->show();
    w->Frame3->hide();
    w->frmNewOR->show();
    w->frmGridPF->show();
    w->fraMedicalFees->hide();
    // The procedure and doctor grids are bound or edited from column 0.
    for (ui::FlexGrid *g : {w->flxRVS, w->mshflxPF, w->flxCaseRate1Dr, w->flxCaseRate2Dr})
        g->setFixedCols(0);
    layOutCaseRateGrid(*w->flxRVS, {"RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee",
                                    "Professional Fee", "Case Rate"},
                       {1000, 4000, 1000, 1300, 1200, 1500, 4000});
    for (ui::FlexGrid *g : {w->mshflxPF, w->flxCaseRate1Dr, w->flxCaseRate2Dr})
        layOutCaseRateGrid(*g, {"Doctor's ID", "Doctor's Name", "Amount"}, {1000, 4000, 1000});
    layOutCaseRateGrid(*w->mshflxICD, {"", "ICD", "RVS Code", "Description/Diagnosis", "RUV Pts.",
                                       "Case Rate/Subgroup", "Hosp. Fee", "Prof. Fee", "Operation Date"},
                       {0, 1000, 1000, 4300, 1000, 4000, 1000, 1000, 2000});
    w->mshflxICD->setRows(10);
    return w;
}

} // namespace ordertest
