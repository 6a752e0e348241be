// Rendering cost through the OpenGL backend. Needs a display; by hand, on a virtual one:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" ./build/bench/bench_render
//
// BM_Grid99: a 99 x 99 grid of cubes (the largest level) with a few materials, lit by a
// directional and a spot light, drawn at 1280 x 720 at the default quality; Arg 0 has the whole
// grid in view, Arg 1 the game's side view (about 24 x 14 cells, the rest culled).
// BM_FirstFrame: from opening the window to the first frame shown.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/Systems.h"
#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"

namespace {

using engine::Vec3;

struct Rig {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    std::string problem;
    bool open() {
        engine::WindowOptions o;
        o.vsync = false;
        engine::Window::Failure f;
        window = engine::Window::open(o, &f, &problem);
        if (window) gl = engine::GlRenderBackend::create(&problem);
        return gl != nullptr;
    }
};

void buildGrid(bool wholeLevel) {
    auto* cam = engine::GameObject::create("Camera");
    cam->setTag("MainCamera");
    cam->setPosition(wholeLevel ? Vec3(49, -49, -90) : Vec3(12, -6, -12));
    cam->addComponent<engine::Camera>();
    auto* sun = engine::GameObject::create("Sun");
    sun->lookAlong({0.3f, -0.5f, 1.f});
    sun->addComponent<engine::Light>()->setIntensity(0.6f);
    auto* spot = engine::GameObject::create("Spot");
    spot->setPosition({12, -6, -4});
    spot->lookAlong({0, 0, 1});
    auto* l = spot->addComponent<engine::Light>();
    l->setType(engine::Light::Type::Spot);
    l->setSpotAngle(60.f);
    l->setRange(20.f);

    auto cube = engine::Mesh::cube();
    const engine::Rgba8 tones[] = {{120, 80, 40, 255}, {110, 75, 45, 255}, {128, 128, 128, 255}, {90, 160, 60, 255}};
    std::vector<std::shared_ptr<engine::Material>> mats;
    for (int i = 0; i < 4; ++i) {
        mats.push_back(std::make_shared<engine::Material>("m", engine::Vec4(1.f),
                                                          engine::Texture::noise(64, tones[i], 0.3f, i)));
    }
    for (int r = 0; r < 99; ++r) {
        for (int c = 0; c < 99; ++c) {
            auto* o = engine::GameObject::create("Cell");
            o->setPosition({static_cast<float>(c), static_cast<float>(-r), 0.f});
            o->addComponent<engine::MeshRenderer>(cube, mats[(c * 7 + r * 3) % 4]);
        }
    }
}

void BM_Grid99(benchmark::State& state) {
    Rig rig;
    if (!rig.open()) {
        state.SkipWithError(rig.problem.c_str());
        return;
    }
    engine::Engine engine;
    app::EngineSystems systems(engine);
    systems.setRenderBackend(rig.gl.get());
    buildGrid(state.range(0) == 0);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);  // uploads
    for (auto _ : state) {
        rig.window->pumpEvents();
        engine.runFrame(1.0 / 60);
        rig.window->present();
        // Reading the frame back waits until the software renderer has really drawn it.
        benchmark::DoNotOptimize(rig.gl->readFrame().width());
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = rig.gl->lastFrame().drawCalls;
    systems.setRenderBackend(nullptr);
}
BENCHMARK(BM_Grid99)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig;
        if (!rig.open()) {
            state.SkipWithError(rig.problem.c_str());
            return;
        }
        engine::Engine engine;
        app::EngineSystems systems(engine);
        systems.setRenderBackend(rig.gl.get());
        buildGrid(false);
        engine.runFrame(1.0 / 60);
        rig.window->present();
        systems.setRenderBackend(nullptr);
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
