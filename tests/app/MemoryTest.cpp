// Memory that must stay small: loading the level scene again and again, as replays and soak
// runs do, and a level file far larger than any level.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameRig.h"
#include "TraceReader.h"
#include "game/level/LevelGenerator.h"
#include "game/levelctl/LevelController.h"
#include "tests/support/HeapInUse.h"

namespace {

TEST(ReloadMemory, ThousandsOfLevelLoadsKeepTheHeapFlat) {
    rig::Game g("reload-memory", scenario::kLoopLevels, 1);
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

TEST(HugeLevel, AHundredMegabyteLevelFileIsRefusedWithTheNoticeAndLittleMemory) {
    auto assets = std::filesystem::temp_directory_path() / ("grubdelve-huge-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets);
    const auto file = assets / "5.txt";
    { std::ofstream create(file); }
    std::filesystem::resize_file(file, 100u << 20);  // sparse: NUL bytes, a code no cell has
    // The peak resident size of the process never falls, so its growth over this test bounds
    // what reading the level took at its peak (a whole read would take hundreds of megabytes).
    const long peakBefore = support::peakResidentKiB();
    {
        rig::Game g("huge-level", assets.string(), 5);
        g.frames(5);
        EXPECT_NE(LevelGenerator::LoadProblem.find("5.txt:1:1: the file is larger than 1048576 bytes"), std::string::npos)
            << LevelGenerator::LoadProblem;
        EXPECT_TRUE(g.shown("Canvas/LoadProblem"));
    }
    EXPECT_LT(support::peakResidentKiB() - peakBefore, 48 * 1024) << "KiB more at the peak";
    std::filesystem::remove_all(assets);
}

}  // namespace
