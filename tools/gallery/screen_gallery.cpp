// Draws the game's screens as a player meets them, headless, into PNG files: the real scenes driven
// through their own flow with taps and the virtual clock, drawn by the desktop renderer into an
// offscreen picture at each window size. docs/screens/ holds what it makes.
//   screen_gallery OUTDIR [WxH ...]      (default sizes 720x1280 600x1300 1000x700)

#include "level/Drums.h"
#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "map/LevelMapRecord.h"
#include "map/LevelsMapGenerater.h"
#include "platform/DrawList.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "screens/GameBehaviours.h"
#include "wallet/BeginScript.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using S = qf::GameSituationManager;

// One window size: an offscreen picture with the renderer, caches and a fresh world on it.
class Gallery {
public:
    Gallery(int width, int height, std::filesystem::path folder)
        : width(width), height(height), folder(std::move(folder)) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (renderer != nullptr) {
            art = std::make_unique<qf::ArtCache>(renderer, qf::Resources().Root() / "art");
            text = std::make_unique<qf::TextCache>(renderer);
            scene = std::make_unique<qf::SceneRenderer>(renderer, *art, *text);
        }
    }
    ~Gallery() {
        scene.reset();
        text.reset();
        art.reset();
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    bool Ready() const { return scene != nullptr && text->Ready(); }

    // A fresh game on the play scene, seeded, at this size, with the levels before `open` won.
    void NewGame(int open = 1) {
        frontEnd.reset();
        world.reset();
        world = std::make_unique<qf::World>(qf::Resources(), 0x5eed, qf::GameComponents());
        world->Rng().Seed(11);
        world->GetCamera().screenWidth = width;
        world->GetCamera().screenHeight = height;
        frontEnd = std::make_unique<qf::HeadlessFrontEnd>(*world);
        for (int level = 1; level < open; ++level) {
            world->Prefs().SetInt(qf::BeginScript::ObtainLevelKey(level), 2);
        }
        world->LoadSceneNow("Quillfen_PlayScene");
        frontEnd->RunFor(0.5);
    }

    qf::Level_Director& Director() const { return *qf::Level_Director::thisScriptAccess.Get(); }
    qf::SceneObject* Find(const std::string& path) const { return world->FindPath(path); }
    bool Tap(const std::string& path) {
        qf::SceneObject* button = Find(path);
        if (button == nullptr || !button->ActiveInHierarchy()) {
            std::fprintf(stderr, "screen_gallery: %s is not on screen\n", path.c_str());
            return false;
        }
        frontEnd->Tap(button->WorldPosition());
        frontEnd->RunFor(0.6);
        return true;
    }
    bool PickLevel(int n) {
        qf::LevelMapRecord* record = qf::LevelsMapGenerater::m_instance_GMLC->GetLevel_GMLC(n);
        if (record == nullptr) {
            return false;
        }
        frontEnd->Tap(record->Object().WorldPosition());
        frontEnd->RunFor(0.6);
        return Find("CommonCanvas/PlayCard")->ActiveInHierarchy();
    }
    bool Play(int n) {
        if (!PickLevel(n) || !Tap("CommonCanvas/PlayCard/Image/PlayButton")) {
            return false;
        }
        return frontEnd->RunUntil(
            [&] { return Director().gameSituation == S::play && !Director().TrawlChunked(); }, 8.0);
    }
    // The real drag that makes the longest lines, then the turn to its end.
    bool Move() {
        qf::Level_Director& director = Director();
        std::size_t best = 0;
        qf::Drums* from = nullptr;
        qf::Drums* to = nullptr;
        for (int row = director.mostRows - 1; row >= 0; --row) {
            for (int col = 0; col < director.mostColumns; ++col) {
                for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
                    qf::Drums* a = director.ObtainDrum(col, row, false);
                    qf::Drums* b = director.ObtainDrum(col + dc, row + dr, false);
                    if (a == nullptr || b == nullptr || a->Piece() == nullptr || b->Piece() == nullptr) {
                        continue;
                    }
                    auto [first, second] = qf::LinesAfterSwap(*a, *b);
                    if (first + second > best) {
                        best = first + second;
                        from = a;
                        to = b;
                    }
                }
            }
        }
        if (from == nullptr) {
            return false;
        }
        frontEnd->Drag(from->Object().WorldPosition(), to->Object().WorldPosition(), 4);
        frontEnd->RunUntil([&] { return !director.TrawlChunked() && director.IsAllCandiesDropDown(); }, 20.0);
        return true;
    }
    void PlayUntilItEnds() {
        for (int i = 0; i < 60 && Director().gameSituation == S::play; ++i) {
            if (!Move()) {
                break;
            }
        }
    }
    void Run(double seconds) { frontEnd->RunFor(seconds); }
    // Fires the piece in column 4 of `row` as a horizontal stripe once the board is still, and lets
    // its effect reach its full look; the board then refills.
    bool FireStripe(int row) {
        qf::Level_Director& director = Director();
        frontEnd->RunUntil([&] { return !director.TrawlChunked() && director.IsAllCandiesDropDown(); }, 20.0);
        qf::Drums* cell = director.ObtainDrum(4, row, false);
        qf::VegetablesCandyItems* piece = cell != nullptr ? cell->Piece() : nullptr;
        if (piece == nullptr) {
            std::fprintf(stderr, "screen_gallery: no piece in column 4 of row %d to fire\n", row);
            return false;
        }
        director.BreakDownHorizontal(*piece);
        director.ObserveCompare(); // the board falls and refills after it, as after a turn's clearing
        frontEnd->RunFor(0.3);
        return true;
    }
    // The developer keys: W wins the level at once, L leaves one move.
    void PressKey(qf::Key key) { frontEnd->PressKey(key); }
    bool RunUntil(S situation, double seconds) {
        return frontEnd->RunUntil([&] { return Director().gameSituation == situation; }, seconds);
    }
    void Show(const std::string& path, bool shown) {
        if (qf::SceneObject* object = Find(path)) {
            object->SetActive(shown);
        }
        frontEnd->RunFor(0.6);
    }

    // Draws the world as the window would and writes NAME-WxH.png.
    bool Shoot(const std::string& name) {
        list.Build(*world);
        scene->Draw(list, world->GetCamera());
        SDL_RenderPresent(renderer);
        std::filesystem::path path =
            folder / (name + "-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
        bool ok = IMG_SavePNG(surface, path.string().c_str()) == 0;
        std::printf("%s %s\n", ok ? "wrote" : "could not write", path.string().c_str());
        return ok;
    }

    int width;
    int height;

private:
    std::filesystem::path folder;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<qf::ArtCache> art;
    std::unique_ptr<qf::TextCache> text;
    std::unique_ptr<qf::SceneRenderer> scene;
    std::unique_ptr<qf::World> world;
    std::unique_ptr<qf::HeadlessFrontEnd> frontEnd;
    qf::DrawList list;
};

// The screens, each reached the way a player reaches it.
bool ShootAll(Gallery& g) {
    bool ok = true;
    g.NewGame();
    ok &= g.Shoot("map");
    ok &= g.PickLevel(1) && g.Shoot("level-card");
    ok &= g.Tap("CommonCanvas/PlayCard/Image/PlayButton");
    ok &= g.Shoot("level-intro");
    g.Run(5.0);
    ok &= g.Shoot("level-moves");
    ok &= g.Tap("Level/Hud/PauseButton") && g.Shoot("pause-card");
    ok &= g.Tap("CommonCanvas/discontinuationCard/Image/SettingsButton") && g.Shoot("settings-over-pause");
    ok &= g.Tap("CommonCanvas/SettingCard/Image/CloseButton");
    ok &= g.Tap("CommonCanvas/discontinuationCard/Image/HowToPlayButton") && g.Shoot("how-to-play");
    ok &= g.Tap("CommonCanvas/AnimationLessonTutorial/Image/NextButton") && g.Shoot("how-to-play-page-2");
    ok &= g.Tap("CommonCanvas/AnimationLessonTutorial/Image/PlayButton");
    g.Move();
    g.Move();
    ok &= g.Shoot("level-after-moves");
    g.PressKey(qf::Key::W);
    ok &= g.RunUntil(S::Victory, 60.0);
    g.Run(3.0);
    ok &= g.Shoot("complete-card");

    // Losing: the level's last move is used up with the target unmet.
    g.NewGame();
    ok &= g.Play(1);
    g.PressKey(qf::Key::L);
    g.Move();
    ok &= g.RunUntil(S::alreadyBreakDown, 10.0);
    g.Run(0.6);
    ok &= g.Shoot("out-of-moves");
    ok &= g.Tap("CommonCanvas/PreCrash/Image/GiveUp");
    ok &= g.RunUntil(S::GameFinish, 10.0);
    g.Run(0.6);
    ok &= g.Shoot("failed-card");

    // Level 1 won for real: back on the map the farmer walks to level 2; its card is closed.
    g.NewGame();
    ok &= g.Play(1);
    g.PlayUntilItEnds();
    ok &= g.RunUntil(S::Victory, 60.0);
    g.Run(3.0);
    ok &= g.Tap("CommonCanvas/FinishCard/Image/NextButton");
    g.Run(3.0);
    g.PressKey(qf::Key::Escape);
    g.Run(0.6);
    ok &= g.Shoot("map-after-level-1");

    // Further along: levels 1 to 12 won with two stars, the map opens on level 13.
    g.NewGame(13);
    ok &= g.Shoot("map-level-13");

    // A level against the clock.
    g.NewGame(10);
    ok &= g.Play(10);
    g.Run(2.0);
    ok &= g.Shoot("level-timed");

    // The comfort switches: a stripe fired with full motion, both switches turned on from the settings
    // card, the board with its colour-blind shapes, and a stripe fired with reduced motion.
    g.NewGame(2);
    ok &= g.Play(2);
    ok &= g.FireStripe(4) && g.Shoot("stripe-full-motion");
    g.Run(1.5);
    ok &= g.Tap("Level/Hud/PauseButton") && g.Tap("CommonCanvas/discontinuationCard/Image/SettingsButton");
    ok &= g.Tap("CommonCanvas/SettingCard/Image/ReducedMotion/Toggle") &&
          g.Tap("CommonCanvas/SettingCard/Image/ColourBlindShapes/Toggle") && g.Shoot("settings-switches-on");
    ok &= g.Tap("CommonCanvas/SettingCard/Image/CloseButton") &&
          g.Tap("CommonCanvas/discontinuationCard/Image/ResumeButton");
    g.Run(0.6);
    ok &= g.Shoot("level-shapes");
    ok &= g.FireStripe(5) && g.Shoot("stripe-reduced-motion");

    // The stores, each open alone over the map.
    for (const char* store : {"DimondStore", "LifeStore", "RaiseEbilityBoostStore"}) {
        g.NewGame();
        g.Show(std::string("CommonCanvas/") + store, true);
        ok &= g.Shoot(std::string("store-") + store);
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screen_gallery OUTDIR [WxH ...]\n");
        return 2;
    }
    std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    std::vector<std::pair<int, int>> sizes;
    for (int i = 2; i < argc; ++i) {
        int w = 0;
        int h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "screen_gallery: %s is not a size such as 720x1280\n", argv[i]);
            return 2;
        }
        sizes.emplace_back(w, h);
    }
    if (sizes.empty()) {
        sizes = {{720, 1280}, {600, 1300}, {1000, 700}};
    }
    qf::Log::SetStandardErrorEnabled(false);
    IMG_Init(IMG_INIT_PNG);
    bool ok = true;
    for (auto [w, h] : sizes) {
        Gallery gallery(w, h, folder);
        if (!gallery.Ready()) {
            std::fprintf(stderr, "screen_gallery: no renderer or font: %s\n", SDL_GetError());
            return 1;
        }
        ok &= ShootAll(gallery);
    }
    IMG_Quit();
    return ok ? 0 : 1;
}
