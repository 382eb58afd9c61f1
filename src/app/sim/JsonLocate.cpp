/*
 * Finds the byte offset and line of a value in JSON text without building a document. A written
 * path is split into steps, and the first look-up indexes the top object's members and the
 * elements of its arrays; look-ups then jump to an indexed offset and scan on from there with a
 * fresh Scanner. The index holds offsets and views into the text, so the text must outlive the
 * locator and stay unchanged. Look-ups are const yet fill the index and add to the byte count, so
 * threads sharing one locator need their own locking.
 */
#include "app/sim/JsonLocate.h"

#include <algorithm>

namespace qf {

namespace {

// Reads a document's text forward from a position, counting every byte it passes.
class Scanner {
public:
    // Keeps a reference to the caller's counter, which must outlive the scanner, since the total
    // is added only in the destructor.
    Scanner(std::string_view text, std::size_t from, std::size_t& scanned)
        : text(text), pos(from), start(from), scanned(scanned) {}
    ~Scanner() { scanned += pos > start ? pos - start : 0; }
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    std::size_t Pos() const { return pos; }
    bool AtEnd() const { return pos >= text.size(); }

    void SkipSpace() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    }

    // Skips white space even when the answer is no, so a failed test may still move the position.
    // That suits the gaps between tokens, not the inside of a string.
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
        std::size_t begin = pos;
        while (pos < text.size() && text[pos] != '"') {
            // A backslash takes the next byte with it, so an escaped quote does not end the
            // string. When the backslash is the text's last byte, the position ends one past the
            // text, which the check below turns into a failure.
            pos += text[pos] == '\\' ? 2 : 1;
        }
        if (pos >= text.size()) {
            return std::nullopt;
        }
        std::string_view contents = text.substr(begin, pos - begin);
        ++pos;
        return contents;
    }

    // Passes over one value of any depth. The open containers are kept in a list, not on the call
    // stack, so a document nested a million deep is as safe as a flat one.
    bool SkipValue() {
        std::vector<char> open; // the closing bracket each open container waits for
        for (;;) {
            SkipSpace();
            if (pos >= text.size()) {
                return false;
            }
            char c = text[pos];
            if (c == '{' || c == '[') {
                ++pos;
                char close = c == '{' ? '}' : ']';
                // An empty container is taken whole here and counts as an ended value; any other
                // stays open until its bracket is met.
                if (!Take(close)) {
                    open.push_back(close);
                    if (close == '}' && !MemberName()) {
                        return false;
                    }
                    continue; // the container's first value
                }
            } else if (c == '"') {
                if (!String()) {
                    return false;
                }
            } else if (!Scalar()) {
                return false;
            }
            // A value ended: go on in its container, or close it and its parents.
            for (;;) {
                // For {"a":[1,2]} the list holds } and then ]. The comma after 1 leads on to 2,
                // then ] pops the array, } pops the object, and the empty list ends the call just
                // past the last bracket.
                if (open.empty()) {
                    return true;
                }
                if (Take(',')) {
                    if (open.back() == '}' && !MemberName()) {
                        return false;
                    }
                    break;
                }
                // Only the innermost container's own bracket fits here, so [1} fails.
                if (!Take(open.back())) {
                    return false;
                }
                open.pop_back();
            }
        }
    }

    // Finds steps `step` onward of `path` in the value at the current position.
    std::optional<std::size_t> Find(const std::vector<JsonStep>& path, std::size_t step) {
        for (; step < path.size(); ++step) {
            const JsonStep& want = path[step];
            if (want.isIndex) {
                // An empty array is refused at once; index 0 would otherwise land on its closing
                // bracket.
                if (!Take('[') || At(']')) {
                    return std::nullopt;
                }
                for (std::size_t i = 0; i < want.index; ++i) {
                    // Index 2 passes two values and two commas. An index equal to the array's
                    // length fails on the missing comma.
                    if (!SkipValue() || !Take(',')) {
                        return std::nullopt;
                    }
                }
                continue;
            }
            if (!Take('{') || At('}')) {
                return std::nullopt;
            }
            // The last member of a name wins in the parsed document, so look on after a match.
            std::optional<std::size_t> found;
            do {
                auto key = String();
                // Broken text ends the search, but a match found before it still counts.
                if (!key || !Take(':')) {
                    break;
                }
                SkipSpace();
                if (*key == want.member) {
                    found = pos;
                }
                if (!SkipValue()) {
                    break;
                }
            } while (Take(','));
            if (!found) {
                return std::nullopt;
            }
            // Goes back from where the search ended to the matched value, where the next step
            // starts.
            pos = *found;
        }
        SkipSpace();
        return pos < text.size() ? std::optional<std::size_t>(pos) : std::nullopt;
    }

private:
    bool MemberName() { return String() && Take(':'); }

    // A number or a literal: everything up to the next delimiter.
    bool Scalar() {
        std::size_t begin = pos;
        while (pos < text.size() && text[pos] != ',' && text[pos] != '}' && text[pos] != ']' &&
               text[pos] != ' ' && text[pos] != '\n' && text[pos] != '\r' && text[pos] != '\t') {
            ++pos;
        }
        // An empty run means a delimiter stands where a value belongs, as in [1,,2]. The
        // characters of a run are not checked.
        return pos > begin;
    }

    std::string_view text;
    std::size_t pos;
    std::size_t start;
    std::size_t& scanned;
};

} // namespace

// The path targets_GTLC[1].color_GTLC gives a member, index 1 and another member. An index that is
// unclosed or holds something other than digits ends the parsing, and the steps before it are
// returned.
std::vector<JsonStep> ParseJsonPath(std::string_view written) {
    std::vector<JsonStep> path;
    // One step per name or index at most: each starts the path or follows a '.' or a '['.
    path.reserve(1 + static_cast<std::size_t>(std::count_if(written.begin(), written.end(),
                                                            [](char c) { return c == '.' || c == '['; })));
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

JsonLocator::JsonLocator(std::string_view document) : text(document) {
    // Offsets are gathered in rising order, which the binary search in LineOf needs.
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
        lineFeeds.push_back(at);
    }
    scanned += text.size();
}

void JsonLocator::IndexTopObject() const {
    if (indexed) {
        return;
    }
    // Set before the scan, so text that breaks off is not scanned again by each look-up; what was
    // indexed up to the break stays in use.
    indexed = true;
    Scanner scan(text, 0, scanned);
    scan.SkipSpace();
    if (scan.AtEnd()) {
        return;
    }
    firstValue = scan.Pos();
    if (!scan.Take('{') || scan.At('}')) {
        return;
    }
    do {
        auto key = scan.String();
        if (!key || !scan.Take(':')) {
            return;
        }
        // Space is skipped first so that the offset is the value's own first byte; a value written
        // on the line after its colon would otherwise get the wrong line.
        scan.SkipSpace();
        Member member{*key, scan.Pos(), false, {}};
        if (scan.Take('[')) {
            member.isArray = true;
            if (!scan.Take(']')) {
                do {
                    scan.SkipSpace();
                    // Recorded before the element is read, so an element that turns out broken can
                    // still be located.
                    member.elements.push_back(scan.Pos());
                    if (!scan.SkipValue()) {
                        members.push_back(std::move(member));
                        return;
                    }
                } while (scan.Take(','));
                if (!scan.Take(']')) {
                    members.push_back(std::move(member));
                    return;
                }
            }
            members.push_back(std::move(member));
        } else {
            members.push_back(std::move(member));
            if (!scan.SkipValue()) {
                return;
            }
        }
    } while (scan.Take(','));
}

std::optional<std::size_t> JsonLocator::Locate(const std::vector<JsonStep>& path) const {
    IndexTopObject();
    if (path.empty() || !firstValue) {
        return path.empty() ? firstValue : std::nullopt;
    }
    if (path[0].isIndex) {
        Scanner scan(text, *firstValue, scanned);
        return scan.Find(path, 0);
    }
    // Searching from the back picks the last of several equal names, in agreement with Find.
    auto member = std::find_if(members.rbegin(), members.rend(),
                               [&](const Member& m) { return m.name == path[0].member; });
    if (member == members.rend()) {
        return std::nullopt;
    }
    std::size_t start = member->offset;
    std::size_t step = 1;
    // For targets_GTLC[1].color_GTLC the index gives the start of element 1, and step 2 leaves
    // Find only the last member to look for. If the member is not an array, Find starts at step 1
    // and fails on the absent bracket.
    if (path.size() > 1 && path[1].isIndex && member->isArray) {
        if (path[1].index >= member->elements.size()) {
            return std::nullopt;
        }
        start = member->elements[path[1].index];
        step = 2;
    }
    Scanner scan(text, start, scanned);
    return scan.Find(path, step);
}

int JsonLocator::LineOf(std::size_t offset) const {
    std::size_t end = std::min(offset, text.size());
    auto before = std::lower_bound(lineFeeds.begin(), lineFeeds.end(), end) - lineFeeds.begin();
    int line = 1 + static_cast<int>(before);
    // Past the end of that text both feeds count and give 3, but no line follows the last feed, so
    // the answer is 2.
    if (offset >= text.size() && !text.empty() && text.back() == '\n') {
        --line;
    }
    return line;
}

int JsonLocator::LineAt(std::string_view path) const {
    auto offset = Locate(ParseJsonPath(path));
    return offset ? LineOf(*offset) : 1;
}

} // namespace qf
