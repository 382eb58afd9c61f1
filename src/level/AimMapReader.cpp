/*
 * Scans a level text once and overwrites the caller's two values as matching lines turn up.
 * LoadAimMapLevel finds the text by level number and hands it to ReadAimMapLines, whose result it
 * passes on unchanged.
 */
#include "level/AimMapReader.h"

#include "level/LevelReader.h"
#include "level/LevelTextTokens.h"
#include "platform/Resources.h"

#include <vector>

namespace qf {

bool ReadAimMapLines(std::string_view text, AimMapValues& values) {
    for (std::string_view line : SplitDroppingEmpty(text, '\n')) {
        // The same first-piece rule as the level reader, so both readers agree on these lines.
        if (line.substr(0, 4) == "MODE") {
            std::string rest = RemoveEvery(line, "MODE");
            auto value = ParseDecimalInteger(TrimLevelSpace(rest));
            if (!value) {
                return false;
            }
            values.aim = static_cast<Aim>(*value);
        } else if (line.substr(0, 5) == "LIMIT") {
            // `pieces` holds views into `rest`, so `rest` must stay alive until the number is
            // parsed.
            std::string rest = RemoveEvery(line, "LIMIT");
            std::vector<std::string_view> pieces = SplitDroppingEmpty(TrimLevelSpace(rest), '/');
            // "LIMIT 1/30" splits into "1" and "30" and only the "1" counts; a bare "LIMIT" gives
            // no pieces, hence the check before indexing.
            auto value = pieces.empty() ? std::nullopt : ParseDecimalInteger(TrimLevelSpace(pieces[0]));
            if (!value) {
                return false;
            }
            values.moveLimitType = static_cast<MoveAndTimeLimit>(*value);
        }
    }
    return true;
}

bool LoadAimMapLevel(int n, const Resources& resources, AimMapValues& values) {
    auto text = resources.LoadText(LevelTextPath(n));
    if (!text) {
        return false;
    }
    return ReadAimMapLines(*text, values);
}

} // namespace qf
