#pragma once
// The nurse-activity confinement results service (ProgID "Brevanne.clsConfinementResults").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsConfinementResults : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;
};

inline std::unique_ptr<clsConfinementResults> ConfinementResultsService;

} // namespace components
