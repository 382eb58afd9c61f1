#pragma once
// Sound output as the game sees it: clips by name ("touch", "sizzle/0", "music/map"), played once
// overlapping whatever plays, or as the one looping music track. Volumes are 0..1.
// The front end owns the implementation; headless, nothing plays, and tests can keep a record.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(std::string_view clip, float volume) = 0;
    virtual void PlayMusic(std::string_view clip, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool HasClip(std::string_view clip) const = 0;
};

// Plays nothing and remembers nothing: a world's sound until a front end gives it one, so that a
// headless run (the simulator plays thousands of levels) keeps no record nobody reads.
class NoAudio final : public AudioOutput {
public:
    void PlayOneShot(std::string_view, float) override {}
    void PlayMusic(std::string_view, float) override {}
    void StopMusic() override {}
    void SetMusicVolume(float) override {}
    bool HasClip(std::string_view) const override { return true; }
};

// Plays nothing; remembers what was asked, for tests.
class SilentAudio final : public AudioOutput {
public:
    struct Played {
        std::string clip;
        float volume;
        bool music;
    };

    void PlayOneShot(std::string_view clip, float volume) override {
        played.push_back({std::string(clip), volume, false});
    }
    void PlayMusic(std::string_view clip, float volume) override {
        music = clip;
        musicVolume = volume;
        played.push_back({std::string(clip), volume, true});
    }
    void StopMusic() override { music.clear(); }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    bool HasClip(std::string_view) const override { return true; }

    std::vector<Played> played;
    std::string music;
    float musicVolume = 1.0f;
};

// Sound by role ("breakDown", "fallingDrop"): the game's sound holder keeps a list of clips for each
// role and plays them on its own player. Code that must not depend on the holder plays a role through
// these, which the holder's registration fills; while they are empty nothing plays.
struct SoundCues {
    // Plays entry `index` of the role's clips (nothing when there is no such role or entry).
    static inline std::function<void(std::string_view role, int index)> play;
    // Plays a uniformly random entry of the role's clips, drawn through the world's seeded generator.
    static inline std::function<void(std::string_view role)> playRandom;
};

inline void PlayCue(std::string_view role, int index = 0) {
    if (SoundCues::play) {
        SoundCues::play(role, index);
    }
}

inline void PlayRandomCue(std::string_view role) {
    if (SoundCues::playRandom) {
        SoundCues::playRandom(role);
    }
}

} // namespace qf
