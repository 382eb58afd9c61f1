/*
 * Runs a grid of draggable pieces and registers it as a component. OnFirstFrame fills the piece
 * list from the named children; OnFrame then refits the camera, reads the pointer, advances the
 * slide and applies the wiggle. FollowDrag exchanges two list entries at once and sets swapTime to
 * zero, and Slide moves the objects until it puts swapTime back to -1. The wiggle writes rotation
 * and scale while the slide writes position, so both can run together.
 */
#include "app/ShowcaseBoard.h"

#include "platform/ComponentRegistry.h"
#include "platform/ComponentType.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "screens/GameBehaviours.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace qf {

namespace {

constexpr float kSwapSeconds = 0.18f;
constexpr float kDragThreshold = 0.1f;

} // namespace

void ShowcaseBoard::ApplySettings(const Settings& settings) {
    settings.Read("columns", columns);
    settings.Read("rows", rows);
    settings.Read("pitch", pitch);
    settings.Read("cameraSize", cameraSize);
    settings.Read("margin", margin);
}

void ShowcaseBoard::OnFirstFrame() {
    pieces.assign(static_cast<std::size_t>(std::max(0, columns * rows)), Ref<SceneObject>());
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            std::string path = "Pieces/Piece_" + std::to_string(c) + "_" + std::to_string(r);
            pieces[static_cast<std::size_t>(c * rows + r)] = Ref<SceneObject>(Object().Find(path));
        }
    }
    FitCamera();
}

// The grid is centred on the object's origin: with 9 columns and pitch 0.82, column 0 lies at x =
// -3.28 and column 4 at 0.
Vec3 ShowcaseBoard::LocalCentre(int column, int row) const {
    return {(column - (columns - 1) * 0.5f) * pitch, (row - (rows - 1) * 0.5f) * pitch, -0.2f};
}

ShowcaseBoard::Cell ShowcaseBoard::CellAt(Vec3 world) const {
    Vec3 local = world - Object().WorldPosition();
    // Inverse of LocalCentre: local x 1.0 gives floor(1.22 + 4.5) = column 5. Truncating instead
    // of floor would count a point just left of the board as column 0.
    int column = static_cast<int>(std::floor(local.x / pitch + columns * 0.5f));
    int row = static_cast<int>(std::floor(local.y / pitch + rows * 0.5f));
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return {};
    }
    return {column, row};
}

SceneObject* ShowcaseBoard::PieceAt(int column, int row) const {
    if (column < 0 || column >= columns || row < 0 || row >= rows) {
        return nullptr;
    }
    return pieces[static_cast<std::size_t>(column * rows + row)].Get();
}

void ShowcaseBoard::FitCamera() {
    Camera& camera = GetWorld().GetCamera();
    float halfWidth = columns * pitch * 0.5f + margin;
    // With the defaults halfWidth is 3.89, so an aspect of 0.5 needs 7.78 and overrides cameraSize
    // 7.0. The 0.1 floor keeps a zero aspect from dividing.
    float size = std::max(cameraSize, halfWidth / std::max(0.1f, camera.Aspect()));
    camera.orthographicSize = size;
    camera.position = {0.0f, 0.0f, -10.0f};
}

void ShowcaseBoard::OnFrame() {
    FitCamera(); // the window may have changed shape
    FollowDrag();
    Slide();
    if (wiggling) {
        float t = static_cast<float>(GetWorld().Clock().gameTime - wiggleStart);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (SceneObject* piece = pieces[i].Get()) {
                // The 0.7 step per index puts neighbours out of phase, so the pieces do not move
                // in unison.
                float phase = t * 6.0f + static_cast<float>(i) * 0.7f;
                piece->localRotation = 12.0f * std::sin(phase);
                float bob = 1.0f + 0.06f * std::sin(phase * 1.3f);
                piece->localScale = {bob, bob, 1.0f};
            }
        }
    }
}

void ShowcaseBoard::FollowDrag() {
    World& world = GetWorld();
    Input& input = world.GetInput();
    Vec3 point = world.GetCamera().ScreenToWorld(input.PointerScreenPosition());
    if (input.PointerPressedThisFrame()) {
        dragged = CellAt(point);
        // Slide tracks a single pair, so a press made during a slide starts no drag, even if held
        // until it ends.
        dragging = dragged.column >= 0 && PieceAt(dragged.column, dragged.row) != nullptr && swapTime < 0.0f;
        dragStart = point;
    }
    if (!input.PointerHeld()) {
        dragging = false;
        return;
    }
    if (!dragging) {
        return;
    }
    Vec3 moved = point - dragStart;
    if (std::fabs(moved.x) <= kDragThreshold && std::fabs(moved.y) <= kDragThreshold) {
        return;
    }
    // Cleared before the neighbour is tested, so one press makes at most one swap attempt, even
    // when it points off the board.
    dragging = false;
    Cell other = dragged;
    if (std::fabs(moved.x) > std::fabs(moved.y)) {
        other.column += moved.x > 0.0f ? 1 : -1;
    } else {
        other.row += moved.y > 0.0f ? 1 : -1;
    }
    if (PieceAt(other.column, other.row) == nullptr) {
        return;
    }
    // Only the grid entries change here; the objects still stand in their old cells until Slide
    // moves them, later in the same frame.
    std::swap(pieces[static_cast<std::size_t>(dragged.column * rows + dragged.row)],
              pieces[static_cast<std::size_t>(other.column * rows + other.row)]);
    swapA = dragged;
    swapB = other;
    swapTime = 0.0f;
    world.Audio().PlayOneShot("touch", 1.0f);
}

void ShowcaseBoard::Slide() {
    if (swapTime < 0.0f) {
        return;
    }
    swapTime += GetWorld().Clock().deltaTime;
    float t = std::min(1.0f, swapTime / kSwapSeconds);
    // Eases in and out: a quarter of the way through, at 0.045 s, the piece has covered about 0.16
    // of the distance.
    float eased = t * t * (3.0f - 2.0f * t);
    // Each piece already sits in its new place in the grid; it slides there from the other cell.
    SceneObject* a = PieceAt(swapA.column, swapA.row);
    SceneObject* b = PieceAt(swapB.column, swapB.row);
    Vec3 centreA = LocalCentre(swapA.column, swapA.row);
    Vec3 centreB = LocalCentre(swapB.column, swapB.row);
    if (a != nullptr) {
        a->localPosition = Lerp(centreB, centreA, eased);
    }
    if (b != nullptr) {
        b->localPosition = Lerp(centreA, centreB, eased);
    }
    // t is capped at 1, so the last step has already used the full distance when the slide is
    // marked idle.
    if (t >= 1.0f) {
        swapTime = -1.0f;
        GetWorld().Audio().PlayOneShot("fallingDrop/0", 0.8f);
    }
}

void ShowcaseBoard::ToggleWiggle() {
    wiggling = !wiggling;
    wiggleStart = GetWorld().Clock().gameTime;
    GetWorld().Audio().PlayOneShot("touch", 1.0f);
    if (!wiggling) {
        // OnFrame stops writing rotation and scale once wiggling is off, so the pieces would
        // otherwise freeze in mid-tilt.
        for (auto& ref : pieces) {
            if (SceneObject* piece = ref.Get()) {
                piece->localRotation = 0.0f;
                piece->localScale = {1.0f, 1.0f, 1.0f};
            }
        }
    }
}

void RegisterShowcase() {
    ComponentTypes::Register<ShowcaseBoard>("ShowcaseBoard")
        .Operation("ToggleWiggle", &ShowcaseBoard::ToggleWiggle);
}

const std::shared_ptr<const ComponentRegistry>& GameAndShowcaseComponents() {
    // The static local builds the registry on the first call; later calls return the same shared
    // one without registering again.
    static const std::shared_ptr<const ComponentRegistry> components = ComponentRegistry::Build([] {
        RegisterGameBehaviours();
        RegisterShowcase();
    });
    return components;
}

} // namespace qf
