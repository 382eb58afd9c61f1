#include "platform/Behaviour.h"

#include "platform/FrameClock.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

World& Component::GetWorld() const {
    return owner->GetWorld();
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
    if (type == nullptr) {
        return false;
    }
    auto it = type->operations.find(name);
    if (it == type->operations.end()) {
        return false;
    }
    it->second(*this, arg);
    return true;
}

void Behaviour::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    if (!destroyed) {
        GetWorld().UpdateDelivery(*this);
    }
}

void Behaviour::SetFrameCalls(bool wanted) {
    if (frameCallsWanted == wanted) {
        return;
    }
    frameCallsWanted = wanted;
    GetWorld().FrameCallsChanged(*this);
}

void Behaviour::SetLateCalls(bool wanted) {
    if (lateCallsWanted == wanted) {
        return;
    }
    lateCallsWanted = wanted;
    GetWorld().LateCallsChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !destroyed && Object().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine, std::string_view name) {
    if (!IsActiveAndEnabled()) {
        // Like the routines of an inactive object, one started there never runs.
        return {};
    }
    auto& scheduler = GetWorld().Routines();
    // The handles of routines that ended are dropped when the list is full, before it would grow.
    if (routines.size() == routines.capacity()) {
        DropEndedRoutines(scheduler);
        if (routines.capacity() < kFirstRoutineRoom) {
            routines.reserve(kFirstRoutineRoom);
        }
    }
    // Record the handle before the first run: the routine may stop itself, or deactivate its object.
    RoutineHandle handle = scheduler.Create(std::move(routine), name);
    routines.push_back(handle);
    scheduler.Begin(handle);
    return handle;
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (std::find(routines.begin(), routines.end(), handle) != routines.end()) {
        GetWorld().Routines().Stop(handle);
    }
}

void Behaviour::DropEndedRoutines(const RoutineScheduler& scheduler) {
    std::size_t kept = 0;
    for (RoutineHandle handle : routines) {
        if (scheduler.IsRunning(handle)) {
            routines[kept++] = handle;
        }
    }
    routines.resize(kept);
}

void Behaviour::StopRoutinesNamed(std::string_view name) {
    auto& scheduler = GetWorld().Routines();
    // Handles of routines that ended go on the way: the many asks that follow (a turn asks every
    // piece each pass) then find the list empty.
    bool found = false;
    std::size_t kept = 0;
    for (RoutineHandle handle : routines) {
        if (scheduler.IsRunning(handle)) {
            routines[kept++] = handle;
            found = found || *scheduler.NameOf(handle) == name;
        }
    }
    routines.resize(kept);
    if (!found) {
        return;
    }
    // Stopping may run a routine's destructors, which may start others: walk a copy.
    for (RoutineHandle handle : std::vector<RoutineHandle>(routines.begin(), routines.end())) {
        const std::string* routineName = scheduler.NameOf(handle);
        if (routineName != nullptr && *routineName == name) {
            scheduler.Stop(handle);
        }
    }
}

void Behaviour::StopAllRoutines() {
    auto& scheduler = GetWorld().Routines();
    auto all = std::move(routines);
    routines.clear();
    for (RoutineHandle handle : all) {
        scheduler.Stop(handle);
    }
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return std::find(routines.begin(), routines.end(), handle) != routines.end() &&
           GetWorld().Routines().IsRunning(handle);
}

bool Behaviour::IsRoutineRunning(std::string_view name) const {
    auto& scheduler = GetWorld().Routines();
    for (RoutineHandle handle : routines) {
        const std::string* routineName = scheduler.NameOf(handle);
        if (routineName != nullptr && *routineName == name && scheduler.IsRunning(handle)) {
            return true;
        }
    }
    return false;
}

namespace {

// Parameters are copied into the routine's frame, so the call lives as long as the routine. The
// schedule is kept in absolute game time, so a late frame never delays the calls after it.
Routine Repeat(const FrameClock* clock, std::function<void()> call, double delaySeconds,
               double intervalSeconds) {
    double next = clock->gameTime + delaySeconds;
    for (;;) {
        co_await WaitSeconds(next - clock->gameTime);
        call();
        next += intervalSeconds > 0.0 ? intervalSeconds : 0.0;
    }
}

} // namespace

RoutineHandle Behaviour::InvokeRepeating(std::function<void()> call, double delaySeconds,
                                         double intervalSeconds, std::string_view name) {
    return StartRoutine(Repeat(&Time(), std::move(call), delaySeconds, intervalSeconds), name);
}

const FrameClock& Behaviour::Time() const {
    return GetWorld().Clock();
}
Input& Behaviour::GetInput() const {
    return GetWorld().GetInput();
}
Random& Behaviour::Rng() const {
    return GetWorld().Rng();
}
Resources& Behaviour::GetResources() const {
    return GetWorld().GetResources();
}
PrefStore& Behaviour::Prefs() const {
    return GetWorld().Prefs();
}

} // namespace qf
