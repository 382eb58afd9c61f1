#pragma once
// The title screen's and the level screen's own buttons: settings, pause and play. Holds no data;
// the network checker is reached through `links`.

#include "platform/Behaviour.h"
#include "screens/PopupLinks.h"

namespace qf {

class UIEventDirector : public Behaviour {
public:
    static NetworkLinks links;
    static constexpr const char* kLoadingImage = "Quillfen_LoadingImage";

    // Opens "SettingCard".
    void Settings();
    // Opens the pause card, only during play.
    void Pause();
    // Shows the loading bar below this button when the device is online; otherwise starts the
    // network check and waits for the next press.
    void Play();
};

} // namespace qf
