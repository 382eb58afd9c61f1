/*
 * Answers the settings, pause and play buttons by opening popups in the common canvas or revealing
 * a loading image. Only Play consults the static network links, which are shared by all instances.
 */
#include "screens/UIEventDirector.h"

#include "level/Level_Director.h"
#include "media/AuralSound.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace qf {

NetworkLinks UIEventDirector::links;

void UIEventDirector::Settings() {
    AuralSound::PlayOn(&AuralSound::touch);
    Level_Director::ShowPopupIn(GetWorld(), "CommonCanvas", "SettingCard");
}

void UIEventDirector::Pause() {
    AuralSound::PlayOn(&AuralSound::touch);
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director != nullptr && director->gameSituation == GameSituationManager::play) {
        Level_Director::ShowPopupIn(GetWorld(), "CommonCanvas", "discontinuationCard");
    }
}

void UIEventDirector::Play() {
    // Counts as offline only when play needs the network, a check is installed and that check says
    // no; without an installed check, play goes ahead.
    bool online = !links.playNeedsNetwork || !links.networkOnline || links.networkOnline();
    if (!online) {
        if (links.checkInternetAds) {
            links.checkInternetAds();
        } else {
            Log::Write("Play: offline and no network check to start.");
        }
        return;
    }
    if (SceneObject* loading = Object().Find(kLoadingImage)) {
        loading->SetActive(true);
    } else {
        Log::Write(std::string("Play: the button has no \"") + kLoadingImage + "\".");
    }
}

} // namespace qf
