#pragma once
// Finding where a member or element of a JSON document was written, so a checker can name the line
// of a fault the parsed document no longer knows. Works on the document's own text, which the
// locator views and does not own.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qf {

// One step of a path into a document: an object member by name, or an array element by index.
struct JsonStep {
    std::string member;
    std::size_t index = 0;
    bool isIndex = false;

    static JsonStep Member(std::string name) { return {std::move(name), 0, false}; }
    static JsonStep Index(std::size_t i) { return {{}, i, true}; }
};

// Reads a path written the way target list faults name them: "targets_GTLC[1].color_GTLC".
std::vector<JsonStep> ParseJsonPath(std::string_view written);

// Locates values and lines of one document. Made once per file: one pass finds where every line
// starts, and the first look-up one where each member of the top object and each element of an
// array member begins, so naming the line of every record costs a look-up, not a scan from the
// start (and naming the line of a byte needs no look-up at all). Deeper steps scan only the record
// they are in, and no scan recurses, so any nesting depth is safe.
class JsonLocator {
public:
    explicit JsonLocator(std::string_view text);

    // Byte offset where the value at `path` starts, or nothing when the path is not there (or the
    // text is not valid JSON along the way). An empty path gives the document's first value.
    std::optional<std::size_t> Locate(const std::vector<JsonStep>& path) const;
    // 1-based line of byte `offset` (offsets past the end give the last line).
    int LineOf(std::size_t offset) const;
    // The line of the value at the written `path`, or line 1 when it is not there.
    int LineAt(std::string_view path) const;

    // Bytes read by the passes and every look-up so far: what keeps the locator linear is checked
    // against the text's size.
    std::size_t BytesScanned() const { return scanned; }

private:
    struct Member {
        std::string_view name; // in the text
        std::size_t offset = 0;
        bool isArray = false;
        std::vector<std::size_t> elements;
    };

    void IndexTopObject() const;

    std::string_view text;
    std::vector<std::size_t> lineFeeds;
    mutable bool indexed = false;
    mutable std::optional<std::size_t> firstValue;
    // In the order written; the last member of a name wins, as in the parsed document.
    mutable std::vector<Member> members;
    mutable std::size_t scanned = 0;
};

} // namespace qf
