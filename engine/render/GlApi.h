#pragma once
// The OpenGL the renderer draws with: OpenGL 3.3 core on the desktop, its functions loaded
// through libepoxy; OpenGL ES 3.0 in a browser, which is WebGL 2. The two share every call
// the renderer makes. Shaders are written once, in GLSL 3.30 core; shaderSource() turns one
// into GLSL ES 3.00 where the context speaks that (a new first line and default precisions:
// the texts use nothing else that the two languages spell differently).

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::gl {

// The context can run the renderer; if not, false and why in `why`.
bool contextSuitable(std::string* why);
// The driver can list the sample counts it offers for an image format.
bool canListSampleCounts();
// `glsl330` (starting "#version 330 core") as this context's shading language wants it.
std::string shaderSource(const char* glsl330);

}  // namespace engine::gl
