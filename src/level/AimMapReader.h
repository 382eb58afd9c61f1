#pragma once
// The level map's small reader of a level text: it takes only the target kind (MODE) and the limit
// kind (first LIMIT value) so a level button can show the right picture. Writes into the caller's
// values and keeps nothing.

#include "rules/Aim.h"
#include "rules/MoveAndTimeLimit.h"

#include <string_view>

namespace qf {

class Resources;

struct AimMapValues {
    Aim aim = Aim::SCORE;
    MoveAndTimeLimit moveLimitType = MoveAndTimeLimit::MOVES;
};

// Reads the MODE and LIMIT lines of `text`; the last such line wins and every other line is
// ignored. A MODE or LIMIT line without a decimal integer stops reading there, keeping what was
// read before it, and gives false.
bool ReadAimMapLines(std::string_view text, AimMapValues& values);

// Reads level `n`'s text. A missing text changes nothing and gives false.
bool LoadAimMapLevel(int n, const Resources& resources, AimMapValues& values);

} // namespace qf
