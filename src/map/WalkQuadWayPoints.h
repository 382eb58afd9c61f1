#pragma once
// The walking character of the map: walks along the map path from one waypoint to another at
// `Speed_MWC` world units per second, waypoint by waypoint (straight or on the path's curve), and
// calls back once on arrival. Sits on the character object, which it moves; owned by that object.
// A request during a walk is ignored and a walk cannot be cancelled.

#include "map/IMapWalker.h"
#include "map/SplineCurve.h"
#include "platform/Behaviour.h"
#include "platform/Handle.h"

#include <functional>
#include <string>
#include <vector>

namespace qf {

class PathOfLevelsMap;
class Sprite;

class WalkQuadWayPoints final : public Behaviour, public IMapWalker {
public:
    Ref<PathOfLevelsMap> Path;
    float Speed_MWC = 1.0f;
    // The character's picture and the pictures it steps through while it walks (optional).
    Ref<Sprite> figure;
    std::vector<std::string> strideSprites;
    float strideSeconds = 0.18f;

    int upComingInd = 0;
    int completeInd = 0;
    bool isForwardDirection = false;
    bool isRunning = false;
    std::function<void()> completeAction;
    SplineCurve _splineCurve;
    float splineT = 0.0f;
    float partTime = 0.0f;

    void Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) override;
    void TakeNextWaypoint_MWC();
    void UpdateLinear_MWC(float frameTime);
    void UpdateCurved(float frameTime);
    void UpdateCurvePoints();

    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;
    void ApplySettings(const Settings& settings) override;

private:
    void Arrive();
    void Stride(float frameTime);
    float strideClock = 0.0f;
    std::size_t strideIndex = 0;
};

} // namespace qf
