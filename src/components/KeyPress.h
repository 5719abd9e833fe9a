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

    // True for the key code of a digit ("0" to "9").
    bool IsNumber(int keyAscii) const;
    // The key code upper-cased; keys without a capital come back as they are.
    int AllUppers(int keyAscii) const;
};

inline std::unique_ptr<KeyPress> KeyPressHelper;

} // namespace components
