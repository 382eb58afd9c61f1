#pragma once
// What the map controller asks of the map camera: centre on a point, kept inside the map's bounds.
// The map camera behaviour implements it; the controller finds it among the scene's components and
// does nothing when the scene has none.

#include "platform/Math.h"

namespace qf {

class IMapCamera {
public:
    IMapCamera() { ++liveCount; }
    IMapCamera(const IMapCamera&) { ++liveCount; }
    IMapCamera& operator=(const IMapCamera&) = default;
    virtual ~IMapCamera() { --liveCount; }

    // Moves the camera to the x and y of `position` (after its bounds), keeping its own z.
    virtual void SetPosition_CGMC(Vec3 position) = 0;
    // Puts the view where it was last asked to be, at the camera's size now (the size changed).
    virtual void Refit() {}
    // Whether the press going on (or just released) has dragged the map: such a release is no tap on
    // a level button.
    virtual bool PressMovedMap() const { return false; }

    // How many map cameras exist now, in any world. While there are none, nothing need walk a world
    // to look for one.
    static int LiveCount() { return liveCount; }

private:
    inline static int liveCount = 0;
};

} // namespace qf
