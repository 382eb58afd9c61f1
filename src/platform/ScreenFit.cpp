/*
 * Computes one scale that makes a reference rectangle fit inside the camera's view, puts the
 * frame's object at the camera's position with that scale, and pins joined anchors to fractions of
 * the visible area. Enabling a frame lays it out at once; later a check late in the frame compares
 * the camera with a saved snapshot and repeats the layout on a difference. An anchor, when
 * enabled, searches its ancestors for a frame, keeps a Ref to it and joins its list. Anchor
 * targets are worked out in frame units, with the origin at the middle of the screen.
 */
#include "platform/ScreenFit.h"

#include "platform/Camera.h"
#include "platform/ComponentType.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

namespace {

// An object's place in a frame above it: where its children's origin lands and how they are scaled.
struct FramePlace {
    Vec2 origin;
    Vec2 scale{1.0f, 1.0f};
};

// Climbs from `object` up to, but not including, `frame`, applying each step's scale and position
// to what was gathered below it. An object at x 1 with scale 2, under a parent at x 3 with scale
// 0.5, gives origin 1 and scale 2, then origin 3 + 0.5 * 1 = 3.5 and scale 1. Passing the frame
// itself leaves the starting place unchanged.
FramePlace PlaceInFrame(const SceneObject& object, const SceneObject& frame) {
    FramePlace place;
    for (const SceneObject* step = &object; step != nullptr && step != &frame; step = step->Parent()) {
        place.origin = {step->localPosition.x + step->localScale.x * place.origin.x,
                        step->localPosition.y + step->localScale.y * place.origin.y};
        place.scale = {step->localScale.x * place.scale.x, step->localScale.y * place.scale.y};
    }
    return place;
}

} // namespace

float ScreenFit::FitScale(const Camera& camera, Vec2 referenceSize) {
    float height = 2.0f * camera.orthographicSize;
    float width = height * camera.Aspect();
    // A reference side of zero would divide by zero below, and a view of no height would give a
    // scale of zero, by which VisibleSize divides.
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || height <= 0.0f) {
        return 1.0f;
    }
    // The smaller ratio keeps both sides inside. A view 8 wide and 16 high against 8 × 14.22 gives
    // min(1, 1.125) = 1: the width decides and height is left over.
    return std::min(width / referenceSize.x, height / referenceSize.y);
}

Vec2 ScreenFit::VisibleSize() const {
    const Camera& camera = GetWorld().GetCamera();
    float scale = FitScale(camera, referenceSize);
    float height = 2.0f * camera.orthographicSize;
    // Doubling the camera's size doubles the scale too, so the answer in frame units stays the
    // same.
    return {height * camera.Aspect() / scale, height / scale};
}

void ScreenFit::ApplySettings(const Settings& settings) {
    settings.Read("referenceSize", referenceSize);
}

void ScreenFit::OnEnabled() {
    LayOut();
}

bool ScreenFit::CameraMoved() const {
    const Camera& camera = GetWorld().GetCamera();
    // Exact compares suit here: the saved values are plain copies, so a still camera matches them.
    // The camera's z is left out because the layout doesn't use it.
    return camera.position.x != placedFor.x || camera.position.y != placedFor.y ||
           camera.orthographicSize != placedSize || camera.screenWidth != placedWidth ||
           camera.screenHeight != placedHeight;
}

void ScreenFit::OnLateFrame() {
    // Late, after every behaviour and routine of the frame had its chance to move the camera, and
    // before the frame is drawn; the next frame's touches meet the same places.
    if (CameraMoved()) {
        LayOut();
    }
}

void ScreenFit::LayOut() {
    const Camera& camera = GetWorld().GetCamera();
    placedFor = camera.position;
    placedSize = camera.orthographicSize;
    placedWidth = camera.screenWidth;
    placedHeight = camera.screenHeight;

    float scale = FitScale(camera, referenceSize);
    SceneObject& object = Object();
    Vec3 parentPosition;
    Vec3 parentScale{1.0f, 1.0f, 1.0f};
    if (const SceneObject* parent = object.Parent()) {
        parent->WorldPositionAndScale(parentPosition, parentScale);
    }
    auto local = [](float world, float origin, float by) {
        // Undoes the parent's world place: with the parent at x 2, scale 0.5, and the camera at x
        // 5, the local x is (5 - 2) / 0.5 = 6. A scale of zero has no inverse, so the world value
        // is then taken as it is.
        return by != 0.0f ? (world - origin) / by : world;
    };
    object.localPosition = {local(camera.position.x, parentPosition.x, parentScale.x),
                            local(camera.position.y, parentPosition.y, parentScale.y),
                            object.localPosition.z};
    object.localScale = {parentScale.x != 0.0f ? scale / parentScale.x : scale,
                         parentScale.y != 0.0f ? scale / parentScale.y : scale, object.localScale.z};

    // Anchors destroyed since the last layout leave empty Refs, which must go before the loop
    // dereferences them.
    std::erase_if(anchors, [](const Ref<ScreenAnchor>& anchor) { return !anchor; });
    for (const Ref<ScreenAnchor>& anchor : anchors) {
        Place(*anchor.Get());
    }
}

void ScreenFit::Join(ScreenAnchor& anchor) {
    Ref<ScreenAnchor> ref(&anchor);
    // Joining twice adds no second entry, but the anchor is placed again either way.
    if (std::find(anchors.begin(), anchors.end(), ref) == anchors.end()) {
        anchors.push_back(ref);
    }
    Place(anchor);
}

void ScreenFit::Leave(ScreenAnchor& anchor) {
    std::erase(anchors, Ref<ScreenAnchor>(&anchor));
}

void ScreenFit::Place(ScreenAnchor& anchor) const {
    Vec2 visible = VisibleSize();
    // Subtracting 0.5 moves the origin from the bottom-left corner to the middle. In a visible 8 ×
    // 16, anchor (0.5, 1) with offset (0, -1) lands at (0, 0.5 * 16 - 1) = (0, 7).
    Vec2 target{(anchor.anchor.x - 0.5f) * visible.x + anchor.offset.x,
                (anchor.anchor.y - 0.5f) * visible.y + anchor.offset.y};
    SceneObject& object = anchor.Object();
    FramePlace parent;
    if (const SceneObject* above = object.Parent()) {
        // The walk starts at the anchor's parent, since localPosition is measured there; the
        // anchor's own scale has no part in where it lands.
        parent = PlaceInFrame(*above, Object());
    }
    auto local = [](float inFrame, float origin, float by) {
        return by != 0.0f ? (inFrame - origin) / by : inFrame;
    };
    object.localPosition = {local(target.x, parent.origin.x, parent.scale.x),
                            local(target.y, parent.origin.y, parent.scale.y), object.localPosition.z};
}

void ScreenAnchor::ApplySettings(const Settings& settings) {
    settings.Read("anchor", anchor);
    settings.Read("offset", offset);
}

void ScreenAnchor::SetAnchoredPosition(Vec2 position) {
    offset = position;
    // With no frame joined, the offset is just stored, and Join uses it when the anchor is
    // enabled.
    if (const ScreenFit* joined = fit.Get()) {
        joined->Place(*this);
    }
}

void ScreenAnchor::OnEnabled() {
    // The search starts at the parent and stops at the first frame found, so a ScreenFit on the
    // anchor's own object is passed over. With none above, the object keeps its position.
    for (SceneObject* above = Object().Parent(); above != nullptr; above = above->Parent()) {
        if (ScreenFit* found = above->GetComponent<ScreenFit>()) {
            fit = Ref<ScreenFit>(found);
            found->Join(*this);
            return;
        }
    }
}

void ScreenAnchor::OnDisabled() {
    if (ScreenFit* found = fit.Get()) {
        found->Leave(*this);
    }
    // Cleared so that SetAnchoredPosition on a disabled anchor stores the offset without moving
    // the object.
    fit = {};
}

void RegisterScreenFit() {
    ComponentTypes::Register<ScreenFit>("ScreenFit");
    ComponentTypes::Register<ScreenAnchor>("ScreenAnchor");
}

} // namespace qf
