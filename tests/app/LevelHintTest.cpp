// The level menu's hint: after two losses in a row the loss menu offers it; the level solver
// finds the first moves of a win, and the level starts again with them on the play screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TraceReader.h"
#include "app/SolverHints.h"
#include "tests/support/TempDir.h"

namespace {

// Dig the hidden bomb and stay beside it: the bang kills. Twice, then the hint.
const char* const kTwoLossesThenHint =
    "0.2 axis Horizontal 1\n0.7 axis Horizontal 0\n0.7 click Canvas/PlayButtoms/Kopai\n"
    "4.6 click Canvas/MenuButtoms/Hint\n"  // the first loss offers none
    "5.0 click Canvas/MenuButtoms/Regame\n"
    "5.8 axis Horizontal 1\n6.3 axis Horizontal 0\n6.3 click Canvas/PlayButtoms/Kopai\n"
    "10.5 click Canvas/MenuButtoms/Hint\n13.0 quit\n";

class LevelHint : public ::testing::Test {
protected:
    void SetUp() override { app::SolverHints::Program = std::string(GRUBDELVE_BINARY_DIR) + "/bin/grubdelve"; }
    void TearDown() override { app::SolverHints::Program.clear(); }
};

TEST_F(LevelHint, TwoLossesInARowOfferTheFirstMovesOfAWin) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.file("levels"));
    std::filesystem::copy_file(std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/solve/fuse.txt", dir.file("levels/1.txt"));
    const scenario::Played p = scenario::playLevel(dir.file("levels"), "hint", 1, kTwoLossesThenHint);
    ASSERT_EQ(p.status, 0) << p.err;
    ASSERT_EQ(p.all("menu", {{"state", "Lose"}}).size(), 2u) << p.dump();
    // After one loss the button is not there; after the second it asks the solver.
    EXPECT_NE(p.firstLog("click: no active widget at Canvas/MenuButtoms/Hint"), nullptr) << p.dump();
    const scenario::Event* asked = p.first("hint", {{"what", "asked"}});
    ASSERT_NE(asked, nullptr) << p.dump();
    EXPECT_GT(asked->frame, p.all("menu", {{"state", "Lose"}})[1].frame);
    const scenario::Event* found = p.first("hint", {{"what", "found"}});
    ASSERT_NE(found, nullptr) << p.dump();
    // The level starts again and its play screen shows the moves.
    const auto scenes = p.all("scene", {{"name", "LevelS"}});
    ASSERT_EQ(scenes.size(), 3u);
    const scenario::Event* shown = p.first("hint", {{"what", "shown"}});
    ASSERT_NE(shown, nullptr) << p.dump();
    EXPECT_GT(shown->frame, scenes[2].frame);
    EXPECT_EQ(shown->field("moves"), found->field("moves"));
    EXPECT_GE(std::stoi(shown->field("moves")), 3);
}

TEST(LevelHintSteps, ReadTheSolversPlanLines) {
    using K = HintStep::Kind;
    EXPECT_EQ(app::SolverHints::stepsOf({"R 3  # gold: 1 of 2", "face L", "dig", "wait 1.5", "U 2", "bomb", "switch"}),
              (std::vector<HintStep>{{K::Right, 3}, {K::FaceLeft, 1}, {K::Dig, 1}, {K::Wait, 1}, {K::Up, 2}, {K::Bomb, 1},
                                     {K::Switch, 1}}));
}

}  // namespace
