#pragma once
// What the map controller asks of the walking character: walk from one path waypoint to another and
// call back on arrival. The walker along the map path implements it as a component on the character
// object; until a character carries one, the controller uses InstantMapWalker, which arrives at once.

#include <functional>

namespace qf {

class SceneObject;

class IMapWalker {
public:
    virtual ~IMapWalker() = default;

    // Starts a walk from waypoint `from` to waypoint `to` (both borrowed for the call only) and calls
    // `finishedAction` once on arrival, possibly before returning. A request during a walk is ignored.
    virtual void Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) = 0;
};

} // namespace qf
