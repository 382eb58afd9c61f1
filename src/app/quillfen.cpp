// The game on the desktop: opens the window and runs a scene.
//
//   quillfen [--scene NAME] [--level N] [--frames N] [--report] [--screenshot PATH] [--script FILE]
//            [--size WxH] [--mute] [--offline]
//
// The game opens on the title screen, whose play button leads to the map and its levels. --level N
// starts level N of the play scene directly (the screenshot test uses it); --scene NAME shows another
// scene (the art showcase: "Showcase"). --offline makes no network request at all.
//
// QUILLFEN_NOW="2026-03-10 09:00:00" makes the game's calendar start at that local moment and run on
// from there (scripts move the date to test what happens while the game is closed).

#include "ads/HouseAdSdk.h"
#include "app/ShowcaseBoard.h"
#include "level/Level_Director.h"
#include "platform/CalendarClock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "screens/GameBehaviours.h"

#ifdef QF_HAVE_SDL
#include "platform/http/CurlHttpClient.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SystemBrowser.h"
#endif

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

namespace {

struct Arguments {
    std::string scene;
    int level = 0; // 0: no level started directly
    unsigned long long frames = 0;
    bool report = false;
    bool mute = false;
    bool offline = false;
    int width = 720;
    int height = 1280;
    std::string screenshot;
    std::string script;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: quillfen [--scene NAME] [--level N] [--frames N] [--report] [--screenshot PATH]\n"
                 "                [--script FILE] [--size WxH] [--mute] [--offline]\n");
}

bool Parse(int argc, char** argv, Arguments& args) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        bool hasValue = i + 1 < argc;
        if (option == "--report") {
            args.report = true;
        } else if (option == "--mute") {
            args.mute = true;
        } else if (option == "--offline") {
            args.offline = true;
        } else if (option == "--scene" && hasValue) {
            args.scene = argv[++i];
        } else if (option == "--level" && hasValue) {
            args.level = std::atoi(argv[++i]);
        } else if (option == "--frames" && hasValue) {
            args.frames = std::strtoull(argv[++i], nullptr, 10);
        } else if (option == "--screenshot" && hasValue) {
            args.screenshot = argv[++i];
        } else if (option == "--script" && hasValue) {
            args.script = argv[++i];
        } else if (option == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &args.width, &args.height) != 2 || args.width <= 0 ||
                args.height <= 0) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// Starts a level the way the level card and its intro popup do: the open level is stored, the level
// is prepared, and the board is built and slides in.
bool StartLevel(qf::World& world, int level) {
    qf::Level_Director* director = qf::Level_Director::thisScriptAccess.Get();
    if (director == nullptr) {
        std::fprintf(stderr, "quillfen: the play scene has no level controller\n");
        return false;
    }
    world.Prefs().SetInt(qf::Level_Director::kOpenLevelKey, level);
    director->GameSituationUpdate(qf::GameSituationManager::arrange);
    if (director->gameSituation != qf::GameSituationManager::arrange || !director->levelPacked) {
        std::fprintf(stderr, "quillfen: level %d cannot be read (see the log)\n", level);
        return false;
    }
    // Straight to the board, without waiting for the intro popup's animation (the screenshot test
    // counts frames from here).
    if (qf::SceneObject* intro = world.FindPath("Game_Canvas/PrePlay")) {
        intro->SetActive(false);
    }
    director->GameSituationUpdate(qf::GameSituationManager::StandByPopup);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    auto startedAt = std::chrono::steady_clock::now();
    Arguments args;
    if (!Parse(argc, argv, args)) {
        Usage();
        return 2;
    }
#ifndef QF_HAVE_SDL
    (void)startedAt;
    std::fprintf(stderr, "quillfen: built without the desktop front end (QF_SDL=OFF)\n");
    return 1;
#else
    std::unique_ptr<qf::RunningCalendarClock> calendar;
    std::optional<qf::ScopedCalendarClock> installedCalendar;
    if (const char* now = std::getenv("QUILLFEN_NOW"); now != nullptr && *now != '\0') {
        std::optional<qf::DateTime> start = qf::DateTime::Parse(now);
        if (!start) {
            std::fprintf(stderr,
                         "quillfen: QUILLFEN_NOW must read like \"2026-03-10 09:00:00\", not \"%s\"\n", now);
            return 2;
        }
        calendar = std::make_unique<qf::RunningCalendarClock>(*start);
        installedCalendar.emplace(*calendar);
    }
    qf::RegisterGameBehaviours();
    qf::RegisterShowcase();
    qf::PrefStore prefs = qf::PrefStore::OpenDefault();
    // The network and the ads outlive the world, which borrows them.
    std::unique_ptr<qf::CurlHttpClient> http;
    if (!args.offline) {
        http = std::make_unique<qf::CurlHttpClient>();
    }
    qf::World world;
    world.SetPrefs(&prefs);
    world.SetHttp(http.get());
    qf::HouseAdSdk houseAds(world);
    houseAds.networkUp = !args.offline;
    world.SetAdSdk(&houseAds);
    world.SetOpenUrlHook([](const std::string& url) { qf::OpenInSystemBrowser(url); });

    qf::SdlFrontEnd frontEnd(world);
    qf::SdlOptions options;
    options.width = args.width;
    options.height = args.height;
    options.sound = !args.mute;
    options.startedAt = startedAt;
    std::string error;
    if (args.script.size() > 0) {
        auto script = qf::EventScript::Load(args.script, error);
        if (!script) {
            std::fprintf(stderr, "quillfen: script %s: %s\n", args.script.c_str(), error.c_str());
            return 2;
        }
        frontEnd.SetScript(std::move(*script));
    }
    if (!frontEnd.Open(options, error)) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        return 1;
    }
    const bool directLevel = args.scene.empty() && args.level > 0;
    const std::string scene = !args.scene.empty() ? args.scene
                              : directLevel       ? std::string("Quillfen_PlayScene")
                                                  : std::string("Quillfen_TitleScene");
    if (!world.LoadSceneNow(scene)) {
        std::fprintf(stderr, "quillfen: cannot load scene %s\n", scene.c_str());
        return 1;
    }
    if (directLevel && !StartLevel(world, args.level)) {
        return 1;
    }
    if (!args.screenshot.empty()) {
        frontEnd.RequestScreenshot(args.screenshot);
    }
    frontEnd.Run(args.frames);

    if (args.report) {
        const qf::SdlStats& stats = frontEnd.Stats();
        double cpuPerFrame = stats.frames > 0 ? stats.cpuSecondsSinceFirstFrame * 1000.0 / stats.frames : 0.0;
        double share = stats.wallSecondsSinceFirstFrame > 0.0
                           ? 100.0 * stats.cpuSecondsSinceFirstFrame / stats.wallSecondsSinceFirstFrame
                           : 0.0;
        std::printf("first frame: %.1f ms\n", stats.firstFrameMs);
        std::printf("renderer: %s\n", stats.renderer.c_str());
        std::printf("frames: %llu run, %llu drawn, %llu skipped\n",
                    static_cast<unsigned long long>(stats.frames),
                    static_cast<unsigned long long>(stats.framesDrawn),
                    static_cast<unsigned long long>(stats.framesSkipped));
        std::printf("cpu per frame: %.3f ms (%.1f%% of one core over %.1f s)\n", cpuPerFrame, share,
                    stats.wallSecondsSinceFirstFrame);
    }
    return 0;
#endif
}
