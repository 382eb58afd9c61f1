/*
 * Turns the state and touches a level button receives into what the player sees: which child
 * pictures are active and how large the button is. The map controller pushes stars and lock in
 * through UpdateState_GMLC; nothing here reads saved progress. The pointer handlers act only while
 * a controller exists and allows clicks, and a click hands the level number back to it. OnCreated
 * has to run before the first scaling, because the scale it remembers is the base for every press
 * and reset.
 */
#include "map/LevelMapRecord.h"

#include "map/IMapCamera.h"
#include "map/LevelsMapGenerater.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/World.h"

#include <array>
#include <iterator>
#include <string>
#include <utility>

namespace qf {

namespace {

// A picture that is not set or is gone is skipped, so a button may have only some of them.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

} // namespace

void LevelMapRecord::UpdateState_GMLC(int starsCount, bool isLocked) {
    StarsCount_MLGC = starsCount;
    UpdateStars_MLGC(starsCount);
    IsLocked_MLGC = isLocked;
    Show(Lock_MLGC, isLocked);
}

// Separate stars add up while solid pictures exclude each other: 2 stars show Star1 and Star2, but
// of the solid ones only SolidStars2. Both sets are kept up to date whichever style is in use; the
// hosters decide which set is seen.
void LevelMapRecord::UpdateStars_MLGC(int starsCount) {
    Show(Star1_MLGC, starsCount > 0);
    Show(Star2_MLGC, starsCount > 1);
    Show(Star3_MLGC, starsCount > 2);
    Show(SolidStars0_MLGC, starsCount == 0);
    Show(SolidStars1_MLGC, starsCount == 1);
    Show(SolidStars2_MLGC, starsCount == 2);
    Show(SolidStars3_MLGC, starsCount == 3);
}

void LevelMapRecord::UpdateStarsType_MLGC(StarsType starsType) {
    Show(StarsHoster_MLGC, starsType == StarsType::Separated);
    Show(SolidStarsHoster_MLGC, starsType == StarsType::Solid);
}

void LevelMapRecord::Scale(float scaleValue) {
    // Works from the remembered scale, not the present one, so a press after a hover gives 0.95 of
    // the normal size by default, not 1.05 times 0.95.
    Object().localScale = mainScale * scaleValue;
    isScaled = true;
}

void LevelMapRecord::ResetScale() {
    // A button that was never scaled keeps the scale it has now, even if something else set it
    // after OnCreated.
    if (isScaled) {
        Object().localScale = mainScale;
    }
}

void LevelMapRecord::OnPointerEnter() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        Scale(OverScale_MLGC);
    }
}

void LevelMapRecord::OnPointerExit() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        ResetScale();
    }
}

void LevelMapRecord::OnPointerDown() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        Scale(ClickScale_MLGC);
    }
}

// The engine reports the release to the pressed button wherever the pointer is; released elsewhere,
// the pointer has left the button.
void LevelMapRecord::OnPointerUp() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        ResetScale();
    }
}

void LevelMapRecord::OnPointerClick() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        ResetScale();
        // A finger that dragged the map ends over the button it started on: that is no pick.
        const IMapCamera* camera =
            IMapCamera::LiveCount() > 0 ? GetWorld().FindComponent<IMapCamera>() : nullptr;
        if (camera == nullptr || !camera->PressMovedMap()) {
            LevelsMapGenerater::OnLevelSelected_GMLC(Number_MLGC);
        }
    }
}

void LevelMapRecord::OnCreated() {
    mainScale = Object().localScale;
}

void LevelMapRecord::OnDisabled() {
    if (LevelsMapGenerater::GetIsClickEnabled_GMLC()) {
        ResetScale();
    }
}

namespace {

// The pictures a button shows or hides, by the setting that names each.
constexpr std::pair<const char*, Ref<SceneObject> LevelMapRecord::*> kPictures[] = {
    {"Lock_MLGC", &LevelMapRecord::Lock_MLGC},
    {"PathPivot_MLGC", &LevelMapRecord::PathPivot_MLGC},
    {"StarsHoster_MLGC", &LevelMapRecord::StarsHoster_MLGC},
    {"Star1_MLGC", &LevelMapRecord::Star1_MLGC},
    {"Star2_MLGC", &LevelMapRecord::Star2_MLGC},
    {"Star3_MLGC", &LevelMapRecord::Star3_MLGC},
    {"SolidStarsHoster_MLGC", &LevelMapRecord::SolidStarsHoster_MLGC},
    {"SolidStars0_MLGC", &LevelMapRecord::SolidStars0_MLGC},
    {"SolidStars1_MLGC", &LevelMapRecord::SolidStars1_MLGC},
    {"SolidStars2_MLGC", &LevelMapRecord::SolidStars2_MLGC},
    {"SolidStars3_MLGC", &LevelMapRecord::SolidStars3_MLGC},
};

// A button's settings, read once per description and shared by its builds (one every run).
struct RecordSettings {
    // These start values do not reach a button: ApplySettings fills the struct from the button's
    // own fields first.
    int number = 0;
    std::string sceneName;
    std::string levelScene;
    float overScale = 0.0f;
    float clickScale = 0.0f;
    std::array<Settings::Path, std::size(kPictures)> pictures;
};

} // namespace

void LevelMapRecord::ApplySettings(const Settings& settings) {
    auto read = settings.Shared<RecordSettings>([&] {
        // The starting values come from the first button built from this description and are
        // shared with the later ones, so the fields must still hold their class defaults at this
        // point.
        RecordSettings found{Number_MLGC,    SceneName_MLGC,  LevelScene_MLGC,
                             OverScale_MLGC, ClickScale_MLGC, {}};
        settings.Read("Number_MLGC", found.number);
        settings.Read("SceneName_MLGC", found.sceneName);
        settings.Read("LevelScene_MLGC", found.levelScene);
        settings.Read("OverScale_MLGC", found.overScale);
        settings.Read("ClickScale_MLGC", found.clickScale);
        for (std::size_t i = 0; i < std::size(kPictures); ++i) {
            found.pictures[i] = settings.FindPath(kPictures[i].first);
        }
        return found;
    });
    Number_MLGC = read->number;
    SceneName_MLGC = read->sceneName;
    LevelScene_MLGC = read->levelScene;
    OverScale_MLGC = read->overScale;
    ClickScale_MLGC = read->clickScale;
    for (std::size_t i = 0; i < std::size(kPictures); ++i) {
        // Only the path is shared. The object is looked up anew for each button, and index i ties
        // the path to the member named in the same row of kPictures.
        settings.ReadObject(read->pictures[i], this->*kPictures[i].second);
    }
}

} // namespace qf
