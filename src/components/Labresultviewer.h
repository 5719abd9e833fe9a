#pragma once
// The laboratory result viewer (ProgID "Sanquora.Labresultviewer").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class Labresultviewer : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
};

inline std::unique_ptr<Labresultviewer> LabResultViewer;

} // namespace components
