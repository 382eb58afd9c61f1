#pragma once
// How the player state reaches subsystems built elsewhere (the map's level-selected event, the
// level controller, popups, sound slots, screen fitting, the frame-rate request). Each owner fills its hooks,
// held in BeginScript::links for the run, when it registers; an empty hook does nothing.

#include <functional>
#include <string_view>

namespace qf {

class SceneObject;
class World;

struct PlayerStateLinks {
    using LevelHandler = std::function<void(int levelNumber)>;
    using Unsubscribe = std::function<void()>;

    // Adds `handler` to the map's level-selected event; the returned call removes it again.
    std::function<Unsubscribe(LevelHandler handler)> subscribeLevelSelected;
    // Tells the level flow that a level's card opens and loads the saved open level into the level
    // controller.
    std::function<void()> loadOpenLevel;
    // Opens the popup `name` under the canvas `canvas` of `world`, logging one line when it is missing.
    std::function<void(World& world, std::string_view canvas, std::string_view name)> showPopup;
    // Plays a sound slot of the sound holder by its role ("coins").
    std::function<void(std::string_view slot)> playSound;
    // Adds the screen-fitting behaviour to the player state's object when that object has none.
    std::function<void(SceneObject& playerStateObject)> ensureScreenFitting;
    // Asks the front end for a target frame rate.
    std::function<void(int framesPerSecond)> requestFrameRate;
};

} // namespace qf
