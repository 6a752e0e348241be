// The painter of the game's pictures: the tables of icons and menu pictures, its two finishes,
// and the one close cross both kinds of panel wear.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/ui/Icons.h"
#include "content/ui/MenuPictures.h"
#include "content/ui/Painter.h"
#include "engine/core/Registry.h"

namespace {

using engine::Vec2;
using engine::Vec4;

uint8_t alphaAt(const engine::Picture& p, int x, int y) {
    return p.rgba[(static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 4 + 3];
}

TEST(Pictures, EveryRecipeOfTheTablesIsRegisteredByItsNameAtItsSize) {
    content::registerIcons();
    content::registerMenuPictures();
    std::set<std::string> names;
    for (const auto& table : {content::iconTable(), content::menuPictureTable()}) {
        for (const content::PictureRecipe& r : table) {
            EXPECT_TRUE(names.insert(r.name).second) << "twice: " << r.name;
            auto p = engine::Registry::get<engine::Picture>(r.name);
            ASSERT_NE(p, nullptr) << r.name;
            EXPECT_EQ(p->name, r.name);
            EXPECT_EQ(p->width, r.width) << r.name;
            EXPECT_EQ(p->height, r.height) << r.name;
            EXPECT_EQ(p->rgba.size(), static_cast<size_t>(r.width * r.height * 4)) << r.name;
        }
    }
    EXPECT_EQ(names.size(), 24u + 19u);  // 24 icons (9 of them the hints); 8 flags, 8 menu pictures, 3 portraits
}

// A red left half: the pixel column on the edge is half covered either way; the clear pixels
// beside it take the red under the scaled finish (alpha 0), and stay black under the plain one.
TEST(Pictures, TheTwoFinishesSampleAndBleedAsTheySay) {
    const content::PictureRecipe half{"half", 9, 4, [](Vec2 p) { return p.x < 0.5f ? Vec4(1, 0, 0, 1) : Vec4(0.f); }};
    for (content::Finish finish : {content::Finish::Plain, content::Finish::Scaled}) {
        auto p = content::paintPicture(half, finish);
        ASSERT_EQ(p->rgba.size(), 9u * 4u * 4u);
        EXPECT_EQ(alphaAt(*p, 0, 0), 255);
        EXPECT_EQ(alphaAt(*p, 4, 1), 128);  // the middle column, half red
        EXPECT_EQ(p->rgba[(1 * 9 + 4) * 4], 255);  // its colour is red, not darkened by the clear half
        EXPECT_EQ(alphaAt(*p, 6, 2), 0);
        const uint8_t besideRed = p->rgba[(2 * 9 + 5) * 4];
        EXPECT_EQ(besideRed, finish == content::Finish::Scaled ? 255 : 0);
    }
}

// The close cross of the house panels (an icon, painted large) and of the main menu's panels
// (a menu picture) are the one shape: wherever the small one is wholly in or out, away from its
// edges, so is the large one at the same place.
TEST(Pictures, TheHousePanelsAndTheMenuShareOneCloseCross) {
    content::registerIcons();
    content::registerMenuPictures();
    auto icon = engine::Registry::get<engine::Picture>(content::icon::kClose);
    auto menu = engine::Registry::get<engine::Picture>(content::kClosePicture);
    ASSERT_TRUE(icon && menu);
    const int scale = icon->width / menu->width;
    ASSERT_EQ(icon->width, menu->width * scale);
    int inside = 0;
    for (int y = 0; y < menu->height; ++y) {
        for (int x = 0; x < menu->width; ++x) {
            const uint8_t a = alphaAt(*menu, x, y);
            if (a != 0 && a != 255) continue;
            bool edge = false;  // a neighbour of another alpha: the edge may fall either way
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = std::clamp(x + dx, 0, menu->width - 1), ny = std::clamp(y + dy, 0, menu->height - 1);
                    edge = edge || alphaAt(*menu, nx, ny) != a;
                }
            }
            if (edge) continue;
            EXPECT_EQ(alphaAt(*icon, x * scale + scale / 2, y * scale + scale / 2), a) << x << "," << y;
            inside += a == 255;
        }
    }
    EXPECT_GT(inside, 100);
    EXPECT_TRUE(content::shape::closeCross({0.5f, 0.5f}));
    EXPECT_FALSE(content::shape::closeCross({0.5f, 0.1f}));
}

}  // namespace
