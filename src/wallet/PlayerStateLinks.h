#pragma once
// How the player state reaches subsystems that are built elsewhere: the map's level-selected event,
// the sound slots, the screen fitting and the engine's frame-rate request. Each owner fills its hook
// when it registers its types; an empty hook does nothing, so the player state also runs alone
// (tests, tools). The hooks are held by BeginScript::links for the whole run.

#include <functional>
#include <string_view>

namespace qf {

class SceneObject;

struct PlayerStateLinks {
    using LevelHandler = std::function<void(int levelNumber)>;
    using Unsubscribe = std::function<void()>;

    // Adds `handler` to the map's level-selected event; the returned call removes it again.
    std::function<Unsubscribe(LevelHandler handler)> subscribeLevelSelected;
    // Plays a sound slot of the sound holder by its role ("coins").
    std::function<void(std::string_view slot)> playSound;
    // Adds the screen-fitting behaviour to the player state's object when that object has none.
    std::function<void(SceneObject& playerStateObject)> ensureScreenFitting;
    // Asks the front end for a target frame rate.
    std::function<void(int framesPerSecond)> requestFrameRate;
};

} // namespace qf
