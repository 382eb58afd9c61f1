#pragma once
// Picks the window's SDL renderer. An OpenGL driver that rasterises on the CPU (Mesa's llvmpipe under
// a virtual display, or a machine without a graphics driver) costs several times more per frame than
// SDL's own 2D software renderer drawing straight into the window, so on such a driver the software
// renderer is used instead. A renderer named in SDL_RENDER_DRIVER is left as asked.

#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;

namespace qf {

struct RendererChoice {
    SDL_Renderer* renderer = nullptr; // owned by the caller; nullptr when none could be made
    std::string name;                 // SDL's name for it: "opengl", "software", ...
    std::string whySoftware;          // why the software renderer replaced OpenGL, or ""
};

// True when an OpenGL GL_RENDERER text names a rasteriser that runs on the CPU.
bool IsCpuRasteriser(std::string_view glRenderer);

// Creates the renderer for `window` (vsync where the renderer has it). Failure leaves
// `renderer` null and SDL_GetError() says why.
RendererChoice CreateRenderer(SDL_Window* window);

} // namespace qf
