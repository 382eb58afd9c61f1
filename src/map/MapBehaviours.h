#pragma once
// Registration of the map's behaviour types under their scene-data names.

namespace qf {

// Call once at start-up, before loading a scene that holds the map.
void RegisterMapBehaviours();

} // namespace qf
