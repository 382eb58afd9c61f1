#pragma once
// The background picture of the level screen: a run of levels (a world) shares one picture, and the
// picture changes every `changeBackgoundEveryLevels` levels. Sits on the background's Sprite object
// and is owned by it; it shows its picture whenever it is enabled while a level controller exists,
// and again once a level has been read, for starts that pick the level after showing the screen.

#include "platform/Behaviour.h"
#include "platform/Event.h"

#include <string>
#include <vector>

namespace qf {

class LevelWiseBackGround final : public Behaviour {
public:
    std::vector<std::string> sprite; // the background pictures, in order
    int changeBackgoundEveryLevels = 20;

    // The picture for level `level`: level / every - 0.01 cut towards zero, limited to the pictures.
    // -1 when there are none.
    static int PictureIndex(int level, int every, int pictures);
    // Shows the picture of the level being played, when a level controller exists.
    void ShowLevelPicture();

    void OnEnabled() override;
    void OnDisabled() override;
    void ApplySettings(const Settings& settings) override;

private:
    EventSubscription<> onLevelPacked;
};

} // namespace qf
