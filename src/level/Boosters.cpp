// The boosters on the board: activation with the locking of the other buttons, the extra moves or
// seconds, the start-screen special pieces, and the taps that start a booster's effect object.

#include "level/Boosters.h"

#include "level/Level_Director.h"
#include "level/RaiseBoostEbilityAnimation.h"
#include "media/AuralSound.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <vector>

namespace qf {

// Passing None ends the current booster; any other value starts one. Ending takes a unit from the
// wallet only during play, while the buttons are unlocked in any situation.
void Level_Director::ActivatedRaiseBooster(RaiseBoostType value) {
    if (value == RaiseBoostType::None) {
        // This has to come before the assignment further down, which overwrites the kind to be
        // charged. Because of the test against None, a second call with None charges nothing.
        if (activatedRaiseBoost != RaiseBoostType::None && gameSituation == GameSituationManager::play &&
            boosterWallet) {
            boosterWallet->InvestBoost(activatedRaiseBoost);
        }
        UnsealedBoosts();
    }
    activatedRaiseBoost = value;
    // Sealing comes after the assignment because SealedBoost passes `activatedRaiseBoost` on to
    // the buttons.
    if (value != RaiseBoostType::None) {
        SealedBoost();
    }
    // These two kinds need no tap on the board, so they finish within this call. The level's limit
    // type, not the booster kind, picks the amount: in a MOVES level a limit of 3 becomes 8,
    // otherwise 3 becomes 33. The nested call with None then charges the unit during play, unlocks
    // the buttons and clears the kind.
    if (value == RaiseBoostType::MoreMoves || value == RaiseBoostType::MoreTime) {
        moveLimitation += moveLimitationType == MoveAndTimeLimit::MOVES ? 5 : 30;
        ActivatedRaiseBooster(RaiseBoostType::None);
    }
}

void Level_Director::SealedBoost() {
    boostersSealed = true;
    if (sealBoosterButtons) {
        sealBoosterButtons(true, activatedRaiseBoost);
    }
}

void Level_Director::UnsealedBoosts() {
    boostersSealed = false;
    if (sealBoosterButtons) {
        // None is passed explicitly because `activatedRaiseBoost` still holds the ending kind when
        // ActivatedRaiseBooster calls this.
        sealBoosterButtons(false, RaiseBoostType::None);
    }
}

namespace {

// Uses one unit of `type` and gives up to `amount` random plain pieces a pending kind.
void PlacePreBoost(Level_Director& director, int& amount, RaiseBoostType type, VegetablesItem kind) {
    // `amount` is the director's own field, passed by reference and set to 0 once handled, so
    // placing the boosters again neither charges nor places anything.
    if (amount <= 0) {
        return;
    }
    // With no plain piece left the random pick would declare the level won at its start, and the
    // player would pay for a booster that placed nothing; the amount is dropped instead.
    bool anyPlain = false;
    for (const VegetablesCandyItems* piece : director.ObtainCandies()) {
        // Holes and empty cells give no piece.
        anyPlain = anyPlain || (piece != nullptr && piece->atAMomentType == VegetablesItem::NONE &&
                                piece->nextType == VegetablesItem::NONE && !piece->breakable);
    }
    if (!anyPlain) {
        amount = 0;
        return;
    }
    if (director.boosterWallet) {
        director.boosterWallet->InvestBoost(type);
    }
    for (VegetablesCandyItems* piece : director.ObtainRandomCandy(amount)) {
        VegetablesItem next = kind;
        // Each piece draws its own direction, so one placement can mix both; the `kind` passed in
        // is not used for stripes.
        if (type == RaiseBoostType::VegetablesStripes) {
            next = director.Rng().Range(0, 2) == 0 ? VegetablesItem::VERTICAL_STRIPPED
                                                   : VegetablesItem::HORIZONTAL_STRIPPED;
        }
        // The pending kind must be set first, since ChangeType is what applies it.
        piece->nextType = next;
        piece->ChangeType();
    }
    amount = 0;
}

} // namespace

// The kinds are placed one after another, and each call looks for a plain piece afresh. If none is
// left by then, that kind is dropped without a charge.
void Level_Director::SetPreBoosts_LD() {
    PlacePreBoost(*this, raiseBundlePackages, RaiseBoostType::Packages, VegetablesItem::PACKAGE);
    PlacePreBoost(*this, raiseColourFullBomb, RaiseBoostType::Colorful_Choco_Bomb, VegetablesItem::BOMB);
    PlacePreBoost(*this, raiseStripped, RaiseBoostType::VegetablesStripes, VegetablesItem::VERTICAL_STRIPPED);
}

bool Level_Director::BoosterTakesPress(VegetablesCandyItems& piece) {
    if (gameSituation != GameSituationManager::play || swipedChunk) {
        return false;
    }
    VegetablesItem kind = piece.atAMomentType;
    const char* effectTemplate = nullptr;
    // Bomb refuses colour bombs and ingredients, Random_Color only colour bombs. A refused press
    // returns false with the booster still waiting, so the player can tap another piece.
    if (activatedRaiseBoost == RaiseBoostType::Bomb && kind != VegetablesItem::BOMB &&
        kind != VegetablesItem::INGREDIENT) {
        AuralSound::PlayOn(&AuralSound::raiseBoostGrenade);
        effectTemplate = kBombEffectTemplate;
    } else if (activatedRaiseBoost == RaiseBoostType::Random_Color && kind != VegetablesItem::BOMB) {
        AuralSound::PlayOn(&AuralSound::raiseBoostColourReplace);
        effectTemplate = kRandomColorEffectTemplate;
    } else {
        return false;
    }
    TrawlChunked(true);
    if (SceneObject* effect = GetWorld().Instantiate(effectTemplate, nullptr)) {
        effect->SetWorldPosition(piece.Object().WorldPosition());
        effect->localRotation = piece.Object().localRotation;
        std::vector<Sprite*> sprites;
        effect->GetComponentsInChildren(sprites);
        for (Sprite* sprite : sprites) {
            sprite->sortingOrder = kBoosterEffectSortingOrder;
        }
        // A template that already carries the animation keeps it; otherwise one is added, so there
        // is a component to receive the cell.
        auto* animation = effect->GetComponent<RaiseBoostEbilityAnimation>();
        if (animation == nullptr) {
            animation = effect->AddComponent<RaiseBoostEbilityAnimation>();
        }
        animation->drums = Drums::Of(piece.drum);
    }
    // The booster is used up as its effect starts, not when the effect ends.
    ActivatedRaiseBooster(RaiseBoostType::None);
    return true;
}

void InstallBoosters(Level_Director& director) {
    // A wallet set before this call is kept; the stored one is only the fallback.
    if (!director.boosterWallet) {
        director.boosterWallet = std::make_unique<PrefsBoosterWallet>(director.Prefs());
    }
    // The hooks keep this bare pointer, so they must not be called after the director is gone.
    Level_Director* owner = &director;
    director.hooks.setPreBoosts = [owner] { owner->SetPreBoosts_LD(); };
    director.hooks.boosterTakesPress = [owner](VegetablesCandyItems& piece) {
        return owner->BoosterTakesPress(piece);
    };
    director.hooks.handBoosterActive = [owner] { return owner->activatedRaiseBoost == RaiseBoostType::Hand; };
    director.hooks.useHandBooster = [owner] { owner->ActivatedRaiseBooster(RaiseBoostType::None); };
    director.hooks.dropWaitingBooster = [owner] { owner->ActivatedRaiseBooster(RaiseBoostType::None); };
}

} // namespace qf
