#pragma once
// The play scene with a sound holder on the recording audio output, and helpers for target records
// and the clips played, for the target, score and bonus-phase tests.

#include "level/BoardFixture.h"
#include "media/AuralSound.h"
#include "platform/Audio.h"

#include <string>

namespace qf {

class TargetsFixture : public BoardFixture {
protected:
    void SetUp() override {
        world.SetAudio(&audio);
        BoardFixture::SetUp();
        // The scene brings its own sound holder; only when it did not is one made here, since a
        // second would remove itself.
        if (!AuralSound::auralInstance) {
            world.CreateObject("SoundBase")->AddComponent<AuralSound>();
        }
        sound = AuralSound::auralInstance.Get();
        Level_Director::resultScore = 0;
    }
    void TearDown() override { Level_Director::resultScore = 0; }

    static TargetObject_GTLC Target(Aim type, int count, int colour = 0, std::string icon = "") {
        TargetObject_GTLC target;
        target.type_GTLC = type;
        target.targetCount_GTLC = count;
        target.color_GTLC = colour;
        target.icon_GTLC = std::move(icon);
        return target;
    }

    // How many times the first clip of a sound slot was played.
    int Played(const AuralSound::Slot AuralSound::*slot, int index = 0) const {
        const auto& clips = sound->*slot;
        int count = 0;
        for (const auto& played : audio.played) {
            count += static_cast<std::size_t>(index) < clips.size() && played.clip == clips[index] ? 1 : 0;
        }
        return count;
    }

    SilentAudio audio;
    AuralSound* sound = nullptr;
};

} // namespace qf
