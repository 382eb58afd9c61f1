#pragma once
// Draws a DrawList through the world's camera with the SDL renderer: pictures from the art cache
// (tint, alpha, rotation, mirroring, left-to-right fill) and text from the text cache (colour,
// outline, alignment). Borrows the renderer and both caches; owns the layer of still items.

#include "platform/DrawList.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/StillPrefix.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>
#include <cstdint>
#include <optional>
#include <vector>

namespace qf {

struct Camera;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the backdrop colour and draws every item; does not present. The leading items that
    // did not change come from a layer drawn in an earlier frame.
    void Draw(const DrawList& list, const Camera& camera);
    // Drops the layer, for when the renderer lost its target textures.
    void Forget();
    // Where a text item is drawn, in the renderer's pixels (its fill, without the outline); nothing
    // for an item that draws no text. A picture is rasterised at PictureBounds' size and drawn over
    // PictureBox, the same box with its edges on whole pixels.
    std::optional<SDL_FRect> TextBounds(const DrawItem& item, const Camera& camera);
    static SDL_FRect PictureBounds(const DrawItem& item, const Camera& camera);
    static SDL_FRect PictureBox(const DrawItem& item, const Camera& camera);

    SDL_Color backdrop{0x2b, 0x1d, 0x4a, 0xff};

private:
    void Clear();
    void DrawItems(const DrawList& list, const Camera& camera, std::size_t from, std::size_t to);
    // Draws the first `count` items over the backdrop into the layer texture.
    bool DrawLayer(const DrawList& list, const Camera& camera, std::size_t count);
    void DrawPicture(const DrawItem& item, const Camera& camera);
    void DrawText(const DrawItem& item, const Camera& camera);
    // A text item's texture and where it goes.
    struct PlacedText {
        const TextCache::Rendered* rendered;
        TextMeasure::Placed where;
    };
    std::optional<PlacedText> PlaceText(const DrawItem& item, const Camera& camera);

    SDL_Renderer* renderer;
    ArtCache& art;
    TextCache& text;
    StillPrefix still;
    std::vector<std::uint64_t> hashes;
    SDL_Texture* layer = nullptr;
    int layerWidth = 0;
    int layerHeight = 0;
};

} // namespace qf
