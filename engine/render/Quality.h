#pragma once
// Graphics quality levels 0 to 5 ("Very Low" to "Ultra"); 3 is the default. Each level is a
// profile that the renderer reads every frame, so a change shows at the next frame:
//
//   level  render scale  multisampling  effect density  textures
//   0      0.50          off            0.25            nearest
//   1      0.67          off            0.50            nearest
//   2      0.85          off            0.75            smooth, mipmapped
//   3      1.00          2x             1.00            smooth, mipmapped
//   4      1.00          4x             1.00            smooth, mipmapped
//   5      1.00          8x             1.00            smooth, mipmapped
//
// The render scale sizes the 3D image against the window (the interface is always drawn at
// full size); effect density is the share of particles drawn. Multisampling is the most a
// level asks for: a driver that does not offer that count gets the next lower one it offers,
// or none (GlRenderBackend::samplesFor).

#include "engine/core/Math.h"

namespace engine {

struct QualityProfile {
    float renderScale;
    int msaaSamples;
    float effectDensity;
    bool smoothTextures;
};

class Quality {
public:
    static constexpr int kLevels = 6;
    static constexpr int kDefault = 3;

    static int level();
    // Clamped to 0..5; reported in the trace as `quality`.
    static void setLevel(int level);
    static const QualityProfile& profile();
    static const QualityProfile& profile(int level);
};

// Scene-wide lighting: the ambient term lights every lit surface from all sides.
class RenderSettings {
public:
    static Vec3 ambientLight();
    static void setAmbientLight(const Vec3& color);
};

}  // namespace engine
