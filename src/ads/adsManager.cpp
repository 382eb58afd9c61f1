/*
 * Keeps one ad facade alive across scenes and passes banner and rewarded-ad calls on to the
 * GoogleAdmobManager of the same object, provided the priority selects it and the manager can be
 * found.
 */
#include "ads/adsManager.h"

#include "ads/GoogleAdmobManager.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <string>

namespace qf {

Ref<adsManager> adsManager::AdsManager;

void adsManager::OnCreated() {
    if (AdsManager && AdsManager.Get() != this) {
        // The whole object goes, not just this component, and the return leaves AdsManager
        // pointing at the earlier instance.
        GetWorld().Destroy(&Object());
        return;
    }
    AdsManager = this;
    Object().KeepAcrossScenes();
    AdModAds = Object().GetComponent<GoogleAdmobManager>();
}

void adsManager::OnDestroyed() {
    // A duplicate turned away in OnCreated never became AdsManager, so its own destruction must
    // not clear the surviving instance's reference.
    if (AdsManager == this) {
        AdsManager.Reset();
    }
}

void adsManager::ApplySettings(const Settings& s) {
    s.Read("adsPriority", adsPriority);
}

GoogleAdmobManager* adsManager::Manager() {
    if (!AdModAds) {
        AdModAds = Object().GetComponent<GoogleAdmobManager>();
    }
    return AdModAds.Get();
}

void adsManager::ShowBanner() {
    if (adsPriority != AdsPriority::Admod) {
        return;
    }
    if (GoogleAdmobManager* manager = Manager()) {
        manager->RequestBannerAd();
    }
}

void adsManager::ShowRewardedAd() {
    Log::Write("Enter on show rewarded ads ");
    if (adsPriority != AdsPriority::Admod) {
        return;
    }
    if (GoogleAdmobManager* manager = Manager()) {
        // A new load first, then the ad loaded before it is shown.
        manager->RequestAndLoadRewardedAd();
        manager->ShowRewardedAd();
    } else {
        Log::Write("Rewarded ad is not ready yet.");
    }
}

} // namespace qf
