// What a player must read at a glance in a picture of a level: which cells are solid, which
// are open and what can be taken. Over the looks fixture (every kind of cell, see
// LevelRenderTest.cpp), in summer (level 1) and winter (level 16):
//   - every dirt variant shows at least 1.6 times as bright as the brightest backdrop;
//   - a hole is darker along its border than in its middle, at every quality level;
//   - cracked stone, stone and dirt stay apart in brightness or grain;
// and the pictures of all of it, dug and undug, at two screen sizes, are kept as one montage.

#include <array>
#include <map>

#include "LevelShot.h"
#include "content/looks/SceneryLooks.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenery/BGviev.h"
#include "game/scenery/CubeVievControl.h"

using namespace testing_support;

namespace {

struct Season {
    const char* name;
    int level;
    const char* folder;
};
constexpr std::array<Season, 2> kSeasons{{{"summer", 1, "Materials/"}, {"winter", 16, "Materials/Winter/"}}};

// The hole the tests dig: a dirt cell with cells standing on all four sides (stone below)
// that stay when it goes (the spikes above open only under a collapsing cracked cell).
constexpr int kHoleCol = 6, kHoleRow = 3;

std::unique_ptr<LevelShot> startSeason(const Season& s, int width = kWidth, int height = kHeight) {
    return std::make_unique<LevelShot>("", assetsWith(kLooksFixture + "/1.txt", s.level), std::nullopt, s.level, width,
                                       height);
}

// The camera straight in front of a cell, so its hole shows the whole backdrop square and
// the four walls around it alike.
void faceCell(int col, int row) {
    engine::GameObject* cam = heldCamera();
    ASSERT_NE(cam, nullptr);
    cam->setPosition({float(col), -float(row), cam->position().z});
}

engine::MeshRenderer* rendererOf(engine::GameObject* o) { return o ? o->getComponent<engine::MeshRenderer>() : nullptr; }

// The season's level, started, with the camera held in front of the hole's cell.
std::unique_ptr<LevelShot> facingTheHole(const Season& s) {
    auto shot = startSeason(s);
    shot->rig.frames(2);
    faceCell(kHoleCol, kHoleRow);
    return shot;
}

// The pixels of a cell's front face, as far out from its middle as `half` (in cells).
Region faceOf(const LevelShot& shot, const Bitmap& img, int col, int row, float half) {
    const Vec3 mid = LevelShot::front(col, row);
    return shot.region(img, mid - Vec3(half, half, 0.f), mid + Vec3(half, half, 0.f));
}

// Digs the hole; returns its backdrop tile, which stays where the cell was.
engine::GameObject* digHole(LevelShot& shot) {
    CubeControl* cell = cellAt(kHoleCol, kHoleRow);
    EXPECT_NE(cell, nullptr);
    if (!cell) return nullptr;
    engine::GameObject* tile = cell->gameObject()->find("BG");
    cell->TryDestroyMe(false);
    shot.rig.frames(3);
    EXPECT_EQ(cellAt(kHoleCol, kHoleRow), nullptr);
    return tile;
}

// The backdrop square of the hole, as far in from its edges as `inner` and out to `outer`
// (in cells from its middle): the ring between, or the middle square for inner 0.
float holeLuminance(const LevelShot& shot, const Bitmap& img, float inner, float outer) {
    const float x = kHoleCol, y = -float(kHoleRow), z = 0.52f;
    if (inner <= 0.f) return shot.region(img, {x - outer, y - outer, z}, {x + outer, y + outer, z}).mean.luminance();
    // Four strips along the edges, each the length of the middle between them.
    const float m = inner;
    const std::array<Region, 4> strips{shot.region(img, {x - outer, y - m, z}, {x - inner, y + m, z}),
                                       shot.region(img, {x + inner, y - m, z}, {x + outer, y + m, z}),
                                       shot.region(img, {x - m, y - outer, z}, {x + m, y - inner, z}),
                                       shot.region(img, {x - m, y + inner, z}, {x + m, y + outer, z})};
    float sum = 0.f;
    for (const Region& r : strips) sum += r.mean.luminance();
    return sum / strips.size();
}

TEST(CellReading, EveryDirtVariantShowsAtLeast16TimesAsBrightAsTheBrightestBackdrop) {
    {
        RenderRig probe;
        REQUIRE_RIG(probe);
    }
    for (const Season& season : kSeasons) {
        auto shot = facingTheHole(season);
        // Every dirt variant on the hole's cell, then every backdrop in its hole: the same place
        // on the screen under the same light.
        engine::MeshRenderer* cell = rendererOf(cellAt(kHoleCol, kHoleRow)->gameObject());
        std::map<std::string, float> dirt, back;
        for (const char* name : CubeVievControl::kDirtNames) {
            cell->setSharedMaterial(content::sceneryMaterial(season.folder + std::string(name)));
            dirt[name] = faceOf(*shot, shot->rig.frames(1), kHoleCol, kHoleRow, 0.4f).mean.luminance();
        }
        engine::MeshRenderer* tile = rendererOf(digHole(*shot));
        ASSERT_NE(tile, nullptr);
        for (int k = 1; k <= 11; ++k) {
            const std::string name = "Back" + std::to_string(k);
            tile->setSharedMaterial(content::sceneryMaterial(season.folder + name));
            // The middle of the hole, where its border's shade does not reach.
            back[name] = holeLuminance(*shot, shot->rig.frames(1), 0.f, 0.2f);
        }
        float darkestDirt = 1e9f, brightestBack = 0.f;
        std::string darkest, brightest;
        for (const auto& [name, l] : dirt) {
            if (l < darkestDirt) darkestDirt = l, darkest = name;
        }
        for (const auto& [name, l] : back) {
            if (l > brightestBack) brightestBack = l, brightest = name;
        }
        std::printf("%s: darkest dirt %s %.1f, brightest backdrop %s %.1f, ratio %.2f\n", season.name, darkest.c_str(),
                    darkestDirt, brightest.c_str(), brightestBack, darkestDirt / brightestBack);
        EXPECT_GE(darkestDirt, 1.6f * brightestBack) << season.name << ": " << darkest << " against " << brightest;
    }
}

TEST(CellReading, AHoleIsDarkerAlongItsBorderThanInItsMiddleAtEveryQualityLevel) {
    {
        RenderRig probe;
        REQUIRE_RIG(probe);
    }
    for (const Season& season : kSeasons) {
        auto shot = facingTheHole(season);
        engine::MeshRenderer* tile = rendererOf(digHole(*shot));
        ASSERT_NE(tile, nullptr);
        // The plain backdrop, so only the shade differs between border and middle.
        tile->setSharedMaterial(content::sceneryMaterial(season.folder + std::string("Back1")));
        for (int q = 0; q < engine::Quality::kLevels; ++q) {
            engine::Quality::setLevel(q);
            const Bitmap img = shot->rig.frames(2);
            if (q == 0) keep(img, std::string("hole-") + season.name + "-quality-0");
            const float middle = holeLuminance(*shot, img, 0.f, 0.15f);
            const float border = holeLuminance(*shot, img, 0.36f, 0.46f);
            std::printf("%s, quality %d: hole middle %.1f, border %.1f\n", season.name, q, middle, border);
            EXPECT_LT(border, 0.85f * middle) << season.name << ", quality " << q;
        }
        engine::Quality::setLevel(engine::Quality::kDefault);
    }
}

TEST(CellReading, CrackedStoneStoneAndDirtStayApartInBrightnessOrGrainAt640x360) {
    {
        RenderRig probe;
        REQUIRE_RIG(probe);
    }
    struct Face {
        std::string name;
        Region seen;
    };
    for (const Season& season : kSeasons) {
        auto shot = startSeason(season);
        shot->rig.frames(3);
        // Stone and cracked stone stand side by side in row 1, then cracked dirt, which shows
        // each dirt variant in turn: three neighbours under one light.
        auto face = [&](const Bitmap& img, int col) { return faceOf(*shot, img, col, 1, 0.42f); };
        engine::MeshRenderer* dirt = rendererOf(cellAt(5, 1)->gameObject());
        std::vector<Face> faces;
        for (const char* name : CubeVievControl::kDirtNames) {
            dirt->setSharedMaterial(content::sceneryMaterial(season.folder + std::string(name)));
            const Bitmap img = shot->rig.frames(1);
            if (faces.empty()) faces = {{"stone", face(img, 3)}, {"cracked stone", face(img, 4)}};
            faces.push_back({name, face(img, 5)});
        }
        for (size_t i = 0; i < 2; ++i) {
            for (size_t j = i + 1; j < faces.size(); ++j) {
                const Region& a = faces[i].seen;
                const Region& b = faces[j].seen;
                const float brightness = std::abs(a.mean.luminance() - b.mean.luminance());
                const float grain = std::abs(a.deviation - b.deviation);
                std::printf("%s: %s (%.0f, grain %.1f) against %s (%.0f, grain %.1f)\n", season.name, faces[i].name.c_str(),
                            a.mean.luminance(), a.deviation, faces[j].name.c_str(), b.mean.luminance(), b.deviation);
                EXPECT_TRUE(brightness >= 15.f || grain >= 8.f) << season.name << ": " << faces[i].name << " against " << faces[j].name;
            }
        }
    }
}


// The part of `img` from (x0, y0), w x h pixels (edge pixels repeated outside it).
Bitmap cropped(const Bitmap& img, int x0, int y0, int w, int h) {
    Bitmap out(w, h, {0, 0, 0, 255});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) out.set(x, y, img.at(std::clamp(x0 + x, 0, img.width() - 1), std::clamp(y0 + y, 0, img.height() - 1)));
    }
    return out;
}

// Pictures side by side, in rows of `across`, on a dark ground with a gap between them.
Bitmap montage(const std::vector<Bitmap>& pictures, int across) {
    const int w = pictures.at(0).width(), h = pictures.at(0).height(), gap = 4;
    const int rows = int(pictures.size() + across - 1) / across;
    Bitmap out(across * (w + gap) + gap, rows * (h + gap) + gap, {40, 40, 40, 255});
    for (size_t i = 0; i < pictures.size(); ++i) {
        const int ox = gap + int(i % across) * (w + gap), oy = gap + int(i / across) * (h + gap);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) out.set(ox + x, oy + y, pictures[i].at(x, y));
        }
    }
    return out;
}

TEST(CellReading, EveryKindDugAndUndugInBothSeasonsAtTwoScreenSizes) {
    {
        RenderRig probe;
        REQUIRE_RIG(probe);
    }
    struct Size {
        int width, height;
    };
    for (const Size size : {Size{640, 360}, Size{1920, 1080}}) {
        std::vector<Bitmap> pictures;
        for (const Season& season : kSeasons) {
            auto shot = startSeason(season, size.width, size.height);
            const Bitmap undug = shot->rig.frames(4);
            // Every cell that goes: all but stone and lava (cracked stone to dynamite).
            for (int row = 0; row <= 3; ++row) {
                for (int col = 1; col <= 8; ++col) {
                    if (CubeControl* cell = cellAt(col, row)) {
                        const auto kind = cell->TypeCube;
                        if (kind != CubeControl::DontDestroy_X && kind != CubeControl::Lava_L) cell->TryDestroyMe(true);
                    }
                }
            }
            const Bitmap dug = shot->rig.frames(3);
            // The grid and a cell's width around it.
            const Vec3 lo = shot->screen({-1.5f, -4.5f, -0.5f}), hi = shot->screen({10.5f, 1.5f, -0.5f});
            const int x0 = int(lo.x), y0 = size.height - int(hi.y), w = int(hi.x - lo.x), h = int(hi.y - lo.y);
            for (const Bitmap* img : {&undug, &dug}) {
                const std::string name = std::string("kinds-") + season.name + (img == &dug ? "-dug-" : "-") +
                                         std::to_string(size.width);
                keep(*img, name);
                pictures.push_back(cropped(*img, x0, y0, w, h));
            }
            // In the dug picture the emptied hole reads darker than every dirt in the undug one.
            const float open = holeLuminance(*shot, dug, 0.f, 0.2f);
            float darkestDirt = 1e9f;
            for (int col = 2; col <= 8; ++col) darkestDirt = std::min(darkestDirt, faceOf(*shot, undug, col, 3, 0.4f).mean.luminance());
            std::printf("%s at %dx%d: darkest dirt of row 3 %.1f, the emptied hole %.1f\n", season.name, size.width,
                        size.height, darkestDirt, open);
            EXPECT_GE(darkestDirt, 1.6f * open) << season.name << " at " << size.width;
        }
        keep(montage(pictures, 2), "kinds-montage-" + std::to_string(size.width));
    }
}

}  // namespace
