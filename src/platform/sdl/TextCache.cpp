/*
 * Turns text into white textures and keeps them by text, stepped size and outline flag. Get
 * answers from the map when it can; otherwise it has the measure set a surface, uploads it and
 * stores the entry. Clear destroys the textures, both at the entry limit and at destruction.
 */
#include "platform/sdl/TextCache.h"

namespace qf {

namespace {

constexpr std::size_t kMostEntries = 512;

// Takes ownership of the surface and frees it even when no texture could be made.
SDL_Texture* TextureOf(SDL_Renderer* renderer, SDL_Surface* surface) {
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

TextCache::TextCache(SDL_Renderer* target) : renderer(target) {}

// SDL textures die with their renderer, so the cache must go first.
TextCache::~TextCache() {
    Clear();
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
    int size = TextMeasure::SetSize(pixelSize);
    if (!measure.Ready() || text.empty() || size == 0) {
        return nullptr;
    }
    auto key = std::make_tuple(text, size, outlined);
    if (auto it = entries.find(key); it != entries.end()) {
        return &it->second;
    }
    if (entries.size() >= kMostEntries) {
        Clear();
    }
    Rendered entry;
    entry.pixelSize = size;
    entry.fill = TextureOf(renderer, measure.RenderFill(text, size));
    // A failure is not stored, so the next request tries again.
    if (entry.fill == nullptr) {
        return nullptr;
    }
    SDL_QueryTexture(entry.fill, nullptr, nullptr, &entry.width, &entry.height);
    if (outlined) {
        entry.outlinePixels = TextMeasure::OutlinePixels(size);
        entry.outline = TextureOf(renderer, measure.RenderOutline(text, size));
    }
    return &entries.emplace(key, entry).first->second;
}

} // namespace qf
