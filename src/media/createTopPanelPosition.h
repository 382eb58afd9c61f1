#pragma once
// Puts the level screen's top panel (`topPanel`) back at its anchored place, (0, 0) from the top
// edge's anchor, each time it is enabled: whatever moved the panel during the last level, the next
// level shows it where its screen anchor pins it.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qf {

class SceneObject;

class createTopPanelPosition : public Behaviour {
public:
    Ref<SceneObject> topPanel;

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
};

} // namespace qf
