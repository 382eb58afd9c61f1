/*
 * Shows one of a list of configured pictures, chosen by index, in an image widget.
 */
#include "screens/WinningRewardIcon.h"

#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"

namespace qf {

void WinningRewardIcon::ApplySettings(const Settings& settings) {
    settings.Read("Sprite", Sprite);
    settings.ReadComponent("idol", idol);
}

void WinningRewardIcon::OnCreated() {
    // A widget named in the settings wins; otherwise the image on this same object is used.
    if (idol.IsEmpty()) {
        idol = Object().GetComponent<Image>();
    }
}

void WinningRewardIcon::SetIconSprite_GRIC(int i) {
    Image* image = idol.Get();
    if (image != nullptr && i >= 0 && static_cast<std::size_t>(i) < Sprite.size()) {
        image->picture = Sprite[static_cast<std::size_t>(i)];
    }
}

} // namespace qf
