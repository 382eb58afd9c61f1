/*
 * Plain float values with component-wise arithmetic, built so that 2D and 3D positions mix freely.
 * The free functions take Vec3, and a Vec2 converts to one on the way in.
 */
#pragma once
// Small value types shared by the engine and the game: 2D/3D vectors and colours.

#include <cmath>

namespace qf {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue = 0.0f) : x(xValue), y(yValue), z(zValue) {}
    // Left implicit on purpose of use: a Vec2 can be passed where a Vec3 is expected, with z
    // staying 0.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    // `t` is not clamped: from 0 to 10, 0.5 gives 5 and 1.5 gives 15.
    return a + (b - a) * t;
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Moves `current` towards `target` by at most `maxStep`.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 delta = target - current;
    float length = delta.Length();
    // Returning the target itself avoids overshoot and rounding, so callers can compare with ==.
    // The zero test also keeps the division below from dividing by zero when `maxStep` is
    // negative.
    if (length <= maxStep || length == 0.0f) {
        return target;
    }
    // From (0, 0, 0) to (3, 4, 0) with a step of 1, the length is 5 and the scale 0.2, giving
    // (0.6, 0.8, 0).
    return current + delta * (maxStep / length);
}

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;
};

inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

} // namespace qf
