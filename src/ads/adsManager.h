#pragma once
// The ad facade the screens call for ads: it chooses the ad network by its priority and hands the
// request to that network's manager. One instance for the whole run; a later one removes itself.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <string>

namespace qf {

class GoogleAdmobManager;

enum class AdsPriority : int {
    Admod = 0,
};

class adsManager : public Behaviour {
public:
    static Ref<adsManager> AdsManager;

    AdsPriority adsPriority = AdsPriority::Admod;
    // The ad service manager on the same object.
    Ref<GoogleAdmobManager> AdModAds;
    // Raised by no part of the game; the rewarded-ad buttons clear what was added to it at run time.
    Event<> AdmobGetRewarded;

    void ShowBanner();
    void ShowRewardedAd();

    void ApplySettings(const Settings& settings) override;
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // The manager, looked up on this object when it was not there at creation.
    GoogleAdmobManager* Manager();
};

} // namespace qf
