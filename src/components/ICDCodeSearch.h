#pragma once
// The ICD-10 code search (ProgID "Mirelko.ICDCodeSearch"): given the shared
// connection itself at start-up. ValidateICDCode answers a code of the
// hospital's ICD-10 list: a given code that is on the list at once, otherwise
// the one the nurse picks in the search window (frmICDSearch).
//
// The discharge order's diagnosis entry uses the two-argument form: it sets
// clsICD.isphilhealth (the search window then shows each code's case-rate
// package) and reads the confirmed code from clsICD.ICDCode.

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

    struct ICDChoice {
        // The search window lists the insurer's case-rate package beside each code.
        bool isphilhealth = false;
        // The code the last two-argument validation confirmed.
        QString ICDCode;
    };
    ICDChoice clsICD;

    // True when the nurse confirmed a code, then in clsICD.ICDCode: a text
    // that is a listed code at once (codes compare without regard to case and
    // trailing blanks), any other text, also an empty one, through the search
    // window opened on it. False when she closed it without a pick; clsICD.ICDCode
    // is then empty. kind is the list searched ("Diagnosis": the ICD-10 list,
    // the only one). Database errors reach the caller.
    bool ValidateICDCode(const QString &text, const QString &kind);

private:
    core::Connection &connection() const;
    // The listed code, else the search window's pick; "" for none.
    QString confirm(const QString &text, bool withCaseRates);
    QString m_description;
};

inline std::unique_ptr<ICDCodeSearch> ICDSearch;

} // namespace components
