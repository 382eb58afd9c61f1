#pragma once
// Reads the price a buy button shows in its "Price" child: the amount a purchase charges is the one
// the player reads.

#include <optional>

namespace qf {

class SceneObject;

// The price when the label holds a non-negative decimal integer (surrounding spaces allowed);
// nothing for a missing button, a missing label or any other text, which abandons the purchase.
std::optional<int> ReadPriceLabel(const SceneObject* button);

} // namespace qf
