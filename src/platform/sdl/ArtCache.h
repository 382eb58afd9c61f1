#pragma once
// The game's SVG pictures as renderer textures, rasterised at the pixel size they are drawn at.
// Sizes are rounded up to steps of a factor √2, so a picture stays crisp while it is scaled without
// being rasterised again each frame. Textures are owned by the cache and live until Clear() or its
// destruction; a missing or unreadable picture logs one line once and yields nullptr.

#include <SDL.h>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace qf {

class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::filesystem::path artFolder);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // The picture `name` (assets/art/<name>.svg) rasterised to cover at least the given pixel box.
    SDL_Texture* Get(const std::string& name, float pixelWidth, float pixelHeight);
    // The picture's own width over height (1 when unknown).
    float Aspect(const std::string& name);
    // Drops every texture (after the renderer lost them, or to free memory).
    void Clear();

    std::size_t TextureCount() const { return textures.size(); }

    // The rasterising width for a wanted width: the next step of √2 at or above it, within [8, 2048].
    static int StepUp(float pixels);

private:
    struct Source {
        std::string svg;
        float width = 0.0f;
        float height = 0.0f;
        bool missing = false;
    };
    Source& Load(const std::string& name);

    SDL_Renderer* renderer;
    std::filesystem::path folder;
    std::map<std::string, Source, std::less<>> sources;
    std::map<std::pair<std::string, int>, SDL_Texture*> textures;
};

} // namespace qf
