#include "assessments/Registrations.h"

#include "assessments/frmAssessmentClinical.h"
#include "core/WindowOpeners.h"

namespace assessments {

void RegisterAssessmentWindows()
{
    // The chart's Clinical Assessment button, after its discharge-order check,
    // with the admission's clinical departments.
    core::RegisterHandOffOpener(QStringLiteral("frmAssessmentClinical"), &OpenClinicalAssessment);
}

} // namespace assessments
