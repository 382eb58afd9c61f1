#pragma once
// The level controller: reads the level the player picked, builds its board, and runs the level.
// One per play scene, reached through the static `thisScriptAccess` (also `creater`) once created.
// The level events are static handler lists without arguments, raised at the moments of the game
// situation machine; raising one with no handler does nothing.

#include "level/LevelFields.h"
#include "platform/Behaviour.h"
#include "platform/Event.h"

#include <string>
#include <string_view>

namespace qf {

class Level_Director : public Behaviour, public LevelFields {
public:
    static Ref<Level_Director> thisScriptAccess;
    static Ref<Level_Director> creater;

    static Event<> OnMapSituation;
    static Event<> OnInsertInGame;
    static Event<> OnLevelPacked;
    static Event<> OnGameStartMenu;
    static Event<> OnFinishedMenu;
    static Event<> OnGamePlay;
    static Event<> OnVictory;
    static Event<> OnLosing;

    // The saved key of the level the player opened.
    static constexpr const char* kOpenLevelKey = "QuillfenOpenLevel";

    // Reads the open level from the store (0 or nothing: level 1) and loads it. False when the level
    // text is missing or malformed: the level start is then abandoned (one log line says why).
    bool PackLevel();
    bool PackDataFromLocal(int currentLevel);
    bool InProcessDataFromString(std::string_view mapText);

    void OnCreated() override;
    void OnDestroyed() override;

private:
    std::string levelResource = "Levels/1";
};

void RegisterLevelBehaviours();

} // namespace qf
