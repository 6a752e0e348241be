/*
 * Drives the command line entry point inside the test process, with string streams in place of the
 * terminal, and checks the exit status, the messages and the trace. Bad options and scripts must
 * end with status 2 and a message on the error stream; good headless runs end with 0. Script texts
 * go through files in a temporary folder, and a trace sent to "-" comes back on the output stream.
 * The last test changes the environment and working folder to see where the data lands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "TraceReader.h"
#include "app/Cli.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/TempDir.h"

namespace {

// What one run leaves behind; keeping the two streams apart lets a test tell a trace from an error
// message.
struct CliRun {
    int status;
    std::string out;
    std::string err;
};

CliRun cli(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int status = app::runCli(args, out, err);
    return {status, out.str(), err.str()};
}

// The files of one test process, in a folder of its own (removed at its exit), so runs at the
// same time never share one.
std::string tempFile(const std::string& name, const std::string& text) {
    static const testing_support::TempDir dir;
    auto path = std::filesystem::path(dir.path()) / name;
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // path is handed out. Reusing a name overwrites the earlier file.
    std::ofstream(path) << text;
    return path.string();
}

TEST(Cli, HelpVersionAndUnknownOptions) {
    CliRun help = cli({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    // Every tool form with its options, and what --char does beyond the one run.
    for (const char* piece : {"level check FILE...", "level graph FILE", "level path FILE START FINISH [--enemy-count N]",
                              "save [show] [FILE] [--data-dir DIR]", "--data-dir DIR save [show]",
                              "remembered in the save file", "--verbose"}) {
        EXPECT_NE(help.out.find(piece), std::string::npos) << piece;
    }
    CliRun version = cli({"--version"});
    EXPECT_EQ(version.status, 0);
    // Searching backwards from position 0 can match only there, so this is a test for a prefix:
    // the output must begin with the program's name.
    EXPECT_EQ(version.out.rfind("grubdelve ", 0), 0u);

    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // Covers an unknown option, a missing value, values of the wrong form or range, and two
    // options that exclude each other. The expected texts are fragments, so the rest of a message
    // may change freely.
    const Case bad[] = {
        {{"--bogus"}, "unknown option: --bogus"},
        {{"--headless", "--frames"}, "--frames needs"},
        {{"--headless", "--frames", "ten"}, "--frames needs"},
        {{"--headless", "--fps", "0"}, "--fps needs"},
        {{"--headless", "--size", "big"}, "--size needs"},
        {{"--headless", "--char", "3"}, "--char needs"},
        {{"--headless", "--frames", "1", "--seconds", "1"}, "not both"},
    };
    for (const Case& c : bad) {
        CliRun r = cli(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(Cli, OptionsThatCannotDoTheirJobSaySoAndExitWithStatusTwo) {
    // The probe file is written only to get its parent, a folder that surely exists, as a script
    // path that opens but cannot be read as text.
    const std::string folder = std::filesystem::path(tempFile("folder-probe.txt", "")).parent_path().string();
    // The line itself is well formed; its time is what no run can reach.
    const std::string lateScript = tempFile("late.txt", "1e300 quit\n");
    struct Case {
        std::vector<std::string> args;
        std::string says;
    };
    // The cap is 16 * 1024 * 1024 = 16777216 bytes, and 1000000001 is one past the largest number
    // of seconds. On Linux /dev/full opens normally and fails on writing, so that case reaches the
    // write error rather than an open error.
    const Case cases[] = {
        {{"--headless", "--script", folder}, "it is a folder"},
        // An endless source is read up to the cap, then refused.
        {{"--headless", "--script", "/dev/zero"}, "longer than 16777216 bytes"},
        {{"--headless", "--frames", "30", "--trace", "/dev/full"}, "cannot write the trace /dev/full"},
        {{"--headless", "--seconds", "1e300"}, "--seconds needs a number of seconds from 0 to 1000000000"},
        {{"--headless", "--seconds", "1000000001"}, "--seconds needs"},
        {{"--headless", "--script", lateScript}, "longer than a run may last"},
    };
    for (const Case& c : cases) {
        CliRun r = cli(c.args);
        // The failure text uses the third argument, so each case here needs at least three.
        EXPECT_EQ(r.status, 2) << c.args[2];
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Exactly one line break means one message, with no usage text or second complaint after
        // it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(Cli, WithoutADisplayTheWindowGameSaysSoInOneLineAndSuggestsHeadless) {
    // With these gone the run cannot find a display even on a desktop machine. They stay unset for
    // later tests in the same process.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(v);
    CliRun r = cli({});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Choosing a level does not imply a headless run, so it must fail the same way.
    CliRun level = cli({"--level", "1"});
    EXPECT_EQ(level.status, 2);
    EXPECT_NE(level.err.find("no display"), std::string::npos) << level.err;
}

TEST(Cli, HeadlessRunWritesATraceThatStartsWithTheFirstScene) {
    CliRun r = cli({"--headless", "--frames", "5", "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string first;
    std::getline(lines, first);
    // The whole line is compared, so the order of the fields and the number format are part of
    // what is tested.
    EXPECT_EQ(first, R"({"frame":0,"t":0,"rt":0,"ev":"scene","name":"Boot","index":0})");
}

TEST(Cli, AScriptErrorStopsTheRunBeforeTheFirstFrame) {
    std::string script = tempFile("bad.txt", "0.5 axis Horizontal 1\n1.0 pointer 0 down\n");
    std::string trace = tempFile("trace.jsonl", "");
    CliRun r = cli({"--headless", "--script", script, "--trace", trace});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(script + ":2: expected pointer ID down X Y"), std::string::npos) << r.err;
    std::ifstream in(trace);
    std::string content((std::istreambuf_iterator<char>(in)), {});
    EXPECT_TRUE(content.empty()) << "no frame ran";
}

TEST(Cli, ScriptedEventsReachTheTraceAtTheirFrames) {
    // A click on a path with no widget is logged and the run goes on; the run ends one second
    // after the script's last line.
    std::string script = tempFile("click.txt", "0.5 click Canvas/Nowhere\n");
    CliRun r = cli({"--headless", "--script", script, "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Half a second falls on frame 30, as 30 / 60 = 0.5, which also pins the default rate of 60
    // frames a second.
    EXPECT_NE(r.out.find(R"({"frame":30,"t":0.5,"rt":0.5,"ev":"log","text":"click: no active widget at Canvas/Nowhere"})"),
              std::string::npos)
        << r.out;
}

TEST(Cli, BytesOfAScriptThatAreNotUtf8ReachTheTraceAsJson) {
    // The click's path comes back in the log line of a click that no widget takes.
    std::string script = tempFile("bytes.txt", "0.5 click Canvas/\xff\xc3(\n");
    CliRun r = cli({"--headless", "--script", script, "--trace", "-"});
    ASSERT_EQ(r.status, 0) << r.err;
    scenario::Played story;
    ASSERT_NO_THROW(story = scenario::readPlayed(r.out)) << "every line is JSON:\n" << r.out;
    // The byte ff is never valid in UTF-8, and c3 needs a continuation byte that "(" is not. Each
    // becomes one replacement character, and the bracket must survive.
    EXPECT_NE(story.first("log", {{"text", "click: no active widget at Canvas/\uFFFD\uFFFD("}}), nullptr) << r.out;
}

}  // namespace

namespace {

// Where the data goes when the environment names no usual place: the terminal says so, and an
// XDG_DATA_HOME that is not an absolute path is ignored, as the XDG rules say.
TEST(Cli, WithoutAHomeTheTerminalSaysWhereTheDataGoes) {
    // One row of the table: the environment to set up, the folder expected to hold the data and
    // the exact message. The folder is relative to the test's temporary folder.
    struct Case {
        const char* what;
        const char* xdg;   // null: unset
        bool home;
        std::string folder;  // under the case's own folder
        std::string says;    // the first line on the terminal (empty: nothing)
    };
    testing_support::TempDir dir;
    const std::string d = dir.path();
    const std::vector<Case> cases = {
        {"neither HOME nor XDG_DATA_HOME", nullptr, false, "/grubdelve-data",
         "grubdelve: neither HOME nor XDG_DATA_HOME is set, so the game's data goes to " + d + "/grubdelve-data\n"},
        {"a relative XDG_DATA_HOME", "rel", true, "/home/.local/share/grubdelve",
         "grubdelve: ignoring XDG_DATA_HOME=rel (not an absolute path), so the game's data goes to " + d +
             "/home/.local/share/grubdelve\n"},
        {"a relative XDG_DATA_HOME and no HOME", "rel", false, "/grubdelve-data",
         "grubdelve: ignoring XDG_DATA_HOME=rel (not an absolute path) and HOME is not set, so the game's data goes "
         "to " + d + "/grubdelve-data\n"},
        {"an absolute XDG_DATA_HOME", "xdg", true, "/xdg/grubdelve", ""},
    };
    for (const Case& c : cases) {
        // Two cases expect this same folder, so what the first left there would let the third pass
        // without writing anything.
        std::filesystem::remove_all(d + "/grubdelve-data");
        testing_support::BoundedRun r = testing_support::runBounded([&](std::ostream& out, std::ostream& err) {
            ::unsetenv("GRUBDELVE_DATA_DIR");
            ::unsetenv("XDG_DATA_HOME");
            ::unsetenv("HOME");
            // The variables were cleared just above, so neither the machine's own settings nor an
            // earlier case can decide the result; only what the case asks for is set again.
            if (c.home) ::setenv("HOME", (d + "/home").c_str(), 1);
            // The word "xdg" stands for an absolute path under the temporary folder; another
            // value, such as "rel", is passed as it is and stays relative.
            if (c.xdg) ::setenv("XDG_DATA_HOME", std::string(c.xdg) == "xdg" ? (d + "/xdg").c_str() : c.xdg, 1);
            // The fallback folder is expected under the working folder, so the run must start in
            // the temporary one. Status 3 differs from the 0 and 2 seen elsewhere here and marks a
            // failed setup.
            if (::chdir(d.c_str()) != 0) return 3;
            return app::runCli({"--headless", "--frames", "5"}, out, err);
        });
        // Asserted first, since the status and output of a run that did not finish say nothing
        // about the case.
        ASSERT_TRUE(r.finished) << c.what;
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        // Compared whole, so an empty expectation also proves that a usable absolute path causes
        // no message.
        EXPECT_EQ(r.err, c.says) << c.what;
        EXPECT_TRUE(std::filesystem::exists(d + c.folder + "/maps/countmap.gd")) << c.what << ": no save in " << c.folder;
        // A relative path would have been resolved from the working folder, which is where this
        // looks.
        EXPECT_FALSE(std::filesystem::exists(d + "/rel")) << c.what << ": the relative folder was used";
    }
}

}  // namespace
