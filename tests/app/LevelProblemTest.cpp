// A level file the game cannot read says what is wrong with it and which file it is: in the
// terminal (one line from the driver), in the trace's log line, and on the notice on screen,
// which fits inside a narrow window too.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "GameRig.h"
#include "TraceReader.h"
#include "engine/ui/Graphic.h"
#include "game/save/GD.h"
#include "game/save/Stats.h"

namespace {

namespace fs = std::filesystem;

// One way for level 5 to be unreadable. `why` is the end of the message after "cannot read the
// level file: "; both table tests compare it as part of the full text, so a change of wording in
// the reader has to be made here too.
struct Case {
    const char* what;
    std::function<void(const fs::path& levels)> make;  // puts (or leaves out) level 5 in `levels`
    std::string why;
    bool asRootToo = true;  // root reads a file whatever its permissions say
};

// Each entry starts from an existing, empty level folder, so the first one has nothing to do:
// leaving 5.txt out is the case.
const Case kCases[] = {
    {"no file", [](const fs::path&) {}, "no such file"},
    {"a folder", [](const fs::path& d) { fs::create_directories(d / "5.txt"); }, "it is a folder, not a file"},
    {"a link to a device", [](const fs::path& d) { fs::create_symlink("/dev/null", d / "5.txt"); }, "it is a device, not a file"},
    {"a pipe", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "5.txt").c_str(), 0600), 0); }, "it is a pipe, not a file"},
    {"a link to nothing", [](const fs::path& d) { fs::create_symlink(d / "gone.txt", d / "5.txt"); },
     "no such file (it is a link to a file that does not exist)"},
    {"a level folder that does not exist", [](const fs::path& d) { fs::remove_all(d); },
     "no such file (its folder does not exist)"},
    {"a level folder that is a file",
     [](const fs::path& d) {
         // The folder has to go first, since a stream cannot open a path that is a directory.
         // After this the path of 5.txt runs through a regular file.
         fs::remove_all(d);
         std::ofstream(d) << "not a folder";
     },
     "no such file (a part of its path is a file, not a folder)"},
    {"a file nobody may read",
     [](const fs::path& d) {
         // A small level is written before its permissions are taken away, so that the permissions
         // and not the content decide the outcome.
         std::ofstream(d / "5.txt") << "X  X\nXGDX\nXXXX\n";
         fs::permissions(d / "5.txt", fs::perms::none);
     },
     "not readable (permission denied)", false},
};

// A level folder of its own for each case.
fs::path levelsFor(const std::string& name) {
    // The process id keeps runs at the same time apart. The extra level above "levels" lets a case
    // delete or replace the level folder itself, while cleaning the parent still removes
    // everything.
    const fs::path d = fs::temp_directory_path() / ("grubdelve-level-problem-" + std::to_string(::getpid())) / name / "levels";
    // Both table tests use the same names in one process, so whatever an earlier use left is
    // cleared first.
    fs::remove_all(d.parent_path());
    fs::create_directories(d);
    return d;
}

// Works on its own copy: "a link to a device" becomes "a-link-to-a-device", one folder name
// without spaces.
std::string slug(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '-';
    return s;
}

TEST(LevelProblem, TheTerminalAndTheTraceSayWhatIsWrongWithWhichFile) {
    for (const Case& c : kCases) {
        if (!c.asRootToo && ::geteuid() == 0) continue;
        const fs::path levels = levelsFor(slug(c.what));
        c.make(levels);
        const std::string file = (levels / "5.txt").string();
        const std::string says = file + ":1:1: cannot read the level file: " + c.why;
        scenario::Played r = scenario::playLevel(levels.string(), "problem", 5, "0.50 key Escape\n");
        EXPECT_EQ(r.status, 1) << c.what << ": a run whose level cannot be played fails\n" << r.dump();
        EXPECT_EQ(r.err, "grubdelve: level 5 cannot be played: " + says + "\n") << c.what;
        ASSERT_EQ(r.logs("cannot read the level file").size(), 1u) << c.what << "\n" << r.dump();
        EXPECT_EQ(r.firstLog("cannot read")->field("text"), "\"" + says + "\"") << c.what;
        fs::remove_all(levels.parent_path());
    }
}

// A file the game reads but cannot play fails the run just the same; the next level of the
// folder, a good one, does not.
TEST(LevelProblem, ALevelFileWithAProblemFailsTheRunAndAGoodOneDoesNot) {
    const fs::path levels = levelsFor("content");
    std::ofstream(levels / "5.txt") << "X  X\nX?GX\nXXXX\n";
    std::ofstream(levels / "6.txt") << "X  X\nX GX\nXXXX\n";
    scenario::Played bad = scenario::playLevel(levels.string(), "problem-content", 5, "0.50 key Escape\n");
    EXPECT_EQ(bad.status, 1) << bad.dump();
    EXPECT_EQ(bad.err, "grubdelve: level 5 cannot be played: " + (levels / "5.txt").string() + ":2:2: unknown cell code '?'\n");
    scenario::Played good = scenario::playLevel(levels.string(), "problem-none", 6, "0.50 key Escape\n");
    EXPECT_EQ(good.status, 0) << good.dump();
    EXPECT_EQ(good.err, "");
    fs::remove_all(levels.parent_path());
}

TEST(LevelProblem, TheNoticeOnScreenNamesTheFileInsideTheLevelFolderAndWhatIsWrong) {
    for (const Case& c : kCases) {
        if (!c.asRootToo && ::geteuid() == 0) continue;
        const fs::path levels = levelsFor(slug(c.what));
        c.make(levels);
        rig::Game g("level-problem", levels.string(), 5, 0, [] {
            GD::Language = "UK";
            Stats::StatsWrite();
        });
        g.seconds(0.5);
        ASSERT_TRUE(g.shown("Canvas/LoadProblem")) << c.what;
        EXPECT_FALSE(g.shown("Canvas/PlayButtoms")) << c.what;
        EXPECT_EQ(g.find("Canvas/LoadProblem/Text")->getComponent<engine::Text>()->text(),
                  "Level 5 cannot be played.\n5.txt:1:1: cannot read the level file: " + c.why)
            << c.what;
        fs::remove_all(levels.parent_path());
    }
}

// In the player's language, the whole notice: the first line, and each reason the asset
// folder gives; the place in the file stays as it is.
TEST(LevelProblem, TheNoticeSpeaksThePlayersLanguage) {
    const std::map<std::string, std::string> german = {
        {"no such file", "Datei nicht vorhanden"},
        {"it is a folder, not a file", "das ist ein Ordner, keine Datei"},
        {"it is a device, not a file", "das ist ein Gerät, keine Datei"},
        {"it is a pipe, not a file", "das ist eine Pipe, keine Datei"},
        {"no such file (it is a link to a file that does not exist)",
         "Datei nicht vorhanden (sie verweist auf eine Datei, die es nicht gibt)"},
        {"no such file (its folder does not exist)", "Datei nicht vorhanden (ihr Ordner existiert nicht)"},
        {"no such file (a part of its path is a file, not a folder)",
         "Datei nicht vorhanden (ein Teil ihres Pfades ist eine Datei, kein Ordner)"},
        {"not readable (permission denied)", "nicht lesbar (Zugriff verweigert)"},
    };
    for (const Case& c : kCases) {
        if (!c.asRootToo && ::geteuid() == 0) continue;
        const fs::path levels = levelsFor(slug(c.what));
        c.make(levels);
        rig::Game g("level-problem-de", levels.string(), 5, 0, [] {
            GD::Language = "Germany";
            Stats::StatsWrite();
        });
        g.seconds(0.5);
        ASSERT_TRUE(g.shown("Canvas/LoadProblem")) << c.what;
        EXPECT_EQ(g.find("Canvas/LoadProblem/Text")->getComponent<engine::Text>()->text(),
                  "Level 5 kann nicht gespielt werden.\n5.txt:1:1: die Leveldatei kann nicht gelesen werden: " +
                      german.at(c.why))
            << c.what;
        fs::remove_all(levels.parent_path());
    }
    // A broken file's reason, in Chinese, with its place and the code as they are.
    const fs::path levels = levelsFor("unknown-code");
    std::ofstream(levels / "5.txt") << "X  X\nXGQX\nXXXX\n";
    rig::Game g("level-problem-zh", levels.string(), 5, 0, [] {
        GD::Language = "China";
        Stats::StatsWrite();
    });
    g.seconds(0.5);
    EXPECT_EQ(g.find("Canvas/LoadProblem/Text")->getComponent<engine::Text>()->text(),
              "第5关无法开始。\n5.txt:2:3: 未知的格子代码 'Q'");
    fs::remove_all(levels.parent_path());
}

// The notice is as wide as the screen allows: whole on a tall or a small window, its text
// inside it.
TEST(LevelProblem, TheNoticeFitsInsideEveryWindowShape) {
    // The folder stays empty, so the notice that opens is the one for a missing file.
    const fs::path levels = levelsFor("shapes");
    rig::Game g("level-problem-shapes", levels.string(), 5);
    g.seconds(0.5);
    ASSERT_TRUE(g.shown("Canvas/LoadProblem"));
    for (auto [w, h] : {std::pair{1280, 720}, {720, 1280}, {800, 600}, {640, 360}, {1920, 1080}, {480, 800}}) {
        engine::Screen::setSize(w, h);
        // The rectangles are read only after frames have run at the new size.
        g.frames(2);
        const engine::Rect panel = g.find("Canvas/LoadProblem")->getComponent<engine::RectTransform>()->screenRect();
        const engine::Rect text = g.find("Canvas/LoadProblem/Text")->getComponent<engine::RectTransform>()->screenRect();
        const std::string at = std::to_string(w) + "x" + std::to_string(h);
        EXPECT_GT(panel.min.x, 0.f) << at;
        EXPECT_LT(panel.max().x, float(w)) << at;
        EXPECT_GT(text.min.x, panel.min.x) << at;
        EXPECT_LT(text.max().x, panel.max().x) << at;
        // At least half the window's width, with 600 as the most that is asked: 480 wide needs
        // 240, 800 needs 400, and 1280 and 1920 both need 600.
        EXPECT_GE(panel.size.x, std::min(0.5f * w, 600.f)) << at << ": the panel is narrower than it need be";
    }
    fs::remove_all(levels.parent_path());
}

}  // namespace
