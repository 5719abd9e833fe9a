#pragma once
// The spell checker (ProgID "Yonderix.clsPhoneme").

#include "components/ServiceComponent.h"

#include <memory>

namespace components {

class clsPhoneme : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
};

inline std::unique_ptr<clsPhoneme> SpellChecker;

} // namespace components
