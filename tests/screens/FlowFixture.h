#pragma once
// The game's real scenes, headless and seeded, driven the way a player drives them: taps on the
// buttons of the popups and the map, the back key, and the virtual clock. The popups' outside links
// are empty unless a test fills them.

#include "level/Level_Director.h"
#include "level/SwapProbe.h"
#include "map/LevelMapRecord.h"
#include "map/LevelsMapGenerater.h"
#include "media/AuralSound.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"
#include "screens/AnimationDirector.h"
#include "screens/GameBehaviours.h"
#include "screens/UIEventDirector.h"
#include "wallet/BeginScript.h"

#include <gtest/gtest.h>
#include <string>

namespace qf {

using S = GameSituationManager;

class FlowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetStandardErrorEnabled(false);
        BeginScript::ClearSharedValues();
        Level_Director::resultScore = 0;
        AnimationDirector::links = {};
        UIEventDirector::links = {};
        world.SetAudio(&audio);
        world.Rng().Seed(11);
    }
    void TearDown() override {
        Log::SetStandardErrorEnabled(true);
        Level_Director::resultScore = 0;
        AnimationDirector::links = {};
        UIEventDirector::links = {};
    }

    void LoadPlayScene() {
        ASSERT_TRUE(world.LoadSceneNow("Quillfen_PlayScene"));
        ASSERT_NE(Director(), nullptr);
    }
    Level_Director* Director() const { return Level_Director::thisScriptAccess.Get(); }
    SceneObject* Find(const std::string& path) const { return world.FindPath(path); }
    bool Shown(const std::string& path) const {
        SceneObject* object = Find(path);
        return object != nullptr && object->ActiveInHierarchy();
    }
    // Taps the button at `path`, which must be on screen.
    void TapButton(const std::string& path) {
        SceneObject* button = Find(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->ActiveInHierarchy()) << path;
        frontEnd.Tap(button->WorldPosition());
    }
    // Lets an opening animation play out.
    void Settle(double seconds = 0.5) { frontEnd.RunFor(seconds); }

    // Taps level `n` on the map; the level card opens for it.
    void PickLevelOnMap(int n) {
        LevelsMapGenerater* map = LevelsMapGenerater::m_instance_GMLC.Get();
        ASSERT_NE(map, nullptr);
        LevelMapRecord* record = map->GetLevel_GMLC(n);
        ASSERT_NE(record, nullptr);
        frontEnd.Tap(record->Object().WorldPosition());
        ASSERT_TRUE(Shown("CommonCanvas/PlayCard"));
        Settle();
    }
    // The level card's play button, then the intro popup and the board until the player may move.
    void PlayFromTheCard() {
        TapButton("CommonCanvas/PlayCard/Image/PlayButton");
        ASSERT_TRUE(frontEnd.RunUntil(
            [&] { return Director()->gameSituation == S::play && !Director()->TrawlChunked(); }, 6.0));
    }
    // Back to the map from a level in play: the pause card's map button gives the level up, and the
    // failed card's map button leads to the map.
    void GiveUpToTheMap() {
        TapButton("Level/Hud/PauseButton");
        Settle();
        TapButton("CommonCanvas/discontinuationCard/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Shown("CommonCanvas/CrashCard"); }, 5.0));
        Settle();
        TapButton("CommonCanvas/CrashCard/Image/MapButton");
        ASSERT_TRUE(frontEnd.RunUntil([&] { return Director()->gameSituation == S::plan; }, 5.0));
        Settle();
    }
    // Real drags making lines until play ends (the target met or the moves used up).
    void PlayUntilPlayEnds(int mostMoves = 40) {
        for (int i = 0; i < mostMoves && Director()->gameSituation == S::play; ++i) {
            ASSERT_NO_FATAL_FAILURE(PlayLongestMove());
        }
    }
    // One real drag, the swap making the longest lines, and its turn to the end.
    void PlayLongestMove() {
        Level_Director* director = Director();
        auto swap = LongestLineSwap(*director);
        ASSERT_TRUE(swap.has_value());
        frontEnd.Drag(director->ObtainDrum(swap->col, swap->row, false)->Object().WorldPosition(),
                      director->ObtainDrum(swap->toCol, swap->toRow, false)->Object().WorldPosition(), 4);
        frontEnd.RunUntil([&] { return !director->TrawlChunked() && director->IsAllCandiesDropDown(); },
                          20.0);
    }
    int ClipsPlayed(const std::string& clip) const {
        int count = 0;
        for (const auto& played : audio.played) {
            count += played.clip == clip ? 1 : 0;
        }
        return count;
    }

    SilentAudio audio;
    World world{Resources(), 0x5eed, GameComponents()};
    HeadlessFrontEnd frontEnd{world};
};

} // namespace qf
