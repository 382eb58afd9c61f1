#include "screens/ModalDim.h"

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <cmath>

namespace qf {

namespace {

// A little past the edges, so rounding never leaves a line of the board bare.
constexpr float kOverscan = 1.02f;

} // namespace

void ModalDim::OnEnabled() {
    CoverView();
}

void ModalDim::OnLateFrame() {
    // Late, after the card's opening animation has scaled it this frame and the camera has moved.
    CoverView();
}

void ModalDim::CoverView() {
    SceneObject& dim = Object();
    const Camera& camera = GetWorld().GetCamera();
    float unit = camera.UnitsPerPixel();
    if (unit <= 0.0f) {
        return;
    }
    Vec3 origin;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    if (const SceneObject* parent = dim.Parent()) {
        origin = parent->WorldPosition();
        scale = parent->WorldScale();
    }
    if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) {
        return;
    }
    Vec2 size{camera.screenWidth * unit * kOverscan / std::fabs(scale.x),
              camera.screenHeight * unit * kOverscan / std::fabs(scale.y)};
    dim.localPosition = {(camera.position.x - origin.x) / scale.x, (camera.position.y - origin.y) / scale.y,
                         dim.localPosition.z};
    if (auto* image = dim.GetComponent<Image>()) {
        image->size = size;
    } else if (auto* sprite = dim.GetComponent<Sprite>()) {
        sprite->size = size;
    }
    if (auto* area = dim.GetComponent<TouchArea>()) {
        area->size = size;
    }
}

} // namespace qf
