#include "screens/ScreenBehaviours.h"

#include "platform/ComponentType.h"
#include "screens/AnimationDirector.h"
#include "screens/FillUpSlider.h"
#include "screens/ModalDim.h"
#include "screens/PlayerPrfileAvtar.h"
#include "screens/UIEventDirector.h"

namespace qf {

void RegisterScreenBehaviours() {
    using A = AnimationDirector;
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
    ComponentTypes::Register<FillUpSlider>("FillUpSlider");
    ComponentTypes::Register<ModalDim>("ModalDim");
    ComponentTypes::Register<PlayerPrfileAvtar>("PlayerPrfileAvtar")
        .Operation("ShowPicture", &PlayerPrfileAvtar::ShowPicture);
}

} // namespace qf
