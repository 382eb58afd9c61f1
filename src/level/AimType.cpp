/*
 * Builds a centred row of target widgets for the open level when the panel is enabled. The stored
 * level number picks the level, and one that fails to load leaves the panel empty. OnDisabled
 * destroys the widgets and empties the list, whose size the next OnEnabled uses to number the
 * places from 0.
 */
#include "level/AimType.h"

#include "level/AimIcon.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"
#include "rules/TargetObject_GTLC.h"

namespace qf {

void AimType::ApplySettings(const Settings& settings) {
    settings.Read("widgetTemplate", widgetTemplate);
    settings.Read("widgetSpacing", widgetSpacing);
    settings.Read("widgetRow", widgetRow);
}

void AimType::OnEnabled() {
    levelNumber = Prefs().GetInt("QuillfenOpenLevel", 1);
    std::optional<AimLevel> level = LoadAimLevel(GetResources(), AimLevelPath(levelNumber));
    if (!level) {
        return;
    }
    World& world = GetWorld();
    // Centres the row on the panel: three targets 1.2 apart start at -1.2 * 2 / 2 = -1.2 and stand
    // at -1.2, 0 and 1.2.
    const float first = -widgetSpacing * (static_cast<float>(level->targets_GTLC.size()) - 1.0f) / 2.0f;
    for (TargetObject_GTLC& record : level->targets_GTLC) {
        SceneObject* widget = world.Instantiate(widgetTemplate, &Object());
        if (widget == nullptr) {
            return;
        }
        widget->localPosition = {first + widgetSpacing * static_cast<float>(TargetIcons_GTGC.size()),
                                 widgetRow, 0.0f};
        if (AimIcon* icon = widget->GetComponent<AimIcon>()) {
            icon->SetTarget_GTIC(record);
        }
        TargetIcons_GTGC.emplace_back(widget);
        const Handle handle = widget->GetHandle();
        record.guiObj_GTLC = (static_cast<std::uint64_t>(handle.generation) << 32) | handle.slot;
    }
}

void AimType::OnDisabled() {
    for (const Ref<SceneObject>& widget : TargetIcons_GTGC) {
        GetWorld().Destroy(widget);
    }
    TargetIcons_GTGC.clear();
}

} // namespace qf
