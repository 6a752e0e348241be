// The recording of a window game: made only once the game has started (a game that cannot
// open its window leaves no recording and an existing --record FILE as it was), refused when
// the start it would hold is not what the game reads, and never longer than a replay reads.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TraceReader.h"
#include "app/Cli.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "engine/input/Input.h"
#include "engine/platform/Adverts.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::BoundedRun;
using testing_support::readText;
using testing_support::runBounded;
using testing_support::TempDir;

// The window game where no display can be found.
BoundedRun windowWithoutDisplay(std::vector<std::string> args) {
    return runBounded([&](std::ostream& out, std::ostream& err) {
        // Cleared inside the callable, right before runCli, so the game looks for a display with
        // none of the three variables set, whatever the machine running the test has.
        for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) ::unsetenv(v);
        return app::runCli(args, out, err);
    });
}

// Two runs that differ in where a recording would go: first over an existing file named with
// --record, then, without that option, under data/replays of the data folder.
TEST(WindowRecording, AGameWhoseWindowCannotOpenLeavesNoRecording) {
    TempDir dir;
    std::ofstream(dir.file("kept.txt")) << "an earlier recording";
    const std::vector<std::string> common = {"--level", "1", "--assets", scenario::kLoopLevels,
                                             "--data-dir", dir.file("data")};
    std::vector<std::string> named = common;
    named.insert(named.end(), {"--record", dir.file("kept.txt")});
    BoundedRun r = windowWithoutDisplay(named);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(readText(dir.file("kept.txt")), "an earlier recording") << "--record FILE was not to be touched";

    r = windowWithoutDisplay(common);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 2) << r.err;
    // A missing folder and an empty one both pass. The exists test has to come first, since
    // is_empty throws on a path that is not there.
    EXPECT_FALSE(fs::exists(dir.file("data/replays")) && !fs::is_empty(dir.file("data/replays")))
        << "a recording was left behind";
}

TEST(WindowRecording, ASaveLargerThanTheGameReadsIsNotTakenIntoTheRecording) {
    TempDir dir;
    fs::create_directories(dir.file("data/maps"));
    // One byte past the limit, the smallest size that is refused: the messages below give the
    // limit as 1048576, so this file holds 1048577 bytes.
    std::ofstream(dir.file("data/maps/countmap.gd")) << std::string(app::kMaxRecordedSaveBytes + 1, 'x');
    BoundedRun r = windowWithoutDisplay({"--level", "1", "--assets", scenario::kLoopLevels, "--data-dir",
                                         dir.file("data"), "--record", dir.file("run.txt")});
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.status, 2);
    // Status 2 is also what a missing display gives, so the text tells the two apart. It is
    // compared whole: an attempt to open the window that added its own error would fail here.
    EXPECT_EQ(r.err, "grubdelve: cannot take " + dir.file("data/maps/countmap.gd") +
                         " into the recording: it is longer than 1048576 bytes\n");
    EXPECT_FALSE(fs::exists(dir.file("run.txt")));

    // Without --record the game plays on, unrecorded (here it then finds no display).
    r = windowWithoutDisplay({"--level", "1", "--assets", scenario::kLoopLevels, "--data-dir", dir.file("data")});
    ASSERT_TRUE(r.finished);
    // rfind with position 0 matches at the start or not at all, which leaves room for the display
    // error that follows this message.
    EXPECT_EQ(r.err.rfind("grubdelve: cannot take " + dir.file("data/maps/countmap.gd") +
                              " into the recording: it is longer than 1048576 bytes; this game is not recorded\n",
                          0),
              0u)
        << r.err;
}

TEST(WindowRecording, ARecordingStopsAtTheMostAReplayReadsAndStillReplays) {
    engine::InputSystem input;  // what the devices feed, and the recorder watches
    engine::ScriptedAdvertService scripted;
    app::RecordedHouseAdverts house;
    house.serve(scripted);
    app::Recorder recorder(scripted, house);
    std::ostringstream out, err;
    app::Recording header;
    header.gameVersion = app::gameVersion();
    // The loop below ends on the first text in err, so the recorder needs this stream before
    // frames are recorded; the name given here comes back in the message.
    recorder.tellProblemsOn(err, "run.txt");
    recorder.start(&out, header);
    double clock = 0.0;
    // The frame count is a backstop that keeps the test finite if the limit is never reported.
    for (int f = 0; f < 100000 && err.str().empty(); ++f) {
        recorder.watchDevices();
        // A hundred presses a frame make the recording grow quickly, and they fall between
        // watchDevices and stopWatching, while the recorder is watching.
        for (int k = 0; k < 100; ++k) engine::Input::pressKey(engine::Key::Space);
        recorder.stopWatching();
        clock += 0.016;
        recorder.frame(0.016, clock);
    }
    recorder.finish(100000, false);
    EXPECT_LE(out.str().size(), app::kMaxRecordingBytes);
    // The lower bound catches a recorder that gives up early: the text must end within 4096 bytes
    // of the limit. Both sizes are taken after finish, so whatever it writes counts too.
    EXPECT_GT(out.str().size(), app::kMaxRecordingBytes - 4096);
    EXPECT_EQ(err.str().rfind("grubdelve: the recording run.txt has reached ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(" bytes, the most a replay reads; the rest of this game is not recorded\n"),
              std::string::npos)
        << err.str();
    std::istringstream in(out.str());
    app::RecordingParse back = app::parseRecording(in, "run.txt");
    ASSERT_TRUE(back.recording) << back.error;
    EXPECT_FALSE(back.recording->complete) << "a recording cut short, which replays as far as it goes";
}

}  // namespace
