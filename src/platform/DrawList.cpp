/*
 * Flattens the object tree into drawing order and hashes the result. Build walks the tree depth
 * first, handing canvas and clip state down from parent to child, and writes one keyed entry per
 * graphic into scratch. It then sorts those entries, copies them to items and feeds them to the
 * hash in that final order. Both vectors are refilled on each call, and the items point at live
 * components.
 */
#include "platform/DrawList.h"

#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qf {

namespace {

// FNV-1a: fast, and good enough to tell two frames apart.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value = (value ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
    void Text(const std::string& text) {
        // The length goes first so that neighbouring strings cannot run together: "ab" then "c"
        // feeds different bytes than "a" then "bc".
        Value(text.size());
        Bytes(text.data(), text.size());
    }
    void Colour(const Color& c) {
        Value(c.r);
        Value(c.g);
        Value(c.b);
        Value(c.a);
    }
    std::uint64_t Get() const { return value; }

private:
    std::uint64_t value = 0xcbf29ce484222325ull;
};

// Copied into each stack entry, so what a canvas or mask sets reaches its descendants but not its
// siblings.
struct WalkState {
    bool underCanvas = false;
    int canvasOrder = 0;
    bool clipped = false;
    Vec2 clipMin;
    Vec2 clipMax;
};

} // namespace

void DrawList::Build(const World& world) {
    scratch.clear();
    std::uint32_t treeIndex = 0;
    struct Pending {
        const SceneObject* object;
        WalkState state;
    };
    std::vector<Pending> stack;
    // Roots, and children further down, are pushed last to first because the stack pops the newest
    // entry; the walk then meets them in their own order.
    for (std::size_t i = world.RootCount(); i-- > 0;) {
        stack.push_back({world.Root(i), {}});
    }
    while (!stack.empty()) {
        Pending current = stack.back();
        stack.pop_back();
        const SceneObject* object = current.object;
        // Skipping here also drops the whole subtree, since its children are never pushed.
        if (object->IsDestroyed() || !object->ActiveInHierarchy()) {
            continue;
        }
        WalkState state = current.state;
        if (const auto* canvas = object->GetComponent<Canvas>()) {
            state.underCanvas = true;
            // A nested canvas replaces the order inherited from the outer one; the two are not
            // added.
            state.canvasOrder = canvas->sortingOrder;
        }
        if (const auto* mask = object->GetComponent<RectMask>()) {
            Vec2 lowerLeft;
            Vec2 upperRight;
            mask->WorldBox(lowerLeft, upperRight);
            // Nested masks clip to their overlap: x ranges 0..10 and 5..20 leave 5..10. Masks that
            // do not meet leave a minimum above the maximum, and the item still counts as clipped.
            if (state.clipped) {
                lowerLeft = {std::max(lowerLeft.x, state.clipMin.x), std::max(lowerLeft.y, state.clipMin.y)};
                upperRight = {std::min(upperRight.x, state.clipMax.x),
                              std::min(upperRight.y, state.clipMax.y)};
            }
            state.clipped = true;
            state.clipMin = lowerLeft;
            state.clipMax = upperRight;
        }
        // Runs after the canvas and mask checks, so both also apply to graphics on the same
        // object. An object with several graphics gives one item for each.
        for (std::size_t c = 0; c < object->ComponentCount(); ++c) {
            const Component* component = object->ComponentAt(c);
            const auto* sprite = dynamic_cast<const Sprite*>(component);
            const auto* label = dynamic_cast<const TextLabel*>(component);
            if (sprite == nullptr && label == nullptr) {
                continue;
            }
            Vec3 scale = object->WorldScale();
            DrawItem item;
            item.sprite = sprite;
            item.label = label;
            item.position = object->WorldPosition();
            item.rotation = object->WorldRotation();
            item.fontScale = scale.y;
            if (sprite != nullptr) {
                item.size = {sprite->size.x * scale.x, sprite->size.y * scale.y};
                if (const auto* image = dynamic_cast<const Image*>(sprite)) {
                    // Values outside 0 to 1 are limited before they are drawn or hashed, so 1.3
                    // and 1.0 give the same item.
                    item.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
                }
            }
            const Graphic* graphic = sprite != nullptr ? static_cast<const Graphic*>(sprite) : label;
            // A graphic that is not maskable ignores the box, though its object's children still
            // inherit it.
            if (state.clipped && graphic->maskable) {
                item.clipped = true;
                item.clipMin = state.clipMin;
                item.clipMax = state.clipMax;
            }
            // The index rises with each graphic found, parents before children, so no two entries
            // share one and the last comparison settles every remaining tie.
            scratch.push_back({state.underCanvas, state.canvasOrder, graphic->sortingOrder, item.position.z,
                               treeIndex++, item});
        }
        for (std::size_t i = object->ChildCount(); i-- > 0;) {
            stack.push_back({object->Child(i), state});
        }
    }

    std::stable_sort(scratch.begin(), scratch.end(), [](const Keyed& a, const Keyed& b) {
        if (a.underCanvas != b.underCanvas) {
            // True when a is the one outside a canvas, which puts the world's graphics before
            // those under a canvas.
            return !a.underCanvas;
        }
        if (a.canvasOrder != b.canvasOrder) {
            return a.canvasOrder < b.canvasOrder;
        }
        if (a.sortingOrder != b.sortingOrder) {
            return a.sortingOrder < b.sortingOrder;
        }
        if (a.z != b.z) {
            return a.z > b.z; // the camera looks along +z: farther things go first
        }
        return a.treeIndex < b.treeIndex;
    });

    items.clear();
    Hasher hash;
    // The camera is hashed too, because moving or zooming it changes the screen while every item
    // stays the same.
    const Camera& camera = world.GetCamera();
    hash.Value(camera.position.x);
    hash.Value(camera.position.y);
    hash.Value(camera.orthographicSize);
    hash.Value(camera.screenWidth);
    hash.Value(camera.screenHeight);
    // Depth and sorting orders are not hashed themselves. They show only through the sequence of
    // items, so a change that leaves the order alone keeps the signature.
    for (const Keyed& keyed : scratch) {
        const DrawItem& item = keyed.item;
        items.push_back(item);
        hash.Value(item.position.x);
        hash.Value(item.position.y);
        hash.Value(item.size.x);
        hash.Value(item.size.y);
        hash.Value(item.rotation);
        hash.Value(item.fillAmount);
        hash.Value(item.clipped);
        // The box is hashed only when it is in use; the flag before it already separates clipped
        // items from unclipped ones.
        if (item.clipped) {
            hash.Value(item.clipMin.x);
            hash.Value(item.clipMin.y);
            hash.Value(item.clipMax.x);
            hash.Value(item.clipMax.y);
        }
        if (item.sprite != nullptr) {
            hash.Text(item.sprite->picture);
            hash.Colour(item.sprite->color);
            hash.Value(item.sprite->flipX);
        } else {
            hash.Text(item.label->text);
            hash.Colour(item.label->color);
            hash.Colour(item.label->outlineColor);
            hash.Value(item.label->fontSize);
            hash.Value(item.label->align);
            hash.Value(item.fontScale);
        }
    }
    signature = hash.Get();
}

} // namespace qf
