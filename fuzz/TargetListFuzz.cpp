// Feeds arbitrary bytes to the target list reader as the game loads it (the JSON parser without
// exceptions, then the record reader), and checks what every successful read must give.

#include "FuzzCheck.h"
#include "rules/TargetObject_GTLC.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using qf::FuzzCheck;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json document = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) {
        return 0;
    }
    std::string error;
    std::optional<qf::AimLevel> list = qf::ParseAimLevel(document, error);
    if (!list) {
        FuzzCheck(!error.empty());
        return 0;
    }
    FuzzCheck(error.empty());
    const nlohmann::json& records = document["targets_GTLC"];
    FuzzCheck(list->targets_GTLC.size() == records.size());
    for (const qf::TargetObject_GTLC& target : list->targets_GTLC) {
        int type = static_cast<int>(target.type_GTLC);
        FuzzCheck(type >= 0 && type <= 3);
        FuzzCheck(target.guiObj_GTLC == 0);
        // The live copy the level keeps is the record, field by field.
        FuzzCheck(target.DeepCopy_GTLC() == target);
    }
    return 0;
}
