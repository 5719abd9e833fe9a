#pragma once
// The nurse-activity request service (ProgID "Brevanne.clsRequest").

#include "components/Component.h"

#include <memory>

namespace components {

class clsRequest : public Component {
    Q_OBJECT
public:
    using Component::Component;

    // Called by the main window's shut-down before the service is released.
    void Class_Terminate();
    bool Terminated() const { return m_terminated; }

private:
    bool m_terminated = false;
};

inline std::unique_ptr<clsRequest> RequestService;

} // namespace components
