#include "engine/render/GlApi.h"

#include <cstring>

namespace engine::gl {
namespace {

constexpr const char* kDesktopVersion = "#version 330 core";

// GLSL ES has no default precision for floats in fragment shaders; high precision everywhere
// computes as the desktop does.
constexpr const char* kEsHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;";

}  // namespace

#ifdef __EMSCRIPTEN__

// A WebGL 2 context is OpenGL ES 3.0 with all the renderer needs. WebGL answers the sample
// counts of a format only in a form of its own, so every power of two up to the maximum is
// taken as offered.
bool contextSuitable(std::string*) { return true; }
bool canListSampleCounts() { return false; }

std::string shaderSource(const char* glsl330) {
    const size_t n = std::strlen(kDesktopVersion);
    if (std::strncmp(glsl330, kDesktopVersion, n) != 0) return glsl330;
    return std::string(kEsHeader) + (glsl330 + n);
}

#else

bool contextSuitable(std::string* why) {
    if (epoxy_is_desktop_gl() && epoxy_gl_version() >= 33) return true;
    if (why) {
        *why = "OpenGL 3.3 or newer is needed; this context offers version " +
               std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
    }
    return false;
}

bool canListSampleCounts() {
    return epoxy_gl_version() >= 42 || epoxy_has_gl_extension("GL_ARB_internalformat_query");
}

std::string shaderSource(const char* glsl330) { return glsl330; }

#endif

}  // namespace engine::gl
