/*
 * Puts the character at the target waypoint and reports arrival before returning, even when the
 * character no longer exists.
 */
#include "map/InstantMapWalker.h"

#include "platform/SceneObject.h"

namespace qf {

void InstantMapWalker::Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) {
    (void)from;
    if (SceneObject* walker = character.Get()) {
        walker->SetWorldPosition(to.WorldPosition());
    }
    if (finishedAction) {
        finishedAction();
    }
}

} // namespace qf
