#pragma once
// The nurse-activity results service (ProgID "Brevanne.clsResults").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsResults : public NurseActivityService {
    Q_OBJECT
public:
    using NurseActivityService::NurseActivityService;
};

inline std::unique_ptr<clsResults> ResultsService;

} // namespace components
