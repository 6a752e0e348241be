/*
 * Runs the level commands check, graph and path inside the test process through app::runCli and
 * checks the exit status, the output and the error text. The tests go through one helper that puts
 * the subcommand in front of the arguments and returns what the run left behind. Level files come
 * from the fixture folder, from the assets or from files the tests write first. The expected
 * statuses keep two kinds of failure apart: 1 for a level file with a problem, 2 for a bad command
 * line or path end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Cli.h"
#include "game/level/LevelFile.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The arguments are taken by value, so "level" can be put in front without touching the caller's
// list. The streams are new for each call, so text from one run can't leak into the next.
ToolRun level(std::vector<std::string> args) {
    args.insert(args.begin(), "level");
    std::ostringstream out, err;
    int status = app::runCli(args, out, err);
    return {status, out.str(), err.str()};
}

// Only joins the path and doesn't look at the disk, which is why it also serves for names that
// must not exist, such as missing.txt.
std::string fixture(const std::string& name) {
    return std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/" + name;
}

TEST(LevelTools, CheckReportsEveryProblemAndExitsOneWhenAnyFileHasOne) {
    ToolRun good = level({"check", fixture("good.txt")});
    EXPECT_EQ(good.status, 0) << good.out;
    EXPECT_EQ(good.out, "1 file ok\n");
    ToolRun two = level({"check", fixture("good.txt"), std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels/1.txt"});
    EXPECT_EQ(two.out, "2 files ok\n") << two.out;

    const std::string bad = fixture("bad.txt");
    const std::string missing = fixture("missing.txt");
    const std::string folder = fixture("grid");
    const std::string nowhere = fixture("nowhere/1.txt");
    // The problems come out in the order of the arguments, and within a file by line and then
    // column. The good file adds no line of its own once another one fails. Positions in front of
    // the message count from 1, while cells and rows inside it count from 0: the ground under
    // start cell (1, 0) is cell (1, 1), reported at 2:2.
    ToolRun r = level({"check", fixture("good.txt"), bad, missing, fixture("latin1.txt"), folder, nowhere});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, bad + ":1:4: row 0 must be open air, found 'D'\n" + bad +
                         ":2:1: the row has 5 cells, the first row 6\n" + bad +
                         ":2:2: the start cell (1, 0) needs ground under it\n" + bad +
                         ":2:5: unknown cell code 'Q'\n" + bad +
                         ":2:5: the last column must be stone (X), found 'Q'\n" + missing +
                         ":1:1: cannot read the level file: no such file\n" + fixture("latin1.txt") +
                         ":1:2: not UTF-8 text (bad byte 0xFF)\n" + folder +
                         ":1:1: cannot read the level file: it is a folder, not a file\n" + nowhere +
                         ":1:1: cannot read the level file: no such file (its folder does not exist)\n");
}

TEST(LevelTools, AHugeLevelFileIsReportedInOneLineWithoutReadingItWhole) {
    // 100 MB of one code the game does not know (a sparse file: NUL bytes).
    auto dir = std::filesystem::temp_directory_path() / ("grubdelve-huge-level-" + std::to_string(::getpid()));
    // The process id in the folder name keeps two test runs at the same time from sharing, or
    // deleting, each other's file.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "1.txt").string();
    { std::ofstream create(file); }
    // 100u << 20 is 104857600 bytes, a hundred times the limit of 1048576 in the message.
    std::filesystem::resize_file(file, 100u << 20);
    ToolRun r = level({"check", file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, file + ":1:1: the file is larger than 1048576 bytes, far more than a level of 99 × 99 cells needs\n");
    ToolRun g = level({"graph", file});
    // graph puts the complaint on the error stream, whereas check lists it as its normal output.
    EXPECT_NE(g.status, 0);
    EXPECT_NE(g.err.find("larger than 1048576 bytes"), std::string::npos) << g.err;

    // A file at the cap of one unknown code lists a few problems, not one per character.
    { std::ofstream(file, std::ios::trunc) << std::string(kMaxLevelBytes, 'Q'); }
    ToolRun many = level({"check", file});
    // A file of exactly kMaxLevelBytes is still examined cell by cell, so the bound on the output
    // must come from the listing itself. Eleven line ends mean eleven lines.
    EXPECT_EQ(std::count(many.out.begin(), many.out.end(), '\n'), 11) << many.out.substr(0, 2000);
    std::filesystem::remove_all(dir);
}

TEST(LevelTools, GraphPrintsTheGraphListingOfTheRowsAsTheyStand) {
    ToolRun r = level({"graph", fixture("dug.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string expected =
        "# each ////CCRR//// is a vertex (column CC, row RR), followed by its moves ==>CCRR (weight)\n"
        "START TEST READ GRAPH\nCOUNT VERTICLES: 28\n";
    // Indexed by row and then column, while the names put the column first: listing[1][3] belongs
    // to 0301, whose moves go left to 0201, right to 0401 and down to 0302. Empty strings are
    // cells without moves; they still count towards the 28 vertices, 4 rows of 7.
    const char* const listing[4][7] = {
        {"", "", "", "==>0400 (1)\n", "==>0300 (1)\n", "", ""},
        {"", "==>0201 (1)\n", "==>0101 (1)\n==>0301 (1)\n",
         "==>0201 (1)\n==>0401 (1)\n==>0302 (1)\n", "==>0301 (1)\n==>0501 (1)\n", "==>0401 (1)\n",
         ""},
        {"", "", "", "==>0301 (1)\n", "", "", ""},
        {"", "", "", "", "", "", ""},
    };
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 7; ++col) {
            // Two digits of column, two of row and the terminating zero.
            char name[5];
            std::snprintf(name, sizeof name, "%02d%02d", col, row);
            expected += std::string("////") + name + "////\n" + listing[row][col];
        }
    }
    EXPECT_EQ(r.out, expected);

    ToolRun bad = level({"graph", fixture("latin1.txt")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("latin1.txt:1:2: not UTF-8 text"), std::string::npos) << bad.err;

    // A file that is not there, or is a folder: which, and what is wrong.
    ToolRun missing = level({"graph", fixture("missing.txt")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, fixture("missing.txt") + ":1:1: cannot read the level file: no such file\n");
    ToolRun folder = level({"path", fixture("grid"), "0100", "0200"});
    EXPECT_NE(folder.status, 0);
    EXPECT_EQ(folder.err, fixture("grid") + ":1:1: cannot read the level file: it is a folder, not a file\n");
}

TEST(LevelTools, PathRunsOneSearchFrameByFrame) {
    ToolRun r = level({"path", fixture("corridor.txt"), "0100", "1400", "--enemy-count", "2"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The corridor from 0100 to 1400 has 14 vertices, so 13 moves of weight 1, and the settled
    // counts add up to the same 14: 6 + 6 + 2.
    EXPECT_EQ(r.out,
              "frame 1: settled 6\nframe 2: settled 6\nframe 3: settled 2\n"
              "path: 0100 0200 0300 0400 0500 0600 0700 0800 0900 1000 1100 1200 1300 "
              "1400\nweight: 13\n");

    ToolRun none = level({"path", fixture("corridor.txt"), "0100", "0101"});
    // Finding no path is a valid answer and exits 0. Without --enemy-count the same 14 vertices
    // are settled in two frames, 11 + 3.
    ASSERT_EQ(none.status, 0) << none.err;
    EXPECT_EQ(none.out, "frame 1: settled 11\nframe 2: settled 3\nno path\n");

    ToolRun dug = level({"path", fixture("dug.txt"), "0101", "0302"});
    // Six vertices can be reached from 0101 in the listing above: 0101, 0201, 0301, 0401, 0501 and
    // 0302.
    EXPECT_EQ(dug.out, "frame 1: settled 6\npath: 0101 0201 0301 0302\nweight: 3\n");
}

TEST(LevelTools, AnEmptyLevelFileIsOneProblemAtLineOne) {
    const std::string dir = std::string(GRUBDELVE_BINARY_DIR) + "/level-tools-test";
    std::filesystem::create_directories(dir);
    for (const char* text : {"", "\n", "\n\n  \n"}) {
        const std::string file = dir + "/empty.txt";
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // check reads it. Opening it also empties the file left by the previous round.
        std::ofstream(file, std::ios::binary) << text;
        ToolRun r = level({"check", file});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, file + ":1:1: the level file is empty\n") << "text of " << std::string(text).size() << " bytes";
    }
}

TEST(LevelTools, PathEndsThatAreNoVertexNamesOrNotInTheGraphExitTwo) {
    struct Case {
        const char *start, *finish, *says;
    } cases[] = {
        {"ab", "0100", "START ab is not a vertex name: four digits"},
        {"0100", "100", "FINISH 100 is not a vertex name"},
        {"01000", "0100", "START 01000 is not a vertex name"},
        {"0100", "9999", "FINISH 9999 is not a vertex of the graph of"},
        {"0003", "0100", "START 0003 is not a vertex of the graph of"},
    };
    for (const Case& c : cases) {
        ToolRun r = level({"path", fixture("corridor.txt"), c.start, c.finish});
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // A bad end is refused before any frame line is printed.
        EXPECT_EQ(r.out, "") << c.says;
    }
}

TEST(LevelTools, UsageErrorsExitTwo) {
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"draw"},
        {"check"},
        {"graph"},
        {"graph", "a", "b"},
        {"path", fixture("corridor.txt"), "0100"},
        {"path", fixture("corridor.txt"), "0100", "0200", "--enemy-count"},
        {"path", fixture("corridor.txt"), "0100", "0200", "--enemy-count", "two"},
        {"path", fixture("corridor.txt"), "0100", "0200", "--enemy-count", "0"},
        {"path", fixture("corridor.txt"), "0100", "0200", "--enemy-count", "-3"},
    };
    for (const auto& args : bad) {
        ToolRun r = level(args);
        // The first case has no arguments at all, so args[0] must not be touched for it.
        EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]);
        EXPECT_NE(r.err.find("usage: grubdelve level"), std::string::npos);
        EXPECT_EQ(r.out, "") << "no search was run";
    }
    // rfind with position 0 gives 0 only if the text starts with this message, so the reason has
    // to come before the usage lines.
    EXPECT_EQ(level({"path", fixture("corridor.txt"), "0100", "0200", "--enemy-count", "0"}).err.rfind(
                  "grubdelve level: --enemy-count needs a whole number of 1 or more, not 0\n", 0),
              0u);
}

}  // namespace
