/*
 * Switches a configured list of panels on and off as level and map events arrive, for as long as
 * the component is enabled.
 */
#include "screens/LevelViewPanels.h"

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"

namespace qf {

void LevelViewPanels::ApplySettings(const Settings& settings) {
    settings.ReadObjects("panels", panels);
}

void LevelViewPanels::OnEnabled() {
    levelStarted = EventSubscription<>(Level_Director::OnInsertInGame, [this] {
        const Level_Director* director = Level_Director::thisScriptAccess.Get();
        // The panels are presentation only: bots and benchmarks play without them.
        if (director != nullptr && director->presentationRoutines) {
            // If one level follows another with no map event between, the panels are still active;
            // hiding them first makes the second call a real change of state.
            ShowPanels(false);
            ShowPanels(true);
        }
    });
    mapShown = EventSubscription<>(Level_Director::OnMapSituation, [this] { ShowPanels(false); });
}

void LevelViewPanels::OnDisabled() {
    levelStarted.Reset();
    mapShown.Reset();
}

void LevelViewPanels::ShowPanels(bool shown) {
    for (const Ref<SceneObject>& panel : panels) {
        // An empty handle is skipped, and the remaining panels still switch.
        if (SceneObject* object = panel.Get()) {
            object->SetActive(shown);
        }
    }
}

} // namespace qf
