#pragma once
// The sound and music volume sliders: from its first frame it keeps the sound effect player's and the
// music player's volumes at the two sliders' values, and writes them to the store as "SoundControl"
// and "MusicControl" (saved with the store's next save). The sliders start at the saved values.
// It belongs on an object that stays active (the popups' canvas), so saved volumes apply while the
// settings card is closed.

#include "platform/Behaviour.h"
#include "platform/Handle.h"

namespace qf {

class AudioPlayer;
class Slider;

class AuralAndTuneController : public Behaviour {
public:
    static constexpr const char* kSoundKey = "SoundControl";
    static constexpr const char* kMusicKey = "MusicControl";

    Ref<Slider> SoundControlSlider;
    Ref<Slider> MusicControlSlider;
    Ref<AudioPlayer> soundAudioSorce;
    Ref<AudioPlayer> musicAudioSource;

    void ApplySettings(const Settings& settings) override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    // The kept sound and music holders' players (a scene's own copies remove themselves).
    void FindPlayers();
    float writtenSound = -1.0f;
    float writtenMusic = -1.0f;
};

} // namespace qf
