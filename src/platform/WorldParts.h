#pragma once
// What the files of the world (World*.cpp) share and nothing else includes: quick component-type
// tests and an order-keeping erase.

#include "platform/Behaviour.h"
#include "platform/Component.h"
#include "platform/ComponentType.h"

#include <algorithm>
#include <vector>

namespace qf::world_parts {

template <class T>
void EraseValue(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) {
        // Order matters for repeatable runs: keep it.
        list.erase(it);
    }
}

// The world meets every component of every object on its hot paths: the component's registered
// type answers what it is without a dynamic cast.
inline Behaviour* AsBehaviour(Component* component) {
    return component->Type().isBehaviour ? static_cast<Behaviour*>(component) : nullptr;
}

template <class T>
T* AsExactly(Component* component) {
    return &component->Type() == &ComponentTypes::Of<T>() ? static_cast<T*>(component) : nullptr;
}

} // namespace qf::world_parts
