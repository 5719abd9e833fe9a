#pragma once
// What the discharge sheet tests share: the test database with the session
// nurse N01 of station DRA, the patient and code search components, the
// discharge order tests' chart stand-in, the sheet windows' openers
// and fixture admissions of the station made through the administrator.

#include "dischargeorders/OrderChart.h"

#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/WindowServices.h"
#include "dischargesheets/DischargeSheetWindow.h"
#include "dischargesheets/Registrations.h"
#include "dischargesheets/frmDCRInstructionMedicationSheet.h"
#include "dischargesheets/frmDCRInstructionMedicationSheetNew.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <memory>

namespace sheettest {

// The chart under the sheet: the test sets its admission number box.
using SheetChart = ordertest::OrderChart;

inline core::Connection &Admin()
{
    return testing::TestDatabase::admin();
}

// The components, the session user and the chart; False when the patient
// component could not connect.
inline bool SetUpSheets(SheetChart &chart)
{
    if (!core::HasDb())
        testing::TestDatabase::setUp();
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    QString server;
    if (!components::PatientSearch->InitConnection(core::Db(), server))
        return false;
    core::SetChartWindowProvider([&chart]() -> core::ChartWindow * { return &chart; });
    dischargesheets::RegisterDischargeSheetWindows();
    return true;
}

inline void TearDownSheets()
{
    core::SetChartWindowProvider({});
    components::clsCodeSearch::SetChooser({});
    components::CodeSearch.reset();
    components::PatientSearch.reset();
}

struct Admission {
    QString idNum;
    QString hospNum;
    QString lastName;
    QString firstName;
    QString middleName;
    QDateTime admitted;
    QDateTime discharged;  // invalid: still in
    QString doctorId;      // attending doctor 1; empty for none
    QString diagnosis;
    QString station = QStringLiteral("DRA");
};

// A local date and time as the server's timestamp text (no zone to shift it).
inline QString localText(const QDateTime &when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// A patient and admission of the fixture (replacing one of the same numbers).
inline void AddAdmission(const Admission &a)
{
    Admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatienthistory WHERE idnum = ?"), {a.idNum});
    Admin().Execute(QStringLiteral("DELETE FROM patient_data.tbpatient WHERE idnum = ?"), {a.idNum});
    Admin().Execute(QStringLiteral("DELETE FROM patient_data.tbmaster WHERE hospnum = ?"), {a.hospNum});
    Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, "
                                   "birthdate, civilstatus) VALUES (?, ?, ?, ?, 'M', '2025-02-20', 'S')"),
                    {a.hospNum, a.lastName, a.firstName, a.middleName});
    Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, roomid, "
                                   "stationid, attendingdr1) VALUES (?, ?, ?::timestamp, ?::timestamp, 'NICU-1', ?, ?)"),
                    {a.idNum, a.hospNum, localText(a.admitted),
                     a.discharged.isValid() ? QVariant(localText(a.discharged)) : QVariant(), a.station,
                     a.doctorId.isNull() ? QVariant() : QVariant(a.doctorId)});
    Admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) VALUES (?, ?)"),
                    {a.idNum, a.diagnosis});
}

} // namespace sheettest
