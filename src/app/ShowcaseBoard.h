#pragma once
// The showcase screen's board until the real one lands: fits the camera to the board, lets the
// player drag a piece onto a neighbour to swap the two (sliding), and makes every piece wiggle
// while the "Wiggle" button is on, so the desktop renderer has something to animate.
// Its pieces are the children of its "Pieces" object, named "Piece_<column>_<row>".

#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <memory>
#include <vector>

namespace qf {

class ComponentRegistry;

class ShowcaseBoard : public Behaviour {
public:
    int columns = 9;
    int rows = 9;
    float pitch = 0.82f;
    float cameraSize = 7.0f; // the smallest orthographic size; wider boards or narrower screens get more
    float margin = 0.2f;

    void ApplySettings(const Settings& settings) override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void ToggleWiggle();

    bool Wiggling() const { return wiggling; }

private:
    struct Cell {
        int column = -1;
        int row = -1;
    };
    Cell CellAt(Vec3 world) const;
    Vec3 LocalCentre(int column, int row) const;
    SceneObject* PieceAt(int column, int row) const;
    void FitCamera();
    void FollowDrag();
    void Slide();

    std::vector<Ref<SceneObject>> pieces; // column-major: column * rows + row
    Cell dragged;
    Vec3 dragStart;
    bool dragging = false;
    Cell swapA;
    Cell swapB;
    float swapTime = -1.0f;
    bool wiggling = false;
    double wiggleStart = 0.0;
};

void RegisterShowcase();
// What the desktop game and the page build their world from: the game and the showcase screen.
const std::shared_ptr<const ComponentRegistry>& GameAndShowcaseComponents();

} // namespace qf
