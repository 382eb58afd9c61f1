#pragma once
// Shows panels of the level screen (the target panel) while a level is on and hides them when the
// map is shown. A panel is shown afresh at every level start, after the level and its targets are
// read, so that what it builds when enabled is built for that level.

#include "platform/Behaviour.h"
#include "platform/Event.h"
#include "platform/Handle.h"

#include <vector>

namespace qf {

class SceneObject;

class LevelViewPanels : public Behaviour {
public:
    std::vector<Ref<SceneObject>> panels;

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ShowPanels(bool shown);
    EventSubscription<> levelStarted;
    EventSubscription<> mapShown;
};

} // namespace qf
