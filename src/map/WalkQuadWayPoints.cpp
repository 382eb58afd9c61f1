/*
 * Moves the map character along the path one waypoint at a time. Move_MWC turns two waypoint
 * objects into indexes, puts the character on the first and switches frame calls on. OnFrame then
 * moves it in a straight line or along the spline, and at each waypoint TakeNextWaypoint_MWC
 * shifts upComingInd one step towards completeInd. When the two are equal, Arrive switches frame
 * calls off and runs the callback.
 */
#include "map/WalkQuadWayPoints.h"

#include "map/PathOfLevelsMap.h"
#include "platform/SceneObject.h"
#include "platform/Settings.h"
#include "platform/Widgets.h"
#include "platform/World.h"

#include <limits>

namespace qf {

namespace {

// Wraps an index into 0 to count - 1, negative ones too: with 5 points, -1 % 5 is -1, adding 5
// gives 4. A count of 0 gives 0 instead of dividing by zero.
int Modulo(int value, int count) {
    return count > 0 ? ((value % count) + count) % count : 0;
}

} // namespace

void WalkQuadWayPoints::Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) {
    // The callback of an ignored request is dropped without being called.
    if (isRunning) {
        return;
    }
    const PathOfLevelsMap* path = Path.Get();
    int fromIndex = path != nullptr ? path->IndexOf(from) : -1;
    int toIndex = path != nullptr ? path->IndexOf(to) : -1;
    // Stored before the off-path branch, because Arrive runs it there as well.
    completeAction = std::move(finishedAction);
    if (fromIndex < 0 || toIndex < 0) {
        // Points off the path have no way between them: the character is put at the target.
        Object().SetWorldPosition(to.WorldPosition());
        Arrive();
        return;
    }
    // The walk starts with the start point as the upcoming one, and TakeNextWaypoint_MWC steps on
    // from it: from 2 to 5 the first target is 3. With equal indexes it arrives at once, so the
    // callback runs before Move_MWC returns.
    upComingInd = fromIndex;
    completeInd = toIndex;
    isForwardDirection = upComingInd < completeInd;
    Object().SetWorldPosition(from.WorldPosition());
    // Set before TakeNextWaypoint_MWC, which may arrive immediately and must be able to clear both
    // the flag and the frame calls.
    isRunning = true;
    splineT = 0.0f;
    SetFrameCalls(true);
    TakeNextWaypoint_MWC();
}

void WalkQuadWayPoints::TakeNextWaypoint_MWC() {
    if (upComingInd == completeInd) {
        Arrive();
        return;
    }
    upComingInd += isForwardDirection ? 1 : -1;
    if (const PathOfLevelsMap* path = Path.Get(); path != nullptr && path->IsCurved) {
        UpdateCurvePoints();
    }
}

void WalkQuadWayPoints::Arrive() {
    isRunning = false;
    SetFrameCalls(false);
    if (Sprite* picture = figure.Get(); picture != nullptr && !strideSprites.empty()) {
        picture->picture = strideSprites.front();
        strideIndex = 0;
        strideClock = 0.0f;
    }
    // The callback may start the next walk: it gets this walker in its idle state.
    auto done = std::move(completeAction);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly, and before
    // the call, since the callback may store a new one through Move_MWC.
    completeAction = nullptr;
    if (done) {
        done();
    }
}

void WalkQuadWayPoints::UpdateLinear_MWC(float frameTime) {
    const PathOfLevelsMap* path = Path.Get();
    if (path == nullptr) {
        return;
    }
    SceneObject& character = Object();
    Vec3 position = character.WorldPosition();
    const SceneObject* waypoint = path->Waypoints_PLC[static_cast<std::size_t>(upComingInd)].Get();
    // An empty waypoint reference counts as already reached: the distance is 0, and the walk goes
    // on to the next index.
    Vec3 target = waypoint != nullptr ? waypoint->WorldPosition() : position;
    Vec3 toTarget = target - position;
    float distance = toTarget.Length();
    Vec3 direction = distance <= 0.00001f ? Vec3{} : toTarget * (1.0f / distance);
    Vec3 step = direction * (Speed_MWC * frameTime);
    // Within the distance no direction is taken, the character is there: a last step that fell a
    // rounding short of the waypoint would otherwise hold it still for good.
    if (step.Length() >= distance || distance <= 0.00001f) {
        // The character lands exactly on the waypoint and the rest of the step is dropped, so one
        // frame passes at most one waypoint.
        character.SetWorldPosition(target);
        TakeNextWaypoint_MWC();
    } else {
        character.SetWorldPosition(position + step);
    }
}

void WalkQuadWayPoints::UpdateCurved(float frameTime) {
    // splineT is the share of the segment covered: a segment 3 units long at speed 1.5 has a
    // partTime of 2 seconds, so a frame of 0.5 seconds adds 0.25.
    splineT += frameTime / partTime;
    if (splineT > 1.0f) {
        splineT = 0.0f;
        TakeNextWaypoint_MWC();
        return;
    }
    Vec2 point = _splineCurve.GetPoint(splineT);
    Object().SetWorldPosition({point.x, point.y, 0.0f});
}

void WalkQuadWayPoints::UpdateCurvePoints() {
    const PathOfLevelsMap* path = Path.Get();
    int n = path != nullptr ? path->Count() : 0;
    if (n == 0) {
        return;
    }
    // The base is the waypoint being left: with 3 upcoming it is 2 when walking forward and 4 when
    // walking backward.
    int base = Modulo(isForwardDirection ? upComingInd - 1 : upComingInd + 1, n);
    std::array<int, 4> indexes = path->GetSplinePointIndexes_PLC(base, isForwardDirection);
    _splineCurve.ApplyPoints(path->Point(indexes[0]), path->Point(indexes[1]), path->Point(indexes[2]),
                             path->Point(indexes[3]));
    // A segment is numbered by its lower waypoint in both directions: 3 to 4 and 4 to 3 both use
    // the length of segment 3.
    int segment = isForwardDirection ? Modulo(upComingInd - 1, n) : Modulo(upComingInd, n);
    // A character that cannot move never finishes a segment.
    partTime =
        Speed_MWC > 0.0f ? path->ObtainLength(segment) / Speed_MWC : std::numeric_limits<float>::infinity();
}

void WalkQuadWayPoints::Stride(float frameTime) {
    Sprite* picture = figure.Get();
    if (picture == nullptr || strideSprites.size() < 2 || strideSeconds <= 0.0f) {
        return;
    }
    strideClock += frameTime;
    if (strideClock >= strideSeconds) {
        strideClock = 0.0f;
        strideIndex = (strideIndex + 1) % strideSprites.size();
        picture->picture = strideSprites[strideIndex];
    }
}

void WalkQuadWayPoints::OnCreated() {
    if (const PathOfLevelsMap* path = Path.Get(); path != nullptr && path->IsCurved) {
        UpdateCurvePoints();
    }
    // Frame calls stay off until Move_MWC starts a walk.
    SetFrameCalls(false);
}

void WalkQuadWayPoints::OnFrame() {
    if (!isRunning) {
        SetFrameCalls(false);
        return;
    }
    const PathOfLevelsMap* path = Path.Get();
    // Also protects the unchecked index into Waypoints_PLC in UpdateLinear_MWC.
    if (path == nullptr || upComingInd < 0 || upComingInd >= path->Count()) {
        return;
    }
    float frameTime = GetWorld().Clock().deltaTime;
    // Runs before the move, so that on arrival the standing picture set by Arrive is the last one
    // written.
    Stride(frameTime);
    if (path->IsCurved) {
        UpdateCurved(frameTime);
    } else {
        UpdateLinear_MWC(frameTime);
    }
    GetWorld().RequestRedraw();
}

void WalkQuadWayPoints::OnDisabled() {
    // A character put away mid-walk (the map left for a level) is at its target when it comes back.
    const PathOfLevelsMap* path = Path.Get();
    if (isRunning && path != nullptr && completeInd >= 0 && completeInd < path->Count()) {
        if (const SceneObject* target = path->Waypoints_PLC[static_cast<std::size_t>(completeInd)].Get()) {
            Object().SetWorldPosition(target->WorldPosition());
        }
        // The indexes are made equal as after a normal arrival, and Arrive still runs the
        // callback, so whoever waits for the walk is not left waiting.
        upComingInd = completeInd;
        Arrive();
    }
}

void WalkQuadWayPoints::ApplySettings(const Settings& settings) {
    settings.ReadComponent("Path", Path);
    settings.Read("Speed_MWC", Speed_MWC);
    settings.ReadComponent("figure", figure);
    settings.Read("strideSprites", strideSprites);
    settings.Read("strideSeconds", strideSeconds);
}

} // namespace qf
