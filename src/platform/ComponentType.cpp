/*
 * Keeps the component registry in two function-local tables, built on first use: one owns each
 * entry by C++ type, the other finds the same entries by name.
 */
#include "platform/ComponentType.h"

namespace qf {

std::map<std::string, ComponentType*, std::less<>>& ComponentTypes::ByName() {
    static std::map<std::string, ComponentType*, std::less<>> byName;
    return byName;
}

ComponentType& ComponentTypes::Store(std::type_index key, std::unique_ptr<ComponentType> type) {
    static std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    auto& slot = byType[key];
    // The first entry stored for a key stays and a later one is dropped, so references already
    // handed out remain valid.
    if (!slot) {
        slot = std::move(type);
    }
    return *slot;
}

const ComponentType* ComponentTypes::Find(std::string_view name) {
    auto& byName = ByName();
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

} // namespace qf
