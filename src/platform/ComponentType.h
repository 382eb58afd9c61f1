#pragma once
// Component types: scene data names a type ("Level_Director", "Sprite") and the world's registry
// (ComponentRegistry.h) finds it and creates it; buttons and animation events name operations
// ("EndAnimGamField") and the type calls them. A type's entry follows from the type alone; which
// names a world can build is its registry's, filled by registration functions
// (RegisterEngineComponents, the game's own) while the registry is built.

#include "platform/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace qf {

class Behaviour;

enum CallbackBits : std::uint32_t {
    kCallsFrame = 1u << 0,
    kCallsFixedTick = 1u << 1,
    kCallsLateFrame = 1u << 2,
    kCallsHover = 1u << 3, // OnPointerEnter or OnPointerExit
};

struct ComponentType {
    template <class T>
    struct CastTag {
        static constexpr char id = 0;
    };
    using OperationFn = std::function<void(Component&, const OperationArg&)>;

    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    std::map<std::string, OperationFn, std::less<>> operations;
    std::uint32_t callbacks = 0;
    bool isBehaviour = false;

    // Whether this type is known not to be a T (SceneObject::GetComponent): a lookup that misses
    // costs a dynamic cast once per pair of types instead of once per component per call.
    template <class T>
    bool KnownNotA() const {
        for (const void* tag : notA) {
            if (tag == &CastTag<T>::id) {
                return true;
            }
        }
        return false;
    }
    template <class T>
    void RememberNotA() const {
        notA.push_back(&CastTag<T>::id);
    }

    // Binds an operation by name. Member functions with no argument or one int, float or string;
    // a number given for the other kind of number is converted, anything else reads as zero or "".
    template <class T>
    ComponentType& Operation(std::string opName, void (T::*method)()) {
        operations[std::move(opName)] = [method](Component& c, const OperationArg&) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    template <class T, class A>
    ComponentType& Operation(std::string opName, void (T::*method)(A)) {
        using Value = std::remove_cvref_t<A>;
        operations[std::move(opName)] = [method](Component& c, const OperationArg& arg) {
            (static_cast<T&>(c).*method)(ArgumentAs<Value>(arg));
        };
        return *this;
    }

    template <class Value>
    static Value ArgumentAs(const OperationArg& arg) {
        if constexpr (std::is_same_v<Value, std::string>) {
            const std::string* text = std::get_if<std::string>(&arg);
            return text != nullptr ? *text : std::string();
        } else {
            static_assert(std::is_arithmetic_v<Value>, "operations take no argument, a number or a string");
            if (auto* i = std::get_if<int>(&arg)) {
                return static_cast<Value>(*i);
            }
            if (auto* f = std::get_if<float>(&arg)) {
                return static_cast<Value>(*f);
            }
            return Value{};
        }
    }

private:
    mutable std::vector<const void*> notA;
};

class ComponentTypes {
public:
    // Names T `name` and adds it to the registry being built on this thread, if any
    // (ComponentRegistry::Build); returns its entry, for its operations.
    template <class T>
    static ComponentType& Register(std::string name) {
        ComponentType& type = Of<T>();
        if (type.name != name) {
            type.name = std::move(name);
        }
        AddToRegistryBeingBuilt(type);
        return type;
    }
    // Runs `reset` whenever a world is made with the registry being built: the statics a type keeps
    // for its world (its instance, shared values, events) start again with each world.
    static void ResetWithWorld(std::function<void()> reset);

    // The entry of T, made on first use (unnamed until registered).
    template <class T>
    static ComponentType& Of() {
        static ComponentType& type = Make<T>();
        return type;
    }

private:
    template <class T>
    static ComponentType& Make();
    static void AddToRegistryBeingBuilt(ComponentType& type);
    static ComponentType& Store(std::type_index key, std::unique_ptr<ComponentType> type);
};

} // namespace qf
