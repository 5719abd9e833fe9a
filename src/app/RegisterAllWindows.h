#pragma once
// Every family of windows registers its openers here: the program and the
// sweep over all windows call this one routine, so that a new family joins
// both at once.

#include "adt/Registrations.h"
#include "assessments/Registrations.h"
#include "charges/Registrations.h"
#include "chart/Registrations.h"
#include "dischargeorders/Registrations.h"
#include "dischargesheets/Registrations.h"
#include "mainwindow/Registrations.h"
#include "medication/Registrations.h"
#include "nursing/Registrations.h"
#include "receivables/Registrations.h"
#include "requests/Registrations.h"
#include "results/Registrations.h"
#include "returns/Registrations.h"

namespace app {

inline void RegisterAllWindows()
{
    mainwindow::RegisterMainWindowFamily();
    chart::RegisterChartWindows();
    adt::RegisterAdtWindows();
    requests::RegisterRequestWindows();
    nursing::RegisterNursingWindows();
    results::RegisterResultsWindows();
    charges::RegisterChargeWindows();
    receivables::RegisterReceivableWindows();
    assessments::RegisterAssessmentWindows();
    medication::RegisterMedicationWindows();
    returns::RegisterReturnWindows();
    dischargeorders::RegisterDischargeOrderWindows();
    dischargesheets::RegisterDischargeSheetWindows();
}

} // namespace app
