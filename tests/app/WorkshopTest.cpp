// The level workshop, played through the headless driver as a player (or a script) would: the
// tools, undo and redo across a test play, growing and shrinking, the check as the level
// changes, saving and reading back, the proof a win leaves and what clears it, the name rules,
// the list of the player's levels, files that are no levels, a folder that cannot be written,
// and a level file dropped on the window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TraceReader.h"
#include "app/Cli.h"
#include "engine/platform/Paths.h"
#include "game/editor/LevelStore.h"
#include "game/level/LevelFile.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using testing_support::readText;

namespace {

// A headless run in a data folder that outlives it, so the test can look at the files after.
struct Workspace {
    testing_support::TempDir dir;
    scenario::Played played;
    std::string data() const { return dir.path() + "/data"; }
    std::string levels() const { return data() + "/levels"; }

    scenario::Played& go(const std::string& script, std::vector<std::string> extra, double seconds = 0) {
        fs::create_directories(data());
        const std::string scriptPath = dir.file("script.txt");
        std::ofstream(scriptPath) << script;
        std::vector<std::string> args = {"--headless", "--data-dir", data(), "--script", scriptPath, "--trace", "-"};
        if (seconds > 0) args.insert(args.end(), {"--seconds", std::to_string(seconds)});
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream out, err;
        played = {};
        played.status = app::runCli(args, out, err);
        played.err = err.str();
        played.events = scenario::readTrace(out.str());
        return played;
    }
    // The workshop on the level file `name` of the levels folder (new when it is not there).
    scenario::Played& edit(const std::string& name, const std::string& script, double seconds = 0) {
        fs::create_directories(levels());
        return go(script, {"--edit", levels() + "/" + name + ".txt"}, seconds);
    }
};

std::vector<std::string> Edits(const scenario::Played& p) {
    std::vector<std::string> out;
    for (const auto& e : p.all("edit")) out.push_back(e.field("col") + "," + e.field("row") + "=" + e.text("kind"));
    return out;
}

std::vector<std::string> Whats(const scenario::Played& p, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& e : p.all("editor", {{"what", what}})) out.push_back(e.text("text") + e.text("file"));
    return out;
}

// The small level every test builds on a new 14 x 8 level: a hole at (2, 1) beside the start,
// gold at (3, 1) beside the hole.
const std::string kBuild =
    "0.10 click Editor/Palette/Blank\n"
    "0.15 cell 2 1\n"
    "0.20 click Editor/Palette/G\n"
    "0.25 cell 3 1\n";
const std::string kBuilt =
    "X            X\nXD GDDDDDDDDDX\n" + std::string("XDDDDDDDDDDDDX\n") + "XDDDDDDDDDDDDX\nXDDDDDDDDDDDDX\n" +
    "XDDDDDDDDDDDDX\nXDDDDDDDDDDDDX\nXXXXXXXXXXXXXX\n";

// Winning it: walk right into the hole, dig the gold out, walk into it. `at` is the time of
// the click on Play.
std::string WinFrom(double at) {
    std::ostringstream s;
    s << at << " click Editor/Play\n"
      << at + 1.8 << " axis Horizontal 1\n"
      << at + 2.2 << " axis Horizontal 0\n"
      << at + 2.8 << " key Space\n"
      << at + 3.8 << " axis Horizontal 1\n"
      << at + 4.8 << " axis Horizontal 0\n";
    return s.str();
}

TEST(Workshop, ToolsPaintRectanglesFillAndSayEachCell) {
    Workspace run;
    scenario::Played& p = run.edit("tools",
                                   "0.1 click Editor/Palette/G\n0.2 drag 2 1 4 1\n"       // paint along a line
                                   "0.3 click Editor/Tools/Rect\n0.4 click Editor/Palette/L\n"
                                   "0.5 drag 3 4 2 5\n"                                 // a rectangle, corners in any order
                                   "0.6 click Editor/Tools/Fill\n0.7 click Editor/Palette/A\n"
                                   "0.8 cell 5 0\n"                                     // the open row: twelve cells
                                   "0.9 click Editor/Save\n");
    ASSERT_EQ(p.status, 0) << p.dump();
    std::vector<std::string> edits = Edits(p);
    ASSERT_EQ(edits.size(), 7u + 12u) << p.dump();
    EXPECT_EQ(std::vector<std::string>(edits.begin(), edits.begin() + 7),
              (std::vector<std::string>{"2,1=G", "3,1=G", "4,1=G", "2,4=L", "3,4=L", "2,5=L", "3,5=L"}));
    // The fill goes out from the cell clicked; each cell once.
    std::vector<std::string> filled(edits.begin() + 7, edits.end()), want;
    for (int c = 1; c <= 12; ++c) want.push_back(std::to_string(c) + ",0=A");
    std::sort(filled.begin(), filled.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(filled, want);
    EXPECT_EQ(edits[7], "5,0=A");
    EXPECT_EQ(readText(run.levels() + "/tools.txt"),
              "XAAAAAAAAAAAAX\nXDGGGDDDDDDDDX\nXDDDDDDDDDDDDX\nXDDDDDDDDDDDDX\nXDLLDDDDDDDDDX\n"
              "XDLLDDDDDDDDDX\nXDDDDDDDDDDDDX\nXXXXXXXXXXXXXX\n");
    // A row of grass over the start is no open air: the check said so, cell by cell.
    EXPECT_EQ(Whats(p, "problem").size(), 1u + 10u + 1u) << p.dump();  // no gold; then row 0 (listed to ten, then "more")
}

TEST(Workshop, UndoAndRedoKeepTheWholeHistoryAcrossATestPlay) {
    Workspace run;
    scenario::Played& p = run.edit("history", kBuild + "0.30 cell 6 3\n" + WinFrom(0.5) +
                                                  "6.0 key Escape\n"
                                                  "7.5 click Editor/Undo\n7.6 click Editor/Undo\n"
                                                  "7.7 click Editor/Redo\n7.8 click Editor/Save\n");
    ASSERT_EQ(p.status, 0) << p.dump();
    EXPECT_EQ(Whats(p, "play").size(), 1u);
    ASSERT_EQ(Whats(p, "back").size(), 1u) << p.dump();
    EXPECT_EQ(Whats(p, "undo").size(), 2u);
    EXPECT_EQ(Whats(p, "redo").size(), 1u);
    // Built: hole, gold, gold at (6, 3); undone twice: (6, 3) and (3, 1) back to dirt; redone:
    // the gold at (3, 1) again.
    EXPECT_EQ(Edits(p), (std::vector<std::string>{"2,1= ", "3,1=G", "6,3=G", "6,3=D", "3,1=D", "3,1=G"}));
    EXPECT_EQ(readText(run.levels() + "/history.txt"), kBuilt);
    // The undo after the test play cleared the proof it won.
    EXPECT_FALSE(fs::exists(run.levels() + "/history.proof.txt"));
}

TEST(Workshop, GrowingAndShrinkingKeepTheStoneFrameAndTheOpenRow) {
    Workspace run;
    scenario::Played& p = run.edit("size",
                                   "0.1 click Editor/Size/AddColumn\n0.2 click Editor/Size/AddRow\n"
                                   "0.3 click Editor/Size/RemoveColumn\n0.4 click Editor/Size/RemoveColumn\n"
                                   "0.5 click Editor/Size/RemoveRow\n0.6 click Editor/Size/RemoveRow\n"
                                   "0.7 click Editor/Save\n");
    ASSERT_EQ(p.status, 0) << p.dump();
    EXPECT_EQ(readText(run.levels() + "/size.txt"),
              "X           X\nXDDDDDDDDDDDX\nXDDDDDDDDDDDX\nXDDDDDDDDDDDX\nXDDDDDDDDDDDX\nXDDDDDDDDDDDX\nXXXXXXXXXXXXX\n");
    // The first column added: the old right wall's cells became what the new column holds, and
    // the wall stands one further out.
    const auto edits = Edits(p);
    ASSERT_GE(edits.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(edits.begin(), edits.begin() + 4), (std::vector<std::string>{"13,0= ", "14,0=X", "13,1=D", "14,1=X"}));

    // A 3 x 3 level shrinks no further, a 99 x 99 one grows no further.
    Workspace small;
    fs::create_directories(small.levels());
    std::ofstream(small.levels() + "/s.txt") << "X X\nXGX\nXXX\n";
    scenario::Played& q = small.edit("s", "0.1 click Editor/Size/RemoveColumn\n0.2 click Editor/Size/RemoveRow\n");
    EXPECT_TRUE(q.all("edit").empty()) << q.dump();
}

TEST(Workshop, TheCheckRunsOnEveryChangeAndPlayWaitsForALevelWithoutProblems) {
    Workspace run;
    scenario::Played& p = run.edit("check", kBuild +
                                                "0.30 click Editor/Palette/X\n0.35 cell 6 0\n"  // stone in the open row
                                                "0.40 click Editor/Play\n"
                                                "0.50 click Editor/Palette/Blank\n0.55 cell 6 0\n"
                                                "0.60 click Editor/Check\n",
                                   1.5);
    ASSERT_EQ(p.status, 0) << p.dump();
    const auto problems = Whats(p, "problem");
    ASSERT_GE(problems.size(), 3u) << p.dump();
    EXPECT_EQ(problems[0], "1:1: the level has no gold cell (G)");
    EXPECT_EQ(problems[1], "1:7: row 0 must be open air, found 'X'");
    EXPECT_EQ(problems[2], "Fix the problems first (1): only a level without problems can be played.");
    EXPECT_EQ(problems.size(), 3u);  // mended: the check of the last click finds nothing
    EXPECT_TRUE(Whats(p, "play").empty());
    EXPECT_EQ(p.all("scene").size(), 1u);  // never left the workshop
}

TEST(Workshop, ASavedLevelPassesTheCheckAndReadsBackCellForCell) {
    Workspace run;
    scenario::Played& p = run.edit("saved", kBuild + "0.3 click Editor/Save\n");
    ASSERT_EQ(p.status, 0) << p.dump();
    ASSERT_EQ(Whats(p, "saved"), (std::vector<std::string>{run.levels() + "/saved.txt"}));
    const std::string text = readText(run.levels() + "/saved.txt");
    EXPECT_EQ(text, kBuilt);
    EXPECT_TRUE(CheckLevelText(text).empty());
    // The same file opened again: the same cells, nothing to mend, nothing changed.
    scenario::Played& again = run.edit("saved", "0.1 click Editor/Close\n", 0.5);
    EXPECT_EQ(Whats(again, "loaded"), (std::vector<std::string>{run.levels() + "/saved.txt"}));
    EXPECT_TRUE(Whats(again, "problem").empty()) << again.dump();
    EXPECT_EQ(readText(run.levels() + "/saved.txt"), kBuilt);
}

TEST(Workshop, AWinInTestPlayProvesTheLevelAndItsRecordingReplaysTheWin) {
    Workspace run;
    scenario::Played& p = run.edit("proof", kBuild + "0.3 click Editor/Save\n" + WinFrom(0.5) + "6.0 key Escape\n", 7.0);
    ASSERT_EQ(p.status, 0) << p.dump();
    const std::string proof = run.levels() + "/proof.proof.txt";
    // Saved before the win: the proof goes beside the file at once.
    ASSERT_EQ(Whats(p, "proved"), (std::vector<std::string>{proof})) << p.dump();
    ASSERT_TRUE(fs::exists(proof));
    EXPECT_TRUE(LevelStore::ProofHolds(readText(proof), readText(run.levels() + "/proof.txt")));
    // A test play's win opens no level of the game.
    for (const auto& s : p.all("save")) EXPECT_EQ(s.field("OpenLevels"), "1");

    // The proof is a recording that --replay plays, to the same win.
    std::ostringstream out, err;
    ASSERT_EQ(app::runCli({"--headless", "--replay", proof, "--trace", "-"}, out, err), 0) << err.str();
    scenario::Played replayed;
    replayed.events = scenario::readTrace(out.str());
    ASSERT_TRUE(replayed.first("menu", {{"state", "Win"}})) << out.str();
    EXPECT_TRUE(replayed.first("gold", {{"need", 0}}));
    EXPECT_EQ(replayed.first("menu", {{"state", "Win"}})->t, p.first("menu", {{"state", "Win"}})->t);

    // The list says it is proven; an edit clears the mark, and the next save takes the proof away.
    std::vector<LevelStore::Entry> list;
    {
        std::string saved = engine::Paths::dataDir();
        engine::Paths::setDataDir(run.data());
        list = LevelStore::List();
        engine::Paths::setDataDir(saved);
    }
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].proven);
    scenario::Played& edited = run.edit("proof", "0.1 click Editor/Palette/G\n0.2 cell 10 4\n0.3 click Editor/Save\n", 0.5);
    EXPECT_EQ(Whats(edited, "saved").size(), 1u) << edited.dump();
    EXPECT_FALSE(fs::exists(proof));
}

TEST(Workshop, AProofWonBeforeTheFirstSaveIsKeptWithIt) {
    Workspace run;
    scenario::Played& p = run.edit("later", kBuild + WinFrom(0.5) + "6.0 key Escape\n7.5 click Editor/Save\n", 8.0);
    ASSERT_EQ(p.status, 0) << p.dump();
    // Won while the level had no file of its own yet: the mark waited for the save.
    EXPECT_EQ(Whats(p, "proved"), (std::vector<std::string>{""}));
    EXPECT_TRUE(fs::exists(run.levels() + "/later.proof.txt"));
}

TEST(Workshop, NamesFromPlayersAreRefusedUnlessTheyArePlainFileNames) {
    Workspace run;
    // From the main menu: the workshop's list, a new level, saved under names the player types.
    scenario::Played& p = run.go("1.3 click MainMenu/Editor\n"
                                 "2.5 click Editor/Levels/New\n"
                                 "2.6 click Editor/Save\n"
                                 "2.7 type ../evil\n2.8 click Editor/Name/Box/OK\n"
                                 "2.9 key Backspace\n3.0 key Backspace\n3.1 key Backspace\n3.2 key Backspace\n"
                                 "3.3 key Backspace\n3.4 key Backspace\n3.5 key Backspace\n"
                                 "3.6 type .hidden\n3.7 key Enter\n"
                                 "3.8 click Editor/Name/Box/Cancel\n"
                                 "3.9 click Editor/Save\n4.0 type tab%09name\n4.1 key Enter\n"
                                 "4.2 click Editor/Name/Box/Cancel\n"
                                 "4.3 click Editor/Save\n4.4 type my%20cave\n4.5 key Enter\n",
                                 {}, 5.0);
    ASSERT_EQ(p.status, 0) << p.dump();
    EXPECT_EQ(Whats(p, "problem"), (std::vector<std::string>{"1:1: the level has no gold cell (G)", "A name cannot contain / or \\.",
                                                             "A name cannot start with a dot.", "A name cannot contain control characters."}))
        << p.dump();
    // The trace names a file of the data folder by its path inside it.
    EXPECT_EQ(Whats(p, "saved"), (std::vector<std::string>{"levels/my cave.txt"}));
    EXPECT_TRUE(fs::exists(run.levels() + "/my cave.txt"));
    EXPECT_FALSE(fs::exists(run.data() + "/evil.txt"));
    EXPECT_EQ(std::distance(fs::directory_iterator(run.levels()), fs::directory_iterator()), 1);
}

TEST(Workshop, MyLevelsArePlayedWithTheNormalMenusAndOpenNoLevel) {
    Workspace run;
    fs::create_directories(run.levels());
    std::ofstream(run.levels() + "/cave.txt") << kBuilt;
    // Chosen in the list (its row carries its name), played, won, left for the list again.
    scenario::Played& p = run.go("1.3 click MainMenu/Editor\n"
                                 "2.5 click Editor/Levels/List/cave\n"
                                 "2.6 click Editor/Levels/Play\n"
                                 "4.4 axis Horizontal 1\n4.8 axis Horizontal 0\n5.4 key Space\n6.4 axis Horizontal 1\n7.4 axis Horizontal 0\n"
                                 "8.0 click Canvas/MenuButtoms/Exit\n",
                                 {}, 10.0);
    ASSERT_EQ(p.status, 0) << p.dump();
    ASSERT_TRUE(p.first("menu", {{"state", "Win"}})) << p.dump();
    for (const auto& s : p.all("save")) EXPECT_EQ(s.field("OpenLevels"), "1") << s.line;
    const auto scenes = p.all("scene");
    ASSERT_GE(scenes.size(), 4u);
    EXPECT_EQ(scenes.back().text("name"), "Editor");
    // No proof for a level played from the list: only a test play proves.
    EXPECT_TRUE(Whats(p, "proved").empty());
}

TEST(Workshop, CopiesRenamesAndDeletionsFromTheList) {
    Workspace run;
    fs::create_directories(run.levels());
    std::ofstream(run.levels() + "/cave.txt") << kBuilt;
    scenario::Played& p = run.go("1.3 click MainMenu/Editor\n"
                                 "2.5 click Editor/Levels/Duplicate\n2.6 key Enter\n"       // "cave 2"
                                 "2.7 click Editor/Levels/List/cave\n"
                                 "2.8 click Editor/Levels/Rename\n2.9 type s\n3.0 key Enter\n"  // "caves"
                                 "3.1 click Editor/Levels/List/cave%202\n"
                                 "3.2 click Editor/Levels/Delete\n3.3 click Editor/Ask/Box/Cancel\n"
                                 "3.4 click Editor/Levels/Delete\n3.5 click Editor/Ask/Box/Yes\n",
                                 {}, 4.0);
    ASSERT_EQ(p.status, 0) << p.dump();
    EXPECT_EQ(Whats(p, "saved"), (std::vector<std::string>{"levels/cave 2.txt", "levels/caves.txt"}));
    EXPECT_TRUE(fs::exists(run.levels() + "/caves.txt"));
    EXPECT_FALSE(fs::exists(run.levels() + "/cave.txt"));
    EXPECT_FALSE(fs::exists(run.levels() + "/cave 2.txt"));
}

TEST(Workshop, AShippedLevelOpensAsACopySavedUnderANameOfThePlayers) {
    Workspace run;
    const std::string assets = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels";
    scenario::Played& p = run.go("1.3 click MainMenu/Editor\n"
                                 "2.5 click Editor/Levels/Shipped\n"
                                 "2.6 click Editor/Levels/List/5\n"
                                 "2.7 click Editor/Levels/Play\n"     // the game's levels are not played from here
                                 "2.8 click Editor/Levels/Edit\n"
                                 "2.9 click Editor/Save\n3.0 key Enter\n",
                                 {"--assets", assets}, 3.5);
    ASSERT_EQ(p.status, 0) << p.dump();
    // Named as a copy of that level in the player's language (Russian on a first run).
    EXPECT_EQ(Whats(p, "saved"), (std::vector<std::string>{"levels/уровень 5 (копия).txt"}));
    EXPECT_EQ(readText(run.levels() + "/уровень 5 (копия).txt"), readText(assets + "/5.txt"));
    EXPECT_TRUE(p.logs("click: no active widget at Editor/Levels/Play").size() == 1u) << p.dump();
    EXPECT_EQ(p.all("scene").back().text("name"), "Editor");
}

TEST(Workshop, AFileThatIsNoLevelOpensWithItsProblemsAndStaysAsItIsUntilSaved) {
    Workspace run;
    fs::create_directories(run.levels());
    const std::string odd = "X  X\nXQGX\nXXX\n";
    std::ofstream(run.levels() + "/odd.txt") << odd;
    scenario::Played& p = run.edit("odd", "0.2 click Editor/Close\n0.3 click Editor/Ask/Box/No\n", 0.5);
    ASSERT_EQ(p.status, 0) << p.dump();
    EXPECT_EQ(Whats(p, "problem"), (std::vector<std::string>{"2:2: unknown cell code 'Q'", "3:1: the row has 3 cells, the first row 4"}));
    EXPECT_EQ(readText(run.levels() + "/odd.txt"), odd);

    // Bytes that are no text at all: a new level opens in their place, the file is left alone.
    const std::string binary = "\xff\xfe\x00\x01";
    std::ofstream(run.levels() + "/bin.txt", std::ios::binary) << binary;
    scenario::Played& q = run.edit("bin", "0.2 click Editor/Close\n", 0.5);
    EXPECT_EQ(q.status, 0) << q.dump();
    ASSERT_FALSE(Whats(q, "problem").empty());
    EXPECT_EQ(Whats(q, "problem").front(),
              "This is not a level (bin.txt:1:1: not UTF-8 text (bad byte 0xFF)). Nothing is written to the file until you save.");
    EXPECT_EQ(readText(run.levels() + "/bin.txt"), binary);
}

TEST(Workshop, AFolderThatCannotBeWrittenSaysSoAndTheLevelStaysOpen) {
    Workspace run;
    fs::create_directories(run.data());
    std::ofstream(run.levels()) << "a file where the levels folder would be";
    scenario::Played& p = run.go("1.3 click MainMenu/Editor\n2.5 click Editor/Levels/New\n2.6 click Editor/Palette/G\n2.7 cell 4 4\n"
                                 "2.8 click Editor/Save\n2.9 type cave\n3.0 key Enter\n"
                                 "3.1 click Editor/Close\n",
                                 {}, 3.5);
    ASSERT_EQ(p.status, 0) << p.dump();
    const auto problems = Whats(p, "problem");
    ASSERT_FALSE(problems.empty());
    EXPECT_NE(problems.back().find("cannot create " + run.levels()), std::string::npos) << p.dump();
    // Nothing saved, nothing lost: the level is still open, and closing it asks first.
    EXPECT_TRUE(Whats(p, "saved").empty());
    EXPECT_EQ(p.all("edit").size(), 1u);
}

TEST(Workshop, ALevelFileDroppedOnTheWindowPlaysIt) {
    Workspace run;
    fs::create_directories(run.dir.path() + "/elsewhere");
    const std::string file = run.dir.path() + "/elsewhere/dropped level.txt";
    std::ofstream(file) << kBuilt;
    scenario::Played& p = run.go("1.3 drop " + run.dir.path() + "/elsewhere/dropped%20level.txt\n", {}, 2.5);
    ASSERT_EQ(p.status, 0) << p.dump();
    const auto scenes = p.all("scene");
    ASSERT_GE(scenes.size(), 3u) << p.dump();
    EXPECT_EQ(scenes.back().text("name"), "LevelS");
    EXPECT_TRUE(p.first("gold", {{"need", 1}}));
}

}  // namespace
