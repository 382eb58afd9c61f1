#pragma once
// Whether a level that was read can be played: a text may be well formed and still leave the
// board without enough colours to make lines (or with more than the art can draw), or lean on
// values a previous level left behind.

#include "level/LevelReader.h"
#include "rules/LevelFields.h"

#include <optional>
#include <string>

namespace qf {

// Fewer colours than this always leave lines on a refilled board, so turns never settle.
inline constexpr int kFewestPlayableColours = 3;

// Why the level read into `fields` (with `read` the reader's outcome) cannot be played, or nothing
// when it can. `artColours` is how many piece colours the piece art has; 0 when unknown, and then
// only the lower bound is checked.
std::optional<std::string> UnplayableReason(const LevelReadResult& read, const LevelFields& fields,
                                            int artColours);

// The one log line for a level refused at its start, e.g.
// Level text Levels/7 cannot be played: COLOR LIMIT 2 at line 4 is outside 3 to 6 ...
std::string FormatUnplayableLevel(std::string_view resourcePath, const std::string& reason);

} // namespace qf
