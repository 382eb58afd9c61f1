#pragma once
// The difficulty curve as an SVG picture: one bar per level for its win rate, the 95% interval as
// an error bar, axes with labels and a title. Written by hand; the returned text is the caller's.

#include "app/sim/RunStats.h"

#include <string>
#include <vector>

namespace qf {

std::string DifficultyChartSvg(const std::vector<LevelSummary>& summaries, const std::string& title);

} // namespace qf
