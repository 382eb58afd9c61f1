// Feeds arbitrary bytes to the level text reader, the map's reader and the board dump reader, and
// checks what every successful read must leave behind.

#include "level/AimMapReader.h"
#include "level/Game_Level_Debugger.h"
#include "level/LevelReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);

    qf::LevelFields fields;
    qf::LevelReadResult result = qf::ReadLevelText(text, fields);
    // The grid always matches the size, whether or not the text was read to the end.
    Check(fields.levelDrumFile.size() == static_cast<std::size_t>(fields.mostColumns * fields.mostRows));
    Check(fields.mostColumns >= 1 && fields.mostColumns <= 64 && fields.mostRows >= 1 &&
          fields.mostRows <= 64);
    if (result.Ok()) {
        Check(result.lineNumber == 0 && result.reason.empty());
    } else {
        Check(result.lineNumber >= 1 && !result.reason.empty());
        Check(qf::FormatLevelReadFailure("Levels/1", result).find('\n') == std::string::npos);
    }

    qf::AimMapValues map;
    qf::ReadAimMapLines(text, map);

    auto values = qf::Game_Level_Debugger::ParseMap(text, 10, 10);
    Check(!values || values->size() == 100);
    return 0;
}
