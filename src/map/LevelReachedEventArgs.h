#pragma once
// The data of the map's level events: the number of the level selected or reached. A plain value,
// copied by whoever keeps it.

namespace qf {

struct LevelReachedEventArgs {
    explicit LevelReachedEventArgs(int number) : Number(number) {}
    int Number;
};

} // namespace qf
