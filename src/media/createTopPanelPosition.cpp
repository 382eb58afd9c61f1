/*
 * Resets the top panel's anchored position to (0, 0) on every enable, and does nothing if the
 * panel or its ScreenAnchor is missing.
 */
#include "media/createTopPanelPosition.h"

#include "platform/SceneObject.h"
#include "platform/ScreenFit.h"
#include "platform/Settings.h"

namespace qf {

void createTopPanelPosition::ApplySettings(const Settings& settings) {
    settings.ReadObject("topPanel", topPanel);
}

void createTopPanelPosition::OnEnabled() {
    SceneObject* panel = topPanel.Get();
    ScreenAnchor* anchor = panel != nullptr ? panel->GetComponent<ScreenAnchor>() : nullptr;
    if (anchor != nullptr) {
        anchor->SetAnchoredPosition({0.0f, 0.0f});
    }
}

} // namespace qf
