#include "platform/AnimatorController.h"

#include "platform/Log.h"
#include "platform/Resources.h"

#include <nlohmann/json.hpp>

namespace qf {

namespace {
int Intern(std::map<std::string, int, std::less<>>& ids, const std::string& name) {
    auto [it, added] = ids.try_emplace(name, static_cast<int>(ids.size()));
    return it->second;
}

int Find(const std::map<std::string, int, std::less<>>& ids, std::string_view name) {
    auto it = ids.find(name);
    return it == ids.end() ? -1 : it->second;
}
} // namespace

int AnimatorController::InternState(const std::string& name) {
    return Intern(stateIds, name);
}

int AnimatorController::InternParameter(const std::string& name) {
    int id = Intern(parameterIds, name);
    if (static_cast<size_t>(id) == parameterNames.size()) {
        parameterNames.push_back(name);
    }
    return id;
}

int AnimatorController::StateId(std::string_view name) const {
    return Find(stateIds, name);
}

int AnimatorController::ParameterId(std::string_view name) const {
    return Find(parameterIds, name);
}

void AnimatorController::AddTransition(AnimatorTransition transition) {
    transition.fromId = transition.from.empty() ? -1 : InternState(transition.from);
    transition.toId = InternState(transition.to);
    for (auto& condition : transition.conditions) {
        condition.parameterId = InternParameter(condition.parameter);
    }
    transitions.push_back(std::move(transition));
}

void AnimatorController::AddState(AnimatorState state) {
    state.id = InternState(state.name);
    std::string key = state.name;
    if (defaultState.empty() && states.empty()) {
        defaultState = key;
    }
    states.insert_or_assign(std::move(key), std::move(state));
}

void AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        std::string name = clip->name;
        AddState({std::move(name), std::move(clip), 1.0f});
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                       const Resources& resources,
                                                                       const std::string& source) {
    auto controller = std::make_shared<AnimatorController>();
    if (!data.is_object()) {
        Log::Write("Animator data of " + source + " is not a JSON object");
        return controller;
    }
    // "clips": inline clip objects or resource paths of clip files ("anims/appear_Game").
    if (auto clips = data.find("clips"); clips != data.end() && clips->is_array()) {
        for (const auto& entry : *clips) {
            if (entry.is_string()) {
                controller->AddClip(resources.LoadAnimationClip(entry.get<std::string>()));
                continue;
            }
            std::string error;
            auto clip = AnimationClip::FromJson(entry, &error);
            if (!clip) {
                Log::Write("Animation of " + source + " is malformed: " + error);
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
            auto it = controller->states.find(clipName);
            if (it == controller->states.end()) {
                Log::Write("Animator of " + source + ": state " + name + " names unknown clip " + clipName);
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
                    for (const auto& [name, value] : kinds) {
                        if (kind == name) {
                            condition.kind = value;
                        }
                    }
                    if (auto v = c.find("value"); v != c.end()) {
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
        controller->defaultState = initial->get<std::string>();
    }
    if (!data.value("playOnStart", true)) {
        controller->defaultState.clear();
    }
    return controller;
}

} // namespace qf
