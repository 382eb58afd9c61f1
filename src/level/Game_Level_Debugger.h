#pragma once
// The debug board dump: the colours of the pieces written to a text file and read back, so a
// tester can replay a board. The caller owns the values it passes and the vector it gets back.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

class Resources;

class Game_Level_Debugger {
public:
    // The dump file below the application's data folder.
    static std::filesystem::path DumpFile(const std::filesystem::path& dataFolder);

    // Writes items[0 .. maxCols * maxRows) in row-major order, each value in decimal followed by one
    // space, with no line feed. Creates the folder when needed. False, with nothing written, when
    // `items` is shorter than the board or the sizes are negative; false when the write fails.
    static bool SaveMap(std::span<const int> items, int maxCols, int maxRows,
                        const std::filesystem::path& dataFolder);

    // Reads the text resource "levelstate.txt" into maxCols * maxRows values (0 where the text says
    // nothing); token j of the k-th non-empty line goes to k * maxCols + j, and tokens past the
    // board are ignored. Nothing when the resource is missing, a token is not a decimal integer,
    // or the sizes are negative.
    static std::optional<std::vector<int>> LoadMap(int maxCols, int maxRows, const Resources& resources);

    // The reading rule of LoadMap on a given text.
    static std::optional<std::vector<int>> ParseMap(std::string_view text, int maxCols, int maxRows);
};

} // namespace qf
