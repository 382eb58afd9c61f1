/*
 * Carries the two slider values to the audio players and the store. The first frame finds the
 * players and loads the saved values into the sliders; after that the sliders are the source, and
 * each late frame compares them with the player volumes and the last written values, passing on
 * only differences.
 */
#include "media/AuralAndTuneController.h"

#include "media/AuralSound.h"
#include "media/ChordsBase.h"
#include "platform/AudioPlayer.h"
#include "platform/PrefStore.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

namespace qf {

void AuralAndTuneController::ApplySettings(const Settings& settings) {
    settings.ReadComponent("SoundControlSlider", SoundControlSlider);
    settings.ReadComponent("MusicControlSlider", MusicControlSlider);
}

// Takes the player from the current holder's object and searches the scene by object name only
// when there is no holder. Either result may be null.
void AuralAndTuneController::FindPlayers() {
    auto playerOf = [&](SceneObject* kept, const char* name) -> AudioPlayer* {
        SceneObject* object = kept != nullptr ? kept : GetWorld().FindObject(name);
        return object != nullptr ? object->GetComponent<AudioPlayer>() : nullptr;
    };
    AuralSound* sound = AuralSound::auralInstance.Get();
    ChordsBase* music = ChordsBase::chordsInstance.Get();
    soundAudioSorce = playerOf(sound != nullptr ? &sound->Object() : nullptr, "SoundBase");
    musicAudioSource = playerOf(music != nullptr ? &music->Object() : nullptr, "Music");
}

void AuralAndTuneController::OnFirstFrame() {
    FindPlayers();
    PrefStore& store = Prefs();
    if (Slider* slider = MusicControlSlider.Get()) {
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
        // With nothing saved the slider starts at 1, full volume.
        slider->SetValue(store.GetFloat(kMusicKey, 1.0f));
    }
    if (Slider* slider = SoundControlSlider.Get()) {
        slider->minValue = 0.0f;
        slider->maxValue = 1.0f;
        slider->SetValue(store.GetFloat(kSoundKey, 1.0f));
    }
}

void AuralAndTuneController::OnLateFrame() {
    Slider* soundSlider = SoundControlSlider.Get();
    Slider* musicSlider = MusicControlSlider.Get();
    // Both sliders are needed: with one missing, neither volume is applied or stored.
    if (soundSlider == nullptr || musicSlider == nullptr) {
        return;
    }
    // One empty reference is enough to look both up again, and this repeats on later frames until
    // both are found.
    if (!soundAudioSorce || !musicAudioSource) {
        FindPlayers();
    }
    const float sound = soundSlider->Value();
    const float music = musicSlider->Value();
    if (AudioPlayer* player = soundAudioSorce.Get(); player != nullptr && player->Volume() != sound) {
        player->SetVolume(sound);
    }
    if (AudioPlayer* player = musicAudioSource.Get(); player != nullptr && player->Volume() != music) {
        player->SetVolume(music);
    }
    // Rewriting an unchanged value would only repeat the store's pending write.
    if (music != writtenMusic || sound != writtenSound) {
        Prefs().SetFloat(kMusicKey, music);
        Prefs().SetFloat(kSoundKey, sound);
        // Both start at -1, outside the sliders' 0 to 1 range, so the first pass here writes even
        // untouched values.
        writtenMusic = music;
        writtenSound = sound;
    }
}

} // namespace qf
