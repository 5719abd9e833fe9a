#include "medication/Registrations.h"

#include "medication/frmPharmacyRequest.h"

namespace medication {

void RegisterMedicationWindows()
{
    RegisterPharmacyMenuWindows();
}

} // namespace medication
