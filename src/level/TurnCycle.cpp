// The turn cycle: clearing the matched groups, straight falling, the refill, diagonal sliding and
// repeating until the board is still; then the end-of-turn steps. Also the piece queries over the
// live pieces and the praise word after a long cascade.

#include "level/Level_Director.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

namespace {

constexpr int kFallSweeps = 20;
constexpr int kPraiseCombo = 2;

// Whether any live piece satisfies `test`; walks the tag list without copying it. The list is in
// the order the pieces were made, and the refill's pieces, the likeliest to be still falling, are
// the newest: the walk starts from them.
template <class Test>
bool AnyLivePiece(const World& world, Test test) {
    const std::vector<SceneObject*>& objects = world.FindAllWithTag(VegetablesCandyItems::kGroupTag);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        if (auto* piece = (*it)->GetComponent<VegetablesCandyItems>(); piece != nullptr && test(*piece)) {
            return true;
        }
    }
    return false;
}

std::vector<VegetablesCandyItems*> LivePieces(World& world) {
    std::vector<VegetablesCandyItems*> pieces;
    for (SceneObject* object : world.FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
        if (auto* piece = object->GetComponent<VegetablesCandyItems>()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

} // namespace

void Level_Director::ObserveCompare() {
    StartRoutine(DropDown(), "DropDown");
}

Routine Level_Director::ScanCompareLate() {
    co_await WaitSeconds(0.2);
    StartRoutine(DropDown(), "DropDown");
}

Routine Level_Director::DropDown() {
    bool neighbourEmptyDrumScaned = false;
    // Set when the last pass's read of the board found no cell holding a piece that names another.
    bool noStrayInCells = false;
    // Set when that read also found every piece of the world held by a cell in its place.
    bool everyPieceHeld = false;
    int combo = 0;
    if (hooks.stopHints) {
        hooks.stopHints();
    }
    // Stopping an idle animation touches only its own piece, so the cells are walked directly; while
    // no piece anywhere has one, there is nothing to stop.
    if (CountedFlag<VegetablesCandyItems::Idling>::SetCount() > 0) {
        ForEachDrum([](const Drums& cell) {
            if (VegetablesCandyItems* piece = cell.Piece()) {
                piece->StopIdelAnimation();
            }
        });
    }

    while (true) {
        co_await WaitSeconds(0.1);
        collaborateCandy.clear();
        collaborateCandy = collaborateDirector->GetCombine();
        if (!collaborateCandy.empty()) {
            ++combo;
            ++playStats.cascadePasses;
        }
        auto groups = collaborateCandy;
        for (const auto& group : groups) {
            for (const auto& ref : group) {
                VegetablesCandyItems* piece = ref.Get();
                if (piece == nullptr) {
                    continue;
                }
                if (piece->atAMomentType != VegetablesItem::NONE) {
                    co_await WaitSeconds(0.1);
                    piece = ref.Get();
                    if (piece == nullptr) {
                        continue;
                    }
                }
                piece->BreakDownVegetables(true, "", false);
            }
        }
        // Taken out before clearing, so pieces that the clearing itself lists wait for the next pass.
        std::vector<Ref<VegetablesCandyItems>> anyCase;
        anyCase.swap(breakDownInAnyCase);
        for (const auto& ref : anyCase) {
            if (VegetablesCandyItems* piece = ref.Get()) {
                piece->BreakDownVegetables(true, "", true);
            }
        }
        if (previousSwipedCandy) {
            if (previousSwipedCandy->nextType != VegetablesItem::NONE) {
                co_await WaitSeconds(0.5);
            }
            previousSwipedCandy.Reset();
        }
        // The pieces this pass broke are the likeliest to be still clearing, so they are asked
        // first; only when none of them is does the wait walk every piece.
        auto brokenStillClearing = [&groups] {
            for (const auto& group : groups) {
                for (const auto& ref : group) {
                    const VegetablesCandyItems* piece = ref.Get();
                    if (piece != nullptr && piece->breakable && !piece->animationCompleted &&
                        piece->Object().Tag() == VegetablesCandyItems::kGroupTag) {
                        return true;
                    }
                }
            }
            return false;
        };
        while (brokenStillClearing() || !IsAllBreakDownCompleted()) {
            co_await WaitSeconds(0.1);
        }
        FallStraight();
        if (!neighbourEmptyDrumScaned) {
            co_await WaitSeconds(0.2);
        }
        if (hooks.scanIngrediants) {
            hooks.scanIngrediants();
        }
        ForEachDrumBottomUp([](Drums& cell) {
            // Most pieces rest in their cells already: asked here, they cost no call.
            if (VegetablesCandyItems* piece = cell.Piece();
                piece != nullptr && !cell.IsNone() && !piece->RestsIn(cell)) {
                piece->StartDropDown();
            }
        });
        co_await WaitSeconds(0.2);
        GenerateNewCandies(true);
        StartRoutine(ReGenerateCompares(true), "ReGenerateCompares");
        co_await WaitSeconds(0.1);
        while (!IsAllCandiesDropDown()) {
            co_await WaitSeconds(0.1);
        }
        neighbourEmptyDrumScaned = false;
        // A piece slides only into an open cell of the current board, and a piece that does not
        // slide changes nothing; on a board with no open cell no piece can slide. When this is that
        // board, the one read that finds no open cell also answers the rest of the pass's end: with
        // no slide and no wait nothing moves before those answers are used, and every piece still
        // rests, as it did a moment ago.
        PassEnd settled;
        bool settledRead = false;
        bool maySlide = false;
        if (const Level_Director* board = thisScriptAccess.Get(); board == this) {
            settled = ReadPassEnd(3);
            settledRead = !settled.openCell;
            maySlide = settled.openCell;
        } else {
            maySlide = board != nullptr && board->AnyOpenCell();
        }
        if (maySlide) {
            ForEachDrumBottomUp([&](Drums& cell) {
                if (VegetablesCandyItems* piece = cell.Piece(); piece != nullptr && !cell.IsNone()) {
                    if (piece->ObtainNearFreeDrums()) {
                        neighbourEmptyDrumScaned = true;
                    }
                }
            });
        }
        while (!settledRead && !IsAllCandiesDropDown()) {
            co_await WaitSeconds(0.1);
        }
        if (!breakDownInAnyCase.empty()) {
            neighbourEmptyDrumScaned = true;
        }
        if (!neighbourEmptyDrumScaned) {
            // The line check starts the board's counted pieces afresh; the settled read does not.
            if (settledRead) {
                drumCounted.Clear();
            }
            if (!(settledRead ? settled.line : HasCompare(3))) {
                noStrayInCells = settledRead && !settled.strayInCell;
                // Cells in their places are distinct cells, and a piece held by two of them would
                // name only one: so the read counted distinct pieces, each named by its cell. When
                // they are as many as the pieces not yet freed, they are all of them.
                everyPieceHeld =
                    noStrayInCells && settled.cellsInPlace &&
                    CountedFlag<VegetablesCandyItems::Existing>::SetCount() == settled.heldPieces;
                break;
            }
        }
    }

    // A piece its cell does not hold (or that holds a cell pointing elsewhere) would leave two
    // pieces for one cell: it goes.
    World& world = GetWorld();
    if (!noStrayInCells) {
        ForEachDrumBottomUp([&](Drums& cell) {
            // The cell is live, so the piece's handle to it names it exactly when the handles match.
            VegetablesCandyItems* piece = cell.Piece();
            if (piece != nullptr && piece->drum.GetHandle() != cell.GetHandle()) {
                cell.candyVegItem.Reset();
                world.Destroy(&piece->Object());
            }
        });
    }
    // A piece in the tag list is live, so its cell's handle names it exactly when the handles match.
    auto stray = [](const VegetablesCandyItems& piece) {
        const Drums* cell = Drums::Of(piece.drum);
        return !piece.breakable && (cell == nullptr || cell->candyVegItem.GetHandle() != piece.GetHandle());
    };
    // Destroying changes the tag list, so the pieces are copied first; only when there is a stray.
    // Every piece held by the cell it names is no stray, so when the last read found all pieces held
    // (and nothing has run since), there is none.
    if (!everyPieceHeld && AnyLivePiece(world, stray)) {
        for (VegetablesCandyItems* piece : LivePieces(world)) {
            if (stray(*piece)) {
                world.Destroy(&piece->Object());
            }
        }
    }
    if (!prosperousChunkBreakable && hooks.growProsperous) {
        hooks.growProsperous();
    }
    prosperousChunkBreakable = false;
    if (gameSituation == GameSituationManager::play && hooks.checkVictoryAndLose) {
        hooks.checkVictoryAndLose();
    }
    if (combo > kPraiseCombo && gameSituation == GameSituationManager::play) {
        ShowSpecialWord();
        combo = 0;
    }
    ScanCandiesPosition();
    TrawlChunked(false);
    if (gameSituation == GameSituationManager::play && hooks.startHintSearch) {
        hooks.startHintSearch();
    }
}

void Level_Director::FallStraight() {
    // Falling moves pieces only, so where each cell's piece would fall is read once for every sweep;
    // cells with nowhere to fall are left out, as their fall step does nothing.
    std::vector<FallStep>& steps = fallSteps;
    steps.clear();
    // A cell of this board in its place has its fall target further down its own column. A piece
    // falls only into an empty cell open to pieces, and only a fall empties one, so in a column of
    // such cells nothing at or below its lowest open cell ever falls: only the rows above that cell
    // get steps, and none when the column has no open cell.
    const Handle board = GetHandle();
    const std::size_t columns = mostColumns > 0 ? static_cast<std::size_t>(mostColumns) : 0;
    const std::size_t stored = std::min(drumsArray.size(), GridSize());
    auto rowsThatMayFall = [&](int col) {
        int lowestOpen = 0;
        int row = 0;
        // The column's cells, top down, as stored: a whole row of cells apart.
        for (std::size_t i = static_cast<std::size_t>(col); i < stored; i += columns, ++row) {
            const Drums* cell = drumsArray[i].Get();
            if (cell == nullptr) {
                continue;
            }
            if (cell->column != col || cell->row != row || cell->director.GetHandle() != board) {
                return mostRows;
            }
            if (cell->Piece() == nullptr && cell->CanGoInto()) {
                lowestOpen = row;
            }
        }
        return lowestOpen;
    };
    for (int col = 0; col < mostColumns; ++col) {
        for (int row = rowsThatMayFall(col) - 1; row >= 0; --row) {
            Drums* cell = DrumOnGrid(col, row);
            if (Drums* target = cell != nullptr ? cell->FallTarget() : nullptr) {
                steps.push_back({cell, target});
            }
        }
    }
    // A sweep in which nothing fell leaves every later sweep nothing to do either.
    for (int sweep = 0; sweep < kFallSweeps; ++sweep) {
        bool moved = false;
        for (const FallStep& step : steps) {
            VegetablesCandyItems* piece = step.from->Piece();
            if (piece != nullptr && step.to->Piece() == nullptr) {
                piece->ScanRequireToDrop(*step.to);
                moved = true;
            }
        }
        if (!moved) {
            break;
        }
    }
    steps.clear(); // no cell pointer outlives this call
}

bool Level_Director::IsAllBreakDownCompleted() const {
    // No piece anywhere being cleared answers at once; else the walk tells whether one of ours is.
    if (CountedFlag<VegetablesCandyItems::Clearing>::SetCount() == 0) {
        return true;
    }
    return !AnyLivePiece(GetWorld(), [](const VegetablesCandyItems& piece) {
        return piece.breakable && !piece.animationCompleted;
    });
}

bool Level_Director::AnyOpenCell() const {
    const std::size_t cells = std::min(drumsArray.size(), GridSize());
    for (std::size_t i = 0; i < cells; ++i) {
        const Drums* cell = drumsArray[i].Get();
        if (cell != nullptr && cell->CanGoInto() && cell->Piece() == nullptr) {
            return true;
        }
    }
    return false;
}

bool Level_Director::IsAllCandiesDropDown() const {
    if (gameSituation == GameSituationManager::VictoryAnimation) {
        return true;
    }
    // No piece anywhere falling answers at once; else the walk tells whether one of ours is.
    if (CountedFlag<VegetablesCandyItems::Falling>::SetCount() == 0) {
        return true;
    }
    return !AnyLivePiece(GetWorld(),
                         [](const VegetablesCandyItems& piece) -> bool { return piece.dropDown; });
}

void Level_Director::ScanCandiesPosition() {
    ForEachDrum([](const Drums& cell) {
        if (VegetablesCandyItems* piece = cell.Piece()) {
            piece->Object().localPosition = cell.RestingPlace();
        }
    });
}

std::vector<VegetablesCandyItems*> Level_Director::ObtainRandomCandy(int count) {
    std::vector<VegetablesCandyItems*> live = LivePieces(GetWorld());
    std::vector<VegetablesCandyItems*> eligible;
    for (VegetablesCandyItems* piece : live) {
        if (piece->atAMomentType == VegetablesItem::NONE && piece->nextType == VegetablesItem::NONE &&
            !piece->breakable) {
            eligible.push_back(piece);
        }
    }
    if (count > 0 && eligible.empty()) {
        GameSituationUpdate(GameSituationManager::Victory);
        return {};
    }
    std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    wanted = std::min({wanted, live.size(), eligible.size()});
    Random& random = Rng();
    for (std::size_t i = 0; i < wanted; ++i) {
        int pick = random.Range(static_cast<int>(i), static_cast<int>(eligible.size()));
        std::swap(eligible[i], eligible[static_cast<std::size_t>(pick)]);
    }
    eligible.resize(wanted);
    return eligible;
}

std::vector<VegetablesCandyItems*> Level_Director::ObtainMoreCandies() const {
    std::vector<VegetablesCandyItems*> special;
    for (VegetablesCandyItems* piece : LivePieces(GetWorld())) {
        if (piece->atAMomentType != VegetablesItem::NONE) {
            special.push_back(piece);
        }
    }
    return special;
}

void Level_Director::ShowSpecialWord() {
    if (!presentationRoutines || specialWords.empty()) {
        return;
    }
    const std::string& path =
        specialWords[static_cast<std::size_t>(Rng().Range(0, static_cast<int>(specialWords.size())))];
    SceneObject* word = Object().Find(path);
    if (word == nullptr) {
        return;
    }
    word->SetActive(true);
    shownSpecialWord = word;
    StartRoutine(HideSpecialWord(word));
}

Routine Level_Director::HideSpecialWord(Ref<SceneObject> word) {
    co_await WaitSeconds(specialWordSeconds);
    if (SceneObject* shown = word.Get()) {
        shown->SetActive(false);
    }
}

} // namespace qf
