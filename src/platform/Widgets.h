#pragma once
// The engine's own display and touch components. They hold what a front end needs to draw and what
// the point test needs; the headless front end draws none of it. All are owned by their object.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace qf {

// Anything drawn with a colour: animation colour keys write `color`.
class Graphic : public Component {
public:
    Color color;
    int sortingOrder = 0; // higher draws on top
    bool maskable = true; // false keeps it whole under a RectMask (a board's frame under its pieces' mask)
    void ApplySettings(const Settings& settings) override;
};

// A picture from assets/art by name ("piece_0"), drawn `size` world units wide and high.
class Sprite : public Graphic {
public:
    std::string picture;
    Vec2 size{1.0f, 1.0f};
    bool flipX = false;
    void ApplySettings(const Settings& settings) override;
};

// A user-interface picture; fillAmount trims it from the left (progress bars, sliders' fill).
class Image : public Sprite {
public:
    float fillAmount = 1.0f;
    void ApplySettings(const Settings& settings) override;
};

enum class TextAlign { Left, Center, Right };

class TextLabel : public Graphic {
public:
    std::string text;
    Color outlineColor{0.0f, 0.0f, 0.0f, 0.0f};
    float fontSize = 0.4f; // world units
    TextAlign align = TextAlign::Center;
    void ApplySettings(const Settings& settings) override;
};

// The area the point test and the pointer use. A box (size) or, when radius > 0, a circle.
// Widget areas belong to the user interface ("pointer over a widget").
class TouchArea final : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
    float radius = 0.0f;
    bool widget = false;
    bool Contains(Vec3 worldPoint) const;

    // A point readied against one parent's frame, so that what all of that parent's areas share is
    // worked out once for a run of siblings.
    struct Probe {
        float fromOriginX = 0.0f; // the point less the frame's origin
        float fromOriginY = 0.0f;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        float slackX = 0.0f; // the part of the rounding margin the point and the frame give
        float slackY = 0.0f;
        bool rotated = false;
    };
    static Probe ProbeFor(Vec3 worldPoint, const SceneObject::ChildFrame& parentFrame);
    // True only when Contains(worldPoint) is surely false, judged from the parent's frame without the
    // walk up the parents; false when unsure (the point near an edge, or a rotation on the way up).
    bool SurelyMisses(const Probe& probe) const { return !probe.rotated && SurelyMissesUnrotated(probe); }
    // SurelyMisses for a probe whose frame has no rotation on the way up.
    bool SurelyMissesUnrotated(const Probe& probe) const;
    bool SurelyMisses(Vec3 worldPoint, const SceneObject::ChildFrame& parentFrame) const {
        return SurelyMisses(ProbeFor(worldPoint, parentFrame));
    }
    void ApplySettings(const Settings& settings) override;
};

// Both ways of placing an area round each step by a relative 2^-24 of the largest magnitude met, so
// they differ by far less than a thousandth of the sum of those magnitudes, for any sane depth of
// parents. Infinities and NaNs make the comparisons false: then the full test decides.
inline TouchArea::Probe TouchArea::ProbeFor(Vec3 worldPoint, const SceneObject::ChildFrame& parentFrame) {
    Probe probe;
    probe.rotated = parentFrame.rotated;
    probe.fromOriginX = worldPoint.x - parentFrame.origin.x;
    probe.fromOriginY = worldPoint.y - parentFrame.origin.y;
    probe.scaleX = parentFrame.scale.x;
    probe.scaleY = parentFrame.scale.y;
    probe.slackX = 1e-3f * (parentFrame.reach.x + std::fabs(worldPoint.x));
    probe.slackY = 1e-3f * (parentFrame.reach.y + std::fabs(worldPoint.y));
    return probe;
}

// Inline: the point test calls it for every area, and most calls end here, mostly on the first axis.
inline bool TouchArea::SurelyMissesUnrotated(const Probe& probe) const {
    const SceneObject& object = Object();
    auto missesOnAxis = [](float fromOrigin, float slack, float placed, float offsetBy, float half) {
        float margin = slack + 1e-3f * (std::fabs(placed) + std::fabs(offsetBy) + half);
        return std::fabs(fromOrigin - placed - offsetBy) > half + margin;
    };
    float scaleX = object.localScale.x * probe.scaleX;
    float placedX = object.localPosition.x * probe.scaleX;
    if (radius > 0.0f) {
        // A round area is judged by its bounding square.
        float scaleY = object.localScale.y * probe.scaleY;
        float half = radius * std::max(std::fabs(scaleX), std::fabs(scaleY));
        return missesOnAxis(probe.fromOriginX, probe.slackX, placedX, offset.x * scaleX, half) ||
               missesOnAxis(probe.fromOriginY, probe.slackY, object.localPosition.y * probe.scaleY,
                            offset.y * scaleY, half);
    }
    // A box: the other axis is worked out only when this one does not settle it.
    if (missesOnAxis(probe.fromOriginX, probe.slackX, placedX, offset.x * scaleX,
                     0.5f * size.x * std::fabs(scaleX))) {
        return true;
    }
    float scaleY = object.localScale.y * probe.scaleY;
    return missesOnAxis(probe.fromOriginY, probe.slackY, object.localPosition.y * probe.scaleY,
                        offset.y * scaleY, 0.5f * size.y * std::fabs(scaleY));
}

// An operation bound in data: call `operation` (with `arg`) on the object at `target`
// ("" = this object, "/A/B" from the roots, "A/B" below this object).
struct OperationBinding {
    std::string target;
    std::string operation;
    OperationArg arg;
};
void InvokeBindings(Component& from, const std::vector<OperationBinding>& bindings);

// A pressable widget: a click (press and release on it) calls its bindings when interactable.
class Button : public Component {
public:
    bool interactable = true;
    // What a click calls. Buttons built from one description share its list, which nobody changes.
    std::shared_ptr<const std::vector<OperationBinding>> onClick;
    void Click();
    void ApplySettings(const Settings& settings) override;
};

// A value between minValue and maxValue; a change calls onValueChanged with the new value. It may
// draw its value as a fill (`fillRect`, an image filled to the value's share) and a knob
// (`handleRect`, placed along the track). With a track (`trackLength`, in the object's own units, lying
// across the object's position along x) and a touch area on its object, a press on the track sets the
// value under the pointer and a drag carries it along.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float trackLength = 0.0f; // 0: not moved by the pointer
    Ref<Image> fillRect;
    Ref<SceneObject> handleRect;
    std::vector<OperationBinding> onValueChanged;
    float Value() const { return value; }
    void SetValue(float newValue);
    // Sets the value without calling the bindings (restoring a saved value).
    void SetValueWithoutNotify(float newValue);
    // The pointer pressed or dragged at `worldPoint`: the value under it along the track.
    void PointerAt(Vec3 worldPoint);
    void ApplySettings(const Settings& settings) override;

private:
    // Puts the fill and the knob where the value is.
    void ShowValue();
    float value = 1.0f;
};

// The root of a group of widgets drawn over the board (popups live under canvases).
class Canvas : public Component {
public:
    int sortingOrder = 100;
    void ApplySettings(const Settings& settings) override;
};

// Clips the drawing of the maskable graphics on its object and below it to a box: `size` wide and
// high around the object's position moved by `offset`, in the object's own units. The world scale
// applies; rotation does not (the box stays upright). A mask inside another clips to their overlap.
class RectMask final : public Component {
public:
    Vec2 size{1.0f, 1.0f};
    Vec2 offset;
    // The box in world space, its lower-left and upper-right corners.
    void WorldBox(Vec2& lowerLeft, Vec2& upperRight) const;
    void ApplySettings(const Settings& settings) override;
};

// Registers the engine's component types with their scene-data names.
void RegisterEngineComponents();

} // namespace qf
