/*
 * Runs the swap lesson on level 1: after the board is packed it waits for a new hint search, then
 * raises the suggested move's pieces and cells above a dimmed overlay until play begins. items
 * holds the pieces of the move, and lowered remembers the draw orders they had before.
 * ChangeLayerDigit both raises and restores, so each raise has to be followed by a call with 0.
 * Once play has started on level 1, showed_GTMC keeps this object from giving the lesson again.
 */
#include "tutorials/LessonTutorialDirector.h"

#include "hints/AutomaticTechnology.h"
#include "level/Drums.h"
#include "level/Level_Director.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

Ref<LessonTutorialDirector> LessonTutorialDirector::tutorialInstance;

namespace {

constexpr const char* kWaitName = "StandByCandyCombine";
constexpr const char* kCellPicture = "Picture";
constexpr const char* kDim = "Dim";

bool OnFirstLevel() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    return director != nullptr && director->aliveLevel == 1;
}

} // namespace

void LessonTutorialDirector::ApplySettings(const Settings& settings) {
    settings.ReadObject("animationLesson", animationLesson);
}

void LessonTutorialDirector::OnCreated() {
    tutorialInstance = this;
}

void LessonTutorialDirector::OnDestroyed() {
    // Another instance may have taken the static slot since, so only a reference to this one is
    // cleared.
    if (tutorialInstance == this) {
        tutorialInstance.Reset();
    }
}

void LessonTutorialDirector::OnEnabled() {
    levelPacked = EventSubscription<>(Level_Director::OnLevelPacked, [this] { ScanNewAim(); });
    gamePlay = EventSubscription<>(Level_Director::OnGamePlay, [this] { DisableAnimationLesson(); });
}

// The callbacks capture this, so they are dropped while the component is disabled and made anew by
// OnEnabled.
void LessonTutorialDirector::OnDisabled() {
    levelPacked.Reset();
    gamePlay.Reset();
}

void LessonTutorialDirector::ScanNewAim() {
    if (!OnFirstLevel() || showed_GTMC) {
        return;
    }
    // A board is packed more than once per level start; one wait serves them all.
    StopRoutine(kWaitName);
    const AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get();
    // Passes the search count as it stands at packing. If it is 4, the wait goes on while the
    // count reads 4 and ends as soon as it differs.
    StartRoutine(StandByCandyCombine(hints != nullptr ? hints->searchPasses : 0), kWaitName);
}

Routine LessonTutorialDirector::StandByCandyCombine(int passesBefore) {
    // The move must come from a pass over this board, not from the list an earlier board left.
    while (true) {
        // Looked up again every frame, because the hint object may go away during the wait.
        const AutomaticTechnology* hints = AutomaticTechnology::THISAI.Get();
        if (hints == nullptr) {
            co_return;
        }
        if (hints->searchPasses != passesBefore) {
            break;
        }
        co_await EndOfFrame();
    }
    // Puts back the orders of any pieces still raised before items is replaced by the new move.
    ChangeLayerDigit(0);
    items = AutomaticTechnology::THISAI->nextMoveVegItem;
    // The level and the flag are tested again because frames have passed since ScanNewAim. An
    // empty move list shows no lesson.
    if (!items.empty() && OnFirstLevel() && !showed_GTMC) {
        ShowStarsAnimationLesson();
    }
}

void LessonTutorialDirector::ShowStarsAnimationLesson() {
    if (SceneObject* overlay = animationLesson.Get()) {
        FitDimToBoard();
        overlay->SetActive(true);
    }
    ChangeLayerDigit(kRaisedDigit);
}

// Centres the dim on the board's mask and gives it the same size: corners (-3, -4) and (3, 2) lead
// to centre (0, -1) and size 6 by 6. If any part is missing, the dim keeps its present place and
// size.
void LessonTutorialDirector::FitDimToBoard() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    SceneObject* overlay = animationLesson.Get();
    if (director == nullptr || overlay == nullptr || !director->playArea) {
        return;
    }
    const RectMask* mask = director->playArea->GetComponent<RectMask>();
    SceneObject* dim = overlay->Find(kDim);
    Sprite* picture = dim != nullptr ? dim->GetComponent<Sprite>() : nullptr;
    if (mask == nullptr || picture == nullptr) {
        return;
    }
    Vec2 lowerLeft;
    Vec2 upperRight;
    mask->WorldBox(lowerLeft, upperRight);
    dim->SetWorldPosition({(lowerLeft.x + upperRight.x) * 0.5f, (lowerLeft.y + upperRight.y) * 0.5f, 0.0f});
    picture->size = {upperRight.x - lowerLeft.x, upperRight.y - lowerLeft.y};
}

// Here 0 is the command to restore, not a draw order. Any other digit becomes the order of the
// move's cells, with the pieces above them.
void LessonTutorialDirector::ChangeLayerDigit(int digit) {
    if (digit == 0) {
        // The board's own orders differ by picture (cells below their chunk layers): put back each.
        for (const Lowered& entry : lowered) {
            if (Sprite* cell = entry.cellPicture.Get() != nullptr ? entry.cellPicture->GetComponent<Sprite>()
                                                                  : nullptr) {
                cell->sortingOrder = entry.cellOrder;
            }
            if (Sprite* piece = entry.pieceSprite.Get() != nullptr ? entry.pieceSprite->GetComponent<Sprite>()
                                                                   : nullptr) {
                piece->sortingOrder = entry.pieceOrder;
            }
        }
        lowered.clear();
        if (!items.empty()) {
            GetWorld().RequestRedraw();
        }
        return;
    }
    for (const auto& ref : items) {
        VegetablesCandyItems* piece = ref.Get();
        if (piece == nullptr) {
            continue;
        }
        Lowered entry;
        Sprite* pieceSprite = piece->spriteDisplay.Get();
        Drums* cell = Drums::Of(piece->drum);
        SceneObject* cellObject = cell != nullptr ? cell->Object().Find(kCellPicture) : nullptr;
        Sprite* cellSprite = cellObject != nullptr ? cellObject->GetComponent<Sprite>() : nullptr;
        // A piece already recorded keeps its first entry. If its order of 3 had been raised to 12,
        // a second raise would otherwise record 12 as the order to restore.
        const bool fresh = std::none_of(lowered.begin(), lowered.end(), [&](const Lowered& known) {
            return pieceSprite != nullptr && known.pieceSprite.Get() == &pieceSprite->Object();
        });
        if (cellSprite != nullptr) {
            entry.cellPicture = cellObject;
            entry.cellOrder = cellSprite->sortingOrder;
            cellSprite->sortingOrder = digit;
        }
        if (pieceSprite != nullptr) {
            entry.pieceSprite = &pieceSprite->Object();
            entry.pieceOrder = pieceSprite->sortingOrder;
            // Two above the cell, so the piece still draws over its own cell once both are raised.
            pieceSprite->sortingOrder = digit + 2;
        }
        if (fresh) {
            lowered.push_back(entry);
        }
    }
    GetWorld().RequestRedraw();
}

void LessonTutorialDirector::DisableAnimationLesson() {
    if (showed_GTMC || !OnFirstLevel()) {
        return;
    }
    // The wait is stopped first, so a search that finishes late cannot bring the overlay up during
    // play.
    StopRoutine(kWaitName);
    ChangeLayerDigit(0);
    if (SceneObject* overlay = animationLesson.Get()) {
        overlay->SetActive(false);
    }
    // Set even when no overlay was shown: starting play on level 1 uses up the lesson.
    showed_GTMC = true;
}

// False also while a parent of the overlay is hidden, since the whole chain has to be active.
bool LessonTutorialDirector::Shown() const {
    const SceneObject* overlay = animationLesson.Get();
    return overlay != nullptr && overlay->ActiveInHierarchy();
}

} // namespace qf
