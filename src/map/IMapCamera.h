#pragma once
// What the map controller asks of the map camera: centre on a point, kept inside the map's bounds.
// The map camera behaviour implements it; the controller finds it among the scene's components and
// does nothing when the scene has none.

#include "platform/Math.h"
#include "platform/WorldCounts.h"

#include <cstddef>

namespace qf {

class IMapCamera {
public:
    IMapCamera() : liveCount(&WorldCounts::Of<IMapCamera>()) { ++*liveCount; }
    IMapCamera(const IMapCamera&) : IMapCamera() {}
    IMapCamera& operator=(const IMapCamera&) { return *this; }
    virtual ~IMapCamera() { --*liveCount; }

    // Moves the camera to the x and y of `position` (after its bounds), keeping its own z.
    virtual void SetPosition_CGMC(Vec3 position) = 0;
    // Puts the view where it was last asked to be, at the camera's size now (the size changed).
    virtual void Refit() {}
    // Whether the press going on (or just released) has dragged the map: such a release is no tap on
    // a level button.
    virtual bool PressMovedMap() const { return false; }

    // How many map cameras exist now in the world in use. While there are none, nothing need walk
    // the world to look for one.
    static int LiveCount() { return static_cast<int>(WorldCounts::Of<IMapCamera>()); }

private:
    std::size_t* liveCount; // the count of the world it was made in
};

} // namespace qf
