#pragma once
// The OpenGL 3.3 core backend (functions loaded through libepoxy). It needs the window's
// context to be current. Each frame:
//
//   1. the interface is planned: an item that opaque pictures drawn after it wholly cover is
//      left out (neither painted nor drawn), and while such pictures cover the whole screen (a
//      closed curtain) the 3D scene is not drawn either;
//   2. the 3D scene is drawn into an off-screen image at the quality's render scale, with
//      its multisampling: solid meshes batched by material and mesh (instanced), within each
//      render order first the faces that look at the camera and then the rest, so that side
//      faces behind their neighbours are turned away by the depth test; then transparent
//      meshes back to front, then the camera-facing effect quads;
//   3. that image is scaled onto a window-sized image, and the interface is drawn on top at
//      full resolution (pictures, then text through SDL2_ttf, cached as textures);
//   4. the window-sized image is copied to the window; readFrame() reads it back.
//
// Lighting: an ambient term plus up to kMaxLights directional, spot and point lights,
// diffuse only. Materials may be unlit and may glow (emission). On flat meshes (one normal
// per triangle) ambient and directional light are summed per vertex, which on such a face is
// the same sum at every pixel; spot and point light is summed per pixel everywhere.
//
// What a frame hands the driver goes in one buffer per kind (instances, interface quads,
// effect quads): a buffer written again while the frame still draws from it would make a
// software renderer finish the frame so far first.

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
        bool sceneHidden = false;  // opaque interface pictures covered the whole screen: no 3D drawn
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
