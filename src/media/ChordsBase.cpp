#include "media/ChordsBase.h"

#include "media/AuralAndTuneController.h"
#include "media/AuralSound.h"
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
    if (chordsInstance == this) {
        chordsInstance.Reset();
    }
}

AudioPlayer* ChordsBase::Player() {
    AudioPlayer* player = Object().GetComponent<AudioPlayer>();
    if (player == nullptr) {
        player = Object().AddComponent<AudioPlayer>();
        player->music = true;
    }
    return player;
}

void ChordsBase::PlayTrack(int index) {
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
    ComponentTypes::ResetWithWorld([] {
        AuralSound::auralInstance.Reset();
        ChordsBase::chordsInstance.Reset();
    });
}

} // namespace qf
