#pragma once
// Finding where a member or element of a JSON document was written, so a checker can name the line
// of a fault the parsed document no longer knows. Works on the document's own text; keeps nothing.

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

// Byte offset where the value at `path` starts in `text`, or nothing when the path is not there (or
// the text is not valid JSON along the way). An empty path gives the document's first value.
std::optional<std::size_t> LocateJsonValue(std::string_view text, const std::vector<JsonStep>& path);

// Reads a path written the way target list faults name them: "targets_GTLC[1].color_GTLC".
std::vector<JsonStep> ParseJsonPath(std::string_view written);

// 1-based line of byte `offset` (offsets past the end give the last line).
int LineOfOffset(std::string_view text, std::size_t offset);

} // namespace qf
