#pragma once
// An animation clip: key frames for the position, scale, rotation, colour or alpha of an object or
// of a child by path, and named events at set times that call operations of the animated object's
// components. Built in code or read from scene data; shared (read-only) between the animators
// that play it.

#include "platform/Component.h"
#include "platform/ComponentType.h"
#include "platform/Math.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace qf {

enum class AnimatedProperty { Position, Scale, Rotation, Color, Alpha, Active };

struct KeyFrame {
    float time = 0.0f;
    float value[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

struct AnimationCurve {
    std::string path; // "" animates the animator's own object
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<KeyFrame> keys; // sorted by time
    // Set when a clip is read and the path is one child's name: the target is looked for among the
    // children alone. Left unset, the path is looked up step by step.
    bool pathIsChildName = false;
    // The value at `time`, linearly between keys and held before the first and after the last.
    // Inline: every busy animator samples each of its curves every frame.
    void Sample(float time, float out[4]) const {
        if (keys.empty()) {
            return;
        }
        const KeyFrame* before = &keys.front();
        if (time <= before->time) {
            std::copy(before->value, before->value + 4, out);
            return;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            const KeyFrame& after = keys[i];
            if (time <= after.time) {
                float span = after.time - before->time;
                float t = span > 0.0f ? (time - before->time) / span : 1.0f;
                for (int c = 0; c < 4; ++c) {
                    out[c] = Lerp(before->value[c], after.value[c], t);
                }
                return;
            }
            before = &after;
        }
        std::copy(keys.back().value, keys.back().value + 4, out);
    }
};

struct AnimationEvent {
    float time = 0.0f;
    std::string operation;
    OperationArg arg;

    // The operation `operation` names on a component type, or nullptr: found by name once per type,
    // then kept. A type's operations are only ever added to (their entries stay where they are), so
    // a kept answer holds while the type has as many operations as when it was found.
    const ComponentType::OperationFn* OperationFor(const ComponentType& type) const;

    // Filled by OperationFor only (a member kept public so events stay plain aggregates).
    struct Binding {
        const ComponentType* type;
        const ComponentType::OperationFn* call;
        std::size_t operationCount;
    };
    mutable std::vector<Binding> bindings = {};
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events; // sorted by time

    // Reads {"name", "length", "loop", "curves": [{"path", "property", "keys": [[t, v...], ...]}],
    // "events": [{"time", "operation", "arg"}]}. Empty when malformed (the reason goes to `error`).
    static std::shared_ptr<const AnimationClip> FromJson(const nlohmann::json& data,
                                                         std::string* error = nullptr);
};

} // namespace qf
