#include "map/LevelsMapGenerater.h"

#include "map/IMapCamera.h"
#include "map/IMapWalker.h"
#include "map/LevelMapRecord.h"
#include "map/MapTestScene.h"
#include "map/ShippedLevels.h"
#include "platform/Log.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <numeric>

namespace qf {
namespace {

// The engine's components and the map's behaviours, nothing else.
std::shared_ptr<const ComponentRegistry> MapComponents() {
    // The static local builds the registry on the first call, and later calls share the same one.
    static const auto components = ComponentRegistry::Build([] {
        RegisterEngineComponents();
        RegisterMapBehaviours();
    });
    return components;
}

// A walker that holds the walk until the test lets it arrive.
class HeldWalker : public Behaviour, public IMapWalker {
public:
    // Keeps the end points and the callback but moves nothing, so a test can look at the map in
    // the middle of a walk.
    void Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) override {
        fromPosition = from.WorldPosition();
        toPosition = to.WorldPosition();
        pending = std::move(finishedAction);
    }
    void Arrive() {
        // The callback is moved out and the field cleared before the call, so a walk begun from
        // inside it would keep its own pending callback. A call with nothing pending throws, as an
        // empty std::function does.
        auto done = std::move(pending);
        pending = nullptr;
        done();
    }
    Vec3 fromPosition;
    Vec3 toPosition;
    std::function<void()> pending;
};

// Counts the calls as well as keeping the last position, so a test can tell one centring from
// several that end in the same place.
class RecordingCamera : public Behaviour, public IMapCamera {
public:
    void SetPosition_CGMC(Vec3 position) override {
        lastPosition = position;
        ++moves;
    }
    Vec3 lastPosition;
    int moves = 0;
};

// Works on the test's own map by reference, so the test can read what was saved; that map has to
// outlive the store.
class MemoryProgress : public IMapProgressManager {
public:
    explicit MemoryProgress(std::map<int, int>& stars) : stars(stars) {}
    // A level without an entry counts as 0 stars; looking first keeps operator[] from adding one.
    int LoadLevelStarsCount(int level) override { return stars.count(level) ? stars[level] : 0; }
    void SaveLevelStarsCount(int level, int starsCount) override { stars[level] = starsCount; }
    void ClearLevelProgress(int level) override { stars.erase(level); }
    std::map<int, int>& stars;
};

// A level is open when it is the first or the one before it has a star. In the gap case, with
// stars 2, 1, 0, 2, level 4 is locked behind level 3's zero, yet level 5 is open because level 4
// has two, and the character stands at 5, the highest open level.
TEST(LevelsMapGenerater, LevelsOpenOnlyAfterTheirPredecessorHasAStar) {
    const struct {
        const char* name;
        std::vector<int> stars; // levels 1..5
        std::vector<bool> locked;
        int characterLevel;
    } cases[] = {
        {"fresh store", {}, {false, true, true, true, true}, 1},
        {"levels 1 to 4 finished", {1, 3, 2, 1}, {false, false, false, false, false}, 5},
        {"gap at level 3", {2, 1, 0, 2}, {false, false, false, true, false}, 5},
        // Level 5 finished alone opens level 6, the highest open one, behind locked levels 2 to 5.
        {"only level 5 finished", {0, 0, 0, 0, 3}, {false, true, true, true, true}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MapTestScene scene(c.stars);
        ASSERT_TRUE(scene.map);
        for (int number = 1; number <= 5; ++number) {
            SCOPED_TRACE(number);
            LevelMapRecord* level = scene.Level(number);
            ASSERT_NE(level, nullptr);
            bool locked = c.locked[static_cast<std::size_t>(number - 1)];
            // Lists may be shorter than five; levels past the end have nothing saved and are
            // expected to show 0 stars.
            int stars = static_cast<std::size_t>(number) <= c.stars.size() ? c.stars[number - 1] : 0;
            // The static query, the record's flag and the lock object must agree on the same
            // answer.
            EXPECT_EQ(LevelsMapGenerater::IsLevelLocked_GMLC(number), locked);
            EXPECT_EQ(level->IsLocked_MLGC, locked);
            EXPECT_EQ(level->Lock_MLGC->ActiveSelf(), locked);
            EXPECT_EQ(level->StarsCount_MLGC, stars);
            EXPECT_EQ(level->Star1_MLGC->ActiveSelf(), stars >= 1);
            EXPECT_EQ(level->Star3_MLGC->ActiveSelf(), stars >= 3);
        }
        EXPECT_EQ(scene.map->GetLastestReachedLevel_GMLC(), c.characterLevel);
        EXPECT_EQ(scene.CharacterNumber(), c.characterLevel);
        EXPECT_EQ(scene.Character()->WorldPosition(), scene.PivotPosition(c.characterLevel));
    }
}

TEST(LevelsMapGenerater, RefreshIsQuietAndCentresTheCameraOnTheCharacter) {
    // The listener comes before the map, so an event raised while the template is being
    // instantiated would be seen.
    MapEventListener listener;
    // The world is put together by hand because the camera and the saved star must be there before
    // the map is instantiated. One finished level opens level 2, which is where the camera should
    // go.
    World world(Resources(), 0x5eed, MapComponents());
    auto* camera = world.CreateObject("Main Camera")->AddComponent<RecordingCamera>();
    world.Prefs().SetInt("Level.001.StarsCount", 2);
    LevelsMapGenerater* map = world.Instantiate("templates/LevelsMap")->GetComponent<LevelsMapGenerater>();
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(camera->moves, 1);
    EXPECT_EQ(camera->lastPosition, map->GetLevel_GMLC(2)->PathPivot_MLGC->WorldPosition());
}

TEST(LevelsMapGenerater, ACameraMadeAfterAnotherWasDestroyedIsStillCentred) {
    World world(Resources(), 0x5eed, MapComponents());
    world.Prefs().SetInt("Level.001.StarsCount", 2);
    // Counts are compared with this baseline rather than with zero, so cameras alive elsewhere do
    // not matter.
    const int before = IMapCamera::LiveCount();
    SceneObject* first = world.CreateObject("First Camera");
    first->AddComponent<RecordingCamera>();
    EXPECT_EQ(IMapCamera::LiveCount(), before + 1);
    world.Destroy(first);
    world.FlushDestroyed();
    EXPECT_EQ(IMapCamera::LiveCount(), before);

    // No camera at all: the refresh places the character and moves nothing.
    LevelsMapGenerater* map = world.Instantiate("templates/LevelsMap")->GetComponent<LevelsMapGenerater>();
    // The map must come up even though the only camera added by the test is gone.
    ASSERT_NE(map, nullptr);
    // Without the map's own camera either.
    world.Destroy(world.FindPath("LevelsMap/MapCamera"));
    world.FlushDestroyed();

    auto* camera = world.CreateObject("Main Camera")->AddComponent<RecordingCamera>();
    // The camera is newer than the map, so this passes only if the refresh looks up the live
    // camera instead of one it kept from before.
    map->Reset_GMLC();
    EXPECT_EQ(camera->moves, 1);
    EXPECT_EQ(camera->lastPosition, map->GetLevel_GMLC(2)->PathPivot_MLGC->WorldPosition());
}

TEST(LevelsMapGenerater, CompletionSavesOnlyValidImprovementsOfOpenLevels) {
    // Stars on levels 1 and 2 leave level 3 open and level 4 locked.
    MapTestScene scene({3, 3});
    PrefStore& prefs = scene.world.Prefs();
    LogCapture log;

    // One star is fewer than the three already saved, so the better result stays.
    LevelsMapGenerater::CompleteLevel_GMLC(2, 1);
    EXPECT_EQ(prefs.GetInt("Level.002.StarsCount"), 3);

    // Valid counts run from 1 to 3; 0 and 4 sit just outside each end.
    for (int invalid : {0, 4, -1}) {
        LevelsMapGenerater::CompleteLevel_GMLC(2, invalid);
        EXPECT_TRUE(
            log.Contains("Can't complete level 2. Invalid stars count " + std::to_string(invalid) + "."));
        EXPECT_EQ(prefs.GetInt("Level.002.StarsCount"), 3);
    }

    // Two stars is a valid count, so the lock is the sole reason for refusal. The key check shows
    // that not even a zero was written.
    LevelsMapGenerater::CompleteLevel_GMLC(4, 2);
    EXPECT_TRUE(log.Contains("Can't complete locked level 4."));
    EXPECT_FALSE(prefs.HasKey("Level.004.StarsCount"));

    // Completing with no count gives one star, saved at once, and opens the next level on the map.
    LevelsMapGenerater::CompleteLevel_GMLC(3);
    EXPECT_EQ(prefs.GetInt("Level.003.StarsCount"), 1);
    EXPECT_FALSE(prefs.HasPendingWrites());
    EXPECT_EQ(scene.Level(3)->StarsCount_MLGC, 1);
    EXPECT_FALSE(scene.Level(4)->IsLocked_MLGC);
    EXPECT_FALSE(scene.Level(4)->Lock_MLGC->ActiveSelf());

    LevelsMapGenerater::CompleteLevel_GMLC(3, 2);
    EXPECT_EQ(prefs.GetInt("Level.003.StarsCount"), 2);
    // Three invalid counts and one locked level make four lines; the lower result and the accepted
    // completions log nothing.
    EXPECT_EQ(log.Lines().size(), 4u);
}

// Stars on levels 1 and 2 put the character at level 3. Each event record holds the event's name,
// the level it concerns and the character's level at the moment it was raised.
TEST(LevelsMapGenerater, ClickingAnOpenLevelRaisesSelectedThenReached) {
    MapTestScene scene({1, 1});
    scene.map->IsConfirmationEnabled_GMLC = false;
    scene.map->TranslationType_GMLC = TranslationType::Teleportation_GMLC;
    MapEventListener listener;

    scene.frontEnd.Tap(scene.LevelPosition(2));

    // A teleport makes the level the character's before telling anyone it was reached.
    std::vector<MapEventRecord> expected{{"selected", 2, 3}, {"reached", 2, 2}};
    EXPECT_EQ(listener.seen, expected);
    EXPECT_EQ(listener.senders, (std::vector<LevelsMapGenerater*>{scene.map.Get(), scene.map.Get()}));
    EXPECT_EQ(scene.Character()->WorldPosition(), scene.PivotPosition(2));
}

// The confirmation flag is left as the scene has it, so the tap raises the selection and the
// character stays at 3.
TEST(LevelsMapGenerater, WithConfirmationAClickOnlySelects) {
    MapTestScene scene({1, 1});
    MapEventListener listener;
    scene.frontEnd.Tap(scene.LevelPosition(1));
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"selected", 1, 3}}));
    EXPECT_EQ(scene.CharacterNumber(), 3);
}

TEST(LevelsMapGenerater, AWalkReachesTheLevelWhenTheWalkerArrives) {
    MapTestScene scene({1, 1});
    scene.map->IsConfirmationEnabled_GMLC = false;
    scene.map->TranslationType_GMLC = TranslationType::Walk;
    auto* walker = scene.BareCharacter()->AddComponent<HeldWalker>();
    MapEventListener listener;

    scene.frontEnd.Tap(scene.LevelPosition(1));
    // While the walk is held, the selection has been raised but the arrival has not.
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"selected", 1, 3}}));
    EXPECT_EQ(walker->fromPosition, scene.PivotPosition(3));
    EXPECT_EQ(walker->toPosition, scene.PivotPosition(1));
    // Arrive() calls this, so the test stops here if the map handed over no callback.
    ASSERT_TRUE(walker->pending);

    walker->Arrive();
    // Reached is raised while the character still belongs to the level it left.
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"selected", 1, 3}, {"reached", 1, 3}}));
    EXPECT_EQ(scene.CharacterNumber(), 1);
}

// GoToLevel_GMLC skips the click, so no selection is raised. The event still carries level 3 as
// the character's, the same order as a real walk and the opposite of a teleport.
TEST(LevelsMapGenerater, WithoutAWalkerAWalkArrivesAtOnce) {
    MapTestScene scene({1, 1});
    scene.map->TranslationType_GMLC = TranslationType::Walk;
    scene.BareCharacter();
    MapEventListener listener;
    LevelsMapGenerater::GoToLevel_GMLC(2);
    EXPECT_EQ(listener.seen, (std::vector<MapEventRecord>{{"reached", 2, 3}}));
    EXPECT_EQ(scene.CharacterNumber(), 2);
    EXPECT_EQ(scene.Character()->WorldPosition(), scene.PivotPosition(2));
}

// With stars on levels 1 and 2, level 4 is the first locked one. Both ways of travelling must
// refuse it, each with its own message.
TEST(LevelsMapGenerater, ALockedLevelRaisesNothingAndKeepsTheCharacter) {
    const struct {
        TranslationType translation;
        const char* message;
    } cases[] = {{TranslationType::Teleportation_GMLC, "Can't jump to locked level number 4."},
                 {TranslationType::Walk, "Can't go to locked level number 4."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        MapTestScene scene({1, 1});
        scene.map->IsConfirmationEnabled_GMLC = false;
        scene.map->TranslationType_GMLC = c.translation;
        scene.BareCharacter()->AddComponent<HeldWalker>();
        MapEventListener listener;
        LogCapture log;
        Vec3 before = scene.Character()->WorldPosition();

        scene.frontEnd.Tap(scene.LevelPosition(4));

        EXPECT_TRUE(listener.seen.empty());
        // Comparing the whole log also proves that the message appears once and alone.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{c.message});
        EXPECT_EQ(scene.CharacterNumber(), 3);
        EXPECT_EQ(scene.Character()->WorldPosition(), before);
        // The refusal has to come before the walker is asked to move.
        EXPECT_FALSE(scene.Character()->GetComponent<HeldWalker>()->pending);
    }
}

TEST(LevelsMapGenerater, ReachingALevelWithASceneLoadsIt) {
    MapTestScene scene({1});
    // Gives the scene its content from memory, so the test needs no asset file of that name.
    scene.world.GetResources().OverrideJson("scenes/MapTestBonus", R"({"objects": [{"name": "Bonus"}]})");
    scene.Level(2)->SceneName_MLGC = "MapTestBonus";
    MapEventListener listener;
    LevelsMapGenerater::GoToLevel_GMLC(2);
    EXPECT_EQ(listener.seen.size(), 1u);
    // The scene change is looked for after one more frame, while the reached event has already
    // been raised by the call itself.
    scene.frontEnd.Step();
    EXPECT_EQ(scene.world.SceneName(), "MapTestBonus");
    EXPECT_NE(scene.world.FindObject("Bonus"), nullptr);
}

TEST(LevelsMapGenerater, ClearingProgressDeletesEveryLevelKeyAndRelocks) {
    // Four finished levels open all five, so each lock from level 2 on must come from the
    // clearing.
    MapTestScene scene({1, 2, 3, 1});
    LevelsMapGenerater::ClearAllProgress_GMLC();
    for (int number = 1; number <= 5; ++number) {
        EXPECT_FALSE(scene.world.Prefs().HasKey(PrefsMapProgressDirector::GetLevelKey(number)));
        EXPECT_EQ(scene.Level(number)->IsLocked_MLGC, number > 1);
    }
    EXPECT_FALSE(scene.world.Prefs().HasPendingWrites());
    EXPECT_EQ(scene.CharacterNumber(), 1);
}

TEST(LevelsMapGenerater, AnInstalledProgressStoreReplacesTheSavedStars) {
    MapTestScene scene;
    std::map<int, int> stars{{1, 2}, {2, 1}};
    LevelsMapGenerater::OverrideMapProgressManager_GMLC(std::make_unique<MemoryProgress>(stars));
    // The new store answers queries at once: level 2 has a star there, so level 3 is open. The
    // character follows only after the reset below.
    EXPECT_FALSE(LevelsMapGenerater::IsLevelLocked_GMLC(3));
    // The character walks from level 1, where the empty store had it, to level 3.
    scene.map->Reset_GMLC();
    EXPECT_TRUE(scene.frontEnd.RunUntil([&] { return scene.CharacterNumber() == 3; }, 10.0));
    LevelsMapGenerater::CompleteLevel_GMLC(3, 3);
    EXPECT_EQ(stars[3], 3);
    // The completion went to the installed store and left the preferences untouched.
    EXPECT_FALSE(scene.world.Prefs().HasKey("Level.003.StarsCount"));
    // Null brings back the saved preferences, where level 2 has no star, so level 3 is locked
    // again.
    LevelsMapGenerater::OverrideMapProgressManager_GMLC(nullptr);
    EXPECT_TRUE(LevelsMapGenerater::IsLevelLocked_GMLC(3));
}

TEST(LevelsMapGenerater, StarPreviewCountsZeroToThreeAndSwitchesHolders) {
    MapTestScene scene;
    scene.map->SetStarsEnabled_GMLC(true);
    // The preview repeats 0, 1, 2, 3 along the level numbers, so level 5 starts over at 0. Nothing
    // is saved in this scene, so the stars seen do not come from progress.
    const int shown[] = {0, 1, 2, 3, 0};
    for (int number = 1; number <= 5; ++number) {
        LevelMapRecord* level = scene.Level(number);
        int n = shown[number - 1];
        EXPECT_EQ(level->Star2_MLGC->ActiveSelf(), n >= 2) << number;
        EXPECT_TRUE(level->StarsHoster_MLGC->ActiveSelf());
        EXPECT_TRUE(level->SolidStarsHoster_MLGC->ActiveSelf());
    }
    // Choosing the solid type hides the other holder; until then both are active.
    scene.map->SetStarsType_GMLC(StarsType::Solid);
    EXPECT_FALSE(scene.Level(1)->StarsHoster_MLGC->ActiveSelf());
    EXPECT_TRUE(scene.Level(1)->SolidStarsHoster_MLGC->ActiveSelf());
    scene.map->SetStarsEnabled_GMLC(false);
    EXPECT_FALSE(scene.Level(1)->SolidStarsHoster_MLGC->ActiveSelf());
    EXPECT_FALSE(LevelsMapGenerater::IsStarsEnabled_GMLC());
}

TEST(LevelsMapGenerater, TheMapTemplateBuildsCleanlyWithItsLevelsInNumberOrder) {
    // The capture starts before the scene is built, so messages from building the template are
    // caught.
    LogCapture log;
    MapTestScene scene;
    EXPECT_EQ(log.Lines(), std::vector<std::string>{});
    std::vector<int> numbers;
    for (LevelMapRecord* level : scene.map->GetMapLevels_GMLC()) {
        numbers.push_back(level->Number_MLGC);
    }
    // One button for every shipped level.
    std::vector<int> shipped(static_cast<std::size_t>(ShippedLevelCount()));
    std::iota(shipped.begin(), shipped.end(), 1);
    // One comparison covers order, gaps and duplicates: the numbers must be exactly 1 up to the
    // shipped count.
    EXPECT_EQ(numbers, shipped);
    EXPECT_NE(scene.world.FindPath("LevelsMap/Ground/Group1"), nullptr);
    EXPECT_EQ(scene.world.FindObject("Levels")->ChildCount(), shipped.size());
}

TEST(LevelsMapGenerater, TheLevelsFollowOnePathUpTheMap) {
    MapTestScene scene;
    const std::vector<LevelMapRecord*> levels = scene.map->GetMapLevels_GMLC();
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(ShippedLevelCount()));
    for (std::size_t i = 1; i < levels.size(); ++i) {
        SCOPED_TRACE(levels[i]->Number_MLGC);
        Vec3 from = levels[i - 1]->Object().WorldPosition();
        Vec3 to = levels[i]->Object().WorldPosition();
        EXPECT_GT(to.y, from.y) << "the path climbs";
        // The straight distance between neighbouring buttons: 2.0 sideways and 1.5 up make a step
        // of 2.5, inside the limits of 1.0 and 2.8.
        float step = std::hypot(to.x - from.x, to.y - from.y);
        EXPECT_GT(step, 1.0f) << "buttons do not overlap";
        EXPECT_LT(step, 2.8f) << "no gap in the path";
        EXPECT_LE(std::abs(to.x), 2.3f) << "inside the map's width";
    }
}

} // namespace
} // namespace qf
