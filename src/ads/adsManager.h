#pragma once
// The ad facade the screens call for ads: it chooses the ad network by its priority and hands the
// request to that network's manager. One instance for the whole run; a later one removes itself.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Handle.h"

namespace qf {

enum class AdsPriority : int {
    Admod = 0,
};

class adsManager : public Behaviour {
public:
    static Ref<adsManager> AdsManager;

    AdsPriority adsPriority = AdsPriority::Admod;
    // Raised by no part of the game; the rewarded-ad buttons clear what was added to it at run time.
    Event<> AdmobGetRewarded;

    void ShowBanner();
    void ShowRewardedAd();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Says once per request that no ad network is attached, so a missing ad is never silent.
    void NoNetwork(const char* request);
};

} // namespace qf
