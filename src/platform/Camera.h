#pragma once
// The view: an orthographic camera over the world and the screen it draws to, in pixels.
// Screen coordinates have their origin at the top-left corner with y growing downwards; world
// coordinates have y growing upwards.

#include "platform/Math.h"

namespace qf {

struct Camera {
    Vec3 position{0.0f, 0.0f, -10.0f};
    float orthographicSize = 5.0f; // half the visible height, in world units
    int screenWidth = 720;
    int screenHeight = 1280;

    float Aspect() const { return screenHeight > 0 ? static_cast<float>(screenWidth) / screenHeight : 1.0f; }
    float UnitsPerPixel() const { return screenHeight > 0 ? 2.0f * orthographicSize / screenHeight : 0.0f; }

    Vec3 ScreenToWorld(Vec2 screen) const {
        float unit = UnitsPerPixel();
        return {position.x + (screen.x - screenWidth * 0.5f) * unit,
                position.y - (screen.y - screenHeight * 0.5f) * unit, 0.0f};
    }

    Vec2 WorldToScreen(Vec3 world) const {
        float unit = UnitsPerPixel();
        if (unit == 0.0f) {
            return {};
        }
        return {(world.x - position.x) / unit + screenWidth * 0.5f,
                -(world.y - position.y) / unit + screenHeight * 0.5f};
    }
};

} // namespace qf
