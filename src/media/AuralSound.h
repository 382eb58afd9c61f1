#pragma once
// The sound holder: the clip slots every part of the game plays by role ("touch", "breakDown", ...),
// played once on the sound effect player (the audio player of this object, "SoundBase"), overlapping
// whatever plays. A slot is a list of clip names; single slots hold one. One instance for the whole
// run (`auralInstance`): it survives scene changes, and a later instance removes itself at once.

#include "platform/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace qf {

class AudioPlayer;

class AuralSound : public Behaviour {
public:
    using Slot = std::vector<std::string>;
    static Ref<AuralSound> auralInstance;

    Slot touch, sizzle, fallingDrop, notify, pause, starSymbol, gameFinish, coins, breakDown,
        raiseBoostGrenade, raiseBoostColourReplace, blast, getIngrediants, strippedBlast, done,
        chunkBreakDown, falseContest, noMoreContest, showStrippedColourBomb, showPackage, breakDownPackage,
        blastColourBomb;

    AuralSound();

    // Plays entry `index` of the slot (nothing when the slot has no such entry).
    void Play(const Slot& slot, int index = 0);
    // Plays a uniformly random entry of the slot (through the world's seeded generator).
    void PlayRandom(const Slot& slot);

    // Plays on the current instance, if there is one: the way game code reaches the sound holder.
    static void PlayOn(const Slot AuralSound::*slot, int index = 0);
    static void PlayRandomOn(const Slot AuralSound::*slot);
    // The slot of the role `name` ("breakDown", as the settings name it); nullptr for no such role.
    static Slot AuralSound::*SlotNamed(std::string_view name);

    void OnCreated() override;
    void OnDestroyed() override;
    void ApplySettings(const Settings& settings) override;

private:
    AudioPlayer* Player();
};

} // namespace qf
