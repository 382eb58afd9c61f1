#pragma once
// The music holder: the music tracks (entry 0 the map music, entry 1 the level music), played on the
// music player of this object ("Music"). One instance for the whole run (`chordsInstance`): it
// survives scene changes, and a later instance removes itself at once.

#include "platform/Behaviour.h"

#include <string>
#include <vector>

namespace qf {

class AudioPlayer;

class ChordsBase : public Behaviour {
public:
    static Ref<ChordsBase> chordsInstance;
    std::vector<std::string> chords{"music/map", "music/level"};

    // Stops the player, sets it to loop, sets track `index` and plays it.
    void PlayTrack(int index);
    AudioPlayer* Player();

    void OnCreated() override;
    void OnDestroyed() override;
    void ApplySettings(const Settings& settings) override;
};

// Registers the sound and music holders with their scene-data names.
void RegisterMediaBehaviours();

} // namespace qf
