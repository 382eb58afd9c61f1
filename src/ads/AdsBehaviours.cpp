/*
 * Makes the advertising components known to the component registry, so a scene can create them by
 * name and bind its events to their listed operations. RegisterAdsBehaviours does it in one pass
 * and also hands over the reset of the static references through which other code finds these
 * components.
 */
#include "ads/AdsBehaviours.h"

#include "ads/GoogleAdmobManager.h"
#include "ads/HouseAdStage.h"
#include "ads/NetworkChecker.h"
#include "ads/adsManager.h"
#include "platform/ComponentType.h"
#include "wallet/BeginScript.h"

namespace qf {

void RegisterAdsBehaviours() {
    // The strings are what scene data refers to: renaming a C++ method is harmless here, while
    // changing a string breaks the scenes that bind to it.
    ComponentTypes::Register<adsManager>("adsManager")
        .Operation("ShowBanner", &adsManager::ShowBanner)
        .Operation("ShowRewardedAd", &adsManager::ShowRewardedAd);
    using G = GoogleAdmobManager;
    ComponentTypes::Register<G>("GoogleAdmobManager")
        .Operation("PrivacyPolicyCall", &G::PrivacyPolicyCall)
        .Operation("RequestBannerAd", &G::RequestBannerAd)
        .Operation("DestroyBannerAd", &G::DestroyBannerAd)
        .Operation("RequestInterstitial", &G::RequestInterstitial)
        .Operation("ShowInterstitial", &G::ShowInterstitial)
        .Operation("Destroy_Interstitial", &G::Destroy_Interstitial)
        .Operation("RequestAndLoadRewardedAd", &G::RequestAndLoadRewardedAd)
        .Operation("ShowRewardedAd", &G::ShowRewardedAd)
        .Operation("RequestAndLoadRewardedInterstitialAd", &G::RequestAndLoadRewardedInterstitialAd)
        .Operation("ShowRewardedInterstitialAd", &G::ShowRewardedInterstitialAd)
        .Operation("RequestAndLoadAppOpenAd", &G::RequestAndLoadAppOpenAd)
        .Operation("DestroyAppOpenAd", &G::DestroyAppOpenAd)
        .Operation("ShowAppOpenAd", &G::ShowAppOpenAd)
        .Operation("OpenAdInspector", &G::OpenAdInspector);
    ComponentTypes::Register<NetworkChecker>("NetworkChecker")
        .Operation("checkInternet", &NetworkChecker::checkInternet)
        .Operation("checkInternetAds", &NetworkChecker::checkInternetAds)
        .Operation("HideNetworkPanel", &NetworkChecker::HideNetworkPanel);
    ComponentTypes::Register<HouseAdStage>("HouseAdStage").Operation("CloseCard", &HouseAdStage::CloseCard);
    // These references are static and so outlive a single world. GoogleAdmobManager::OnCreated
    // gives way to another manager still held in Instance, so a leftover reference must not carry
    // over into the next world.
    ComponentTypes::ResetWithWorld([] {
        adsManager::AdsManager.Reset();
        NetworkChecker::networkSetup.Reset();
        GoogleAdmobManager::Instance.Reset();
    });
}

} // namespace qf
