#pragma once
// Behaviours: the game's own components, called by the world at the points of its frame.
//
// Lifecycle, in order: OnCreated (once, when the object is first active in the hierarchy, after
// scene-data settings are applied), OnEnabled (each time it becomes active and enabled), OnFirstFrame
// (once, at the start of the first frame in which it is active and enabled; always before its first
// OnFixedTick or OnFrame), then every frame OnFixedTick (per fixed step), OnFrame, OnLateFrame;
// OnDisabled when deactivated or disabled (its routines stop then), OnDestroyed when destroyed.
// SetFrameCalls and SetLateCalls stop and restart its OnFrame and OnLateFrame calls.
// OnApplicationPaused and OnApplicationQuit come from the front end. Only overridden frame
// callbacks cost anything: the world lists a behaviour only for the callbacks its type overrides.

#include "platform/Component.h"
#include "platform/ComponentType.h"
#include "platform/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct FrameClock;
class Input;
class Random;
class Resources;
class PrefStore;

class Behaviour : public Component {
public:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFixedTick() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnApplicationPaused(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

    // Pointer reactions on the object whose touch area the pointer pressed.
    virtual void OnPointerDown() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerClick() {}
    // The pointer came over / left the object's touch area (mouse hover; a touch enters on press).
    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;

    // A behaviour whose OnFrame has nothing to do for a while can stop its frame calls, and ask for
    // them again as soon as it has: it then takes its old place among the others, so those called
    // are called in the same order. Its other callbacks are unaffected.
    void SetFrameCalls(bool wanted);
    bool FrameCallsWanted() const { return frameCallsWanted; }
    // The same for OnLateFrame: a behaviour whose late call has nothing to do stops it and is passed by
    // at no cost; asked for again, it takes its old place among the late calls.
    void SetLateCalls(bool wanted);
    bool LateCallsWanted() const { return lateCallsWanted; }

    // Routines owned by this behaviour (see Routine.h for their lifecycle).
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
    void StopRoutine(RoutineHandle handle);
    // Asked very often, mostly of behaviours with no routine left: that answer is inline.
    void StopRoutine(std::string_view name) {
        if (!routines.empty()) {
            StopRoutinesNamed(name);
        }
    }
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;
    bool IsRoutineRunning(std::string_view name) const;
    // Calls `call` after `delaySeconds` of game time, then every `intervalSeconds`, as a routine of
    // this behaviour (so it stops with it, or by handle or name).
    RoutineHandle InvokeRepeating(std::function<void()> call, double delaySeconds, double intervalSeconds,
                                  std::string_view name = {});

    // Shortcuts to the world's services.
    const FrameClock& Time() const;
    Input& GetInput() const;
    Random& Rng() const;
    Resources& GetResources() const;
    PrefStore& Prefs() const;

private:
    friend class World;
    friend class SceneObject;
    void StopRoutinesNamed(std::string_view name);
    void DropEndedRoutines(const RoutineScheduler& scheduler);
    // Room made at the first start: a piece runs its fall, idle and clearing routines at once.
    static constexpr std::size_t kFirstRoutineRoom = 4;
    bool enabled = true;
    bool created = false;
    bool enabledDelivered = false;
    bool firstFrameDone = false;
    bool firstFrameQueued = false;
    bool destroyed = false;
    bool frameCallsWanted = true;
    bool frameListed = false;
    bool lateCallsWanted = true;
    bool lateListed = false;
    // Its place in the world's frame and late lists, given with its first frame.
    std::uint64_t callOrder = 0;
    // Handles of the routines it started, some of which may have ended since: every reader asks the
    // scheduler. Its buffer comes from the block pool, as every piece starts routines.
    std::vector<RoutineHandle, PooledAllocator<RoutineHandle>> routines;
};

template <class T>
ComponentType& ComponentTypes::Make() {
    auto type = std::make_unique<ComponentType>();
    if constexpr (std::is_default_constructible_v<T>) {
        type->create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    }
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        type->isBehaviour = true;
        // A type that does not override a callback names Behaviour's own member here.
        if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Behaviour::*)()>) {
            type->callbacks |= kCallsFrame;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnFixedTick), void (Behaviour::*)()>) {
            type->callbacks |= kCallsFixedTick;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Behaviour::*)()>) {
            type->callbacks |= kCallsLateFrame;
        }
        if constexpr (!std::is_same_v<decltype(&T::OnPointerEnter), void (Behaviour::*)()> ||
                      !std::is_same_v<decltype(&T::OnPointerExit), void (Behaviour::*)()>) {
            type->callbacks |= kCallsHover;
        }
    }
    return Store(typeid(T), std::move(type));
}

} // namespace qf
