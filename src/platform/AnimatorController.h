#pragma once
// What an animator plays: its states (clips by name, with a speed), the transitions between them
// (on triggers, flags, integers, or at a clip's end) and the state it starts in. Immutable once
// built and shared by every animator that uses it, so a board of pieces reads its controller once.

#include "platform/AnimationClip.h"
#include "platform/AnimatorNameTable.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Resources;

struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, IntEquals, IntNotEquals, IntGreater, IntLess };
    std::string parameter;
    Kind kind = Kind::Trigger;
    int value = 0;        // for BoolIs: 1 true, 0 false
    int parameterId = -1; // set by AnimatorController::AddTransition
};

struct AnimatorTransition {
    std::string from; // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false; // only once the current clip has played to its end
    int fromId = -1;    // -1 = from any state; ids are set by AnimatorController::AddTransition
    int toId = -1;
    bool needsTrigger = false; // set by AddTransition: one of the conditions is a trigger
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    int id = -1; // set by AnimatorController::AddState
};

// States and transitions are added through AddState and AddTransition, which give every state
// and parameter name a small id once; animators then compare ids, never names. Ids are plain
// numbers, so they stay valid in a copy of the controller, and adding never renumbers. Each add
// also sorts the transitions by the state they leave, so an animator looks only at the ones that
// can fire from where it stands.
struct AnimatorController {
    std::map<std::string, AnimatorState, std::less<>> states;
    std::string defaultState; // "" = start in no state until Play

    AnimatorController() = default;
    // A copy finds its states in its own map: the state table is built again for it.
    AnimatorController(const AnimatorController& other);
    AnimatorController& operator=(const AnimatorController& other);

    void AddState(AnimatorState state);
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddTransition(AnimatorTransition transition);
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }
    // The indexes into Transitions() of those that may fire from the state with id `stateId` (-1:
    // from no state), in the order they were added: from that state or from any, end-of-clip ones
    // only when the clip has ended, and no unconditional any-state one that leads back to it. While
    // no trigger is set, only those that wait for none.
    const std::vector<int>& Candidates(int stateId, bool clipEnded, bool triggerSet) const {
        return candidates[static_cast<size_t>(stateId + 1) * 4 + (clipEnded ? 2 : 0) + (triggerSet ? 1 : 0)];
    }
    // Candidates(stateId, clipEnded, true) for when the trigger with parameter id `triggerId` is the
    // only one set: without those that also wait for another trigger.
    const std::vector<int>& CandidatesWithOnly(int stateId, bool clipEnded, int triggerId) const {
        return onlyTriggerCandidates[(static_cast<size_t>(stateId + 1) * 2 + (clipEnded ? 1 : 0)) *
                                         parameterNames.Size() +
                                     static_cast<size_t>(triggerId)];
    }

    // -1 when no transition or state uses the name.
    int ParameterId(std::string_view name) const { return parameterNames.Find(name); }
    int StateId(std::string_view name) const { return stateNames.Find(name); }
    size_t ParameterCount() const { return parameterNames.Size(); }
    const std::string& ParameterName(int id) const { return parameterNames.Name(id); }
    // nullptr when no state has the id or the name (a transition may name one that was never added).
    const AnimatorState* State(int id) const {
        return id >= 0 && static_cast<size_t>(id) < stateById.size() ? stateById[static_cast<size_t>(id)]
                                                                     : nullptr;
    }
    const AnimatorState* FindState(std::string_view name) const { return State(StateId(name)); }

    // Reads {"clips": [clip objects or clip resource paths], "states": [{"name", "clip", "speed"}],
    // "transitions": [{"from", "to", "atEnd", "when": [{"parameter", "is", "value"}]}],
    // "defaultState", "playOnStart"}. Faults of single entries are logged (naming `source`) and
    // skipped; `clean`, when given, is cleared when there was one.
    static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& data,
                                                              const Resources& resources,
                                                              const std::string& source,
                                                              bool* clean = nullptr);

private:
    void IndexStates();
    void SortTransitions();

    std::vector<AnimatorTransition> transitions;
    AnimatorNameTable stateNames;
    AnimatorNameTable parameterNames;
    std::vector<const AnimatorState*> stateById; // into `states`, by state id
    // Candidates(id, ended, triggerSet) at [(id + 1) * 4 + ended * 2 + triggerSet]; there are
    // always the slots of "no state".
    std::vector<std::vector<int>> candidates = std::vector<std::vector<int>>(4);
    // CandidatesWithOnly(id, ended, trigger) at [((id + 1) * 2 + ended) * parameter count + trigger].
    std::vector<std::vector<int>> onlyTriggerCandidates;
};

} // namespace qf
