#pragma once
// The level scene in a window, for tests that look at a level's pictures or play it with real
// device events: a level (1 unless told) of an asset folder, a fresh data folder, optionally an
// input script fed as --script feeds it.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "RenderRig.h"
#include "app/ScriptFeeder.h"
#include "content/Game.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "game/level/CubeControl.h"
#include "game/player/CameraController.h"

namespace testing_support {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Every kind of cell in view of the start (see LevelRenderTest.cpp).
inline const std::string kLooksFixture = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/looks";

struct Colour {
    float r = 0, g = 0, b = 0;
    float distance(const Colour& o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
    float brightness() const { return (r + g + b) / 3.f; }
    // Luminance as the eye weighs the channels.
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
};

// The pixels of a screen rectangle: their mean colour, and the spread of their brightness
// (the brightest pixel's less the darkest's) and of their luminance (its standard deviation).
struct Region {
    Colour mean;
    float spread = 0;
    float deviation = 0;
};

// An asset folder holding `file` as level `level`.
inline std::string assetsWith(const std::string& file, int level) {
    const std::string dir = std::string(GRUBDELVE_BINARY_DIR) + "/render-test-output/assets-" + std::to_string(level);
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(file, dir + "/" + std::to_string(level) + ".txt", std::filesystem::copy_options::overwrite_existing);
    return dir;
}

// The average colour of a picture.
inline Colour meanColour(const Bitmap& img) {
    Colour sum;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 c = img.at(x, y);
            sum.r += c.r, sum.g += c.g, sum.b += c.b;
        }
    }
    const float n = std::max(1.f, float(img.width()) * img.height());
    return {sum.r / n, sum.g / n, sum.b / n};
}

// The level scene of the fixture level in a window, optionally fed by an input script.
class LevelShot {
public:
    explicit LevelShot(const std::string& script = "", const std::string& assets = kLooksFixture,
                       std::optional<int> character = std::nullopt, int level = 1, int width = kWidth,
                       int height = kHeight)
        : rig(width, height) {
        const std::string data = std::string(GRUBDELVE_BINARY_DIR) + "/render-test-output/level-data";
        std::filesystem::remove_all(data);
        engine::Paths::setAssetDir(assets);
        engine::Paths::setDataDir(data);
        engine::Preferences::openShared();
        engine::Random::seed(1);
        if (!rig.ready()) return;
        std::istringstream in(script);
        app::ScriptParse parsed = app::parseScript(in, "script");
        EXPECT_FALSE(parsed.error) << parsed.error->message();
        feeder = std::make_unique<app::ScriptFeeder>(parsed.events, ads);
        rig.systems.addFirst(feeder.get());
        content::registerGame(rig.engine);
        auto problem = content::start(rig.engine, {level, character});
        EXPECT_FALSE(problem) << *problem;
    }

    // The screen point of a world point, and the average colour of the square of `half` pixels
    // either way around it.
    Vec3 screen(Vec3 world) const { return engine::Camera::main()->worldToScreenPoint(world); }
    Colour average(const Bitmap& img, Vec3 world, int half = 4) const {
        Vec3 s = screen(world);
        Colour sum;
        int n = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                Rgba8 c = pixelAt(img, s + Vec3(dx, dy, 0));
                sum.r += c.r, sum.g += c.g, sum.b += c.b;
                ++n;
            }
        }
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    // The pixels of the screen rectangle around two world points.
    Region region(const Bitmap& img, Vec3 a, Vec3 b) const {
        const Vec3 p = screen(a), q = screen(b);
        const int h = img.height();
        const int x0 = int(std::min(p.x, q.x)), x1 = int(std::max(p.x, q.x));
        const int y0 = h - int(std::max(p.y, q.y)), y1 = h - int(std::min(p.y, q.y));
        Region r;
        float lo = 1e9f, hi = -1e9f;
        double sum = 0, squares = 0;
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(img.width(), x1); ++x) {
                const Rgba8 c = img.at(x, y);
                r.mean.r += c.r, r.mean.g += c.g, r.mean.b += c.b;
                const float v = (c.r + c.g + c.b) / 3.f;
                lo = std::min(lo, v), hi = std::max(hi, v);
                const double l = Colour{float(c.r), float(c.g), float(c.b)}.luminance();
                sum += l, squares += l * l;
                ++n;
            }
        }
        if (n == 0) return r;
        r.mean = {r.mean.r / n, r.mean.g / n, r.mean.b / n};
        r.spread = hi - lo;
        r.deviation = float(std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))));
        return r;
    }
    // The middle of a cell's front face.
    static Vec3 front(int col, int row, float up = 0.f) { return {float(col), -float(row) + up, -0.5f}; }

    RenderRig rig;
    engine::ScriptedAdvertService ads;
    std::unique_ptr<app::ScriptFeeder> feeder;
};

// The cell of a level at (col, row), found as the dig finds it: by a ray into the grid.
inline CubeControl* cellAt(int col, int row) {
    engine::RaycastHit hit;
    if (!engine::Physics::raycast({float(col), -float(row), -2.f}, {0.f, 0.f, 1.f}, 3.f, hit)) return nullptr;
    return hit.gameObject() ? hit.gameObject()->getComponent<CubeControl>() : nullptr;
}

// The level's camera with its following switched off, so the test places it; null without one.
inline engine::GameObject* heldCamera() {
    engine::GameObject* cam = engine::findWithTag("MainCamera");
    if (cam) cam->getComponent<CameraController>()->setEnabled(false);
    return cam;
}

}  // namespace testing_support
