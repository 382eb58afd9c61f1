#pragma once
// The direction of a run search: both directions, the row only, or the column only.

#include <cstdint>

namespace qf {

enum class DetectIndividual : std::int32_t {
    NONE = 0,
    HORRIZONTALROW = 1,
    VERTICALCOLUMN = 2,
};

} // namespace qf
