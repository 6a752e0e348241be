// The level grid through the headless driver, on the game's level scene, with the level files of
// tests/fixtures/levels/grid:
//
//   1.txt   X      X     the player starts on cracked dirt (1, 1), joined to (2, 1), (3, 1)
//           XTTTDDTX     and (3, 2); under the region a bomb cell and a spikes cell, gold
//           XMPTGMDX     beside and below its lowest cell; (6, 1) is cracked but not joined,
//           XDDGDDDX     the bomb cell (5, 2) lies under plain dirt
//           XXXXXXXX
//   3.txt   an unknown cell code, 4.txt not UTF-8, 5.txt missing

#include <gtest/gtest.h>

#include <algorithm>

#include "TraceReader.h"

namespace {

const std::string kLevels = std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/grid";

scenario::Played playLevel(int level, const char* seconds) {
    return scenario::play(
        "grid-" + std::to_string(level), "",
        {"--level", std::to_string(level), "--assets", kLevels, "--seconds", seconds});
}

TEST(LevelGridScenario, ATouchCollapsesTheJoinedCrackedRegionAfterTheDelay) {
    scenario::Played run = playLevel(1, "1.2");
    ASSERT_EQ(run.status, 0) << run.dump();
    ASSERT_EQ(run.all("gold").size(), 3u) << "reset to 0, then one per gold cell";
    EXPECT_EQ(run.all("gold").back().field("need"), "2");

    // The first physics step finds the player in the touch volume: four cracks at once.
    auto cracks = run.all("sound", {{"name", "\u0421rack"}});
    ASSERT_EQ(cracks.size(), 4u) << run.dump();
    for (const auto& c : cracks) EXPECT_EQ(c.frame, cracks.front().frame);

    // 0.9 s of game time later the region goes together with what it opens, one brick sound.
    auto cells = run.all("cell");
    ASSERT_EQ(cells.size(), 8u) << run.dump();
    std::vector<std::string> gone;
    for (const auto& c : cells) {
        EXPECT_EQ(c.frame, cells.front().frame);
        gone.push_back(c.field("col") + "," + c.field("row") + "," + c.field("kind"));
    }
    EXPECT_EQ(gone, (std::vector<std::string>{"1,1,\"T\"", "2,1,\"T\"", "3,1,\"T\"", "1,2,\"M\"",
                                              "2,2,\"P\"", "3,2,\"T\"", "4,2,\"G\"", "3,3,\"G\""}));
    EXPECT_GE(cells.front().t - cracks.front().t, 0.9 - 1e-6);
    EXPECT_LT(cells.front().t - cracks.front().t, 0.9 + 3.0 / 60);
    const auto sounds = run.all("sound");
    EXPECT_EQ(std::count_if(sounds.begin(), sounds.end(),
                            [](const scenario::Event& e) { return e.text("name").starts_with("Bricks"); }),
              1);  // one of the two brick sounds
    EXPECT_EQ(run.all("sound", {{"name", "Fitil"}}).size(), 1u) << "the opened bomb cell's fuse";
}

TEST(LevelGridScenario, ALevelFileTheGameCannotPlayLeavesAnEmptyLevelAndOneLogLine) {
    struct Case {
        int level;
        std::string says;
    };
    const Case cases[] = {
        {3, "/3.txt:2:4: unknown cell code 'Q'"},
        {4, "/4.txt:2:4: not UTF-8 text (bad byte 0xC3)"},
        {5, "/5.txt:1:1: cannot read the level file: no such file"},
    };
    for (const Case& c : cases) {
        scenario::Played run = playLevel(c.level, "0.5");
        EXPECT_EQ(run.status, 1) << "the run plays on but fails: " << run.dump();
        EXPECT_TRUE(run.first("scene", {{"name", "LevelS"}})) << run.dump();
        EXPECT_TRUE(run.all("cell").empty()) << c.level;
        auto lines = run.logs(c.says);
        ASSERT_EQ(lines.size(), 1u) << run.dump();
        EXPECT_NE(lines[0].text("text").find(kLevels + c.says), std::string::npos) << lines[0].line;
    }
}

}  // namespace
