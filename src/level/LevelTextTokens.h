#pragma once
// The small text rules shared by the readers of level texts and the board dump: trimming, splitting
// with empty pieces dropped, and strict decimal integers. Returned views point into the input.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// Strips spaces, tabs and carriage returns at both ends.
std::string_view TrimLevelSpace(std::string_view text);

// Splits on `separator`, dropping empty pieces (pieces of white space are kept).
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator);

// Removes every non-overlapping occurrence of `word`, scanning left to right once.
std::string RemoveEvery(std::string_view text, std::string_view word);

// A decimal integer: an optional '+' or '-' followed by one or more ASCII digits and nothing else,
// within int's range. Anything else, including an out-of-range number, gives nothing.
std::optional<int> ParseDecimalInteger(std::string_view text);

} // namespace qf
