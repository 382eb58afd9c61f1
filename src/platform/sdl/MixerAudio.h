#pragma once
// Sound output over SDL2_mixer, playing the game's synthesised clips. Effects play once on any free
// channel; the music loops on a channel of its own. Clips are synthesised when first asked for, or
// ahead of time by Prepare() while the screen is idle. When the audio device cannot be opened the
// game runs silent (one log line). Owned by the front end; the world borrows it.

#include "platform/Audio.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;

namespace qf {

class MixerAudio final : public AudioOutput {
public:
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool Ready() const { return open; }

    void PlayOneShot(std::string_view clip, float volume) override;
    void PlayMusic(std::string_view clip, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool HasClip(std::string_view clip) const override;

    // Synthesises one clip not made yet; false when all are ready (or there is no device).
    bool PrepareNext();
    std::size_t PreparedCount() const { return chunks.size(); }

private:
    Mix_Chunk* Chunk(std::string_view clip);

    bool open = false;
    std::set<std::string, std::less<>> names;
    std::vector<std::string> order;
    std::size_t nextToPrepare = 0;
    std::map<std::string, Mix_Chunk*, std::less<>> chunks;
    std::string music;
};

} // namespace qf
