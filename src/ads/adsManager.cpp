#include "ads/adsManager.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

#include <string>

namespace qf {

Ref<adsManager> adsManager::AdsManager;

void adsManager::OnCreated() {
    if (AdsManager && AdsManager.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    AdsManager = this;
    Object().KeepAcrossScenes();
}

void adsManager::OnDestroyed() {
    if (AdsManager == this) {
        AdsManager.Reset();
    }
}

void adsManager::ShowBanner() {
    if (adsPriority == AdsPriority::Admod) {
        NoNetwork("banner");
    }
}

void adsManager::ShowRewardedAd() {
    Log::Write("Enter on show rewarded ads ");
    if (adsPriority == AdsPriority::Admod) {
        NoNetwork("rewarded ad");
    }
}

void adsManager::NoNetwork(const char* request) {
    Log::Write(std::string("No ad network in this build: the ") + request + " is not shown.");
}

} // namespace qf
