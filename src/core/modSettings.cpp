#include "core/modSettings.h"

#include "core/clsParameters.h"

namespace modSettings {

void LoadSettings()
{
    // Filled in with the settings load; until then only the parameters load.
    try {
        core::Parameters().LoadParameters();
    } catch (...) {
    }
}

} // namespace modSettings
