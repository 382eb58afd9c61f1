/*
 * Turns SVG files into textures through two maps: the file text by picture name, and the textures
 * by name and stepped width. Get loads the text on first use, picks a width with StepUp and
 * rasterises when that pair is new. A failure is remembered in the source entry, so later calls
 * return early instead of trying and logging again.
 */
#include "platform/sdl/ArtCache.h"

#include "platform/Log.h"

#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace qf {

namespace {

// Reads the picture's size from its viewBox (or width/height), which every file of ours carries.
bool ReadViewBox(const std::string& svg, float& width, float& height) {
    std::size_t at = svg.find("viewBox=\"");
    if (at != std::string::npos) {
        // Skips the nine characters of the match itself. For "0 0 24 12" the two origin numbers
        // are read just to reach the size, 24 by 12. If four numbers cannot be read, the
        // attributes below are tried.
        std::istringstream numbers(svg.substr(at + 9, 64));
        float x = 0.0f;
        float y = 0.0f;
        if (numbers >> x >> y >> width >> height) {
            return width > 0.0f && height > 0.0f;
        }
    }
    auto attribute = [&](const char* key, float& value) {
        std::size_t p = svg.find(key);
        if (p == std::string::npos) {
            return false;
        }
        // strtof stops at the first character that is not part of a number, so "32px" reads as 32.
        value = std::strtof(svg.c_str() + p + std::char_traits<char>::length(key), nullptr);
        return value > 0.0f;
    };
    return attribute("width=\"", width) && attribute("height=\"", height);
}

} // namespace

ArtCache::ArtCache(SDL_Renderer* target, std::filesystem::path artFolder)
    : renderer(target), folder(std::move(artFolder)) {}

// SDL textures belong to their renderer, so the cache must be destroyed before the renderer is.
ArtCache::~ArtCache() {
    Clear();
}

void ArtCache::Clear() {
    for (auto& [key, texture] : textures) {
        SDL_DestroyTexture(texture);
    }
    // The SVG text stays in `sources`, so Get can rasterise again without reading the files.
    textures.clear();
}

int ArtCache::StepUp(float pixels) {
    // Written as a negation so that NaN also ends up at 8 and never reaches the logarithm.
    if (!(pixels > 8.0f)) {
        return 8;
    }
    if (pixels >= 2048.0f) {
        return 2048;
    }
    // Steps are 2^(k/2): 8, 12, 16, 23, 32, 46, 64, 91, 128, ...
    double k = std::ceil(2.0 * std::log2(static_cast<double>(pixels)) - 1e-9);
    // For 20 pixels, 2·log2(20) is about 8.64, so k is 9 and 2^4.5 ≈ 22.6 becomes 23. The small
    // subtractions keep exact powers in place: 16 gives k = 8 and stays 16.
    return std::min(2048, static_cast<int>(std::ceil(std::pow(2.0, k / 2.0) - 1e-6)));
}

ArtCache::Source& ArtCache::Load(const std::string& name) {
    auto it = sources.find(name);
    if (it != sources.end()) {
        return it->second;
    }
    Source source;
    std::ifstream file(folder / (name + ".svg"), std::ios::binary);
    if (file) {
        std::ostringstream text;
        text << file.rdbuf();
        source.svg = text.str();
    }
    if (source.svg.empty() || !ReadViewBox(source.svg, source.width, source.height)) {
        source.missing = true;
        Log::Write("Picture " + name + " not found");
    }
    // Failed loads are stored too. The returned reference stays valid as more pictures are added,
    // because map entries do not move.
    return sources.emplace(name, std::move(source)).first->second;
}

float ArtCache::Aspect(const std::string& name) {
    const Source& source = Load(name);
    return source.missing ? 1.0f : source.width / source.height;
}

SDL_Texture* ArtCache::Get(const std::string& name, float pixelWidth, float pixelHeight) {
    Source& source = Load(name);
    if (source.missing) {
        return nullptr;
    }
    // Cover the box even when it is drawn stretched away from the picture's own shape.
    float aspect = source.width / source.height;
    // The height is turned into the width it would need. A picture of aspect 2 in a 30 by 20 box
    // needs max(30, 40) = 40, which steps up to 46. Negative sizes count by their magnitude.
    int width = StepUp(std::max(std::fabs(pixelWidth), std::fabs(pixelHeight) * aspect));
    auto key = std::make_pair(name, width);
    auto found = textures.find(key);
    if (found != textures.end()) {
        return found->second;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(source.svg.data(), static_cast<int>(source.svg.size()));
    // Height 0 lets SDL_image derive it from the picture's shape. The stream reads the stored text
    // in place and is not closed by the loader, hence the close below.
    SDL_Surface* surface = stream != nullptr ? IMG_LoadSizedSVG_RW(stream, width, 0) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    SDL_Texture* texture = surface != nullptr ? SDL_CreateTextureFromSurface(renderer, surface) : nullptr;
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
    if (texture == nullptr) {
        source.missing = true;
        Log::Write("Picture " + name + " could not be drawn: " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    textures.emplace(key, texture);
    return texture;
}

} // namespace qf
