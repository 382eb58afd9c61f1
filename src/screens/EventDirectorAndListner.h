#pragma once
// The hub that hears every level event: one handler for each of the level controller's eight events,
// each passing its event on to the reporting hook. The hook reports nowhere unless the game is told
// where (`links.report`, which the desktop game fills for --events); the hub changes nothing.

#include "platform/Behaviour.h"
#include "platform/Event.h"

#include <array>
#include <functional>
#include <string_view>

namespace qf {

struct GameEventLinks {
    // Receives each event's name and the level number; empty: nothing is reported.
    std::function<void(std::string_view event, int level)> report;
};

class EventDirectorAndListner : public Behaviour {
public:
    static GameEventLinks links;

    // The names the hook is given, one for each handler.
    static constexpr const char* kMap = "map";
    static constexpr const char* kEnterLevel = "level_enter";
    static constexpr const char* kLevelLoaded = "level_loaded";
    static constexpr const char* kLevelCard = "level_card";
    static constexpr const char* kFinishedCard = "finished_card";
    static constexpr const char* kTouch = "touch";
    static constexpr const char* kVictory = "victory";
    static constexpr const char* kLose = "lose";

    void OnMapStatus();
    void OnEnterGame();
    void OnLevelLoaded();
    void OnGamePlayCard();
    void OnGameFinishedCard();
    void OnStartPlay();
    void OnVictory();
    void OnLose();
    void AnalyticsEvent_GELC(std::string_view _event, int level);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    // The current level of the level controller; 0 without one.
    static int AliveLevel();
    std::array<EventSubscription<>, 8> subscriptions;
};

} // namespace qf
