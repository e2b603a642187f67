// Choosing how the window is drawn. A GPU draws the scaled picture for
// next to nothing; a software OpenGL (llvmpipe and the like, as under Xvfb
// or on a machine without a GPU driver) spends several milliseconds of
// many threads on every frame, far more than SDL's own software renderer
// needs for the same frame. So the window takes the default renderer,
// and SDL's software renderer instead when that turns out to be a
// software OpenGL. SDL_RENDER_DRIVER, when set, decides alone.
#pragma once

struct SDL_Renderer;

namespace platform {

// True when `r` draws through OpenGL that a software rasterizer implements.
bool software_opengl(SDL_Renderer* r);

}  // namespace platform
