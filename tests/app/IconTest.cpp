// The application's icon: the pickaxe over the gold stays whole inside the tile, its iron head
// nowhere cut by the tile's edge.

#include <gtest/gtest.h>

#include <cstdlib>

#include "content/ui/Icons.h"

namespace {

TEST(Icon, ThePickaxeHeadStaysInsideTheTile) {
    const int size = 256;
    auto icon = content::gameIcon(size);
    ASSERT_EQ(icon->width, size);
    auto at = [&](int x, int y) { return &icon->rgba[(static_cast<size_t>(y) * size + static_cast<size_t>(x)) * 4]; };
    // The head's iron: a light blue-grey, unlike the grass, the dirt, the gold and the handle.
    auto iron = [](const uint8_t* p) { return p[3] > 200 && p[0] > 180 && p[2] > 200 && std::abs(int(p[2]) - int(p[0])) < 40; };
    int ironPixels = 0, nearEdge = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!iron(at(x, y))) continue;
            ++ironPixels;
            // Within a few pixels of the tile's outline: a clear pixel close by.
            bool edge = false;
            for (int d = -4; d <= 4 && !edge; ++d) {
                for (auto [dx, dy] : {std::pair{d, 4}, {d, -4}, {4, d}, {-4, d}}) {
                    const int nx = x + dx, ny = y + dy;
                    edge = edge || nx < 0 || ny < 0 || nx >= size || ny >= size || at(nx, ny)[3] == 0;
                }
            }
            nearEdge += edge;
        }
    }
    EXPECT_GT(ironPixels, 800) << "the head is there";
    EXPECT_EQ(nearEdge, 0) << "the head runs into the tile's edge";
}

}  // namespace
