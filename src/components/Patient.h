#pragma once
// The patient information component (ProgID "Garsolin.Patient").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class Patient : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnect(const QString &) { return connectShared(); }
};

inline std::unique_ptr<Patient> PatientInfo;

} // namespace components
