/*
 * Evaluates the uniform Catmull-Rom cubic, running the scalar form once for x and once for y.
 */
#include "map/SplineCurve.h"

namespace qf {

float SplineCurve::GetPoint(float a, float b, float c, float d, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    // At t = 1 the bracket sums to 2c, halved to c.
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (-a + 3.0f * b - 3.0f * c + d) * t3);
}

Vec2 SplineCurve::GetPoint(Vec2 a, Vec2 b, Vec2 c, Vec2 d, float t) {
    return {GetPoint(a.x, b.x, c.x, d.x, t), GetPoint(a.y, b.y, c.y, d.y, t)};
}

} // namespace qf
