#pragma once
// One Catmull-Rom segment of the map path: four points, the curve running from the second (t = 0) to
// the third (t = 1) while the first and the last only shape it. A plain value, owned by its user.

#include "platform/Math.h"

#include <array>

namespace qf {

class SplineCurve {
public:
    void ApplyPoints(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) { _points = {p1, p2, p3, p4}; }
    Vec2 GetPoint(float t) const { return GetPoint(_points[0], _points[1], _points[2], _points[3], t); }

    // The Catmull-Rom point of a, b, c, d at t: b at t = 0, c at t = 1.
    static Vec2 GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t);
    static float GetPoint(float a, float b, float c, float d, float t);

    std::array<Vec2, 4> _points{};
};

} // namespace qf
