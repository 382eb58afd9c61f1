#pragma once
// The lines of a level text: how the text is cut into numbered lines and which keyword a line
// begins with. Shared by the level reader and the level validator, so both always agree.

#include <cstddef>
#include <string_view>

namespace qf {

enum class LineKind { MODE, SIZE, LIMIT, COLORLIMIT, STARS, COLLECTCOUNT, COLLECTITEMS, Grid };

struct Keyword {
    std::string_view prefix; // what the line must begin with
    std::string_view word;   // what is removed from the line before reading its values
    LineKind kind;
};

// The keyword a line begins with, tested in the reader's order (the first match wins, so
// "COLOR LIMIT " is never taken for "LIMIT"); nullptr for a grid row.
const Keyword* Classify(std::string_view line);

// Calls visit(lineNumber, line) for every line of the text, split on line feeds and numbered from
// 1 (empty lines too, so numbers match the file); stops early when visit returns false.
template <class Visit>
void ForEachLevelLine(std::string_view text, Visit&& visit) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!visit(++lineNumber, line)) {
            return;
        }
    }
}

} // namespace qf
