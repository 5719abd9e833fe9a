#pragma once
// The chart of the discharge order tests: the header of admission "A-1 " (with
// its trailing blank, as the header keeps it) and the patient's name; no
// orders and no laboratory list.

#include "core/ChartHandOver.h"
#include "core/WindowServices.h"

#include <QString>

namespace ordertest {

class NoGrid : public core::GridReader {
public:
    int Rows() const override { return 1; }
    QString TextMatrix(int, int) const override { return {}; }
};

class OrderChart : public core::ChartWindow {
public:
    QString txtId = QStringLiteral("A-1 ");
    QString txtPatient = QStringLiteral("DELA PAZ, BABY BOY LUNA");
    QString AdmissionNumber() const override { return txtId; }
    QString HeaderText(const QString &name) const override
    {
        return name == QLatin1String("txtPatient") ? txtPatient : QString();
    }
    QString BaseCaption() const override { return {}; }
    void SetCaption(const QString &) override {}
    const core::GridReader &OrdersGrid() const override { return m_grid; }
    int LaboratoryListCount() const override { return 0; }
    void RemoveLaboratoryListItem(int) override {}
    void AddLaboratoryListItem(const QString &) override {}

private:
    NoGrid m_grid;
};

} // namespace ordertest
