#pragma once
// What the discharge order windows' tests share: the test database, the
// session user N01 at station DRA, the patient component with admission A-1
// validated, and the given chart stand-in as the program's chart.

#include "OrderChart.h"

#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/SessionUserInfo.h"
#include "core/WindowServices.h"
#include "support/TestSupport.h"

#include <memory>

namespace ordertest {

// False when the patient component could not connect or find A-1.
inline bool SetUpAdmissionA1(OrderChart &chart)
{
    if (!core::HasDb())
        testing::TestDatabase::setUp();
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    if (!components::PatientSearch->InitConnection(core::Db(), server) ||
        !components::PatientSearch->ValidateAdmission(QStringLiteral("A-1")))
        return false;
    core::SetChartWindowProvider([&chart]() -> core::ChartWindow * { return &chart; });
    return true;
}

} // namespace ordertest
