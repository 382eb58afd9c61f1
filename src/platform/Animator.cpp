#include "platform/Animator.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <nlohmann/json.hpp>

namespace qf {

namespace {
const std::string kNoState;
constexpr double kTimeEpsilon = 1e-6;
} // namespace

void Animator::AddState(AnimatorState state) {
    std::string key = state.name;
    states[key] = std::move(state);
    if (defaultState.empty()) {
        defaultState = key;
    }
}

void Animator::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (clip) {
        AddState({clip->name, clip, 1.0f});
    }
}

const std::string& Animator::CurrentState() const {
    return current != nullptr ? current->name : kNoState;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools.find(name);
    return it != bools.end() && it->second;
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints.find(name);
    return it == ints.end() ? 0 : it->second;
}

void Animator::Play(const std::string& stateName, float stateSpeed) {
    auto it = states.find(stateName);
    if (it == states.end()) {
        Log::Write("Animator on " + Object().Name() + " has no state " + stateName);
        return;
    }
    Enter(it->second, stateSpeed);
}

void Animator::Stop() {
    playing = false;
}

void Animator::Enter(const AnimatorState& state, float stateSpeed) {
    current = &state;
    currentSpeed = stateSpeed * state.speed;
    stateTime = 0.0;
    playing = true;
    freshState = true;
    ended = false;
    GetWorld().RequestRedraw();
}

bool Animator::ConditionsHold(const AnimatorTransition& transition) {
    for (const auto& condition : transition.conditions) {
        switch (condition.kind) {
        case AnimatorCondition::Kind::Trigger:
            if (!triggers.count(condition.parameter)) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::BoolIs:
            if (GetBool(condition.parameter) != (condition.value != 0)) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::IntEquals:
            if (GetInteger(condition.parameter) != condition.value) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::IntNotEquals:
            if (GetInteger(condition.parameter) == condition.value) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::IntGreater:
            if (GetInteger(condition.parameter) <= condition.value) {
                return false;
            }
            break;
        case AnimatorCondition::Kind::IntLess:
            if (GetInteger(condition.parameter) >= condition.value) {
                return false;
            }
            break;
        }
    }
    return true;
}

bool Animator::TryTransitions(bool clipEnded) {
    for (const auto& transition : transitions) {
        bool fromHere = transition.from.empty() || (current != nullptr && current->name == transition.from);
        if (!fromHere || (transition.atEnd && !clipEnded)) {
            continue;
        }
        if (transition.from.empty() && current != nullptr && current->name == transition.to &&
            transition.conditions.empty()) {
            continue; // an unconditional any-state transition would restart its target every frame
        }
        if (!ConditionsHold(transition)) {
            continue;
        }
        for (const auto& condition : transition.conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger) {
                triggers.erase(condition.parameter); // a trigger is used up by the transition it fires
            }
        }
        auto it = states.find(transition.to);
        if (it != states.end()) {
            Enter(it->second, 1.0f);
            return true;
        }
    }
    return false;
}

bool Animator::Advance(float seconds) {
    if (current == nullptr && !defaultState.empty()) {
        if (auto it = states.find(defaultState); it != states.end()) {
            Enter(it->second, 1.0f);
        }
    }
    bool moved = TryTransitions(ended);
    if (!playing || current == nullptr) {
        return moved;
    }
    const AnimatorState* state = current;
    const AnimationClip* clip = state->clip.get();
    if (clip == nullptr) {
        return moved;
    }
    Ref<Animator> self(this);
    double from = stateTime;
    bool includeFrom = freshState;
    freshState = false;
    double to = from + static_cast<double>(seconds) * currentSpeed * speed;
    double length = clip->length;
    if (clip->loop && length > 0.0 && to > length) {
        FireEvents(*clip, from, length, includeFrom);
        if (!self || current != state) {
            return true;
        }
        to = std::fmod(to, length);
        from = 0.0;
        includeFrom = true;
    } else if (to >= length - kTimeEpsilon) {
        to = length;
    }
    stateTime = to;
    Apply(*clip, static_cast<float>(to));
    FireEvents(*clip, from, to, includeFrom);
    if (!self || current != state) {
        return true;
    }
    if (!clip->loop && stateTime >= length) {
        ended = true;
        playing = false;
        TryTransitions(true);
    }
    return true;
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    Ref<SceneObject> object(Object());
    const AnimatorState* state = current;
    for (const auto& event : clip.events) {
        double t = event.time;
        bool due =
            (t > from + kTimeEpsilon || (includeFrom && t >= from - kTimeEpsilon)) && t <= to + kTimeEpsilon;
        if (!due) {
            continue;
        }
        object->SendOperation(event.operation, event.arg);
        // The event may have destroyed us or changed the state: stop firing the old clip's events.
        if (!object || IsReleased() || current != state) {
            return;
        }
    }
}

void Animator::Apply(const AnimationClip& clip, float time) {
    for (const auto& curve : clip.curves) {
        SceneObject* target = curve.path.empty() ? &Object() : Object().Find(curve.path);
        if (target == nullptr) {
            continue;
        }
        float v[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        curve.Sample(time, v);
        switch (curve.property) {
        case AnimatedProperty::Position:
            target->localPosition = {v[0], v[1], v[2]};
            break;
        case AnimatedProperty::Scale:
            target->localScale = {v[0], v[1], v[2] == 0.0f ? 1.0f : v[2]};
            break;
        case AnimatedProperty::Rotation:
            target->localRotation = v[0];
            break;
        case AnimatedProperty::Color:
            if (auto* graphic = target->GetComponent<Graphic>()) {
                graphic->color = {v[0], v[1], v[2], v[3]};
            }
            break;
        case AnimatedProperty::Alpha:
            if (auto* graphic = target->GetComponent<Graphic>()) {
                graphic->color.a = v[0];
            }
            break;
        case AnimatedProperty::Active:
            target->SetActive(v[0] > 0.5f);
            break;
        }
    }
}

void Animator::ApplySettings(const Settings& settings) {
    settings.Read("unscaledTime", unscaledTime);
    settings.Read("speed", speed);
    const auto& data = settings.Data();
    auto addClip = [this](const nlohmann::json& clipData, const std::string& source) {
        std::string error;
        auto clip = AnimationClip::FromJson(clipData, &error);
        if (!clip) {
            Log::Write("Animation " + source + " on " + Object().Name() + " is malformed: " + error);
        }
        return clip;
    };
    // "clips": inline clip objects or resource paths of clip files ("anims/appear_Game").
    if (auto clips = data.find("clips"); clips != data.end() && clips->is_array()) {
        for (const auto& entry : *clips) {
            if (entry.is_string()) {
                auto document = GetWorld().GetResources().LoadJson(entry.get<std::string>());
                if (!document) {
                    Log::Write("Animation " + entry.get<std::string>() + " not found");
                    continue;
                }
                AddClip(addClip(*document, entry.get<std::string>()));
            } else {
                AddClip(addClip(entry, "clip"));
            }
        }
    }
    if (auto list = data.find("states"); list != data.end() && list->is_array()) {
        for (const auto& entry : *list) {
            if (!entry.is_object() || !entry.contains("name") || !entry.contains("clip")) {
                continue;
            }
            std::string clipName =
                entry["clip"].is_string() ? entry["clip"].get<std::string>() : std::string();
            auto it = states.find(clipName);
            if (it == states.end()) {
                Log::Write("Animator on " + Object().Name() + ": state " + entry["name"].get<std::string>() +
                           " names unknown clip " + clipName);
                continue;
            }
            AddState({entry["name"].get<std::string>(), it->second.clip, entry.value("speed", 1.0f)});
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
            AddTransition(std::move(transition));
        }
    }
    std::string initial;
    if (settings.Read("defaultState", initial)) {
        defaultState = initial;
    }
    bool playOnStart = true;
    settings.Read("playOnStart", playOnStart);
    if (!playOnStart) {
        defaultState.clear();
    }
}

} // namespace qf
