// The outline drawn around the playable area of the board: straight edges, outer corners on
// playable cells and inner corners in holes.

#include "level/Level_Director.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {

namespace {

// Draws the frame by visiting the rim in four passes, one per side, and then the inner cells,
// adding outline sprites as children of the cells they belong to. PlanBorderLine picks the
// pictures from the cell's place and its neighbours: playable cells carry the rim and the outer
// corners, holes carry the inner corners and the edges facing playable cells. It only reads the
// cells' types, so these must be settled before CreateOutLine runs.
constexpr const char* kOutlineName = "outline";
// Outline pictures have a margin round the cell, so they are drawn at 1.25 times the pitch.
constexpr float kOutlineSize = Level_Director::drumWidth * 1.25f;

// The offset is from the cell's centre, as the piece is the cell's child; its depth is left alone.
void Place(SceneObject* piece, Vec2 offset, float rotation) {
    if (piece != nullptr) {
        piece->localPosition = {offset.x, offset.y, piece->localPosition.z};
        piece->localRotation = rotation;
    }
}

void SetPicture(SceneObject* piece, const std::string& picture) {
    if (piece != nullptr) {
        if (auto* sprite = piece->GetComponent<Sprite>()) {
            sprite->picture = picture;
        }
    }
}

} // namespace

// Each pass hands over the rotation for its side: 0 left, 90 bottom, 180 right, 270 top. Inner
// cells do not use the value.
void Level_Director::CreateOutLine() {
    for (int row = 0; row < mostRows; ++row) {
        PlanBorderLine(0, row, 0.0f);
    }
    for (int col = 0; col < mostColumns; ++col) {
        PlanBorderLine(col, mostRows - 1, 90.0f);
    }
    for (int row = mostRows - 1; row >= 0; --row) {
        PlanBorderLine(mostColumns - 1, row, 180.0f);
    }
    for (int col = mostColumns - 1; col >= 0; --col) {
        PlanBorderLine(col, 0, 270.0f);
    }
    for (int row = 1; row < mostRows - 1; ++row) {
        for (int col = 1; col < mostColumns - 1; ++col) {
            PlanBorderLine(col, row, 0.0f);
        }
    }
}

SceneObject* Level_Director::ProduceOutLine(Drums& square) {
    SceneObject* piece = GetWorld().CreateObject(kOutlineName, &square.Object());
    auto* sprite = piece->AddComponent<Sprite>();
    // The straight edge is the default; corners replace it through SetPicture.
    sprite->picture = dividingLine1;
    sprite->sortingOrder = 1;
    sprite->size = {kOutlineSize, kOutlineSize};
    sprite->maskable = false; // the frame reaches past the pieces' mask
    return piece;
}

void Level_Director::PlanBorderLine(int column, int row, float zRotation) {
    Drums* cell = ObtainDrum(column, row, false);
    if (cell == nullptr) {
        return;
    }
    // Lookups are clamped, so beyond the rim a cell finds itself. A hole in column 0 thus sees a
    // hole to its left and draws no edge there.
    auto playable = [this](int col, int r) {
        const Drums* other = ObtainDrum(col, r, true);
        return other != nullptr && !other->IsNone();
    };
    int lastCol = mostColumns - 1;
    int lastRow = mostRows - 1;
    if (!cell->IsNone()) {
        bool left = column == 0, right = column == lastCol, top = row == 0, bottom = row == lastRow;
        if (left || right || top || bottom) {
            SceneObject* piece = ProduceOutLine(*cell);
            // Turns the pass's rotation into an index: 270 gives 3, the top offset. The double
            // remainder keeps the index within 0 to 3 even for a negative angle.
            int quarter = static_cast<int>(zRotation) / 90;
            static const Vec2 kOutside[4] = {
                {-0.425f, 0.0f}, {0.0f, -0.425f}, {0.425f, 0.0f}, {0.0f, 0.425f}};
            Place(piece, kOutside[((quarter % 4) + 4) % 4], zRotation);
            // A board corner ignores the pass's rotation, so it looks the same whichever of its
            // two sides is being walked.
            if ((left || right) && (top || bottom)) {
                SetPicture(piece, dividingLine3);
                if (top && left) {
                    Place(piece, {-0.015f, 0.015f}, 180.0f);
                } else if (top && right) {
                    Place(piece, {0.015f, 0.015f}, 90.0f);
                } else if (bottom && left) {
                    Place(piece, {-0.015f, -0.015f}, -90.0f);
                } else {
                    Place(piece, {0.015f, -0.015f}, 0.0f);
                }
            }
            return;
        }
        struct Diagonal {
            int dc, dr;
            float rotation;
            Vec2 offset;
        };
        static const Diagonal kDiagonals[4] = {{-1, -1, 180.0f, {-0.015f, 0.015f}},
                                               {1, -1, 90.0f, {0.015f, 0.015f}},
                                               {-1, 1, 270.0f, {-0.015f, -0.015f}},
                                               {1, 1, 0.0f, {0.015f, -0.015f}}};
        for (const Diagonal& d : kDiagonals) {
            // An outer corner needs both side neighbours and the diagonal one to be holes. A cell
            // at (4,4) with holes at (3,4), (4,3) and (3,3) gets the top left corner, turned by
            // 180.
            if (!playable(column + d.dc, row) && !playable(column, row + d.dr) &&
                !playable(column + d.dc, row + d.dr)) {
                SceneObject* piece = ProduceOutLine(*cell);
                SetPicture(piece, dividingLine3);
                Place(piece, d.offset, d.rotation);
            }
        }
        return;
    }
    bool left = playable(column - 1, row);
    bool right = playable(column + 1, row);
    bool up = playable(column, row - 1);
    bool down = playable(column, row + 1);
    struct Pair {
        bool both;
        float rotation;
    };
    // Only neighbours that meet at a corner are paired. A hole with playable cells to the left,
    // above and to the right gets two inner corners; with just left and right it gets none.
    const Pair pairs[4] = {
        {left && up, 0.0f}, {right && down, 180.0f}, {right && up, 270.0f}, {left && down, 90.0f}};
    bool matched = false;
    for (const Pair& pair : pairs) {
        if (pair.both) {
            SceneObject* piece = ProduceOutLine(*cell);
            SetPicture(piece, dividingLine2);
            Place(piece, {0.0f, 0.0f}, pair.rotation);
            matched = true;
        }
    }
    // Inner corners stand in for the straight edges, so a hole gets one sort or the other.
    if (matched) {
        return;
    }
    // The unturned picture is an upright edge, so the ones above and below are turned by 90.
    if (up) {
        Place(ProduceOutLine(*cell), {0.0f, 0.395f}, 90.0f);
    }
    if (down) {
        Place(ProduceOutLine(*cell), {0.0f, -0.395f}, 90.0f);
    }
    if (left) {
        Place(ProduceOutLine(*cell), {-0.395f, 0.0f}, 0.0f);
    }
    if (right) {
        Place(ProduceOutLine(*cell), {0.395f, 0.0f}, 0.0f);
    }
}

} // namespace qf
