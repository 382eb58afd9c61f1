/*
 * Binds the screen components to the text names that scene data uses, so a scene can create a
 * component by its type name and call a listed operation by its own. It also hands over the
 * function that links AnimationDirector's popups to RewardedButton::Ensure, which lets the
 * director attach limit checks through a link. The strings are the contract with the scenes:
 * renaming a C++ method leaves them valid, while changing a string cuts off the scene data that
 * names it.
 */
#include "screens/ScreenBehaviours.h"

#include "platform/ComponentType.h"
#include "screens/AnimationDirector.h"
#include "screens/Aspect_Camera.h"
#include "screens/EventDirectorAndListner.h"
#include "screens/FillUpSlider.h"
#include "screens/LevelViewPanels.h"
#include "screens/ModalDim.h"
#include "screens/MovesAndTimerLabelTag.h"
#include "screens/PlayerPrfileAvtar.h"
#include "screens/PreCrash.h"
#include "screens/RaiseBoostAim.h"
#include "screens/RaiseBoostIcon.h"
#include "screens/RaiseBoostStore.h"
#include "screens/Restart_Level.h"
#include "screens/RewardedButton.h"
#include "screens/TokenCounter.h"
#include "screens/UIEventDirector.h"
#include "screens/WinningRewardIcon.h"

namespace qf {

void RegisterScreenBehaviours() {
    ComponentTypes::Register<Aspect_Camera>("Aspect_Camera");
    using A = AnimationDirector;
    // Spellings such as "PurchaseDimonds" must match the scene data letter for letter, so they
    // stay as they are even if the method behind one is renamed.
    ComponentTypes::Register<A>("AnimationDirector")
        .Operation("playGame", &A::playGame)
        .Operation("CloseMenu", &A::CloseMenu)
        .Operation("Next", &A::Next)
        .Operation("RetryGame", &A::RetryGame)
        .Operation("BackToMap", &A::BackToMap)
        .Operation("OnGotoHomebuttonclick", &A::OnGotoHomebuttonclick)
        .Operation("PurchaseDimonds", &A::PurchaseDimonds)
        .Operation("PurchaseLifeStore", &A::PurchaseLifeStore)
        .Operation("PurchaseLife", &A::PurchaseLife)
        .Operation("PurchaseFailed", &A::PurchaseFailed)
        .Operation("GoOnFailed", &A::GoOnFailed)
        .Operation("Sacrifice", &A::Sacrifice)
        .Operation("WaitForSacrifice", &A::WaitForSacrifice)
        .Operation("ShowGameAds", &A::ShowGameAds)
        .Operation("GameInformation", &A::GameInformation)
        .Operation("ShowInformation", &A::ShowInformation)
        .Operation("PlayTutorial_AMC", &A::PlayTutorial_AMC)
        .Operation("ZipSound", &A::ZipSound)
        .Operation("PlaySoundButton", &A::PlaySoundButton)
        .Operation("OnCompleted", &A::OnCompleted);
    ComponentTypes::Register<UIEventDirector>("UIEventDirector")
        .Operation("Settings", &UIEventDirector::Settings)
        .Operation("Pause", &UIEventDirector::Pause)
        .Operation("Play", &UIEventDirector::Play);
    using Hub = EventDirectorAndListner;
    ComponentTypes::Register<Hub>("EventDirectorAndListner")
        .Operation("OnMapStatus", &Hub::OnMapStatus)
        .Operation("OnEnterGame", &Hub::OnEnterGame)
        .Operation("OnLevelLoaded", &Hub::OnLevelLoaded)
        .Operation("OnGamePlayCard", &Hub::OnGamePlayCard)
        .Operation("OnGameFinishedCard", &Hub::OnGameFinishedCard)
        .Operation("OnStartPlay", &Hub::OnStartPlay)
        .Operation("OnVictory", &Hub::OnVictory)
        .Operation("OnLose", &Hub::OnLose);
    // Registered by type name alone: it lists no operations here, so it gives scene data none to
    // call by name.
    ComponentTypes::Register<FillUpSlider>("FillUpSlider");
    ComponentTypes::Register<ModalDim>("ModalDim");
    ComponentTypes::Register<PlayerPrfileAvtar>("PlayerPrfileAvtar")
        .Operation("ShowPicture", &PlayerPrfileAvtar::ShowPicture);
    ComponentTypes::Register<PreCrash>("PreCrash").Operation("PlanAimTarget", &PreCrash::PlanAimTarget);
    ComponentTypes::Register<Restart_Level>("Restart_Level")
        .Operation("StartGame", &Restart_Level::StartGame)
        .Operation("BuyLifeShop", &Restart_Level::BuyLifeShop);
    ComponentTypes::Register<TokenCounter>("TokenCounter");
    ComponentTypes::Register<MovesAndTimerLabelTag>("MovesAndTimerLabelTag")
        .Operation("Reset", &MovesAndTimerLabelTag::Reset);
    ComponentTypes::Register<WinningRewardIcon>("WinningRewardIcon")
        .Operation("SetIconSprite_GRIC", &WinningRewardIcon::SetIconSprite_GRIC);
    // SetEnabled needs the cast because the class also brings in Behaviour::SetEnabled with a
    // using declaration. The bare member address would name an overload set, and the cast picks
    // the version without parameters, which marks the group as set and checks the limit.
    ComponentTypes::Register<RewardedButton>("RewardedButton")
        .Operation("SetEnabled", static_cast<void (RewardedButton::*)()>(&RewardedButton::SetEnabled))
        .Operation("CheckLimit", &RewardedButton::CheckLimit);
    ComponentTypes::Register<LevelViewPanels>("LevelViewPanels");
    using Icon = RaiseBoostIcon;
    ComponentTypes::Register<Icon>("RaiseBoostIcon")
        .Operation("RaiseBoostActivate", &Icon::RaiseBoostActivate)
        .Operation("InitializeBoost", &Icon::InitializeBoost)
        .Operation("UnCheckBoost", &Icon::UnCheckBoost)
        .Operation("ShowBoostInformation", &Icon::ShowBoostInformation);
    // Only the purchase is listed. PlanBoosts, which chooses the kind on offer, has no name here
    // and is left to C++ callers. The operation takes a string, the path of the pressed button
    // below the popup, so one entry serves all three packs.
    ComponentTypes::Register<RaiseBoostStore>("RaiseBoostStore")
        .Operation("BuyBoost_GBSC", &RaiseBoostStore::BuyBoost_GBSC);
    ComponentTypes::Register<RaiseBoostAim>("RaiseBoostAim");
    // Every popup's rewarded-ad button hides itself once its group's limit is reached.
    ComponentTypes::ResetWithWorld(
        [] { AnimationDirector::links.ensureRewardedButton = &RewardedButton::Ensure; });
}

} // namespace qf
