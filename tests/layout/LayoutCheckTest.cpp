// The layout check: every popup and counter state the game shows, at three window sizes, read from
// the live scene with the renderer's own text measure. Each finding prints as one line.

#include "layout/LayoutProbe.h"
#include "screens/FlowFixture.h"

#include <iostream>

namespace qf {

namespace {

struct ScreenSize {
    int width;
    int height;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << "x" << size.height;
}

// One measure for the whole test program: opening the font is the slow part.
TextMeasure& SharedMeasure() {
    static TextMeasure measure;
    return measure;
}

constexpr const char* kPause = "CommonCanvas/discontinuationCard";
constexpr const char* kSettings = "CommonCanvas/SettingCard";
constexpr const char* kPlayCard = "CommonCanvas/PlayCard";
constexpr const char* kPreCrash = "CommonCanvas/PreCrash";
constexpr const char* kBoosterStore = "CommonCanvas/RaiseEbilityBoostStore";

} // namespace

class LayoutCheck : public FlowFixture, public ::testing::WithParamInterface<ScreenSize> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        ASSERT_TRUE(SharedMeasure().Ready()) << "no system sans font";
        world.GetCamera().screenWidth = GetParam().width;
        world.GetCamera().screenHeight = GetParam().height;
        // Every level of the first world open, so any of them can be picked on the map.
        for (int level = 1; level <= 30; ++level) {
            world.Prefs().SetInt(BeginScript::ObtainLevelKey(level), 3);
        }
        LoadPlayScene();
        Settle();
    }
    void TearDown() override {
        for (const std::string& line : findings.layout) {
            std::cout << line << "\n";
        }
        for (const std::string& line : findings.window) {
            std::cout << line << "\n";
        }
        EXPECT_TRUE(findings.layout.empty()) << findings.layout.size() << " layout findings";
        EXPECT_TRUE(findings.window.empty()) << findings.window.size() << " outside the window";
        FlowFixture::TearDown();
    }

    // Lets the opening animations settle, shows every number at its longest and checks the picture.
    void Look(const std::string& state, const std::vector<std::string>& cards = {}) {
        Settle();
        LayoutProbe::WidenNumbers(world);
        probe.Check(world, state, cards, findings);
    }
    void Open(const char* canvas, const char* name) {
        ASSERT_TRUE(Level_Director::ShowPopupIn(world, canvas, name)) << name;
    }
    void Close(const std::string& path) {
        SceneObject* popup = Find(path);
        ASSERT_NE(popup, nullptr) << path;
        ASSERT_NE(popup->GetComponent<AnimationDirector>(), nullptr) << path;
        popup->GetComponent<AnimationDirector>()->CloseMenu();
        Settle(0.1);
    }
    // Picks level `n` and plays until the player may move.
    void StartLevel(int n) {
        PickLevelOnMap(n);
        PlayFromTheCard();
    }
    // Leaves a level through the pause card's give-up button and closes the failed card.
    void LeaveLevel() {
        TapButton("Level/Hud/PauseButton");
        Settle();
        TapButton(std::string(kPause) + "/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
        Close("CommonCanvas/CrashCard");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::plan; }, 5.0));
        Settle();
    }
    // Uses the limit up: the last move is played, or the last seconds run out.
    void RunOutOfLimit() {
        Level_Director* director = Director();
        if (director->moveLimitationType == MoveAndTimeLimit::TIME) {
            director->moveLimitation = 1;
        } else {
            director->moveLimitation = 1;
            PlayUntilPlayEnds(1);
        }
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown(kPreCrash); }, 20.0));
    }

    LayoutProbe probe{SharedMeasure()};
    LayoutFindings findings;
};

TEST_P(LayoutCheck, MapLevelCardAndTheStoresOverIt) {
    Look("map");
    PickLevelOnMap(1);
    Look("level card", {kPlayCard});
    Open("CommonCanvas", "DimondStore");
    Look("gem store over the level card", {kPlayCard, "CommonCanvas/DimondStore"});
    Close("CommonCanvas/DimondStore");
    // The card's boosters: one picked, one owned, one empty; the empty one opens the store for it.
    world.Prefs().SetInt("Packages", 999);
    world.Prefs().SetInt("VegetablesStripes", 999);
    TapButton(std::string(kPlayCard) + "/Image/CandyBooster1");
    Look("level card with a booster picked", {kPlayCard});
    TapButton(std::string(kPlayCard) + "/Image/CandyBooster3");
    Look("booster store over the level card", {kPlayCard, kBoosterStore});
    Close(kBoosterStore);
    TapButton(std::string(kPlayCard) + "/Image/CandyBooster3/Info");
    Look("booster help over the level card", {kPlayCard, "CommonCanvas/RaiseEbilityBoostInformation"});
    Close("CommonCanvas/RaiseEbilityBoostInformation");
    // No life left: the card's play button opens the life store over it.
    BeginScript::Lifes = 0;
    TapButton(std::string(kPlayCard) + "/Image/PlayButton");
    ASSERT_TRUE(Shown("CommonCanvas/LifeStore"));
    Look("life store over the level card", {kPlayCard, "CommonCanvas/LifeStore"});
}

TEST_P(LayoutCheck, MovesLevelFromIntroToFailure) {
    PickLevelOnMap(1);
    TapButton(std::string(kPlayCard) + "/Image/PlayButton");
    Settle(0.2);
    ASSERT_TRUE(Shown("Game_Canvas/PrePlay"));
    Look("intro banner");
    ASSERT_TRUE(frontEnd.RunUntil(
        [&] { return Director()->gameSituation == S::play && !Director()->TrawlChunked(); }, 6.0));
    Look("moves level, score target");
    for (const char* banner : {"Game_Canvas/NoMoreMatches", "Game_Canvas/CompleteLabel",
                               "Game_Canvas/PreCompleteBanner", "Game_Canvas/TargetPanel"}) {
        Find(banner)->SetActive(true);
        Settle(0.4);
        Look(std::string("banner ") + banner);
        Find(banner)->SetActive(false);
    }
    TapButton("Level/Hud/PauseButton");
    Look("pause card", {kPause});
    TapButton(std::string(kPause) + "/Image/SettingsButton");
    Look("settings over the pause card", {kPause, kSettings});
    TapButton(std::string(kSettings) + "/Image/CloseButton");
    TapButton(std::string(kPause) + "/Image/ResumeButton");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::play; }, 2.0));
    RunOutOfLimit();
    Settle(0.3);
    Look("out of moves", {kPreCrash});
    Open("CommonCanvas", "DimondStore");
    Look("gem store over the out-of-moves card", {kPreCrash, "CommonCanvas/DimondStore"});
    Close("CommonCanvas/DimondStore");
    TapButton(std::string(kPreCrash) + "/Image/GiveUp");
    ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
    Look("level failed", {"CommonCanvas/CrashCard"});
}

TEST_P(LayoutCheck, BoostersArmedAndTheirStoreDuringALevel) {
    for (const char* kind : {"MoreMoves", "MoreTime", "Bomb", "Hand"}) {
        world.Prefs().SetInt(kind, 999);
    }
    StartLevel(1);
    Look("level with boosters owned and empty");
    // Each armed booster raises its button, locks the others and frames the board with its tip.
    for (const char* button : {"InTaskBoostBomb", "InTaskBoostHand"}) {
        std::string path = std::string("Level/Hud/") + button;
        TapButton(path);
        ASSERT_NE(Director()->ActivatedRaiseBooster(), RaiseBoostType::None) << button;
        Look(std::string("armed ") + button);
        TapButton(path);
    }
    TapButton("Level/Hud/InTaskBoostColour");
    ASSERT_TRUE(Shown(kBoosterStore));
    Look("booster store during a level", {kBoosterStore});
    Close(kBoosterStore);
    LeaveLevel();
    StartLevel(5);
    TapButton("Level/Hud/InTaskBoostBomb");
    Look("armed bomb on a timed level");
}

TEST_P(LayoutCheck, TimedLevelRunsOutOfTime) {
    StartLevel(5);
    Look("timed level, score target");
    RunOutOfLimit();
    Settle(0.3);
    Look("out of time", {kPreCrash});
}

TEST_P(LayoutCheck, EachTargetKindOnMovesAndTime) {
    // Colours, ingredients, chunks on moves; colours and chunks on time.
    for (int level : {2, 3, 4, 10, 19}) {
        StartLevel(level);
        Look("level " + std::to_string(level) + " in play");
        LeaveLevel();
    }
}

TEST_P(LayoutCheck, EveryCardAlone) {
    Director()->levelStars = 3;
    for (const char* name :
         {"PlayCard", "CrashCard", "FinishCard", "PreCrash", "discontinuationCard", "MenuPreGameOver",
          "DimondStore", "SettingCard", "LifeStore", "RaiseEbilityBoostStore", "RaiseEbilityBoostInformation",
          "RewardPrize", "AnimationLessonTutorial"}) {
        std::string path = std::string("CommonCanvas/") + name;
        Find(path)->SetActive(true);
        Settle(0.3);
        Look(name, {path});
        Find(path)->SetActive(false);
        Settle(0.1);
    }
    Open("Game_Canvas", "MenuGameOver");
    Look("MenuGameOver", {"Game_Canvas/MenuGameOver"});
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutCheck,
                         ::testing::Values(ScreenSize{720, 1280}, ScreenSize{600, 1300},
                                           ScreenSize{1000, 700}));

} // namespace qf
