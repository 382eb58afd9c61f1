#pragma once
// The popup controller: one on every popup under "CommonCanvas" and "Game_Canvas". What it does when
// the popup opens, when its opening animation ends, on a button or on the back key depends on the
// popup's exact object name. Buttons and animation events call its operations by name.

#include "platform/Behaviour.h"
#include "screens/PopupLinks.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qf {

class AnimationDirector : public Behaviour {
public:
    static PopupLinks links;

    // Plays the opening sound when the popup becomes active.
    bool PlayOnEnable = true;
    // The animator state restarted at every opening; its end calls OnCompleted. Empty: the
    // animator's default state.
    std::string openingState;

    // The popup's identity.
    const std::string& PopupName() const;

    // Buttons.
    void playGame();
    void CloseMenu();
    void Next();
    void RetryGame();
    void BackToMap();
    void OnGotoHomebuttonclick();
    void PurchaseDimonds();
    void PurchaseLifeStore();
    // The touch sound, and the life store opened when lives are below the cap: the card's and the
    // restart's way to the store when no life is left.
    static void OpenLifeStore(World& world);
    // `buttonPath` is the pressed button's path below this popup ("Image/BuyLife"), whose "Price"
    // child holds the price charged.
    void PurchaseLife(const std::string& buttonPath);
    void PurchaseFailed(const std::string& buttonPath);
    void GoOnFailed();
    void Sacrifice();
    void WaitForSacrifice();
    void ShowGameAds();
    // Called by the booster store.
    void PurchaseBoosts(RaiseBoostType raiseBoostType, int price, int count);
    ReawardedAdsGroup GetRewards() const;
    void GameInformation();
    void ShowInformation();
    void PlayTutorial_AMC();
    // Shows the target mark "Image/TargetCheck<n>" (scan) or "Image/TargetUnCheck<n>", hiding the other.
    void AimScan(bool scan, int n);
    void ZipSound();
    void PlaySoundButton();

    // The end of the popup's opening animation.
    void OnCompleted();

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

private:
    bool Is(std::string_view name) const { return PopupName() == name; }
    void Hide();
    void RestartOpeningAnimation();
    void RaiseAboveOpenPopups();
    void ShowPlayCardStars();
    void NameTheLimitUsedUp();
    void SetStarsShown(std::string_view prefix, int shown);
    void AttachRewardedButton();
    void Missing(std::string_view operation) const;
    // The price on `button` when the player has the gems for it. Otherwise nothing: a label that is
    // not a price is logged, too few gems open the gem store on top; either way nothing is spent.
    std::optional<int> PriceToPay(SceneObject* button, std::string_view operation);

    // Calls a seam another part of the game fills, or says in one line that it is not there.
    template <typename Link, typename... Args>
    void CallLink(const Link& link, std::string_view operation, Args&&... args) {
        if (link) {
            link(*this, std::forward<Args>(args)...);
        } else {
            Missing(operation);
        }
    }
};

} // namespace qf
