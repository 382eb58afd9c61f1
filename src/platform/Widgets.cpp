/*
 * Fills the fields of on-screen components from their settings, tests points against touch shapes,
 * and turns clicks and slider moves into operations sent to objects. Sprites, labels, touch areas
 * and buttons read through Settings::Shared: the first build makes a record, and each object
 * copies its fields from it. Button and Slider hand their bindings to InvokeBindings, which looks
 * up each target at the moment of the call. An operation may destroy the widget that sent it, so
 * the callers pass lists that don't depend on the widget staying alive.
 */
#include "platform/Widgets.h"

#include "platform/Animator.h"
#include "platform/AudioPlayer.h"
#include "platform/Body2D.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ScreenFit.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>
#include <cmath>

namespace qf {

// Sprite reads these same three settings into its own record without calling this, so a setting
// added here must be added there too.
void Graphic::ApplySettings(const Settings& settings) {
    settings.Read("color", color);
    settings.Read("sortingOrder", sortingOrder);
    settings.Read("maskable", maskable);
}

namespace {

// A sprite's settings, Graphic's and its own: read once per description and shared by the objects
// built from it (every piece of the board has one).
struct SpriteLook {
    Color color;
    int sortingOrder = 0;
    std::string picture;
    Vec2 size;
    bool flipX = false;
    bool maskable = true;
};

} // namespace

void Sprite::ApplySettings(const Settings& settings) {
    // The function runs when the store has no SpriteLook yet; later sprites of the same
    // description get that record. Its unset fields hold the first sprite's values, so sprites
    // built from one description are expected to start out alike.
    auto look = settings.Shared<SpriteLook>([&] {
        // Absent settings keep what the sprite has, as every Read does.
        SpriteLook read{color, sortingOrder, picture, size, flipX, maskable};
        settings.Read("color", read.color);
        settings.Read("sortingOrder", read.sortingOrder);
        settings.Read("picture", read.picture);
        settings.Read("size", read.size);
        settings.Read("flipX", read.flipX);
        settings.Read("maskable", read.maskable);
        return read;
    });
    // Copied out of the constant record, so a sprite can change its colour later without touching
    // the others.
    color = look->color;
    sortingOrder = look->sortingOrder;
    picture = look->picture;
    size = look->size;
    flipX = look->flipX;
    maskable = look->maskable;
}

void Image::ApplySettings(const Settings& settings) {
    Sprite::ApplySettings(settings);
    // Not part of the shared record: this one is looked up again for each image.
    settings.Read("fillAmount", fillAmount);
}

namespace {

// A label's settings, read once per description like a sprite's.
struct LabelLook {
    Color color;
    int sortingOrder = 0;
    std::string text;
    Color outlineColor;
    float fontSize = 0.0f;
    TextAlign align = TextAlign::Center;
    bool maskable = true;
};

} // namespace

void TextLabel::ApplySettings(const Settings& settings) {
    auto look = settings.Shared<LabelLook>([&] {
        LabelLook read{color, sortingOrder, text, outlineColor, fontSize, align, maskable};
        settings.Read("color", read.color);
        settings.Read("sortingOrder", read.sortingOrder);
        settings.Read("text", read.text);
        settings.Read("outlineColor", read.outlineColor);
        settings.Read("fontSize", read.fontSize);
        std::string alignment;
        // The match is exact: "left" and "right" are known, and other text, "Left" included,
        // centres the label. With no setting the alignment stays as it was.
        if (settings.Read("align", alignment)) {
            read.align = alignment == "left"    ? TextAlign::Left
                         : alignment == "right" ? TextAlign::Right
                                                : TextAlign::Center;
        }
        settings.Read("maskable", read.maskable);
        return read;
    });
    color = look->color;
    sortingOrder = look->sortingOrder;
    text = look->text;
    outlineColor = look->outlineColor;
    fontSize = look->fontSize;
    align = look->align;
    maskable = look->maskable;
}

bool TouchArea::Contains(Vec3 worldPoint) const {
    const SceneObject& object = Object();
    Vec3 centre;
    Vec3 scale;
    object.WorldPositionAndScale(centre, scale);
    // The offset keeps the scale's sign, so on a mirrored object the area moves to the other side
    // with it.
    float cx = centre.x + offset.x * scale.x;
    float cy = centre.y + offset.y * scale.y;
    // A radius above zero makes the area a circle and `size` is ignored.
    if (radius > 0.0f) {
        // The larger scale is used on both axes, so the area stays round under uneven scaling:
        // radius 0.5 with scale (2, -3) gives 1.5. Comparing squares below spares a square root.
        float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        float dx = worldPoint.x - cx;
        float dy = worldPoint.y - cy;
        return dx * dx + dy * dy <= r * r;
    }
    // A mirrored object has a negative scale, and without the absolute value its half width would
    // be negative and no point could be inside. Points on the edge count as inside.
    float halfWidth = 0.5f * size.x * std::fabs(scale.x);
    float halfHeight = 0.5f * size.y * std::fabs(scale.y);
    return std::fabs(worldPoint.x - cx) <= halfWidth && std::fabs(worldPoint.y - cy) <= halfHeight;
}

namespace {

// A touch area's shape, read once per description (every piece and cell has one).
struct AreaShape {
    Vec2 size;
    Vec2 offset;
    float radius = 0.0f;
    bool widget = false;
};

} // namespace

void TouchArea::ApplySettings(const Settings& settings) {
    auto shape = settings.Shared<AreaShape>([&] {
        AreaShape read{size, offset, radius, widget};
        settings.Read("size", read.size);
        settings.Read("offset", read.offset);
        settings.Read("radius", read.radius);
        settings.Read("widget", read.widget);
        return read;
    });
    size = shape->size;
    offset = shape->offset;
    radius = shape->radius;
    widget = shape->widget;
}

void InvokeBindings(Component& from, const std::vector<OperationBinding>& bindings) {
    // `from` may be destroyed by the first operation, so it isn't used after this line; the Ref is
    // asked again before each binding. For the same reason `bindings` must not be owned by the
    // widget alone.
    Ref<SceneObject> origin(from.Object());
    for (const auto& binding : bindings) {
        SceneObject* self = origin.Get();
        if (self == nullptr) {
            return; // a binding destroyed the widget
        }
        SceneObject* target = nullptr;
        if (binding.target.empty() || binding.target == ".") {
            target = self;
        } else if (binding.target[0] == '/') {
            target = self->GetWorld().FindPath(std::string_view(binding.target).substr(1));
        } else {
            target = self->Find(binding.target);
        }
        // A missing target or a refused operation is logged, and the remaining bindings still run.
        if (target == nullptr || !target->SendOperation(binding.operation, binding.arg)) {
            Log::Write("No operation " + binding.operation + " on " +
                       (binding.target.empty() ? self->Name() : binding.target));
        }
    }
}

void Button::Click() {
    if (interactable && onClick && Object().ActiveInHierarchy()) {
        // Held for the call: the bindings may replace or destroy this button.
        auto bindings = onClick;
        InvokeBindings(*this, *bindings);
    }
}

namespace {

// A button's settings, read once per description like a sprite's.
struct ButtonSetup {
    bool interactable = true;
    std::shared_ptr<const std::vector<OperationBinding>> onClick;
};

} // namespace

void Button::ApplySettings(const Settings& settings) {
    auto setup = settings.Shared<ButtonSetup>([&] {
        ButtonSetup read{interactable, onClick};
        settings.Read("interactable", read.interactable);
        if (std::vector<OperationBinding> bindings; settings.Read("onClick", bindings)) {
            // Held by a shared pointer so that buttons of one description use one list, and Click
            // can keep it alive without copying the bindings.
            read.onClick = std::make_shared<const std::vector<OperationBinding>>(std::move(bindings));
        }
        return read;
    });
    interactable = setup->interactable;
    onClick = setup->onClick;
}

void Slider::SetValue(float newValue) {
    float clamped = std::clamp(newValue, minValue, maxValue);
    // A repeated value refreshes the picture but sends nothing, which also ends the loop when a
    // binding sets this slider to the value it just sent. In a range of 0 to 1 at value 1, a new
    // value of 3 is clamped to 1 and stops here.
    if (clamped == value) {
        ShowValue();
        return;
    }
    value = clamped;
    ShowValue();
    Object().GetWorld().RequestRedraw();
    // The copy lets the empty arguments be filled without changing the stored bindings; filled in
    // place, they would no longer be empty and the next change would send the old value. It also
    // outlives the slider if an operation destroys it.
    std::vector<OperationBinding> bound = onValueChanged;
    for (auto& binding : bound) {
        if (std::holds_alternative<std::monostate>(binding.arg)) {
            binding.arg = value;
        }
    }
    InvokeBindings(*this, bound);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = std::clamp(newValue, minValue, maxValue);
    ShowValue();
    Object().GetWorld().RequestRedraw();
}

void Slider::ShowValue() {
    // An empty range would divide by zero, so it counts as full. From 0 to 10, a value of 2.5
    // gives share 0.25, and on a track 4 long the handle goes to (0.25 - 0.5) * 4 = -1.
    float share = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 1.0f;
    if (Image* fill = fillRect.Get()) {
        fill->fillAmount = share;
    }
    if (SceneObject* handle = handleRect.Get()) {
        handle->localPosition.x = (share - 0.5f) * trackLength;
    }
}

void Slider::PointerAt(Vec3 worldPoint) {
    Vec3 centre;
    Vec3 scale;
    Object().WorldPositionAndScale(centre, scale);
    float length = trackLength * scale.x;
    // Written as a negation so that a length that is not a number returns here too, as a zero
    // length does.
    if (!(std::fabs(length) > 0.0f)) {
        return;
    }
    // The reverse of the handle's placing in ShowValue: with a length of 8, a touch 2 right of the
    // centre gives 2 / 8 + 0.5 = 0.75. The length keeps its sign, so a mirrored track still
    // follows the finger; touches past the ends take the nearest end.
    float share = std::clamp((worldPoint.x - centre.x) / length + 0.5f, 0.0f, 1.0f);
    SetValue(minValue + share * (maxValue - minValue));
}

void Slider::ApplySettings(const Settings& settings) {
    // Both limits are read before "value", which is clamped against them.
    settings.Read("minValue", minValue);
    settings.Read("maxValue", maxValue);
    settings.Read("trackLength", trackLength);
    // These two are just queued here and filled after the build, so the fill and handle can't be
    // brought up to date within this method.
    settings.ReadComponent("fillRect", fillRect);
    settings.ReadObject("handleRect", handleRect);
    float initial = value;
    if (settings.Read("value", initial)) {
        value = std::clamp(initial, minValue, maxValue);
    }
    settings.Read("onValueChanged", onValueChanged);
}

void Canvas::ApplySettings(const Settings& settings) {
    settings.Read("sortingOrder", sortingOrder);
}

void RectMask::WorldBox(Vec2& lowerLeft, Vec2& upperRight) const {
    Vec3 centre;
    Vec3 scale;
    Object().WorldPositionAndScale(centre, scale);
    float cx = centre.x + offset.x * scale.x;
    float cy = centre.y + offset.y * scale.y;
    // The absolute value keeps `lowerLeft` below and left of `upperRight` on mirrored objects:
    // centre 0, offset 1, size 4 and scale -2 give a middle of -2 and a half width of 4, so the
    // box runs from -6 to 2.
    float halfWidth = 0.5f * std::fabs(size.x * scale.x);
    float halfHeight = 0.5f * std::fabs(size.y * scale.y);
    lowerLeft = {cx - halfWidth, cy - halfHeight};
    upperRight = {cx + halfWidth, cy + halfHeight};
}

void RectMask::ApplySettings(const Settings& settings) {
    settings.Read("size", size);
    settings.Read("offset", offset);
}

void RegisterEngineComponents() {
    ComponentTypes::Register<Sprite>("Sprite");
    ComponentTypes::Register<Image>("Image");
    ComponentTypes::Register<TextLabel>("TextLabel");
    ComponentTypes::Register<TouchArea>("TouchArea");
    // An operation's name is what a binding's "operation" is matched by, so renaming "Click" or
    // "SetValue" breaks scene data that uses it.
    ComponentTypes::Register<Button>("Button").Operation("Click", &Button::Click);
    ComponentTypes::Register<Slider>("Slider").Operation("SetValue", &Slider::SetValue);
    ComponentTypes::Register<Canvas>("Canvas");
    ComponentTypes::Register<RectMask>("RectMask");
    ComponentTypes::Register<Animator>("Animator");
    ComponentTypes::Register<Body2D>("Body2D");
    ComponentTypes::Register<AudioPlayer>("AudioPlayer");
    RegisterScreenFit();
}

} // namespace qf
