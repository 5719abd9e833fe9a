#include "nursing/Registrations.h"

namespace nursing {

void RegisterVitalSigns()
{
}

} // namespace nursing
