#pragma once
// The hospital system's other components, created by their ProgID through one
// registry, as the main window creates them at start-up.

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace components {

class Component : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Component() override = default;
};

using ComponentFactory = std::function<std::unique_ptr<Component>()>;

// Adds a ProgID to the registry (the built-in components register themselves
// when the registry is first used). An empty factory takes the ProgID out.
void RegisterComponent(const QString &progId, ComponentFactory factory);
bool IsRegistered(const QString &progId);

// Creates the component of a ProgID. A ProgID the registry lacks shows
// "Cannot create object <ProgID>. Register this DLL." (information icon,
// title "Notification") and gives nullptr; the caller then ends the program.
std::unique_ptr<Component> CreateComponent(const QString &progId);

// The same, typed: nullptr also when the component is not a T.
template <typename T>
std::unique_ptr<T> CreateComponentAs(const QString &progId)
{
    std::unique_ptr<Component> c = CreateComponent(progId);
    if (auto *t = dynamic_cast<T *>(c.get())) {
        c.release();
        return std::unique_ptr<T>(t);
    }
    return nullptr;
}

} // namespace components
