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
// BM_LevelLoad/N: bench/levels/99.txt cut to N x N cells (its top left corner, framed in stone),
// loaded from nothing to its first frame shown, then taken down (the scene unloaded, as a
// replay's or the game's end does); the milliseconds of each, median of the runs, and per
// thousand cells above what a 5 x 5 level costs in the same run, which stay flat from the
// smallest size to the largest when both grow linearly with the level.
// BM_GameStart: the window game as a player starts it (a fresh data folder, the main menu): the
// time from starting the program until it has shown its first frame and quit (`--frames 1`),
// and first_frame_ms, when it says it showed that frame after its start (median).
// BM_Limit: what the driver can do at best in the same window at 1280 x 720, with a minimal GL
// program of its own: Arg 0 only clears, Arg 1 draws one full-screen opaque textured quad (a
// 32-pixel texture repeated as the cells' faces are, sampled as the default quality samples
// them), Arg 3 three such layers at three depths, nearest first under the depth test (as the
// cells hide their backdrops and the backdrops the sky). A level's fps over Arg 1's, from the
// same run, is how near the level's frame comes to the renderer's limit.

#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <string>
#include <utility>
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
#include "tests/support/TempDir.h"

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

// The start straight into level `level`.
content::StartRequest levelRequest(int level) {
    content::StartRequest r;
    r.level = level;
    return r;
}

// A level scene as `grubdelve --level N --assets DIR` starts it (its saved game in a
// throw-away data folder, in a folder of this run's own).
void startLevel(engine::Engine& engine, const std::string& assets, int level) {
    static const testing_support::TempDir folder;
    const auto data = std::filesystem::path(folder.path()) / "data";
    std::filesystem::remove_all(data);
    engine::Paths::setAssetDir(std::string(GRUBDELVE_SOURCE_DIR) + "/" + assets);
    engine::Paths::setDataDir(data.string());
    engine::Preferences::openShared();
    content::registerGame(engine);
    content::start(engine, levelRequest(level));
}

void startLevel99(engine::Engine& engine) { startLevel(engine, "bench/levels", 99); }

// CPU time of a clock (the calling thread's, the whole process's), in milliseconds.
double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
double threadCpuMs() { return cpuMs(CLOCK_THREAD_CPUTIME_ID); }
// The whole process's: with a software renderer, its drawing threads' too.
double processCpuMs() { return cpuMs(CLOCK_PROCESS_CPUTIME_ID); }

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

// --- the renderer's limit ---------------------------------------------------------------------

// The limit cases: `layers` full-screen opaque quads (none: only the clear) drawn by a minimal GL
// program of their own into the window, at depths 0, 0.3 and 0.6, nearest first. Their texture
// is 32 pixels across, repeated about as often as the cells' faces are across the view and
// sampled as the default quality samples the cells.
class LimitScene {
public:
    explicit LimitScene(int layers) : layers_(layers) {
        const char* vs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
out vec2 vUv;
void main() {
    vUv = (aPos.xy * 0.5 + 0.5) * vec2(24.0, 13.5);
    gl_Position = vec4(aPos, 1.0);
}
)";
        const char* fs = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uTex;
out vec4 oColor;
void main() { oColor = texture(uTex, vUv); }
)";
        auto shader = [](GLenum kind, const char* src) {
            GLuint s = glCreateShader(kind);
            glShaderSource(s, 1, &src, nullptr);
            glCompileShader(s);
            return s;
        };
        program_ = glCreateProgram();
        const GLuint v = shader(GL_VERTEX_SHADER, vs), f = shader(GL_FRAGMENT_SHADER, fs);
        glAttachShader(program_, v);
        glAttachShader(program_, f);
        glLinkProgram(program_);
        glDeleteShader(v);
        glDeleteShader(f);
        std::vector<float> quads;
        for (int l = 0; l < layers; ++l) {
            const float z = 0.3f * static_cast<float>(l);
            for (int q : {0, 1, 2, 0, 2, 3}) quads.insert(quads.end(), {q == 1 || q == 2 ? 1.f : -1.f, q >= 2 ? 1.f : -1.f, z});
        }
        glGenVertexArrays(1, &vao_);
        glBindVertexArray(vao_);
        glGenBuffers(1, &vbo_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(float)), quads.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
        glBindVertexArray(0);
        const auto image = engine::Texture::noise(32, {120, 80, 40, 255}, 0.3f, 1);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 32, 32, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->bitmap().bytes().data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    ~LimitScene() {
        glDeleteTextures(1, &texture_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
    }
    // One frame: drawn, shown and waited for.
    void frame(engine::Window& window) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window.drawableWidth(), window.drawableHeight());
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glClearColor(0.1f, 0.1f, 0.2f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (layers_ > 0) {
            glUseProgram(program_);
            glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
            glActiveTexture(GL_TEXTURE0);
            glBindSampler(0, 0);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glBindVertexArray(vao_);
            glDrawArrays(GL_TRIANGLES, 0, 6 * layers_);
            glBindVertexArray(0);
        }
        window.present();
        glFinish();
    }

private:
    int layers_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, texture_ = 0;
};

void BM_Limit(benchmark::State& state) {
    Rig rig;
    if (!rig.open(state)) return;
    LimitScene limit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.window->pumpEvents();
        limit.frame(*rig.window);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Limit)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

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

// The level scene at 1280 x 720 at the default quality, each of its frames followed by a frame of
// the one-quad limit (LimitScene) in the same window, so the two share the machine's load alike.
// The time is the level's frames alone. Counters: fps (the level's, from the median frame);
// limit_fps (the one-quad limit's, from its median frame); of_limit, the one over the other;
// cpu_ms, the main thread's CPU time per frame in the engine (simulation and render gathering;
// median); gl_cpu_ms, the main thread's CPU time per frame inside the GL backend (median);
// all_cpu_ms and limit_all_cpu_ms, the CPU time of all the process's threads (a software
// renderer's drawing threads too) per frame of the level and of the limit (medians), and
// cpu_of_limit, the one over the other: the work a frame takes, which a busy machine does not
// blur as it blurs the frame rate.
void BM_Level(benchmark::State& state, LevelView view) {
    Rig rig;
    if (!rig.open(state)) return;
    engine::Engine engine;
    app::EngineSystems systems(engine);
    TimedBackend timed(*rig.gl);
    systems.setRenderBackend(&timed);
    showLevel(engine, view);
    LimitScene limit(1);
    std::vector<double> cpu, gl, frames, limits, all, limitAll;
    auto seconds = [](auto from) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        double p0 = processCpuMs();
        rig.window->pumpEvents();
        timed.spent = 0.0;
        const double t0 = threadCpuMs();
        engine.runFrame(1.0 / 60);
        const double frameCpu = threadCpuMs() - t0;
        rig.window->present();
        rig.gl->finish();
        frames.push_back(seconds(start));
        all.push_back(processCpuMs() - p0);
        state.SetIterationTime(frames.back());
        cpu.push_back(frameCpu - timed.spent);
        gl.push_back(timed.spent);
        start = std::chrono::steady_clock::now();
        p0 = processCpuMs();
        limit.frame(*rig.window);
        limits.push_back(seconds(start));
        limitAll.push_back(processCpuMs() - p0);
    }
    state.counters["fps"] = 1.0 / median(frames);
    state.counters["limit_fps"] = 1.0 / median(limits);
    state.counters["of_limit"] = median(limits) / median(frames);
    state.counters["all_cpu_ms"] = median(all);
    state.counters["limit_all_cpu_ms"] = median(limitAll);
    state.counters["cpu_of_limit"] = median(limitAll) / median(all);
    state.counters["cpu_ms"] = median(cpu);
    state.counters["gl_cpu_ms"] = median(gl);
    state.counters["drawCalls"] = rig.gl->lastFrame().drawCalls;
    systems.setRenderBackend(nullptr);
}
// The 99 x 99 level framed at the player's start, in the middle (cells and backdrops fill the
// whole view) and at the bottom corner; the same middle cut out as a 30 x 20 level
// (bench/levels/98.txt, the camera over the same cells); the first shipped level (12 x 4).
BENCHMARK_CAPTURE(BM_Level, 99_start, LevelView{"bench/levels", 99, true})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 99_middle, LevelView{"bench/levels", 99, false, {49.f, -49.f}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 99_corner, LevelView{"bench/levels", 99, false, {97.f, -97.f}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, 30x20_middle, LevelView{"bench/levels", 98, false, {15.f, -10.f}})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);
BENCHMARK_CAPTURE(BM_Level, shipped_1, LevelView{"assets/levels", 1, true})
    ->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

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
// bench/levels/99.txt's top left `size` x `size` cells, with stone along the right and bottom.
std::string croppedLevel(int size) {
    std::ifstream in(std::string(GRUBDELVE_SOURCE_DIR) + "/bench/levels/99.txt");
    std::string text, line;
    for (int r = 0; r < size && std::getline(in, line); ++r) {
        line.resize(static_cast<size_t>(size), ' ');
        line.back() = 'X';
        if (r == size - 1) line.assign(static_cast<size_t>(size), 'X');
        text += line + "\n";
    }
    return text;
}

// Level `level` of `folder`/levels loaded from nothing to its first frame shown, then taken
// down; the milliseconds of each.
std::pair<double, double> loadAndTearDown(Rig& rig, const std::filesystem::path& folder, int level) {
    std::filesystem::remove_all(folder / "data");
    const auto t0 = std::chrono::steady_clock::now();
    auto engine = std::make_unique<engine::Engine>();
    auto systems = std::make_unique<app::EngineSystems>(*engine);
    systems->setRenderBackend(rig.gl.get());
    engine::Paths::setAssetDir((folder / "levels").string());
    engine::Paths::setDataDir((folder / "data").string());
    engine::Preferences::openShared();
    content::registerGame(*engine);
    content::start(*engine, levelRequest(level));
    engine->runFrame(1.0 / 60);
    rig.window->present();
    rig.gl->finish();
    const auto t1 = std::chrono::steady_clock::now();
    systems->setRenderBackend(nullptr);
    systems.reset();
    engine.reset();
    const auto t2 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(),
            std::chrono::duration<double, std::milli>(t2 - t1).count()};
}

// The size's level is level 99 of the folder; a 5 x 5 one, level 98, is what any level costs
// whatever its size (content, shaders, the interface), taken off before the cost per cell.
void BM_LevelLoad(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / ("grubdelve-bench-load-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "levels");
    std::ofstream(folder / "levels" / "99.txt") << croppedLevel(size);
    std::ofstream(folder / "levels" / "98.txt") << croppedLevel(5);
    Rig rig;
    if (!rig.open(state)) return;
    std::vector<double> load, teardown, load5, teardown5;
    for (auto _ : state) {
        const auto [l, t] = loadAndTearDown(rig, folder, 99);
        state.PauseTiming();
        const auto [l5, t5] = loadAndTearDown(rig, folder, 98);
        state.ResumeTiming();
        load.push_back(l);
        teardown.push_back(t);
        load5.push_back(l5);
        teardown5.push_back(t5);
    }
    const double cells = (static_cast<double>(size) * size - 25.0) / 1000.0;
    state.counters["load_ms"] = median(load);
    state.counters["teardown_ms"] = median(teardown);
    state.counters["load_5x5_ms"] = median(load5);
    state.counters["teardown_5x5_ms"] = median(teardown5);
    state.counters["load_ms_per_1k_cells"] = (median(load) - median(load5)) / cells;
    state.counters["teardown_ms_per_1k_cells"] = (median(teardown) - median(teardown5)) / cells;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LevelLoad)->Arg(10)->Arg(25)->Arg(50)->Arg(75)->Arg(99)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_GameStart(benchmark::State& state) {
    const std::string folder = newFolder(state);
    if (folder.empty()) return;
    const std::string game = GRUBDELVE_GAME, data = folder + "/data", said = folder + "/said.txt";
    std::vector<double> firstFrame;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        state.ResumeTiming();
        std::vector<std::string> args{game, "--frames", "1", "--verbose", "--data-dir", data};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t out;
        posix_spawn_file_actions_init(&out);
        posix_spawn_file_actions_addopen(&out, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&out, 2, said.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, game.c_str(), &out, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the game did not start and quit");
        }
        posix_spawn_file_actions_destroy(&out);
        // "grubdelve: the first frame was shown N ms after the start"
        std::ifstream in(said);
        const std::string mark = "the first frame was shown ";
        for (std::string line; std::getline(in, line);) {
            const size_t at = line.find(mark);
            if (at != std::string::npos) firstFrame.push_back(std::stod(line.substr(at + mark.size())));
        }
    }
    state.counters["first_frame_ms"] = median(firstFrame);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

BENCHMARK(BM_LevelFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);


}  // namespace

BENCHMARK_MAIN();
