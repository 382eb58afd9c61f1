#pragma once
// Screen-fitted frames for the user interface. A `ScreenFit` keeps its object where the camera looks,
// scaled so that a reference frame (`referenceSize` world units, 8 × 14.22 by default: a 720 × 1280
// portrait screen with the map's eight units across) fits the window whole, whatever the window's
// shape or the camera's size; popups and HUD built in that frame look the same on the map and on a
// board of any size. A `ScreenAnchor` under it pins its object to a point of the screen's edges (a
// corner, the middle of the top edge, ...) in that frame, so the HUD stays at the edges on tall and
// wide screens alike. Both are components owned by their object; the fit finds its anchors as they
// are enabled and forgets them as they are disabled.

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <vector>

namespace qf {

struct Camera;
class ScreenAnchor;

class ScreenFit final : public Behaviour {
public:
    Vec2 referenceSize{8.0f, 14.22f};

    // The scale that fits the reference frame whole into what the camera shows.
    static float FitScale(const Camera& camera, Vec2 referenceSize);
    // What the camera shows, in this frame's units (at least the reference size on one axis).
    Vec2 VisibleSize() const;

    // Places the frame and every anchor under it now (the frame does so itself whenever the camera
    // moved, before anything is drawn).
    void LayOut();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    friend class ScreenAnchor;
    void Join(ScreenAnchor& anchor);
    void Leave(ScreenAnchor& anchor);
    void Place(ScreenAnchor& anchor) const;
    bool CameraMoved() const;

    std::vector<Ref<ScreenAnchor>> anchors;
    // The camera and screen the frame was last placed for.
    Vec3 placedFor;
    float placedSize = 0.0f;
    int placedWidth = 0;
    int placedHeight = 0;
};

// Pins its object to `anchor` of the screen (0,0 bottom-left, 1,1 top-right, 0.5,1 the middle of
// the top edge) plus `offset`, both in the units of the nearest ScreenFit above it. Objects between
// the fit and the anchor may be moved and scaled but not rotated.
class ScreenAnchor final : public Behaviour {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;

    // The anchored position: `offset` from the anchor point. Setting it places the object there at
    // once when its frame is known (otherwise when it joins one).
    Vec2 AnchoredPosition() const { return offset; }
    void SetAnchoredPosition(Vec2 position);

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class ScreenFit;
    Ref<ScreenFit> fit;
};

void RegisterScreenFit();

} // namespace qf
