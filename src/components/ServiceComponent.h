#pragma once
// The common ground of the components that only take the shared connection at
// start-up: they are connected while the sign-on component's connection is open.

#include "components/Component.h"
#include "components/SharedConnection.h"

namespace components {

class ServiceComponent : public Component {
    Q_OBJECT
public:
    using Component::Component;
    bool Connected() const { return m_connected; }

protected:
    // True (and remembered) while the shared connection is open.
    bool connectShared()
    {
        m_connected = SharedConnectionOpen();
        return m_connected;
    }

private:
    bool m_connected = false;
};

// The nurse-activity services, which the main window terminates at shut-down.
class NurseActivityService : public Component {
    Q_OBJECT
public:
    using Component::Component;
    virtual void Class_Terminate() { m_terminated = true; }
    bool Terminated() const { return m_terminated; }

private:
    bool m_terminated = false;
};

} // namespace components
