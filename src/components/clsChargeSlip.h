#pragma once
// The charge slip list (ProgID "Colmatrix.clsChargeSlip").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsChargeSlip : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnection(const QString &) { return connectShared(); }
};

inline std::unique_ptr<clsChargeSlip> ChargeSlipList;

} // namespace components
