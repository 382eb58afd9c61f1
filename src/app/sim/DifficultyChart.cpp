/*
 * Builds a complete SVG bar chart of win rates as one string, with a bar and an interval mark per
 * level summary. Later SVG elements paint over earlier ones, so the order of the appends is the
 * stacking order: background, grid, bars, floor line, axes. Horizontal places come from a slot
 * width derived from the number of summaries, and vertical ones go through yOf. An empty list
 * still gives the frame, grid and floor, only without bars.
 */
#include "app/sim/DifficultyChart.h"

#include <algorithm>
#include <cstdio>

namespace qf {

namespace {

// Rounds to one decimal, which suits both coordinates and percentages: 42.86 becomes 42.9.
std::string Num(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Works through the text once, character by character, so the ampersands it inserts are not
// escaped again. Apostrophes pass unchanged, so the result fits element text or double-quoted
// attributes.
std::string Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string DifficultyChartSvg(const std::vector<LevelSummary>& summaries, const std::string& title) {
    const double left = 70, right = 70, top = 50, bottom = 60, plotHeight = 300;
    // At least 1, so that an empty list does not divide by zero below.
    const auto count = static_cast<double>(std::max<std::size_t>(summaries.size(), 1));
    // Between 20 and 133 levels the plot stays 800 wide; 300 levels are held at 6 each and widen
    // it to 1800. Five levels are capped at 40 each, which makes 200, and the minimum of 400 then
    // applies. That is why slot is worked out again from plotWidth.
    const double pitch = std::clamp(800.0 / count, 6.0, 40.0);
    const double plotWidth = std::max(400.0, pitch * count);
    const double width = left + plotWidth + right, height = top + plotHeight + bottom;
    const double slot = plotWidth / count;
    const double barWidth = slot * 0.7;
    // SVG's y grows downwards, so a rate of 1 maps to the top of the plot, 0 to its base, and 0.25
    // to 50 + 300 * 0.75 = 275.
    auto yOf = [&](double rate) { return top + plotHeight * (1 - rate); };

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
           "\" viewBox=\"0 0 " + Num(width) + " " + Num(height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<rect x=\"0\" y=\"0\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
           "\" fill=\"white\"/>\n";
    svg += "<text x=\"" + Num(width / 2) +
           "\" y=\"28\" text-anchor=\"middle\" font-size=\"16\" font-weight=\"bold\">" + Escape(title) +
           "</text>\n";

    // Horizontal grid lines every 10%, labelled every 20%, so a bar's height reads at a glance.
    for (int percent = 0; percent <= 100; percent += 10) {
        double y = yOf(percent / 100.0);
        const bool labelled = percent % 20 == 0;
        svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(y) + "\" x2=\"" + Num(left + plotWidth) +
               "\" y2=\"" + Num(y) + "\" stroke=\"" + (labelled ? "#cccccc" : "#eeeeee") + "\"/>\n";
        if (labelled) {
            svg += "<text x=\"" + Num(left - 8) + "\" y=\"" + Num(y + 4) + "\" text-anchor=\"end\">" +
                   std::to_string(percent) + "%</text>\n";
        }
    }

    // Rounds up a division by 30, so at most 30 labels are drawn: 30 levels label each one, 31
    // every second, 100 every fourth.
    const std::size_t labelEvery = std::max<std::size_t>(1, (summaries.size() + 29) / 30);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const LevelSummary& s = summaries[i];
        // Centres the bar in its slot, leaving 15% of the slot free on either side.
        double x = left + slot * static_cast<double>(i) + (slot - barWidth) / 2;
        double centre = x + barWidth / 2;
        double y = yOf(s.winRate);
        // The bar hangs from y down to the baseline, so its height is the baseline less y, and a
        // rate of 0 gives height 0. The nested title is what viewers show as a tooltip.
        svg += "<rect class=\"bar\" data-level=\"" + std::to_string(s.level) + "\" x=\"" + Num(x) +
               "\" y=\"" + Num(y) + "\" width=\"" + Num(barWidth) + "\" height=\"" +
               Num(top + plotHeight - y) + "\" fill=\"#4a90d9\"><title>Level " + std::to_string(s.level) +
               ": " + Num(100 * s.winRate) + "% won (95% interval " + Num(100 * s.winInterval.low) + "-" +
               Num(100 * s.winInterval.high) + "%), " + std::to_string(s.runs) + " runs</title></rect>\n";
        // The low end has the larger y, so the stem is drawn upwards and the two caps follow. Each
        // cap reaches at least 2 units to either side: a bar 4.2 wide would otherwise get only
        // 1.05.
        double low = yOf(s.winInterval.low), high = yOf(s.winInterval.high);
        double cap = std::max(2.0, barWidth / 4);
        svg += "<path class=\"interval\" d=\"M" + Num(centre) + " " + Num(low) + "V" + Num(high) + "M" +
               Num(centre - cap) + " " + Num(low) + "H" + Num(centre + cap) + "M" + Num(centre - cap) + " " +
               Num(high) + "H" + Num(centre + cap) + "\" stroke=\"#222222\" fill=\"none\"/>\n";
        // Counts positions in the list, not level numbers, so gaps in the numbering do not upset
        // the spacing.
        if (i % labelEvery == 0) {
            svg += "<text x=\"" + Num(centre) + "\" y=\"" + Num(top + plotHeight + 16) +
                   "\" text-anchor=\"middle\">" + std::to_string(s.level) + "</text>\n";
        }
    }

    // The floor a tuned level must stay above, drawn over the bars so a level below it stands out.
    const double floorY = yOf(kWinRateFloor);
    // Placed with the same yOf as the bars, so the line and the bar tops compare directly.
    svg += "<line class=\"floor\" x1=\"" + Num(left) + "\" y1=\"" + Num(floorY) + "\" x2=\"" +
           Num(left + plotWidth) + "\" y2=\"" + Num(floorY) +
           "\" stroke=\"#d9534f\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\"/>\n";
    // Its label stands in the right margin, clear of the bars.
    svg += "<text x=\"" + Num(left + plotWidth + 6) + "\" y=\"" + Num(floorY + 4) +
           "\" text-anchor=\"start\" fill=\"#d9534f\" font-size=\"11\">" +
           std::to_string(static_cast<int>(kWinRateFloor * 100 + 0.5)) + "% floor</text>\n";

    // Axes on top of the bars, then their titles.
    svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(top) + "\" x2=\"" + Num(left) + "\" y2=\"" +
           Num(top + plotHeight) + "\" stroke=\"black\"/>\n";
    svg += "<line x1=\"" + Num(left) + "\" y1=\"" + Num(top + plotHeight) + "\" x2=\"" +
           Num(left + plotWidth) + "\" y2=\"" + Num(top + plotHeight) + "\" stroke=\"black\"/>\n";
    // Lands at y = 392, clear of the level numbers at 366.
    svg += "<text x=\"" + Num(left + plotWidth / 2) + "\" y=\"" + Num(height - 18) +
           "\" text-anchor=\"middle\">Level</text>\n";
    // Rotates about the text's own anchor (18, 200), so the title turns in place to read upwards;
    // the y attribute and the rotation centre must stay equal or it would swing away.
    svg += "<text x=\"18\" y=\"" + Num(top + plotHeight / 2) +
           "\" text-anchor=\"middle\" transform=\"rotate(-90 18 " + Num(top + plotHeight / 2) +
           ")\">Win rate (bars: 95% interval)</text>\n";
    svg += "</svg>\n";
    return svg;
}

} // namespace qf
