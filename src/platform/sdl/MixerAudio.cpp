/*
 * Plays synthesised clips through SDL_mixer, with one channel kept for music and the rest for
 * effects. The constructor opens the device; if that fails, open stays false and Chunk gives null,
 * which turns the play calls into no-ops. Playing and preparing both go through Chunk, which makes
 * a clip on first use and keeps it until the destructor.
 */
#include "platform/sdl/MixerAudio.h"

#include "platform/Log.h"
#include "platform/sdl/QuietStandardError.h"
#include "platform/synth/Synth.h"
#include "platform/synth/WavFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr int kMusicChannel = 0;
constexpr int kChannels = 24;

// Clamping matters at the low end too, as SDL_mixer takes a negative volume for a query and
// changes nothing. The full volume is 128, so 0.5 gives 64.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

MixerAudio::MixerAudio() {
    order = SynthClipNames();
    names.insert(order.begin(), order.end());
    bool opened = false;
    {
        // The block ends the silencing right after the probe, so later lines on standard error get
        // through.
        QuietStandardError quiet;
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
    }
    if (!opened) {
        Log::Write(std::string("No audio device, playing silent: ") + SDL_GetError());
        return;
    }
    open = true;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1); // the music's own channel is never taken by an effect
}

MixerAudio::~MixerAudio() {
    if (!open) {
        return;
    }
    // Playback stops before the chunks it reads are freed, and they are freed before the mixer
    // closes. Null entries from failed loads are ignored by Mix_FreeChunk.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks) {
        Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::HasClip(std::string_view clip) const {
    return names.count(clip) != 0;
}

Mix_Chunk* MixerAudio::Chunk(std::string_view clip) {
    if (!open) {
        return nullptr;
    }
    if (auto it = chunks.find(clip); it != chunks.end()) {
        return it->second;
    }
    auto synthesised = SynthesizeClip(clip);
    if (!synthesised) {
        Log::Write("No sound " + std::string(clip));
        return nullptr;
    }
    // A WAV image lets the mixer convert rate and channels to the device's own.
    std::vector<std::uint8_t> wav = EncodeWav(*synthesised);
    SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close the stream. The chunk holds its own converted samples, so the
    // WAV bytes may go when this method returns.
    Mix_Chunk* chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (chunk == nullptr) {
        Log::Write("Sound " + std::string(clip) + " could not be loaded: " + Mix_GetError());
    }
    // A failed load is stored as null too, so the clip is not synthesised and logged again on each
    // request.
    chunks.emplace(std::string(clip), chunk);
    return chunk;
}

bool MixerAudio::PrepareNext() {
    // Clips already made on demand are passed over, so a call synthesises at most one.
    while (open && nextToPrepare < order.size()) {
        const std::string& name = order[nextToPrepare++];
        if (chunks.count(name) == 0) {
            Chunk(name);
            return true;
        }
    }
    return false;
}

void MixerAudio::PlayOneShot(std::string_view clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) {
        return;
    }
    // The -1 asks for a free unreserved channel. When all 23 are busy the call gives -1 and the
    // effect is dropped.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0) {
        // A channel keeps the volume of its last effect, so it is set for each new one.
        Mix_Volume(channel, MixVolume(volume));
    }
}

void MixerAudio::PlayMusic(std::string_view clip, float volume) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) {
        return;
    }
    music = clip;
    // Set before playing, so the loop does not start at the previous volume.
    Mix_Volume(kMusicChannel, MixVolume(volume));
    Mix_PlayChannel(kMusicChannel, chunk, -1);
}

void MixerAudio::StopMusic() {
    music.clear();
    if (open) {
        Mix_HaltChannel(kMusicChannel);
    }
}

void MixerAudio::SetMusicVolume(float volume) {
    if (open) {
        Mix_Volume(kMusicChannel, MixVolume(volume));
    }
}

} // namespace qf
