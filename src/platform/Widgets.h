#pragma once
// The engine's own display and touch components. They hold what a front end needs to draw and what
// the point test needs; the headless front end draws none of it. All are owned by their object.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace qf {

// Anything drawn with a colour: animation colour keys write `color`.
class Graphic : public Component {
public:
    Color color;
    int sortingOrder = 0; // higher draws on top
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
    // True only when Contains(worldPoint) is surely false, judged from the parent's frame without the
    // walk up the parents; false when unsure (the point near an edge, or a rotation on the way up).
    bool SurelyMisses(Vec3 worldPoint, const SceneObject::ChildFrame& parentFrame) const;
    void ApplySettings(const Settings& settings) override;
};

// Inline: the point test calls it for every area, and most calls end here.
inline bool TouchArea::SurelyMisses(Vec3 worldPoint, const SceneObject::ChildFrame& parentFrame) const {
    if (parentFrame.rotated) {
        return false;
    }
    const SceneObject& object = Object();
    const Vec3& local = object.localPosition;
    const Vec3& frameScale = parentFrame.scale;
    float scaleX = object.localScale.x * frameScale.x;
    float scaleY = object.localScale.y * frameScale.y;
    float halfWidth = 0.5f * size.x * std::fabs(scaleX);
    float halfHeight = 0.5f * size.y * std::fabs(scaleY);
    if (radius > 0.0f) {
        // A round area is judged by its bounding square.
        halfWidth = halfHeight = radius * std::max(std::fabs(scaleX), std::fabs(scaleY));
    }
    // Both ways of placing the area round each step by a relative 2^-24 of the largest magnitude met,
    // so they differ by far less than a thousandth of the sum of those magnitudes, for any sane depth
    // of parents. Infinities and NaNs make the comparison false: then the full test decides.
    auto missesOnAxis = [](float point, float origin, float reach, float placed, float offsetBy, float half) {
        float margin = 1e-3f * (std::fabs(placed) + reach + std::fabs(offsetBy) + half + std::fabs(point));
        return std::fabs(point - (origin + placed + offsetBy)) > half + margin;
    };
    return missesOnAxis(worldPoint.x, parentFrame.origin.x, parentFrame.reach.x, local.x * frameScale.x,
                        offset.x * scaleX, halfWidth) ||
           missesOnAxis(worldPoint.y, parentFrame.origin.y, parentFrame.reach.y, local.y * frameScale.y,
                        offset.y * scaleY, halfHeight);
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
    std::vector<OperationBinding> onClick;
    void Click();
    void ApplySettings(const Settings& settings) override;
};

// A value between minValue and maxValue; a change calls onValueChanged with the new value.
class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    std::vector<OperationBinding> onValueChanged;
    float Value() const { return value; }
    void SetValue(float newValue);
    // Sets the value without calling the bindings (restoring a saved value).
    void SetValueWithoutNotify(float newValue);
    void ApplySettings(const Settings& settings) override;

private:
    float value = 1.0f;
};

// The root of a group of widgets drawn over the board (popups live under canvases).
class Canvas : public Component {
public:
    int sortingOrder = 100;
    void ApplySettings(const Settings& settings) override;
};

// Registers the engine's component types with their scene-data names.
void RegisterEngineComponents();

} // namespace qf
