#pragma once
// What an animator plays: its states (clips by name, with a speed), the transitions between them
// (on triggers, flags, integers, or at a clip's end) and the state it starts in. Immutable once
// built and shared by every animator that uses it, so a board of pieces reads its controller once.

#include "platform/AnimationClip.h"

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace qf {

class Resources;

struct AnimatorCondition {
    enum class Kind { Trigger, BoolIs, IntEquals, IntNotEquals, IntGreater, IntLess };
    std::string parameter;
    Kind kind = Kind::Trigger;
    int value = 0; // for BoolIs: 1 true, 0 false
};

struct AnimatorTransition {
    std::string from; // "" = from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool atEnd = false; // only once the current clip has played to its end
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
};

struct AnimatorController {
    std::map<std::string, AnimatorState, std::less<>> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState; // "" = start in no state until Play

    void AddState(AnimatorState state);
    void AddClip(std::shared_ptr<const AnimationClip> clip);

    // Reads {"clips": [clip objects or clip resource paths], "states": [{"name", "clip", "speed"}],
    // "transitions": [{"from", "to", "atEnd", "when": [{"parameter", "is", "value"}]}],
    // "defaultState", "playOnStart"}. Faults of single entries are logged (naming `source`) and
    // skipped.
    static std::shared_ptr<const AnimatorController>
    FromJson(const nlohmann::json& data, const Resources& resources, const std::string& source);
};

} // namespace qf
