// The settings card's reduced-motion and colour-blind switches on the real play scene: tapped by the
// player over a paused level, each takes effect at once (a stripe fired next is drawn as a soft
// sweep; every piece on the board shows its colour's shape, and loses it again), and the next run
// over the same store file starts with both as they were left.

#include "media/ComfortOptions.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

namespace {

constexpr const char* kMotionToggle = "CommonCanvas/SettingCard/Image/ReducedMotion/Toggle";
constexpr const char* kShapesToggle = "CommonCanvas/SettingCard/Image/ColourBlindShapes/Toggle";

// One run of the game over a world: the player's taps and what the screen shows.
struct GameRun {
    World& world;
    HeadlessFrontEnd& frontEnd;

    bool Shown(const std::string& path) const {
        SceneObject* object = world.FindPath(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    void Tap(const std::string& path, double settle = 0.0) {
        ASSERT_TRUE(Shown(path)) << path;
        frontEnd.Tap(world.FindPath(path)->WorldPosition());
        frontEnd.Step();
        frontEnd.RunFor(settle);
    }
    bool Checked(const char* toggle) const { return Shown(std::string(toggle) + "/Check"); }
    Level_Director& Director() const { return *Level_Director::thisScriptAccess.Get(); }

    void StartLevelOne() {
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        frontEnd.Step();
        LevelsMapGenerater* map = LevelsMapGenerater::m_instance_GMLC.Get();
        ASSERT_NE(map, nullptr);
        frontEnd.Tap(map->GetLevel_GMLC(1)->Object().WorldPosition());
        frontEnd.RunFor(0.5);
        Tap("CommonCanvas/PlayCard/Image/PlayButton");
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return Director().gameSituation == S::play && !Director().TrawlChunked(); }, 6.0));
    }
    void OpenSettingsOverThePausedLevel() {
        Tap("Level/Hud/PauseButton", 0.5);
        Tap("CommonCanvas/discontinuationCard/Image/SettingsButton", 0.5);
        ASSERT_TRUE(Shown("CommonCanvas/SettingCard"));
    }

    int Pieces() const {
        return static_cast<int>(world.FindAllWithTag(VegetablesCandyItems::kGroupTag).size());
    }
    // Pieces on the board that show a shape; each must show its own colour's.
    int PiecesWithShapes() const {
        int shown = 0;
        for (SceneObject* object : world.FindAllWithTag(VegetablesCandyItems::kGroupTag)) {
            auto* piece = object->GetComponent<VegetablesCandyItems>();
            SceneObject* shape = object->Find("Sprite/Shape");
            if (piece == nullptr || shape == nullptr || !shape->ActiveInHierarchy()) {
                continue;
            }
            ++shown;
            EXPECT_EQ(shape->GetComponent<Sprite>()->picture, "shape_colour_" + std::to_string(piece->COLOR));
        }
        return shown;
    }
    // Fires a plain piece of the board as a horizontal stripe, the way a cleared stripe fires, once the
    // board is still.
    void FireAStripe(int row) {
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return !Director().TrawlChunked() && Director().IsAllCandiesDropDown(); }, 10.0));
        VegetablesCandyItems* piece = Director().ObtainDrum(3, row, false)->Piece();
        ASSERT_NE(piece, nullptr);
        Director().BreakDownHorizontal(*piece);
        Director().ObserveCompare(); // the board falls and refills after it, as after a turn's clearing
        frontEnd.Step();
    }
};

} // namespace

class ComfortSettingsJourneyTest : public FlowFixture {};

TEST_F(ComfortSettingsJourneyTest, SwitchesApplyAtOnceAndTheNextRunKeepsThem) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        PrefStore store = PrefStore::Open(path);
        SilentAudio sound;
        World first{Resources(), 0x5eed, GameComponents()};
        first.SetPrefs(&store);
        first.SetAudio(&sound);
        HeadlessFrontEnd frontEndOfFirst(first);
        GameRun run{first, frontEndOfFirst};
        ASSERT_NO_FATAL_FAILURE(run.StartLevelOne());
        EXPECT_EQ(run.PiecesWithShapes(), 0) << "both are off until the player turns them on";
        ASSERT_NO_FATAL_FAILURE(run.FireAStripe(3));
        EXPECT_NE(first.FindObject("Candy_Stripe"), nullptr);
        EXPECT_EQ(first.FindObject("Candy_SoftSweep"), nullptr);
        ASSERT_TRUE(frontEndOfFirst.RunUntil(
            [&] { return !run.Director().TrawlChunked() && run.Director().IsAllCandiesDropDown(); }, 10.0));
        frontEndOfFirst.RunFor(1.2);

        ASSERT_NO_FATAL_FAILURE(run.OpenSettingsOverThePausedLevel());
        EXPECT_FALSE(run.Checked(kMotionToggle));
        EXPECT_FALSE(run.Checked(kShapesToggle));
        run.Tap(kMotionToggle);
        EXPECT_TRUE(run.Checked(kMotionToggle));
        EXPECT_EQ(store.GetInt(ComfortOptions::kReducedMotionKey, -1), 1);
        EXPECT_FALSE(store.HasPendingWrites()) << "saved at the tap";
        // The shapes come onto every coloured piece while the level stands paused under the card.
        run.Tap(kShapesToggle);
        EXPECT_TRUE(run.Checked(kShapesToggle));
        const int pieces = run.Pieces();
        ASSERT_GT(pieces, 20);
        EXPECT_EQ(run.PiecesWithShapes(), pieces);
        run.Tap(kShapesToggle);
        EXPECT_FALSE(run.Checked(kShapesToggle));
        EXPECT_EQ(run.PiecesWithShapes(), 0);
        run.Tap(kShapesToggle);
        EXPECT_EQ(run.PiecesWithShapes(), pieces);

        run.Tap("CommonCanvas/SettingCard/Image/CloseButton", 0.5);
        run.Tap("CommonCanvas/discontinuationCard/Image/ResumeButton");
        ASSERT_TRUE(frontEndOfFirst.RunUntil([&] { return run.Director().gameSituation == S::play; }, 2.0));
        ASSERT_NO_FATAL_FAILURE(run.FireAStripe(5));
        EXPECT_EQ(first.FindObject("Candy_Stripe"), nullptr);
        EXPECT_NE(first.FindObject("Candy_SoftSweep"), nullptr);
        first.ApplicationQuit();
        first.SetPrefs(nullptr);
    }

    // The next run: a new world over the same store file.
    BeginScript::ClearSharedValues();
    PrefStore store = PrefStore::Open(path);
    world.SetPrefs(&store);
    GameRun run{world, frontEnd};
    ASSERT_NO_FATAL_FAILURE(run.StartLevelOne());
    EXPECT_TRUE(Director()->ReducedMotion());
    EXPECT_EQ(run.PiecesWithShapes(), run.Pieces());
    ASSERT_NO_FATAL_FAILURE(run.OpenSettingsOverThePausedLevel());
    EXPECT_TRUE(run.Checked(kMotionToggle));
    EXPECT_TRUE(run.Checked(kShapesToggle));
    world.SetPrefs(nullptr); // the store goes before the fixture's world
}

} // namespace qf
