// The game in a browser page: the desktop front end on the page's canvas, its frames called by the
// browser once per animation frame instead of a loop of its own. The page (web/) mounts the save
// folder from the browser's storage before this starts and copies it back after every save.
//
// The page reads a few things through the exported qf_* functions below: where an object is drawn
// (to touch it), the saved counters, and the frames run, so a test in a headless browser can play
// through real touches and check what was kept.

#include "ads/HouseAdSdk.h"
#include "app/ScriptedDrags.h"
#include "app/ShowcaseBoard.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SystemBrowser.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <memory>
#include <string>

namespace {

// Everything the page's frames need, alive until the page goes away.
struct WebGame {
    qf::PrefStore prefs = qf::PrefStore::OpenDefault();
    qf::World world{qf::Resources(), 0x5eed, qf::GameAndShowcaseComponents()};
    std::unique_ptr<qf::HouseAdSdk> ads;
    std::unique_ptr<qf::SdlFrontEnd> frontEnd;
    std::string answer; // the last qf_* text handed to the page
    bool announcedFirstFrame = false;
};

WebGame* game = nullptr;

void Frame(void* /*unused*/) {
    if (!game->frontEnd->Step()) {
        game->frontEnd->End();
        emscripten_cancel_main_loop();
        return;
    }
    // The page takes its loading screen away once the game has drawn.
    if (!game->announcedFirstFrame && game->frontEnd->Stats().framesDrawn > 0) {
        game->announcedFirstFrame = true;
        EM_ASM({
            if (Module.onFirstFrame) {
                Module.onFirstFrame();
            }
        });
    }
}

} // namespace

extern "C" {

// "X Y" of the named object in canvas CSS pixels, or "" while it is not shown.
EMSCRIPTEN_KEEPALIVE const char* qf_where(const char* path) {
    game->answer.clear();
    if (qf::SceneObject* object = game->world.FindPath(path);
        object != nullptr && object->ActiveInHierarchy()) {
        qf::Vec2 at = game->frontEnd->WorldToWindow(object->WorldPosition());
        game->answer = std::to_string(std::lround(at.x)) + " " + std::to_string(std::lround(at.y));
    }
    return game->answer.c_str();
}

// "X1 Y1 X2 Y2": the swap making the longest lines, from the piece to its neighbour, in canvas CSS
// pixels; "" while the level waits for no move.
EMSCRIPTEN_KEEPALIVE const char* qf_best_swap() {
    game->answer.clear();
    if (auto ends = qf::ResolveScriptedDrag("best-swap")) {
        qf::Vec2 from = game->frontEnd->WorldToWindow(ends->first);
        qf::Vec2 to = game->frontEnd->WorldToWindow(ends->second);
        game->answer = std::to_string(std::lround(from.x)) + " " + std::to_string(std::lround(from.y)) + " " +
                       std::to_string(std::lround(to.x)) + " " + std::to_string(std::lround(to.y));
    }
    return game->answer.c_str();
}

// The text of the named object's label ("" when it has none).
EMSCRIPTEN_KEEPALIVE const char* qf_text(const char* path) {
    game->answer.clear();
    if (qf::SceneObject* object = game->world.FindPath(path); object != nullptr) {
        if (const auto* label = object->GetComponent<qf::TextLabel>()) {
            game->answer = label->text;
        }
    }
    return game->answer.c_str();
}

// A saved whole number, as the game last stored it (the default when it holds none).
EMSCRIPTEN_KEEPALIVE int qf_saved_int(const char* key, int defaultValue) {
    return game->prefs.GetInt(key, defaultValue);
}

// Frames run and frames drawn since the start.
EMSCRIPTEN_KEEPALIVE double qf_frames_run() {
    return static_cast<double>(game->frontEnd->Stats().frames);
}
EMSCRIPTEN_KEEPALIVE double qf_frames_drawn() {
    return static_cast<double>(game->frontEnd->Stats().framesDrawn);
}

// The page was hidden (another tab, the phone locked) or shown again: the game keeps its leaving
// time and its lives' countdown as it does when a desktop window is minimised.
EMSCRIPTEN_KEEPALIVE void qf_page_hidden(int hidden) {
    game->world.ApplicationPaused(hidden != 0);
}

} // extern "C"

int main() {
    auto startedAt = std::chrono::steady_clock::now();
    game = new WebGame();
    // The save folder lives in the page's memory; the page copies it to the browser's storage.
    game->prefs.SetSavedHook([] {
        EM_ASM({
            if (Module.syncSaves) {
                Module.syncSaves();
            }
        });
    });
    game->world.SetPrefs(&game->prefs);
    game->ads = std::make_unique<qf::HouseAdSdk>(game->world);
    // The page makes no network request of its own: its ads say there is no connection.
    game->ads->networkUp = false;
    game->world.SetAdSdk(game->ads.get());
    game->world.SetOpenUrlHook([](const std::string& url) { qf::OpenInSystemBrowser(url); });

    game->frontEnd = std::make_unique<qf::SdlFrontEnd>(game->world);
    qf::SdlOptions options;
    // The canvas's CSS fills the page and rules its size: a window made at any other size follows the
    // canvas (now, and on every resize or turn of the phone) at the pixel ratio it draws at.
    options.width = 1;
    options.height = 1;
    // A phone draws at its screen's pixel ratio; where the browser's WebGL runs on the CPU (a
    // software rasteriser), three times the pixels cost the frame rate, so it draws at one.
    options.highDpi = EM_ASM_INT({ return Module.drawAtScreenRatio() ? 1 : 0; }) != 0;
    options.startedAt = startedAt;
    std::string error;
    if (!game->frontEnd->Open(options, error)) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        return 1;
    }
    if (!game->world.LoadSceneNow("Quillfen_TitleScene")) {
        std::fprintf(stderr, "quillfen: cannot load the title scene\n");
        return 1;
    }
    if (!game->frontEnd->Begin()) {
        return 1;
    }
    // Called once per animation frame; main returns into the page and the frames go on.
    emscripten_set_main_loop_arg(Frame, nullptr, 0, 0);
    return 0;
}
