/*
 * Runs a booster button in both its roles. OnFrame copies the stored count to the label and swaps
 * the count and "Plus" badges, while RaiseBoostActivate handles the click: a pre-level kind writes
 * its amount into the level controller and sets `scan`, and another kind is armed on the
 * controller. The in-level buttons share one callback on the controller, which runs
 * FollowArmedBooster to lock, unlock and raise them together. The badge, check and lock changes go
 * through ShowChild, which keeps the children it has found.
 */
#include "screens/RaiseBoostIcon.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/ScreenFit.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "screens/AnimationDirector.h"
#include "screens/RaiseBoostStore.h"

#include <charconv>
#include <string>

namespace qf {

namespace {

// ShowChild and KeptAndShowing compare these paths by address, not by text, so pass these
// constants themselves; an equal string from elsewhere would not match its kept slot.
constexpr const char* kCheck = "Indicator/Image/Check";
constexpr const char* kCountBadge = "Indicator/Image/Count";
constexpr const char* kIndicator = "Indicator";
constexpr const char* kPlus = "Indicator/Plus";
constexpr const char* kLock = "Lock";

Level_Director* Director() {
    return Level_Director::thisScriptAccess.Get();
}

// The amount of the level controller that a pre-level kind fills, or nullptr for the other kinds.
int* PreLevelAmount(Level_Director& director, RaiseBoostType type) {
    // RaiseBoostActivate also uses the result to tell the two roles apart: non-null is picked on
    // the level card, nullptr is armed on the board.
    switch (type) {
    case RaiseBoostType::Packages:
        return &director.raiseBundlePackages;
    case RaiseBoostType::VegetablesStripes:
        return &director.raiseStripped;
    case RaiseBoostType::Colorful_Choco_Bomb:
        return &director.raiseColourFullBomb;
    default:
        return nullptr;
    }
}

int PickedAmount(RaiseBoostType type) {
    switch (type) {
    case RaiseBoostType::Packages:
        return RaiseBoostIcon::kPickedPackages;
    case RaiseBoostType::VegetablesStripes:
        return RaiseBoostIcon::kPickedStripes;
    // Reached only for the colour bomb, since the caller has already had a non-null PreLevelAmount
    // for this type.
    default:
        return RaiseBoostIcon::kPickedColourBombs;
    }
}

// A count's few digits compared in line: a library compare's call costs more than the digits.
bool SameText(const std::string& text, std::string_view digits) {
    if (text.size() != digits.size()) {
        return false;
    }
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (text[i] != digits[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

void RaiseBoostIcon::ApplySettings(const Settings& settings) {
    // Scene data names the kind ("Bomb") under raiseBoostType, as "type" names the component.
    std::string kind;
    if (settings.Read("raiseBoostType", kind)) {
        type = RaiseBoostFromKey(kind);
    }
    settings.ReadComponent("raiseBoostCount", raiseBoostCount);
    settings.Read("scan", scan);
    settings.Read("raisedBy", raisedBy);
    settings.Read("raisedScale", raisedScale);
}

void RaiseBoostIcon::OnEnabled() {
    Level_Director* director = Director();
    if (Object().Name() != "Main Camera" && director != nullptr &&
        director->gameSituation == GameSituationManager::plan) {
        ShowChild(kCheck, false);
    }
    // The in-level buttons lock and unlock with the board's armed booster.
    if (director != nullptr && !director->sealBoosterButtons && IsInLevelButtonOf(*director)) {
        // The callback holds a handle and looks the controller up at each call, so it does nothing
        // once the controller is gone.
        Ref<Level_Director> owner(director);
        director->sealBoosterButtons = [owner](bool sealed, RaiseBoostType active) {
            if (Level_Director* live = owner.Get()) {
                FollowArmedBooster(*live, sealed, active);
            }
        };
    }
}

void RaiseBoostIcon::OnFrame() {
    TextLabel* label = raiseBoostCount.Get();
    if (label == nullptr) {
        return;
    }
    // The store is read again only once it has changed (or the button's kind has).
    const PrefStore& prefs = Prefs();
    if (prefs.Stamp() != countStamp || type != countType) {
        countStamp = prefs.Stamp();
        countType = type;
        storedCount = prefs.GetInt(RaiseBoostKey(type), 0);
        // Twelve characters hold any 32-bit int: the longest, -2147483648, takes 11.
        auto [end, error] =
            std::to_chars(countDigits.data(), countDigits.data() + countDigits.size(), storedCount);
        countLength = error == std::errc() ? static_cast<std::size_t>(end - countDigits.data()) : 0;
    }
    // Compared without building a string: most frames the label already shows the count.
    std::string_view shown(countDigits.data(), countLength);
    if (!SameText(label->text, shown)) {
        label->text.assign(shown);
    }
    // From here RaiseBoostCounter trusts the label; before this the label may still hold the
    // scene's own text.
    labelWritten = true;
    // Scan has hidden both badges, so they are left alone while picked; clearing badgesSettled
    // makes the first frame after the pick set them again.
    if (scan) {
        badgesSettled = false;
        return;
    }
    // The "Plus" takes the count badge's place: an empty booster is one to buy. Once both badges
    // kept show what they should, showing them again changes nothing until the count's sign moves
    // or something in the world is switched on or off, destroyed or moved.
    bool owned = storedCount > 0;
    if (badgesSettled && badgesOwned == owned && badgesSettledAt == GetWorld().TreeChanges()) {
        return;
    }
    ShowPlus_GBIC(!owned);
    ShowChild(kCountBadge, owned);
    badgesSettled = KeptAndShowing(kPlus, !owned) && KeptAndShowing(kCountBadge, owned);
    badgesOwned = owned;
    // Read after the two ShowChild calls, because switching a badge is itself a tree change and an
    // earlier stamp would be out of date at once.
    badgesSettledAt = GetWorld().TreeChanges();
}

bool RaiseBoostIcon::KeptAndShowing(std::string_view path, bool shown) const {
    // Found as ShowChild finds it: the first slot kept for the path.
    for (const FoundChild& found : foundChildren) {
        if (found.path == path.data()) {
            const SceneObject* child = found.child.Get();
            // A stale parent stamp counts as not kept even if the child is still in place; that
            // only costs one more ShowChild, which renews the stamp.
            return child != nullptr && !child->IsDestroyed() &&
                   found.parentsAt == GetWorld().ParentChanges() && child->ActiveSelf() == shown;
        }
    }
    return false;
}

void RaiseBoostIcon::ShowChild(std::string_view path, bool shown) {
    // Ends as the slot already kept for this path, else the first empty one, else nullptr. There
    // are four slots for five path constants, so on a button that uses all five, the last to come
    // is searched for on every call and never counts as settled.
    FoundChild* slot = nullptr;
    for (FoundChild& found : foundChildren) {
        if (found.path == path.data()) {
            slot = &found;
            break;
        }
        if (found.path == nullptr && slot == nullptr) {
            slot = &found;
        }
    }
    // Looked for again once the one found is gone (or was never there). While no live object has
    // changed parents, the one found is still below this button.
    const std::uint64_t parentChanges = GetWorld().ParentChanges();
    SceneObject* child = slot != nullptr && slot->path == path.data() ? slot->child.Get() : nullptr;
    if (child != nullptr && !child->IsDestroyed() && slot->parentsAt != parentChanges) {
        // Some object in the world changed parents, not necessarily this one: if the child is
        // still below the button the slot is restamped, otherwise it is dropped and searched for
        // again.
        if (child->IsDescendantOf(&Object())) {
            slot->parentsAt = parentChanges;
        } else {
            child = nullptr;
        }
    }
    if (child == nullptr || child->IsDestroyed()) {
        // A failed search is stored as a null child, so the next call searches again and picks up
        // a child added later.
        child = Object().Find(path);
        if (slot != nullptr) {
            *slot = {path.data(), child, parentChanges};
        }
    }
    if (child != nullptr) {
        child->SetActive(shown);
    }
}

bool RaiseBoostIcon::IsInLevelButtonOf(const Level_Director& director) const {
    for (const Ref<SceneObject>& button : director.InTaskRaiseBoosts) {
        if (button.Get() == &Object()) {
            return true;
        }
    }
    return false;
}

void RaiseBoostIcon::InitializeBoost() {
    ShowChild(kCheck, false);
    ShowChild(kCountBadge, true);
    if (Level_Director* director = Director()) {
        // Clears the picks of all three pre-level kinds, but `scan` and the check mark only on
        // this button; the other buttons need their own call.
        director->raiseBundlePackages = 0;
        director->raiseColourFullBomb = 0;
        director->raiseStripped = 0;
    }
    scan = false;
}

void RaiseBoostIcon::Scan() {
    // Marks the button as picked and changes its look only; RaiseBoostActivate writes the amount
    // to the controller.
    scan = true;
    ShowChild(kCheck, true);
    ShowChild(kCountBadge, false);
    // A picked booster shows its check mark alone.
    ShowPlus_GBIC(false);
}

void RaiseBoostIcon::UnScan() {
    scan = false;
    ShowChild(kCheck, false);
    // Shown whatever the count is; with a label set, the next OnFrame swaps in the "Plus" if the
    // count is zero.
    ShowChild(kCountBadge, true);
}

void RaiseBoostIcon::SealRaiseBoost() {
    ShowChild(kLock, true);
    ShowChild(kIndicator, false);
}

void RaiseBoostIcon::UnSealRaiseBoost() {
    ShowChild(kLock, false);
    ShowChild(kIndicator, true);
}

bool RaiseBoostIcon::boostLocked() const {
    // The lock child's own active flag is the only record of the locked state, so a button without
    // a "Lock" child is never locked.
    const SceneObject* lock = Object().Find(kLock);
    return lock != nullptr && lock->ActiveSelf();
}

int RaiseBoostIcon::RaiseBoostCounter() const {
    const TextLabel* label = raiseBoostCount.Get();
    if (label == nullptr || !labelWritten) {
        return Prefs().GetInt(RaiseBoostKey(type), 0);
    }
    int value = 0;
    const std::string& text = label->text;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number; anything else counts as 0, which makes a click open the
    // store.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

void RaiseBoostIcon::ShowPlus_GBIC(bool show) {
    ShowChild(kPlus, show);
}

void RaiseBoostIcon::ShowOpenBoostStore(RaiseBoostType boosType) {
    AuralSound::PlayOn(&AuralSound::touch);
    SceneObject* canvas = GetWorld().FindObject("CommonCanvas");
    SceneObject* popup = canvas != nullptr ? canvas->Find(kStorePopup) : nullptr;
    RaiseBoostStore* store = popup != nullptr ? popup->GetComponent<RaiseBoostStore>() : nullptr;
    if (store != nullptr) {
        store->PlanBoosts(boosType);
    }
}

void RaiseBoostIcon::UnCheckBoost() {
    if (Level_Director* director = Director()) {
        director->activatedRaiseBoost = RaiseBoostType::None;
        director->UnsealedBoosts();
    }
}

void RaiseBoostIcon::RaiseBoostActivate() {
    Level_Director* director = Director();
    if (director == nullptr) {
        return;
    }
    // Tested before the lock and the game situation, so a second click on the armed booster
    // disarms it in either case. The None test matters because a button without a kind would
    // otherwise equal "nothing armed".
    if (type != RaiseBoostType::None && director->ActivatedRaiseBooster() == type) {
        UnCheckBoost();
        return;
    }
    // A second click on a picked pre-level booster takes the pick back; this has to come before
    // the `scan` test below, which would ignore the click.
    if (int* amount = PreLevelAmount(*director, type); amount != nullptr && scan) {
        *amount = 0;
        UnScan();
        return;
    }
    GameSituationManager situation = director->gameSituation;
    if (boostLocked() || scan ||
        (situation != GameSituationManager::plan && situation != GameSituationManager::play)) {
        return;
    }
    if (RaiseBoostCounter() <= 0) {
        ShowOpenBoostStore(type);
        return;
    }
    // The amount is set, not added to (5 packages, 5 striped pieces or 1 colour bomb), and the
    // stored count is not reduced here.
    if (int* amount = PreLevelAmount(*director, type)) {
        *amount = PickedAmount(type);
        Scan();
        return;
    }
    if (!director->TrawlChunked() && type != RaiseBoostType::None) {
        director->ActivatedRaiseBooster(type);
    }
}

void RaiseBoostIcon::ShowBoostInformation() {
    AuralSound::PlayOn(&AuralSound::touch);
    Level_Director::ShowPopupIn(GetWorld(), "CommonCanvas", kInformationPopup);
}

void RaiseBoostIcon::SetRaised(bool raised) {
    // The resting scale is not stored: lowering undoes raising with the inverse factor, so a
    // repeated call must change nothing. Raising twice would give 1.18 * 1.18, about 1.39. For the
    // same reason raisedBy and raisedScale must not change while the button is raised.
    if (raised == raisedNow) {
        return;
    }
    raisedNow = raised;
    float lift = raised ? raisedBy : -raisedBy;
    float grow = raised ? raisedScale : 1.0f / raisedScale;
    Object().localScale = Object().localScale * grow;
    // An anchored button is placed by its screen anchor, so the lift goes there.
    if (auto* anchor = Object().GetComponent<ScreenAnchor>()) {
        anchor->offset.y += lift;
        // The nearest ScreenFit above lays the button out from its new offset, and the return
        // keeps the lift from being added to localPosition as well.
        for (SceneObject* above = Object().Parent(); above != nullptr; above = above->Parent()) {
            if (auto* fit = above->GetComponent<ScreenFit>()) {
                fit->LayOut();
                return;
            }
        }
    }
    Object().localPosition.y += lift;
}

void RaiseBoostIcon::FollowArmedBooster(Level_Director& director, bool sealed, RaiseBoostType active) {
    for (const Ref<SceneObject>& button : director.InTaskRaiseBoosts) {
        SceneObject* object = button.Get();
        RaiseBoostIcon* icon = object != nullptr ? object->GetComponent<RaiseBoostIcon>() : nullptr;
        if (icon == nullptr) {
            continue;
        }
        // With `sealed` true and Bomb active, the Bomb button is unlocked and raised while the
        // others are locked and lowered; with `sealed` false, `active` plays no part and each
        // button is unlocked and lowered.
        bool armed = sealed && icon->type == active;
        if (sealed && !armed) {
            icon->SealRaiseBoost();
        } else {
            icon->UnSealRaiseBoost();
        }
        icon->SetRaised(armed);
    }
}

} // namespace qf
