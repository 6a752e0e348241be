// The pictures of the ground, read the way a player reads them: open earth (the backdrop) far
// darker and greyer than any dirt, nothing in it in the colours of what can be taken, winter
// snow that comes and goes along the top of a cell; and the shade along the holes' borders,
// whose map covers exactly the cells that stand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "ScenerySupport.h"
#include "content/looks/SceneryLooks.h"
#include "engine/render/Material.h"
#include "engine/render/OcclusionMap.h"
#include "engine/render/RenderSystem.h"
#include "game/scenery/CubeVievControl.h"
#include "game/scenery/HoleShade.h"

namespace {

using scenery_test::SceneryTest;

constexpr std::array<const char*, 2> kFolders{"Materials/", "Materials/Winter/"};

struct Hsv {
    float h = 0, s = 0, v = 0;  // hue in degrees, saturation and value 0..1
};
Hsv hsv(float r, float g, float b) {
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), d = hi - lo;
    Hsv out{0.f, hi > 0.f ? d / hi : 0.f, hi};
    if (d <= 0.f) return out;
    if (hi == r) out.h = 60.f * std::fmod((g - b) / d + 6.f, 6.f);
    else if (hi == g) out.h = 60.f * ((b - r) / d + 2.f);
    else out.h = 60.f * ((r - g) / d + 4.f);
    return out;
}
float hueApart(float a, float b) {
    const float d = std::fmod(std::abs(a - b), 360.f);
    return std::min(d, 360.f - d);
}

const engine::Bitmap& picture(const std::string& name) {
    auto m = content::sceneryMaterial(name);
    EXPECT_NE(m, nullptr) << name;
    return m->mainTexture->bitmap();
}

struct Mean {
    float r = 0, g = 0, b = 0;
    float luminance() const { return 0.3f * r + 0.59f * g + 0.11f * b; }
    float saturation() const { return hsv(r, g, b).s; }
};
Mean meanOf(const engine::Bitmap& img) {
    double r = 0, g = 0, b = 0;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const engine::Rgba8 p = img.at(x, y);
            r += p.r, g += p.g, b += p.b;
        }
    }
    const double n = double(img.width()) * img.height();
    return {float(r / n), float(g / n), float(b / n)};
}

std::vector<std::string> backNames(const std::string& folder) {
    std::vector<std::string> out;
    for (int k = 1; k <= 11; ++k) out.push_back(folder + "Back" + std::to_string(k));
    return out;
}

TEST(CellPictures, EveryBackdropIsFarDarkerAndGreyerThanEveryDirtInBothSeasons) {
    for (const std::string folder : kFolders) {
        for (const std::string& back : backNames(folder)) {
            const Mean b = meanOf(picture(back));
            for (const char* d : CubeVievControl::kDirtNames) {
                const Mean dirt = meanOf(picture(folder + d));
                EXPECT_GE(dirt.luminance(), 1.6f * b.luminance()) << folder << d << " against " << back;
                EXPECT_LT(b.saturation(), dirt.saturation()) << folder << d << " against " << back;
            }
        }
    }
}

// The colours of what a player can take once a cell lets it go (gold, stairs to climb, bombs
// and dynamite to pick up, and the halo behind those), from the models the looks fixture's
// cells carry.
std::vector<engine::Vec4> takeableColours(SceneryTest& t) {
    const std::set<int32_t> takeable{CubeControl::Gold_G, CubeControl::Stairs_S, CubeControl::JustBombWeapon_J,
                                     CubeControl::JustDynamiteWeapon_I};
    std::vector<engine::Vec4> out;
    std::vector<engine::GameObject*> open;
    for (size_t r = 0; r < LevelGenerator::cubes.size(); ++r) {
        for (size_t c = 0; c < LevelGenerator::cubes[r].size(); ++c) {
            CubeControl* cell = t.Cell(int(c), int(r));
            if (!cell || !takeable.count(cell->TypeCube)) continue;
            engine::GameObject* o = cell->gameObject();
            for (size_t i = 0; i < o->childCount(); ++i) {
                if (o->child(i)->name() != CubeControl::kBackdropChild) open.push_back(o->child(i));
            }
        }
    }
    while (!open.empty()) {
        engine::GameObject* o = open.back();
        open.pop_back();
        for (size_t i = 0; i < o->childCount(); ++i) open.push_back(o->child(i));
        if (auto* r = o->getComponent<engine::MeshRenderer>()) {
            for (const auto& m : r->sharedMaterials()) {
                if (m && !m->mainTexture) out.push_back(m->color);
            }
        }
    }
    return out;
}

TEST_F(SceneryTest, NoBackdropShowsTheColoursOfWhatCanBeTaken) {
    CopyFixture(1, "looks/1.txt");
    Start(1);
    const std::vector<engine::Vec4> held = takeableColours(*this);
    ASSERT_GE(held.size(), 6u) << "gold, wood, iron, red, fuse, halo";
    for (const std::string folder : kFolders) {
        for (const std::string& back : backNames(folder)) {
            const engine::Bitmap& img = picture(back);
            int alike = 0;
            std::string example;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    const engine::Rgba8 p = img.at(x, y);
                    const Hsv px = hsv(p.r / 255.f, p.g / 255.f, p.b / 255.f);
                    for (const engine::Vec4& c : held) {
                        const Hsv k = hsv(c.r, c.g, c.b);
                        // A colour with a hue is matched by a pixel of nearly that hue and at least
                        // half its strength; a grey only by a pixel nearly as light. (A bomb's iron is
                        // as dark as open ground: a bomb to be taken stands out by its halo.)
                        const bool like = k.s >= 0.3f ? hueApart(px.h, k.h) < 30.f && px.s >= 0.5f * k.s && px.v >= 0.5f * k.v
                                                      : k.v >= 0.5f && px.v >= 0.6f * k.v;
                        if (like && alike++ == 0) example = std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
                    }
                }
            }
            EXPECT_EQ(alike, 0) << back << " has pixels like what can be taken, such as " << example;
        }
    }
}

// The top rows of a winter dirt's picture where snow lies: the columns whose top is much
// lighter than the middle of the picture.
std::vector<bool> snowAlongTheTop(const engine::Bitmap& img) {
    const Mean body = meanOf(img);
    std::vector<bool> snowy(static_cast<size_t>(img.width()));
    for (int x = 0; x < img.width(); ++x) {
        float top = 0.f;
        for (int y = 0; y < 2; ++y) {
            const engine::Rgba8 p = img.at(x, y);
            top = std::max(top, 0.3f * p.r + 0.59f * p.g + 0.11f * p.b);
        }
        snowy[static_cast<size_t>(x)] = top > body.luminance() + 45.f;
    }
    return snowy;
}

TEST(CellPictures, WinterSnowComesAndGoesAlongTheTopOfEachDirtAndNoTwoDirtsLineUp) {
    std::vector<std::vector<bool>> tops;
    for (const char* d : CubeVievControl::kDirtNames) {
        const std::vector<bool> snowy = snowAlongTheTop(picture(std::string("Materials/Winter/") + d));
        const float share = float(std::count(snowy.begin(), snowy.end(), true)) / float(snowy.size());
        std::string line;
        for (bool b : snowy) line += b ? '#' : '.';
        std::printf("%s: snow along %.0f%% of the top: %s\n", d, 100.f * share, line.c_str());
        EXPECT_GT(share, 0.1f) << d;
        EXPECT_LT(share, 0.75f) << d << ": a crust along the whole top reads as mortar";
        tops.push_back(snowy);
    }
    // Two variants side by side, or one above another, do not carry the same line of snow.
    for (size_t i = 0; i < tops.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            int both = 0, either = 0;
            for (size_t x = 0; x < tops[i].size(); ++x) {
                both += tops[i][x] && tops[j][x];
                either += tops[i][x] || tops[j][x];
            }
            EXPECT_LT(float(both), 0.6f * float(std::max(1, either))) << CubeVievControl::kDirtNames[i] << " and "
                                                                        << CubeVievControl::kDirtNames[j];
        }
    }
}

// The texels of the hole shade's map that are covered, within the level.
std::set<std::pair<int, int>> coveredTexels(int columns, int rows) {
    std::set<std::pair<int, int>> out;
    const engine::OcclusionMap* map = engine::RenderSystem::current()->occlusionMap();
    EXPECT_NE(map, nullptr);
    if (!map) return out;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (map->covered(c, r)) out.insert({c, r});
        }
    }
    return out;
}

TEST_F(SceneryTest, TheHoleShadeCoversExactlyTheCellsThatStandAsTheyStandAndGo) {
    WriteLevel(1,
               "X    X\n"
               "XDD DX\n"
               "XDTDDX\n"
               "XXXXXX");
    Start(1);
    Frames(2);
    std::set<std::pair<int, int>> standing;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 6; ++c) {
            if (Cell(c, r)) standing.insert({c, r});
        }
    }
    ASSERT_EQ(standing.size(), 2u + 5u + 6u + 6u);
    EXPECT_EQ(coveredTexels(6, 4), standing) << "as placed; the open cells of the file stay open";

    // A dug cell opens as its digging begins, and stays open once it is gone.
    Cell(3, 2)->TryDestroyMe(false);
    standing.erase({3, 2});
    EXPECT_EQ(coveredTexels(6, 4), standing);
    Frames(2);
    EXPECT_EQ(coveredTexels(6, 4), standing);

    // A new level starts from its own cells only.
    WriteLevel(1, "X  X\nXDDX\nXXXX");
    Start(1);
    Frames(2);
    EXPECT_EQ(coveredTexels(6, 4), (std::set<std::pair<int, int>>{{0, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1},
                                                                  {0, 2}, {1, 2}, {2, 2}, {3, 2}}));
}

TEST(CellPictures, TheBackdropsReceiveTheHoleShadeAndNothingElseOfTheGroundDoes) {
    for (const std::string& name : content::sceneryMaterialNames()) {
        const bool backdrop = name.find("/Back") != std::string::npos;
        EXPECT_EQ(content::sceneryMaterial(name)->receivesOcclusion, backdrop) << name;
    }
}

}  // namespace
