// Loading the level scene again and again, as replays and soak runs do, keeps memory flat.

#include <gtest/gtest.h>

#include "GameRig.h"
#include "game/levelctl/LevelController.h"
#include "tests/support/HeapInUse.h"

namespace {

TEST(ReloadMemory, ThousandsOfLevelLoadsKeepTheHeapFlat) {
    rig::Game g("reload-memory", std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/loop", 1);
    auto reload = [&](int times) {
        for (int i = 0; i < times; ++i) {
            engine::loadScene(LevelController::kLevelScene);
            g.frames(2);
        }
    };
    reload(200);
    g.trace.clear();
    g.trace.shrink_to_fit();
    const size_t before = support::heapInUse();
    reload(2000);
    g.trace.clear();
    g.trace.shrink_to_fit();
    const size_t after = support::heapInUse();
    // A leak of a few hundred bytes a load would show as half a megabyte here.
    EXPECT_LT(after, before + 256 * 1024) << "grew by " << (after - before) << " bytes over 2000 loads";
    EXPECT_EQ(g.sceneName(), "LevelS");
}

}  // namespace
