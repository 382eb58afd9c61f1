#include "screens/AdsLinks.h"

#include "ads/GoogleAdmobManager.h"
#include "ads/NetworkChecker.h"
#include "screens/AnimationDirector.h"
#include "screens/UIEventDirector.h"

namespace qf {

void InstallAdsLinks() {
    UIEventDirector::links.networkOnline = [] {
        NetworkChecker* checker = NetworkChecker::networkSetup.Get();
        return checker == nullptr || checker->isNetworkOn;
    };
    UIEventDirector::links.checkInternetAds = [] {
        if (NetworkChecker* checker = NetworkChecker::networkSetup.Get()) {
            checker->checkInternetAds();
        }
    };
    // The game is played offline too: the title's play button never waits on the network.
    UIEventDirector::links.playNeedsNetwork = false;
    AnimationDirector::links.showInterstitial = [] {
        if (GoogleAdmobManager* manager = GoogleAdmobManager::Instance.Get()) {
            manager->ShowInterstitial();
        }
    };
}

} // namespace qf
