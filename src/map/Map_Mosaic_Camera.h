#pragma once
// The map camera: the map follows the player's finger exactly, keeps gliding for a moment after the
// finger lets go, and the view never leaves the map's bounding box. It moves the world's camera and
// lives on an object of the map, so it acts only while the map is shown. Owned by that object.

#include "map/IMapCamera.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace qf {

// An axis-aligned box by centre and size.
struct MapBounds {
    Vec2 center;
    Vec2 size;
    float Left() const { return center.x - size.x * 0.5f; }
    float Right() const { return center.x + size.x * 0.5f; }
    float Bottom() const { return center.y - size.y * 0.5f; }
    float Top() const { return center.y + size.y * 0.5f; }
};

class Map_Mosaic_Camera final : public Behaviour, public IMapCamera {
public:
    // The box the view stays inside, in world units. Scene data gives it in the units of this
    // object's parent (the map), so it scales and moves with the map; it is taken into world units
    // whenever the camera is enabled.
    MapBounds Bounds_CGMC;
    MapBounds localBounds;
    // Pointer positions are in pixels with y growing upwards, the way the glide's signs read.
    Vec2 backPosition;
    Vec2 deltaV;
    // How far, in pixels, the pointer may travel during a press and still count as a tap on a level.
    float tapSlop = 12.0f;

    void SetPosition_CGMC(Vec3 position) override;
    Vec3 ApplyBounds(Vec3 position) const;
    // Moves the camera by the world distance between two pointer positions (pixels, y upwards), so
    // the map under the finger follows it.
    void MoveCamera(Vec2 prevPosition, Vec2 curPosition);
    bool PressMovedMap() const override { return pressTravel > tapSlop; }
    void Refit() override { SetPosition_CGMC(lastRequest); }

    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void ApplySettings(const Settings& settings) override;

private:
    Vec2 PointerUp() const;
    // Moves the camera to `position` inside the box, leaving the last request as it was.
    void Place(Vec3 position);
    void TakeBounds();
    float pressTravel = 0.0f;
    // The last place asked for, before the box, and the view it was met at.
    Vec3 lastRequest;
    float requestSize = 0.0f;
    float requestAspect = 0.0f;
    bool pressOnWidget = false;
};

} // namespace qf
