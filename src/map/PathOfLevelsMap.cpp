/*
 * Turns a list of scene paths into waypoint handles and computes the path's geometry from them.
 * ApplySettings must supply the paths before FindWaypoints can do anything. Positions are read
 * through Point at each call, so lengths and curves follow waypoints that move.
 */
#include "map/PathOfLevelsMap.h"

#include "map/SplineCurve.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"

#include <algorithm>

namespace qf {

int PathOfLevelsMap::IndexOf(const SceneObject& waypoint) const {
    for (std::size_t i = 0; i < Waypoints_PLC.size(); ++i) {
        if (Waypoints_PLC[i].Get() == &waypoint) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Vec2 PathOfLevelsMap::Point(int index) const {
    if (index < 0 || index >= Count()) {
        return {};
    }
    const SceneObject* waypoint = Waypoints_PLC[static_cast<std::size_t>(index)].Get();
    return waypoint != nullptr ? waypoint->WorldPosition().XY() : Vec2{};
}

std::array<int, 4> PathOfLevelsMap::GetSplinePointIndexes_PLC(int baseInd, bool isForwardDirection) const {
    int step = isForwardDirection ? 1 : -1;
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs low <=
    // high. With five waypoints, base 0 forwards gives {0, 0, 1, 2} and base 4 backwards gives {4,
    // 4, 3, 2}.
    auto clamp = [this](int index) { return std::clamp(index, 0, std::max(Count() - 1, 0)); };
    return {clamp(baseInd - step), baseInd, clamp(baseInd + step), clamp(baseInd + 2 * step)};
}

float PathOfLevelsMap::ObtainLength(int startInd) const {
    if (Count() == 0) {
        return 0.0f;
    }
    // Wraps where the spline indexes clamp: with five waypoints, index 4 measures back to 0.
    return (Point((startInd + 1) % Count()) - Point(startInd)).Length();
}

std::vector<Vec2> PathOfLevelsMap::GetDivededPoints(int ind) const {
    std::array<int, 4> indexes = GetSplinePointIndexes_PLC(ind, true);
    SplineCurve curve;
    curve.ApplyPoints(Point(indexes[0]), Point(indexes[1]), Point(indexes[2]), Point(indexes[3]));
    std::vector<Vec2> points;
    points.reserve(11);
    float t = 0.0f;
    // Counting by i guarantees eleven points; t gathers rounding error, so the last one is only
    // about 1.
    for (int i = 0; i <= 10; ++i, t += 0.1f) {
        points.push_back(curve.GetPoint(t));
    }
    return points;
}

void PathOfLevelsMap::FindWaypoints() {
    if (waypointPaths == nullptr) {
        return;
    }
    const std::vector<std::string>& paths = *waypointPaths;
    // Sized to the paths first, so an unresolved entry keeps its slot and later indexes do not
    // shift.
    Waypoints_PLC.assign(paths.size(), Ref<SceneObject>());
    for (std::size_t i = 0; i < paths.size(); ++i) {
        // Named as any reference in scene data is; one not built yet reads empty.
        if (!paths[i].empty()) {
            Waypoints_PLC[i] = Settings::FindObjectAt(Object(), paths[i]);
        }
    }
}

void PathOfLevelsMap::OnCreated() {
    FindWaypoints();
}

void PathOfLevelsMap::ApplySettings(const Settings& settings) {
    waypointPaths = *settings.Shared<std::shared_ptr<const std::vector<std::string>>>([&] {
        auto paths = std::make_shared<std::vector<std::string>>();
        settings.Read("Waypoints_PLC", *paths);
        return std::shared_ptr<const std::vector<std::string>>(std::move(paths));
    });
    settings.Read("IsCurved", IsCurved);
    settings.Read("markedColour", markedColour);
    settings.Read("markedRedius", markedRedius);
}

} // namespace qf
