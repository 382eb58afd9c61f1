#pragma once
// Components: the parts an object is made of (sprites, labels, animators, game behaviours).
// A component is created through its object (SceneObject::AddComponent or scene data) and owned by
// it; it dies with its object. Refer to one across frames with Ref<T>.

#include "platform/Handle.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace qf {

class SceneObject;
class World;
class Settings;
struct ComponentType;

// The argument an operation bound in data (animation events, buttons) is called with.
using OperationArg = std::variant<std::monostate, int, float, std::string>;

class Component : public Tracked {
public:
    ~Component() override = default;

    SceneObject& Object() const { return *owner; }
    World& GetWorld() const;
    const ComponentType& Type() const { return *type; }

    // Reads the settings given in scene data. Called once, before the component is created in the
    // scene's sense (before OnCreated of behaviours).
    virtual void ApplySettings(const Settings& settings) { (void)settings; }

    // Calls the operation registered under `name` for this component's type; false if it has none.
    bool CallOperation(std::string_view name, const OperationArg& arg = {});

private:
    friend class SceneObject;
    friend class World;
    SceneObject* owner = nullptr;
    const ComponentType* type = nullptr;
};

} // namespace qf
