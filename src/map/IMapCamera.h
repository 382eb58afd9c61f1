#pragma once
// What the map controller asks of the map camera: centre on a point, kept inside the map's bounds.
// The map camera behaviour implements it; the controller finds it among the scene's components and
// does nothing when the scene has none.

#include "platform/Math.h"

namespace qf {

class IMapCamera {
public:
    virtual ~IMapCamera() = default;

    // Moves the camera to the x and y of `position` (after its bounds), keeping its own z.
    virtual void SetPosition_CGMC(Vec3 position) = 0;
};

} // namespace qf
