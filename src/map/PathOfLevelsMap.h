#pragma once
// The path the level buttons of the map sit on: an ordered list of waypoint objects, walked as
// straight segments or as a Catmull-Rom curve. Only the waypoints' world x and y count. Owned by its
// object; it holds handles to the waypoints, which belong to the map. The waypoints are named by path
// and looked up when the path is created and again by FindWaypoints, since the map may build the
// objects they sit on later than itself.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace qf {

class SceneObject;

class PathOfLevelsMap final : public Behaviour {
public:
    std::vector<Ref<SceneObject>> Waypoints_PLC;
    bool IsCurved = false;
    // How an editor marks the waypoints; the game draws no marks.
    Color markedColour{1.0f, 1.0f, 1.0f, 1.0f};
    float markedRedius = 10.0f;

    int Count() const { return static_cast<int>(Waypoints_PLC.size()); }
    // Looks the waypoints up by their paths again; one not there (yet) reads empty.
    void FindWaypoints();
    // The index of `waypoint` in the list; -1 when it is not a waypoint of this path.
    int IndexOf(const SceneObject& waypoint) const;
    // The world x and y of waypoint `index` (0, 0 when it is gone or out of the list).
    Vec2 Point(int index) const;

    // The four waypoints of the curve segment leaving `baseInd` in the walk's direction; all but
    // the second are kept inside the list.
    std::array<int, 4> GetSplinePointIndexes_PLC(int baseInd, bool isForwardDirection) const;
    // The straight distance from waypoint `startInd` to the next one (the last one's next is the first).
    float ObtainLength(int startInd) const;
    // Eleven points of the curve segment starting at waypoint `ind`, at t = 0, 0.1, ... 1.
    std::vector<Vec2> GetDivededPoints(int ind) const;

    void OnCreated() override;
    void ApplySettings(const Settings& settings) override;

private:
    // The waypoints' paths ("." this object, "/A/B" from the roots, "A/B" below this object), shared
    // by every build of the description.
    std::shared_ptr<const std::vector<std::string>> waypointPaths;
};

} // namespace qf
