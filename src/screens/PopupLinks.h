#pragma once
// How the popups reach subsystems built elsewhere: the rewarded-ad button's limit, the interstitial
// and the network check. Each owner fills its
// hooks in AnimationDirector::links (or UIEventDirector::links) when it registers. An empty hook
// never pretends to succeed: the popup logs one line naming what is missing and changes nothing.

#include "rules/RaiseBoostType.h"
#include "wallet/ReawardedAdsGroup.h"

#include <functional>
#include <string>

namespace qf {

class AnimationDirector;
class SceneObject;

struct PopupLinks {
    // Attaches a rewarded-ad button to `button` when it has none, gives it `group` and lets it hide
    // itself when the group's limit is reached. Left empty, the button is shown as it stands.
    std::function<void(SceneObject& button, ReawardedAdsGroup group)> ensureRewardedButton;
    // Asks the ad service for an interstitial.
    std::function<void()> showInterstitial;
};

// The title screen's view of the network checker.
struct NetworkLinks {
    // The checker's network flag; left empty the device counts as online.
    std::function<bool()> networkOnline;
    // Starts the network check for ads, which shows the no-network panel when the device is offline.
    std::function<void()> checkInternetAds;
    // Whether the title's play button waits for the network flag; a game that plays offline clears it.
    bool playNeedsNetwork = true;
};

} // namespace qf
