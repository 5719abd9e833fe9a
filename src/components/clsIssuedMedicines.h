#pragma once
// The issued medicines list (ProgID "Fennoway.clsIssuedMedicines").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsIssuedMedicines : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnection(const QString &) { return connectShared(); }
};

inline std::unique_ptr<clsIssuedMedicines> IssuedMedicinesList;

} // namespace components
