#pragma once
// The values of the level text's COLLECT ITEMS line: vegetables to collect in a collection level,
// ingredients to bring down in an ingredient level.

namespace qf {

enum class ReceiveVegetables : int {
    None = 0,
    Vegetable1 = 1,
    Vegetable2 = 2,
    Vegetable3 = 3,
    Vegetable4 = 4,
    Vegetable5 = 5,
    Vegetable6 = 6,
};

enum class VegeTableIngrediants : int {
    None = 0,
    Ingredient1 = 1,
    Ingredient2 = 2,
};

} // namespace qf
