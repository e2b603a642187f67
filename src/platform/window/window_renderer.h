// Choosing how the window is drawn. A GPU draws the scaled picture for
// next to nothing; a software OpenGL (llvmpipe and the like, as under Xvfb
// or on a machine without a GPU driver) spends several milliseconds of
// many threads on every frame. So the window takes the default renderer,
// and its own framebuffer instead (window_surface.h) when that turns out
// to be a software OpenGL or SDL's software renderer. SDL_RENDER_DRIVER,
// when set, decides the renderer alone.
#pragma once

struct SDL_Renderer;

namespace platform {

// True when `r` draws through OpenGL that a software rasterizer implements.
bool software_opengl(SDL_Renderer* r);

}  // namespace platform
