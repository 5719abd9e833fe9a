#pragma once
// The drug service (ProgID "Bramwick.clsDrug").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsDrug : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnect(const QString &) { return connectShared(); }
};

inline std::unique_ptr<clsDrug> DrugService;

} // namespace components
