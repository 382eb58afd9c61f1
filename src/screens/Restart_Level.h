#pragma once
// Starts the current level again once the play scene has been reloaded for a retry. Made by the
// retry button on an object of its own that survives the reload, and gone once the level starts.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Routine.h"

#include <string>

namespace qf {

class Restart_Level : public Behaviour {
public:
    // With a life left: spends it and starts the level at once, without the map and the level card.
    void StartGame();
    // No life left: the life store, when lives are below the cap.
    void BuyLifeShop();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    Routine WaitForTheLevel(std::string scene);

    EventSubscription<const std::string&> sceneLoaded;
};

} // namespace qf
