#include "screens/GameBehaviours.h"

#include "ads/AdScheduling.h"
#include "ads/AdsBehaviours.h"
#include "hints/AutomaticTechnology.h"
#include "hints/HintHooks.h"
#include "level/Level_Director.h"
#include "level/RaiseBoostEbilityAnimation.h"
#include "map/LevelsMapGenerater.h"
#include "map/MapBehaviours.h"
#include "media/ChordsBase.h"
#include "pieces/VegetablesCandyItems.h"
#include "platform/SceneObject.h"
#include "platform/Widgets.h"
#include "screens/AdsLinks.h"
#include "screens/Aspect_Camera.h"
#include "screens/ScreenBehaviours.h"
#include "tutorials/TutorialBehaviours.h"
#include "wallet/BeginScript.h"
#include "wallet/WalletBehaviours.h"

namespace qf {

void RegisterGameBehaviours() {
    RegisterEngineComponents();
    RegisterLevelBehaviours();
    RegisterBoosterBehaviours();
    RegisterPiecesBehaviours();
    RegisterMediaBehaviours();
    RegisterWalletBehaviours();
    RegisterMapBehaviours();
    RegisterHintsBehaviours();
    RegisterAdsBehaviours();
    RegisterScreenBehaviours();
    RegisterTutorialBehaviours();
    // The links between the subsystems are wired again for every world: a world of this registry
    // starts with all of them, whatever an earlier world changed.
    ComponentTypes::ResetWithWorld(InstallAdsLinks);
    ComponentTypes::ResetWithWorld([] {
        // Every level controller reaches the hint engine and the ad schedule through these hooks.
        Level_Director::installGameHooks = [](Level_Director& director) {
            InstallHints(director);
            InstallAdScheduling(director);
        };
        // A level picked on the map reaches the player state, which opens its card.
        BeginScript::links.subscribeLevelSelected = [](PlayerStateLinks::LevelHandler handler) {
            auto id = LevelsMapGenerater::LevelSelected_GMLC.Add(
                [handler](LevelsMapGenerater*, const LevelReachedEventArgs& args) { handler(args.Number); });
            return PlayerStateLinks::Unsubscribe([id] { LevelsMapGenerater::LevelSelected_GMLC.Remove(id); });
        };
        // The player state opens the picked level's card and its popups through the level controller.
        BeginScript::links.loadOpenLevel = [] {
            Level_Director::OnGameStartMenu.Raise();
            if (Level_Director::thisScriptAccess) {
                Level_Director::thisScriptAccess->PackLevel();
            }
        };
        BeginScript::links.showPopup = [](World& world, std::string_view canvas, std::string_view name) {
            Level_Director::ShowPopupIn(world, canvas, name);
        };
        // The player state adds the screen fitting to its object when it has none.
        BeginScript::links.ensureScreenFitting = [](SceneObject& playerState) {
            if (playerState.GetComponent<Aspect_Camera>() == nullptr) {
                playerState.AddComponent<Aspect_Camera>();
            }
        };
    });
}

const std::shared_ptr<const ComponentRegistry>& GameComponents() {
    static const std::shared_ptr<const ComponentRegistry> game =
        ComponentRegistry::Build(RegisterGameBehaviours);
    return game;
}

} // namespace qf
