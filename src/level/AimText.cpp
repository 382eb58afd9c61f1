/*
 * Copies the bound function's result into a text label each frame, using the label from the
 * settings or else the one on its own object.
 */
#include "level/AimText.h"

#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

namespace qf {

void AimText::ApplySettings(const Settings& settings) {
    settings.ReadComponent("textObject_GtC", textObject_GtC);
}

void AimText::OnCreated() {
    if (textObject_GtC.IsEmpty()) {
        textObject_GtC = Object().GetComponent<TextLabel>();
    }
}

void AimText::OnFrame() {
    // Calling an empty std::function throws, so an unbound text is left alone.
    if (!TextUpdate_GtC) {
        return;
    }
    if (TextLabel* label = textObject_GtC.Get()) {
        label->text = TextUpdate_GtC();
    }
}

} // namespace qf
