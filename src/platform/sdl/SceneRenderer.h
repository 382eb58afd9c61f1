#pragma once
// Draws a DrawList through the world's camera with the SDL renderer: pictures from the art cache
// (tint, alpha, rotation, mirroring, left-to-right fill) and text from the text cache (colour,
// outline, alignment). Borrows the renderer and both caches.

#include "platform/DrawList.h"
#include "platform/sdl/ArtCache.h"
#include "platform/sdl/TextCache.h"

#include <SDL.h>

namespace qf {

struct Camera;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, ArtCache& art, TextCache& text);

    // Clears to the backdrop colour and draws every item; does not present.
    void Draw(const DrawList& list, const Camera& camera);

    SDL_Color backdrop{0x2b, 0x1d, 0x4a, 0xff};

private:
    void DrawPicture(const DrawItem& item, const Camera& camera);
    void DrawText(const DrawItem& item, const Camera& camera);

    SDL_Renderer* renderer;
    ArtCache& art;
    TextCache& text;
};

} // namespace qf
