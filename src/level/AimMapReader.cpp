#include "level/AimMapReader.h"

#include "level/LevelReader.h"
#include "level/LevelTextTokens.h"
#include "platform/Resources.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qf {

namespace {

// What a text's lines set, apart from the values they are applied to.
struct AimMapLines {
    std::optional<Aim> aim;
    std::optional<MoveAndTimeLimit> moveLimitType;
    bool complete = true; // no MODE or LIMIT line stopped the reading
};

AimMapLines ReadLines(std::string_view text) {
    AimMapLines read;
    for (std::string_view line : SplitDroppingEmpty(text, '\n')) {
        // The same first-piece rule as the level reader, so both readers agree on these lines.
        if (line.substr(0, 4) == "MODE") {
            std::string rest = RemoveEvery(line, "MODE");
            auto value = ParseDecimalInteger(TrimLevelSpace(rest));
            if (!value) {
                read.complete = false;
                return read;
            }
            read.aim = static_cast<Aim>(*value);
        } else if (line.substr(0, 5) == "LIMIT") {
            std::string rest = RemoveEvery(line, "LIMIT");
            std::vector<std::string_view> pieces = SplitDroppingEmpty(TrimLevelSpace(rest), '/');
            auto value = pieces.empty() ? std::nullopt : ParseDecimalInteger(TrimLevelSpace(pieces[0]));
            if (!value) {
                read.complete = false;
                return read;
            }
            read.moveLimitType = static_cast<MoveAndTimeLimit>(*value);
        }
    }
    return read;
}

bool Apply(const AimMapLines& read, AimMapValues& values) {
    if (read.aim) {
        values.aim = *read.aim;
    }
    if (read.moveLimitType) {
        values.moveLimitType = *read.moveLimitType;
    }
    return read.complete;
}

} // namespace

bool ReadAimMapLines(std::string_view text, AimMapValues& values) {
    return Apply(ReadLines(text), values);
}

bool LoadAimMapLevel(int n, const Resources& resources, AimMapValues& values) {
    // Read once per text and kept with the resources: every level button of the map asks each time
    // the map is shown.
    const std::string path = LevelTextPath(n);
    auto read =
        resources.Derived<AimMapLines>("aim map lines", path, [&]() -> std::shared_ptr<const AimMapLines> {
            auto text = resources.LoadText(path);
            return text ? std::make_shared<const AimMapLines>(ReadLines(*text)) : nullptr;
        });
    return read != nullptr && Apply(*read, values);
}

} // namespace qf
