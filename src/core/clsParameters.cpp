#include "core/clsParameters.h"

namespace core {

void clsParameters::LoadParameters()
{
}

clsParameters &Parameters()
{
    static clsParameters instance;
    return instance;
}

} // namespace core
