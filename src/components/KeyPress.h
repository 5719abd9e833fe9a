#pragma once
// The key-press helper (ProgID "Vintreq.KeyPress"): the shared rules that
// entry boxes apply to a typed key.

#include "components/Component.h"

#include <memory>

namespace components {

class KeyPress : public Component {
    Q_OBJECT
public:
    using Component::Component;
};

inline std::unique_ptr<KeyPress> KeyPressHelper;

} // namespace components
