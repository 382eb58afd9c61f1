#pragma once
// The stored description of one grid position as read from the level text: the floor of the cell
// and the overlay blocker on top of it. A plain value; the board builder turns it into a cell.

#include "rules/DrumTypeOrder.h"

namespace qf {

struct PizzaCandyBoxBlock {
    DrumTypeOrder brick = DrumTypeOrder::CLEAR;
    DrumTypeOrder barrier = DrumTypeOrder::NONE;

    friend bool operator==(const PizzaCandyBoxBlock&, const PizzaCandyBoxBlock&) = default;
};

} // namespace qf
