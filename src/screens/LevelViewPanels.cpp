#include "screens/LevelViewPanels.h"

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"

namespace qf {

void LevelViewPanels::ApplySettings(const Settings& settings) {
    settings.ReadObjects("panels", panels);
}

void LevelViewPanels::OnEnabled() {
    Ref<LevelViewPanels> self(this);
    levelStarted = Level_Director::OnInsertInGame.Add([self] {
        LevelViewPanels* switcher = self.Get();
        const Level_Director* director = Level_Director::thisScriptAccess.Get();
        // The panels are presentation only: bots and benchmarks play without them.
        if (switcher != nullptr && director != nullptr && director->presentationRoutines) {
            switcher->ShowPanels(false);
            switcher->ShowPanels(true);
        }
    });
    mapShown = Level_Director::OnMapSituation.Add([self] {
        if (LevelViewPanels* switcher = self.Get()) {
            switcher->ShowPanels(false);
        }
    });
}

void LevelViewPanels::OnDisabled() {
    Level_Director::OnInsertInGame.Remove(levelStarted);
    Level_Director::OnMapSituation.Remove(mapShown);
    levelStarted = 0;
    mapShown = 0;
}

void LevelViewPanels::ShowPanels(bool shown) {
    for (const Ref<SceneObject>& panel : panels) {
        if (SceneObject* object = panel.Get()) {
            object->SetActive(shown);
        }
    }
}

} // namespace qf
