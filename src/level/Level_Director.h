#pragma once
// The level controller: reads the level the player picked, builds its board, and runs the level.
// One per play scene, reached through the static `thisScriptAccess` (also `creater`) once created.
// The level events are static handler lists without arguments, raised at the moments of the game
// situation machine; raising one with no handler does nothing. Cells, pieces and layers it builds
// belong to the board node `playArea`; the lookups hand out pointers valid for the current step.

#include "level/BoardGrid.h"
#include "level/BoosterWallet.h"
#include "level/Drums.h"
#include "level/LineScan.h"
#include "pieces/CombineManager.h"
#include "pieces/CountedCollection.h"
#include "pieces/DetectIndividual.h"
#include "pieces/PieceBoard.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "rules/GameSituationManager.h"
#include "rules/RaiseBoostType.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

struct LevelReadResult;

class SceneObject;

class Level_Director final : public PieceBoard {
public:
    static Ref<Level_Director> thisScriptAccess;
    static Ref<Level_Director> creater;

    static Event<> OnMapSituation;
    static Event<> OnInsertInGame;
    static Event<> OnLevelPacked;
    static Event<> OnGameStartMenu;
    static Event<> OnFinishedMenu;
    static Event<> OnGamePlay;
    static Event<> OnVictory;
    static Event<> OnLosing;
    // Installs on a controller, as it is created and after its own hooks, the hooks of the parts of
    // the game built on the level (the hint engine, the ad schedule). The game's set-up
    // (RegisterGameBehaviours) sets it, so that the level never names those parts.
    static std::function<void(Level_Director&)> installGameHooks;

    // The saved key of the level the player opened.
    static constexpr const char* kOpenLevelKey = "QuillfenOpenLevel";
    // Rounds of recolouring before board preparation gives up on chance and redraws the board.
    static constexpr int kRecolourRounds = 64;

    // Board geometry and scene data.
    static constexpr float drumWidth = 0.82f;
    static constexpr float drumHeight = 0.82f;
    Vec2 firstDrumPlace;
    std::vector<Ref<Drums>> drumsArray;
    std::string drumTemplate = "templates/Drum";
    std::string drumSprite1 = "cell_dark";
    std::string dividingLine1 = "outline_edge";
    std::string dividingLine2 = "outline_corner_inner";
    std::string dividingLine3 = "outline_corner_outer";
    std::string chunkTemplate = "templates/Chunk";
    std::string chunkPair = "blocker_chunk_pair";
    std::string wireTemplate = "templates/WireChunk";
    std::string stiffTemplate = "templates/StiffChunk";
    std::string unbreakableTemplate = "templates/UnbreakableChunk";
    std::string prosperousTemplate = "templates/ProsperousChunk";
    std::string candyDuplicate = "templates/VegItem";

    // Play state used by the board and the matcher (with PieceBoard's).
    bool onlyCrumble = false;
    CountedCollection drumCounted;
    // The line search and its working copies of the board (LineScan.cpp).
    LineScan lineScan;
    std::vector<std::vector<Ref<VegetablesCandyItems>>> latestCollaborate;
    std::unique_ptr<CombineManager> collaborateDirector;

    // Clearing and the turn cycle.
    static constexpr int kExplosionPoolSize = 20;
    static constexpr const char* kExplosionTemplate = "Candy_Prefabs/Quillfen_Effects/Quillfen_ItemExpl";
    std::vector<Ref<SceneObject>> candyExplosionPool;
    std::string strippedReaction = "Candy_Prefabs/Quillfen_Effects/Candy_Stripe";
    // The colour bomb's flash where it fires, and the soft sweep drawn in place of the stripe beam and
    // of that flash while the player asks for reduced motion.
    std::string colourBombReaction = "Candy_Prefabs/Quillfen_Effects/Candy_ColourBombFlash";
    std::string softSweepReaction = "Candy_Prefabs/Quillfen_Effects/Candy_SoftSweep";
    std::vector<Ref<VegetablesCandyItems>> PerticularCandyBreakDownWithMine;
    std::vector<Ref<VegetablesCandyItems>> breakDownInAnyCase;
    std::vector<std::vector<Ref<VegetablesCandyItems>>> collaborateCandy;
    // Paths of the praise words below this object; one is shown after a long cascade.
    std::vector<std::string> specialWords;
    float specialWordSeconds = 1.5f;
    bool prosperousChunkBreakable = false;
    // Whether a spreading blocker was laid on the board since its cells were made. A board without
    // one can never grow one, so the turn's growth step need not walk it.
    bool prosperousLaid = false;

    GameSituationManager GameSituationUpdate() const { return gameSituation; }
    // Stores the state, tells the ad scheduler, then performs the state's entry effects (setting the
    // current state again repeats them).
    void GameSituationUpdate(GameSituationManager state);

    // The game situation machine: limits, results and the views.
    int moreBreakedMove = 5;
    int moreBreakedSecond = 30;
    int crashedFetch = 0;
    // 1 while a touch is down on the board.
    int swipeCounter = 0;
    std::vector<Ref<SceneObject>> InTaskRaiseBoosts;
    Ref<SceneObject> Level;
    Ref<SceneObject> LevelsMap;
    Ref<SceneObject> chunksObject;
    Ref<SceneObject> ingrediantObject;
    Ref<SceneObject> aimOnResultObject;
    // Camera sizes of the two views, and the screen shapes that get a larger level view.
    float mapViewSize = 5.3f;
    float levelViewSize = 6.5f;
    static constexpr const char* kOpenLevelTestKey = "OpenLevelTest";

    // Level preparation on entering arrange; false when the level text could not be read (the
    // level start is then abandoned where it failed).
    bool ReadyForGame();
    // Switches to the map view (true) or the level view (false); the old board is destroyed.
    void MapAuthorize(bool authorize);
    void CheckVictoryAndLose();
    // The one-second tick of time-limited levels; starting it stops any tick still running.
    void StartCheckTime();
    Routine CheckTime();
    void GameStartPlayMenuFuncion();
    // The developer keys and the back key of the every-frame input step.
    void DeveloperInputStep();
    // Every target of the level is done.
    bool AllTargetsDone() const;
    // Opens the popup `name` under the canvas `canvas` (shows its object); false, with one log line,
    // when it is missing. The static form serves the popups themselves.
    bool ShowPopup(const char* canvas, const char* name) { return ShowPopupIn(GetWorld(), canvas, name); }
    static bool ShowPopupIn(World& world, std::string_view canvas, std::string_view name);
    // Whether any popup under the canvas `canvas` is shown.
    bool AnyPopupOpen(const char* canvas) const;

    // Reads the open level from the store (0 or nothing: level 1) and loads it. False when the level
    // text is missing or malformed, or is read but cannot be played (a keyword line missing, a
    // colour count outside 3 to the art's colours): the level start is then abandoned, with one log
    // line saying why.
    bool PackLevel();
    bool PackDataFromLocal(int currentLevel);
    bool InProcessDataFromString(std::string_view mapText);

    // The cells as a grid, for the current step (BoardGrid.h), and the lookups on it.
    BoardGrid Grid() const { return BoardGrid(drumsArray, mostColumns, mostRows); }
    // Outside the grid: clamped to the nearest edge cell with `safe`, else nullptr.
    Drums* ObtainDrum(int col, int row, bool safe) const override {
        return Grid().ObtainDrum(col, row, safe);
    }
    // The cell at a place known to be on the grid: ObtainDrum without the edge checks.
    Drums* DrumOnGrid(int col, int row) const override { return Grid().DrumOnGrid(col, row); }
    void ReadCells(std::vector<PieceCell*>& cells, std::size_t count) const override;
    // Every cell, row by row from the top; `visit` must not rebuild the board.
    template <class Visit>
    void ForEachDrum(Visit visit) const {
        Grid().ForEachDrum(visit);
    }
    // Every cell, columns left to right and each column from the bottom row up: the order the turn
    // moves pieces in. `visit` must not rebuild the board.
    template <class Visit>
    void ForEachDrumBottomUp(Visit visit) const {
        Grid().ForEachDrumBottomUp(visit);
    }
    std::size_t GridSize() const { return Grid().GridSize(); }
    std::vector<VegetablesCandyItems*> ObtainRow(int row) const;
    std::vector<VegetablesCandyItems*> obtainColumn(int col) const;
    std::vector<Drums*> ObtainRowDrumChunks(int row) const;
    std::vector<Drums*> ObtainColumnDrumesChunks(int col) const;
    std::vector<Drums*> ObtainBottomRow() const;
    // ObtainBottomRow's cells in its order (each column's lowest cell that is not a hole), without
    // building the list.
    template <class Visit>
    void ForEachBottomDrum(Visit visit) const {
        for (int col = 0; col < mostColumns; ++col) {
            for (int row = mostRows - 1; row >= 0; --row) {
                if (Drums* cell = DrumOnGrid(col, row); cell != nullptr && !cell->IsNone()) {
                    visit(*cell);
                    break;
                }
            }
        }
    }
    std::vector<VegetablesCandyItems*> ObtainCandies() const;

    // The board side of the level preparation: clears the old board, puts the board node at the
    // origin and takes that as the place of cell (0, 0).
    void PrepareBoard();
    // Builds the read level: cells, outline, first fill; then shows the board node.
    void LevelInstantiate();
    void CreateLevel();
    void ProduceDrum(int col, int row, bool chessColor);
    void ProduceChunks(int col, int row, SceneObject& cell, DrumTypeOrder type);
    void AnimationArea(Vec2 position);
    // Fits the board node's mask to the cells, so pieces show only inside the board: new pieces
    // drop in from above its top edge without being seen there.
    void FitPiecesMask();
    void CreateOutLine();
    void PlanBorderLine(int column, int row, float zRotation);
    SceneObject* ProduceOutLine(Drums& square);
    void ReCreateLevel();
    void GenerateNewCandies(bool drop);
    Routine ReGenerateCompares(bool onlyDrop);

    // Every line of at least `matches` pieces on the board, one list per line (also kept in
    // `latestCollaborate`).
    const std::vector<std::vector<Ref<VegetablesCandyItems>>>& ObtainCompare(DetectIndividual separating,
                                                                             int matches);
    // Whether ObtainCompare(NONE, matches) would find a line, for `matches` of two or more, without
    // listing or counting anything: there is one exactly when some row or column holds a straight
    // run of `matches` pieces that runs count. Like the scan, it empties `drumCounted` first.
    bool HasCompare(int matches);
    // What the end of a turn's pass asks of the board once its pieces rest (LineScan::PassEnd).
    using PassEnd = LineScan::PassEnd;
    PassEnd ReadPassEnd(int matches);
    // What the line scan reads of this board.
    LineScan::Board ScanBoard() const { return {Grid(), GetHandle(), onlyCrumble}; }

    // Targets, score, stars and the victory bonus (LevelTargets.cpp, LevelScore.cpp,
    // PreVictoryAnimation.cpp).
    static int resultScore;
    static constexpr const char* kCompleteLabel = "Game_Canvas/CompleteLabel";
    static constexpr const char* kPreCompleteBanner = "Game_Canvas/PreCompleteBanner";
    static constexpr const char* kScoreParent = "Quillfen_Score";
    int levelStars = 0;
    bool displayNotifyResult = true;
    std::string notifyResult = "templates/NotifyResult";
    // Where floating numbers go (the score bar), found once.
    Ref<SceneObject> scoreParent;
    std::vector<Color> resultsOutLineColour;
    Ref<SceneObject> levelStar1Animation;
    Ref<SceneObject> levelStar2Animation;
    Ref<SceneObject> levelStar3Animation;
    int aimChunks = 0;
    // The level screen's target descriptions, by target kind: score ("%n" stands for the first
    // star's score), chunks, ingredients, vegetables.
    std::vector<std::string> aimMessages;
    std::string ingredientExitTemplate = "Candy_Prefabs/Quillfen_arrow_ingredients";

    int AimChunks() const { return aimChunks; }
    void AimChunks(int count) { aimChunks = count; }
    // Offers a cleared piece or chunk layer to every unfinished target, in order.
    void ScanReceivedAim(SceneObject& item);
    // Puts every ingredient standing on the lowest non-hole cell of its column into
    // `breakDownInAnyCase` (once).
    void ScanIngrediants();
    // How many active pictures in the scene show `spritename`.
    int ObtainIngrCount(std::string_view spritename) const;
    // Hangs the ingredient exit marker under a bottom-row cell of an ingredient level.
    void AttachIngredientExit(Drums& cell);
    // One scoring event: adds `value`, updates the score target and the stars, floats the number.
    void ResultPopup(int value, Vec3 position, int color);
    void ScanStars();
    // Zero score and stars and hide the star indicators, as every level start does.
    void ResetScoreAndStars();
    // The bonus phase of VictoryAnimation; it ends by entering Victory.
    Routine PreVictoryAnimation();
    // Keeps the level's best stars and best score (entering Victory).
    void StoreLevelResult();
    static std::string ScoreKey(int level);
    void ApplyScoreSettings(const Settings& settings);

    // The turn cycle and its piece queries (TurnCycle.cpp).
    Routine DropDown();
    Routine ScanCompareLate();
    void ObserveCompare() override;
    bool IsAllBreakDownCompleted() const;
    bool IsAllCandiesDropDown() const;
    // Whether some cell a piece may enter is empty: the only kind of cell a piece can slide into.
    bool AnyOpenCell() const;
    void ScanCandiesPosition();
    // The straight falls of a pass: sweeps of one fall step for every cell's piece (columns left to
    // right, rows from the bottom up) until a sweep moves nothing.
    void FallStraight();
    // Up to `count` distinct plain, unchanging pieces not being cleared, drawn at random.
    std::vector<VegetablesCandyItems*> ObtainRandomCandy(int count) override;
    std::vector<VegetablesCandyItems*> ObtainMoreCandies() const;
    // The praise word shown by the last long cascade (empty when none was).
    Ref<SceneObject> shownSpecialWord;

    // Firing special pieces from the board (SpecialFiring.cpp).
    void BreakDownHorizontal(VegetablesCandyItems& item) override;
    void BreakDownVertical(VegetablesCandyItems& item) override;
    void ScanBundleBreakDown();
    // The 3x3 square around a cell, clamped to the board (edge pieces come twice; empty cells as null).
    std::vector<VegetablesCandyItems*> ObtainCandyAround(const Drums& drum) const;
    std::vector<VegetablesCandyItems*> ObtainCandyAround(const PieceCell& drum) const override {
        return ObtainCandyAround(static_cast<const Drums&>(drum));
    }
    void StrippdDisplay(SceneObject& obj, bool horrizontal);
    void ColourBombDisplay(SceneObject& bomb) override;
    // The shake itself is in ScreenShake.cpp.
    void ShakeScreen(float amplitude) override;
    bool ReducedMotion() const override;
    // A free explosion effect, shown and hidden again after 1 second; nullptr when all are in use.
    SceneObject* obtainExplFromPool() override;
    Routine HideLate(Ref<SceneObject> effect);
    Routine ShakeScreenCor(float amplitude);

    // The press and release part of the every-frame input step (BoardInput.cpp).
    void BoardInputStep();

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    // Special combinations of a swap (ColourBombSweep.cpp, pieces/SpecialCombinations.cpp).
    // Turns every piece of colour `p` into the kind `nextType` (a stripe request draws each piece's
    // orientation) and fires it.
    void StowTypeByColour(int p, VegetablesItem nextType) override;
    // The two-colour-bomb sweep from column `col`: rightwards and leftwards, 0.3 seconds per column;
    // the longer side starts the turn cycle once it is done.
    void BreakDownComboBomb(int col) override;
    Routine BreakDownComboBombCor(int col);
    Routine BreakDownComboBombCorBack(int col);
    // Clears every piece of column `col`, colour bombs and ingredients included.
    void SweepColumn(int col);

    // The no-move reshuffle (NoMoveReshuffle.cpp): the hint engine reports a board without moves.
    // Starts the regeneration through `hooks.notCompareCandy`.
    void NotCompare();
    // Banner and sound, then the plain pieces fade and the board is filled anew; nothing outside play.
    Routine NotCompareCandy();
    // Removes every plain piece (specials and ingredients stay): a fade-out with `withoutEffects`,
    // else a clearing that shows no score.
    void CandyBreakDown(bool withoutEffects);
    static constexpr const char* kNoMoreMatchesBanner = "NoMoreMatches";

    // Blockers: the score of one broken layer of each kind, and the growth of the spreading block at
    // the end of a turn (Blockers.cpp).
    int chunkResult = 100;
    int wireChunkResult = 100;
    int stiffBlockResult = 100;
    int prosperousChunkResult = 100;
    // The first spreading block (columns left to right, rows bottom up) with a plain neighbour holding
    // a plain piece takes that neighbour over; at most one cell per call.
    void GrowProsperous();

    // Boosters in play (Boosters.cpp). The active in-play booster's kind (None when none is), the
    // start-screen amounts placed when the board is ready, and the wallet a used-up booster is taken
    // from. The in-level buttons lock and unlock through `sealBoosterButtons` once they fill it in.
    RaiseBoostType activatedRaiseBoost = RaiseBoostType::None;
    int raiseBundlePackages = 0;
    int raiseColourFullBomb = 0;
    int raiseStripped = 0;
    std::unique_ptr<BoosterWallet> boosterWallet;
    std::function<void(bool sealed, RaiseBoostType active)> sealBoosterButtons;
    bool boostersSealed = false;
    static constexpr const char* kBombEffectTemplate = "Candy_Prefabs/Quillfen_Effects/CandyDestroy_bomb";
    static constexpr const char* kRandomColorEffectTemplate =
        "Candy_Prefabs/Quillfen_Effects/CandyColor_random_color_item";
    static constexpr int kBoosterEffectSortingOrder = 4;
    RaiseBoostType ActivatedRaiseBooster() const { return activatedRaiseBoost; }
    // Activates `value`, or with None ends the active booster (taking its unit when in play).
    void ActivatedRaiseBooster(RaiseBoostType value);
    void SealedBoost();
    void UnsealedBoosts();
    void SetPreBoosts_LD();
    // A waiting Bomb or Random_Color booster acts on the pressed piece; false leaves the press alone.
    bool BoosterTakesPress(VegetablesCandyItems& piece);

private:
    void EnterSituation(GameSituationManager state);
    void RedrawLines();
    void CreateExplosionPool();
    // A striped piece or package in a wire cell fires where it stands and costs a move.
    void FireCaged(VegetablesCandyItems& piece);
    void ShowSpecialWord();
    Routine HideSpecialWord(Ref<SceneObject> word);
    // After a successful read: false, with its log line, when the level cannot be played.
    bool RefuseUnplayable(const LevelReadResult& result);
    std::string levelResource = "Levels/1";
    // The straight falls of one pass (FallStraight), kept so that a pass allocates nothing.
    struct FallStep {
        Drums* from;
        Drums* to;
    };
    std::vector<FallStep> fallSteps;
};

void RegisterLevelBehaviours();

} // namespace qf
