#pragma once
// The target panel: builds one AimIcon widget per target of the open level each time it is enabled,
// as its own children, and destroys them when disabled. Owns the widgets it lists.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <string>
#include <vector>

namespace qf {

class SceneObject;

class AimType : public Behaviour {
public:
    int levelNumber = 1;
    std::vector<Ref<SceneObject>> TargetIcons_GTGC;
    std::string widgetTemplate = "templates/AimIcon";
    // Horizontal distance between neighbouring widgets, in world units.
    float widgetSpacing = 1.2f;
    // Where the row of widgets stands from the panel's origin: a panel anchored by its top edge
    // hangs its row below it.
    float widgetRow = 0.0f;

    void ApplySettings(const Settings& settings) override;
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace qf
