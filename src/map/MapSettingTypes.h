#pragma once
// The two choices a map scene makes about its buttons: how the character gets to a level and how
// the stars of a level are drawn. Scene data writes them as their integer values.

namespace qf {

enum class TranslationType {
    Teleportation_GMLC = 0, // the character jumps to the level
    Walk = 1,               // the character walks along the map path
};

enum class StarsType {
    Separated = 0, // three single star marks
    Solid = 1,     // one picture per star count
};

} // namespace qf
