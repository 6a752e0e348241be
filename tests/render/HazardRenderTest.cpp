// Pictures of the two hazard effects a player must see: the MouseMiner's danger warning over
// the cells that hide a danger, and the flame that flares out of lava when something falls in.
// Each is measured as the difference it makes: the same run played twice, once without the
// effect, compared pixel by pixel over the cells it belongs to.
//
// tests/fixtures/levels/danger/1.txt        tests/fixtures/levels/flame/1.txt
//   row 0  X . . . . . . . . . X              row 0  X . . . . . . . . . X
//   row 1  X D D D M D D D D D X              row 1  X D D L D D D D D D X
//   row 2  X D D L D D D D D D X              row 2  X X X X X X X X X X X
//   row 3  X X X X X X X X X X X

#include <algorithm>
#include <functional>
#include <sstream>

#include "LevelShot.h"
#include "engine/anim/ParticleSystem.h"
#include "game/player/CharContr.h"
#include "game/player/Chars.h"
#include "game/player/Danger.h"

using namespace testing_support;

namespace {

const std::string kFixtures = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/";

// A rectangle of the image (rows from the top) that covers a piece of the level.
struct Area {
    int x0, y0, x1, y1;
    int pixels() const { return (x1 - x0) * (y1 - y0); }
};

// The screen rectangle of the world rectangle [lo, hi] on the plane z.
Area areaOf(const LevelShot& shot, engine::Vec2 lo, engine::Vec2 hi, float z) {
    const Vec3 a = shot.screen({lo.x, lo.y, z}), b = shot.screen({hi.x, hi.y, z});
    return {int(std::min(a.x, b.x)), kHeight - int(std::max(a.y, b.y)), int(std::max(a.x, b.x)),
            kHeight - int(std::min(a.y, b.y))};
}
// A cell's front face, a little inside its edges.
Area faceOf(const LevelShot& shot, int col, int row) {
    return areaOf(shot, {col - 0.45f, -row - 0.45f}, {col + 0.45f, -row + 0.45f}, -0.5f);
}

// How two pictures of the same view differ over an area.
struct Difference {
    int changed = 0;  // pixels where some channel differs by more than kChanged
    int largest = 0;  // the largest difference of a channel, 0 to 255
    double share(const Area& a) const { return double(changed) / a.pixels(); }
};
constexpr int kChanged = 40;

Difference compare(const Bitmap& a, const Bitmap& b, const Area& area) {
    Difference d;
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            const Rgba8 p = a.at(x, y), q = b.at(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, most);
            d.changed += most > kChanged ? 1 : 0;
        }
    }
    return d;
}

// The mean colour of an area, each channel 0 to 255.
Colour mean(const Bitmap& img, const Area& area) {
    Colour c;
    for (int y = area.y0; y < area.y1; ++y) {
        for (int x = area.x0; x < area.x1; ++x) {
            const Rgba8 p = img.at(x, y);
            c.r += p.r, c.g += p.g, c.b += p.b;
        }
    }
    const float n = float(area.pixels());
    return {c.r / n, c.g / n, c.b / n};
}

std::string describe(const char* what, const Difference& d, const Area& a) {
    std::ostringstream s;
    s << what << ": " << d.changed << " of " << a.pixels() << " pixels changed (" << int(d.share(a) * 100)
      << "%), largest difference " << d.largest << "/255";
    return s.str();
}

// The pictures the danger run takes, and where its dangerous cells are on them.
struct DangerRun {
    Bitmap near, far;
    Area bomb{}, lava{};
    bool ok = false;
};

// The character walks right to stand close to a hidden bomb (one cell down and to the right)
// and to lava (two cells down), then walks back left out of reach and stands.
DangerRun playDanger(Chars who) {
    DangerRun run;
    LevelShot shot("0.10 axis Horizontal 1\n1.10 axis Horizontal 0\n2.50 axis Horizontal -1\n3.50 axis Horizontal 0\n",
                   kFixtures + "danger", static_cast<int>(who));
    if (!shot.rig.ready()) return run;
    run.near = shot.rig.frames(110);  // 1.8 s: standing at column 3
    const Vec3 at = engine::findWithTag("Player")->position();
    EXPECT_LT(glm::distance(at, Vec3(4.f, -1.f, 0.f)), Danger::kDistanceDanger);
    EXPECT_LT(glm::distance(at, Vec3(3.f, -2.f, 0.f)), Danger::kDistanceDanger);
    run.bomb = faceOf(shot, 4, 1);
    run.lava = faceOf(shot, 3, 2);
    run.far = shot.rig.frames(190);  // 5 s: back at the start, out of reach for 2 s
    const Vec3 back = engine::findWithTag("Player")->position();
    EXPECT_GE(glm::distance(back, Vec3(4.f, -1.f, 0.f)), Danger::kDistanceDanger);
    EXPECT_GE(glm::distance(back, Vec3(3.f, -2.f, 0.f)), Danger::kDistanceDanger);
    run.ok = true;
    return run;
}

TEST(HazardRender, TheMouseMinersDangerWarningShowsOverTheCellsWhileNearAndIsGoneOnceAway) {
    DangerRun mouse = playDanger(Chars::MouseMiner);
    DangerRun miner = playDanger(Chars::Miner);
    ASSERT_TRUE(mouse.ok && miner.ok) << "no window";
    keep(mouse.near, "danger-mouseminer-near");
    keep(miner.near, "danger-miner-near");
    keep(mouse.far, "danger-mouseminer-away");

    // Near: the same picture but for the warning, which covers most of each dangerous cell. Red
    // over the dirt of a hidden bomb stands out most; over lava, already orange, it turns the
    // lava red.
    struct Seen {
        const char* what;
        Area area;
        double share;
        int largest;
    };
    for (const Seen& s : {Seen{"hidden bomb", mouse.bomb, 0.8, 120}, Seen{"lava", mouse.lava, 0.4, 60}}) {
        const auto [what, area, share, largest] = s;
        const Difference d = compare(mouse.near, miner.near, area);
        std::cout << "[ measure  ] warning near, " << describe(what, d, area) << "\n";
        EXPECT_GT(d.share(area), share) << describe(what, d, area);
        EXPECT_GT(d.largest, largest) << describe(what, d, area);
        // Red: the warning pushes the cell's colour towards red, away from green.
        const Colour warned = mean(mouse.near, area), plain = mean(miner.near, area);
        EXPECT_GT(warned.r - warned.g, plain.r - plain.g + 20.f) << what;
    }
    // Away: nothing of it is left; the cells look as they do for a character without the sense.
    for (auto [what, area] : {std::pair{"hidden bomb", mouse.bomb}, std::pair{"lava", mouse.lava}}) {
        const Difference d = compare(mouse.far, miner.far, area);
        std::cout << "[ measure  ] warning away, " << describe(what, d, area) << "\n";
        EXPECT_EQ(d.changed, 0) << describe(what, d, area);
    }
}

// The pictures of the flame run: half a second into the flame, and after it.
struct FlameRun {
    Bitmap during, after;
    Area above{};
    bool ok = false;
};

// The player walks right into the lava; its flame plays for a second. Without `flame` the
// effect is built but emits nothing.
FlameRun playFlame(bool flame) {
    FlameRun run;
    LevelShot shot("0.10 axis Horizontal 1\n0.90 axis Horizontal 0\n", kFixtures + "flame");
    if (!shot.rig.ready()) return run;
    shot.rig.frames(1);
    CubeControl* lava = cellAt(3, 1);
    EXPECT_NE(lava, nullptr);
    if (!lava) return run;
    auto* effect = lava->gameObject()->find("Lava/FlameEffect")->getComponent<engine::ParticleSystem>();
    if (!flame) effect->settings().maxParticles = 0;
    auto* hero = engine::findWithTag("Player")->getComponent<CharContr>();
    int frames = 0;
    while (!hero->iDie && frames++ < 120) shot.rig.frames(1);
    EXPECT_TRUE(hero->iDie) << "the player walks into the lava";
    EXPECT_TRUE(effect->isPlaying());
    run.during = shot.rig.frames(30);
    // The cell above the lava and a cell's height over it, where the flame rises; the player
    // lies left of it.
    run.above = areaOf(shot, {2.6f, -0.45f}, {3.4f, 1.f}, 0.f);
    // The flame stops a second after it started; its last tongues are gone 0.75 s later.
    run.after = shot.rig.frames(80);
    EXPECT_TRUE(effect->isStopped());
    run.ok = true;
    return run;
}

TEST(HazardRender, TheLavaFlameRisesAboveTheLavaForItsSecondAndThenGoes) {
    FlameRun with = playFlame(true);
    FlameRun without = playFlame(false);
    ASSERT_TRUE(with.ok && without.ok) << "no window";
    keep(with.during, "lava-flame");
    keep(without.during, "lava-no-flame");

    const Difference rising = compare(with.during, without.during, with.above);
    std::cout << "[ measure  ] flame, " << describe("above the lava", rising, with.above) << "\n";
    EXPECT_GT(rising.share(with.above), 0.2) << describe("above the lava", rising, with.above);
    // Behind it is the pale sky over the horizon: the brightest tongues stand out from it by
    // some 150 of 255.
    EXPECT_GT(rising.largest, 120) << describe("above the lava", rising, with.above);
    // Fire colours where it rises: red over the blue of the sky.
    const Colour fire = mean(with.during, with.above), sky = mean(without.during, with.above);
    EXPECT_GT(fire.r - fire.b, sky.r - sky.b + 20.f);

    const Difference gone = compare(with.after, without.after, with.above);
    std::cout << "[ measure  ] flame, " << describe("after its second", gone, with.above) << "\n";
    EXPECT_EQ(gone.changed, 0) << describe("after its second", gone, with.above);
}

}  // namespace
