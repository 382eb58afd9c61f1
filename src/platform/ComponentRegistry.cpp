/*
 * Builds registries by running a fill function while a thread-local pointer names the registry
 * under construction. Registration calls take no registry argument; they find their target through
 * that pointer, so they affect a registry only during Build and on the same thread.
 */
#include "platform/ComponentRegistry.h"

#include "platform/Widgets.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace qf {

namespace {

thread_local ComponentRegistry* beingBuilt = nullptr;

} // namespace

std::shared_ptr<const ComponentRegistry> ComponentRegistry::Build(const std::function<void()>& fill) {
    static std::atomic<std::uint64_t> lastSerial{0};
    auto registry = std::make_shared<ComponentRegistry>();
    registry->serial = ++lastSerial;
    // The outer pointer is put back after fill, so a build started inside another, such as the
    // first call to Engine, does not redirect the outer one's later registrations.
    ComponentRegistry* outer = beingBuilt;
    beingBuilt = registry.get();
    fill();
    beingBuilt = outer;
    return registry;
}

const std::shared_ptr<const ComponentRegistry>& ComponentRegistry::Engine() {
    static const std::shared_ptr<const ComponentRegistry> engine = Build(RegisterEngineComponents);
    return engine;
}

ComponentRegistry* ComponentRegistry::BeingBuilt() {
    return beingBuilt;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName.find(name);
    return it == byName.end() ? nullptr : it->second;
}

void ComponentRegistry::ResetStatics() const {
    for (const auto& reset : resets) {
        reset();
    }
}

void ComponentTypes::AddToRegistryBeingBuilt(ComponentType& type) {
    // Outside a build the type is only named (its operations may still be bound): no world finds it.
    if (ComponentRegistry* registry = ComponentRegistry::BeingBuilt()) {
        // A name registered twice in one build keeps the later type.
        registry->byName[type.name] = &type;
    }
}

void ComponentTypes::ResetWithWorld(std::function<void()> reset) {
    ComponentRegistry* registry = ComponentRegistry::BeingBuilt();
    if (registry == nullptr) {
        std::fprintf(stderr, "a world reset registered outside ComponentRegistry::Build\n");
        std::abort();
    }
    registry->resets.push_back(std::move(reset));
}

} // namespace qf
