#include "medication/Registrations.h"

namespace medication {

void RegisterMedicationWindows()
{
}

} // namespace medication
