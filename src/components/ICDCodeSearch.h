#pragma once
// The ICD-10 code search (ProgID "Mirelko.ICDCodeSearch"): given the shared
// connection itself at start-up. ValidateICDCode answers a code of the
// hospital's ICD-10 list: a given code that is on the list at once, otherwise
// the one the nurse picks in the search window (frmICDSearch).

#include "components/ServiceComponent.h"

#include <QString>

#include <memory>

namespace core { class Connection; }

namespace components {

class ICDCodeSearch : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;

    core::Connection *ActiveConnection = nullptr;

    // The code as listed, or the code picked in the search window (which
    // starts with the given text); "" when the nurse closes it without a pick.
    // Database errors reach the caller.
    QString ValidateICDCode(const QString &code = QString());
    // The description of the last code answered.
    QString Description() const { return m_description; }

private:
    core::Connection &connection() const;
    QString m_description;
};

inline std::unique_ptr<ICDCodeSearch> ICDSearch;

} // namespace components
