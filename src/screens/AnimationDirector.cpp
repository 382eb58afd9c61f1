/*
 * Drives the popup cards: one class serves them all, and its methods pick their branch by the
 * popup's name through Is(), so that name is part of the behaviour. OnEnabled prepares a card,
 * lifts it above the open ones and starts its animation; OnCompleted carries out the card's
 * follow-up step; the button handlers buy, start, resume or leave. They move the level flow by
 * handing Level_Director a new situation, and pay through the BeginScript wallet. Most ways out
 * pass through CloseMenu, whose result depends on the current situation, so the order of
 * SetSituation and CloseMenu matters.
 */
#include "screens/AnimationDirector.h"

#include "level/Level_Director.h"
#include "map/LevelsMapGenerater.h"
#include "media/AuralSound.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "screens/FinishCardReveal.h"
#include "screens/RaiseBoostIcon.h"
#include "wallet/BeginScript.h"

#include <algorithm>
#include <array>

namespace qf {

// Shared by all popups and filled from outside; a link may be unset, so each is tested before it
// is called.
PopupLinks AnimationDirector::links;

namespace {

constexpr const char* kCommonCanvas = "CommonCanvas";
constexpr const char* kGameCanvas = "Game_Canvas";
constexpr const char* kPlayScene = "Quillfen_PlayScene";
constexpr int kSecondChancePrice = 12;

// The popups the back key closes.
constexpr std::array<std::string_view, 7> kBackKeyPopups{
    "PlayCard",    "SettingCard", "RaiseEbilityBoostInformation",
    "DimondStore", "LifeStore",   "RaiseEbilityBoostStore",
    "RewardPrize"};

Level_Director* Director() {
    return Level_Director::thisScriptAccess.Get();
}

// Without a level controller the request is dropped, so popups can call this in a scene that has
// none.
void SetSituation(GameSituationManager state) {
    if (Level_Director* director = Director()) {
        director->GameSituationUpdate(state);
    }
}

// Without a level controller the answer is false for every situation.
bool InSituation(GameSituationManager state) {
    Level_Director* director = Director();
    return director != nullptr && director->gameSituation == state;
}

} // namespace

const std::string& AnimationDirector::PopupName() const {
    return Object().Name();
}

void AnimationDirector::ApplySettings(const Settings& settings) {
    settings.Read("PlayOnEnable", PlayOnEnable);
    settings.Read("openingState", openingState);
}

void AnimationDirector::OnEnabled() {
    if (PlayOnEnable) {
        AuralSound::PlayOn(&AuralSound::sizzle, 0);
    }
    if (Is("PlayCard")) {
        ShowPlayCardStars();
    } else if (Is("PreCrash")) {
        AuralSound::PlayOn(&AuralSound::gameFinish, 0);
        NameTheLimitUsedUp();
    } else if (Is("FinishCard")) {
        SetStarsShown("Image/CandyStar", 0);
    }
    AttachRewardedButton();
    RaiseAboveOpenPopups();
    RestartOpeningAnimation();
}

void AnimationDirector::RaiseAboveOpenPopups() {
    // A popup with a canvas of its own draws, and takes touches, above every popup open before it:
    // several may be open at once and the one opened last is the one the player is looking at.
    Canvas* own = Object().GetComponent<Canvas>();
    SceneObject* parent = Object().Parent();
    if (own == nullptr || parent == nullptr) {
        return;
    }
    // The parent canvas gives the floor, so a popup opened alone lands one above it. With the
    // parent at 0 and open popups at 1 and 2, this one gets 3.
    const Canvas* root = parent->GetComponent<Canvas>();
    int top = root != nullptr ? root->sortingOrder : 0;
    const World& world = GetWorld();
    // All active root canvases are searched, not just this popup's parent, because popups live
    // under more than one of them.
    for (std::size_t r = 0; r < world.RootCount(); ++r) {
        const SceneObject* canvasRoot = world.Root(r);
        if (canvasRoot->GetComponent<Canvas>() == nullptr || !canvasRoot->ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t c = 0; c < canvasRoot->ChildCount(); ++c) {
            const SceneObject* popup = canvasRoot->Child(c);
            const Canvas* canvas = popup->GetComponent<Canvas>();
            // The popup leaves itself out, or its order would climb by one on each opening. Closed
            // popups are left out too, so the numbers fall back once the others are gone.
            if (popup != &Object() && canvas != nullptr && popup->ActiveSelf()) {
                top = std::max(top, canvas->sortingOrder);
            }
        }
    }
    own->sortingOrder = top + 1;
}

void AnimationDirector::OnDisabled() {
    // A rewarded-ad button hidden by its limit is looked at afresh on the next opening.
    if (SceneObject* video = Object().Find("Image/Video")) {
        video->SetActive(true);
    }
}

void AnimationDirector::OnLateFrame() {
    // Late, so the level controller's own back-key step still sees the popups this release closes.
    if (!GetInput().KeyReleasedThisFrame(Key::Escape)) {
        return;
    }
    // Cards outside the list, such as FinishCard and CrashCard, whose closing moves the level flow
    // on, do not react to the key here.
    for (std::string_view name : kBackKeyPopups) {
        if (Is(name)) {
            CloseMenu();
            return;
        }
    }
}

// The popup's own openingState wins over the controller's default state. An empty name, or one the
// animator does not have, starts nothing.
void AnimationDirector::RestartOpeningAnimation() {
    Animator* animator = Object().GetComponent<Animator>();
    if (animator == nullptr) {
        return;
    }
    const std::string& state = openingState.empty() ? animator->Controller().defaultState : openingState;
    if (!state.empty() && animator->HasState(state)) {
        animator->Play(state);
    }
}

void AnimationDirector::ShowPlayCardStars() {
    PrefStore& store = Prefs();
    int level = store.GetInt(Level_Director::kOpenLevelKey, 0);
    int stars = store.GetInt(BeginScript::ObtainLevelKey(level), 0);
    // A stored value outside 1 to 3 shows no stars at all rather than being clamped, so 5 lights
    // none.
    SetStarsShown("Image/Quillfen_Star", stars >= 1 && stars <= 3 ? stars : 0);
    // The card's heading names the level it starts.
    if (SceneObject* title = Object().Find("Image/Title"); title != nullptr && level > 0) {
        if (auto* label = title->GetComponent<TextLabel>()) {
            label->text = "Level " + std::to_string(level);
        }
    }
}

void AnimationDirector::NameTheLimitUsedUp() {
    // The same card offers more moves or more seconds; its heading says which ran out.
    Level_Director* director = Director();
    SceneObject* title = Object().Find("Image/Title");
    TextLabel* label = title != nullptr ? title->GetComponent<TextLabel>() : nullptr;
    if (director != nullptr && label != nullptr) {
        label->text =
            director->moveLimitationType == MoveAndTimeLimit::TIME ? "Out of time!" : "Out of moves!";
    }
}

// Children are numbered from 1: with `shown` at 2, stars 1 and 2 are switched on and star 3 off,
// and 0 hides all three. A star the popup lacks is skipped.
void AnimationDirector::SetStarsShown(std::string_view prefix, int shown) {
    for (int i = 1; i <= 3; ++i) {
        if (SceneObject* star = Object().Find(std::string(prefix) + std::to_string(i))) {
            star->SetActive(i <= shown);
        }
    }
}

void AnimationDirector::AttachRewardedButton() {
    SceneObject* button = Object().Find("Image/Video");
    if (button == nullptr) {
        button = Object().Find("Video");
    }
    if (button != nullptr && links.ensureRewardedButton) {
        links.ensureRewardedButton(*button, GetRewards());
    }
}

void AnimationDirector::Hide() {
    Object().SetActive(false);
}

void AnimationDirector::Missing(std::string_view operation) const {
    Log::Write(std::string(operation) + " on " + PopupName() +
               " is not available in this build; nothing was changed.");
}

void AnimationDirector::OnCompleted() {
    if (Is("FinishCard")) {
        Level_Director* director = Director();
        // OnEnabled has already hidden the card's stars, so the reveal starts with none lit.
        // Without a level controller it is given 0.
        FinishCardReveal::Start(GetWorld(), Object(), director != nullptr ? director->levelStars : 0);
    }
    if (Is("PlayCard")) {
        for (const char* path : {"Image/CandyBooster1", "Image/CandyBooster2", "Image/CandyBooster3"}) {
            SceneObject* icon = Object().Find(path);
            if (auto* booster = icon != nullptr ? icon->GetComponent<RaiseBoostIcon>() : nullptr) {
                booster->InitializeBoost();
            }
        }
    }
    // Only a running game is paused. CloseMenu later looks for this Rest situation to know that
    // the level must be resumed.
    if (Is("discontinuationCard") && InSituation(GameSituationManager::play)) {
        SetSituation(GameSituationManager::Rest);
    }
    if (Is("PrePlay")) {
        CloseMenu();
        SetSituation(GameSituationManager::StandByPopup);
    }
    if (Is("PreCrash")) {
        Level_Director* director = Director();
        // The limit is looked at again here: if it is above zero by now, the card closes without
        // ending the game.
        if (director != nullptr && director->moveLimitation <= 0) {
            SetSituation(GameSituationManager::GameFinish);
        }
        CloseMenu();
    }
    // The first test matches part of the name, so every popup whose name contains "gratzWord" is
    // covered. Hide is used instead of CloseMenu, so these labels vanish without the closing
    // sounds or a change of situation.
    if (PopupName().find("gratzWord") != std::string::npos || Is("NoMoreMatches") || Is("CompleteLabel")) {
        Hide();
    }
}

void AnimationDirector::playGame() {
    AuralSound::PlayOn(&AuralSound::touch);
    if (Is("MenuPreGameOver")) {
        // With 11 gems the gem store opens and this card stays up behind it; with exactly 12 the
        // purchase goes through.
        if (BeginScript::dimonds < kSecondChancePrice) {
            PurchaseDimonds();
            return;
        }
        // No wallet means nothing can be charged, so the second chance is refused and the card
        // stays open.
        if (BeginScript* wallet = BeginScript::beginInstance.Get()) {
            wallet->InvestDimonds(kSecondChancePrice);
        } else {
            Missing("playGame");
            return;
        }
        SetSituation(GameSituationManager::StandbyAfterClose);
        Hide();
    } else if (Is("CrashCard")) {
        SetSituation(GameSituationManager::plan);
    } else if (Is("PlayCard")) {
        BeginScript* wallet = BeginScript::beginInstance.Get();
        // A missing wallet is treated like having no lives, since the life could not be taken.
        if (BeginScript::Lifes <= 0 || wallet == nullptr) {
            Log::Write("Here Print Else");
            PurchaseLifeStore();
            return;
        }
        wallet->InvestLife(1);
        SetSituation(GameSituationManager::arrange);
        CloseMenu();
    } else if (Is("discontinuationCard")) {
        // Closing comes first so that CloseMenu still finds the Rest situation in the play scene
        // and asks for StandbyAfterClose; play is then the last situation requested.
        CloseMenu();
        SetSituation(GameSituationManager::play);
    }
}

// The branches do not return early: whatever a card does first, it still reaches the Rest check,
// the closing sound and the final Hide.
void AnimationDirector::CloseMenu() {
    AuralSound::PlayOn(&AuralSound::touch);
    if (Is("MenuPreGameOver")) {
        AuralSound::PlayOn(&AuralSound::gameFinish, 1);
        Level_Director::ShowPopupIn(GetWorld(), kGameCanvas, "MenuGameOver");
        Hide();
    }
    if (Is("FinishCard")) {
        if (Level_Director* director = Director()) {
            SetSituation(GameSituationManager::plan);
            // Finishing level 7 stores 8 as the level to open. This must happen before PlayCard is
            // shown, because ShowPlayCardStars reads the key for its heading and stars as the card
            // is enabled.
            Prefs().SetInt(Level_Director::kOpenLevelKey, director->aliveLevel + 1);
            Prefs().Save();
            director->PackLevel();
            LevelsMapGenerater* map = LevelsMapGenerater::m_instance_GMLC.Get();
            int records = map != nullptr ? static_cast<int>(map->GetMapLevels_GMLC().size()) : 0;
            if (records >= director->aliveLevel) {
                Level_Director::ShowPopupIn(GetWorld(), kCommonCanvas, "PlayCard");
            }
        }
    }
    if (Is("CrashCard")) {
        SetSituation(GameSituationManager::plan);
    }
    // Closing a popup resumes the level only if it was paused in the play scene; in any other
    // situation the flow is left alone.
    if (GetWorld().SceneName() == kPlayScene && InSituation(GameSituationManager::Rest)) {
        SetSituation(GameSituationManager::StandbyAfterClose);
    }
    AuralSound::PlayOn(&AuralSound::sizzle, 1);
    Hide();
}

// A missing ad link is only logged and never holds the player back: the card closes either way.
void AnimationDirector::Next() {
    if (links.showInterstitial) {
        links.showInterstitial();
    } else {
        Log::Write("Next on " + PopupName() + ": no ad service, no interstitial shown.");
    }
    AuralSound::PlayOn(&AuralSound::touch);
    CloseMenu();
}

void AnimationDirector::BackToMap() {
    GetWorld().SetTimeScale(1.0f);
    // The situation is changed before closing, because CloseMenu would otherwise find a paused
    // level at Rest and send it to StandbyAfterClose.
    SetSituation(GameSituationManager::GameFinish);
    CloseMenu();
}

void AnimationDirector::OnGotoHomebuttonclick() {
    Log::Write("Enter on go to home button click");
    GetWorld().SetTimeScale(1.0f);
    if (Level_Director* director = Director()) {
        director->GameSituationUpdate(GameSituationManager::plan);
        director->PackLevel();
    }
    // These cards are hidden directly. For FinishCard, CloseMenu would also advance the saved
    // level and open the next PlayCard, which is not wanted on the way home.
    if (Is("FinishCard")) {
        Log::Write("Enter on menu complete ");
        Hide();
    } else if (Is("CrashCard")) {
        Log::Write("Enter on menu failed ");
        Hide();
    }
}

void AnimationDirector::PurchaseDimonds() {
    AuralSound::PlayOn(&AuralSound::touch);
    Level_Director::ShowPopupIn(GetWorld(), kCommonCanvas, "DimondStore");
}

void AnimationDirector::PurchaseLifeStore() {
    OpenLifeStore(GetWorld());
}

void AnimationDirector::OpenLifeStore(World& world) {
    AuralSound::PlayOn(&AuralSound::touch);
    BeginScript* wallet = BeginScript::beginInstance.Get();
    // Without a wallet the limit is taken as 5. At full lives, 5 of 5, the touch sound plays but
    // no store opens.
    int cap = wallet != nullptr ? wallet->CapOfLife : 5;
    if (BeginScript::Lifes < cap) {
        Level_Director::ShowPopupIn(world, kCommonCanvas, "LifeStore");
    }
}

void AnimationDirector::PurchaseBoosts(RaiseBoostType raiseBoostType, int price, int count) {
    AuralSound::PlayOn(&AuralSound::touch);
    BeginScript* wallet = BeginScript::beginInstance.Get();
    if (wallet == nullptr) {
        Missing("PurchaseBoosts");
        return;
    }
    // A price equal to the balance is affordable. When gems are short, the gem store opens and
    // this popup stays open, so the player can come back to the purchase.
    if (BeginScript::dimonds < price) {
        PurchaseDimonds();
        return;
    }
    {
        // The gems and the pack reach the disk in one save: a game killed mid-purchase keeps both
        // or neither.
        BeginScript::SaveTogether together(*wallet);
        wallet->InvestDimonds(price);
        wallet->PurchaseBoost(raiseBoostType, price, count);
    }
    // `together` has gone out of scope by now, so the grouped purchase is over before the popup
    // closes.
    CloseMenu();
}

ReawardedAdsGroup AnimationDirector::GetRewards() const {
    if (Is("DimondStore")) {
        return ReawardedAdsGroup::GetGems;
    }
    if (Is("LifeStore")) {
        return ReawardedAdsGroup::GetLifes;
    }
    // Every popup other than the two stores asks for the go-on reward, so a new store needs its
    // own test above.
    return ReawardedAdsGroup::GetGoOn;
}

void AnimationDirector::GameInformation() {
    Level_Director::ShowPopupIn(GetWorld(), kCommonCanvas, "AnimationLessonTutorial");
    CloseMenu();
}

void AnimationDirector::ShowInformation() {
    Level_Director::ShowPopupIn(GetWorld(), kCommonCanvas, "RaiseEbilityBoostInformation");
}

void AnimationDirector::PlayTutorial_AMC() {
    AuralSound::PlayOn(&AuralSound::touch);
    SetSituation(GameSituationManager::play);
}

// The two marks of target `n` are kept opposite: `scan` shows the check and hides the uncheck, and
// false does the reverse. Either may be absent from the card.
void AnimationDirector::AimScan(bool scan, int n) {
    SceneObject* check = Object().Find("Image/TargetCheck" + std::to_string(n));
    SceneObject* uncheck = Object().Find("Image/TargetUnCheck" + std::to_string(n));
    if (check != nullptr) {
        check->SetActive(scan);
    }
    if (uncheck != nullptr) {
        uncheck->SetActive(!scan);
    }
}

void AnimationDirector::ZipSound() {
    AuralSound::PlayOn(&AuralSound::sizzle, 1);
}

void AnimationDirector::PlaySoundButton() {
    AuralSound::PlayOn(&AuralSound::touch);
}

} // namespace qf
