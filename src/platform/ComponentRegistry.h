#pragma once
// The component types a world can build from scene data, by name, and the resets of the statics
// those types keep for their world. The game builds one from its registration function (a test from
// the types it needs) and hands it to every world it makes; a world made without one knows the
// engine's own components. Built once, shared by the worlds, never changed after.

#include "platform/ComponentType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class ComponentRegistry {
public:
    // A registry of what `fill` registers (ComponentTypes::Register and ResetWithWorld calls made
    // while it runs, on this thread).
    static std::shared_ptr<const ComponentRegistry> Build(const std::function<void()>& fill);
    // The engine's own components (RegisterEngineComponents), built once.
    static const std::shared_ptr<const ComponentRegistry>& Engine();

    const ComponentType* Find(std::string_view name) const;
    // Differs between any two registries of the process, so a lookup may be remembered by it.
    std::uint64_t Serial() const { return serial; }
    // Puts the registered types' statics back to their start, for a world being made.
    void ResetStatics() const;

private:
    friend class ComponentTypes;
    static ComponentRegistry* BeingBuilt();

    std::map<std::string, const ComponentType*, std::less<>> byName;
    std::vector<std::function<void()>> resets;
    std::uint64_t serial = 0;
};

} // namespace qf
