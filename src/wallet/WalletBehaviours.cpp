/*
 * Ties the type and operation names used in scene data to the wallet's classes and their member
 * functions.
 */
#include "wallet/WalletBehaviours.h"

#include "platform/ComponentType.h"
#include "wallet/BeginScript.h"
#include "wallet/LifeStore.h"
#include "wallet/LifesAddToken.h"

namespace qf {

void RegisterWalletBehaviours() {
    // Operations are reached by these strings, so renaming a method must leave its string as it
    // is.
    ComponentTypes::Register<BeginScript>("BeginScript")
        .Operation("SetDimonds", &BeginScript::SetDimonds)
        .Operation("IncreaseDimonds", &BeginScript::IncreaseDimonds)
        .Operation("InvestDimonds", &BeginScript::InvestDimonds)
        .Operation("BuyingSuccessed", &BeginScript::BuyingSuccessed)
        .Operation("RestoreLifes", &BeginScript::RestoreLifes)
        .Operation("IncreaseLife", &BeginScript::IncreaseLife)
        .Operation("InvestLife", &BeginScript::InvestLife)
        .Operation("ShowRewardedAds", &BeginScript::ShowRewardedAds)
        .Operation("ScanRewardedAds", &BeginScript::ScanRewardedAds)
        .Operation("ShowRate", &BeginScript::ShowRate)
        .Operation("HandleInterstitialLoaded", &BeginScript::HandleInterstitialLoaded);
    // BeginScript keeps lives and gems in static members, which outlive each player state object;
    // the function that clears them is handed over here, not called.
    ComponentTypes::ResetWithWorld(BeginScript::ClearSharedValues);
    ComponentTypes::Register<LifesAddToken>("LifesAddToken")
        .Operation("ResetTimer", &LifesAddToken::ResetTimer);
    ComponentTypes::Register<LifeStore>("LifeStore");
}

} // namespace qf
