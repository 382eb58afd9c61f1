/*
 * Picks the background for the level being played and puts it on the object's sprite. Enabling
 * shows the picture first and then subscribes to the level-read event, which makes the same choice
 * again; disabling ends the subscription.
 */
#include "map/LevelWiseBackGround.h"

#include "level/Level_Director.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <cmath>

namespace qf {

int LevelWiseBackGround::PictureIndex(int level, int every, int pictures) {
    if (pictures <= 0) {
        return -1;
    }
    // The 0.01 keeps the last level of a run on its own picture: with 20 levels a picture, level
    // 20 gives 0.99 and index 0, level 21 gives 1.04 and index 1.
    float share = static_cast<float>(level) / static_cast<float>(every) - 0.01f;
    // Also catches the NaN and infinities a count of 0 levels gives.
    if (!(share >= 1.0f)) {
        return 0;
    }
    // Compared as floats before the cast, so a share too large for an int never reaches it. With 3
    // pictures, any share from 2 up uses index 2.
    if (share >= static_cast<float>(pictures - 1)) {
        return pictures - 1;
    }
    return static_cast<int>(std::trunc(share));
}

void LevelWiseBackGround::ShowLevelPicture() {
    const Level_Director* director = Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        return;
    }
    int index =
        PictureIndex(director->aliveLevel, changeBackgoundEveryLevels, static_cast<int>(sprite.size()));
    if (index < 0) {
        return;
    }
    if (auto* picture = Object().GetComponent<Sprite>()) {
        picture->picture = sprite[static_cast<std::size_t>(index)];
        GetWorld().RequestRedraw();
    }
}

void LevelWiseBackGround::OnEnabled() {
    ShowLevelPicture();
    onLevelPacked = EventSubscription<>(Level_Director::OnLevelPacked, [this] { ShowLevelPicture(); });
}

void LevelWiseBackGround::OnDisabled() {
    onLevelPacked.Reset();
}

void LevelWiseBackGround::ApplySettings(const Settings& settings) {
    settings.Read("sprite", sprite);
    settings.Read("changeBackgoundEveryLevels", changeBackgoundEveryLevels);
}

} // namespace qf
