#pragma once
// The code search (ProgID "Harnuvo.clsCodeSearch"): set up at start-up with
// the component server, the search mode, the connection and the hospital name.

#include "components/ServiceComponent.h"

#include <QString>

#include <memory>

namespace core { class Connection; }

namespace components {

class clsCodeSearch : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;

    QString MTS_Server;
    bool SearchMode = false;
    core::Connection *Connection = nullptr;
    QString CompanyName;

    void Initialize_Classes() { m_initialized = true; }
    bool Initialized() const { return m_initialized; }

private:
    bool m_initialized = false;
};

inline std::unique_ptr<clsCodeSearch> CodeSearch;

} // namespace components
