#pragma once
// Reads the live scene's picture the way the window draws it (the draw list, the camera, the
// renderer's own text measure) and says, one readable line each, where a text leaves its widget
// (the nearest picture it sits on), overlaps another text or is crossed by a picture drawn above
// its widget, where something meant for the screen lies outside the window, and where an open card
// does not draw above the cards opened before it or does not dim what is behind it.

#include "platform/Math.h"
#include "platform/sdl/TextMeasure.h"

#include <string>
#include <vector>

namespace qf {

class World;

struct LayoutFindings {
    std::vector<std::string> layout; // texts in their widgets, overlaps, card order and dims
    std::vector<std::string> window; // what should be on screen but lies outside the window
};

class LayoutProbe {
public:
    explicit LayoutProbe(TextMeasure& measure) : measure(measure) {}

    // Checks the world's current picture. `cardsOpened` names the open cards ("CommonCanvas/PlayCard")
    // in the order they were opened; `state` heads every line.
    void Check(const World& world, const std::string& state, const std::vector<std::string>& cardsOpened,
               LayoutFindings& findings);

    // Checks content that scrolls under the window (everything under the root object `root` that is
    // not screen-fitted): nothing may cross the window's left or right edge, nor its top or bottom
    // edge when `top` or `bottom` says the view stands at that end of its scroll.
    void CheckScrolled(const World& world, const std::string& state, const std::string& root, bool top,
                       bool bottom, LayoutFindings& findings);

    // Sets every shown number to the longest it can read: the numbers of labels named like a price
    // to 4 digits, like a score to 9, like lives to 1, any other number to 3.
    static void WidenNumbers(World& world);

private:
    TextMeasure& measure;
};

} // namespace qf
