/*
 * Keeps one music player alive across scenes and switches its looping track, and registers the
 * media components. The registration also connects SoundCues to the sound holder, so code that
 * knows only a role name can play a clip.
 */
#include "media/ChordsBase.h"

#include "media/AuralAndTuneController.h"
#include "media/AuralSound.h"
#include "media/ComfortToggle.h"
#include "media/createTopPanelPosition.h"
#include "platform/Audio.h"
#include "platform/AudioPlayer.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

namespace qf {

Ref<ChordsBase> ChordsBase::chordsInstance;

void ChordsBase::OnCreated() {
    if (chordsInstance && chordsInstance.Get() != this) {
        GetWorld().Destroy(&Object());
        return;
    }
    chordsInstance = this;
    Object().KeepAcrossScenes();
}

void ChordsBase::OnDestroyed() {
    // A duplicate that removed itself is not the registered instance and must not clear the
    // reference.
    if (chordsInstance == this) {
        chordsInstance.Reset();
    }
}

AudioPlayer* ChordsBase::Player() {
    AudioPlayer* player = Object().GetComponent<AudioPlayer>();
    if (player == nullptr) {
        player = Object().AddComponent<AudioPlayer>();
        // Only a player created here is marked as music; one already on the object keeps its own
        // flag.
        player->music = true;
    }
    return player;
}

void ChordsBase::PlayTrack(int index) {
    // An index outside the list leaves the current track playing, because the check comes before
    // the stop.
    if (index < 0 || static_cast<std::size_t>(index) >= chords.size()) {
        return;
    }
    AudioPlayer* player = Player();
    player->Stop();
    player->loop = true;
    player->SetClip(chords[static_cast<std::size_t>(index)]);
    player->Play();
}

void ChordsBase::ApplySettings(const Settings& settings) {
    settings.Read("chords", chords);
}

void RegisterMediaBehaviours() {
    ComponentTypes::Register<AuralSound>("AuralSound");
    ComponentTypes::Register<ChordsBase>("ChordsBase");
    ComponentTypes::Register<AuralAndTuneController>("AuralAndTuneController");
    ComponentTypes::Register<ComfortToggle>("ComfortToggle").Operation("Toggle", &ComfortToggle::Toggle);
    ComponentTypes::Register<createTopPanelPosition>("createTopPanelPosition");
    // The callback empties both instance references before anything else. One still set to an
    // earlier holder would make OnCreated destroy the next holder as a duplicate.
    ComponentTypes::ResetWithWorld([] {
        AuralSound::auralInstance.Reset();
        ChordsBase::chordsInstance.Reset();
        // The sound holder plays the cues of the code below it. Without a holder nothing is looked up
        // or drawn, as the holder's own calls do.
        SoundCues::play = [](std::string_view role, int index) {
            if (AuralSound::auralInstance) {
                // An unknown role gives a null member pointer and is passed over silently; a known
                // one, such as "breakDown", goes to PlayOn with the caller's index.
                if (auto slot = AuralSound::SlotNamed(role)) {
                    AuralSound::PlayOn(slot, index);
                }
            }
        };
        SoundCues::playRandom = [](std::string_view role) {
            if (AuralSound::auralInstance) {
                if (auto slot = AuralSound::SlotNamed(role)) {
                    AuralSound::PlayRandomOn(slot);
                }
            }
        };
    });
}

} // namespace qf
