#pragma once
// The desktop front end: an SDL2 window with its renderer, the real clock, mouse, touch and keys,
// sound, and the drawing of the world's scene. It owns the clock and hands the world the real time
// of each frame. A frame whose picture would not change is not drawn, and between frames the front
// end sleeps until the next frame is due or an event arrives, so an idle screen costs almost nothing.
// Borrows the world (it must outlive the front end); owns the window, caches and audio.

#include "platform/DrawList.h"
#include "platform/World.h"
#include "platform/sdl/EventScript.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace qf {

class ArtCache;
class TextCache;
class SceneRenderer;
class MixerAudio;

struct SdlOptions {
    int width = 720; // window size in window coordinates; portrait like a phone
    int height = 1280;
    std::string title = "Quillfen";
    bool sound = true;
    // Draw at the screen's own pixel density (false: one pixel per window coordinate, which a browser
    // then scales up; cheaper where its drawing runs on the CPU).
    bool highDpi = true;
    // When the program started, for the time to the first drawn frame.
    std::chrono::steady_clock::time_point startedAt = std::chrono::steady_clock::now();
};

struct SdlStats {
    double firstFrameMs = -1.0; // from SdlOptions::startedAt to the first presented frame
    std::uint64_t frames = 0;   // world frames run
    std::uint64_t framesDrawn = 0;
    std::uint64_t framesSkipped = 0;
    double cpuSecondsSinceFirstFrame = 0.0;
    double wallSecondsSinceFirstFrame = 0.0;
    std::string renderer; // SDL's name for the renderer drawing the window
};

class SdlFrontEnd {
public:
    explicit SdlFrontEnd(World& world);
    ~SdlFrontEnd();
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    // Opens the window and everything behind it. False, with `error` in one line, when there is no
    // display (or no renderer); sound failing only makes the game silent.
    bool Open(const SdlOptions& options, std::string& error);

    // Runs frames until the window is closed, Quit() is called, the script quits or `maxFrames`
    // frames have run (0: no limit): Begin, then Step paced at 60 frames a second, then End.
    void Run(std::uint64_t maxFrames = 0);
    // The same loop a frame at a time, for a host that calls each frame itself (a browser's animation
    // frames): Begin once (false when there is no window), Step every frame until it returns false
    // (closed, quit or `maxFrames` run), then End once.
    bool Begin();
    bool Step(std::uint64_t maxFrames = 0);
    void End();
    void Quit() { quitting = true; }

    // Saves the next drawn frame as a PNG (a frame is drawn for it even on a still screen).
    void RequestScreenshot(std::string path);
    // Writes, for the next drawn frame, one line for each text and picture drawn: its kind, object
    // path, pixel rectangle (left top width height) and its text or picture name, tab-separated.
    void RequestRegions(std::string path);
    void SetScript(EventScript script) { this->script = std::move(script); }
    // Where a script's named drag goes, in world points, from the game's state at that moment; no
    // answer skips the step. Set by the program, which knows the game.
    using DragResolver = std::function<std::optional<std::pair<Vec3, Vec3>>(const std::string& name)>;
    void SetDragResolver(DragResolver resolver) { dragResolver = std::move(resolver); }

    // Where a world point is drawn, in window coordinates (where the window's mouse and touches land).
    Vec2 WorldToWindow(Vec3 point) const;

    const SdlStats& Stats() const { return stats; }
    int PixelWidth() const;
    int PixelHeight() const;

private:
    void Close();
    void HandleEvent(const SDL_Event& event);
    void PumpEvents();
    void RunScript();
    void UpdateScreenSize();
    void DrawIfChanged();
    bool SaveScreenshot(const std::string& path);
    bool SaveRegions(const std::string& path);
    void WaitUntil(double seconds);
    double Now() const;
    double CpuNow() const;
    Vec2 WindowToPixels(float x, float y) const;

    World& world;
    SdlOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<ArtCache> art;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<MixerAudio> audio;
    DrawList drawList;
    std::uint64_t lastSignature = 0;
    bool forceDraw = true;
    bool drewThisFrame = false;
    bool quitting = false;
    bool fullscreen = false;
    bool minimized = false;
    std::optional<EventScript> script;
    // The rest of a scripted tap or drag, one pointer event a frame after its press (window
    // coordinates; the last one is the release).
    struct PendingPointer {
        Vec2 at;
        bool release = false;
    };
    std::deque<PendingPointer> pendingPointer;
    // A scripted await holding the script's clock: its step, and when it was taken (seconds).
    std::optional<ScriptStep> awaiting;
    double awaitingSince = 0.0;
    // Milliseconds the script's clock has stood still for awaits.
    double scriptHeldMs = 0.0;
    DragResolver dragResolver;
    std::string screenshotPath;
    std::string regionsPath;
    std::int64_t fingerId = -1; // the touch that acts as the pointer
    double firstFrameAt = -1.0;
    double lastFrameAt = 0.0; // when the last frame started
    double cpuAtFirstFrame = 0.0;
    SdlStats stats;
};

} // namespace qf
