#pragma once
// The difficulty curve as an SVG picture: one bar per level for its win rate, the 95% interval as
// an error bar, axes with labels and a title, and the win-rate floor every shipped level is tuned
// to stay above. Written by hand; the returned text is the caller's.

#include "app/sim/RunStats.h"

#include <string>
#include <vector>

namespace qf {

// The lowest greedy-bot win rate a shipped level may have.
inline constexpr double kWinRateFloor = 0.2;

std::string DifficultyChartSvg(const std::vector<LevelSummary>& summaries, const std::string& title);

} // namespace qf
