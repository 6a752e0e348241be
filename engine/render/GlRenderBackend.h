#pragma once
// The OpenGL 3.3 core backend (WebGL 2 in a browser; see GlApi.h). It needs the window's
// context to be current. Each frame:
//
//   1. the 3D scene is drawn into an off-screen image at the quality's render scale, with
//      its multisampling: solid meshes batched by material and mesh (instanced), then
//      transparent meshes back to front, then the camera-facing effect quads;
//   2. that image is scaled onto a window-sized image, and the interface is drawn on top at
//      full resolution (pictures, then text through SDL2_ttf, cached as textures);
//   3. the window-sized image is copied to the window; readFrame() reads it back.
//
// Lighting: an ambient term plus up to kMaxLights directional, spot and point lights,
// diffuse only. Materials may be unlit and may glow (emission).

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
public:
    static constexpr int kMaxLights = 8;

    // Null, with the reason in *error, when the context is not OpenGL 3.3 core or better or
    // the shaders do not build.
    static std::unique_ptr<GlRenderBackend> create(std::string* error);
    ~GlRenderBackend() override;

    void render(const FrameData& frame) override;
    Bitmap readFrame() override;

    // What the last frame took: the 3D image's size and multisampling, draw calls, quads.
    struct Stats {
        int sceneWidth = 0, sceneHeight = 0, samples = 0;
        int drawCalls = 0;
        int billboards = 0;
        bool inWindow = false;  // drawn straight into the window's image
    };
    const Stats& lastFrame() const;
    // Waits until everything handed to the driver so far is drawn.
    void finish();
    // The multisampling a frame gets when its quality asks for `asked` samples: the largest
    // count the driver offers that is not above it, or 0. Drivers round an unsupported count
    // up (a software renderer offering only 4 draws 4 when asked for 2, at about twice the
    // cost); a quality level never costs more than it says.
    int samplesFor(int asked) const;
    // Off: every frame goes through the window-sized image and is copied into the window, as
    // when the window has no depth buffer (for comparing the two ways).
    void setDrawIntoWindow(bool on);
    // "vendor, renderer, version" of the OpenGL driver.
    std::string driverName() const;

private:
    struct Impl;
    explicit GlRenderBackend(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
