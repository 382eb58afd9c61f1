/*
 * While enabled, turns eight static events of the level controller into calls of one shared
 * callback. Each handler pairs its own event name with the level number that AliveLevel reads at
 * that moment, and AnalyticsEvent_GELC passes both on if a callback is set.
 */
#include "screens/EventDirectorAndListner.h"

#include "level/Level_Director.h"

namespace qf {

GameEventLinks EventDirectorAndListner::links;

void EventDirectorAndListner::OnEnabled() {
    using D = Level_Director;
    // Each lambda captures this, so the subscriptions must end before the component goes away;
    // OnDisabled resets them. A new event needs a larger array in the header as well as an entry
    // here.
    subscriptions = {
        EventSubscription<>(D::OnMapSituation, [this] { OnMapStatus(); }),
        EventSubscription<>(D::OnInsertInGame, [this] { OnEnterGame(); }),
        EventSubscription<>(D::OnLevelPacked, [this] { OnLevelLoaded(); }),
        EventSubscription<>(D::OnGameStartMenu, [this] { OnGamePlayCard(); }),
        EventSubscription<>(D::OnFinishedMenu, [this] { OnGameFinishedCard(); }),
        EventSubscription<>(D::OnGamePlay, [this] { OnStartPlay(); }),
        EventSubscription<>(D::OnVictory, [this] { OnVictory(); }),
        EventSubscription<>(D::OnLosing, [this] { OnLose(); }),
    };
}

void EventDirectorAndListner::OnDisabled() {
    for (auto& subscription : subscriptions) {
        subscription.Reset();
    }
}

int EventDirectorAndListner::AliveLevel() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    return director != nullptr ? director->aliveLevel : 0;
}

void EventDirectorAndListner::OnMapStatus() {
    AnalyticsEvent_GELC(kMap, AliveLevel());
}

void EventDirectorAndListner::OnEnterGame() {
    AnalyticsEvent_GELC(kEnterLevel, AliveLevel());
}

void EventDirectorAndListner::OnLevelLoaded() {
    AnalyticsEvent_GELC(kLevelLoaded, AliveLevel());
}

void EventDirectorAndListner::OnGamePlayCard() {
    AnalyticsEvent_GELC(kLevelCard, AliveLevel());
}

void EventDirectorAndListner::OnGameFinishedCard() {
    AnalyticsEvent_GELC(kFinishedCard, AliveLevel());
}

void EventDirectorAndListner::OnStartPlay() {
    AnalyticsEvent_GELC(kTouch, AliveLevel());
}

void EventDirectorAndListner::OnVictory() {
    AnalyticsEvent_GELC(kVictory, AliveLevel());
}

void EventDirectorAndListner::OnLose() {
    AnalyticsEvent_GELC(kLose, AliveLevel());
}

void EventDirectorAndListner::AnalyticsEvent_GELC(std::string_view _event, int level) {
    // Calling an empty std::function throws, so without this test an unset hook would break every
    // handler.
    if (links.report) {
        links.report(_event, level);
    }
}

} // namespace qf
