#pragma once
// The frame's picture as a flat list: every active Sprite, Image and TextLabel with its world
// placement, in drawing order. Front ends build one after the world's late step and draw it; its
// signature tells them whether anything on screen changed since the last drawn frame, including
// transforms moved by behaviours, which request no redraw themselves. Items under a RectMask carry
// its box. The list borrows the
// components: it is valid until the world's next step only.

#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace qf {

class Sprite;
class Image;
class TextLabel;
class World;
struct Camera;

struct DrawItem {
    const Sprite* sprite = nullptr;   // set for pictures (Sprite or Image)
    const TextLabel* label = nullptr; // set for text
    Vec3 position;                    // world position of the object
    Vec2 size;                        // world units with the object's scale applied; negative mirrors
    float rotation = 0.0f;            // degrees, counter-clockwise with y up
    float fillAmount = 1.0f;          // the visible share from the left (Image), 1 otherwise
    float fontScale = 1.0f;           // the object's vertical scale, for text
    bool clipped = false;             // drawn only inside clipMin..clipMax (world units), by a RectMask
    Vec2 clipMin;
    Vec2 clipMax;
};

class DrawList {
public:
    // Collects and orders the world's graphics: objects under a Canvas after all others (by the
    // canvas's sortingOrder), then by Graphic::sortingOrder, then farther z first, then tree order.
    void Build(const World& world);
    const std::vector<DrawItem>& Items() const { return items; }
    // A hash of everything that shapes the picture, the camera included. Equal signatures mean an
    // identical screen.
    std::uint64_t Signature() const { return signature; }

private:
    struct Keyed {
        bool underCanvas;
        int canvasOrder;
        int sortingOrder;
        float z;
        std::uint32_t treeIndex;
        DrawItem item;
    };
    std::vector<Keyed> scratch;
    std::vector<DrawItem> items;
    std::uint64_t signature = 0;
};

} // namespace qf
