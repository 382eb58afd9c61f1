#pragma once
// Boards the benchmarks share.

#include <string>

namespace qf {

// A plain 9x9 score level of six colours, every cell playable.
inline std::string FullBoardText() {
    std::string text = "MODE 0\nSIZE 9/9\nLIMIT 0/30\nCOLOR LIMIT 6\n";
    for (int r = 0; r < 9; ++r) {
        text += "10 10 10 10 10 10 10 10 10\n";
    }
    return text;
}

} // namespace qf
