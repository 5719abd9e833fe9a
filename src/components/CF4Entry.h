#pragma once
// The CF4 entry object of the run: the sign-on component's class factory
// owns it; start-up takes it when the station shows CF4 entries.

#include "components/clsCurrentuser.h"

namespace components {

inline clsCF4Entry *CF4Entry = nullptr;

} // namespace components
