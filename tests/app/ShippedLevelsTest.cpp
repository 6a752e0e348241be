// The levels the game ships (assets/levels/1..30.txt) and their replays (assets/replays/N.txt):
// every replay wins its level through the headless driver from a fresh data folder, no level is
// won by standing still, every level keeps the house conventions, and together they use every
// cell code.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TraceReader.h"
#include "app/Cli.h"

namespace {

using scenario::Event;
using scenario::Played;

constexpr int kLevels = 30;
const std::string kLevelDir = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels";
const std::string kReplayDir = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/replays";

std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

std::string levelFile(int n) { return kLevelDir + "/" + std::to_string(n) + ".txt"; }

Played playLevel(int n, const std::string& name, const std::string& script, std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--level", std::to_string(n), "--assets", kLevelDir});
    return scenario::play(name + std::to_string(n), script, extra);
}

class ShippedLevel : public ::testing::TestWithParam<int> {};

TEST_P(ShippedLevel, ItsReplayWinsItFromAFreshDataFolder) {
    const int n = GetParam();
    const std::string script = readText(kReplayDir + "/" + std::to_string(n) + ".txt");
    ASSERT_FALSE(script.empty()) << "no replay for level " << n;
    Played r = playLevel(n, "replay", script);
    ASSERT_EQ(r.status, 0) << r.err;

    const Event* scene = r.first("scene", {{"name", "LevelS"}});
    ASSERT_NE(scene, nullptr) << r.dump();
    EXPECT_EQ(r.first("die", {{"who", "player"}}), nullptr) << "the replay loses the character\n" << r.dump();
    const auto wins = r.all("menu", {{"state", "Win"}});
    ASSERT_EQ(wins.size(), 1u) << "the replay does not win level " << n << "\n" << r.dump();
    const Event& win = wins[0];

    // The level had gold to take, and the win came with the last piece of it.
    const auto gold = r.all("gold");
    ASSERT_GE(gold.size(), 2u) << r.dump();
    EXPECT_NE(gold[1].field("need"), "0") << "the level counted no gold";
    EXPECT_EQ(gold.back().field("need"), "0");
    EXPECT_EQ(gold.back().frame, win.frame);

    // The win saves the game with one more level open than before it (a fresh data folder starts
    // with level 1 open).
    int before = 1;
    bool saved = false;
    for (const Event& s : r.all("save")) {
        const int open = std::stoi(s.field("OpenLevels"));
        if (s.frame <= win.frame) before = open;
        else if (open == std::min(before + 1, kLevels)) saved = true;
    }
    EXPECT_TRUE(saved) << r.dump();
}

TEST_P(ShippedLevel, StandingStillNeverWinsIt) {
    const int n = GetParam();
    Played r = playLevel(n, "still", "", {"--seconds", "30"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.first("menu", {{"state", "Win"}}), nullptr) << r.dump();
    const auto gold = r.all("gold");
    ASSERT_FALSE(gold.empty());
    EXPECT_NE(gold.back().field("need"), "0") << r.dump();
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kLevels + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

TEST(ShippedLevels, AllPassTheLevelCheck) {
    std::vector<std::string> args = {"level", "check"};
    for (int n = 1; n <= kLevels; ++n) args.push_back(levelFile(n));
    std::ostringstream out, err;
    EXPECT_EQ(app::runCli(args, out, err), 0) << out.str() << err.str();
    EXPECT_EQ(out.str().find(".txt:"), std::string::npos) << out.str();  // no FILE:LINE:COLUMN problem
}

TEST(ShippedLevels, TogetherTheyUseEveryCellCode) {
    const std::string codes = "GDANXSMEBJLFPCZYTI";
    std::set<char> used;
    for (int n = 1; n <= kLevels; ++n)
        for (char c : readText(levelFile(n))) used.insert(c);
    for (char c : codes) EXPECT_TRUE(used.count(c)) << "no level uses the cell code " << c;
}

}  // namespace
