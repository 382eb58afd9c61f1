#pragma once
// Where the renderer puts things on the screen, in whole pixels. Needs no renderer, so the rules
// are checked on their own.

#include "platform/Camera.h"
#include "platform/DrawList.h"

#include <cmath>

namespace qf {

struct PixelBox {
    float x = 0.0f; // left edge, whole pixels
    float y = 0.0f; // top edge, whole pixels
    float w = 0.0f;
    float h = 0.0f;
    bool Empty() const { return w <= 0.0f || h <= 0.0f; }
};

// A box with its edges, not its origin and size, rounded to whole pixels: pictures that meet in
// the world (a board's cells, 0.82 units apart) meet on screen too. Renderers that cut the origin
// and the size apart leave a column of backdrop between neighbours whenever the fractions add up.
inline PixelBox SnapEdges(float left, float top, float width, float height) {
    float x0 = std::round(left);
    float y0 = std::round(top);
    return {x0, y0, std::round(left + width) - x0, std::round(top + height) - y0};
}

// The clip box of a masked item on the screen (y down), edges rounded like the pictures'.
inline PixelBox ClipOnScreen(const DrawItem& item, const Camera& camera) {
    Vec2 upperLeft = camera.WorldToScreen({item.clipMin.x, item.clipMax.y, 0.0f});
    Vec2 lowerRight = camera.WorldToScreen({item.clipMax.x, item.clipMin.y, 0.0f});
    return SnapEdges(upperLeft.x, upperLeft.y, lowerRight.x - upperLeft.x, lowerRight.y - upperLeft.y);
}

} // namespace qf
