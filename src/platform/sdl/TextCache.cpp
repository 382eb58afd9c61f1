/*
 * Draws strings as white textures with SDL_ttf and hands them out from a map, so a string already
 * made at a size is only looked up. The constructor finds a system font and opens it twice; unless
 * both handles open, Get returns null for everything. Get rounds the wanted size before building
 * the key, so nearby sizes share one entry. When the map is full, all its textures are destroyed
 * at once.
 */
#include "platform/sdl/TextCache.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>
#include <fontconfig/fontconfig.h>

namespace qf {

namespace {

constexpr std::size_t kMostEntries = 512;

// Returns a texture the caller must destroy, or null when either SDL step fails. The wrap width 0
// breaks lines only at newlines in the text.
SDL_Texture* WhiteText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (surface == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

} // namespace

std::string TextCache::FindFont(const char* patternText) {
    std::string file;
    if (!FcInit()) {
        return file;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(patternText));
    if (pattern == nullptr) {
        return file;
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr) {
            // The string belongs to `match`, so it is copied before that pattern is destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

TextCache::TextCache(SDL_Renderer* target) : renderer(target) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        Log::Write(std::string("Text disabled: ") + TTF_GetError());
        return;
    }
    fontFile = FindFont("DejaVu Sans:bold");
    if (fontFile.empty()) {
        fontFile = FindFont("sans-serif:bold");
    }
    font = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 32);
    // A second handle, because TTF_SetFontOutline changes the font itself; with one handle the
    // outline would carry over to later plain texts.
    outlineFont = fontFile.empty() ? nullptr : TTF_OpenFont(fontFile.c_str(), 32);
    if (font == nullptr || outlineFont == nullptr) {
        Log::Write("Text disabled: no system sans font" +
                   (fontFile.empty() ? std::string() : " in " + fontFile));
        if (font != nullptr) {
            TTF_CloseFont(font);
            font = nullptr;
        }
        return;
    }
    TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
    TTF_SetFontWrappedAlign(outlineFont, TTF_WRAPPED_ALIGN_CENTER);
}

TextCache::~TextCache() {
    Clear();
    if (font != nullptr) {
        TTF_CloseFont(font);
    }
    if (outlineFont != nullptr) {
        TTF_CloseFont(outlineFont);
    }
}

void TextCache::Clear() {
    for (auto& [key, entry] : entries) {
        SDL_DestroyTexture(entry.fill);
        if (entry.outline != nullptr) {
            SDL_DestroyTexture(entry.outline);
        }
    }
    entries.clear();
}

const TextCache::Rendered* TextCache::Get(const std::string& text, float pixelSize, bool outlined) {
    // Written as a negation so that a NaN size is refused too.
    if (font == nullptr || text.empty() || !(pixelSize >= 1.0f)) {
        return nullptr;
    }
    // Quarter-octave steps keep a text that grows in an animation from making a texture per frame.
    int step = static_cast<int>(std::lround(4.0 * std::log2(std::min(pixelSize, 512.0f))));
    // A wanted 30 gives step 20 and so size 32; a wanted 1 gives step 0, and the floor lifts the
    // size to 4.
    int size = std::max(4, static_cast<int>(std::lround(std::pow(2.0, step / 4.0))));
    auto key = std::make_tuple(text, size, outlined);
    if (auto it = entries.find(key); it != entries.end()) {
        return &it->second;
    }
    if (entries.size() >= kMostEntries) {
        Clear();
    }
    Rendered entry;
    entry.pixelSize = size;
    TTF_SetFontSize(font, size);
    entry.fill = WhiteText(renderer, font, text);
    // A failure is not stored, so the same text is tried again on the next call.
    if (entry.fill == nullptr) {
        return nullptr;
    }
    SDL_QueryTexture(entry.fill, nullptr, nullptr, &entry.width, &entry.height);
    if (outlined) {
        // Size 32 gives 2.88, so 3 pixels; size 4 rounds to 0 and is raised to 1.
        entry.outlinePixels = std::max(1, static_cast<int>(std::lround(size * 0.09)));
        TTF_SetFontSize(outlineFont, size);
        TTF_SetFontOutline(outlineFont, entry.outlinePixels);
        entry.outline = WhiteText(renderer, outlineFont, text);
    }
    return &entries.emplace(key, entry).first->second;
}

} // namespace qf
