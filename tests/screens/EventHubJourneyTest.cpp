// The event hub on a whole journey through the real scenes: the title to the map, level 1 won,
// level 2 given up. With a report hook (what --events fills) every level event becomes one line of
// the events file, in the order the events came.

#include "platform/TempFolder.h"
#include "screens/EventDirectorAndListner.h"
#include "screens/FlowFixture.h"
#include "screens/GameEventLog.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace qf {

class EventHubJourneyTest : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // What the hub must hear, taken straight from the level controller's events.
        const std::vector<std::pair<Event<>*, const char*>> events = {
            {&Level_Director::OnMapSituation, EventDirectorAndListner::kMap},
            {&Level_Director::OnInsertInGame, EventDirectorAndListner::kEnterLevel},
            {&Level_Director::OnLevelPacked, EventDirectorAndListner::kLevelLoaded},
            {&Level_Director::OnGameStartMenu, EventDirectorAndListner::kLevelCard},
            {&Level_Director::OnFinishedMenu, EventDirectorAndListner::kFinishedCard},
            {&Level_Director::OnGamePlay, EventDirectorAndListner::kTouch},
            {&Level_Director::OnVictory, EventDirectorAndListner::kVictory},
            {&Level_Director::OnLosing, EventDirectorAndListner::kLose},
        };
        for (const auto& [event, name] : events) {
            watched.emplace_back(*event, [this, name = name] {
                const Level_Director* director = Director();
                raised.emplace_back(name, director != nullptr ? director->aliveLevel : 0);
            });
        }
    }
    void TearDown() override {
        watched.clear();
        EventDirectorAndListner::links = {};
        FlowFixture::TearDown();
    }

    // Title, map, level 1 won and closed with Next, level 2 given up on the pause card.
    void Journey() {
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_TitleScene"));
        Settle();
        TapButton("PlayButton");
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return world.SceneName() == "Quillfen_PlayScene" && Director() != nullptr; }, 10.0));
        Settle();
        ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
        ASSERT_NO_FATAL_FAILURE(PlayUntilPlayEnds());
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/FinishCard"); }, 30.0));
        Settle(3.0);
        TapButton("CommonCanvas/FinishCard/Image/NextButton");
        Settle();
        ASSERT_TRUE(Shown("CommonCanvas/PlayCard"));
        ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
        ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
        TapButton("Level/Hud/PauseButton");
        Settle();
        TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
        Settle();
    }

    std::vector<EventSubscription<>> watched;
    std::vector<std::pair<std::string, int>> raised;
};

TEST_F(EventHubJourneyTest, EveryLevelEventOfAWholeJourneyIsOneLineOfTheEventsFileInOrder) {
    TempFolder folder;
    const auto path = folder / "events.jsonl";
    {
        GameEventLog log(path);
        ASSERT_TRUE(log.Ok());
        EventDirectorAndListner::links.report = [&](std::string_view event, int level) {
            log.Write(world.Clock().realTime, event, level);
        };
        ASSERT_NO_FATAL_FAILURE(Journey());
    }
    std::vector<std::pair<std::string, int>> written;
    std::ifstream in(path);
    double lastTime = -1.0;
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line);
        ASSERT_EQ(entry.size(), 3u) << line;
        EXPECT_GE(entry.at("time").get<double>(), lastTime) << line;
        lastTime = entry.at("time").get<double>();
        written.emplace_back(entry.at("event").get<std::string>(), entry.at("level").get<int>());
    }
    EXPECT_EQ(written, raised);

    // The journey's outline, each run of touches counted once.
    std::vector<std::pair<std::string, int>> outline;
    for (const auto& entry : written) {
        if (outline.empty() || outline.back() != entry) {
            outline.push_back(entry);
        }
    }
    using E = EventDirectorAndListner;
    // Next shows the map (still on level 1), then opens level 2's card without a pick on the map.
    const std::vector<std::pair<std::string, int>> expected = {
        {E::kMap, 1},        {E::kLevelCard, 1},    {E::kEnterLevel, 1}, {E::kLevelLoaded, 1},
        {E::kTouch, 1},      {E::kFinishedCard, 1}, {E::kVictory, 1},    {E::kMap, 1},
        {E::kEnterLevel, 2}, {E::kLevelLoaded, 2},  {E::kTouch, 2},      {E::kLose, 2},
    };
    EXPECT_EQ(outline, expected);
}

} // namespace qf
