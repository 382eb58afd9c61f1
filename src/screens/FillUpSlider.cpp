/*
 * Drives the title screen's loading bar from empty to full on fixed ticks, then asks the world for
 * the play scene a single time.
 */
#include "screens/FillUpSlider.h"

#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {

void FillUpSlider::ApplySettings(const Settings& settings) {
    settings.ReadComponent("loadingObject", loadingObject);
    settings.ReadComponent("fillImage", fillImage);
}

void FillUpSlider::OnCreated() {
    if (Slider* slider = loadingObject.Get()) {
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
    }
}

void FillUpSlider::OnFixedTick() {
    Slider* slider = loadingObject.Get();
    if (slider == nullptr || loadRequested) {
        return;
    }
    slider->SetValue(slider->Value() + kStep);
    if (Image* fill = fillImage.Get()) {
        fill->fillAmount = slider->Value();
    }
    // Repeated 0.01f steps do not add up to exactly 1, so this equality relies on the slider
    // holding its value at the maxValue set in OnCreated.
    if (slider->Value() == 1.0f) {
        // Set before the load, so later ticks return early and do not request the scene again.
        loadRequested = true;
        GetWorld().LoadScene(kPlayScene);
    }
}

} // namespace qf
