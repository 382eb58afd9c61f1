// Clearing a piece: its destroy animation and effects, score, targets, the blocker of its cell,
// firing its special kind, leaving an earned special in its cell, and the quiet removal.

#include "pieces/PieceBoard.h"
#include "pieces/PieceCell.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <string_view>

namespace qf {

namespace {

constexpr std::string_view kDestroyTrigger = "Candy_Animation_destroy";
constexpr std::string_view kAppearTrigger = "Candy_Animation_appear";
constexpr std::string_view kDisappearTrigger = "Candy_Animation_disAppear";
constexpr std::string_view kStopTrigger = "Candy_Animation_stop";
constexpr const char* kTokenFlight = "5secfly_Game";
constexpr int kTokenSeconds = 5;

// No board counts as presentation on, so a caller that goes on to use the board has to test it for
// null as well.
bool Presentation(const PieceBoard* director) {
    return director == nullptr || director->presentationRoutines;
}

// A copy of an effect template at the piece, removed after a second.
SceneObject* EffectAt(World& world, const char* templatePath, const SceneObject& piece,
                      float seconds = 1.0f) {
    SceneObject* effect = world.Instantiate(templatePath, nullptr);
    if (effect != nullptr) {
        effect->SetWorldPosition(piece.WorldPosition());
        world.Destroy(effect, seconds);
    }
    return effect;
}

// The sparkle of a piece a colour bomb or a sweep clears; with reduced motion it plays at twice the
// speed and goes as soon as it has faded.
void SparkleAt(World& world, const PieceBoard* director, const SceneObject& piece) {
    const bool brief = director != nullptr && director->ReducedMotion();
    SceneObject* sparkle = EffectAt(world, PieceBoard::kReplaceTemplate, piece, brief ? 0.3f : 1.0f);
    if (Animator* animator = sparkle != nullptr && brief ? sparkle->GetComponent<Animator>() : nullptr) {
        animator->speed = 2.0f;
    }
}

// A plain piece being cleared waits for its destroy animation to end, and a special one goes at
// once; the test is a fixed tick's step, so the wait costs no resume a tick.
bool DestroyStillPlaying(const VegetablesCandyItems& piece) {
    return piece.atAMomentType == VegetablesItem::NONE && !piece.animationCompleted;
}

} // namespace

// Shrinks the touch area to nothing instead of removing it: the piece goes on animating on its way
// out, but a press finds no area to hit.
void VegetablesCandyItems::StopTouches() {
    if (auto* area = Object().GetComponent<TouchArea>()) {
        area->size = {0.0f, 0.0f};
        area->radius = 0.0f;
    }
}

// The entry to clearing. `breakable` means that clearing has already begun, so a piece reached
// twice, say by two crossing stripes, is scored and fired once. The piece gives up its cell here,
// before its animation, so the cell counts as empty from now on; `drum` stays set because
// BreakDownCorner still needs the place for the blocker and an earned special.
void VegetablesCandyItems::BreakDownVegetables(bool showScore, const std::string& animationName,
                                               bool explosionReaction) {
    if (breakable || Object().IsDestroyed()) {
        return;
    }
    StopIdelAnimation();
    breakable = true;
    // The cell is emptied only while it still holds this piece; otherwise a successor that has
    // already moved in would be lost from the board.
    if (PieceCell* cell = drum.Get(); cell != nullptr && cell->candyVegItem == this) {
        cell->candyVegItem.Reset();
    }
    StopTouches();
    StartRoutine(BreakDownCorner(showScore, animationName, explosionReaction), "BreakDownCorner");
}

// Runs in a fixed order: animation and effects, time token, score and targets, the wait for a
// plain piece's animation, the cell's blocker, firing by kind, the earned special, removal. Refs
// are tested again after each wait, since the board or the cell may be gone by then.
Routine VegetablesCandyItems::BreakDownCorner(bool showScore, std::string animationName,
                                              bool explosionReaction) {
    (void)animationName;
    World& world = GetWorld();
    Ref<PieceBoard> director = PieceBoard::currentBoard;
    switch (atAMomentType) {
    case VegetablesItem::NONE:
        PlayBreakDownAnimation(kDestroyTrigger);
        if (Presentation(director.Get()) && director) {
            if (SceneObject* effect = director->obtainExplFromPool()) {
                effect->localScale = {0.5f, 0.5f, 1.0f};
                effect->SetWorldPosition(Object().WorldPosition());
                if (auto* effectAnimator = effect->GetComponent<Animator>()) {
                    effectAnimator->SetInteger("color", COLOR);
                }
                PlayRandomCue("breakDown");
            }
            // Set by BreakDownColour for its victims; a package passes false, so its neighbours
            // get the pooled explosion without the sparkle.
            if (explosionReaction) {
                SparkleAt(world, director.Get(), Object());
            }
        }
        break;
    case VegetablesItem::VERTICAL_STRIPPED:
    case VegetablesItem::HORIZONTAL_STRIPPED:
        PlayBreakDownAnimation(kDestroyTrigger);
        break;
    case VegetablesItem::PACKAGE:
        PlayBreakDownAnimation(kDestroyTrigger);
        // This pause stands outside the presentation test, so a package takes the same time on a
        // board that shows no effects.
        co_await WaitSeconds(0.1);
        if (Presentation(director.Get())) {
            if (director) {
                director->ShakeScreen(PieceBoard::kPackageShake);
            }
            if (SceneObject* firework = EffectAt(world, PieceBoard::kFireworkTemplate, Object())) {
                auto* sprite = firework->GetComponentInChildren<Sprite>();
                if (sprite != nullptr && director && COLOR >= 0 &&
                    static_cast<std::size_t>(COLOR) < director->resultesColour.size()) {
                    sprite->color = director->resultesColour[static_cast<std::size_t>(COLOR)];
                }
            }
        }
        break;
    default:
        break;
    }

    // Only a level played against the clock hands out time tokens: other pieces need no look for one.
    if (SceneObject* token = director && director->moveLimitationType == MoveAndTimeLimit::TIME
                                 ? Object().Find(kTimeTokenName)
                                 : nullptr;
        token != nullptr) {
        // The token is a child of the piece and would be destroyed with it; under the play area it
        // can outlast the piece for its one-second flight.
        token->SetParent(director->playArea.Get(), true);
        if (auto* flight = token->GetComponent<Animator>();
            flight != nullptr && flight->HasState(kTokenFlight)) {
            flight->Play(kTokenFlight);
        }
        world.Destroy(token, 1.0f);
        // Seconds are credited only during play: 12 left become 17. A token cleared in another
        // situation is still removed but adds nothing.
        if (director->gameSituation == GameSituationManager::play) {
            director->moveLimitation += kTokenSeconds;
        }
    }

    if (showScore && director && director->hooks.resultPopup) {
        director->hooks.resultPopup(director->candyResult, Object().WorldPosition(), COLOR);
    }
    // Targets are told before firing, while the piece still has the kind it was cleared with;
    // BreakDownPackage later turns a package into a plain piece.
    if (director && director->hooks.scanReceivedAim) {
        director->hooks.scanReceivedAim(*this);
    }
    // Ends once SetAnimationBreakDownCompleted has set the flag. Anything that cuts a plain
    // piece's destroy animation short would leave it waiting here, never breaking its blocker and
    // never being removed.
    while (DestroyStillPlaying(*this)) {
        co_await FixedTicksWhile<&DestroyStillPlaying>(*this);
    }
    // The wait can span many ticks, so the board that runs now is looked up instead of the one
    // found at the start.
    director = PieceBoard::currentBoard;
    PieceCell* cell = drum.Get();
    if (cell != nullptr && director && director->hooks.breakDownChunk) {
        director->hooks.breakDownChunk(*cell);
    }

    switch (atAMomentType) {
    case VegetablesItem::VERTICAL_STRIPPED:
        BreakDownVertical();
        break;
    case VegetablesItem::HORIZONTAL_STRIPPED:
        BreakDownHoriZontal();
        break;
    case VegetablesItem::PACKAGE:
        BreakDownPackage();
        break;
    // Outside the victory sequence a cleared bomb fires nothing here and simply goes. Within it,
    // one random piece supplies the colour; if none can be drawn, the bomb goes without effect.
    case VegetablesItem::BOMB:
        if (director && director->gameSituation == GameSituationManager::VictoryAnimation &&
            director->hooks.scanChocoBomb) {
            std::vector<VegetablesCandyItems*> picked = director->ObtainRandomCandy(1);
            if (!picked.empty()) {
                director->hooks.scanChocoBomb(*this, *picked.front());
            }
        }
        break;
    default:
        break;
    }

    cell = drum.Get();
    // `nextType` on the cleared piece names the special it leaves behind. The cell was given up
    // when clearing began, so a new piece can be made in it; a cell that yields none is not
    // counted in `specialsMade`.
    if (nextType != VegetablesItem::NONE && cell != nullptr) {
        if (VegetablesCandyItems* earned = cell->GetCandyVegItem(true)) {
            if (PieceBoard* board = PieceBoard::currentBoard.Get()) {
                ++board->playStats.specialsMade;
            }
            earned->nextType = nextType;
            // The colour has to be set before ChangeType: stripes and packages pick their picture
            // by COLOR, and a bomb replaces COLOR with its own value.
            earned->SetColour(COLOR);
            earned->ChangeType();
        }
    }
    // Removal comes last because this routine belongs to the object being destroyed.
    world.Destroy(&Object());
}

void VegetablesCandyItems::ChangeType() {
    // One change at a time: the running one applies the latest `nextType` once the piece is shown.
    if (IsRoutineRunning("ChangeTypeCor")) {
        return;
    }
    StartRoutine(ChangeTypeCor(), "ChangeTypeCor");
}

// Starts the appear animation at once but holds back the picture and the kind until the piece is
// shown. `nextType` is read again after the wait, so a later request wins, and one withdrawn to
// NONE changes nothing.
Routine VegetablesCandyItems::ChangeTypeCor() {
    switch (nextType) {
    case VegetablesItem::VERTICAL_STRIPPED:
    case VegetablesItem::HORIZONTAL_STRIPPED:
        PlayBreakDownAnimation(kAppearTrigger);
        PlayCue("showStrippedColourBomb");
        break;
    case VegetablesItem::PACKAGE:
        PlayBreakDownAnimation(kAppearTrigger);
        PlayCue("showPackage");
        break;
    case VegetablesItem::BOMB:
        PlayBreakDownAnimation(kAppearTrigger);
        PlayCue("showStrippedColourBomb");
        COLOR = kBombColour;
        break;
    default:
        break;
    }
    while (!showed) {
        co_await NextFixedTick();
    }
    if (nextType == VegetablesItem::NONE) {
        co_return;
    }
    ShowKindPicture(nextType);
    atAMomentType = nextType;
    DebugType(nextType);
    nextType = VegetablesItem::NONE;
}

// A colour outside the picture list leaves the present picture in place: with six entries, COLOR 0
// to 5 are drawn and 6 is ignored. A bomb uses its first picture whatever its COLOR.
void VegetablesCandyItems::ShowKindPicture(VegetablesItem kind) {
    bool colourOk = COLOR >= 0 && static_cast<std::size_t>(COLOR) < strippedVegItems.size();
    switch (kind) {
    case VegetablesItem::VERTICAL_STRIPPED:
        if (colourOk) {
            Show(strippedVegItems[static_cast<std::size_t>(COLOR)].vertical);
        }
        break;
    case VegetablesItem::HORIZONTAL_STRIPPED:
        if (colourOk) {
            Show(strippedVegItems[static_cast<std::size_t>(COLOR)].horizontal);
        }
        break;
    case VegetablesItem::PACKAGE:
        if (COLOR >= 0 && static_cast<std::size_t>(COLOR) < packageVegItems.size()) {
            Show(packageVegItems[static_cast<std::size_t>(COLOR)]);
        }
        break;
    case VegetablesItem::BOMB:
        if (!bombVegetables.empty()) {
            Show(bombVegetables[0]);
        }
        break;
    default:
        break;
    }
}

void VegetablesCandyItems::BreakDownHoriZontal() {
    if (PieceBoard* director = PieceBoard::currentBoard.Get()) {
        director->BreakDownHorizontal(*this);
    }
}

void VegetablesCandyItems::BreakDownVertical() {
    if (PieceBoard* director = PieceBoard::currentBoard.Get()) {
        director->BreakDownVertical(*this);
    }
}

// Clears the 3x3 square around the cell, then the package itself as a plain piece. When
// BreakDownCorner calls this, the package is already being cleared, so the last call returns at
// its guard; a package fired directly starts its clearing there.
void VegetablesCandyItems::BreakDownPackage() {
    PieceBoard* director = PieceBoard::currentBoard.Get();
    const PieceCell* cell = drum.Get();
    PlayCue("breakDownPackage");
    if (director != nullptr && cell != nullptr) {
        // Refs, because clearing one piece may remove others in the list, which then read as null.
        // A piece listed twice at the board's edge is stopped by the guard the second time.
        std::vector<Ref<VegetablesCandyItems>> square;
        for (VegetablesCandyItems* piece : director->ObtainCandyAround(*cell)) {
            square.emplace_back(piece);
        }
        for (auto& ref : square) {
            VegetablesCandyItems* piece = ref.Get();
            if (piece != nullptr && piece->atAMomentType != VegetablesItem::BOMB &&
                piece->atAMomentType != VegetablesItem::INGREDIENT) {
                piece->BreakDownVegetables(true, "", false);
            }
        }
    }
    PlayCue("blast");
    // The kind and its mirror change together, or the every-frame kind check would turn the fired
    // package back into one, and it would fire a second time.
    atAMomentType = VegetablesItem::NONE;
    DebugType(VegetablesItem::NONE);
    BreakDownVegetables(true, "", false);
}

// Collects all pieces of the colour before clearing the first, so the search is not disturbed by
// what clearing changes in the scene. Pieces already on their way out may be collected too, but
// are not cleared again.
void VegetablesCandyItems::BreakDownColour(int p) {
    PlayCue("blastColourBomb");
    std::vector<Ref<VegetablesCandyItems>> pieces;
    for (SceneObject* object : GetWorld().FindAllWithTag(kGroupTag)) {
        if (auto* piece = object->GetComponent<VegetablesCandyItems>();
            piece != nullptr && piece->COLOR == p) {
            pieces.emplace_back(piece);
        }
    }
    for (auto& ref : pieces) {
        if (VegetablesCandyItems* piece = ref.Get()) {
            piece->BreakDownVegetables(true, "", true);
        }
    }
}

void VegetablesCandyItems::PlayBreakDownAnimation(std::string_view animationName) {
    if (Animator* controller = animator.Get()) {
        if (animationName == kDestroyTrigger || animationName == kDisappearTrigger) {
            // A landing bump asked for in the same frame must not follow the way out.
            controller->ResetTrigger(kStopTrigger);
        }
        controller->SetTrigger(animationName);
    }
}

// Releases the wait in BreakDownCorner and tells the board, through `candyHide`, that a piece has
// finished its animation.
void VegetablesCandyItems::SetAnimationBreakDownCompleted() {
    animationCompleted = true;
    if (PieceBoard* director = PieceBoard::currentBoard.Get()) {
        director->candyHide = true;
    }
}

// Removal without score, targets, blocker or firing. A repeated call stops the running routine
// first, so the one-second wait starts over and only one routine destroys the piece.
void VegetablesCandyItems::SmoothBreakDown() {
    StopRoutine("SmoothBreakDownCorner");
    StartRoutine(SmoothBreakDownCorner(), "SmoothBreakDownCorner");
}

Routine VegetablesCandyItems::SmoothBreakDownCorner() {
    if (PieceCell* cell = drum.Get(); cell != nullptr && cell->candyVegItem == this) {
        cell->candyVegItem.Reset();
    }
    StopTouches();
    PlayBreakDownAnimation(kDisappearTrigger);
    // A fixed wait that does not look at `animationCompleted`, so the piece goes even if its
    // animation never reports an end.
    co_await WaitSeconds(1.0);
    GetWorld().Destroy(&Object());
}

} // namespace qf
