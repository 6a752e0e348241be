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
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/level/CubeControl.h"

using namespace testing_support;

namespace {

struct Place {
    char kind;
    int col, row;
};

// The average colour of a texture's picture.
Colour textureColour(const engine::Material& m) { return meanColour(m.mainTexture->bitmap()); }

// The material a cell's renderer shows on sub-mesh `index`.
const engine::Material& shown(int col, int row, size_t index = 0) {
    CubeControl* cell = cellAt(col, row);
    EXPECT_NE(cell, nullptr) << col << "," << row;
    return *cell->gameObject()->getComponent<engine::MeshRenderer>()->sharedMaterials().at(index);
}

// The kinds that show a look of their own, with a cell of each in the fixture; the grass
// kinds are told by their cap, the top sixth of the cell.
struct Family {
    const char* name;
    Place place;
    float up;
    size_t material;  // the sub-mesh whose material shows there
};
const std::array<Family, 5> kFamilies{{
    {"dirt", {'D', 1, 1}, 0.f, 0},
    {"grass", {'A', 2, 1}, 0.43f, 1},
    {"stone", {'X', 3, 1}, 0.f, 0},
    {"cracked stone", {'Z', 4, 1}, 0.f, 0},
    {"lava", {'L', 6, 1}, 0.f, 0},
}};

// Cells that hide something look like one of the dirt variants, as cracked dirt does until it
// gives way; C looks like grass.
const std::array<Place, 13> kDirtLooking{{{'T', 5, 1},
                                          {'G', 7, 1},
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

    // Light dims every colour alike: scale the pictures by what the dirt cell shows.
    const Colour dirtPicture = textureColour(shown(1, 1));
    const float light = shot.average(img, LevelShot::front(1, 1)).brightness() / dirtPicture.brightness();
    auto lit = [light](Colour c) { return Colour{c.r * light, c.g * light, c.b * light}; };
    std::vector<Colour> seen, expected;
    for (const Family& f : kFamilies) {
        seen.push_back(shot.average(img, LevelShot::front(f.place.col, f.place.row, f.up), 3));
        expected.push_back(lit(textureColour(shown(f.place.col, f.place.row, f.material))));
    }
    for (size_t i = 0; i < kFamilies.size(); ++i) {
        // Nearest to its own look of all the looks'.
        size_t nearest = 0;
        float best = 1e9f;
        for (size_t j = 0; j < kFamilies.size(); ++j) {
            float d = seen[i].distance(expected[j]);
            if (d < best) best = d, nearest = j;
        }
        EXPECT_EQ(kFamilies[nearest].name, std::string(kFamilies[i].name))
            << "the " << kFamilies[i].name << " cell shows " << seen[i].r << "," << seen[i].g << "," << seen[i].b;
        for (size_t j = 0; j < i; ++j) {
            EXPECT_GT(seen[i].distance(seen[j]), 40.f) << kFamilies[i].name << " against " << kFamilies[j].name;
        }
    }
    for (const Place& p : kDirtLooking) {
        const engine::Material& m = shown(p.col, p.row);
        EXPECT_EQ(m.name.rfind("Materials/Dirt", 0), 0u) << p.kind << " wears " << m.name;
        EXPECT_LT(shot.average(img, LevelShot::front(p.col, p.row)).distance(lit(textureColour(m))), 24.f) << p.kind;
    }
    const Colour grassTop = seen[1];
    // The cap is a strip about six pixels high here: the probe stays inside it, so the dirt
    // and air around it (and how its edges are smoothed) do not count.
    EXPECT_LT(shot.average(img, LevelShot::front(7, 2, 0.43f), 2).distance(grassTop), 12.f)
        << "a grass cell with a bomb has the grass cap";
}

TEST(LevelRender, ThePlayerShowsWhereItStandsAndTheGoldCounterShowsItsDigits) {
    LevelShot shot;
    REQUIRE_RIG(shot.rig);
    Bitmap img = shot.rig.frames(4);
    engine::GameObject* player = engine::findWithTag("Player");
    ASSERT_NE(player, nullptr);
    // The open air two cells right of the player shows the far background, never the clear
    // colour; the player's body stands out from the background just above its head.
    const Rgba8 clear = toRgba(engine::Camera::main()->clearColor);
    EXPECT_GT(shot.average(img, {4.f, 0.f, 0.f}).distance({float(clear.r), float(clear.g), float(clear.b)}), 40.f);
    engine::GameObject* model = player->find("Model");
    ASSERT_NE(model, nullptr);
    const Colour air = shot.average(img, model->position() + Vec3(0.f, 1.6f, 0.f), 2);
    const Rgba8 sky{uint8_t(air.r), uint8_t(air.g), uint8_t(air.b), 255};
    // The body, some way above the feet at the floor of the cell.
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

// Seen from above the start, a little to its right and down, as in a level larger than the
// view (the fixture is small enough to be shown centred, from further right and lower).
const Vec3 kBigLevelView{1.f, -1.f, -9.f};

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
    shot.rig.frames(1);
    heldCamera()->setPosition(kBigLevelView);
    Bitmap before = shot.rig.frames(3);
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
    heldCamera()->setPosition(kBigLevelView);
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
