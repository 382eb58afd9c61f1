/*
 * Turns a board of integers into a text dump and back. SaveMap writes the whole board as one line,
 * while ParseMap places tokens by line and by position in the line. The two agree because on a
 * single line k stays 0 and j simply runs through all cells. CellCount guards both directions, so
 * they refuse the same board sizes.
 */
#include "level/Game_Level_Debugger.h"

#include "level/LevelTextTokens.h"
#include "platform/Resources.h"

#include <cstdint>
#include <fstream>

namespace qf {

namespace {

// Boards are at most 64 x 64; a larger request is a caller's mistake, not a board.
constexpr std::int64_t kMaxCells = 64 * 64;

std::optional<std::size_t> CellCount(int maxCols, int maxRows) {
    if (maxCols < 0 || maxRows < 0) {
        return std::nullopt;
    }
    // Widened before multiplying: 65536 x 65536 would overflow an int, but here it is simply over
    // the limit.
    std::int64_t cells = static_cast<std::int64_t>(maxCols) * maxRows;
    if (cells > kMaxCells) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(cells);
}

} // namespace

std::filesystem::path Game_Level_Debugger::DumpFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "Tarnwick" / "Resources" / (std::string("levelstate.txt") + ".txt");
}

bool Game_Level_Debugger::SaveMap(std::span<const int> items, int maxCols, int maxRows,
                                  const std::filesystem::path& dataFolder) {
    auto cells = CellCount(maxCols, maxRows);
    // Surplus items are ignored. A board of zero cells passes and produces an empty file.
    if (!cells || items.size() < *cells) {
        return false;
    }
    std::string line;
    for (std::size_t i = 0; i < *cells; ++i) {
        line += std::to_string(items[i]);
        line += ' ';
    }
    std::filesystem::path file = DumpFile(dataFolder);
    std::error_code error;
    // The error is not examined here: if the folder is still absent, opening the file fails and
    // the final stream test reports it.
    std::filesystem::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << line;
    // Closing flushes the buffer, so a late write error shows in the stream state only after this.
    out.close();
    return static_cast<bool>(out);
}

std::optional<std::vector<int>> Game_Level_Debugger::LoadMap(int maxCols, int maxRows,
                                                             const Resources& resources) {
    auto text = resources.LoadText("levelstate.txt");
    if (!text) {
        return std::nullopt;
    }
    return ParseMap(*text, maxCols, maxRows);
}

std::optional<std::vector<int>> Game_Level_Debugger::ParseMap(std::string_view text, int maxCols,
                                                              int maxRows) {
    auto cells = CellCount(maxCols, maxRows);
    if (!cells) {
        return std::nullopt;
    }
    std::vector<int> values(*cells, 0);
    std::size_t k = 0;
    for (std::string_view line : SplitDroppingEmpty(text, '\n')) {
        std::size_t j = 0;
        for (std::string_view piece : SplitDroppingEmpty(line, ' ')) {
            // A hand-edited dump may carry Windows line ends; white space alone is not a token.
            std::string_view token = TrimLevelSpace(piece);
            if (token.empty()) {
                continue;
            }
            auto value = ParseDecimalInteger(token);
            if (!value) {
                return std::nullopt;
            }
            std::size_t position = k * static_cast<std::size_t>(maxCols) + j;
            if (position < values.size()) {
                values[position] = *value;
            }
            ++j;
        }
        ++k;
    }
    return values;
}

} // namespace qf
