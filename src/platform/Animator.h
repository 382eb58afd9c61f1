#pragma once
// Plays animation clips on its object. Its states are clips by name; transitions between them fire
// on named triggers, flags (bools) and integer parameters, or when a state's clip ends. Play(name)
// jumps to a state directly with a settable speed. The world advances every active animator once a
// frame at the animation step (game time, or real time when unscaledTime is set, as popups shown
// while the game is paused need). Events of the clip call operations of this object's components.

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/BlockPool.h"
#include "platform/Component.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Animator : public Component {
public:
    bool unscaledTime = false;
    float speed = 1.0f;

    // The controller is shared; building one in code edits this animator's own copy.
    void SetController(std::shared_ptr<const AnimatorController> shared);
    const AnimatorController& Controller() const { return *controller; }
    void AddState(AnimatorState state) {
        Edit([&](AnimatorController& own) { own.AddState(std::move(state)); });
    }
    void AddTransition(AnimatorTransition transition) {
        Edit([&](AnimatorController& own) { own.AddTransition(std::move(transition)); });
    }
    void SetDefaultState(std::string name) {
        Edit([&](AnimatorController& own) { own.defaultState = std::move(name); });
    }
    // A clip as a state of its own name.
    void AddClip(std::shared_ptr<const AnimationClip> clip) {
        Edit([&](AnimatorController& own) { own.AddClip(std::move(clip)); });
    }

    void Play(std::string_view stateName, float stateSpeed = 1.0f);
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsInState(std::string_view stateName) const {
        return current != nullptr && current->name == stateName;
    }
    const std::string& CurrentState() const;
    float StateTime() const { return static_cast<float>(stateTime); }
    bool HasState(std::string_view stateName) const { return controller->FindState(stateName) != nullptr; }

    // Parameter names are looked up, not kept: a literal or a view costs no string.
    void SetTrigger(std::string_view name) {
        SetTriggerTo(name, true);
        Wake();
    }
    void ResetTrigger(std::string_view name) { SetTriggerTo(name, false); }
    void SetBool(std::string_view name, bool value) {
        ValuesOf(name).flag = value;
        Wake();
    }
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value) {
        ValuesOf(name).integer = value;
        Wake();
    }
    int GetInteger(std::string_view name) const;

    // Nothing to start, no parameter changed and no clip playing: advancing would do nothing. Most of
    // a board's animators are idle most frames, so this is answered without a call.
    bool Idle() const {
        return !parametersChanged && (!playing || current == nullptr) &&
               (started || current != nullptr || controller->defaultState.empty());
    }
    // Advances by `seconds`; returns whether anything moved. Called by the world for every animator
    // that is not idle, every frame.
    bool Advance(float seconds) { return Idle() ? false : AdvanceBusy(seconds); }

    void ApplySettings(const Settings& settings) override;

private:
    friend class World;
    // Transitions must be looked at again: the world advances this animator from the next step on.
    void Wake();
    bool AdvanceBusy(float seconds);
    // Most looks find no transition that could fire from the state, and cost no call.
    bool TryTransitions(bool clipEnded) {
        int stateId = current != nullptr ? current->id : -1;
        // With one trigger set, and it the last one set, only the transitions that wait for no other
        // can fire.
        bool onlyLastTrigger =
            triggersSet == 1 && lastTriggerSet >= 0 && values[static_cast<size_t>(lastTriggerSet)].trigger;
        const std::vector<int>& candidates =
            onlyLastTrigger ? controller->CandidatesWithOnly(stateId, clipEnded, lastTriggerSet)
                            : controller->Candidates(stateId, clipEnded, triggersSet > 0);
        return !candidates.empty() && TryCandidates(candidates);
    }
    bool TryCandidates(const std::vector<int>& candidates);
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Enter(const AnimatorState& state, float stateSpeed);
    void Apply(const AnimationClip& clip, float time);
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);

    // A parameter's trigger, flag and integer: one name may serve as all three.
    struct ParameterValues {
        bool trigger = false;
        bool flag = false;
        int integer = 0;
    };
    ParameterValues& ValuesOf(std::string_view name);
    void SetTriggerTo(std::string_view name, bool set);
    const ParameterValues* FindValues(std::string_view name) const;
    // After the controller changed: values are kept by name, and values of names the controller
    // did not know before move to their new ids.
    void Rebind(const AnimatorController* previous);

    // Copy on write: the shared controller stays as it is for every other animator.
    template <class Change>
    void Edit(Change&& change) {
        std::string currentName = current != nullptr ? current->name : std::string();
        auto own = std::make_shared<AnimatorController>(*controller);
        change(*own);
        controller = own;
        Wake();
        if (!currentName.empty()) {
            current = own->FindState(currentName);
        }
        Rebind(nullptr); // the copy keeps every id, so only unbound names need a look
    }

    // The controller of an animator given none: one empty controller for all, held without counting.
    static std::shared_ptr<const AnimatorController> NoController();

    std::shared_ptr<const AnimatorController> controller = NoController();
    std::vector<ParameterValues, PooledAllocator<ParameterValues>> values; // by the controller's parameter id
    std::map<std::string, ParameterValues, std::less<>> unboundValues;     // names the controller lacks
    const AnimatorState* current = nullptr;
    double stateTime = 0.0;
    float currentSpeed = 1.0f;
    bool playing = false;
    bool freshState = false;
    // Transitions depend only on the parameters and the state: they are looked at again only after
    // one of those changed (or a clip ended), so an idle animator costs nothing per frame.
    bool parametersChanged = true;
    bool ended = false;
    bool started = false; // the default state was entered (or skipped) once
    // How many of `values` hold a set trigger: while none does, the transitions that wait for one
    // need no look. Counted again whenever values move between names and ids (Rebind).
    int triggersSet = 0;
    int lastTriggerSet = -1; // the parameter id last given a trigger, -1 after the controller changed
    // The world's busy list: the attach order it is sorted by, and whether this animator is in it
    // (or not yet attached, when attaching lists it).
    std::uint64_t animationOrder = 0;
    bool listedBusy = true;
    // Gone idle in this animation step, its entry in the world's list not yet taken out.
    bool placeKept = false;
};

} // namespace qf
