#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <algorithm>
#include <cctype>

namespace qf {

namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The GL_RENDERER text of a throwaway context on the window, or "" when it has none. A bare context
// is much cheaper to make than SDL's OpenGL renderer, whose shaders a CPU rasteriser compiles first.
std::string ProbeGlRenderer(SDL_Window* window) {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) == 0) {
        return "";
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    std::string name = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(context);
    return name;
}

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "";
}

} // namespace

bool IsCpuRasteriser(std::string_view glRenderer) {
    std::string text = Lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader",
                             "gdi generic", "lavapipe"}) {
        if (text.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

RendererChoice CreateRenderer(SDL_Window* window) {
    RendererChoice choice;
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked == nullptr || *asked == '\0') {
        choice.glRenderer = ProbeGlRenderer(window);
    }
    if (IsCpuRasteriser(choice.glRenderer)) {
        // The window's own pixels are then handed to the window system as they are; letting SDL
        // pass them through OpenGL would bring the CPU rasteriser back for every frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        choice.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (choice.renderer == nullptr) {
        choice.renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (choice.renderer == nullptr) {
        choice.renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (choice.renderer != nullptr) {
        choice.name = NameOf(choice.renderer);
    }
    return choice;
}

} // namespace qf
