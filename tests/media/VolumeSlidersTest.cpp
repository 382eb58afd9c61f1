// The settings card's sound and music sliders on the real play scene: dragged and tapped with the
// pointer they set the sound effect and music volumes the audio output receives, and the values come
// back in the next run from the same store file.

#include "media/AuralAndTuneController.h"
#include "platform/PrefStore.h"
#include "platform/TempFolder.h"
#include "platform/Widgets.h"
#include "screens/FlowFixture.h"

namespace qf {

namespace {

constexpr const char* kSound = "CommonCanvas/SettingCard/Image/SoundSlider";
constexpr const char* kMusic = "CommonCanvas/SettingCard/Image/MusicSlider";

Slider* SliderAt(World& world, const char* path) {
    SceneObject* object = world.FindPath(path);
    return object != nullptr ? object->GetComponent<Slider>() : nullptr;
}

// The point of a slider's track at `share` of its length from the left end.
Vec3 TrackPoint(World& world, const char* path, float share) {
    Slider* slider = SliderAt(world, path);
    Vec3 centre;
    Vec3 scale;
    slider->Object().WorldPositionAndScale(centre, scale);
    centre.x += (share - 0.5f) * slider->trackLength * scale.x;
    return centre;
}

// The volume of the last one-shot played of `clip`; -1 when none was.
float LastVolumeOf(const SilentAudio& audio, const std::string& clip) {
    for (auto played = audio.played.rbegin(); played != audio.played.rend(); ++played) {
        if (!played->music && played->clip == clip) {
            return played->volume;
        }
    }
    return -1.0f;
}

} // namespace

class VolumeSlidersTest : public FlowFixture {};

TEST_F(VolumeSlidersTest, DragAndTapSetTheVolumesAndTheNextRunStartsWithThem) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        PrefStore store = PrefStore::Open(path);
        SilentAudio sound;
        World first(Resources(), 0x5eed, GameComponents());
        first.SetPrefs(&store);
        first.SetAudio(&sound);
        HeadlessFrontEnd run(first);
        auto tap = [&](const char* at) {
            SceneObject* button = first.FindPath(at);
            ASSERT_TRUE(button != nullptr && button->ActiveInHierarchy()) << at;
            run.Tap(button->WorldPosition());
            run.RunFor(0.5);
        };
        ASSERT_TRUE(first.LoadSceneNow("Quillfen_PlayScene"));
        run.Step();
        // The settings card is reached from the pause card of a level.
        LevelsMapGenerater* map = LevelsMapGenerater::m_instance_GMLC.Get();
        run.Tap(map->GetLevel_GMLC(1)->Object().WorldPosition());
        run.RunFor(0.5);
        tap("CommonCanvas/PlayCard/Image/PlayButton");
        ASSERT_TRUE(
            run.RunUntil([&] { return Level_Director::thisScriptAccess->gameSituation == S::play; }, 6.0));
        tap("Level/Hud/PauseButton");
        tap("CommonCanvas/discontinuationCard/Image/SettingsButton");
        ASSERT_TRUE(first.FindPath("CommonCanvas/SettingCard")->ActiveInHierarchy());
        Slider* music = SliderAt(first, kMusic);
        Slider* effects = SliderAt(first, kSound);
        ASSERT_NE(music, nullptr);
        ASSERT_NE(effects, nullptr);
        EXPECT_FLOAT_EQ(music->Value(), 1.0f); // nothing saved: full volume
        EXPECT_FLOAT_EQ(sound.musicVolume, 1.0f);
        EXPECT_FALSE(sound.music.empty());
        SceneObject* knob = music->handleRect.Get();
        ASSERT_NE(knob, nullptr);
        const float knobAtFull = knob->localPosition.x;

        // The music knob dragged from the right end to a quarter of the track.
        run.Drag(knob->WorldPosition(), TrackPoint(first, kMusic, 0.25f), 6);
        run.Step();
        EXPECT_NEAR(music->Value(), 0.25f, 0.01f);
        EXPECT_NEAR(sound.musicVolume, 0.25f, 0.01f);
        EXPECT_LT(knob->localPosition.x, knobAtFull);
        EXPECT_NEAR(music->fillRect->fillAmount, 0.25f, 0.01f);
        // A tap on the sound track halfway; a drag past the left end stops at silence.
        run.Tap(TrackPoint(first, kSound, 0.5f));
        run.Step();
        EXPECT_NEAR(effects->Value(), 0.5f, 0.01f);
        tap("CommonCanvas/SettingCard/Image/CloseButton");
        EXPECT_NEAR(LastVolumeOf(sound, AuralSound::auralInstance->touch[0]), 0.5f, 0.01f);
        EXPECT_NEAR(store.GetFloat(AuralAndTuneController::kMusicKey, -1.0f), 0.25f, 0.01f);
        EXPECT_NEAR(store.GetFloat(AuralAndTuneController::kSoundKey, -1.0f), 0.5f, 0.01f);

        tap("CommonCanvas/discontinuationCard/Image/SettingsButton");
        run.Drag(TrackPoint(first, kSound, 0.5f), TrackPoint(first, kSound, -0.3f), 6);
        run.Step();
        EXPECT_FLOAT_EQ(effects->Value(), 0.0f);
        const std::size_t before = sound.played.size();
        tap("CommonCanvas/SettingCard/Image/CloseButton");
        for (std::size_t i = before; i < sound.played.size(); ++i) {
            EXPECT_TRUE(sound.played[i].music) << sound.played[i].clip << " played while silenced";
        }
        tap("CommonCanvas/discontinuationCard/Image/SettingsButton");
        run.Tap(TrackPoint(first, kSound, 0.5f));
        run.Step();
        // Quitting saves the store; the volumes reach the file with it.
        first.ApplicationQuit();
        first.SetPrefs(nullptr);
    }
    BeginScript::ClearSharedValues();
    PrefStore store = PrefStore::Open(path);
    EXPECT_NEAR(store.GetFloat(AuralAndTuneController::kMusicKey, -1.0f), 0.25f, 0.01f);
    EXPECT_NEAR(store.GetFloat(AuralAndTuneController::kSoundKey, -1.0f), 0.5f, 0.01f);
    world.SetPrefs(&store);
    LoadPlayScene();
    frontEnd.Step();
    // From the first frame, with the card closed, the sounds and the music play at the saved volumes.
    EXPECT_NEAR(SliderAt(world, kMusic)->Value(), 0.25f, 0.01f);
    EXPECT_NEAR(SliderAt(world, kSound)->Value(), 0.5f, 0.01f);
    PickLevelOnMap(1);
    EXPECT_NEAR(LastVolumeOf(audio, AuralSound::auralInstance->sizzle[0]), 0.5f, 0.01f);
    PlayFromTheCard();
    EXPECT_FALSE(audio.music.empty());
    EXPECT_NEAR(audio.musicVolume, 0.25f, 0.01f);
    world.SetPrefs(nullptr); // the store goes before the fixture's world
}

} // namespace qf
