#pragma once
// The nurse-activity confinement service (ProgID "Brevanne.clsConfinement").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsConfinement : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;
};

inline std::unique_ptr<clsConfinement> ConfinementService;

} // namespace components
