// The game situation machine of the level controller: the entry effects of every state, the level
// preparation, the view switch, the one-second tick, the result check and the developer keys.

#include "level/Game_Level_Debugger.h"
#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "media/ChordsBase.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "wallet/BeginScript.h"
#include "wallet/DateTimeManager.h"

#include <cmath>

namespace qf {

// Enters a state. The field is set first, so hooks and entry effects already see the new state. An
// entry effect may switch state again; the inner call then finishes completely, its
// `situationEntered` included, before the outer state's hook runs.
void Level_Director::GameSituationUpdate(GameSituationManager state) {
    gameSituation = state;
    if (hooks.scanAdsEvents) {
        hooks.scanAdsEvents(state);
    }
    EnterSituation(state);
    if (hooks.situationEntered) {
        hooks.situationEntered(state);
    }
}

bool Level_Director::ShowPopupIn(World& world, std::string_view canvas, std::string_view name) {
    SceneObject* root = world.FindObject(canvas);
    SceneObject* popup = root != nullptr ? root->Find(name) : nullptr;
    if (popup == nullptr) {
        Log::Write("Popup " + std::string(canvas) + "/" + std::string(name) + " not found");
        return false;
    }
    popup->SetActive(true);
    return true;
}

bool Level_Director::AnyPopupOpen(const char* canvas) const {
    SceneObject* root = GetWorld().FindObject(canvas);
    // Looks at the canvas's direct children by their own active flag; a missing canvas counts as
    // nothing open.
    for (std::size_t i = 0; root != nullptr && i < root->ChildCount(); ++i) {
        if (root->Child(i)->ActiveSelf()) {
            return true;
        }
    }
    return false;
}

void Level_Director::EnterSituation(GameSituationManager state) {
    switch (state) {
    case GameSituationManager::plan:
        // A value above 0 skips the map and enters a level directly.
        if (Prefs().GetInt(kOpenLevelTestKey, 0) <= 0) {
            if (ChordsBase* music = ChordsBase::chordsInstance.Get()) {
                music->PlayTrack(0);
            }
            MapAuthorize(true);
            OnMapSituation.Raise();
        } else {
            // The developer shortcut straight into a level.
            GameSituationUpdate(GameSituationManager::arrange);
            // Cleared after the level has been entered, so the shortcut works once and the next
            // entry to this state shows the map.
            Prefs().SetInt(kOpenLevelTestKey, 0);
            Prefs().Save();
        }
        break;
    case GameSituationManager::arrange:
        if (ChordsBase* music = ChordsBase::chordsInstance.Get()) {
            music->PlayTrack(1);
        }
        ReadyForGame();
        break;
    case GameSituationManager::play:
        // Undoes the zero time scale set by Rest; no other state here restores it.
        GetWorld().SetTimeScale(1.0f);
        if (hooks.startHintSearch) {
            hooks.startHintSearch();
        }
        break;
    case GameSituationManager::GameFinish:
        ShowPopup("CommonCanvas", "CrashCard");
        OnLosing.Raise();
        break;
    case GameSituationManager::Rest:
        GetWorld().SetTimeScale(0.0f);
        break;
    case GameSituationManager::VictoryAnimation:
        StartRoutine(PreVictoryAnimation(), "PreVictoryAnimation");
        break;
    case GameSituationManager::Victory: {
        BeginScript* wallet = BeginScript::beginInstance.Get();
        // A win adds one life unless `decreaseLifeEveryGame` is set.
        if (wallet != nullptr && !wallet->decreaseLifeEveryGame) {
            wallet->IncreaseLife(1);
        }
        OnFinishedMenu.Raise();
        // The result is stored before the card opens and before OnVictory is raised, so listeners
        // to that event run after the save.
        StoreLevelResult();
        ShowPopup("CommonCanvas", "FinishCard");
        AuralSound::PlayOn(&AuralSound::done, 1);
        OnVictory.Raise();
        break;
    }
    case GameSituationManager::StandByPopup:
        LevelInstantiate();
        OnLevelPacked.Raise();
        break;
    case GameSituationManager::alreadyBreakDown:
        ShowPopup("CommonCanvas", "PreCrash");
        break;
    // These two states have no entry effect of their own, but the hooks around the switch still
    // run for them.
    case GameSituationManager::StandbyAfterClose:
    case GameSituationManager::LevelReGenerate:
        break;
    }
}

// Prepares a level from a clean state. Counters and targets of the previous level are cleared
// first, then the view switch removes the old board's children, and only then is the new board
// prepared and the level packed. Moving MapAuthorize after PrepareBoard would destroy whatever had
// been built under the board node.
bool Level_Director::ReadyForGame() {
    if (hooks.dropWaitingBooster) {
        hooks.dropWaitingBooster();
    }
    ResetScoreAndStars(); // also hides the three star indicators
    moveIdentyID = 0;
    playStats = {};
    for (Ref<SceneObject>* display : {&chunksObject, &ingrediantObject, &aimOnResultObject}) {
        if (SceneObject* object = display->Get()) {
            object->SetActive(false);
        }
    }
    // Targets are reset before PackLevel, so nothing from the previous level remains where the new
    // one sets no value.
    receiveCandies = {ReceiveVegetables::None, ReceiveVegetables::None};
    aimOnIngrediant = {VegeTableIngrediants::None, VegeTableIngrediants::None};
    aimIngrediantCount = {0, 0};
    aimChunks = 0;
    MapAuthorize(false);
    PrepareBoard();
    if (!PackLevel()) {
        return false; // the start of this level is abandoned here; the state stays arrange
    }
    // Chunk layers to clear: one per first digit 2, two per first digit 5.
    for (const auto& record : levelDrumFile) {
        if (record.brick == DrumTypeOrder::CHUNK) {
            aimChunks += 1;
        } else if (record.brick == DrumTypeOrder::DOUBLECHUNK) {
            // A double layer needs two hits: three CHUNK and two DOUBLECHUNK records give 3 + 4 =
            // 7.
            aimChunks += 2;
        }
    }
    ShowPopup("Game_Canvas", "PrePlay");
    bool timed = moveLimitationType == MoveAndTimeLimit::TIME;
    for (std::size_t i = 0; i < InTaskRaiseBoosts.size() && i < 2; ++i) {
        if (SceneObject* button = InTaskRaiseBoosts[i].Get()) {
            // Slot 0 is shown in move-limited levels and slot 1 in timed ones; further slots are
            // left as they are.
            button->SetActive(i == 0 ? !timed : timed);
        }
    }
    OnInsertInGame.Raise();
    return true;
}

// Switches between the map view (true) and the level view (false), setting the camera, the panel
// and which root objects are active. Both directions empty the board node.
void Level_Director::MapAuthorize(bool authorize) {
    Camera& camera = GetWorld().GetCamera();
    camera.orthographicSize = mapViewSize;
    // The cast keeps the division from being done in integers. A width of 0 gives ratio 0, which
    // matches no special case below.
    double ratio =
        camera.screenWidth > 0 ? static_cast<double>(camera.screenHeight) / camera.screenWidth : 0.0;
    // Rounded to two decimals, halves to even.
    double aspect = std::nearbyint(ratio * 100.0) / 100.0;
    if (authorize) {
        if (hooks.placeMapCamera) {
            hooks.placeMapCamera();
        }
    } else {
        BeginScript::DateOfExit = DateTimeManager::NowText();
        camera.orthographicSize = levelViewSize;
        SceneObject* panel = GetWorld().FindPath("Game_Canvas/Panel");
        if (panel != nullptr) {
            // Returns the panel to the centre first, so an offset from an earlier call does not
            // remain; its depth is kept.
            panel->localPosition = {0.0f, 0.0f, panel->localPosition.z};
        }
        // Two tall screen shapes get their own view size; others keep `levelViewSize`. Because of
        // the rounding above, 1440 x 2960 (2.0556) matches 2.06 and 1080 x 2340 (2.1667) matches
        // 2.17. The small tolerance avoids comparing doubles for equality.
        if (std::fabs(aspect - 2.06) < 1e-9) {
            camera.orthographicSize = 7.6f;
        } else if (std::fabs(aspect - 2.17) < 1e-9) {
            camera.orthographicSize = 8.1f;
            if (panel != nullptr) {
                panel->localPosition = {0.0f, -50.0f, panel->localPosition.z};
            }
        }
    }
    if (SceneObject* map = LevelsMap.Get()) {
        // Switching the map off first makes one that was already showing go through activation
        // again.
        map->SetActive(false);
        map->SetActive(authorize);
    }
    if (SceneObject* level = Level.Get()) {
        level->SetActive(!authorize);
    }
    if (SceneObject* board = playArea.Get()) {
        if (authorize) {
            board->SetActive(false);
        } else {
            camera.position = {0.0f, 0.0f, -10.0f};
        }
        GetWorld().DestroyChildren(board);
    }
}

// True when no target is unfinished, so an empty target list also counts as done.
bool Level_Director::AllTargetsDone() const {
    for (const auto& target : aimObject) {
        if (!target.Done_GTLC()) {
            return false;
        }
    }
    return true;
}

// Decides whether the level ends. With nothing left of the limit, open targets lead to the
// pre-fail popup, and a win also needs the first star's score. With some of the limit left, the
// targets alone decide.
void Level_Director::CheckVictoryAndLose() {
    if (moveLimitation <= 0) {
        // The clock can run below zero while pieces are still falling, because the check waits for
        // them; the value is brought back to 0.
        moveLimitation = 0;
        if (!AllTargetsDone()) {
            GameSituationUpdate(GameSituationManager::alreadyBreakDown);
            return;
        }
        // Every target done but the score short of the first star: play goes on until it is reached.
        if (resultScore < levelStar1) {
            return;
        }
        GameSituationUpdate(GameSituationManager::VictoryAnimation);
        return;
    }
    if (AllTargetsDone()) {
        GameSituationUpdate(GameSituationManager::VictoryAnimation);
    }
}

void Level_Director::StartCheckTime() {
    // A second running copy would take two seconds off per second, so the old one is stopped
    // first.
    StopRoutine("CheckTime");
    StartRoutine(CheckTime(), "CheckTime");
}

// Ticks once per second until the state is plan. In other states than play, or with a move limit,
// it keeps running without counting. The first tick comes before the first wait, so a timed level
// already in play loses a second at once.
Routine Level_Director::CheckTime() {
    for (;;) {
        if (gameSituation == GameSituationManager::play && moveLimitationType == MoveAndTimeLimit::TIME) {
            --moveLimitation;
            // Time goes on during falls, but the result is not judged until the pieces have
            // settled; a limit that runs out in mid-fall is picked up by a later tick.
            if (IsAllCandiesDropDown()) {
                CheckVictoryAndLose();
            }
        }
        if (gameSituation == GameSituationManager::plan) {
            co_return;
        }
        co_await WaitSeconds(1.0);
    }
}

void Level_Director::GameStartPlayMenuFuncion() {
    OnGameStartMenu.Raise();
}

void Level_Director::DeveloperInputStep() {
    Input& input = GetInput();
    if (input.KeyPressedThisFrame(Key::Space) && hooks.notCompareCandy) {
        hooks.notCompareCandy();
    }
    if (input.KeyPressedThisFrame(Key::W)) {
        GameSituationUpdate(GameSituationManager::VictoryAnimation);
    }
    if (input.KeyPressedThisFrame(Key::L)) {
        // Leaves a single move or second, to reach the end of a level quickly.
        moveLimitation = 1;
    }
    if (input.KeyPressedThisFrame(Key::F2)) {
        std::vector<int> items(static_cast<std::size_t>(mostColumns * mostRows), 0);
        for (int row = 0; row < mostRows; ++row) {
            for (int col = 0; col < mostColumns; ++col) {
                Drums* cell = ObtainDrum(col, row, false);
                VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
                // Cells are stored row by row: with 9 columns, column 2 of row 3 is index 2 + 3 *
                // 9 = 29. A missing cell gives -1, while an empty cell gives 0, the same as a
                // piece of colour 0.
                items[static_cast<std::size_t>(col + row * mostColumns)] = cell == nullptr    ? -1
                                                                           : piece != nullptr ? piece->COLOR
                                                                                              : 0;
            }
        }
        Game_Level_Debugger::SaveMap(items, mostColumns, mostRows, DataFolder());
    }
    if (input.KeyPressedThisFrame(Key::F3)) {
        if (auto values = Game_Level_Debugger::LoadMap(mostColumns, mostRows, GetResources())) {
            for (int row = 0; row < mostRows; ++row) {
                for (int col = 0; col < mostColumns; ++col) {
                    Drums* cell = ObtainDrum(col, row, false);
                    VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
                    // Uses the same row-by-row index as the save above, so the loaded map must
                    // have this board's dimensions.
                    int value = (*values)[static_cast<std::size_t>(col + row * mostColumns)];
                    // Recolours existing pieces only; none are created, and negative entries are
                    // passed over.
                    if (piece != nullptr && value >= 0) {
                        piece->SetColour(value);
                    }
                }
            }
        }
    }
    if (input.KeyReleasedThisFrame(Key::Escape)) {
        if (gameSituation == GameSituationManager::plan) {
            // A back key that closes a popup on the map does not also quit the game.
            if (!AnyPopupOpen("CommonCanvas")) {
                GetWorld().RequestQuit();
            }
        } else if (gameSituation == GameSituationManager::play) {
            // Only opens the card; the state stays play here.
            ShowPopup("CommonCanvas", "discontinuationCard");
        }
    }
}

} // namespace qf
