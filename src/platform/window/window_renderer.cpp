/*
 * Takes the renderer's name from SDL and, for an OpenGL one, looks in the driver's own renderer
 * string for known software rasterizers. A question that gets no answer gives false, so only a
 * positive match counts as software.
 */
#include "platform/window/window_renderer.h"

#include <SDL2/SDL.h>
#include <cstring>
#include <initializer_list>

namespace platform {

bool software_opengl(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    // Comparing six letters also lets SDL's "opengles" and "opengles2" renderers through.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current: ask it who draws.
    using GetString = const unsigned char* (*)(unsigned int);
    auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!get_string) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(get_string(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(name, soft)) return true;
    }
    return false;
}

}  // namespace platform
