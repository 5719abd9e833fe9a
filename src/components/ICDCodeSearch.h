#pragma once
// The ICD-10 code search (ProgID "Mirelko.ICDCodeSearch"): given the shared
// connection itself at start-up.

#include "components/ServiceComponent.h"

#include <memory>

namespace core { class Connection; }

namespace components {

class ICDCodeSearch : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;

    core::Connection *ActiveConnection = nullptr;
};

inline std::unique_ptr<ICDCodeSearch> ICDSearch;

} // namespace components
