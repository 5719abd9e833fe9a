#include "medication/Registrations.h"

#include "core/WindowOpeners.h"
#include "medication/frmCSREntry.h"
#include "medication/frmPHEntry.h"
#include "medication/frmPharmacyRequest.h"
#include "medication/RequestLayout.h"
#include "medication/frmTranscription.h"

namespace medication {

void RegisterMedicationWindows()
{
    RegisterPharmacyMenuWindows();
    // The chart's F6 (after its pharmacy gates) and the pharmacy menu; an
    // opener under a STAT bypass sets IsStatBypass before and clears it after.
    core::RegisterWindowOpener(QStringLiteral("frmPHEntry"), [] { OpenPharmacyRequestEntry(); });
    // The pharmacy menu's choice under NurseShowDosage.
    core::RegisterWindowOpener(QStringLiteral("frmPHEntrywithDosage"),
                               [] { OpenPharmacyRequestEntry(DosageLayout()); });
    // The pharmacy menu's choice under NurseShowRoute without NurseShowDosage.
    core::RegisterWindowOpener(QStringLiteral("frmPHEntrywithRouting"),
                               [] { OpenPharmacyRequestEntry(RouteLayout()); });
    // The pharmacy menu's hidden transcription button.
    core::RegisterWindowOpener(QStringLiteral("frmTranscription"), [] { OpenTranscriptionNotes(); });
    // The chart's central-supply gate (F7 and the supplies menu), after its
    // checks; under a STAT bypass the gate sets IsStatBypass before and clears it after.
    core::RegisterWindowOpener(QStringLiteral("frmCSREntry"), [] { OpenCentralSupplyRequestEntry(); });
}

} // namespace medication
