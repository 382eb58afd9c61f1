/*
 * Keeps a clip name, a volume and a playing flag, and forwards sound requests to the world's audio
 * output. The flag covers only the music track, so volume changes and stops reach the output only
 * after Play has started one; otherwise a new volume just waits for the next play.
 */
#include "platform/AudioPlayer.h"

#include "platform/Settings.h"
#include "platform/World.h"

#include <algorithm>

namespace qf {

void AudioPlayer::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    if (music && playing) {
        GetWorld().Audio().SetMusicVolume(volume);
    }
}

void AudioPlayer::PlayOneShot(std::string_view name) {
    if (!name.empty() && volume > 0.0f) {
        GetWorld().Audio().PlayOneShot(name, volume);
    }
}

void AudioPlayer::Play() {
    if (clip.empty()) {
        return;
    }
    if (music) {
        GetWorld().Audio().PlayMusic(clip, volume);
    } else {
        GetWorld().Audio().PlayOneShot(clip, volume);
    }
    // A one-shot leaves this false, so a later Stop does not touch the output.
    playing = music;
}

void AudioPlayer::Stop() {
    if (music && playing) {
        GetWorld().Audio().StopMusic();
    }
    playing = false;
}

void AudioPlayer::ApplySettings(const Settings& settings) {
    settings.Read("music", music);
    settings.Read("loop", loop);
    settings.Read("clip", clip);
    float value = volume;
    if (settings.Read("volume", value)) {
        volume = std::clamp(value, 0.0f, 1.0f);
    }
}

} // namespace qf
