/*
 * Turns the JSON description of an animation clip into a shared, read-only clip, and finds the
 * component operation that a clip event names. FromJson gives up on the whole clip at the first
 * malformed part it detects, so no half-read clip is returned. Keys and events come out in time
 * order, and the clip is at least as long as its latest key or event. OperationFor resolves names
 * later, against each component type it is given, and remembers the answers in the event.
 */
#include "platform/AnimationClip.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace qf {

// Returns null when the type has no such operation, and remembers that answer too, so repeated
// misses cost no lookup by name. A found pointer refers into the type's own operation table.
// Although const, the method writes to `bindings`, so calls on one event must not overlap between
// threads.
const ComponentType::OperationFn* AnimationEvent::OperationFor(const ComponentType& type) const {
    for (Binding& binding : bindings) {
        if (binding.type == &type) {
            // The operation count shows whether the answer is out of date. A miss stored when the
            // type had two operations is looked up again once a third is registered.
            if (binding.operationCount != type.operations.size()) {
                auto it = type.operations.find(operation);
                binding = {&type, it == type.operations.end() ? nullptr : &it->second,
                           type.operations.size()};
            }
            return binding.call;
        }
    }
    auto it = type.operations.find(operation);
    bindings.push_back({&type, it == type.operations.end() ? nullptr : &it->second, type.operations.size()});
    return bindings.back().call;
}

namespace {

// Names must match exactly, including case. `out` is left alone when nothing matches.
bool PropertyFromName(const std::string& name, AnimatedProperty& out) {
    static const std::pair<const char*, AnimatedProperty> names[] = {
        {"position", AnimatedProperty::Position}, {"scale", AnimatedProperty::Scale},
        {"rotation", AnimatedProperty::Rotation}, {"color", AnimatedProperty::Color},
        {"alpha", AnimatedProperty::Alpha},       {"active", AnimatedProperty::Active},
    };
    for (const auto& [text, property] : names) {
        if (name == text) {
            out = property;
            return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const nlohmann::json& data, std::string* error) {
    // Callers may pass no error text to fill. It is written only on failure, so its old content
    // survives a success.
    auto fail = [error](std::string why) -> std::shared_ptr<const AnimationClip> {
        if (error != nullptr) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!data.is_object() || !data.contains("name") || !data["name"].is_string()) {
        return fail("a clip has no name");
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = data["name"].get<std::string>();
    clip->length = data.value("length", 0.0f);
    clip->loop = data.value("loop", false);
    if (auto curves = data.find("curves"); curves != data.end()) {
        if (!curves->is_array()) {
            return fail("clip " + clip->name + ": curves is not a list");
        }
        for (const auto& entry : *curves) {
            AnimationCurve curve;
            curve.path = entry.value("path", std::string());
            // True for a single name such as "Body", false for "Body/Arm" and for an empty path.
            curve.pathIsChildName = !curve.path.empty() && curve.path.find('/') == std::string::npos;
            // A missing property reads as an empty string, matches no name and fails the clip as
            // well.
            if (!PropertyFromName(entry.value("property", std::string()), curve.property)) {
                return fail("clip " + clip->name + ": unknown property");
            }
            auto keys = entry.find("keys");
            if (keys == entry.end() || !keys->is_array()) {
                return fail("clip " + clip->name + ": a curve has no keys");
            }
            for (const auto& key : *keys) {
                // The time comes first, then one to four values, which is as many as a colour
                // needs.
                if (!key.is_array() || key.size() < 2 || key.size() > 5) {
                    return fail("clip " + clip->name + ": a key is not [time, values...]");
                }
                KeyFrame frame;
                for (std::size_t i = 0; i < key.size(); ++i) {
                    if (!key[i].is_number()) {
                        return fail("clip " + clip->name + ": a key holds a non-number");
                    }
                }
                frame.time = key[0].get<float>();
                // Values sit one place lower than in the JSON: [0.5, 1, 2] gives time 0.5,
                // `value[0]` 1 and `value[1]` 2. The remaining values keep the defaults of
                // KeyFrame.
                for (std::size_t i = 1; i < key.size(); ++i) {
                    frame.value[i - 1] = key[i].get<float>();
                }
                // Colours written with three values are opaque.
                if (curve.property == AnimatedProperty::Color && key.size() == 4) {
                    frame.value[3] = 1.0f;
                }
                curve.keys.push_back(frame);
            }
            // Keys may be written in any order. The stable sort keeps keys of equal time as
            // written, so which of the two comes first stays under the control of the clip's data.
            std::stable_sort(curve.keys.begin(), curve.keys.end(),
                             [](const KeyFrame& a, const KeyFrame& b) { return a.time < b.time; });
            if (!curve.keys.empty()) {
                // Relies on the sort, which puts the latest key last. A stated length of 1.0 with
                // a key at 1.5 becomes 1.5, while a longer stated length is kept.
                clip->length = std::max(clip->length, curve.keys.back().time);
            }
            clip->curves.push_back(std::move(curve));
        }
    }
    if (auto events = data.find("events"); events != data.end()) {
        if (!events->is_array()) {
            return fail("clip " + clip->name + ": events is not a list");
        }
        for (const auto& entry : *events) {
            if (!entry.is_object() || !entry.contains("operation") || !entry["operation"].is_string()) {
                return fail("clip " + clip->name + ": an event has no operation");
            }
            AnimationEvent event;
            event.time = entry.value("time", 0.0f);
            event.operation = entry["operation"].get<std::string>();
            if (auto arg = entry.find("arg"); arg != entry.end()) {
                // Integers are tested first because `is_number` accepts them too: 3 is stored as
                // an int and 3.0 as a float. An argument of another type, such as a boolean,
                // leaves the default.
                if (arg->is_number_integer()) {
                    event.arg = arg->get<int>();
                } else if (arg->is_number()) {
                    event.arg = arg->get<float>();
                } else if (arg->is_string()) {
                    event.arg = arg->get<std::string>();
                }
            }
            // An event later than the stated end stretches the clip, so its time still lies within
            // the length.
            clip->length = std::max(clip->length, event.time);
            clip->events.push_back(std::move(event));
        }
        // Events at the same time keep their written order.
        std::stable_sort(clip->events.begin(), clip->events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    return clip;
}

} // namespace qf
