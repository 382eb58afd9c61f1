#pragma once
// The registry of component types: scene data names a type ("Level_Director", "Sprite") and the
// registry creates it; buttons and animation events name operations ("EndAnimGamField") and the
// registry calls them. Register every type once at start-up (RegisterEngineComponents, and the
// game's own registration function), before loading scene data.

#include "platform/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace qf {

class Behaviour;

enum CallbackBits : std::uint32_t {
    kCallsFrame = 1u << 0,
    kCallsFixedTick = 1u << 1,
    kCallsLateFrame = 1u << 2,
};

struct ComponentType {
    using OperationFn = std::function<void(Component&, const OperationArg&)>;

    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, OperationFn, std::less<>> operations;
    std::uint32_t callbacks = 0;
    bool isBehaviour = false;

    // Binds an operation by name. Member functions with no argument or one int, float or string.
    template <class T>
    ComponentType& Operation(std::string opName, void (T::*method)()) {
        operations[std::move(opName)] = [method](Component& c, const OperationArg&) {
            (static_cast<T&>(c).*method)();
        };
        return *this;
    }
    template <class T>
    ComponentType& Operation(std::string opName, void (T::*method)(int)) {
        operations[std::move(opName)] = [method](Component& c, const OperationArg& arg) {
            int value = 0;
            if (auto* i = std::get_if<int>(&arg)) {
                value = *i;
            } else if (auto* f = std::get_if<float>(&arg)) {
                value = static_cast<int>(*f);
            }
            (static_cast<T&>(c).*method)(value);
        };
        return *this;
    }
    template <class T>
    ComponentType& Operation(std::string opName, void (T::*method)(float)) {
        operations[std::move(opName)] = [method](Component& c, const OperationArg& arg) {
            float value = 0.0f;
            if (auto* f = std::get_if<float>(&arg)) {
                value = *f;
            } else if (auto* i = std::get_if<int>(&arg)) {
                value = static_cast<float>(*i);
            }
            (static_cast<T&>(c).*method)(value);
        };
        return *this;
    }
    template <class T>
    ComponentType& Operation(std::string opName, void (T::*method)(const std::string&)) {
        operations[std::move(opName)] = [method](Component& c, const OperationArg& arg) {
            const std::string* text = std::get_if<std::string>(&arg);
            (static_cast<T&>(c).*method)(text ? *text : std::string());
        };
        return *this;
    }
};

class ComponentTypes {
public:
    // Registers T under `name` (or returns its entry when already registered).
    template <class T>
    static ComponentType& Register(std::string name) {
        ComponentType& type = Of<T>();
        if (type.name != name) {
            type.name = std::move(name);
            ByName()[type.name] = &type;
        }
        return type;
    }

    // The entry of T, made on first use (unnamed until registered).
    template <class T>
    static ComponentType& Of() {
        static ComponentType& type = Make<T>();
        return type;
    }

    static const ComponentType* Find(std::string_view name);

private:
    template <class T>
    static ComponentType& Make();
    static std::map<std::string, ComponentType*, std::less<>>& ByName();
    static ComponentType& Store(std::type_index key, std::unique_ptr<ComponentType> type);
};

} // namespace qf
