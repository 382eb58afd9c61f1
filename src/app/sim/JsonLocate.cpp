/*
 * Walks raw JSON text with a single cursor to find the byte where a value begins, without building
 * a document. A written path is first split into steps; the scanner then goes down one step per
 * recursion, skipping the siblings before the wanted value, and the offset it gives can be turned
 * into a line number. Syntax is checked just enough to keep the cursor in step, so finding a value
 * does not prove the text valid.
 */
#include "app/sim/JsonLocate.h"

namespace qf {

namespace {

// The methods share pos. A failed Take has skipped white space but consumed nothing, so another
// character can still be tried; a failed String or SkipValue may stop midway, and the callers then
// give up.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text(text) {}

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    }

    bool At(char c) {
        SkipSpace();
        return pos < text.size() && text[pos] == c;
    }

    bool Take(char c) {
        if (!At(c)) {
            return false;
        }
        ++pos;
        return true;
    }

    // Reads a string's raw contents. Escapes are kept as written, which is enough to compare member
    // names the game uses (plain ASCII).
    std::optional<std::string_view> String() {
        if (!Take('"')) {
            return std::nullopt;
        }
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != '"') {
            // A backslash takes the next character with it, so an escaped quote does not end the
            // string. The step may overshoot the text, which the check below treats as
            // unterminated.
            pos += text[pos] == '\\' ? 2 : 1;
        }
        if (pos >= text.size()) {
            return std::nullopt;
        }
        std::string_view contents = text.substr(start, pos - start);
        ++pos;
        return contents;
    }

    bool SkipValue() {
        SkipSpace();
        if (pos >= text.size()) {
            return false;
        }
        char c = text[pos];
        if (c == '"') {
            return String().has_value();
        }
        if (c == '{' || c == '[') {
            char close = c == '{' ? '}' : ']';
            ++pos;
            // An empty container has to be caught here, since the loop below expects at least one
            // value.
            if (Take(close)) {
                return true;
            }
            do {
                if (c == '{' && (!String() || !Take(':'))) {
                    return false;
                }
                if (!SkipValue()) {
                    return false;
                }
            } while (Take(','));
            return Take(close);
        }
        // A number or a literal: everything up to the next delimiter.
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' &&
               text[pos] != ' ' && text[pos] != '\n' && text[pos] != '\r' && text[pos] != '\t') {
            ++pos;
        }
        // No progress means a delimiter stood where a value was due, as after the comma in [1,].
        return pos > start;
    }

    std::optional<std::size_t> Find(const std::vector<JsonStep>& path, std::size_t step) {
        SkipSpace();
        if (step == path.size()) {
            return pos < text.size() ? std::optional<std::size_t>(pos) : std::nullopt;
        }
        const JsonStep& want = path[step];
        if (want.isIndex) {
            if (!Take('[') || At(']')) {
                return std::nullopt;
            }
            for (std::size_t i = 0;; ++i) {
                if (i == want.index) {
                    return Find(path, step + 1);
                }
                // To reach index 2, two elements are skipped; a missing comma means the array ends
                // too early.
                if (!SkipValue() || !Take(',')) {
                    return std::nullopt;
                }
            }
        }
        if (!Take('{') || At('}')) {
            return std::nullopt;
        }
        // The last member of a name wins in the parsed document, so keep looking after a match.
        std::optional<std::size_t> found;
        do {
            auto key = String();
            if (!key || !Take(':')) {
                return found;
            }
            if (*key == want.member) {
                std::size_t valueStart = pos;
                // A later duplicate that lacks the rest of the path replaces the earlier match
                // with nothing. The nested search moves pos into the value, so it is put back
                // before SkipValue steps over the member.
                found = Find(path, step + 1);
                pos = valueStart;
            }
            if (!SkipValue()) {
                return found;
            }
        } while (Take(','));
        return found;
    }

private:
    std::string_view text;
    std::size_t pos = 0;
};

} // namespace

std::optional<std::size_t> LocateJsonValue(std::string_view text, const std::vector<JsonStep>& path) {
    Scanner scanner(text);
    return scanner.Find(path, 0);
}

// For "a[12].b" the steps are member a, index 12 and member b. A malformed or unclosed index ends
// the reading, and the steps gathered before it are returned.
std::vector<JsonStep> ParseJsonPath(std::string_view written) {
    std::vector<JsonStep> path;
    std::size_t i = 0;
    while (i < written.size()) {
        if (written[i] == '.') {
            ++i;
        } else if (written[i] == '[') {
            std::size_t close = written.find(']', i);
            if (close == std::string_view::npos) {
                break;
            }
            std::size_t index = 0;
            for (std::size_t j = i + 1; j < close; ++j) {
                if (written[j] < '0' || written[j] > '9') {
                    return path;
                }
                index = index * 10 + static_cast<std::size_t>(written[j] - '0');
            }
            path.push_back(JsonStep::Index(index));
            i = close + 1;
        } else {
            std::size_t end = written.find_first_of(".[", i);
            if (end == std::string_view::npos) {
                end = written.size();
            }
            path.push_back(JsonStep::Member(std::string(written.substr(i, end - i))));
            i = end;
        }
    }
    return path;
}

int LineOfOffset(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
        }
    }
    if (offset >= text.size() && !text.empty() && text.back() == '\n') {
        --line;
    }
    return line;
}

} // namespace qf
