// Pictures of the scenery: a normal and a winter level, the dirt variants told apart, the sky
// and the earth around the level never one flat colour, winter lighter and colder; and no view
// a level allows that shows past the background to the clear colour.

#include <filesystem>
#include <map>

#include "LevelShot.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/LevelGenerator.h"

using namespace testing_support;

namespace {

struct Look {
    Colour mean;
    Region sky, strip, ground;
};

// Looks at the looks fixture as level `level` and checks what every level must show.
Look lookAt(int level, const char* keepAs) {
    LevelShot shot("", assetsWith(kLooksFixture + "/1.txt", level), std::nullopt, level);
    Look look;
    if (!shot.rig.ready()) return look;
    Bitmap img = shot.rig.frames(4);
    keep(img, keepAs);

    // Every dirt-looking cell shows the variant it picked; the variants differ on screen.
    std::map<std::string, std::vector<Colour>> variants;
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 8; ++col) {
            CubeControl* cell = cellAt(col, row);
            if (!cell) continue;
            const auto& m = cell->gameObject()->getComponent<engine::MeshRenderer>()->sharedMaterials()[0];
            if (m->name.find("/Dirt") == std::string::npos) continue;
            variants[m->name].push_back(shot.average(img, LevelShot::front(col, row), 6));
        }
    }
    EXPECT_GE(variants.size(), 3u) << keepAs;
    std::vector<std::pair<std::string, Colour>> means;
    for (const auto& [name, seen] : variants) {
        Colour m;
        for (const Colour& c : seen) m.r += c.r / seen.size(), m.g += c.g / seen.size(), m.b += c.b / seen.size();
        for (const auto& [other, o] : means) EXPECT_GT(m.distance(o), 15.f) << keepAs << ": " << name << " against " << other;
        means.push_back({name, m});
    }

    // The sky above the start, and the strip of earth left of the grid: neither one colour.
    look.sky = shot.region(img, {-3.f, 1.2f, 0.f}, {0.5f, 3.f, 0.f});
    look.strip = shot.region(img, {-6.f, -1.2f, -0.5f}, {-1.f, -3.5f, -0.5f});
    // Everything below the ground line: the earth beside the level and the cells.
    look.ground = shot.region(img, {-8.f, -0.6f, -0.5f}, {10.f, -5.f, -0.5f});
    EXPECT_GT(look.sky.spread, 6.f) << keepAs << ": the sky is not flat";
    EXPECT_GT(look.strip.spread, 30.f) << keepAs << ": the earth beside the level is not flat";
    const Rgba8 clear = toRgba(engine::Camera::main()->clearColor);
    EXPECT_GT(look.sky.mean.distance({float(clear.r), float(clear.g), float(clear.b)}), 30.f) << keepAs;
    look.mean = meanColour(img);
    return look;
}

TEST(SceneryRender, ANormalAndAWinterLevelShowVariedDirtUnderASkyAndWinterIsLighterAndColder) {
    {
        RenderRig probe;
        REQUIRE_RIG(probe);
    }
    const Look normal = lookAt(1, "scenery-normal");
    const Look winter = lookAt(16, "scenery-winter");
    std::printf("whole picture, mean r g b: normal %.0f %.0f %.0f, winter %.0f %.0f %.0f\n", normal.mean.r, normal.mean.g,
                normal.mean.b, winter.mean.r, winter.mean.g, winter.mean.b);
    std::printf("sky: normal %.0f %.0f %.0f (spread %.0f), winter %.0f %.0f %.0f (spread %.0f)\n", normal.sky.mean.r,
                normal.sky.mean.g, normal.sky.mean.b, normal.sky.spread, winter.sky.mean.r, winter.sky.mean.g,
                winter.sky.mean.b, winter.sky.spread);
    std::printf("earth strip: normal %.0f %.0f %.0f (spread %.0f), winter %.0f %.0f %.0f (spread %.0f)\n",
                normal.strip.mean.r, normal.strip.mean.g, normal.strip.mean.b, normal.strip.spread, winter.strip.mean.r,
                winter.strip.mean.g, winter.strip.mean.b, winter.strip.spread);
    std::printf("ground: normal %.0f %.0f %.0f, winter %.0f %.0f %.0f\n", normal.ground.mean.r, normal.ground.mean.g,
                normal.ground.mean.b, winter.ground.mean.r, winter.ground.mean.g, winter.ground.mean.b);
    EXPECT_GT(winter.mean.brightness(), normal.mean.brightness() + 10.f) << "winter is lighter";
    EXPECT_GT(winter.sky.mean.brightness(), normal.sky.mean.brightness()) << "an overcast winter sky is paler";
    // The ground is where the cold shows: frost and snow where summer has brown and green. (The
    // summer sky is bluer than the overcast winter one.)
    EXPECT_GT(winter.ground.mean.brightness(), normal.ground.mean.brightness() + 10.f) << "frosted ground";
    EXPECT_GT(winter.ground.mean.b - winter.ground.mean.r, normal.ground.mean.b - normal.ground.mean.r + 15.f) << "winter is colder";
    EXPECT_GT(winter.strip.mean.b - winter.strip.mean.r, normal.strip.mean.b - normal.strip.mean.r + 15.f);
}

// Pixels of the picture that show the clear colour, which the test makes a colour nothing else
// has.
int clearPixels(const Bitmap& img) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const Rgba8 c = img.at(x, y);
            n += c.r > 240 && c.g < 15 && c.b > 240;
        }
    }
    return n;
}

struct Corner {
    const char* name;
    bool right, bottom;
};

TEST(SceneryRender, NoCameraPositionALevelAllowsShowsTheClearColour) {
    struct LevelCase {
        std::string file;
        int level;
    };
    const std::string source = GRUBDELVE_SOURCE_DIR;
    for (const LevelCase& l : {LevelCase{kLooksFixture + "/1.txt", 1}, LevelCase{kLooksFixture + "/1.txt", 16},
                               LevelCase{source + "/bench/levels/99.txt", 99}}) {
        LevelShot shot("", assetsWith(l.file, l.level), std::nullopt, l.level);
        REQUIRE_RIG(shot.rig);
        shot.rig.frames(2);
        engine::GameObject* cam = heldCamera();
        ASSERT_NE(cam, nullptr);
        engine::Camera::main()->clearColor = {1.f, 0.f, 1.f, 1.f};
        const auto& rows = LevelGenerator::cubes;
        const float w = float(rows[0].size()), h = float(rows.size());
        // The player stands in columns 1 to W - 2 and rows 0 to H - 2 (or one row higher, for
        // a file without a closing line feed); the camera frames it from one cell lower.
        for (const Corner& c : {Corner{"top left", false, false}, Corner{"top right", true, false},
                                Corner{"bottom left", false, true}, Corner{"bottom right", true, true}}) {
            const float x = c.right ? w - 2.f : 1.f, y = (c.bottom ? -(h - 2.f) : 0.f) - 1.f;
            cam->setPosition({x, y, cam->position().z});
            Bitmap img = shot.rig.frames(1);
            if (l.level == 99 && c.right && c.bottom) keep(img, "scenery-99-bottom-right");
            EXPECT_EQ(clearPixels(img), 0) << "level " << l.level << ", camera at the " << c.name;
        }
    }
}

}  // namespace
