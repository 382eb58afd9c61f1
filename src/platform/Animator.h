#pragma once
// Plays animation clips on its object. Its states are clips by name; transitions between them fire
// on named triggers, flags (bools) and integer parameters, or when a state's clip ends. Play(name)
// jumps to a state directly with a settable speed. The world advances every active animator once a
// frame at the animation step (game time, or real time when unscaledTime is set, as popups shown
// while the game is paused need). Events of the clip call operations of this object's components.

#include "platform/AnimationClip.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class Animator : public Component {
public:
    bool unscaledTime = false;
    float speed = 1.0f;

    // The controller is shared; building one in code edits this animator's own copy.
    void SetController(std::shared_ptr<const AnimatorController> shared);
    const AnimatorController& Controller() const { return *controller; }
    void AddState(AnimatorState state) { Edit().AddState(std::move(state)); }
    void AddTransition(AnimatorTransition transition) { Edit().transitions.push_back(std::move(transition)); }
    void SetDefaultState(std::string name) { Edit().defaultState = std::move(name); }
    // A clip as a state of its own name.
    void AddClip(std::shared_ptr<const AnimationClip> clip) { Edit().AddClip(std::move(clip)); }

    void Play(const std::string& stateName, float stateSpeed = 1.0f);
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsInState(const std::string& stateName) const {
        return current != nullptr && current->name == stateName;
    }
    const std::string& CurrentState() const;
    float StateTime() const { return static_cast<float>(stateTime); }
    bool HasState(const std::string& stateName) const { return controller->states.count(stateName) != 0; }

    void SetTrigger(const std::string& name) {
        triggers[name] = true;
        parametersChanged = true;
    }
    void ResetTrigger(const std::string& name) { triggers.erase(name); }
    void SetBool(const std::string& name, bool value) {
        bools[name] = value;
        parametersChanged = true;
    }
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value) {
        ints[name] = value;
        parametersChanged = true;
    }
    int GetInteger(const std::string& name) const;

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
    bool AdvanceBusy(float seconds);
    bool TryTransitions(bool clipEnded);
    bool ConditionsHold(const AnimatorTransition& transition);
    void Enter(const AnimatorState& state, float stateSpeed);
    void Apply(const AnimationClip& clip, float time);
    void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);

    AnimatorController& Edit();

    std::shared_ptr<const AnimatorController> controller = std::make_shared<const AnimatorController>();
    std::map<std::string, bool> triggers;
    std::map<std::string, bool> bools;
    std::map<std::string, int> ints;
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
};

} // namespace qf
