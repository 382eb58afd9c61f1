#pragma once
// An audio player on an object: plays clips by name once (overlapping whatever plays) or, as the
// music player, one looping track at a time, at its own volume. Sound goes out through the world's
// audio output. Owned by its object.

#include "platform/Component.h"

#include <string>
#include <string_view>

namespace qf {

class AudioPlayer : public Component {
public:
    bool music = false; // the one looping music track, not one-shots
    bool loop = true;

    float Volume() const { return volume; }
    void SetVolume(float value);

    void PlayOneShot(std::string_view clip);
    // Music player: sets the track, then Play starts it (from the top, looping when `loop`).
    void SetClip(std::string clip) { this->clip = std::move(clip); }
    const std::string& Clip() const { return clip; }
    void Play();
    void Stop();
    bool IsPlaying() const { return playing; }

    void ApplySettings(const Settings& settings) override;

private:
    float volume = 1.0f;
    std::string clip;
    bool playing = false;
};

} // namespace qf
