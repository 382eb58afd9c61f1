/*
 * Draws a list of pictures and texts with SDL, keeping the unchanging leading items in a texture.
 * Draw hashes the list and gets a plan saying how many leading items the layer stands for and
 * whether it must be redrawn; it copies the layer and draws the remaining items over it. DrawItems
 * serves both the layer and the screen, so the two follow the same clipping and order. Pictures
 * and texts come from two caches as textures, which are tinted before each copy.
 */
#include "platform/sdl/SceneRenderer.h"

#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "platform/sdl/ScreenRects.h"

#include <algorithm>
#include <cmath>

namespace qf {

namespace {

// Clamped first, as a value above 1 would wrap in eight bits. It rounds to nearest: 0.5 becomes
// 127.5 and then 128.
Uint8 Channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// The tint stays on the texture, and items may share one, so it is set before each copy, even for
// plain white.
void Modulate(SDL_Texture* texture, const Color& color) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* target, ArtCache& artCache, TextCache& textCache)
    : renderer(target), art(artCache), text(textCache) {}

SceneRenderer::~SceneRenderer() {
    Forget();
}

// The bookkeeping goes together with the layer: a plan that kept items without a rebuild would
// otherwise make Draw copy a null texture.
void SceneRenderer::Forget() {
    still.Forget();
    if (layer != nullptr) {
        SDL_DestroyTexture(layer);
        layer = nullptr;
    }
}

void SceneRenderer::Draw(const DrawList& list, const Camera& camera) {
    // Sizes are divided by the units per pixel, so without a positive value only the backdrop can
    // be shown.
    if (camera.UnitsPerPixel() <= 0.0f) {
        Clear();
        return;
    }
    StillPrefix::Hash(list, camera, hashes);
    StillPrefix::Plan plan = still.Next(hashes);
    // When the layer cannot be made, this frame draws every item directly, and forgetting the plan
    // keeps the next frame from relying on the layer.
    if (plan.rebuild && !DrawLayer(list, camera, plan.kept)) {
        still.Forget();
        plan.kept = 0;
    }
    if (plan.kept > 0) {
        SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    } else {
        Clear();
    }
    // With 40 of 50 items kept, this draws items 40 to 49; with none kept, it draws them all.
    DrawItems(list, camera, plan.kept, list.Items().size());
}

void SceneRenderer::Clear() {
    SDL_SetRenderDrawColor(renderer, backdrop.r, backdrop.g, backdrop.b, backdrop.a);
    SDL_RenderClear(renderer);
}

// Draws the items from `from` up to but not including `to`, in list order, so later ones cover
// earlier ones. The clip is lifted at the start and again at the end, so none leaks into what is
// drawn next.
void SceneRenderer::DrawItems(const DrawList& list, const Camera& camera, std::size_t from, std::size_t to) {
    const std::vector<DrawItem>& items = list.Items();
    // Masked items come in runs (a board's pieces), so the clip is set only where it changes.
    bool clipping = false;
    SDL_Rect clip{0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer, nullptr);
    for (std::size_t i = from; i < to; ++i) {
        const DrawItem& item = items[i];
        if (item.clipped) {
            PixelBox box = ClipOnScreen(item, camera);
            if (box.Empty()) {
                continue; // SDL would take an empty clip for none at all
            }
            SDL_Rect wanted{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.w),
                            static_cast<int>(box.h)};
            // After a clip is lifted, the old rectangle stays in `clip`, so the comparison counts
            // only while `clipping` is true.
            if (!clipping || !SDL_RectEquals(&wanted, &clip)) {
                SDL_RenderSetClipRect(renderer, &wanted);
                clip = wanted;
                clipping = true;
            }
        } else if (clipping) {
            SDL_RenderSetClipRect(renderer, nullptr);
            clipping = false;
        }
        // An item without a sprite must carry a label, as PlaceText dereferences it.
        if (item.sprite != nullptr) {
            DrawPicture(item, camera);
        } else {
            DrawText(item, camera);
        }
    }
    if (clipping) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

// Redraws the first `count` items into the layer; false tells Draw not to use it. The texture is
// kept between calls and remade when the output size changes.
bool SceneRenderer::DrawLayer(const DrawList& list, const Camera& camera, std::size_t count) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0 || width <= 0 || height <= 0) {
        return false;
    }
    if (layer != nullptr && (layerWidth != width || layerHeight != height)) {
        SDL_DestroyTexture(layer);
        layer = nullptr;
    }
    if (layer == nullptr) {
        SDL_RendererInfo info;
        // The renderer's first listed format is one it supports itself; ARGB8888 is the fallback
        // when it lists none.
        Uint32 format = SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0
                            ? info.texture_formats[0]
                            : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
        layer = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
        if (layer == nullptr) {
            return false;
        }
        // The layer is opaque: copying it replaces the clear.
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        layerWidth = width;
        layerHeight = height;
    }
    if (SDL_SetRenderTarget(renderer, layer) != 0) {
        return false;
    }
    Clear();
    DrawItems(list, camera, 0, count);
    // The target must be the window again before Draw copies the layer, as a texture cannot be
    // drawn onto itself.
    return SDL_SetRenderTarget(renderer, nullptr) == 0;
}

void SceneRenderer::DrawPicture(const DrawItem& item, const Camera& camera) {
    const Sprite& sprite = *item.sprite;
    if (sprite.color.a <= 0.0f || sprite.picture.empty() || item.fillAmount <= 0.0f) {
        return;
    }
    SDL_FRect bounds = PictureBounds(item, camera);
    float width = bounds.w;
    float height = bounds.h;
    if (width < 0.5f || height < 0.5f) {
        return;
    }
    SDL_Texture* texture = art.Get(sprite.picture, width, height);
    if (texture == nullptr) {
        return;
    }
    int textureWidth = 0;
    int textureHeight = 0;
    // The cache rounds sizes up, so the texture may be larger than the box on screen; the source
    // rectangle below needs its real size.
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    Modulate(texture, sprite.color);

    PixelBox whole = SnapEdges(bounds.x, bounds.y, width, height);
    // The filled part is cut from the left of the snapped box. At a fill of 0.5, a box 100 wide
    // shows 50 pixels, taken from the left 64 of a texture 128 wide.
    PixelBox filled = SnapEdges(whole.x, whole.y, whole.w * item.fillAmount, whole.h);
    if (whole.Empty() || filled.Empty()) {
        return;
    }
    SDL_FRect target{filled.x, filled.y, filled.w, filled.h};
    // A tiny fill still takes one column: 128 times 0.003 rounds to 0, and an empty source would
    // draw nothing.
    SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(textureWidth * item.fillAmount))),
                    textureHeight};
    // Turning happens about the whole picture's centre, also when only part of it is filled.
    SDL_FPoint pivot{whole.w * 0.5f, whole.h * 0.5f};
    int flip = SDL_FLIP_NONE;
    // A negative width mirrors the picture and flipX mirrors it again, so the two together cancel
    // out.
    if ((item.size.x < 0.0f) != sprite.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (item.size.y < 0.0f) {
        flip |= SDL_FLIP_VERTICAL;
    }
    // World rotation is counter-clockwise with y up; the screen's y grows downwards.
    SDL_RenderCopyExF(renderer, texture, &source, &target, -item.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

// Finds the rendered text and its place on screen, or nothing when it is invisible, empty or
// cannot be rendered. DrawText and TextBounds share it, so the reported bounds match the drawing.
std::optional<SceneRenderer::PlacedText> SceneRenderer::PlaceText(const DrawItem& item,
                                                                  const Camera& camera) {
    const TextLabel& label = *item.label;
    if (label.color.a <= 0.0f || label.text.empty()) {
        return std::nullopt;
    }
    float pixels = TextMeasure::WantedPixels(label.fontSize, item.fontScale, camera.UnitsPerPixel());
    const TextCache::Rendered* rendered = text.Get(label.text, pixels, label.outlineColor.a > 0.0f);
    if (rendered == nullptr) {
        return std::nullopt;
    }
    TextMeasure::Box box{rendered->pixelSize, rendered->width, rendered->height,
                         rendered->outline != nullptr ? rendered->outlinePixels : 0};
    return PlacedText{rendered,
                      TextMeasure::Place(box, pixels, camera.WorldToScreen(item.position), label.align)};
}

// These are the bounds of the fill before rotation; an outline reaches further out on each side.
std::optional<SDL_FRect> SceneRenderer::TextBounds(const DrawItem& item, const Camera& camera) {
    std::optional<PlacedText> placed = PlaceText(item, camera);
    if (!placed) {
        return std::nullopt;
    }
    return SDL_FRect{placed->where.left, placed->where.top, placed->where.width, placed->where.height};
}

// Snapped the same way as in DrawPicture, but for the whole picture, whatever its fill amount, and
// before rotation.
SDL_FRect SceneRenderer::PictureBox(const DrawItem& item, const Camera& camera) {
    SDL_FRect bounds = PictureBounds(item, camera);
    PixelBox whole = SnapEdges(bounds.x, bounds.y, bounds.w, bounds.h);
    return {whole.x, whole.y, whole.w, whole.h};
}

// The sign of the size only says whether to mirror, so it is dropped here. The position is the
// centre: 2 units at 0.01 units per pixel are 200 pixels, so a centre at x 500 puts the left edge
// at 400.
SDL_FRect SceneRenderer::PictureBounds(const DrawItem& item, const Camera& camera) {
    float unit = camera.UnitsPerPixel();
    float width = std::fabs(item.size.x) / unit;
    float height = std::fabs(item.size.y) / unit;
    Vec2 centre = camera.WorldToScreen(item.position);
    return {centre.x - width * 0.5f, centre.y - height * 0.5f, width, height};
}

void SceneRenderer::DrawText(const DrawItem& item, const Camera& camera) {
    std::optional<PlacedText> found = PlaceText(item, camera);
    if (!found) {
        return;
    }
    const TextLabel& label = *item.label;
    const TextCache::Rendered* rendered = found->rendered;
    const TextMeasure::Placed& placed = found->where;
    SDL_FRect fill{placed.left, placed.top, placed.width, placed.height};
    SDL_FPoint pivot{placed.width * 0.5f, placed.height * 0.5f};
    // The outline goes first, so that the fill covers its inner part.
    if (rendered->outline != nullptr) {
        float grow = placed.grow;
        Color outline = label.outlineColor;
        // The outline fades with its text: an outline alpha of 0.8 under a label alpha of 0.5
        // gives 0.4.
        outline.a *= label.color.a;
        Modulate(rendered->outline, outline);
        SDL_FRect around{fill.x - grow, fill.y - grow, fill.w + 2.0f * grow, fill.h + 2.0f * grow};
        // The pivot moves by the same margin as the box, so outline and fill turn about one point
        // on screen. A fill of 100 by 20 with a margin of 3 gives an outline of 106 by 26, and the
        // pivot goes from 50, 10 to 53, 13.
        SDL_FPoint outerPivot{pivot.x + grow, pivot.y + grow};
        SDL_RenderCopyExF(renderer, rendered->outline, nullptr, &around, -item.rotation, &outerPivot,
                          SDL_FLIP_NONE);
    }
    Modulate(rendered->fill, label.color);
    SDL_RenderCopyExF(renderer, rendered->fill, nullptr, &fill, -item.rotation, &pivot, SDL_FLIP_NONE);
}

} // namespace qf
