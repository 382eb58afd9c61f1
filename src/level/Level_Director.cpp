/*
 * Sets the level controller up in its scene, loads the level to play and answers row, column and
 * whole-board lookups. Creation publishes the controller through static references, installs the
 * rule sets on it and only then enters the map state; destruction withdraws those references. A
 * load runs from the stored level number through the reader, which writes into the controller's
 * own fields, to a playability check that can still turn the level down. The lookups read the live
 * cells on each call, so their results hold only until the board changes.
 */
#include "level/Level_Director.h"

#include "level/Blockers.h"
#include "level/Boosters.h"
#include "level/LevelPlayable.h"
#include "level/LevelReader.h"
#include "level/TargetsAndScore.h"
#include "level/VegetablesFieldAnimation.h"
#include "pieces/PieceArtColours.h"
#include "pieces/SpecialCombinations.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

Ref<Level_Director> Level_Director::thisScriptAccess;
Ref<Level_Director> Level_Director::creater;
Event<> Level_Director::OnMapSituation;
Event<> Level_Director::OnInsertInGame;
Event<> Level_Director::OnLevelPacked;
Event<> Level_Director::OnGameStartMenu;
Event<> Level_Director::OnFinishedMenu;
Event<> Level_Director::OnGamePlay;
Event<> Level_Director::OnVictory;
Event<> Level_Director::OnLosing;
std::function<void(Level_Director&)> Level_Director::installGameHooks;

void Level_Director::ApplySettings(const Settings& s) {
    s.ReadObject("playArea", playArea);
    s.Read("drumTemplate", drumTemplate);
    s.Read("drumSprite1", drumSprite1);
    s.Read("dividingLine1", dividingLine1);
    s.Read("dividingLine2", dividingLine2);
    s.Read("dividingLine3", dividingLine3);
    s.Read("chunkTemplate", chunkTemplate);
    s.Read("chunkPair", chunkPair);
    s.Read("wireTemplate", wireTemplate);
    s.Read("stiffTemplate", stiffTemplate);
    s.Read("unbreakableTemplate", unbreakableTemplate);
    s.Read("prosperousTemplate", prosperousTemplate);
    s.Read("candyDuplicate", candyDuplicate);
    s.Read("mostColumns", mostColumns);
    s.Read("mostRows", mostRows);
    s.ReadObject("Level", Level);
    s.ReadObject("LevelsMap", LevelsMap);
    s.ReadObject("chunksObject", chunksObject);
    s.ReadObject("ingrediantObject", ingrediantObject);
    s.ReadObject("aimOnResultObject", aimOnResultObject);
    s.ReadObjects("InTaskRaiseBoosts", InTaskRaiseBoosts);
    s.Read("moreBreakedMove", moreBreakedMove);
    s.Read("moreBreakedSecond", moreBreakedSecond);
    s.Read("crashedFetch", crashedFetch);
    s.Read("mapViewSize", mapViewSize);
    s.Read("levelViewSize", levelViewSize);
    ApplyScoreSettings(s);
    s.Read("aimMessages", aimMessages);
    s.Read("strippedReaction", strippedReaction);
    s.Read("colourBombReaction", colourBombReaction);
    s.Read("softSweepReaction", softSweepReaction);
    s.Read("specialWords", specialWords);
    s.Read("specialWordSeconds", specialWordSeconds);
    s.Read("candyResult", candyResult);
    s.Read("chunkResult", chunkResult);
    s.Read("wireChunkResult", wireChunkResult);
    s.Read("stiffBlockResult", stiffBlockResult);
    s.Read("prosperousChunkResult", prosperousChunkResult);
}

// The order matters. The static references come first so that whatever the installers reach can
// find the controller, and entering the plan state comes last because it performs that state's
// entry effects at once, when the hooks and the explosion pool must already exist.
void Level_Director::OnCreated() {
    thisScriptAccess = this;
    creater = this;
    currentBoard = this;
    // The score is shared by every controller of the process, but a new scene run (a new world
    // included) has played no level yet: nothing of an earlier one may count towards its targets.
    resultScore = 0;
    collaborateDirector = std::make_unique<CombineManager>(*this);
    InstallTargetsAndScore(*this);
    InstallBoosters(*this);
    InstallSpecialCombinations(*this);
    InstallBlockers(*this);
    // Calling an empty std::function throws, and this one is empty when no game set-up has filled
    // it or after a world reset.
    if (installGameHooks) {
        installGameHooks(*this);
    }
    // Fallback palette of six colours, used only when nothing has filled the list before creation.
    if (resultesColour.empty()) {
        resultesColour = {{0.93f, 0.26f, 0.21f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f},
                          {0.98f, 0.85f, 0.2f, 1.0f},  {0.35f, 0.75f, 0.25f, 1.0f},
                          {0.55f, 0.3f, 0.75f, 1.0f},  {0.9f, 0.45f, 0.65f, 1.0f}};
    }
    // New pieces fall into their cells through the turn cycle's motion.
    hooks.startFall = [](VegetablesCandyItems& piece) { piece.StartFall(); };
    CreateExplosionPool();
    hooks.checkVictoryAndLose = [this] { CheckVictoryAndLose(); };
    // The play scene opens on the map.
    GameSituationUpdate(GameSituationManager::plan);
}

void Level_Director::OnFrame() {
    // Both steps answer only a press, a release or a key going down or up.
    if (!GetInput().AnyChangeThisFrame()) {
        return;
    }
    DeveloperInputStep();
    BoardInputStep();
}

// Each reference is withdrawn only if it still points here: a controller created later has already
// overwritten it, and the end of the older one must not blank it. `creater` needs no test of its
// own because it is set and reset together with `thisScriptAccess`.
void Level_Director::OnDestroyed() {
    if (thisScriptAccess == this) {
        thisScriptAccess.Reset();
        creater.Reset();
    }
    if (currentBoard == this) {
        currentBoard.Reset();
    }
}

bool Level_Director::PackLevel() {
    int stored = Prefs().GetInt(kOpenLevelKey, 0);
    // A stored 0 becomes level 1, while a stored 7 stays 7 and is read from "Levels/7". The number
    // is set before the read because the target list is looked up by `aliveLevel`.
    aliveLevel = stored == 0 ? 1 : stored;
    return PackDataFromLocal(aliveLevel);
}

bool Level_Director::PackDataFromLocal(int currentLevel) {
    // Kept before the read so that both kinds of failure line, malformed and unplayable, can name
    // the text.
    levelResource = LevelTextPath(currentLevel);
    // The `qf::` is needed: inside the class the plain name finds this one-argument member, which
    // hides the free reader. Passing the controller itself means a read that fails midway leaves
    // the earlier lines' values in its fields, so a caller must stop on false.
    LevelReadResult result = qf::PackDataFromLocal(currentLevel, GetResources(), *this);
    if (!result.Ok()) {
        Log::Write(FormatLevelReadFailure(levelResource, result));
        return false;
    }
    return RefuseUnplayable(result);
}

// Runs only after a successful read, when the reader has already set `levelPacked`; a refusal
// therefore has to take the flag back. The art's colours are counted from the piece template, so
// with six colours a level asking for seven is refused.
bool Level_Director::RefuseUnplayable(const LevelReadResult& result) {
    auto reason = UnplayableReason(result, *this, PieceArtColours(GetResources(), candyDuplicate));
    if (!reason) {
        return true;
    }
    // Refused like a malformed text: the start stops here and nothing reads the level as packed.
    levelPacked = false;
    Log::Write(FormatUnplayableLevel(levelResource, *reason));
    return false;
}

// Leaves `levelResource` as it was, so a failure line names the path of the last load by number,
// or "Levels/1" before any.
bool Level_Director::InProcessDataFromString(std::string_view mapText) {
    LevelReadResult result = qf::InProcessDataFromString(mapText, *this, GetResources());
    if (!result.Ok()) {
        Log::Write(FormatLevelReadFailure(levelResource, result));
        return false;
    }
    return RefuseUnplayable(result);
}

// The result has one entry per column, so the index is the column. Null stands both for a missing
// cell and for a cell without a piece, and a row off the grid gives nulls throughout.
std::vector<VegetablesCandyItems*> Level_Director::ObtainRow(int row) const {
    std::vector<VegetablesCandyItems*> pieces;
    for (int col = 0; col < mostColumns; ++col) {
        Drums* cell = ObtainDrum(col, row, false);
        pieces.push_back(cell != nullptr ? cell->Piece() : nullptr);
    }
    return pieces;
}

std::vector<VegetablesCandyItems*> Level_Director::obtainColumn(int col) const {
    std::vector<VegetablesCandyItems*> pieces;
    for (int row = 0; row < mostRows; ++row) {
        Drums* cell = ObtainDrum(col, row, false);
        pieces.push_back(cell != nullptr ? cell->Piece() : nullptr);
    }
    return pieces;
}

// Unlike ObtainRow, this keeps only matching cells, so an index in the result does not tell the
// column.
std::vector<Drums*> Level_Director::ObtainRowDrumChunks(int row) const {
    std::vector<Drums*> cells;
    for (int col = 0; col < mostColumns; ++col) {
        Drums* cell = ObtainDrum(col, row, false);
        if (cell != nullptr && cell->IsHaveBreakableChunk()) {
            cells.push_back(cell);
        }
    }
    return cells;
}

std::vector<Drums*> Level_Director::ObtainColumnDrumesChunks(int col) const {
    std::vector<Drums*> cells;
    for (int row = 0; row < mostRows; ++row) {
        Drums* cell = ObtainDrum(col, row, false);
        if (cell != nullptr && cell->IsHaveBreakableChunk()) {
            cells.push_back(cell);
        }
    }
    return cells;
}

void Level_Director::ReadCells(std::vector<PieceCell*>& cells, std::size_t count) const {
    cells.resize(count);
    // The cells are stored row by row, so a place's index on the grid is its index here.
    for (std::size_t i = 0; i < count; ++i) {
        // Places past the stored cells come back as null, so a caller may ask for a full grid
        // before the board is built. With 9 columns, column 2 of row 3 is index 3 * 9 + 2 = 29.
        cells[i] = i < drumsArray.size() ? drumsArray[i].Get() : nullptr;
    }
}

// A column made up wholly of holes adds nothing, so the list can be shorter than the column count,
// and its cells can lie on different rows.
std::vector<Drums*> Level_Director::ObtainBottomRow() const {
    std::vector<Drums*> cells;
    ForEachBottomDrum([&cells](Drums& cell) { cells.push_back(&cell); });
    return cells;
}

std::vector<VegetablesCandyItems*> Level_Director::ObtainCandies() const {
    std::vector<VegetablesCandyItems*> pieces;
    // Without the clamp a negative product would turn into a huge unsigned size and make reserve
    // throw.
    pieces.reserve(static_cast<std::size_t>(std::max(mostRows * mostColumns, 0)));
    for (int row = 0; row < mostRows; ++row) {
        for (int col = 0; col < mostColumns; ++col) {
            Drums* cell = DrumOnGrid(col, row);
            pieces.push_back(cell != nullptr ? cell->Piece() : nullptr);
        }
    }
    return pieces;
}

void RegisterLevelBehaviours() {
    ComponentTypes::Register<Level_Director>("Level_Director");
    ComponentTypes::Register<Drums>("Drums");
    ComponentTypes::Register<VegetablesFieldAnimation>("VegetablesFieldAnimation")
        .Operation("EndAnimGamField", &VegetablesFieldAnimation::EndAnimGamField);
    RegisterTargetBehaviours();
    // The director's instance, the score and the level events belong to one world's level.
    ComponentTypes::ResetWithWorld([] {
        Level_Director::thisScriptAccess.Reset();
        PieceBoard::currentBoard.Reset();
        Level_Director::creater.Reset();
        Level_Director::resultScore = 0;
        // The game's set-up installs its hooks again in a world of its registry.
        Level_Director::installGameHooks = nullptr;
        // These handler lists are static and would outlive the objects that subscribed to them. An
        // event added to the class must be added here too, or its old handlers carry over into the
        // next world.
        for (Event<>* event : {&Level_Director::OnMapSituation, &Level_Director::OnInsertInGame,
                               &Level_Director::OnLevelPacked, &Level_Director::OnGameStartMenu,
                               &Level_Director::OnFinishedMenu, &Level_Director::OnGamePlay,
                               &Level_Director::OnVictory, &Level_Director::OnLosing}) {
            event->Clear();
        }
    });
}

} // namespace qf
