#pragma once
// The stand-in for the walking character: a "walk" puts the character on the target waypoint and
// arrives at once. Used by the map controller whenever its character carries no IMapWalker; the real
// walker replaces it by being a component of the character object. Holds a handle, owns nothing.

#include "map/IMapWalker.h"
#include "platform/Handle.h"

namespace qf {

class InstantMapWalker final : public IMapWalker {
public:
    explicit InstantMapWalker(Ref<SceneObject> character) : character(character) {}

    void Move_MWC(SceneObject& from, SceneObject& to, std::function<void()> finishedAction) override;

private:
    Ref<SceneObject> character;
};

} // namespace qf
