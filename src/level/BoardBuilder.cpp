// Building the board of the read level: cells, blocker layers, the slide-in, and the first fill
// with pieces that form no line.

#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace qf {

namespace {

// Turns the level record already read into cell objects with blocker layers, then fills the cells
// with pieces and recolours them until no line of three stands. LevelInstantiate drives the build,
// and the cells come first because the outline, the mask and the fill all work from them. Cells
// are stored in drumsArray by column plus row times the column count, the same index the level
// record uses. The fill runs as a routine across fixed ticks and shares onlyCrumble with
// RedrawLines, so that flag must hold until the recolouring is over.
constexpr const char* kCellPicture = "Picture";
// How far the board's frame reaches past the outer cells' edges (the outline's stroke): pieces
// there stay whole while they pulse.
constexpr float kFrameReach = 0.08f;

// Prefers the sprite of the named child and falls back to the object's own. The result is null
// when the object looked at has no sprite, so callers must test it.
Sprite* PictureOf(SceneObject& object) {
    if (SceneObject* picture = object.Find(kCellPicture)) {
        return picture->GetComponent<Sprite>();
    }
    return object.GetComponent<Sprite>();
}

} // namespace

// AnimationArea leaves the play area shifted, and firstDrumPlace is added to every cell's local
// position. Without the reset to the origin, the shift of the last board would be added to the new
// cells a second time.
void Level_Director::PrepareBoard() {
    if (SceneObject* board = playArea.Get()) {
        GetWorld().DestroyChildren(board);
        board->SetWorldPosition({0.0f, 0.0f, 0.0f});
        firstDrumPlace = board->WorldPosition().XY();
    }
    drumsArray.assign(static_cast<std::size_t>(std::max(0, mostRows * mostColumns)), Ref<Drums>());
}

// The outline has to know which cells are holes, and the fill which cells are blocked, so both
// follow CreateLevel.
void Level_Director::LevelInstantiate() {
    CreateLevel();
    CreateOutLine();
    ReCreateLevel();
    if (moveLimitationType == MoveAndTimeLimit::TIME) {
        StartCheckTime();
    }
    if (SceneObject* board = playArea.Get()) {
        board->SetActive(true);
    }
}

void Level_Director::CreateLevel() {
    // Sized from the level just read, so a level of another size never indexes a stale array.
    drumsArray.assign(static_cast<std::size_t>(std::max(0, mostRows * mostColumns)), Ref<Drums>());
    prosperousLaid = false;
    for (int row = 0; row < mostRows; ++row) {
        for (int col = 0; col < mostColumns; ++col) {
            // The column count is part of the parity, so the pattern's start depends on the width:
            // with 9 columns the top left cell gives 9 and keeps the template's picture, with 8 it
            // gives 8 and takes drumSprite1.
            ProduceDrum(col, row, (col + row + mostColumns) % 2 == 0);
        }
    }
    FitPiecesMask();
    // Cells run right and down from the board's origin, so the origin rests to the left and above:
    // 9 by 9 gives about (-3.27, 3.27).
    AnimationArea({-static_cast<float>(mostColumns) / 2.75f, static_cast<float>(mostRows) / 2.75f});
}

// Measures the box round the playable cells in the board's own space, so the mask travels with the
// board during the slide-in. Holes on the rim do not widen it.
void Level_Director::FitPiecesMask() {
    SceneObject* board = playArea.Get();
    if (board == nullptr) {
        return;
    }
    // The limits start inside out, so the first playable cell replaces all four. If there is none,
    // left stays greater than right, which is how the empty board is recognised below.
    float left = std::numeric_limits<float>::max();
    float bottom = left;
    float right = std::numeric_limits<float>::lowest();
    float top = right;
    ForEachDrum([&](const Drums& cell) {
        if (cell.IsNone()) {
            return;
        }
        Vec3 place = cell.Object().localPosition;
        left = std::min(left, place.x - drumWidth * 0.5f);
        right = std::max(right, place.x + drumWidth * 0.5f);
        bottom = std::min(bottom, place.y - drumHeight * 0.5f);
        top = std::max(top, place.y + drumHeight * 0.5f);
    });
    auto* mask = board->GetComponent<RectMask>();
    if (mask == nullptr) {
        mask = board->AddComponent<RectMask>();
    }
    if (left > right) {
        mask->size = {0.0f, 0.0f};
        return;
    }
    // The top is the top row's edge itself, where new pieces come in; the other sides take the frame.
    left -= kFrameReach;
    right += kFrameReach;
    bottom -= kFrameReach;
    mask->size = {right - left, top - bottom};
    mask->offset = {(left + right) * 0.5f, (bottom + top) * 0.5f};
}

void Level_Director::ProduceDrum(int col, int row, bool chessColor) {
    SceneObject* cell = GetWorld().Instantiate(drumTemplate, playArea.Get());
    if (cell == nullptr) {
        return;
    }
    // Rows count downward while y grows upward, hence the minus sign.
    cell->localPosition = {drumWidth * static_cast<float>(col) + firstDrumPlace.x,
                           -drumHeight * static_cast<float>(row) + firstDrumPlace.y, 0.0f};
    if (chessColor) {
        if (Sprite* picture = PictureOf(*cell)) {
            picture->picture = drumSprite1;
        }
    }
    Drums* drum = cell->GetComponent<Drums>();
    if (drum == nullptr) {
        drum = cell->AddComponent<Drums>();
    }
    std::size_t index = static_cast<std::size_t>(col + row * mostColumns);
    if (index >= drumsArray.size()) {
        return;
    }
    drumsArray[index] = drum;
    drum->director = this;
    drum->row = row;
    drum->column = col;
    drum->typeOrder = DrumTypeOrder::CLEAR;

    // A record shorter than the grid yields a default block here instead of a read past its end.
    PizzaCandyBoxBlock record = index < levelDrumFile.size() ? levelDrumFile[index] : PizzaCandyBoxBlock{};
    // Both layers set the type to CHUNK, so a double cell differs from a single one only by having
    // two entries in chunk.
    auto addChunkLayer = [&](bool second) {
        SceneObject* layer = GetWorld().Instantiate(chunkTemplate, cell);
        if (layer == nullptr) {
            return;
        }
        layer->localPosition = {0.0f, 0.0f, -0.01f};
        if (second) {
            if (Sprite* picture = layer->GetComponent<Sprite>()) {
                picture->picture = chunkPair;
                picture->sortingOrder = 1;
            }
        }
        drum->chunk.emplace_back(layer);
        drum->typeOrder = DrumTypeOrder::CHUNK;
    };
    switch (record.brick) {
    // A hole keeps its object and its Drums, with just the picture hidden. The grid therefore
    // still has an entry there, and the outline can hang its inner corners on it.
    case DrumTypeOrder::NONE:
        if (SceneObject* picture = cell->Find(kCellPicture)) {
            picture->SetActive(false);
        }
        drum->typeOrder = DrumTypeOrder::NONE;
        break;
    case DrumTypeOrder::CLEAR:
        ProduceChunks(col, row, *cell, DrumTypeOrder::NONE);
        break;
    case DrumTypeOrder::CHUNK:
        // The layer goes in before the barrier, so the barrier is last in chunk and its type wins:
        // a CHUNK brick with a WIRECHUNK barrier ends with two entries and the type WIRECHUNK.
        addChunkLayer(false);
        ProduceChunks(col, row, *cell, DrumTypeOrder::NONE);
        break;
    case DrumTypeOrder::DOUBLECHUNK:
        addChunkLayer(false);
        addChunkLayer(true);
        ProduceChunks(col, row, *cell, DrumTypeOrder::NONE);
        break;
    default:
        break;
    }
    AttachIngredientExit(*drum);
}

// NONE asks for the barrier in the level record; another type is laid as given, without consulting
// the record. A kind outside the four barriers leaves the cell as it was.
void Level_Director::ProduceChunks(int col, int row, SceneObject& cell, DrumTypeOrder type) {
    Drums* drum = cell.GetComponent<Drums>();
    if (drum == nullptr) {
        return;
    }
    DrumTypeOrder kind = type;
    if (kind == DrumTypeOrder::NONE) {
        std::size_t index = static_cast<std::size_t>(col + row * mostColumns);
        if (col < 0 || row < 0 || index >= levelDrumFile.size()) {
            return;
        }
        kind = levelDrumFile[index].barrier;
    }
    const std::string* templatePath = nullptr;
    bool ownOrder = false;
    switch (kind) {
    case DrumTypeOrder::WIRECHUNK:
        templatePath = &wireTemplate;
        break;
    case DrumTypeOrder::STIFFCHUNK:
        templatePath = &stiffTemplate;
        break;
    case DrumTypeOrder::UNBREAKABLECHUNK:
        templatePath = &unbreakableTemplate;
        // This overlay keeps the drawing order of its template, while the others are raised to 3,
        // above the second layer's 1.
        ownOrder = true;
        break;
    case DrumTypeOrder::PROSPEROUSCHUNK:
        templatePath = &prosperousTemplate;
        break;
    default:
        return;
    }
    SceneObject* overlay = GetWorld().Instantiate(*templatePath, &cell);
    if (overlay == nullptr) {
        return;
    }
    overlay->localPosition = {0.0f, 0.0f, -0.5f};
    if (!ownOrder) {
        if (auto* picture = overlay->GetComponent<Sprite>()) {
            picture->sortingOrder = 3;
        }
    }
    if (kind == DrumTypeOrder::PROSPEROUSCHUNK) {
        // The spreading block takes the piece's place, so the piece is destroyed and the handle
        // reset to leave the cell empty.
        prosperousLaid = true;
        if (VegetablesCandyItems* piece = drum->Piece()) {
            GetWorld().Destroy(&piece->Object());
        }
        drum->candyVegItem.Reset();
    }
    drum->chunk.emplace_back(overlay);
    drum->typeOrder = kind;
}

void Level_Director::AnimationArea(Vec2 position) {
    SceneObject* board = playArea.Get();
    if (board == nullptr) {
        return;
    }
    float x = position.x;
    float y = position.y;
    if (aim == Aim::INGREDIENT) {
        y += 0.3f;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "appear_Game";
    clip->length = 1.0f;
    AnimationCurve curve;
    curve.property = AnimatedProperty::Position;
    // The board enters from 15 units to the right, overshoots by 0.2 at 0.7 s and is at rest from
    // 0.8 s. For x = -3 that is 12, then -3.2, then -3. The event fires at the clip's end.
    curve.keys = {{0.0f, {x + 15.0f, y, 0.0f, 0.0f}},
                  {0.7f, {x - 0.2f, y, 0.0f, 0.0f}},
                  {0.8f, {x, y, 0.0f, 0.0f}},
                  {1.0f, {x, y, 0.0f, 0.0f}}};
    clip->curves.push_back(std::move(curve));
    clip->events.push_back({1.0f, "EndAnimGamField", {}});
    Animator* animator = board->GetComponent<Animator>();
    if (animator == nullptr) {
        animator = board->AddComponent<Animator>();
    }
    // Puts the board at the first key's place at once, so it does not depend on the animator's
    // first step to leave its resting place.
    board->localPosition = {x + 15.0f, y, 0.0f};
    animator->AddClip(std::move(clip));
    animator->Play("appear_Game");
}

void Level_Director::ReCreateLevel() {
    TrawlChunked(true);
    if (gameSituation != GameSituationManager::play && hooks.candyBreakDown) {
        hooks.candyBreakDown(true);
    }
    OnLevelPacked.Raise();
    StartRoutine(ReGenerateCompares(false), "ReGenerateCompares");
    OnLevelPacked.Raise();
}

void Level_Director::GenerateNewCandies(bool drop) {
    // Holes and blocks take no piece; a cell under a block gets none by falling either.
    ForEachDrumBottomUp([drop](Drums& cell) {
        // The first fill (drop false) also puts pieces under blocks, since nothing has to fall
        // there.
        if (cell.CanGoInto() && cell.Piece() == nullptr && (!drop || !cell.IsHaveStiffAbove())) {
            cell.GetCandyVegItem(drop);
        }
    });
}

Routine Level_Director::ReGenerateCompares(bool onlyDrop) {
    if (gameSituation == GameSituationManager::LevelReGenerate) {
        co_await WaitSeconds(0.5);
    }
    if (onlyDrop) {
        // Limits RedrawLines to pieces just created, so the rest of the board keeps its colours if
        // redrawing is needed.
        onlyCrumble = true;
    } else {
        GenerateNewCandies(false);
    }
    co_await NextFixedTick();
    int rounds = 0;
    // Most checks find no line, which HasCompare tells without listing the lines.
    while (HasCompare(3)) {
        // Reached only if lines still stand after the last permitted round. Chance alone might
        // never clear them, and this loop has no wait inside, so an unbounded one could hold up
        // the game.
        if (rounds == kRecolourRounds) {
            Log::Write("ReGenerateCompares: lines remain after " + std::to_string(kRecolourRounds) +
                       " recolouring rounds; redrawing the board");
            RedrawLines();
            break;
        }
        ++rounds;
        auto lines = ObtainCompare(DetectIndividual::NONE, 3);
        for (const auto& line : lines) {
            int i = 0;
            for (const auto& ref : line) {
                if (VegetablesCandyItems* piece = ref.Get()) {
                    // The piece's place in the line is added to its colour, so a line of colour 2
                    // passes 2, 3 and 4 rather than one value three times.
                    piece->GenerateVegetablesColour(i + piece->COLOR, false);
                }
                ++i;
            }
        }
    }
    co_await NextFixedTick();
    if (hooks.setPreBoosts) {
        hooks.setPreBoosts();
    }
    // Cleared only now, after RedrawLines has had its chance to read it.
    onlyCrumble = false;
    if (gameSituation == GameSituationManager::LevelReGenerate) {
        // Touches are ignored outside play, so a regenerated board accepts them only once its
        // lines are gone.
        GameSituationUpdate(GameSituationManager::play);
    }
    if (!onlyDrop) {
        TrawlChunked(false);
    }
    if (hooks.startHintSearch) {
        hooks.startHintSearch();
    }
}

} // namespace qf
