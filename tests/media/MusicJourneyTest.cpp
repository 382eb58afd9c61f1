// The music on the real play scene: the map plays the map track and a level the level track, each
// switch starting the new track on a loop, at the music volume the settings card saved.

#include "media/AuralAndTuneController.h"
#include "media/ChordsBase.h"
#include "platform/AudioPlayer.h"
#include "platform/PrefStore.h"
#include "screens/FlowFixture.h"

namespace qf {

class MusicJourneyTest : public FlowFixture {
protected:
    std::vector<std::string> MusicStarted() const {
        std::vector<std::string> tracks;
        for (const auto& played : audio.played) {
            if (played.music) {
                tracks.push_back(played.clip);
            }
        }
        return tracks;
    }
};

TEST_F(MusicJourneyTest, TheMapAndTheLevelSwitchTracksAtTheSavedMusicVolume) {
    world.Prefs().SetFloat(AuralAndTuneController::kMusicKey, 0.25f);
    LoadPlayScene();
    Settle();
    ASSERT_TRUE(ChordsBase::chordsInstance);
    EXPECT_EQ(audio.music, "music/map");
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.25f);
    EXPECT_TRUE(ChordsBase::chordsInstance->Player()->loop);

    ASSERT_NO_FATAL_FAILURE(PickLevelOnMap(1));
    EXPECT_EQ(audio.music, "music/map"); // the level card opens over the map's music
    ASSERT_NO_FATAL_FAILURE(PlayFromTheCard());
    EXPECT_EQ(audio.music, "music/level");
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.25f);

    // Given up through the pause card: back on the map, the map track again.
    ASSERT_NO_FATAL_FAILURE(GiveUpToTheMap());
    EXPECT_EQ(audio.music, "music/map");
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.25f);
    EXPECT_EQ(MusicStarted(), (std::vector<std::string>{"music/map", "music/level", "music/map"}));
}

} // namespace qf
