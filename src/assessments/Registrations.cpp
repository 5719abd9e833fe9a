#include "assessments/Registrations.h"

#include "assessments/frmAssessmentClinical.h"
#include "assessments/frmCashAssessment.h"
#include "core/WindowOpeners.h"

namespace assessments {

void RegisterAssessmentWindows()
{
    // The chart's Clinical Assessment button, after its discharge-order check,
    // with the admission's clinical departments.
    core::RegisterHandOffOpener(QStringLiteral("frmAssessmentClinical"), &OpenClinicalAssessment);
    // The chart's CASH Assessment Entry, after its cash-basis and discharge-order checks.
    core::RegisterHandOffOpener(QStringLiteral("frmCashAssessment"), &OpenCashAssessment);
}

} // namespace assessments
