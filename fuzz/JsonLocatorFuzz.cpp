// Feeds arbitrary bytes, as a target list, to the validator's JSON locator: every look-up must end
// inside the text on a line that exists, and every record of a list the parser accepts must be
// found where it starts. A text that is not JSON goes through the validator, which must name one
// line of it and say why in one line.

#include "FuzzCheck.h"
#include "app/sim/JsonLocate.h"
#include "app/sim/LevelValidator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The validator is given no level text: it says so in a fault of its own, and what it says of the
// list does not depend on the level when the list is not JSON.
const std::optional<std::string> kNoLevel;

// The paths looked up in every input, as written and as read.
const std::vector<std::pair<const char*, std::vector<qf::JsonStep>>> kPaths = [] {
    std::vector<std::pair<const char*, std::vector<qf::JsonStep>>> paths;
    for (const char* written : {"", "targets_GTLC", "targets_GTLC[0]", "targets_GTLC[1].color_GTLC",
                                "targets_GTLC[0].icon_GTLC", "a[2][0].b"}) {
        paths.emplace_back(written, qf::ParseJsonPath(written));
    }
    return paths;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qf::FuzzCheck;
    // The text is made once, in the form the validator takes, and viewed from then on.
    const std::optional<std::string> list(std::in_place, reinterpret_cast<const char*>(data), size);
    const std::string& text = *list;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));

    qf::JsonLocator locator(text);
    for (const auto& [written, path] : kPaths) {
        auto offset = locator.Locate(path);
        FuzzCheck(!offset || *offset < text.size());
        int line = locator.LineAt(written);
        FuzzCheck(line >= 1 && line <= lines);
    }
    // The look-ups above read each record a few times at most.
    FuzzCheck(locator.BytesScanned() <= 16 * text.size() + 64);

    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        // What the validator says of a text that is not JSON: one fault, on a line of the text.
        std::vector<qf::ValidationFault> faults = qf::ValidateLevel(1, kNoLevel, list);
        FuzzCheck(faults.size() == 2 && faults[0].message.rfind("no level text ", 0) == 0);
        const qf::ValidationFault& fault = faults[1];
        FuzzCheck(fault.message.rfind("not valid JSON: ", 0) == 0);
        FuzzCheck(fault.line >= 1 && fault.line <= lines);
        FuzzCheck(fault.message.find('\n') == std::string::npos);
        return 0;
    }
    if (document.is_object()) {
        auto list = document.find("targets_GTLC");
        if (list != document.end() && list->is_array()) {
            for (std::size_t i = 0; i < list->size() && i < 16; ++i) {
                auto offset = locator.Locate(qf::ParseJsonPath("targets_GTLC[" + std::to_string(i) + "]"));
                FuzzCheck(offset.has_value());
                char first = text[*offset];
                const nlohmann::json& record = (*list)[i];
                FuzzCheck(!record.is_object() || first == '{');
                FuzzCheck(!record.is_array() || first == '[');
                FuzzCheck(!record.is_string() || first == '"');
            }
        }
    }
    return 0;
}
