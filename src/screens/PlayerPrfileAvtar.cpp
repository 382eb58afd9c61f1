/*
 * Keeps the picture object inactive from creation until ShowPicture copies the shared picture name
 * from the player state and activates it.
 */
#include "screens/PlayerPrfileAvtar.h"

#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "wallet/BeginScript.h"

namespace qf {

void PlayerPrfileAvtar::ApplySettings(const Settings& settings) {
    settings.ReadComponent("image", image);
}

void PlayerPrfileAvtar::OnCreated() {
    if (Image* picture = image.Get()) {
        picture->Object().SetActive(false);
    }
}

void PlayerPrfileAvtar::ShowPicture() {
    if (Image* picture = image.Get()) {
        // The name is taken at this moment; a later change to the shared value appears only after
        // another call.
        picture->picture = BeginScript::profilePicture;
        picture->Object().SetActive(true);
    }
}

} // namespace qf
