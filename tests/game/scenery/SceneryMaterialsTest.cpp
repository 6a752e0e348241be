// The scenery's looks by name: every cell, tile and background piece of level 15 wears the
// materials under "Materials", of level 16 those under "Materials/Winter".

#include <gtest/gtest.h>

#include "ScenerySupport.h"
#include "content/looks/SceneryLooks.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "game/scenery/BGviev.h"
#include "game/scenery/CubeVievControl.h"
#include "game/scenery/SceneryMaterials.h"

namespace {

using scenery_test::SceneryTest;

// Searching backwards from position 0 can only match at the very start, so this is a prefix test;
// a string shorter than the prefix gives false. Every name under "Materials/Winter/" also starts
// with "Materials/", so a check for the summer folder must rule out the winter one as well.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

TEST(SceneryMaterials, EveryNameTheLooksAskForIsThereInBothFolders) {
    content::registerSceneryMaterials();
    std::vector<std::string> names{"Gras1", "Stone1", "Fon"};
    for (const char* d : CubeVievControl::kDirtNames) {
        names.push_back(d);
        // The broken form is found by name alone: the dirt's name with "Broken" at its end, in the
        // same folder.
        names.push_back(std::string(d) + "Broken");
    }
    for (int i = 1; i <= 11; ++i) names.push_back("Back" + std::to_string(i));
    for (const char* folder : {"Materials/", "Materials/Winter/"}) {
        for (const std::string& n : names) {
            auto m = engine::Registry::get<engine::Material>(folder + n);
            // These asserts stop the test at the first missing material, because the next lines
            // read through the pointer.
            ASSERT_NE(m, nullptr) << folder << n;
            EXPECT_EQ(m->name, folder + n);
            ASSERT_NE(m->mainTexture, nullptr) << folder << n;
        }
    }
    // The winter leaves have a name of their own instead of one shared by both folders, so they
    // are looked up once, outside the loop.
    EXPECT_NE(engine::Registry::get<engine::Material>(FonControl::kWinterLeaves), nullptr);
}

TEST(SceneryMaterials, TheWinterSetIsPaleAndColdAndTheBrokenDirtIsTheCrackedFormOfItsOwnDirt) {
    // Gives the mean red, green and blue over all pixels of a material's main texture. The
    // material must be registered, as the result of the look-up is used unchecked.
    auto average = [](const std::string& name) {
        const engine::Bitmap& b = engine::Registry::get<engine::Material>(name)->mainTexture->bitmap();
        double r = 0, g = 0, bl = 0;
        for (int y = 0; y < b.height(); ++y) {
            for (int x = 0; x < b.width(); ++x) {
                r += b.at(x, y).r, g += b.at(x, y).g, bl += b.at(x, y).b;
            }
        }
        const double n = double(b.width()) * b.height();
        return std::array<double, 3>{r / n, g / n, bl / n};
    };
    // Adds up the differences of the three channel means. {100, 80, 60} against {110, 90, 70}
    // gives 30, which would just miss the summer limit below, as that asks for more than 30.
    auto distance = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    // The share of pixels of `broken` that are those of `whole`, a little darker: what is left
    // of the picture between the cracks.
    auto kept = [](const std::string& broken, const std::string& whole) {
        const engine::Bitmap& a = engine::Registry::get<engine::Material>(broken)->mainTexture->bitmap();
        const engine::Bitmap& b = engine::Registry::get<engine::Material>(whole)->mainTexture->bitmap();
        int same = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                const engine::Rgba8 p = a.at(x, y), q = b.at(x, y);
                // A pixel counts when each channel lies within 4 of nine tenths of the whole
                // picture's: 200 becomes 180, so 177 to 183 pass. Both pictures are read at the
                // same coordinates, so `whole` must be at least as large as `broken`.
                same += std::abs(p.r - q.r * 0.9) < 4 && std::abs(p.g - q.g * 0.9) < 4 && std::abs(p.b - q.b * 0.9) < 4;
            }
        }
        return double(same) / (a.width() * a.height());
    };
    content::registerSceneryMaterials();
    for (const char* folder : {"Materials/", "Materials/Winter/"}) {
        const std::string f = folder;
        std::vector<std::array<double, 3>> dirts;
        for (const char* d : CubeVievControl::kDirtNames) dirts.push_back(average(f + d));
        for (size_t i = 0; i < dirts.size(); ++i) {
            // Frost pales every variant alike; the patterns still tell them apart.
            for (size_t j = 0; j < i; ++j) EXPECT_GT(distance(dirts[i], dirts[j]), f == "Materials/" ? 30. : 20.) << f << " dirt " << i << " and " << j;
            const std::string broken = f + CubeVievControl::kDirtNames[i] + "Broken";
            // Each broken picture is held against every dirt of its folder, not just its own. One
            // made from the wrong variant fails twice: too little kept of its own dirt, too much
            // of the other.
            for (size_t j = 0; j < dirts.size(); ++j) {
                const double share = kept(broken, f + CubeVievControl::kDirtNames[j]);
                if (j == i) EXPECT_GT(share, 0.7) << broken;
                else EXPECT_LT(share, 0.1) << broken << " against " << CubeVievControl::kDirtNames[j];
            }
        }
    }
    for (const char* n : {"Dirt1", "Dirt2", "Dirt3", "Dirt4", "Stone1", "Back1", "Fon", "Gras1"}) {
        const auto summer = average("Materials/" + std::string(n)), winter = average("Materials/Winter/" + std::string(n));
        // Lighter means a larger sum of the three means, colder a larger lead of blue over red.
        // Summer {120, 90, 60} has 270 and -60; winter {200, 205, 215} has 620 and 15, and passes
        // both.
        EXPECT_GT(winter[0] + winter[1] + winter[2], summer[0] + summer[1] + summer[2]) << n << " is lighter in winter";
        EXPECT_GT(winter[2] - winter[0], summer[2] - summer[0]) << n << " is colder in winter";
    }
}

// Names must start with `folder` and must not start with `other`.
struct Case {
    int level;
    const char* folder;
    const char* other;
};

TEST_F(SceneryTest, AMaterialListIsWornWholeOrNotAtAll) {
    auto* piece = engine::GameObject::create("Piece");
    auto* r = piece->addComponent<engine::MeshRenderer>();
    auto own = std::make_shared<engine::Material>("Own");
    auto a = std::make_shared<engine::Material>("A");
    auto b = std::make_shared<engine::Material>("B");
    r->setSharedMaterial(own);

    // The gap stands second, so a version that put on materials one by one would already have
    // replaced "Own" with "A".
    WearMaterials(r, {a, nullptr});
    EXPECT_EQ(Names(piece), std::vector<std::string>{"Own"}) << "a missing material keeps the look";
    WearMaterials(r, {a, b});
    EXPECT_EQ(Names(piece), (std::vector<std::string>{"A", "B"}));
    // Going from two materials back to one shows that the list is replaced and no entry of the
    // longer one stays behind.
    WearMaterials(r, {own});
    EXPECT_EQ(Names(piece), std::vector<std::string>{"Own"});
    WearMaterials(nullptr, {a});  // no renderer: nothing to do
}

TEST_F(SceneryTest, Level15WearsTheMaterialsUnderMaterialsAndLevel16ThoseUnderWinter) {
    // The two levels lie on either side of the change. For level 15 the winter folder has to be
    // excluded by itself; for 16 the folder check is enough, and "#" can never begin a name that
    // passed it.
    for (const Case& c : {Case{15, "Materials/", "Materials/Winter/"}, Case{16, "Materials/Winter/", "#"}}) {
        CopyFixture(c.level, "looks/1.txt");
        Start(c.level);
        ASSERT_GT(CellCount(), 30u);
        int checked = 0;
        for (size_t r = 0; r < LevelGenerator::cubes.size(); ++r) {
            for (size_t col = 0; col < LevelGenerator::cubes[r].size(); ++col) {
                CubeControl* cell = Cell(static_cast<int>(col), static_cast<int>(r));
                if (!cell) continue;
                const int32_t kind = cell->TypeCube;
                // Lava and cracked stone keep the looks their templates gave them.
                const bool own = kind == CubeControl::Lava_L || kind == CubeControl::BrokenDontDestroy_Z;
                std::vector<std::string> names = CellNames(static_cast<int>(col), static_cast<int>(r));
                if (own) {
                    for (const std::string& n : names) EXPECT_FALSE(StartsWith(n, "Materials")) << n;
                    // Only the cell's own names are dropped here; the tile behind lava or cracked
                    // stone is still checked with the rest.
                    names.clear();
                }
                for (const std::string& n : TileNames(static_cast<int>(col), static_cast<int>(r))) names.push_back(n);
                for (const std::string& n : names) {
                    EXPECT_TRUE(StartsWith(n, c.folder) && !StartsWith(n, c.other)) << "level " << c.level << ": " << n;
                    ++checked;
                }
            }
        }
        // Guards against loops that found next to nothing to compare and so passed without
        // testing.
        EXPECT_GT(checked, 60) << c.level;
        for (const char* piece : {"Left", "Right", "Down", "Sky", "HillsNear", "HillsFar"}) {
            for (const std::string& n : Names(Piece(piece))) {
                EXPECT_TRUE(StartsWith(n, c.folder) && !StartsWith(n, c.other)) << "level " << c.level << " " << piece << ": " << n;
            }
        }
        // The order counts: grass is the strip's first material and the background its second. An
        // exact list also proves that the piece is there, since Names gives an empty list for a
        // missing one.
        EXPECT_EQ(Names(Piece("Left")), (std::vector<std::string>{std::string(c.folder) + "Gras1", std::string(c.folder) + "Fon"}));
        EXPECT_EQ(Names(Piece("Down")), (std::vector<std::string>{std::string(c.folder) + "Fon"}));
    }
}

TEST_F(SceneryTest, AGrassCellWearsADirtVariantUnderGras1AndStoneWearsStone1) {
    WriteLevel(1, "X      X\nXAAAACCX\nXXXXXXXX\n");
    Start(1);
    for (int c = 1; c <= 6; ++c) {
        const auto names = CellNames(c, 1);
        ASSERT_EQ(names.size(), 2u) << c;
        // "Materials/Dirt" has 14 characters, so a length of 15 leaves room for one digit and
        // shuts out names such as "Materials/Dirt1Broken".
        EXPECT_TRUE(StartsWith(names[0], "Materials/Dirt") && names[0].size() == 15) << names[0];
        EXPECT_EQ(names[1], "Materials/Gras1");
        auto* look = Cell(c, 1)->gameObject()->getComponent<CubeVievControl>();
        EXPECT_EQ(look->materialsForChange.size(), 4u);
    }
    EXPECT_EQ(CellNames(0, 2), std::vector<std::string>{"Materials/Stone1"});
}

TEST_F(SceneryTest, ACollapsingCrackedDirtCellShowsTheBrokenFormOfTheVariantItShowed) {
    WriteLevel(1, "X          X\nXTTTTTTTTTTX\nXTTTTTTTTTTX\nXXXXXXXXXXXX\n");
    Start(1);
    std::map<std::string, int> variants;
    std::vector<std::pair<CubeControl*, std::string>> cells;
    for (int r = 1; r <= 2; ++r) {
        for (int c = 1; c <= 10; ++c) {
            const auto names = CellNames(c, r);
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(StartsWith(names[0], "Materials/Dirt")) << "cracked dirt looks like dirt until it goes: " << names[0];
            ++variants[names[0]];
            // The name is kept with its cell because the variant differs from cell to cell and
            // can't be read from the renderer once the look has changed.
            cells.push_back({Cell(c, r), names[0]});
        }
    }
    EXPECT_GE(variants.size(), 3u) << "each cell picks its own variant";
    for (auto& [cell, name] : cells) cell->StartLongDestroy();
    // One frame is enough for the look to change, and the cells must still exist after it, as
    // their pointers are used again below.
    Frames(1);
    for (auto& [cell, name] : cells) {
        EXPECT_EQ(Names(cell->gameObject()), std::vector<std::string>{name + "Broken"});
    }
}

TEST_F(SceneryTest, BackgroundTilesPickBack1To11WithTheWeightsOfTheirList) {
    // 20 tiles a row, 9 rows, four starts: 720 picks.
    std::string level;
    for (int r = 0; r < 9; ++r) level += std::string(20, 'X') + "\n";
    WriteLevel(1, level);
    std::map<std::string, int> seen;
    int picks = 0;
    for (int run = 0; run < 4; ++run) {
        Start(1);
        for (int r = 0; r < 9; ++r) {
            for (int c = 0; c < 20; ++c) {
                const auto names = TileNames(c, r);
                ASSERT_EQ(names.size(), 1u);
                ++seen[names[0]];
                ++picks;
            }
        }
    }
    ASSERT_EQ(picks, 720);
    std::map<std::string, int> weight;
    // A name's weight is how often it stands in the list, so repeating an entry makes its tile
    // more common.
    for (const char* n : BGviev::kBackNames) ++weight[std::string("Materials/") + n];
    EXPECT_EQ(weight.size(), 11u);
    EXPECT_EQ(weight["Materials/Back1"], 4);
    EXPECT_EQ(weight["Materials/Back8"], 1);
    for (const auto& [name, w] : weight) {
        // Binomial with p = w / 20: allow four standard deviations.
        const double p = w / 20.0, mean = picks * p, sd = std::sqrt(picks * p * (1 - p));
        // Back1 with weight 4 has p = 0.2, a mean of 144 and a deviation of about 10.7, so 102 to
        // 186 picks pass. Back8 with weight 1 has a mean of 36 and passes from 13 to 59.
        EXPECT_NEAR(seen[name], mean, 4 * sd) << name;
    }
    // The look-up in the loop adds each listed name to `seen` even with a count of zero, so eleven
    // entries prove that no tile wore a name outside the list. A listed name that was never picked
    // fails its range above instead.
    EXPECT_EQ(seen.size(), 11u);
}

}  // namespace
