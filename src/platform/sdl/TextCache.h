#pragma once
// Text as renderer textures, set by the text measure (the system's sans font, its size steps and
// outline). Each text is rendered white twice, plain and with an outline, so colours and fades are
// applied as colour modulation when drawing and never re-render it. Entries are owned by the cache; a pointer
// it returns stays valid until the cache next grows past its limit (so: for the current frame).

#include "platform/sdl/TextMeasure.h"

#include <SDL.h>
#include <map>
#include <string>
#include <tuple>

namespace qf {

class TextCache {
public:
    struct Rendered {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr; // the same text grown by `outlinePixels` on every side
        int width = 0;                  // of the fill texture
        int height = 0;
        int outlinePixels = 0;
        int pixelSize = 0; // the size it was set at (a step near the wanted one)
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font could be found or opened (one log line said why); Get then gives nullptr.
    bool Ready() const { return measure.Ready(); }
    const std::string& FontFile() const { return measure.FontFile(); }

    // `text` set about `pixelSize` high (rounded to quarter-octave steps), with or without an outline.
    const Rendered* Get(const std::string& text, float pixelSize, bool outlined);
    void Clear();

private:
    SDL_Renderer* renderer;
    TextMeasure measure;
    std::map<std::tuple<std::string, int, bool>, Rendered> entries;
};

} // namespace qf
