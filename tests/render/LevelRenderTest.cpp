// Pictures of a whole level scene: the cells in the colours of their kinds where they stand,
// the player, the gold counter, a scripted dig and the contents that cells let go.
//
// The fixture level (tests/fixtures/levels/looks/1.txt), columns left to right, rows down:
//   row 0  X . D . . . . . . X        the player starts in (1, 0)
//   row 1  X D A X Z T L G S X
//   row 2  X N M E J F P C Y X
//   row 3  X I B D D D D D D X
//   row 4  X X X X X X X X X X

#include <array>

#include "LevelShot.h"
#include "content/looks/CellLooks.h"
#include "engine/physics/Physics.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CubeControl.h"

using namespace testing_support;

namespace {

struct Place {
    char kind;
    int col, row;
};

// The kinds that show a look of their own, with a cell of each in the fixture; the grass
// kinds are told by their cap, the top fifth of the cell.
struct Family {
    const char* name;
    Place place;
    float up;
    engine::Vec4 palette;
};
const std::array<Family, 6> kFamilies{{
    {"dirt", {'D', 1, 1}, 0.f, content::CellPalette::kDirt},
    {"grass", {'A', 2, 1}, 0.4f, content::CellPalette::kGrass},
    {"stone", {'X', 3, 1}, 0.f, content::CellPalette::kStone},
    {"cracked stone", {'Z', 4, 1}, 0.f, content::CellPalette::kCrackedStone},
    {"cracked dirt", {'T', 5, 1}, 0.f, content::CellPalette::kCrackedDirt},
    {"lava", {'L', 6, 1}, 0.f, content::CellPalette::kLava},
}};

// Cells that hide something look like plain dirt; C looks like grass.
const std::array<Place, 12> kDirtLooking{{{'G', 7, 1},
                                          {'S', 8, 1},
                                          {'N', 1, 2},
                                          {'M', 2, 2},
                                          {'E', 3, 2},
                                          {'J', 4, 2},
                                          {'F', 5, 2},
                                          {'P', 6, 2},
                                          {'Y', 8, 2},
                                          {'I', 1, 3},
                                          {'B', 2, 3},
                                          {'C', 7, 2}}};

TEST(LevelRender, EachKindOfCellShowsItsOwnColourWhereItStandsAndHiddenContentsLookLikeDirt) {
    LevelShot shot;
    REQUIRE_RIG(shot.rig);
    Bitmap img = shot.rig.frames(4);
    keep(img, "level");
    ASSERT_EQ(img.width(), kWidth);
    ASSERT_EQ(img.height(), kHeight);

    // Light dims every colour alike: scale the palette by what the dirt cell shows.
    const Colour dirt = shot.average(img, LevelShot::front(1, 1));
    const float light = dirt.brightness() / (255.f * (kFamilies[0].palette.r + kFamilies[0].palette.g +
                                                      kFamilies[0].palette.b) / 3.f);
    std::vector<Colour> seen;
    for (const Family& f : kFamilies) {
        seen.push_back(shot.average(img, LevelShot::front(f.place.col, f.place.row, f.up), 3));
    }
    for (size_t i = 0; i < kFamilies.size(); ++i) {
        // Nearest to its own palette colour of all the looks'.
        size_t nearest = 0;
        float best = 1e9f;
        for (size_t j = 0; j < kFamilies.size(); ++j) {
            const auto& p = kFamilies[j].palette;
            float d = seen[i].distance({p.r * 255 * light, p.g * 255 * light, p.b * 255 * light});
            if (d < best) best = d, nearest = j;
        }
        EXPECT_EQ(kFamilies[nearest].name, std::string(kFamilies[i].name))
            << "the " << kFamilies[i].name << " cell shows " << seen[i].r << "," << seen[i].g << "," << seen[i].b;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GT(seen[i].distance(seen[j]), 40.f) << kFamilies[i].name << " against " << kFamilies[j].name;
        }
    }
    for (const Place& p : kDirtLooking) {
        EXPECT_LT(shot.average(img, LevelShot::front(p.col, p.row)).distance(dirt), 12.f) << p.kind;
    }
    const Colour grassTop = seen[1];
    EXPECT_LT(shot.average(img, LevelShot::front(7, 2, 0.4f), 3).distance(grassTop), 12.f)
        << "a grass cell with a bomb has the grass cap";
}

TEST(LevelRender, ThePlayerShowsWhereItStandsAndTheGoldCounterShowsItsDigits) {
    LevelShot shot;
    REQUIRE_RIG(shot.rig);
    Bitmap img = shot.rig.frames(4);
    engine::GameObject* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    const Rgba8 sky = toRgba(engine::Camera::main()->clearColor);
    // The open air two cells right of the player is sky; the player's body is not.
    EXPECT_LT(shot.average(img, {4.f, 0.f, 0.f}).distance({float(sky.r), float(sky.g), float(sky.b)}), 6.f);
    // The body, some way above the feet at the floor of the cell.
    engine::GameObject* model = player->find("Model");
    ASSERT_NE(model, nullptr);
    const Vec3 body = shot.screen(model->position() + Vec3(0.f, 0.5f, 0.f));
    const int x = static_cast<int>(body.x), y = kHeight - 1 - static_cast<int>(body.y);
    EXPECT_GT(countDiffering(img, sky, x - 3, y - 6, x + 4, y + 7, 30), 60);

    // The digit on the gold picture: "1", the fixture's one gold piece.
    engine::GameObject* counter = shot.rig.engine.findByPath("Canvas/PlayButtoms/Gold");
    ASSERT_NE(counter, nullptr);
    engine::Rect r = counter->getComponent<engine::RectTransform>()->screenRect();
    const int x0 = static_cast<int>(r.min.x), x1 = static_cast<int>(r.max().x);
    const int y0 = kHeight - static_cast<int>(r.max().y), y1 = kHeight - static_cast<int>(r.min.y);
    // The picture's own colour at its corner; the digit is what differs from it.
    const Rgba8 paper = img.at(x0 + 2, y0 + 2);
    EXPECT_GT(countDiffering(img, paper, x0 + 1, y0 + 1, x1 - 1, y1 - 1, 40), 20) << "the digit's pixels";
    const Rgba8 white{255, 255, 255, 255};
    EXPECT_EQ((y1 - y0) * (x1 - x0) - countDiffering(img, white, x1, y0, 2 * x1 - x0, y1, 40), 0)
        << "nothing white beside the counter";
}

// Pixels of a cell's backdrop square (a cell is some 35 pixels across here; the walls of the
// neighbours that perspective shows in a hole are left out) that differ from the backdrop
// colour `back`.
int differingInCell(const LevelShot& shot, const Bitmap& img, int col, int row, const Colour& back) {
    const Vec3 lo = shot.screen({col - 0.35f, -row - 0.35f, 0.52f}), hi = shot.screen({col + 0.35f, -row + 0.35f, 0.52f});
    const Rgba8 b{uint8_t(back.r), uint8_t(back.g), uint8_t(back.b), 255};
    return countDiffering(img, b, int(lo.x), kHeight - int(hi.y), int(hi.x), kHeight - int(lo.y), 40);
}

TEST(LevelRender, AScriptedDigLeavesTheBackdropWhereTheCellWas) {
    // Turn right, dig the dirt cell beside the start.
    LevelShot shot("0.03 axis Horizontal 1\n0.06 axis Horizontal 0\n0.10 click Canvas/PlayButtoms/Kopai\n");
    REQUIRE_RIG(shot.rig);
    Bitmap before = shot.rig.frames(4);
    const Colour dirt = shot.average(before, LevelShot::front(2, 0));
    Bitmap after = shot.rig.frames(24);
    keep(after, "level-dug");
    ASSERT_EQ(cellAt(2, 0), nullptr) << "the dig took the cell";
    // The backdrop stands a cell's depth further back, darker than the dirt.
    const Colour hole = shot.average(after, {2.f, 0.f, 0.52f});
    EXPECT_GT(hole.distance(dirt), 60.f);
    EXPECT_LT(hole.brightness(), dirt.brightness());
    EXPECT_LT(differingInCell(shot, after, 2, 0, hole), 20) << "nothing else stands in the hole";
    EXPECT_LT(shot.average(after, LevelShot::front(2, 1, 0.4f)).distance(shot.average(before, LevelShot::front(2, 1, 0.4f))),
              6.f)
        << "the grass below is still there";
}

TEST(LevelRender, ReleasedContentsShowInTheirOpenedCells) {
    LevelShot shot;
    REQUIRE_RIG(shot.rig);
    shot.rig.frames(2);
    // The dirt cell's hole gives the backdrop's colour; gold, stairs, spikes, flame and a bomb
    // pickup stand out against it.
    const std::array<Place, 6> opened{{{'D', 3, 3}, {'G', 7, 1}, {'S', 8, 1}, {'P', 6, 2}, {'F', 5, 2}, {'J', 4, 2}}};
    for (const Place& p : opened) {
        CubeControl* cell = cellAt(p.col, p.row);
        ASSERT_NE(cell, nullptr) << p.kind;
        cell->TryDestroyMe(false);
    }
    Bitmap img = shot.rig.frames(3);
    keep(img, "level-opened");
    const Colour back = shot.average(img, {3.f - 0.3f, -3.f + 0.3f, 0.52f}, 2);
    EXPECT_LT(differingInCell(shot, img, 3, 3, back), 20) << "an empty hole";
    for (const Place& p : opened) {
        if (p.kind == 'D') continue;
        EXPECT_GT(differingInCell(shot, img, p.col, p.row, back), 60) << p.kind << " shows what it held";
    }
}

}  // namespace
