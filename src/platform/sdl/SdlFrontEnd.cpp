/*
 * Runs a world in an SDL window: it opens the window, renderer, caches and sound, feeds input to
 * the world and draws when there is something new to show. Each Step pushes due script events into
 * SDL's own queue, drains that queue into the world's input, and then runs one world frame.
 * Drawing happens in DrawIfChanged, which Begin hands to the world as its draw hook and End takes
 * back. Screenshot and region requests are kept as paths until a draw carries them out. Mouse
 * events come in window coordinates while the camera counts drawable pixels, so positions are
 * converted on the way in and, for scripts, on the way out.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include "platform/FramePacer.h"
#include "platform/Log.h"
#include "platform/Widgets.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/QuietStandardError.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>

namespace qf {

namespace {

// Run gives the pacer the inverse, 60 frames a second. The world is stepped by measured time, not
// by this constant.
constexpr double kFrameSeconds = 1.0 / 60.0;

// Two pairs fold into one key each: the Android back button counts as Escape, the keypad's Enter
// as Return. A code not listed becomes Unknown, which HandleEvent does not queue.
Key KeyFromSdl(SDL_Keycode code) {
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_F1:
        return Key::F1;
    case SDLK_F2:
        return Key::F2;
    case SDLK_F3:
        return Key::F3;
    case SDLK_F11:
        return Key::F11;
    case SDLK_w:
        return Key::W;
    case SDLK_l:
        return Key::L;
    case SDLK_a:
        return Key::A;
    case SDLK_d:
        return Key::D;
    case SDLK_s:
        return Key::S;
    case SDLK_r:
        return Key::R;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::Unknown;
    }
}

} // namespace

SdlFrontEnd::SdlFrontEnd(World& target) : world(target) {}

// Close tests what it releases, so this also serves an object that was never opened or was closed
// before.
SdlFrontEnd::~SdlFrontEnd() {
    Close();
}

// On failure returns false with the reason in error. A failure after the window step goes through
// Close, which undoes whatever was built by then. Sound is optional: a mixer that does not get
// ready leaves Open successful.
bool SdlFrontEnd::Open(const SdlOptions& chosen, std::string& error) {
    options = chosen;
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it has to be
    // set before the caches make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Touches are handled as touches; the mouse events SDL makes from them would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL turns the screen saver off by default and reads this hint while starting video, so it
    // must come before SDL_Init.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    int initialised = 0;
    {
        // The inner braces end this object's life right after SDL_Init, so it covers that one
        // call; the result is kept in a variable outside.
        QuietStandardError quiet;
        initialised = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (initialised != 0) {
        error = std::string("No display available: ") + SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to drivers that show nothing; only a caller who asked for
    // one by name gets it.
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL returns null when no driver is running, and a std::string must not be built from null.
    std::string chosenDriver = driver != nullptr ? driver : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER unset, ending up on "dummy" is an error; with it set to "offscreen" and
    // "offscreen" running, Open goes on.
    if ((chosenDriver == "offscreen" || chosenDriver == "dummy" || chosenDriver == "evdev") &&
        (asked == nullptr || chosenDriver != asked)) {
        error = "No display available (SDL found only the '" + chosenDriver + "' video driver)";
        SDL_Quit();
        return false;
    }
    int width = options.width;
    int height = options.height;
    SDL_Rect usable;
    // Only the height is fitted, and a failed query keeps the requested size. For example, 540 by
    // 960 on 720 usable rows becomes 405 by 720: 540 * 720 / 960. The product comes first because
    // 720 / 960 is 0 in whole numbers, and the width never drops below 1.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && height > usable.h) {
        // Keep the phone's shape on a screen too small for the full size.
        width = std::max(1, width * usable.h / height);
        height = usable.h;
    }
    window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_RESIZABLE | (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (window == nullptr) {
        error = std::string("No display available: ") + SDL_GetError();
        Close();
        return false;
    }
    RendererChoice choice = CreateRenderer(window);
    renderer = choice.renderer;
    if (renderer == nullptr) {
        error = std::string("No renderer for the window: ") + SDL_GetError();
        Close();
        return false;
    }
    stats.renderer = choice.name;
    if (!choice.whySoftware.empty()) {
        Log::Write("Drawing with the software renderer: " + choice.whySoftware);
    }
    IMG_Init(IMG_INIT_PNG);
    art = std::make_unique<ArtCache>(renderer, world.GetResources().Root() / "art");
    text = std::make_unique<TextCache>(renderer);
    sceneRenderer = std::make_unique<SceneRenderer>(renderer, *art, *text);
    if (options.sound) {
        audio = std::make_unique<MixerAudio>();
        // A mixer that is not ready stays owned here, but the world is not pointed at it.
        if (audio->Ready()) {
            world.SetAudio(audio.get());
        }
    }
    // The window may not have the size asked for, so the camera takes the renderer's real output
    // size before the first frame.
    UpdateScreenSize();
    return true;
}

// Releases in reverse order of use. The world lets go of its raw audio pointer before the mixer
// dies, the scene renderer goes before the two caches it borrows, the caches go before the
// renderer they were built on, and the renderer before its window.
void SdlFrontEnd::Close() {
    if (audio) {
        world.SetAudio(nullptr);
        audio.reset();
    }
    sceneRenderer.reset();
    text.reset();
    art.reset();
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
    }
    if (window != nullptr) {
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    // Open does not start SDL_ttf itself, so it is asked whether it is running before being shut
    // down.
    if (TTF_WasInit() != 0) {
        TTF_Quit();
    }
    IMG_Quit();
    SDL_Quit();
}

int SdlFrontEnd::PixelWidth() const {
    return world.GetCamera().screenWidth;
}
int SdlFrontEnd::PixelHeight() const {
    return world.GetCamera().screenHeight;
}

// Seconds from an arbitrary starting point: only differences between two readings mean anything.
double SdlFrontEnd::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Processor time as std::clock reports it; End sets it beside the wall time of the same span.
double SdlFrontEnd::CpuNow() const {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

// A failed query or an empty output keeps the camera's last size, so no zero reaches it from here.
// The redraw is forced either way.
void SdlFrontEnd::UpdateScreenSize() {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) == 0 && width > 0 && height > 0) {
        // The camera works in drawable pixels, which differ from window coordinates on high-DPI screens.
        Camera& camera = world.GetCamera();
        camera.screenWidth = width;
        camera.screenHeight = height;
    }
    forceDraw = true;
}

// Scales each axis by drawable size over window size: with a 400-wide window and an 800-wide
// camera, x = 100 becomes 200. A window size of zero gives a factor of 1 instead of a division by
// zero.
Vec2 SdlFrontEnd::WindowToPixels(float x, float y) const {
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    const Camera& camera = world.GetCamera();
    float sx = windowWidth > 0 ? static_cast<float>(camera.screenWidth) / windowWidth : 1.0f;
    float sy = windowHeight > 0 ? static_cast<float>(camera.screenHeight) / windowHeight : 1.0f;
    return {x * sx, y * sy};
}

// Stores the path and nothing more; the next draw writes the file. The forced draw matters because
// an unchanged scene would be skipped and the request left waiting. A second request before that
// draw replaces the first.
void SdlFrontEnd::RequestScreenshot(std::string path) {
    screenshotPath = std::move(path);
    forceDraw = true;
}

void SdlFrontEnd::RequestRegions(std::string path) {
    regionsPath = std::move(path);
    forceDraw = true;
}

// Writes one line per item of the list last built: kind, object path, box and content, with tabs
// between them. A text item that draws nothing is left out. It relies on drawList and the camera
// matching the frame just drawn, which is why DrawIfChanged calls it straight after Draw.
bool SdlFrontEnd::SaveRegions(const std::string& path) {
    std::ofstream file(path);
    const Camera& camera = world.GetCamera();
    for (const DrawItem& item : drawList.Items()) {
        // An item without a label is taken to have a sprite. The cast gives both branches the
        // common base type that the conditional needs.
        const Component* component =
            item.label != nullptr ? static_cast<const Component*>(item.label) : item.sprite;
        // Parents are put in front while climbing, so Cell under Board under Root ends as
        // Root/Board/Cell.
        std::string objectPath = component->Object().Name();
        for (const SceneObject* up = component->Object().Parent(); up != nullptr; up = up->Parent()) {
            objectPath = up->Name() + "/" + objectPath;
        }
        SDL_FRect box{};
        if (item.label != nullptr) {
            std::optional<SDL_FRect> bounds = sceneRenderer->TextBounds(item, camera);
            if (!bounds) {
                continue;
            }
            box = *bounds;
        } else {
            box = SceneRenderer::PictureBox(item, camera);
        }
        file << (item.label != nullptr ? "text" : "picture") << '\t' << objectPath << '\t' << box.x << ' '
             << box.y << ' ' << box.w << ' ' << box.h << '\t'
             << (item.label != nullptr ? item.label->text : item.sprite->picture) << '\n';
    }
    // Flushing before the test brings out write errors still hidden in the buffer; a file that
    // could not be opened fails here too.
    bool ok = static_cast<bool>(file.flush());
    Log::Write(ok ? "Regions saved to " + path : "Regions " + path + " could not be written");
    return ok;
}

// Pointer and key events are queued in the world's input for a later frame, not acted on here.
// Window and device events change this object's own flags, most of which DrawIfChanged reads.
void SdlFrontEnd::HandleEvent(const SDL_Event& event) {
    Input& input = world.GetInput();
    const Camera& camera = world.GetCamera();
    switch (event.type) {
    case SDL_QUIT:
        // Only sets the flag; Step and WaitUntil look at it once the queue has been drained.
        quitting = true;
        break;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateScreenSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            forceDraw = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            world.ApplicationPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            // SDL also reports a restore when a maximised window returns to normal size. The flag
            // makes sure the world is resumed only after a pause it was told of.
            if (minimized) {
                minimized = false;
                world.ApplicationPaused(false);
            }
            forceDraw = true;
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        // The renderer dropped what its target textures held, the layer of still items among them.
        sceneRenderer->Forget();
        forceDraw = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            input.QueuePointer(
                event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Press : PointerAction::Release,
                WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        // Only a held button moves the pointer: hovering changes nothing a phone would see.
        if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK) != 0) {
            input.QueuePointer(PointerAction::Move, WindowToPixels(static_cast<float>(event.motion.x),
                                                                   static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // Touch positions come as shares of the window; the first finger down is the pointer.
        Vec2 pixels{event.tfinger.x * camera.screenWidth, event.tfinger.y * camera.screenHeight};
        auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
        // A negative fingerId means no finger is down. If finger 5 is the pointer and finger 6
        // lands, 6 matches neither branch and is ignored until 5 lifts and a new touch begins.
        if (event.type == SDL_FINGERDOWN && fingerId < 0) {
            fingerId = finger;
            input.QueuePointer(PointerAction::Press, pixels);
        } else if (finger == fingerId) {
            if (event.type == SDL_FINGERUP) {
                fingerId = -1;
                input.QueuePointer(PointerAction::Release, pixels);
            } else {
                input.QueuePointer(PointerAction::Move, pixels);
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so a held key gives one press and one release.
        if (event.key.repeat != 0) {
            break;
        }
        SDL_Keycode code = event.key.keysym.sym;
        // F11 switches the window here and is still queued for the world below.
        if (code == SDLK_F11 && event.type == SDL_KEYDOWN) {
            fullscreen = !fullscreen;
            SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        }
        Key key = KeyFromSdl(code);
        if (key != Key::Unknown) {
            input.QueueKey(key, event.type == SDL_KEYDOWN);
        }
        break;
    }
    default:
        break;
    }
}

void SdlFrontEnd::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

// Does nothing until a frame has been drawn, since the script's clock starts at firstFrameAt.
// Input steps go into SDL's queue, not straight to the world, so they pass through HandleEvent
// like real input; Step pumps the queue right after this call.
void SdlFrontEnd::RunScript() {
    if (!script || firstFrameAt < 0.0) {
        return;
    }
    Uint32 windowId = SDL_GetWindowID(window);
    // Takes window coordinates, as SDL's own events do. The zeroed event leaves its mouse id
    // different from the touch id, so HandleEvent accepts it.
    auto pushButton = [&](bool down, Sint32 x, Sint32 y) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    };
    // Sends one waiting pointer step per call, which spreads a tap or drag over several frames.
    // This comes before the await check, so a gesture already begun finishes while the script is
    // held.
    if (!pendingPointer.empty()) {
        PendingPointer next = pendingPointer.front();
        pendingPointer.pop_front();
        auto x = static_cast<Sint32>(std::lround(next.at.x));
        auto y = static_cast<Sint32>(std::lround(next.at.y));
        if (next.release) {
            pushButton(false, x, y);
        } else {
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = windowId;
            // HandleEvent ignores motion without the left button held, so the event has to claim
            // it.
            motion.motion.state = SDL_BUTTON_LMASK;
            motion.motion.x = x;
            motion.motion.y = y;
            SDL_PushEvent(&motion);
        }
    }
    const double elapsedMs = (Now() - firstFrameAt) * 1000.0;
    // While an await is open, no further steps are taken until the object is active in its
    // hierarchy or a minute has passed; after the minute the script goes on regardless.
    if (awaiting) {
        constexpr double kMostAwaitSeconds = 60.0;
        SceneObject* object = world.FindPath(awaiting->argument);
        bool shown = object != nullptr && object->ActiveInHierarchy();
        if (!shown && Now() - awaitingSince < kMostAwaitSeconds) {
            return;
        }
        if (!shown) {
            Log::Write("Scripted await: " + awaiting->argument + " not shown after a minute");
        }
        // From here the script's clock reads the await's own time, and runs on.
        scriptHeldMs = std::max(scriptHeldMs, elapsedMs - awaiting->atMs);
        awaiting.reset();
    }
    for (const ScriptStep& step : script->TakeDue(elapsedMs - scriptHeldMs)) {
        SDL_Event event{};
        auto x = static_cast<Sint32>(std::lround(step.x));
        auto y = static_cast<Sint32>(std::lround(step.y));
        switch (step.action) {
        case ScriptStep::Action::Down:
        case ScriptStep::Action::Up:
            pushButton(step.action == ScriptStep::Action::Down, x, y);
            break;
        case ScriptStep::Action::Move:
            event.type = SDL_MOUSEMOTION;
            event.motion.windowID = windowId;
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
            SDL_PushEvent(&event);
            break;
        case ScriptStep::Action::Key:
            event.type = SDL_KEYDOWN;
            event.key.windowID = windowId;
            event.key.state = SDL_PRESSED;
            // A name SDL does not know gives its unknown key code, which KeyFromSdl turns into
            // Unknown, so nothing is queued. Press and release are pushed together and arrive in
            // the same pump.
            event.key.keysym.sym = SDL_GetKeyFromName(step.argument.c_str());
            event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
            SDL_PushEvent(&event);
            event.type = SDL_KEYUP;
            event.key.state = SDL_RELEASED;
            SDL_PushEvent(&event);
            break;
        case ScriptStep::Action::Shot:
            RequestScreenshot(step.argument);
            break;
        case ScriptStep::Action::Regions:
            RequestRegions(step.argument);
            break;
        case ScriptStep::Action::Tap:
            if (SceneObject* object = world.FindPath(step.argument);
                object != nullptr && object->ActiveInHierarchy()) {
                Vec2 at = WorldToWindow(object->WorldPosition());
                pushButton(true, static_cast<Sint32>(std::lround(at.x)),
                           static_cast<Sint32>(std::lround(at.y)));
                // The release waits for a later call, so the world gets a frame with the pointer
                // down in between.
                pendingPointer.push_back({at, true});
            } else {
                Log::Write("Scripted tap: no shown object at " + step.argument);
            }
            break;
        case ScriptStep::Action::Drag: {
            // With no resolver set, or none of its answers fitting, ends is empty and the drag is
            // logged and dropped.
            auto ends = dragResolver ? dragResolver(step.argument) : std::nullopt;
            if (!ends) {
                Log::Write("Scripted drag: no " + step.argument + " now");
                break;
            }
            // As a finger does it: down on the first point, across in four moves, up on the second.
            Vec2 from = WorldToWindow(ends->first);
            Vec2 to = WorldToWindow(ends->second);
            pushButton(true, static_cast<Sint32>(std::lround(from.x)),
                       static_cast<Sint32>(std::lround(from.y)));
            constexpr int kMoves = 4;
            for (int i = 1; i <= kMoves; ++i) {
                // t runs 0.25, 0.5, 0.75, 1. A drag from x = 100 to 300 moves to 150, 200, 250 and
                // 300, then releases at 300, one step per call after the press.
                float t = static_cast<float>(i) / kMoves;
                pendingPointer.push_back(
                    {{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, false});
            }
            pendingPointer.push_back({to, true});
            break;
        }
        case ScriptStep::Action::Await:
            // The step is copied because its time is needed to set the clock back once the object
            // shows.
            awaiting = step;
            awaitingSince = Now();
            break;
        case ScriptStep::Action::Quit:
            event.type = SDL_QUIT;
            SDL_PushEvent(&event);
            break;
        }
    }
}

// Undoes WindowToPixels, because scripted events carry window coordinates that HandleEvent will
// scale up again. Converting (1, 1) yields the two factors: with a factor of 2, pixel 200 becomes
// window position 100.
Vec2 SdlFrontEnd::WorldToWindow(Vec3 point) const {
    Vec2 pixel = world.GetCamera().WorldToScreen(point);
    Vec2 perPixel = WindowToPixels(1.0f, 1.0f);
    return {perPixel.x > 0.0f ? pixel.x / perPixel.x : pixel.x,
            perPixel.y > 0.0f ? pixel.y / perPixel.y : pixel.y};
}

// Builds the list and draws it if a draw was forced, the world asked for one, or the signature
// differs from that of the last frame drawn. Otherwise the window keeps its picture and the frame
// counts as skipped.
void SdlFrontEnd::DrawIfChanged() {
    drewThisFrame = false;
    // A minimised window skips even building the list, unless a file has been asked for.
    if (minimized && screenshotPath.empty() && regionsPath.empty()) {
        ++stats.framesSkipped;
        return;
    }
    drawList.Build(world);
    bool changed = forceDraw || world.NeedsRedraw() || drawList.Signature() != lastSignature;
    if (!changed) {
        ++stats.framesSkipped;
        return;
    }
    sceneRenderer->Draw(drawList, world.GetCamera());
    // Both files are written before SDL_RenderPresent, after which the back buffer's contents can
    // no longer be relied on. The path is cleared first, since a moved-from string may hold
    // anything and a leftover would write the file again.
    if (!screenshotPath.empty()) {
        std::string path = std::move(screenshotPath);
        screenshotPath.clear();
        SaveScreenshot(path);
    }
    if (!regionsPath.empty()) {
        std::string path = std::move(regionsPath);
        regionsPath.clear();
        SaveRegions(path);
    }
    SDL_RenderPresent(renderer);
    lastSignature = drawList.Signature();
    forceDraw = false;
    world.ClearRedraw();
    drewThisFrame = true;
    ++stats.framesDrawn;
    // A negative firstFrameAt means nothing has been drawn yet. The first draw starts the script's
    // clock and the CPU count, and records the start-up time since options.startedAt.
    if (firstFrameAt < 0.0) {
        firstFrameAt = Now();
        cpuAtFirstFrame = CpuNow();
        stats.firstFrameMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - options.startedAt)
                .count();
    }
}

// Reads the renderer's current target at the camera's size, so it must run between drawing and
// presenting. The chain stops at its first failure, so a null surface is never read into or saved.
bool SdlFrontEnd::SaveScreenshot(const std::string& path) {
    int width = world.GetCamera().screenWidth;
    int height = world.GetCamera().screenHeight;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = surface != nullptr &&
              SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0 &&
              IMG_SavePNG(surface, path.c_str()) == 0;
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    Log::Write(ok ? "Screenshot saved to " + path : "Screenshot " + path + " failed: " + SDL_GetError());
    return ok;
}

// Sleeps in whole milliseconds, rounded down so as not to overshoot. With 10.7 ms left it sleeps
// 10; at about 0.7 ms the wait becomes 0, a mere poll, and an empty queue ends it. It can
// therefore return slightly under a millisecond early.
void SdlFrontEnd::WaitUntil(double due) {
    for (;;) {
        double remaining = due - Now();
        if (remaining <= 0.0005) {
            return;
        }
        // Sleeps in the window system's event wait; input arriving meanwhile is queued for the
        // next frame, which keeps the frame rate steady while the mouse moves.
        int ms = std::max(0, static_cast<int>(remaining * 1000.0));
        // Passing null leaves the event in the queue, so PumpEvents still gets to handle it.
        if (SDL_WaitEventTimeout(nullptr, ms) != 0) {
            PumpEvents();
            if (quitting) {
                return;
            }
        } else if (ms == 0) {
            return;
        }
    }
}

// Steps until quit or until maxFrames frames have run; 0 means no limit. The wait comes after a
// Step that wants to go on, so the last frame ends without one.
void SdlFrontEnd::Run(std::uint64_t maxFrames) {
    if (!Begin()) {
        return;
    }
    FramePacer pacer(1.0 / kFrameSeconds);
    while (Step(maxFrames)) {
        WaitUntil(pacer.NextDue(lastFrameAt));
    }
    End();
}

// Needs a successful Open. The hook captures this object, so End must remove it before the object
// goes away. Starting lastFrameAt at now keeps the first frame's time step from covering
// everything before it.
bool SdlFrontEnd::Begin() {
    if (renderer == nullptr) {
        return false;
    }
    world.SetDrawHook([this] { DrawIfChanged(); });
    lastFrameAt = Now();
    return true;
}

// Runs one frame and returns false when the loop should stop. The script goes before the pump so
// that its events reach the input before this frame of the world; a quit found in the pump stops
// before the world runs again.
bool SdlFrontEnd::Step(std::uint64_t maxFrames) {
    if (quitting) {
        return false;
    }
    double frameStart = Now();
    RunScript();
    PumpEvents();
    if (quitting) {
        return false;
    }
    // The step runs from the previous frame's start to this one's, so the wait between them counts
    // as world time.
    world.Frame(static_cast<float>(frameStart - lastFrameAt));
    lastFrameAt = frameStart;
    ++stats.frames;
    // Tested after the frame has run, so a limit of 1 still gives one full frame.
    if (maxFrames != 0 && stats.frames >= maxFrames) {
        return false;
    }
    if (!drewThisFrame && audio) {
        // Idle frames synthesise the sounds not yet made, so the first play of each costs nothing.
        audio->PrepareNext();
    }
    return true;
}

void SdlFrontEnd::End() {
    // A screenshot or regions asked for in the frame that quit are still written: on a slow machine a
    // script's request and its quit can fall due in the same frame.
    if (!screenshotPath.empty() || !regionsPath.empty()) {
        forceDraw = true;
        DrawIfChanged();
    }
    world.SetDrawHook(nullptr);
    world.ApplicationQuit();
    // Without a drawn frame there is no starting point, and both figures stay as they were.
    if (firstFrameAt >= 0.0) {
        stats.cpuSecondsSinceFirstFrame = CpuNow() - cpuAtFirstFrame;
        stats.wallSecondsSinceFirstFrame = Now() - firstFrameAt;
    }
}

} // namespace qf
