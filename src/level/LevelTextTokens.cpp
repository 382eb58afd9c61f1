/*
 * Cuts level text into pieces and reads numbers from them. Trimming and splitting copy no
 * characters, so the text must outlive their results, while word removal builds a new string. The
 * number reader does not trim, so " 12" gives nothing.
 */
#include "level/LevelTextTokens.h"

#include <cstdint>
#include <limits>

namespace qf {

namespace {

bool IsLevelSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

} // namespace

std::string_view TrimLevelSpace(std::string_view text) {
    while (!text.empty() && IsLevelSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsLevelSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The bound includes the size itself, so text ending in a separator takes one last pass, which
    // adds nothing. Split on ',', "a,,b" gives "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        if (end > start) {
            pieces.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return pieces;
}

std::string RemoveEvery(std::string_view text, std::string_view word) {
    // An empty word is found at every position and would never move the scan forward.
    if (word.empty()) {
        return std::string(text);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t start = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, start)) {
        result.append(text.substr(start, at - start));
        // Text joined by a removal is not searched again: taking "ab" out of "aabb" leaves "ab".
        start = at + word.size();
    }
    result.append(text.substr(start));
    return result;
}

std::optional<int> ParseDecimalInteger(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    // Accumulate the magnitude in 64 bits and stop as soon as it leaves int's range.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                        : std::numeric_limits<int>::max();
    std::int64_t magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - '0');
        // Checking after each digit keeps the 64-bit value far from overflow, however long the
        // text. The negative limit is one larger, so "-2147483648" is read and "2147483648" is
        // not.
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

} // namespace qf
