#pragma once
// One level button of the map: its number, the state the map controller last gave it (stars, lock)
// and its pictures. Placed in the map scene; owned by its object. Presses scale it and a click asks
// the map controller to select its level.

#include "map/MapSettingTypes.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"
#include "platform/Math.h"

#include <string>

namespace qf {

class SceneObject;

class LevelMapRecord final : public Behaviour {
public:
    int Number_MLGC = 0;
    bool IsLocked_MLGC = false;
    int StarsCount_MLGC = 0;

    Ref<SceneObject> Lock_MLGC;
    // The waypoint of the map path where the character stands for this level.
    Ref<SceneObject> PathPivot_MLGC;
    // A scene to load when the character reaches this level; empty means none.
    std::string SceneName_MLGC;
    std::string LevelScene_MLGC; // kept with the scene data; the game does not use it

    Ref<SceneObject> StarsHoster_MLGC;
    Ref<SceneObject> Star1_MLGC;
    Ref<SceneObject> Star2_MLGC;
    Ref<SceneObject> Star3_MLGC;
    Ref<SceneObject> SolidStarsHoster_MLGC;
    Ref<SceneObject> SolidStars0_MLGC;
    Ref<SceneObject> SolidStars1_MLGC;
    Ref<SceneObject> SolidStars2_MLGC;
    Ref<SceneObject> SolidStars3_MLGC;

    Vec3 mainScale{1.0f, 1.0f, 1.0f};
    bool isScaled = false;
    float OverScale_MLGC = 1.05f;
    float ClickScale_MLGC = 0.95f;

    void UpdateState_GMLC(int starsCount, bool isLocked);
    void UpdateStars_MLGC(int starsCount);
    void UpdateStarsType_MLGC(StarsType starsType);
    void Scale(float scaleValue);
    void ResetScale();

    // Hover reactions. The engine reports no hover yet (a touch screen has none); a front end with a
    // mouse calls these when the pointer enters or leaves the button's touch area.
    void OnPointerEnter() override;
    void OnPointerExit() override;

    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;
    void OnCreated() override;
    void OnDisabled() override;
    void ApplySettings(const Settings& settings) override;
};

} // namespace qf
