/*
 * Loads a small title scene with one sound holder and one music holder, and checks what reaches a
 * silent audio output that records each clip played. Sounds are requested through static calls
 * that name a slot by member pointer, and tracks through the shared music instance. SetUp only
 * prepares the scene, so each test loads it before using either instance.
 */
#include "media/AuralSound.h"
#include "media/ChordsBase.h"
#include "platform/AudioPlayer.h"
#include "platform/Widgets.h"
#include "platform/World.h"
#include "platform/null/HeadlessFrontEnd.h"

#include <gtest/gtest.h>

namespace qf {
namespace {

class SoundHoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.SetAudio(&audio);
        world.GetResources().OverrideJson("scenes/Title", R"({"objects": [
            {"name": "SoundBase", "components": [{"type": "AudioPlayer", "volume": 0.5}, {"type": "AuralSound"}]},
            {"name": "Music", "components": [{"type": "AudioPlayer", "music": true}, {"type": "ChordsBase"}]}]})");
    }
    // Declared before world, which keeps a pointer to it, so that it is destroyed after it.
    SilentAudio audio;
    World world{Resources(), 0x5eed, ComponentRegistry::Build([] {
                    RegisterEngineComponents();
                    RegisterMediaBehaviours();
                })};
};

TEST_F(SoundHoldersTest, SlotsPlayTheirEntriesAtThePlayersVolumeAndOneInstanceSurvivesScenes) {
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    ASSERT_TRUE(AuralSound::auralInstance);
    AuralSound::PlayOn(&AuralSound::starSymbol, 2);
    // Entry 3 must leave no record, so the single one below belongs to entry 2, at the 0.5 set on
    // the scene's player.
    AuralSound::PlayOn(&AuralSound::starSymbol, 3); // no such entry: nothing
    ASSERT_EQ(audio.played.size(), 1u);
    EXPECT_EQ(audio.played[0].clip, "starSymbol/2");
    EXPECT_FLOAT_EQ(audio.played[0].volume, 0.5f);
    Ref<AuralSound> first = AuralSound::auralInstance;
    // The scene brings its own pair of holders again, so a count of one each shows that the
    // newcomers were removed and the first sound holder stayed.
    ASSERT_TRUE(world.LoadSceneNow("Title")); // a second holder comes and goes
    EXPECT_EQ(AuralSound::auralInstance, first);
    EXPECT_EQ(world.FindComponents<AuralSound>().size(), 1u);
    EXPECT_EQ(world.FindComponents<ChordsBase>().size(), 1u);
    ChordsBase::chordsInstance->PlayTrack(1);
    EXPECT_EQ(audio.music, "music/level");
}

TEST_F(SoundHoldersTest, RandomEntriesComeFromTheSlotAndSilentVolumePlaysNothing) {
    ASSERT_TRUE(world.LoadSceneNow("Title"));
    for (int i = 0; i < 20; ++i) {
        AuralSound::PlayRandomOn(&AuralSound::breakDown);
    }
    ASSERT_EQ(audio.played.size(), 20u);
    for (const auto& played : audio.played) {
        // rfind with position 0 matches only at the start of the name, making this a prefix test.
        EXPECT_EQ(played.clip.rfind("breakDown/", 0), 0u);
    }
    world.FindObject("SoundBase")->GetComponent<AudioPlayer>()->SetVolume(0.0f);
    AuralSound::PlayOn(&AuralSound::touch);
    // The count stays at 20, so a silenced sound is not sent to the output at all, rather than
    // sent at volume 0.
    EXPECT_EQ(audio.played.size(), 20u);
}

} // namespace
} // namespace qf
