#pragma once
// A window, the OpenGL backend and an engine with the game's systems, for tests that look at
// rendered pixels. Objects made after construction go into the engine's current scene.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/anim/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"

namespace testing_support {

using engine::Bitmap;
using engine::Rgba8;
using engine::Vec3;
using engine::Vec4;

class RenderRig {
public:
    explicit RenderRig(int width = 320, int height = 240) {
        engine::Quality::setLevel(engine::Quality::kDefault);
        engine::RenderSettings::setAmbientLight(Vec3(0.35f, 0.36f, 0.42f));
        engine::WindowOptions o;
        o.width = width;
        o.height = height;
        o.vsync = false;
        engine::Window::Failure failure;
        window = engine::Window::open(o, &failure, &problem);
        if (window) gl = engine::GlRenderBackend::create(&problem);
        if (gl) systems.setRenderBackend(gl.get());
    }
    ~RenderRig() { systems.setRenderBackend(nullptr); }

    bool ready() const { return gl != nullptr; }

    // Runs `n` frames of `seconds` each (1/60 s by default) and returns the last one.
    // The last one is read before it is shown, as the game's screenshots are.
    Bitmap frames(int n = 2, double seconds = 1.0 / 60.0) {
        Bitmap last;
        for (int i = 0; i < n; ++i) {
            window->pumpEvents();
            engine.runFrame(seconds);
            if (i == n - 1) last = gl->readFrame();
            window->present();
        }
        return last;
    }

    engine::Engine engine;
    app::EngineSystems systems{engine};
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    std::string problem;
};

#define REQUIRE_RIG(rig) ASSERT_TRUE((rig).ready()) << (rig).problem

inline engine::Camera* addCamera(Vec3 position = Vec3(0, 0, -6), Vec4 clear = Vec4(0.1f, 0.1f, 0.3f, 1)) {
    auto* o = engine::GameObject::create("Camera");
    o->setTag("MainCamera");
    o->setPosition(position);
    auto* cam = o->addComponent<engine::Camera>();
    cam->clearColor = clear;
    return cam;
}

inline std::shared_ptr<engine::Material> colour(Vec4 c, bool lit = false) {
    auto m = std::make_shared<engine::Material>("test", c);
    m->lit = lit;
    return m;
}

inline engine::MeshRenderer* addMesh(std::shared_ptr<engine::Mesh> mesh, Vec3 position,
                                     std::shared_ptr<engine::Material> material) {
    auto* o = engine::GameObject::create("Mesh");
    o->setPosition(position);
    return o->addComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

inline engine::Light* addLight(engine::Light::Type type, Vec3 position, Vec3 forward, float intensity = 1.f) {
    auto* o = engine::GameObject::create("Light");
    o->setPosition(position);
    o->lookAlong(forward);
    auto* l = o->addComponent<engine::Light>();
    l->setType(type);
    l->setIntensity(intensity);
    return l;
}

// The pixel under a screen point (origin at the lower-left corner, as the engine's screen).
inline Rgba8 pixelAt(const Bitmap& img, Vec3 screen) {
    return img.at(static_cast<int>(screen.x), img.height() - 1 - static_cast<int>(screen.y));
}

inline bool near(Rgba8 a, Rgba8 b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline Rgba8 toRgba(Vec4 c) {
    auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), 255};
}

// Pixels in the rectangle [x0, x1) x [y0, y1) (image rows, from the top) that differ from `bg`.
inline int countDiffering(const Bitmap& img, Rgba8 bg, int x0, int y0, int x1, int y1, int tolerance = 24) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += near(img.at(x, y), bg, tolerance) ? 0 : 1;
    }
    return n;
}

// Keeps a picture in <build>/render-test-output/NAME.png for whoever wants to look at it.
inline void keep(const Bitmap& img, const std::string& name) {
    std::string dir = std::string(GRUBDELVE_BINARY_DIR) + "/render-test-output";
    std::filesystem::create_directories(dir);
    img.writePng(dir + "/" + name + ".png");
}

inline int brightness(Rgba8 c) { return (c.r + c.g + c.b) / 3; }

}  // namespace testing_support
