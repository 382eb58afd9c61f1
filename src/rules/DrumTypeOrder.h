#pragma once
// Cell and blocker kinds. The level text stores one digit per kind; digits 8 and 9 are kept as read
// and mean a plain cell to the board builder.

namespace qf {

enum class DrumTypeOrder : int {
    NONE = 0,
    CLEAR = 1,
    CHUNK = 2,
    WIRECHUNK = 3,
    STIFFCHUNK = 4,
    DOUBLECHUNK = 5,
    UNBREAKABLECHUNK = 6,
    PROSPEROUSCHUNK = 7,
};

} // namespace qf
