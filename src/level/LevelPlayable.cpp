/*
 * Decides whether a level that was read may start, and words the refusal for the log. The required
 * lines are checked before the colour count, so a level failing both reports the missing line.
 */
#include "level/LevelPlayable.h"

#include <array>
#include <utility>

namespace qf {

std::optional<std::string> UnplayableReason(const LevelReadResult& read, const LevelFields& fields,
                                            int artColours) {
    // Each of these fields would otherwise be whatever the level played before left in it.
    constexpr std::array<std::pair<LineKind, const char*>, 5> kNeeded{{{LineKind::MODE, "MODE"},
                                                                       {LineKind::SIZE, "SIZE"},
                                                                       {LineKind::LIMIT, "LIMIT"},
                                                                       {LineKind::COLORLIMIT, "COLOR LIMIT"},
                                                                       {LineKind::STARS, "STARS"}}};
    for (const auto& [kind, word] : kNeeded) {
        // A recorded line of 0 means the keyword never appeared. Only the first missing one is
        // reported, in table order.
        if (read.LineOf(kind) == 0) {
            return std::string("the text has no ") + word + " line";
        }
    }
    const int colours = fields.colourLimitetion;
    // With 6 art colours, 3 to 6 pass while 2 and 7 are refused. With `artColours` 0, 7 passes
    // too, because only the lower bound is checked.
    if (colours < kFewestPlayableColours || (artColours > 0 && colours > artColours)) {
        std::string range = std::to_string(kFewestPlayableColours) + " to " +
                            (artColours > 0 ? std::to_string(artColours) : std::string("the art's"));
        return "COLOR LIMIT " + std::to_string(colours) + " at line " +
               std::to_string(read.LineOf(LineKind::COLORLIMIT)) + " is outside " + range +
               ", the piece colours a board can be played with";
    }
    return std::nullopt;
}

std::string FormatUnplayableLevel(std::string_view resourcePath, const std::string& reason) {
    return "Level text " + std::string(resourcePath) + " cannot be played: " + reason;
}

} // namespace qf
