// Rendering cost through the OpenGL backend. Needs a display; by hand, on a virtual one:
//
//     xvfb-run -a -s "-screen 0 1920x1080x24" ./build/bench/bench_render
//
// BM_Grid99: a 99 x 99 grid of cubes (the largest level) with a few materials, lit by a
// directional and a spot light, drawn at 1280 x 720 at the default quality; Arg 0 has the whole
// grid in view, Arg 1 the game's side view (about 24 x 14 cells, the rest culled).
// BM_FirstFrame: from opening the window to the first frame shown.
// BM_Level: the game's level scene (every kind of cell, their looks, backdrops, the player,
// the interface) at 1280 x 720 at the default quality: the 99 x 99 level bench/levels/99.txt
// at its start, in its middle and at its bottom corner, its middle cut out as a 30 x 20 level,
// and a shipped level; fps and the main thread's CPU time per frame.
// BM_Screenshot: a screenshot of a level's frame at 1280 x 720 written as a PNG file (F12);
// BM_ScreenshotFrameCost: what of it the game's frame pays.
// BM_LevelFirstFrame: from nothing (content registered, window opened, level read and placed)
// to the first frame of that level shown.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/ScreenshotWriter.h"
#include "app/Systems.h"
#include "content/Game.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/anim/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/CameraController.h"

namespace {

using engine::Vec3;

struct Rig {
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    std::string problem;
    // Opens the window and the GL backend; a benchmark that cannot have them is skipped.
    bool open(benchmark::State& state) {
        engine::WindowOptions o;
        o.vsync = false;
        engine::Window::Failure f;
        window = engine::Window::open(o, &f, &problem);
        if (window) gl = engine::GlRenderBackend::create(&problem);
        if (!gl) state.SkipWithError(problem.c_str());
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

// The measured frames: each one run, shown, and waited for until the driver has really drawn
// it (a software renderer may still be drawing when the frame is handed over), as the game
// itself does not read its frames back.
void drawFrames(benchmark::State& state, engine::Engine& engine, Rig& rig) {
    for (auto _ : state) {
        rig.window->pumpEvents();
        engine.runFrame(1.0 / 60);
        rig.window->present();
        rig.gl->finish();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = rig.gl->lastFrame().drawCalls;
}

void BM_Grid99(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state)) return;
    engine::Engine engine;
    app::EngineSystems systems(engine);
    systems.setRenderBackend(rig.gl.get());
    buildGrid(state.range(0) == 0);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);  // uploads
    drawFrames(state, engine, rig);
    systems.setRenderBackend(nullptr);
}
BENCHMARK(BM_Grid99)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        Rig rig;
        if (!rig.open(state)) return;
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

// A level scene as `grubdelve --level N --assets DIR` starts it (its saved game in a
// throw-away data folder).
void startLevel(engine::Engine& engine, const std::string& assets, int level) {
    const auto data = std::filesystem::temp_directory_path() / "grubdelve-bench-render";
    std::filesystem::remove_all(data);
    engine::Paths::setAssetDir(std::string(GRUBDELVE_SOURCE_DIR) + "/" + assets);
    engine::Paths::setDataDir(data.string());
    engine::Preferences::openShared();
    content::registerGame(engine);
    content::start(engine, {level, std::nullopt});
}

void startLevel99(engine::Engine& engine) { startLevel(engine, "bench/levels", 99); }

// CPU time of the calling thread, in milliseconds.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Passes frames on to the GL backend and keeps the main thread's CPU time spent in it (the
// driver's share: state, uploads, and with llvmpipe the vertex work), so a frame's CPU time
// splits into the engine's (simulation and render gathering) and the driver's.
class TimedBackend final : public engine::RenderBackend {
public:
    explicit TimedBackend(engine::RenderBackend& inner) : inner_(inner) {}
    bool wantsFrames() const override { return inner_.wantsFrames(); }
    void render(const engine::FrameData& frame) override {
        const double t0 = threadCpuMs();
        inner_.render(frame);
        spent += threadCpuMs() - t0;
    }
    engine::Bitmap readFrame() override { return inner_.readFrame(); }
    double spent = 0.0;

private:
    engine::RenderBackend& inner_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

// Where the camera looks in a measured level.
struct LevelView {
    const char* assets;
    int level;
    bool follow;        // the level camera follows the player (the start of the level)
    engine::Vec2 at{};  // else the camera stands still here (x, y; its depth stays)
};

// Starts the level and frames the view, then runs frames until the scene has settled and the
// view's cells are uploaded.
void showLevel(engine::Engine& engine, const LevelView& view) {
    startLevel(engine, view.assets, view.level);
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0 / 60);  // cells placed, uploads
    if (!view.follow) {
        engine::GameObject* cam = engine::findWithTag("MainCamera");
        cam->getComponent<CameraController>()->setEnabled(false);  // stop following the player
        cam->setPosition({view.at.x, view.at.y, cam->position().z});
    }
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);  // settled, the view's cells uploaded
}

// The level scene at 1280 x 720 at the default quality. Counters: fps; cpu_ms, the main
// thread's CPU time per frame in the engine (simulation and render gathering; median);
// gl_cpu_ms, the main thread's CPU time per frame inside the GL backend (median).
void BM_Level(benchmark::State& state, LevelView view) {
    Rig rig;
    if (!rig.open(state)) return;
    engine::Engine engine;
    app::EngineSystems systems(engine);
    TimedBackend timed(*rig.gl);
    systems.setRenderBackend(&timed);
    showLevel(engine, view);
    std::vector<double> cpu, gl;
    for (auto _ : state) {
        rig.window->pumpEvents();
        timed.spent = 0.0;
        const double t0 = threadCpuMs();
        engine.runFrame(1.0 / 60);
        const double frameCpu = threadCpuMs() - t0;
        rig.window->present();
        rig.gl->finish();
        cpu.push_back(frameCpu - timed.spent);
        gl.push_back(timed.spent);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["gl_cpu_ms"] = median(gl);
    state.counters["drawCalls"] = rig.gl->lastFrame().drawCalls;
    systems.setRenderBackend(nullptr);
}
// The 99 x 99 level framed at the player's start, in the middle (cells and backdrops fill the
// whole view) and at the bottom corner; the same middle cut out as a 30 x 20 level
// (bench/levels/98.txt, the camera over the same cells); the first shipped level (12 x 4).
BENCHMARK_CAPTURE(BM_Level, 99_start, LevelView{"bench/levels", 99, true})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 99_middle, LevelView{"bench/levels", 99, false, {49.f, -49.f}})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 99_corner, LevelView{"bench/levels", 99, false, {97.f, -97.f}})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 30x20_middle, LevelView{"bench/levels", 98, false, {15.f, -10.f}})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, shipped_1, LevelView{"assets/levels", 1, true})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// A fresh folder for a benchmark's files; empty, and the benchmark skipped, when none can be made.
std::string newFolder(benchmark::State& state) {
    char folder[] = "/tmp/grubdelve-bench-shot-XXXXXX";
    if (mkdtemp(folder)) return folder;
    state.SkipWithError("no temporary folder");
    return "";
}

// What a screenshot (F12) costs at 1280 x 720 on a level's frame: the timed part writes the
// picture as a PNG file; read_ms is reading the frame back from the driver (median), png_kb the
// file's size.
void BM_Screenshot(benchmark::State& state, LevelView view) {
    Rig rig;
    if (!rig.open(state)) return;
    engine::Engine engine;
    app::EngineSystems systems(engine);
    systems.setRenderBackend(rig.gl.get());
    showLevel(engine, view);
    std::vector<double> read;
    engine::Bitmap shot;
    for (int i = 0; i < 10; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        shot = rig.gl->readFrame();
        read.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    const std::string folder = newFolder(state);
    if (folder.empty()) return;
    const std::string file = folder + "/shot.png";
    for (auto _ : state) {
        if (!shot.writePng(file)) state.SkipWithError("the picture was not written");
    }
    state.counters["read_ms"] = median(read);
    state.counters["png_kb"] = static_cast<double>(std::filesystem::file_size(file)) / 1024.0;
    state.counters["width"] = shot.width();
    state.counters["height"] = shot.height();
    std::filesystem::remove_all(folder);
    systems.setRenderBackend(nullptr);
}

// What F12 costs the frame in the window game: reading the frame back and handing it to the
// screenshot writer, which compresses and writes it on its own thread (waited for between the
// timed frames).
void BM_ScreenshotFrameCost(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state)) return;
    engine::Engine engine;
    app::EngineSystems systems(engine);
    systems.setRenderBackend(rig.gl.get());
    showLevel(engine, {"assets/levels", 1, true});
    const std::string folder = newFolder(state);
    if (folder.empty()) return;
    app::ScreenshotWriter shots;
    int n = 0;
    for (auto _ : state) {
        shots.write(rig.gl->readFrame(), folder + "/" + std::to_string(++n) + ".png");
        state.PauseTiming();
        for (const auto& shot : shots.finishAll())
            if (!shot.written) state.SkipWithError("the picture was not written");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    systems.setRenderBackend(nullptr);
}
BENCHMARK(BM_ScreenshotFrameCost)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

BENCHMARK_CAPTURE(BM_Screenshot, shipped_1, LevelView{"assets/levels", 1, true})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Screenshot, 99_middle, LevelView{"bench/levels", 99, false, {49.f, -49.f}})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_LevelFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine engine;
        app::EngineSystems systems(engine);
        Rig rig;
        if (!rig.open(state)) return;
        systems.setRenderBackend(rig.gl.get());
        startLevel99(engine);
        engine.runFrame(1.0 / 60);
        rig.window->present();
        rig.gl->finish();
        systems.setRenderBackend(nullptr);
    }
}
BENCHMARK(BM_LevelFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
