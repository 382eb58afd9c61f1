/*
 * Carries a retry over a scene reload: each scene load seen while enabled starts a wait for the
 * level controller, and once the play scene has one, a life is spent and the level goes to its
 * arrange state, or the life store opens. A load of another scene ends that wait and leaves the
 * object alive for the next one.
 */
#include "screens/Restart_Level.h"

#include "level/Level_Director.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "screens/AnimationDirector.h"
#include "wallet/BeginScript.h"

namespace qf {

void Restart_Level::OnCreated() {
    Object().KeepAcrossScenes();
}

void Restart_Level::OnEnabled() {
    sceneLoaded = EventSubscription<const std::string&>(
        GetWorld().sceneLoaded, [this](const std::string& scene) { StartRoutine(WaitForTheLevel(scene)); });
}

void Restart_Level::OnDisabled() {
    Log::Write("OnDisable");
    sceneLoaded.Reset();
}

Routine Restart_Level::WaitForTheLevel(std::string scene) {
    // The new scene's level controller makes itself known when it is created, which may be a frame
    // after the scene's objects are built.
    co_await Until([] { return Level_Director::thisScriptAccess.Get() != nullptr; });
    if (scene != "Quillfen_PlayScene") {
        co_return;
    }
    Log::Write("restart");
    StartGame();
    // Runs after either outcome of StartGame, so opening the life store ends this object too.
    GetWorld().Destroy(&Object());
}

void Restart_Level::StartGame() {
    BeginScript* wallet = BeginScript::beginInstance.Get();
    Level_Director* director = Level_Director::thisScriptAccess.Get();
    // A missing wallet or director also leads to the store branch, so no life is spent without a
    // level to start.
    if (BeginScript::Lifes >= 1 && wallet != nullptr && director != nullptr) {
        wallet->InvestLife(1);
        director->GameSituationUpdate(GameSituationManager::arrange);
    } else {
        BuyLifeShop();
    }
}

void Restart_Level::BuyLifeShop() {
    AnimationDirector::OpenLifeStore(GetWorld());
}

} // namespace qf
