#pragma once
// Reading a level text into the level controller's fields, and loading a level by number with its
// target list. The fields are the caller's; the readers write into them in place and keep nothing.

#include "level/LevelTextLines.h"
#include "rules/LevelFields.h"

#include <array>
#include <string>
#include <string_view>

namespace qf {

class Resources;

// The outcome of reading a level. A malformed text names its 1-based line and what was wrong.
struct LevelReadResult {
    enum class Status { Read, NotFound, Malformed };

    Status status = Status::Read;
    int lineNumber = 0;
    std::string reason;
    // The 1-based line of the last line of each keyword kind read (indexed by LineKind; 0 when the
    // text has none). Filled as far as reading went.
    std::array<int, static_cast<std::size_t>(LineKind::Grid)> keywordLine{};

    bool Ok() const { return status == Status::Read; }
    int LineOf(LineKind kind) const { return keywordLine[static_cast<std::size_t>(kind)]; }
};

// The resource path of a level text ("Levels/7").
std::string LevelTextPath(int level);

// The one log line for a failed read, e.g.
// Level text Levels/7 is malformed at line 12: grid token "1x" is not two digits
std::string FormatLevelReadFailure(std::string_view resourcePath, const LevelReadResult& result);

// Reads the keyword lines and grid rows of `text` into `fields`. Stops at the first malformed line;
// lines before it keep their effect and nothing of the offending line is stored. A text without a
// single keyword line (an empty one included) is no level and is malformed at line 1. Touches
// neither the targets nor `levelPacked`.
LevelReadResult ReadLevelText(std::string_view text, LevelFields& fields);

// Reads `text`, then replaces `aimObject` with copies of the target list of level `aliveLevel`
// (no targets when that list is missing or malformed), and sets `levelPacked` once all is read.
LevelReadResult InProcessDataFromString(std::string_view text, LevelFields& fields,
                                        const Resources& resources);

// Loads and reads the text of level `currentLevel`, trying the load a second time when it is not
// found. `levelPacked` is false from the start and stays false on any failure.
LevelReadResult PackDataFromLocal(int currentLevel, const Resources& resources, LevelFields& fields);

// Starts reading the level the player opened: `storedOpenLevel` is the saved open level, where 0
// (or no entry) means level 1. Sets `aliveLevel` and reads that level.
LevelReadResult PackLevel(int storedOpenLevel, const Resources& resources, LevelFields& fields);

} // namespace qf
