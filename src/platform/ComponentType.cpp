/*
 * Keeps one entry per C++ type for the whole process; a second entry for a key is discarded.
 */
#include "platform/ComponentType.h"

namespace qf {

ComponentType& ComponentTypes::Store(std::type_index key, std::unique_ptr<ComponentType> type) {
    static std::map<std::type_index, std::unique_ptr<ComponentType>> byType;
    auto& slot = byType[key];
    if (!slot) {
        slot = std::move(type);
    }
    return *slot;
}

} // namespace qf
