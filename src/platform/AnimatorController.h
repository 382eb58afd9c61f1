#pragma once
// What an animator plays: its states (clips by name, with a speed), the transitions between them
// (on triggers, flags, integers, or at a clip's end) and the state it starts in. Immutable once
// built and shared by every animator that uses it, so a board of pieces reads its controller once.

#include "platform/AnimationClip.h"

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
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    int id = -1; // set by AnimatorController::AddState
};

// States and transitions are added through AddState and AddTransition, which give every state
// and parameter name a small id once; animators then compare ids, never names. Ids are plain
// numbers, so they stay valid in a copy of the controller, and adding never renumbers.
struct AnimatorController {
    std::map<std::string, AnimatorState, std::less<>> states;
    std::string defaultState; // "" = start in no state until Play

    void AddState(AnimatorState state);
    void AddClip(std::shared_ptr<const AnimationClip> clip);
    void AddTransition(AnimatorTransition transition);
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }

    // -1 when no transition or state uses the name.
    int ParameterId(std::string_view name) const;
    int StateId(std::string_view name) const;
    size_t ParameterCount() const { return parameterNames.size(); }
    const std::string& ParameterName(int id) const { return parameterNames[static_cast<size_t>(id)]; }

    // Reads {"clips": [clip objects or clip resource paths], "states": [{"name", "clip", "speed"}],
    // "transitions": [{"from", "to", "atEnd", "when": [{"parameter", "is", "value"}]}],
    // "defaultState", "playOnStart"}. Faults of single entries are logged (naming `source`) and
    // skipped.
    static std::shared_ptr<const AnimatorController>
    FromJson(const nlohmann::json& data, const Resources& resources, const std::string& source);

private:
    int InternState(const std::string& name);
    int InternParameter(const std::string& name);

    std::vector<AnimatorTransition> transitions;
    std::map<std::string, int, std::less<>> stateIds;
    std::map<std::string, int, std::less<>> parameterIds;
    std::vector<std::string> parameterNames;
};

} // namespace qf
