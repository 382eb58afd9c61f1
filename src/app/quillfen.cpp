// The game on the desktop: opens the window and runs a scene.
//
//   quillfen [--scene NAME] [--level N] [--frames N] [--report] [--screenshot PATH] [--script FILE]
//            [--size WxH] [--mute] [--offline] [--events FILE] [--help]
//
// The game opens on the title screen, whose play button leads to the map and its levels. --level N
// starts level N of the play scene directly (the screenshot test uses it); --scene NAME shows another
// scene (the art showcase: "Showcase"). --offline makes no network request at all. --events FILE
// writes each level event as a JSON line to FILE; without it no event is written anywhere.
//
// QUILLFEN_NOW="2026-03-10 09:00:00" makes the game's calendar start at that local moment and run on
// from there (scripts move the date to test what happens while the game is closed).

#include "ads/HouseAdSdk.h"
#include "app/ShowcaseBoard.h"
#include "level/Level_Director.h"
#include "platform/CalendarClock.h"
#include "platform/Log.h"
#include "platform/PrefStore.h"
#include "platform/Resources.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "screens/EventDirectorAndListner.h"
#include "screens/GameEventLog.h"

#ifdef QF_HAVE_SDL
#include "ScriptedDrags.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "platform/sdl/SystemBrowser.h"
#endif

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

struct Arguments {
    std::string scene;
    int level = 0; // 0: no level started directly
    unsigned long long frames = 0;
    bool report = false;
    bool mute = false;
    bool help = false;
    bool offline = false;
    int width = 720;
    int height = 1280;
    std::string screenshot;
    std::string script;
    std::string events;
};

const char* kHelp =
    "usage: quillfen [OPTION]...\n"
    "Plays Quillfen in a window, opening on the title screen.\n"
    "\n"
    "  --level N          start level N of the map directly (1 to the last shipped level)\n"
    "  --scene NAME       show another scene instead of the title screen (e.g. Showcase)\n"
    "  --size WxH         window size in pixels (default 720x1280)\n"
    "  --mute             play without sound\n"
    "  --offline          make no network request (no ads, no network check)\n"
    "  --frames N         quit after N frames (0, the default: run until the window is closed)\n"
    "  --screenshot PATH  save the first drawn frame as a PNG\n"
    "  --script FILE      play the timed input lines of FILE (ms down X Y, ms key Escape, ms quit...)\n"
    "  --events FILE      write each level event (map, level start, touch, win, loss...) as a JSON\n"
    "                     line to FILE; nothing is ever sent anywhere\n"
    "  --report           print the time to the first frame, the renderer and the CPU used\n"
    "  --help             show this help and exit\n"
    "\n"
    "Saved progress lives in QUILLFEN_DATA_DIR (or the user's data folder); assets are read from\n"
    "QUILLFEN_ASSETS when it is set; QUILLFEN_NOW=\"2026-03-10 09:00:00\" starts the calendar then.\n";

// A whole decimal integer, nothing before or after it.
std::optional<long long> WholeNumber(const char* text) {
    long long value = 0;
    const char* end = text + std::strlen(text);
    auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc() || stop != end || stop == text) {
        return std::nullopt;
    }
    return value;
}

// Reads the options into `args`; on a bad one writes why to `error`.
bool Parse(int argc, char** argv, Arguments& args, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        auto value = [&]() -> const char* {
            if (i + 1 >= argc) {
                error = option + " needs a value";
                return nullptr;
            }
            return argv[++i];
        };
        if (option == "--help" || option == "-h") {
            args.help = true;
        } else if (option == "--report") {
            args.report = true;
        } else if (option == "--mute") {
            args.mute = true;
        } else if (option == "--offline") {
            args.offline = true;
        } else if (option == "--scene" || option == "--level" || option == "--frames" ||
                   option == "--screenshot" || option == "--script" || option == "--size" ||
                   option == "--events") {
            const char* text = value();
            if (text == nullptr) {
                return false;
            }
            if (option == "--scene") {
                args.scene = text;
            } else if (option == "--screenshot") {
                args.screenshot = text;
            } else if (option == "--script") {
                args.script = text;
            } else if (option == "--events") {
                args.events = text;
            } else if (option == "--level") {
                auto number = WholeNumber(text);
                // Checked against the shipped levels once the options are read; -1 marks a
                // value that is no number at all.
                args.level = number && *number >= 1 && *number <= 1000000 ? static_cast<int>(*number) : -1;
                if (args.level < 0) {
                    error = std::string("--level ") + text + " is not a level number";
                }
            } else if (option == "--frames") {
                auto number = WholeNumber(text);
                if (!number || *number < 0) {
                    error = std::string("--frames ") + text + " is not a number of frames (0 or more)";
                    return false;
                }
                args.frames = static_cast<unsigned long long>(*number);
            } else if (std::sscanf(text, "%dx%d", &args.width, &args.height) != 2 || args.width <= 0 ||
                       args.height <= 0 || args.width > 16384 || args.height > 16384) {
                error = std::string("--size ") + text + " is not a window size like 720x1280";
                return false;
            }
        } else {
            error = "unknown option " + option;
            return false;
        }
    }
    return true;
}

// The level numbers and scene names the assets hold, to check the options against before any
// window opens.
std::set<int> ShippedLevels(const std::filesystem::path& assets) {
    std::set<int> levels;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Levels", error)) {
        std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0) {
            name.resize(name.size() - 4);
        }
        auto number = WholeNumber(name.c_str());
        if (number && *number >= 1 && *number <= 1000000 && std::to_string(*number) == name) {
            levels.insert(static_cast<int>(*number));
        }
    }
    return levels;
}

std::vector<std::string> SceneNames(const std::filesystem::path& assets) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "scenes", error)) {
        if (entry.path().extension() == ".json") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Checks the level and the scene asked for; on a bad one writes why, with what there is.
bool CheckAgainstAssets(const Arguments& args, const std::filesystem::path& assets, std::string& error) {
    if (args.level != 0) {
        std::set<int> levels = ShippedLevels(assets);
        if (levels.count(args.level) == 0) {
            if (error.empty()) {
                error = "--level " + std::to_string(args.level) + " is not a level";
            }
            error += levels.empty() ? "; no level texts were found in " + (assets / "Levels").string()
                                    : "; the levels are " + std::to_string(*levels.begin()) + " to " +
                                          std::to_string(*levels.rbegin());
            return false;
        }
    }
    if (!args.scene.empty()) {
        std::vector<std::string> scenes = SceneNames(assets);
        if (std::find(scenes.begin(), scenes.end(), args.scene) == scenes.end()) {
            error = "--scene " + args.scene + " is not a scene; the scenes are";
            for (std::size_t i = 0; i < scenes.size(); ++i) {
                error += (i == 0 ? " " : ", ") + scenes[i];
            }
            return false;
        }
    }
    return true;
}

#ifdef QF_HAVE_SDL
// Starts a level the way the level card and its intro popup do: the open level is stored, the level
// is prepared, and the board is built and slides in. Only the window starts a level directly.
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
#endif

} // namespace

int main(int argc, char** argv) {
    auto startedAt = std::chrono::steady_clock::now();
    Arguments args;
    std::string error;
    bool parsed = Parse(argc, argv, args, error);
    if (parsed && args.help) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (!parsed || !CheckAgainstAssets(args, qf::Resources::DefaultRoot(), error)) {
        std::fprintf(stderr, "quillfen: %s (quillfen --help lists the options)\n", error.c_str());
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
    const auto& components = qf::GameAndShowcaseComponents();
    qf::PrefStore prefs = qf::PrefStore::OpenDefault();
    // The network and the ads outlive the world, which borrows them.
    std::unique_ptr<qf::CurlHttpClient> http;
    if (!args.offline) {
        http = std::make_unique<qf::CurlHttpClient>();
    }
    qf::World world(qf::Resources(), 0x5eed, components);
    world.SetPrefs(&prefs);
    world.SetHttp(http.get());
    qf::HouseAdSdk houseAds(world);
    houseAds.networkUp = !args.offline;
    world.SetAdSdk(&houseAds);
    world.SetOpenUrlHook([](const std::string& url) { qf::OpenInSystemBrowser(url); });

    std::unique_ptr<qf::GameEventLog> events;
    if (!args.events.empty()) {
        events = std::make_unique<qf::GameEventLog>(args.events);
        if (!events->Ok()) {
            std::fprintf(stderr, "quillfen: --events %s cannot be written\n", args.events.c_str());
            return 2;
        }
        qf::EventDirectorAndListner::links.report = [&](std::string_view event, int level) {
            events->Write(world.Clock().realTime, event, level);
        };
    }
    // Nothing reports into the file once the run is over, whatever is torn down after it.
    struct StopReporting {
        ~StopReporting() { qf::EventDirectorAndListner::links.report = {}; }
    } stopReporting;

    qf::SdlFrontEnd frontEnd(world);
    qf::SdlOptions options;
    options.width = args.width;
    options.height = args.height;
    options.sound = !args.mute;
    options.startedAt = startedAt;
    if (args.script.size() > 0) {
        auto script = qf::EventScript::Load(args.script, error);
        if (!script) {
            std::fprintf(stderr, "quillfen: script %s: %s\n", args.script.c_str(), error.c_str());
            return 2;
        }
        frontEnd.SetScript(std::move(*script));
        frontEnd.SetDragResolver(&qf::ResolveScriptedDrag);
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
