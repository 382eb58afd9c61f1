/*
 * Finds and opens a bold sans font, then turns text into white surfaces or into the box they fill.
 * A wanted size first goes through SetSize; the stepped size drives rendering and the outline
 * width, and Place scales the box back to the size really wanted. Measure renders a fill when its
 * map has no answer and keeps just the width and height.
 */
#include "platform/sdl/TextMeasure.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

constexpr std::size_t kMostMeasured = 4096;

// A wrap length of 0 breaks lines at newlines only.
SDL_Surface* WhiteText(TTF_Font* font, const std::string& text) {
    return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
}

} // namespace

TextMeasure::TextMeasure() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Write(std::string("Text disabled: ") + TTF_GetError());
        return;
    }
    fontFile = FindFont("DejaVu Sans:bold");
    if (fontFile.empty()) {
        fontFile = FindFont("sans-serif:bold");
    }
    font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 32);
    // Size and outline are settings of the font handle, so a second handle keeps the outline from
    // leaking into fills.
    outlineFont = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 32);
    if (font == nullptr || outlineFont == nullptr) {
        Log::Write("Text disabled: no system sans font" +
                   (fontFile.empty() ? std::string() : " in " + fontFile));
        // Both handles end up open or both null.
        if (font != nullptr) {
            TTF_CloseFont(font);
            font = nullptr;
        }
        if (outlineFont != nullptr) {
            TTF_CloseFont(outlineFont);
            outlineFont = nullptr;
        }
        return;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontWrappedAlign(outlineFont, TTF_WRAPPED_ALIGN_CENTER);
}

TextMeasure::~TextMeasure() {
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    if (outlineFont != nullptr) {
        TTF_CloseFont(outlineFont);
    }
}

int TextMeasure::SetSize(float pixelSize) {
    // Written as a negation so that NaN is refused too.
    if (!(pixelSize >= 1.0f)) {
        return 0;
    }
    // Four steps to a doubling: 30 gives 19.6, rounded to step 20, which is 32 pixels. A wanted
    // size of 1 gives step 0 and is raised to 4.
    int step = static_cast<int>(std::lround(4.0 * std::log2(std::min(pixelSize, 512.0f))));
    return std::max(4, static_cast<int>(std::lround(std::pow(2.0, step / 4.0))));
}

int TextMeasure::OutlinePixels(int size) {
    // Size 32 gives 2.88, so 3 pixels; small sizes still get 1.
    return std::max(1, static_cast<int>(std::lround(size * 0.09)));
}

SDL_Surface* TextMeasure::RenderFill(const std::string& text, int size) {
    if (font == nullptr || text.empty() || size <= 0) {
        return nullptr;
    }
    TTF_SetFontSize(font, size);
    return WhiteText(font, text);
}

SDL_Surface* TextMeasure::RenderOutline(const std::string& text, int size) {
    if (outlineFont == nullptr || text.empty() || size <= 0) {
        return nullptr;
    }
    TTF_SetFontSize(outlineFont, size);
    TTF_SetFontOutline(outlineFont, OutlinePixels(size));
    return WhiteText(outlineFont, text);
}

TextMeasure::Placed TextMeasure::Place(const Box& box, float pixels, Vec2 anchor, TextAlign align) {
    Placed placed;
    // A box set at 32 but wanted at 30 shrinks by 0.9375: a width of 160 becomes 150, and centred
    // on x = 100 it starts at 25.
    float scale = box.pixelSize > 0 ? pixels / static_cast<float>(box.pixelSize) : 0.0f;
    placed.width = box.width * scale;
    placed.height = box.height * scale;
    placed.left = align == TextAlign::Left    ? anchor.x
                  : align == TextAlign::Right ? anchor.x - placed.width
                                              : anchor.x - placed.width * 0.5f;
    placed.top = anchor.y - placed.height * 0.5f;
    placed.grow = box.outlinePixels * scale;
    return placed;
}

bool TextMeasure::Measure(const std::string& text, float pixelSize, bool outlined, Box& box) {
    int size = SetSize(pixelSize);
    if (size == 0 || text.empty() || !Ready()) {
        return false;
    }
    // The outline flag is not in the key because the stored box is the fill's either way.
    auto key = std::make_pair(text, size);
    auto it = measured.find(key);
    if (it == measured.end()) {
        SDL_Surface* surface = RenderFill(text, size);
        if (surface == nullptr) {
            return false;
        }
        // Emptied before the insert, so the iterator used below stays valid.
        if (measured.size() >= kMostMeasured) {
            measured.clear();
        }
        it = measured.emplace(key, std::make_pair(surface->w, surface->h)).first;
        SDL_FreeSurface(surface);
    }
    box.pixelSize = size;
    box.width = it->second.first;
    box.height = it->second.second;
    box.outlinePixels = outlined ? OutlinePixels(size) : 0;
    return true;
}

} // namespace qf
