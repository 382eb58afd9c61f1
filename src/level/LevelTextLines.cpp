/*
 * Tells which keyword a level line begins with by testing it against a fixed table in order.
 */
#include "level/LevelTextLines.h"

namespace qf {

namespace {

// The space in "SIZE " is part of the test, so a bare "SIZE" counts as a grid row.
constexpr Keyword kKeywords[] = {
    {"MODE", "MODE", LineKind::MODE},
    {"SIZE ", "SIZE", LineKind::SIZE},
    {"LIMIT", "LIMIT", LineKind::LIMIT},
    {"COLOR LIMIT ", "COLOR LIMIT", LineKind::COLORLIMIT},
    {"STARS", "STARS", LineKind::STARS},
    {"COLLECT COUNT ", "COLLECT COUNT", LineKind::COLLECTCOUNT},
    {"COLLECT ITEMS ", "COLLECT ITEMS", LineKind::COLLECTITEMS},
};

} // namespace

const Keyword* Classify(std::string_view line) {
    for (const Keyword& keyword : kKeywords) {
        if (line.substr(0, keyword.prefix.size()) == keyword.prefix) {
            return &keyword;
        }
    }
    return nullptr;
}

} // namespace qf
