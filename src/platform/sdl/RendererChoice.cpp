#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>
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

// True when the window's X server offers no direct rendering (a virtual or remote display such as
// Xvfb or VNC): its OpenGL can only run on the CPU, and asking the driver would cost loading it.
bool XServerWithoutDirectRendering(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11 ||
        info.info.x11.display == nullptr) {
        return false;
    }
    // SDL has Xlib loaded already; the game does not link it itself.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) {
        return false;
    }
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = query == nullptr;
    for (const char* extension : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0;
        int event = 0;
        int error = 0;
        if (!direct && query(info.info.x11.display, extension, &opcode, &event, &error) != 0) {
            direct = true;
        }
    }
    SDL_UnloadObject(xlib);
    return !direct;
#else
    (void)window;
    return false;
#endif
}

// The GL_RENDERER text of the context an OpenGL renderer just made current, or "" for other renderers.
std::string CurrentGlRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::string_view(info.name).substr(0, 6) != "opengl" || SDL_GL_GetCurrentContext() == nullptr) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

std::string NameOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && info.name != nullptr ? info.name : "";
}

SDL_Renderer* CreateSoftware(SDL_Window* window) {
    // The window's pixels go to the window system as they are; letting SDL pass them through
    // OpenGL would bring the CPU rasteriser back for every frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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
    bool open = asked == nullptr || *asked == '\0';
    if (open && XServerWithoutDirectRendering(window)) {
        choice.renderer = CreateSoftware(window);
        if (choice.renderer != nullptr) {
            choice.whySoftware = "the display has no direct rendering, so OpenGL would run on the CPU";
        }
    }
    if (choice.renderer == nullptr) {
        choice.renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        std::string gl = open && choice.renderer != nullptr ? CurrentGlRenderer(choice.renderer) : "";
        if (IsCpuRasteriser(gl)) {
            SDL_DestroyRenderer(choice.renderer);
            choice.renderer = CreateSoftware(window);
            choice.whySoftware = "the OpenGL driver (" + gl + ") runs on the CPU";
        }
    }
    if (choice.renderer == nullptr) {
        choice.renderer = SDL_CreateRenderer(window, -1, 0);
        choice.whySoftware.clear();
    }
    if (choice.renderer != nullptr) {
        choice.name = NameOf(choice.renderer);
    }
    return choice;
}

} // namespace qf
