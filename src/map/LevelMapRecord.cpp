#include "map/LevelMapRecord.h"

#include "map/LevelsMapGenerater.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"

namespace qf {

namespace {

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
    Object().localScale = mainScale * scaleValue;
    isScaled = true;
}

void LevelMapRecord::ResetScale() {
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
        LevelsMapGenerater::OnLevelSelected_GMLC(Number_MLGC);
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

void LevelMapRecord::ApplySettings(const Settings& settings) {
    settings.Read("Number_MLGC", Number_MLGC);
    settings.Read("SceneName_MLGC", SceneName_MLGC);
    settings.Read("LevelScene_MLGC", LevelScene_MLGC);
    settings.Read("OverScale_MLGC", OverScale_MLGC);
    settings.Read("ClickScale_MLGC", ClickScale_MLGC);
    settings.ReadObject("Lock_MLGC", Lock_MLGC);
    settings.ReadObject("PathPivot_MLGC", PathPivot_MLGC);
    settings.ReadObject("StarsHoster_MLGC", StarsHoster_MLGC);
    settings.ReadObject("Star1_MLGC", Star1_MLGC);
    settings.ReadObject("Star2_MLGC", Star2_MLGC);
    settings.ReadObject("Star3_MLGC", Star3_MLGC);
    settings.ReadObject("SolidStarsHoster_MLGC", SolidStarsHoster_MLGC);
    settings.ReadObject("SolidStars0_MLGC", SolidStars0_MLGC);
    settings.ReadObject("SolidStars1_MLGC", SolidStars1_MLGC);
    settings.ReadObject("SolidStars2_MLGC", SolidStars2_MLGC);
    settings.ReadObject("SolidStars3_MLGC", SolidStars3_MLGC);
}

} // namespace qf
