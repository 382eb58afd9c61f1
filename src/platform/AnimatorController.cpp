/*
 * Builds the state graph an Animator plays and works out ahead of time which transitions could
 * fire in each situation, so that the animator's look is a table lookup. Names of states and
 * parameters are interned to integer ids, and transitions, conditions and tables refer to those
 * ids. Adding a state or a transition rebuilds the tables. FromJson goes through the same add
 * methods, in a fixed order: clips, states, transitions, then the default state. Copying keeps
 * every id, which Animator::Edit relies on.
 */
#include "platform/AnimatorController.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace qf {

// Ids and transition indices mean the same in the copy, so the tables are taken as they are.
// stateById is the exception: it holds addresses inside `states`, and copied pointers would still
// lead into the other controller.
AnimatorController::AnimatorController(const AnimatorController& other)
    : states(other.states), defaultState(other.defaultState), transitions(other.transitions),
      stateNames(other.stateNames), parameterNames(other.parameterNames), candidates(other.candidates),
      onlyTriggerCandidates(other.onlyTriggerCandidates) {
    IndexStates();
}

AnimatorController& AnimatorController::operator=(const AnimatorController& other) {
    if (this != &other) {
        states = other.states;
        defaultState = other.defaultState;
        transitions = other.transitions;
        stateNames = other.stateNames;
        parameterNames = other.parameterNames;
        candidates = other.candidates;
        onlyTriggerCandidates = other.onlyTriggerCandidates;
        // Must follow the assignments of both `states` and `stateNames`, since it reads the one
        // and takes its size from the other.
        IndexStates();
    }
    return *this;
}

// A name that only a transition has mentioned has an id but no state, so its slot stays null;
// TryCandidates checks for that before entering a target.
void AnimatorController::IndexStates() {
    stateById.assign(stateNames.Size(), nullptr);
    for (const auto& [name, state] : states) {
        stateById[static_cast<size_t>(state.id)] = &state;
    }
}

// Rebuilds both candidate tables from scratch. Lists keep the order in which transitions were
// added, and that order is priority: TryCandidates takes the first whose conditions hold.
void AnimatorController::SortTransitions() {
    candidates.assign((stateNames.Size() + 1) * 4, {});
    // Row -1 stands for an animator that has no current state yet; only any-state transitions land
    // there.
    for (int here = -1; here < static_cast<int>(stateNames.Size()); ++here) {
        for (int slot = 0; slot < 4; ++slot) {
            bool ended = (slot & 2) != 0;
            bool triggerSet = (slot & 1) != 0;
            // Four lists per state, shifted by one to make room for row -1. State 2 with its clip
            // ended and no trigger set is slot 2, so its list is (2 + 1) * 4 + 2 = 14.
            auto& list = candidates[static_cast<size_t>(here + 1) * 4 + static_cast<size_t>(slot)];
            for (size_t i = 0; i < transitions.size(); ++i) {
                const AnimatorTransition& transition = transitions[i];
                bool fromHere = transition.fromId < 0 || transition.fromId == here;
                if (!fromHere || (transition.atEnd && !ended) || (transition.needsTrigger && !triggerSet)) {
                    continue;
                }
                // An unconditional any-state transition would restart its target every frame.
                if (transition.fromId < 0 && here == transition.toId && transition.conditions.empty()) {
                    // One with conditions stays listed, so a trigger can still restart the state
                    // it leads to.
                    continue;
                }
                list.push_back(static_cast<int>(i));
            }
        }
    }
    const size_t parameterCount = parameterNames.Size();
    // Narrower lists for when exactly one trigger is set: one per state row, ended flag and
    // parameter. Here `here` is already shifted, so state 2, ended, with parameter 3 of 5 is (3 *
    // 2 + 1) * 5 + 3 = 38.
    onlyTriggerCandidates.assign((stateNames.Size() + 1) * 2 * parameterCount, {});
    for (size_t here = 0; here <= stateNames.Size(); ++here) {
        for (size_t ended = 0; ended < 2; ++ended) {
            // Starts from the list with the trigger bit on, which also holds the transitions that
            // wait for no trigger; those pass the filter below for every parameter.
            const auto& all = candidates[here * 4 + ended * 2 + 1];
            for (size_t trigger = 0; trigger < parameterCount; ++trigger) {
                auto& list = onlyTriggerCandidates[(here * 2 + ended) * parameterCount + trigger];
                for (int index : all) {
                    bool otherTrigger = false;
                    for (const auto& condition : transitions[static_cast<size_t>(index)].conditions) {
                        otherTrigger |= condition.kind == AnimatorCondition::Kind::Trigger &&
                                        condition.parameterId != static_cast<int>(trigger);
                    }
                    if (!otherTrigger) {
                        list.push_back(index);
                    }
                }
            }
        }
    }
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    // An empty `from` means any state, kept as -1. Interning lets a transition name a state that
    // is added later: the state then receives the id already handed out.
    transition.fromId = transition.from.empty() ? -1 : stateNames.Intern(transition.from);
    transition.toId = stateNames.Intern(transition.to);
    transition.needsTrigger = false;
    for (auto& condition : transition.conditions) {
        condition.parameterId = parameterNames.Intern(condition.parameter);
        transition.needsTrigger |= condition.kind == AnimatorCondition::Kind::Trigger;
    }
    transitions.push_back(std::move(transition));
    SortTransitions();
}

void AnimatorController::AddState(AnimatorState state) {
    state.id = stateNames.Intern(state.name);
    std::string key = state.name;
    // The first state added becomes the default unless one was set before.
    if (defaultState.empty() && states.empty()) {
        defaultState = key;
    }
    // Adding a name again replaces the state under the same id, so transitions to it stay valid.
    states.insert_or_assign(std::move(key), std::move(state));
    IndexStates();
    // Needed even when no transition changed: a new name adds a row, and animators index the
    // tables by state id.
    SortTransitions();
}

void AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        // Copied before the clip is moved into the state. A null clip is ignored, so FromJson can
        // pass on a failed load.
        std::string name = clip->name;
        AddState({std::move(name), std::move(clip), 1.0f});
    }
}

// Faults are logged and clear `clean`, but reading goes on and a controller is always returned.
// `clean` is never set to true here, so the caller must do that first; Animator::ApplySettings
// shares the result only if it stays true.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                       const Resources& resources,
                                                                       const std::string& source,
                                                                       bool* clean) {
    auto fault = [clean](const std::string& line) {
        Log::Write(line);
        if (clean != nullptr) {
            *clean = false;
        }
    };
    auto controller = std::make_shared<AnimatorController>();
    if (!data.is_object()) {
        fault("Animator data of " + source + " is not a JSON object");
        return controller;
    }
    // "clips": inline clip objects or resource paths of clip files ("anims/appear_Game").
    if (auto clips = data.find("clips"); clips != data.end() && clips->is_array()) {
        for (const auto& entry : *clips) {
            if (entry.is_string()) {
                auto clip = resources.LoadAnimationClip(entry.get<std::string>());
                if (!clip && clean != nullptr) {
                    *clean = false; // logged by the load, which tries again for every build
                }
                controller->AddClip(std::move(clip));
                continue;
            }
            std::string error;
            auto clip = AnimationClip::FromJson(entry, &error);
            if (!clip) {
                fault("Animation of " + source + " is malformed: " + error);
            }
            controller->AddClip(std::move(clip));
        }
    }
    if (auto list = data.find("states"); list != data.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
                continue;
            }
            std::string name = entry["name"].get<std::string>();
            std::string clipName = entry.value("clip", std::string());
            // Clips were added above as states of their own name, so a clip is found by looking up
            // a state. {"name": "run", "clip": "walk", "speed": 2} plays walk's clip at double
            // speed.
            auto it = controller->states.find(clipName);
            if (it == controller->states.end()) {
                fault("Animator of " + source + ": state " + name + " names unknown clip " + clipName);
                continue;
            }
            controller->AddState({name, it->second.clip, entry.value("speed", 1.0f)});
        }
    }
    if (auto list = data.find("transitions"); list != data.end() && list->is_array()) {
        static const std::pair<const char*, AnimatorCondition::Kind> kinds[] = {
            {"trigger", AnimatorCondition::Kind::Trigger},
            {"bool", AnimatorCondition::Kind::BoolIs},
            {"equals", AnimatorCondition::Kind::IntEquals},
            {"notEquals", AnimatorCondition::Kind::IntNotEquals},
            {"greater", AnimatorCondition::Kind::IntGreater},
            {"less", AnimatorCondition::Kind::IntLess},
        };
        for (const auto& entry : *list) {
            if (!entry.is_object()) {
                continue;
            }
            AnimatorTransition transition;
            transition.from = entry.value("from", std::string());
            transition.to = entry.value("to", std::string());
            transition.atEnd = entry.value("atEnd", false);
            if (auto conditions = entry.find("when"); conditions != entry.end() && conditions->is_array()) {
                for (const auto& c : *conditions) {
                    if (!c.is_object()) {
                        continue;
                    }
                    AnimatorCondition condition;
                    condition.parameter = c.value("parameter", std::string());
                    std::string kind = c.value("is", std::string("trigger"));
                    // A word not in the table leaves the condition's kind at its default.
                    for (const auto& [name, value] : kinds) {
                        if (kind == name) {
                            condition.kind = value;
                        }
                    }
                    if (auto v = c.find("value"); v != c.end()) {
                        // Conditions store an integer: true becomes 1, which BoolIs compares as
                        // non-zero, and a fraction is cut, 2.7 to 2. Other types give 0.
                        condition.value = v->is_boolean()  ? (v->get<bool>() ? 1 : 0)
                                          : v->is_number() ? v->get<int>()
                                                           : 0;
                    }
                    transition.conditions.push_back(std::move(condition));
                }
            }
            controller->AddTransition(std::move(transition));
        }
    }
    if (auto initial = data.find("defaultState"); initial != data.end() && initial->is_string()) {
        // Replaces the default that the first added clip or state set.
        controller->defaultState = initial->get<std::string>();
    }
    // Has to come last, so that it also overrides a named default. With an empty default the
    // animator enters no state by itself and waits for Play or a transition.
    if (!data.value("playOnStart", true)) {
        controller->defaultState.clear();
    }
    return controller;
}

} // namespace qf
