#include "map/Map_Mosaic_Camera.h"

#include "level/Level_Director.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace qf {

namespace {

// A glide this slow (pixels per frame) no longer shows: it stops there.
constexpr float kGlideRest = 0.01f;

Vec3 WorldOf(const Camera& camera, Vec2 upPixels) {
    return camera.ScreenToWorld({upPixels.x, static_cast<float>(camera.screenHeight) - upPixels.y});
}

} // namespace

Vec3 Map_Mosaic_Camera::ApplyBounds(Vec3 position) const {
    const Camera& camera = GetWorld().GetCamera();
    float halfHeight = camera.orthographicSize;
    float halfWidth = halfHeight * camera.Aspect();
    position.x = std::max(position.x, Bounds_CGMC.Left() + halfWidth);
    position.x = std::min(position.x, Bounds_CGMC.Right() - halfWidth);
    position.y = std::max(position.y, Bounds_CGMC.Bottom() + halfHeight);
    position.y = std::min(position.y, Bounds_CGMC.Top() - halfHeight);
    return position;
}

void Map_Mosaic_Camera::SetPosition_CGMC(Vec3 position) {
    // The map may be asked to centre before this camera's own start (the map controller is enabled
    // first), and the map may have moved: the box is taken where the map is now.
    const Camera& camera = GetWorld().GetCamera();
    lastRequest = position;
    requestSize = camera.orthographicSize;
    requestAspect = camera.Aspect();
    Place(position);
}

void Map_Mosaic_Camera::Place(Vec3 position) {
    TakeBounds();
    Camera& camera = GetWorld().GetCamera();
    Vec3 bounded = ApplyBounds(position);
    if (bounded.x != camera.position.x || bounded.y != camera.position.y) {
        camera.position = {bounded.x, bounded.y, camera.position.z};
        GetWorld().RequestRedraw();
    }
}

void Map_Mosaic_Camera::MoveCamera(Vec2 prevPosition, Vec2 curPosition) {
    if (GetWorld().PointerOverWidget()) {
        return;
    }
    const Camera& camera = GetWorld().GetCamera();
    Vec3 shift = WorldOf(camera, prevPosition) - WorldOf(camera, curPosition);
    SetPosition_CGMC({camera.position.x + shift.x, camera.position.y + shift.y, camera.position.z});
}

Vec2 Map_Mosaic_Camera::PointerUp() const {
    const Camera& camera = GetWorld().GetCamera();
    Vec2 screen = GetWorld().GetInput().PointerScreenPosition();
    return {screen.x, static_cast<float>(camera.screenHeight) - screen.y};
}

void Map_Mosaic_Camera::OnFrame() {
    const Input& input = GetInput();
    if (input.PointerPressedThisFrame()) {
        deltaV = {};
        backPosition = PointerUp();
        pressTravel = 0.0f;
        // A drag that starts on a widget (the counters' bar, a card's dim) belongs to the widget,
        // however far it goes.
        pressOnWidget = GetWorld().PointerOverWidget();
    } else if (input.PointerHeld()) {
        if (pressOnWidget) {
            return;
        }
        Vec2 pointer = PointerUp();
        MoveCamera(backPosition, pointer);
        deltaV = backPosition - pointer;
        pressTravel += deltaV.Length();
        backPosition = pointer;
    } else if (!input.PointerReleasedThisFrame()) {
        if (deltaV.x == 0.0f && deltaV.y == 0.0f) {
            return;
        }
        deltaV = deltaV + deltaV * (GetWorld().Clock().deltaTime * -10.0f);
        if (deltaV.Length() < kGlideRest) {
            deltaV = {};
            return;
        }
        Vec3 at = GetWorld().GetCamera().position;
        SetPosition_CGMC({at.x + deltaV.x / 30.0f, at.y + deltaV.y / 30.0f, at.z});
    }
}

void Map_Mosaic_Camera::OnLateFrame() {
    // Whatever moved the camera this frame (the glide, the map controller, a new camera size), the
    // view ends the frame inside the box.
    // A new camera size or window shape keeps the view on what it was asked to show (the level it
    // was centred on), not on where the old size's box had held it.
    const Camera& camera = GetWorld().GetCamera();
    if (camera.orthographicSize != requestSize || camera.Aspect() != requestAspect) {
        Refit();
    } else {
        Place(camera.position);
    }
}

void Map_Mosaic_Camera::OnCreated() {
    TakeBounds();
    // Coming back from a level, the level controller puts the camera over the map's middle at its
    // current height before the map controller centres it on the character.
    if (Level_Director* director = Level_Director::thisScriptAccess.Get()) {
        Ref<Map_Mosaic_Camera> self(this);
        director->hooks.placeMapCamera = [self] {
            if (Map_Mosaic_Camera* camera = self.Get()) {
                camera->SetPosition_CGMC({0.0f, camera->GetWorld().GetCamera().position.y, 0.0f});
            }
        };
    }
}

void Map_Mosaic_Camera::TakeBounds() {
    Vec3 origin;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    if (const SceneObject* parent = Object().Parent()) {
        parent->WorldPositionAndScale(origin, scale);
    }
    Bounds_CGMC.center = {origin.x + localBounds.center.x * scale.x,
                          origin.y + localBounds.center.y * scale.y};
    Bounds_CGMC.size = {localBounds.size.x * std::abs(scale.x), localBounds.size.y * std::abs(scale.y)};
}

void Map_Mosaic_Camera::OnEnabled() {
    TakeBounds();
    deltaV = {};
    pressTravel = 0.0f;
}

void Map_Mosaic_Camera::ApplySettings(const Settings& settings) {
    std::vector<float> box;
    if (settings.Read("Bounds_CGMC", box) && box.size() == 4) {
        localBounds = {{box[0], box[1]}, {box[2], box[3]}};
    }
    settings.Read("tapSlop", tapSlop);
}

} // namespace qf
