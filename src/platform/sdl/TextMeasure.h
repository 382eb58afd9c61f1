#pragma once
// How the renderer sets text: the system's sans font (found through fontconfig; the page in a
// browser has its own file, SystemFont.cpp's stand-in in platform/web), the pixel size a
// wanted size is rounded to, the outline grown around outlined text, and the white surfaces drawn
// from them. The text cache draws through it and the layout check measures through it, so the box
// a check sees is the box the window shows. Needs SDL_ttf only, no window. Surfaces it returns are
// owned by the caller.

#include "platform/Math.h"
#include "platform/Widgets.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cmath>
#include <map>
#include <string>
#include <utility>

namespace qf {

class TextMeasure {
public:
    // The size of a text as drawn, in pixels at `pixelSize`: the fill's box; outlined text grows by
    // `outlinePixels` on every side.
    struct Box {
        int pixelSize = 0;
        int width = 0;
        int height = 0;
        int outlinePixels = 0;
    };

    // The pixel height wanted for a label's `fontSize` (world units) on an object scaled `fontScale`.
    static float WantedPixels(float fontSize, float fontScale, float unitsPerPixel) {
        return unitsPerPixel > 0.0f ? fontSize * std::fabs(fontScale) / unitsPerPixel : 0.0f;
    }
    // Where text measured as `box` is drawn when wanted `pixels` high at `anchor` (screen pixels):
    // the fill's rectangle and the outline's growth on every side.
    struct Placed {
        float left = 0.0f;
        float top = 0.0f;
        float width = 0.0f;
        float height = 0.0f;
        float grow = 0.0f;
    };
    static Placed Place(const Box& box, float pixels, Vec2 anchor, TextAlign align);

    TextMeasure();
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // False when no font could be found or opened (one log line said why).
    bool Ready() const { return font != nullptr && outlineFont != nullptr; }
    const std::string& FontFile() const { return fontFile; }

    // The size text wanted `pixelSize` high is set at: quarter-octave steps, so that a text growing in
    // an animation does not make a texture per frame. 0 when nothing would show.
    static int SetSize(float pixelSize);
    // The outline's width around text set at `size`.
    static int OutlinePixels(int size);

    // White text set at `size` (from SetSize), plain or as its outline; nullptr when it cannot be set.
    SDL_Surface* RenderFill(const std::string& text, int size);
    SDL_Surface* RenderOutline(const std::string& text, int size);

    // The box of `text` wanted `pixelSize` high; false when it would not show. Measured by setting the
    // text exactly as the cache does, and remembered.
    bool Measure(const std::string& text, float pixelSize, bool outlined, Box& box);

    // The file of the best system match for a fontconfig pattern such as "DejaVu Sans:bold" (on the
    // web: the font file bundled with the page, whatever the pattern).
    static std::string FindFont(const char* pattern);

private:
    std::string fontFile;
    TTF_Font* font = nullptr;
    TTF_Font* outlineFont = nullptr;
    std::map<std::pair<std::string, int>, std::pair<int, int>> measured;
};

} // namespace qf
