// A short shake of the view when a colour bomb or a package goes off. The camera is nudged by a
// fixed decaying pattern (no random draw, so a shake never changes what a seed plays) and put back
// where it stood; something else moving the camera meanwhile (a view switch) ends the shake there.

#include "level/Level_Director.h"
#include "platform/Camera.h"
#include "platform/World.h"

#include <cmath>

namespace qf {

namespace {

constexpr int kShakeSteps = 9;
constexpr double kShakeStepSeconds = 0.03;

} // namespace

void Level_Director::ShakeScreen(float amplitude) {
    if (!presentationRoutines || ReducedMotion() || IsRoutineRunning("ShakeScreenCor")) {
        return;
    }
    StartRoutine(ShakeScreenCor(amplitude), "ShakeScreenCor");
}

Routine Level_Director::ShakeScreenCor(float amplitude) {
    const Vec3 rest = GetWorld().GetCamera().position;
    Vec3 placed = rest;
    for (int step = 1; step <= kShakeSteps; ++step) {
        Camera& camera = GetWorld().GetCamera();
        if (camera.position != placed) {
            co_return;
        }
        const float left = amplitude * static_cast<float>(kShakeSteps - step) / kShakeSteps;
        const float turn = static_cast<float>(step);
        placed = {rest.x + left * std::sin(turn * 2.4f), rest.y + left * std::cos(turn * 3.1f), rest.z};
        camera.position = placed;
        co_await WaitSeconds(kShakeStepSeconds);
    }
    if (Camera& camera = GetWorld().GetCamera(); camera.position == placed) {
        camera.position = rest;
    }
}

} // namespace qf
