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

std::shared_ptr<const AnimatorController> Animator::NoController() {
    // Never freed and never changed (editing copies it), so it needs no owner: the handle is an
    // aliasing one without a count, cheap to make and to drop for every animator built.
    static const AnimatorController none;
    return std::shared_ptr<const AnimatorController>(std::shared_ptr<const AnimatorController>(), &none);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> shared) {
    auto previous = std::move(controller);
    controller = shared ? std::move(shared) : NoController();
    current = nullptr;
    playing = false;
    started = false;
    Wake();
    Rebind(previous.get());
}

void Animator::Rebind(const AnimatorController* previous) {
    if (previous != nullptr && previous != controller.get()) {
        for (size_t id = 0; id < values.size(); ++id) {
            unboundValues[previous->ParameterName(static_cast<int>(id))] = values[id];
        }
        values.clear();
    }
    values.resize(controller->ParameterCount());
    for (auto it = unboundValues.begin(); it != unboundValues.end();) {
        int id = controller->ParameterId(it->first);
        if (id < 0) {
            ++it;
            continue;
        }
        values[static_cast<size_t>(id)] = it->second;
        it = unboundValues.erase(it);
    }
    triggersSet = 0;
    lastTriggerSet = -1;
    for (const ParameterValues& v : values) {
        triggersSet += v.trigger ? 1 : 0;
    }
}

void Animator::SetTriggerTo(std::string_view name, bool set) {
    int id = controller->ParameterId(name);
    if (id < 0) {
        ValuesOf(name).trigger = set; // counted once a controller names it
        return;
    }
    bool& trigger = values[static_cast<size_t>(id)].trigger;
    triggersSet += (set ? 1 : 0) - (trigger ? 1 : 0);
    trigger = set;
    if (set) {
        lastTriggerSet = id;
    }
}

Animator::ParameterValues& Animator::ValuesOf(std::string_view name) {
    int id = controller->ParameterId(name);
    if (id >= 0) {
        return values[static_cast<size_t>(id)];
    }
    auto it = unboundValues.find(name);
    return it != unboundValues.end() ? it->second : unboundValues[std::string(name)];
}

const Animator::ParameterValues* Animator::FindValues(std::string_view name) const {
    int id = controller->ParameterId(name);
    if (id >= 0) {
        return &values[static_cast<size_t>(id)];
    }
    auto it = unboundValues.find(name);
    return it == unboundValues.end() ? nullptr : &it->second;
}

const std::string& Animator::CurrentState() const {
    return current != nullptr ? current->name : kNoState;
}

bool Animator::GetBool(std::string_view name) const {
    const ParameterValues* found = FindValues(name);
    return found != nullptr && found->flag;
}

int Animator::GetInteger(std::string_view name) const {
    const ParameterValues* found = FindValues(name);
    return found == nullptr ? 0 : found->integer;
}

void Animator::Play(std::string_view stateName, float stateSpeed) {
    const AnimatorState* state = controller->FindState(stateName);
    if (state == nullptr) {
        Log::Write("Animator on " + Object().Name() + " has no state " + std::string(stateName));
        return;
    }
    Enter(*state, stateSpeed);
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
    Wake();
    GetWorld().RequestRedraw();
}

void Animator::Wake() {
    parametersChanged = true;
    // A destroyed animator is dropped from the list before it is freed: never list it again.
    if (!listedBusy && !IsReleased()) {
        GetWorld().ListBusy(*this);
    }
}

// Asked for every transition an animator looks at: worth having in the loop that asks.
inline bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const auto& condition : transition.conditions) {
        const ParameterValues& v = values[static_cast<size_t>(condition.parameterId)];
        bool holds = true;
        switch (condition.kind) {
        case AnimatorCondition::Kind::Trigger:
            holds = v.trigger;
            break;
        case AnimatorCondition::Kind::BoolIs:
            holds = v.flag == (condition.value != 0);
            break;
        case AnimatorCondition::Kind::IntEquals:
            holds = v.integer == condition.value;
            break;
        case AnimatorCondition::Kind::IntNotEquals:
            holds = v.integer != condition.value;
            break;
        case AnimatorCondition::Kind::IntGreater:
            holds = v.integer > condition.value;
            break;
        case AnimatorCondition::Kind::IntLess:
            holds = v.integer < condition.value;
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

bool Animator::TryCandidates(const std::vector<int>& candidates) {
    const auto& transitions = controller->Transitions();
    // Most of the time no trigger is set, and then none of the transitions that wait for one (most
    // of them) are among the candidates.
    for (int index : candidates) {
        const AnimatorTransition& transition = transitions[static_cast<size_t>(index)];
        if (!ConditionsHold(transition)) {
            continue;
        }
        for (const auto& condition : transition.conditions) {
            if (condition.kind == AnimatorCondition::Kind::Trigger) {
                // A trigger is used up by the transition it fires.
                bool& trigger = values[static_cast<size_t>(condition.parameterId)].trigger;
                triggersSet -= trigger ? 1 : 0;
                trigger = false;
            }
        }
        if (const AnimatorState* target = controller->State(transition.toId)) {
            Enter(*target, 1.0f);
            return true;
        }
    }
    return false;
}

bool Animator::AdvanceBusy(float seconds) {
    if (current == nullptr && !started && !controller->defaultState.empty()) {
        started = true;
        if (const AnimatorState* initial = controller->FindState(controller->defaultState)) {
            Enter(*initial, 1.0f);
        }
    }
    bool moved = false;
    if (parametersChanged) {
        parametersChanged = false;
        moved = TryTransitions(ended);
    }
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
    // The events are sorted by time: when the first is still ahead, none is due.
    if (!clip->events.empty() && clip->events.front().time <= to + kTimeEpsilon) {
        FireEvents(*clip, from, to, includeFrom);
        if (!self || current != state) {
            return true;
        }
    }
    if (!clip->loop && stateTime >= length) {
        ended = true;
        playing = false;
        // This look sees every change made so far, with the list the next look would take: until
        // something changes again (or this look fires and enters a state), nothing is left to look at,
        // and the animator can leave the busy list at the next step.
        parametersChanged = false;
        TryTransitions(true);
    }
    return true;
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    const AnimatorState* state = current;
    for (const auto& event : clip.events) {
        double t = event.time;
        bool due =
            (t > from + kTimeEpsilon || (includeFrom && t >= from - kTimeEpsilon)) && t <= to + kTimeEpsilon;
        if (!due) {
            continue;
        }
        // Every component of the object that has the operation gets it; one may add components, so
        // only the ones present now are walked, by index.
        SceneObject& owner = Object();
        Ref<SceneObject> object(owner);
        std::size_t count = owner.ComponentCount();
        for (std::size_t i = 0; i < count && i < owner.ComponentCount(); ++i) {
            Component* component = owner.ComponentAt(i);
            // Most of an object's components have no operations at all (its area, this animator).
            const ComponentType& type = component->Type();
            if (type.operations.empty()) {
                continue;
            }
            if (const auto* call = event.OperationFor(type)) {
                (*call)(*component, event.arg);
            }
        }
        // The event may have destroyed us or changed the state: stop firing the old clip's events.
        if (!object || IsReleased() || current != state) {
            return;
        }
    }
}

namespace {

// The object a curve animates. Clips mostly name one child ("Sprite"), found here among the children
// the way SceneObject::Find looks at each step of a longer path, without taking the path apart.
SceneObject* CurveTarget(SceneObject& owner, const AnimationCurve& curve) {
    if (curve.path.empty()) {
        return &owner;
    }
    if (!curve.pathIsChildName) {
        return owner.Find(curve.path);
    }
    for (std::size_t i = 0, count = owner.ChildCount(); i < count; ++i) {
        SceneObject* child = owner.Child(i);
        if (!child->IsDestroyed() && child->Name() == curve.path) {
            return child;
        }
    }
    return nullptr;
}

} // namespace

void Animator::Apply(const AnimationClip& clip, float time) {
    SceneObject& owner = Object();
    for (const auto& curve : clip.curves) {
        SceneObject* target = CurveTarget(owner, curve);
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

namespace {

// An animator's settings, read once per description: the controller with them, when it names a
// controller file or its inline one was built without a fault.
struct AnimatorSetup {
    bool unscaledTime = false;
    float speed = 1.0f;
    bool named = false;
    std::shared_ptr<const AnimatorController> controller;
};

} // namespace

void Animator::ApplySettings(const Settings& settings) {
    std::shared_ptr<const AnimatorController> built; // this animator's inline one, when built here
    auto buildInline = [&] {
        bool clean = true;
        built =
            AnimatorController::FromJson(settings.Data(), GetWorld().GetResources(), Object().Name(), &clean);
        return clean;
    };
    auto setup = settings.Shared<AnimatorSetup>([&] {
        AnimatorSetup read{unscaledTime, speed, false, nullptr};
        settings.Read("unscaledTime", read.unscaledTime);
        settings.Read("speed", read.speed);
        std::string path;
        if (settings.Read("controller", path)) {
            read.named = true;
            read.controller = GetWorld().GetResources().LoadAnimatorController(path);
        } else if (buildInline()) {
            read.controller = built;
        }
        return read;
    });
    unscaledTime = setup->unscaledTime;
    speed = setup->speed;
    // Controllers are never changed once given (editing copies), so every animator of one
    // description can share one. An inline one with faults is built again for every animator, so
    // that each logs its own.
    if (setup->named || setup->controller) {
        SetController(setup->controller);
        return;
    }
    if (!built) {
        buildInline();
    }
    SetController(std::move(built));
}

} // namespace qf
