#include "ads/AdsBehaviours.h"

#include "ads/adsManager.h"
#include "platform/ComponentType.h"

namespace qf {

void RegisterAdsBehaviours() {
    ComponentTypes::Register<adsManager>("adsManager")
        .Operation("ShowBanner", &adsManager::ShowBanner)
        .Operation("ShowRewardedAd", &adsManager::ShowRewardedAd);
}

} // namespace qf
