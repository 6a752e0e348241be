// Recordings: the format read back exactly, damaged and foreign recordings refused with a clear
// line, the recordings folder's newest 20, and replays that play the very game a script plays.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "TraceReader.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "app/Systems.h"
#include "app/Cli.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/FileOut.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/BoundedRun.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Handed to --assets, or to Options::assets, by the runs below that name an assets folder, so a
// script and its replay play the same levels.
const std::string& kLevels = scenario::kLoopLevels;

std::string header(const std::string& version = app::gameVersion()) {
    return "grubdelve-recording 1 " + version +
           "\nlevel 2\ncharacter 1\nseed 7\nsize 640 360\nquality 2\nadverts script\nsave 00ff10\npreferences none\n";
}

// Parses from memory under the name run.txt, which is why the expected messages begin with that
// name though no such file exists.
app::RecordingParse parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseRecording(in, "run.txt");
}

// Writes a header, four frames and an end line through the same functions the recorder's format
// uses, parses the text and compares the fields. The values are picked to break a careless format:
// a seed at the limit of its type, save bytes that are not text, and lengths that lose bits when
// printed short.
TEST(Recording, WrittenAndReadBackExactly) {
    app::Recording r;
    r.gameVersion = app::gameVersion();
    // A recording may start without a level; that has to come back as no level, not as some
    // default number.
    r.level.reset();
    r.character = 2;
    // The largest unsigned 64-bit value. Reading it through a signed integer or a double would
    // change it.
    r.seed = 18446744073709551615ull;
    r.width = 1920;
    r.height = 1080;
    r.quality = 5;
    // The length is given because the text starts with a NUL, where a plain C string would end and
    // leave the save empty. The 14 bytes also hold 0xff and a newline, so the save cannot be
    // written raw into a format made of lines.
    r.save = std::string("\0\xff\x01 line\nbreak", 14);
    std::ostringstream out;
    app::writeRecordingHeader(out, r);

    // Lengths that no short decimal holds, and every kind of input line.
    const double lengths[] = {0.1 + 0.2, 1.0 / 3.0, 0.016683999999999999, 0.0};
    std::vector<app::ScriptEvent> lines;
    std::string script =
        "0 axis Horizontal -0.3333333\n0 key Right down\n0 key Right up\n0 key Escape\n"
        "0 pointer 1 down 10.25 700.5\n0 pointer 1 up\n0 advert rewarded earned\n0 device gamepad\n"
        "0 screen 800 600\n0 click Canvas/PlayButtoms/Pause\n0 slide A/B 3\n";
    std::istringstream sin(script);
    lines = app::parseScript(sin, "s").events;
    // Checked before anything is written: if the script parser dropped a line, the comparison
    // further down would only cover the lines that were left.
    ASSERT_EQ(lines.size(), 11u);
    double clock = 0.0;
    // The clock is the running sum of the lengths, and each frame is written with the clock at its
    // end. Only frame 1 carries events, so the frames around it also show that events stay with
    // their own frame.
    for (size_t i = 0; i < 4; ++i) {
        clock += lengths[i];
        app::writeRecordingFrame(out, lengths[i], clock, i == 1 ? lines : std::vector<app::ScriptEvent>{});
    }
    // The last argument is what comes back as `closed`; `complete` comes from the end line being
    // there at all.
    app::writeRecordingEnd(out, 4, true);

    app::RecordingParse back = parse(out.str());
    ASSERT_TRUE(back.recording) << back.error << "\n" << out.str();
    const app::Recording& b = *back.recording;
    EXPECT_FALSE(b.level);
    EXPECT_EQ(b.character, 2);
    EXPECT_EQ(b.seed, r.seed);
    EXPECT_EQ(b.width, 1920);
    EXPECT_EQ(b.quality, 5);
    EXPECT_EQ(b.save, r.save);
    EXPECT_FALSE(b.preferences);
    EXPECT_TRUE(b.complete);
    EXPECT_TRUE(b.closed);
    ASSERT_EQ(b.frames.size(), 4u);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(b.frames[i].length, lengths[i]) << i;  // bit for bit
    ASSERT_EQ(b.frames[1].events.size(), lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const app::ScriptEvent &a = lines[i], &e = b.frames[1].events[i];
        // The script gave every event time 0, but an event takes the time of the frame it is
        // written in. For frame 1 that is the first two lengths added, compared without tolerance
        // because the writer's clock made the same sum.
        EXPECT_EQ(e.time, lengths[0] + lengths[1]);
        EXPECT_EQ(e.kind, a.kind) << i;
        EXPECT_EQ(e.name, a.name) << i;
        EXPECT_EQ(e.what, a.what) << i;
        EXPECT_EQ(e.value, a.value) << i;
        EXPECT_EQ(e.x, a.x) << i;
        EXPECT_EQ(e.y, a.y) << i;
        EXPECT_EQ(e.hasPosition, a.hasPosition) << i;
    }
}

// Each case damages one thing and expects the message to name the line at fault, so that a player
// can find it in the file. Only the beginning of the message is compared.
TEST(Recording, ADamagedRecordingNamesItsWrongLine) {
    struct Case {
        std::string text;
        std::string message;  // the whole message begins with this
    };
    const std::string h = header();
    const Case cases[] = {
        {"", "run.txt:1: expected grubdelve-recording FORMAT VERSION: this file is empty"},
        {"level 3\n", "run.txt:1: expected grubdelve-recording FORMAT VERSION: this is not a recording"},
        {"grubdelve-recording 1 " + std::string(app::gameVersion()) + "\nlevel 2\nframe 0.1\n",
         "run.txt:3: expected the start item character before the first frame"},
        {h + "seed 8\n", "run.txt:10: expected each start item once; seed came before"},
        {h + "0 key Escape\n", "run.txt:10: expected a frame line before the first event"},
        {h + "frame 0.5\n0.5 key Nope\n", "run.txt:11: expected key NAME [down|up]"},
        {h + "frame 0.5\n\n# a comment\n0.25 key Escape\n", "run.txt:13: expected the time of frame 1, 0.5"},
        {h + "frame -1\n", "run.txt:10: expected frame LENGTH in seconds, from 0 to 1"},
        {h + "frame 0.5\nframe 1e100\n", "run.txt:11: expected frame LENGTH in seconds, from 0 to 1"},
        {h + "frame 1.0000001\n", "run.txt:10: expected frame LENGTH in seconds, from 0 to 1"},
        {h + "frame inf\n", "run.txt:10: expected frame LENGTH in seconds, from 0 to 1"},
        {h + "frame nan\n", "run.txt:10: expected frame LENGTH in seconds, from 0 to 1"},
        {h + "frame 0.5\n0.5 quit\n", "run.txt:11: expected an input line; a recording has no quit line"},
        {h + "frame 0.5\nend 2\n", "run.txt:11: expected end 1: the file holds 1 frames, not 2"},
        {h + "frame 0.5\nend 1\nframe 0.5\n", "run.txt:12: expected nothing after the end line"},
        {h + "frame 0.5\nseed 3\n", "run.txt:11: expected frame lines or event lines here"},
        {"grubdelve-recording 1 " + std::string(app::gameVersion()) +
             "\nlevel 2\ncharacter 1\nseed 7\nsize 640 360\nquality 2\nsave 0g\n",
         "run.txt:7: expected save HEX, the file's bytes, or save none"},
        {"grubdelve-recording 2 " + std::string(app::gameVersion()) + "\n",
         "run.txt: a recording of format 2; this grubdelve reads format 1 and cannot replay it exactly"},
        {header("0.0.1-old"), "run.txt: recorded by grubdelve 0.0.1-old; this is grubdelve " +
                                  std::string(app::gameVersion()) + ", whose game may differ"},
    };
    for (const Case& c : cases) {
        app::RecordingParse p = parse(c.text);
        EXPECT_FALSE(p.recording) << c.text;
        // rfind with position 0 can only match at the very start, which makes it a test for a
        // prefix.
        EXPECT_EQ(p.error.rfind(c.message, 0), 0u) << "got: " << p.error << "\nfor:\n" << c.text;
    }
    // A run cut off before its end line still replays what it holds.
    app::RecordingParse cut = parse(h + "frame 0.5\n0.5 key Escape\n");
    // Here the last line is whole and just the end line is lacking: the recording is incomplete,
    // yet no line was cut, so cutLine stays 0. The next test covers a line that is cut.
    ASSERT_TRUE(cut.recording) << cut.error;
    EXPECT_FALSE(cut.recording->complete);
    EXPECT_EQ(cut.recording->frames.size(), 1u);
    EXPECT_EQ(cut.recording->cutLine, 0);
}

// The missing newline is the only sign of a cut line. A tail such as "frame 0.016683" reads as a
// valid frame but may be the first digits of a longer number, so it has to be dropped, and so does
// "end 1".
TEST(Recording, ALastLineCutOffIsTheEndOfTheRecording) {
    // A game killed while writing a line leaves it without its end: whatever it is, it is not
    // read, and the recording replays as far as the lines before it go.
    const std::string h = header() + "frame 0.5\n0.5 key Escape\n";
    // The text before the tail has eleven lines and one frame. `frames` is how many frames must
    // survive: a tail with a whole "frame 0.25" line in it adds one, a tail that is only a cut
    // line adds none.
    const struct {
        std::string tail;
        size_t frames;
    } cases[] = {{"fra", 1}, {"frame", 1}, {"frame 0", 1}, {"frame 0.016683", 1}, {"0.5 key Esc", 1},
                 {"frame 0.25\n0.75 ax", 2}, {"end 1", 1}, {"frame 0.25\nend", 2}};
    for (const auto& c : cases) {
        app::RecordingParse p = parse(h + c.tail);
        ASSERT_TRUE(p.recording) << c.tail << ": " << p.error;
        EXPECT_EQ(p.recording->frames.size(), c.frames) << c.tail;
        // The last frame kept is the header text's 0.5 when the tail adds none, or the tail's own
        // 0.25. A half-read number taken as a length would show here.
        EXPECT_EQ(p.recording->frames.back().length, c.frames == 1 ? 0.5 : 0.25) << c.tail;
        EXPECT_FALSE(p.recording->complete) << c.tail;
        EXPECT_EQ(p.recording->cutLine, 12 + static_cast<int>(c.frames) - 1) << c.tail;
    }
    // A cut first line is the exception: nothing before it can be replayed, so this is an error
    // and not a short recording.
    EXPECT_EQ(parse("grubdelve-rec").error,
              "run.txt:1: expected grubdelve-recording FORMAT VERSION: the file ends within its first line");

    // The replay says so, and plays what is there.
    testing_support::TempDir dir;
    std::ofstream(dir.file("cut.txt")) << h << "fram";
    std::ostringstream out, err;
    EXPECT_EQ(app::runCli({"--headless", "--replay", dir.file("cut.txt"), "--assets", kLevels}, out, err), 0) << err.str();
    // The whole error output is compared, so the warning is the only thing printed, and the status
    // above is 0 because a cut recording still counts as replayed.
    EXPECT_EQ(err.str(), "grubdelve: " + dir.file("cut.txt") +
                             ":12: the last line is cut off (the game stopped while writing it); replaying the 1 "
                             "frames before it\n");
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory iterator gives its entries in no set order; the tests below use the first and
    // last names, so they need the sort.
    std::sort(names.begin(), names.end());
    return names;
}

// `count` recordings of early 2026 in `folder`, a second apart, the oldest first.
void oldRecordings(const fs::path& folder, int count) {
    fs::create_directories(folder);
    // Ten names go to each day: i = 24 gives day 20260103, second 04, level 24. Names therefore
    // sort in the order of i. The day has a single digit after the 0, so count must not pass 90.
    for (int i = 0; i < count; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "grubdelve-2026010%d-1200%02d-level-%d.txt", 1 + i / 10, i % 10, i);
        std::ofstream(folder / name) << "x";
    }
}

// Starts with 25 recordings and one foreign file, prunes, and then creates recordings to check the
// names the game itself gives them.
TEST(Recording, TheFolderKeepsTheNewestTwentyAndNamesThemByTimeAndLevel) {
    const fs::path data = scenario::freshDataDir("recordings");
    const fs::path folder = data / "replays";
    oldRecordings(folder, 25);
    std::ofstream(folder / "notes.txt") << "the player's own file";
    app::pruneRecordings(folder.string());
    std::vector<std::string> left = namesIn(folder);
    // Twenty recordings and notes.txt, which is not counted among the twenty. Levels 0 to 4 were
    // the oldest, so level 5 comes first now and level 24 is the last recording.
    ASSERT_EQ(left.size(), 21u);
    EXPECT_EQ(left.front(), "grubdelve-20260101-120005-level-5.txt") << "the five oldest went";
    EXPECT_EQ(left[19], "grubdelve-20260103-120004-level-24.txt");
    EXPECT_EQ(left.back(), "notes.txt") << "other files stay";

    std::string a, b, menu, why;
    // createRecording takes the data folder and adds replays itself, while pruneRecordings above
    // was given the replays folder. It hands back the path through its third argument and the
    // reason for a failure through the fourth.
    auto fa = app::createRecording(data.string(), 4, a, why);
    ASSERT_TRUE(fa) << why;
    EXPECT_NE(a.find("/replays/grubdelve-"), std::string::npos) << a;
    EXPECT_EQ(a.substr(a.size() - 12), "-level-4.txt") << a;
    auto fb = app::createRecording(data.string(), 4, b, why);
    ASSERT_TRUE(fb) << why;
    // Strips "-2.txt" from b and ".txt" from a; what is left is equal only if both were named in
    // the same second. If the clock ticked between the two calls the names already differ by time
    // and there is no number to check.
    if (b.substr(0, b.size() - 6) == a.substr(0, a.size() - 4)) {
        EXPECT_EQ(b.substr(b.size() - 6), "-2.txt") << "the same second: the next number, a file of its own";
    }
    EXPECT_NE(b, a);
    // Without a level the name says menu in its place.
    EXPECT_TRUE(app::createRecording(data.string(), std::nullopt, menu, why));
    EXPECT_NE(menu.find("-level-menu"), std::string::npos);
    // The names the game gives must also pass its own test for recording names, including the one
    // for the menu and one that carries a number.
    for (const std::string& name : {a, b, menu}) EXPECT_TRUE(app::isRecordingName(fs::path(name).filename().string())) << name;
    fs::remove_all(data);
}

// Asks for four recordings of one level as fast as it can, so that several are likely to want the
// same name, and checks that the first file keeps its own contents.
TEST(Recording, TwoGamesStartedInTheSameSecondWriteTwoFiles) {
    testing_support::TempDir dir;
    // Whatever the second, a name already taken, by a file or a link, is never opened.
    std::string first, why;
    auto one = app::createRecording(dir.path(), 3, first, why);
    ASSERT_TRUE(one) << why;
    // Holds the later files open while the first is written, as with several games running at
    // once.
    std::vector<std::unique_ptr<engine::FileOut>> files;
    std::vector<std::string> paths;
    for (int i = 0; i < 3; ++i) {
        std::string path;
        files.push_back(app::createRecording(dir.path(), 3, path, why));
        ASSERT_TRUE(files.back()) << why;
        paths.push_back(path);
    }
    one->stream() << "first\n";
    // The file is still open when it is read back below, so its text has to be pushed out of the
    // stream first.
    one->stream().flush();
    for (const std::string& p : paths) EXPECT_NE(p, first);
    EXPECT_EQ(testing_support::readText(first), "first\n");
}

// Each case fills the replays folder, starts one recording in it and prunes. The number of names
// left then tells whether pruning took something that was not the game's own, and the folder
// outside must keep everything it had.
TEST(Recording, PruningTakesOnlyTheGamesOwnRecordingsFromItsOwnFolder) {
    struct Case {
        std::string what;
        // Runs before the game touches the folder, so that a case can put a link where the replays
        // folder would be.
        std::function<void(const fs::path& replays, const fs::path& outside)> make;
        size_t left;  // files left in the folder the game prunes
    };
    // The expected counts include the recording being written. First case: 20 + 3 near misses
    // (.bak ending, number 01, capital G) + 1 = 24. Second: 25 + 1 = 26, as nothing is pruned
    // through a link. Third: 25 links + 1 folder + 1 = 27. Fourth: 25 real recordings + 1 come
    // down to 20.
    const std::vector<Case> cases = {
        {"twenty of the player's own files named grubdelve-...txt",
         [](const fs::path& r, const fs::path&) {
             fs::create_directories(r);
             for (int i = 0; i < 20; ++i) std::ofstream(r / ("grubdelve-my-best-" + std::to_string(i) + ".txt")) << "mine";
             std::ofstream(r / "grubdelve-20260101-120000-level-1.txt.bak") << "mine";
             std::ofstream(r / "grubdelve-20260101-120000-level-1-01.txt") << "mine";
             std::ofstream(r / "Grubdelve-20260101-120000-level-1.txt") << "mine";
         },
         24},
        {"the recordings folder a link to a folder outside",
         [](const fs::path& r, const fs::path& outside) {
             oldRecordings(outside, 25);
             fs::create_directory_symlink(outside, r);
         },
         26},
        {"links and folders named as recordings",
         [](const fs::path& r, const fs::path& outside) {
             oldRecordings(outside, 25);
             fs::create_directories(r);
             for (const auto& e : fs::directory_iterator(outside)) fs::create_symlink(e.path(), r / e.path().filename());
             fs::create_directories(r / "grubdelve-20260101-000000-level-1.txt");
         },
         27},
        {"recordings of another clock, all newer than the one being written",
         [](const fs::path& r, const fs::path&) {
             fs::create_directories(r);
             for (int i = 0; i < 25; ++i) std::ofstream(r / ("grubdelve-29990101-1200" + std::to_string(10 + i) + "-level-1.txt")) << "x";
         },
         20},
    };
    for (const Case& c : cases) {
        testing_support::TempDir data, outside;
        const fs::path replays = fs::path(data.path()) / "replays";
        c.make(replays, outside.path());
        // Listed before createRecording, because in the case of the linked folder the new
        // recording itself lands outside.
        const std::vector<std::string> outsideBefore = namesIn(outside.path());
        std::string current, why;
        auto file = app::createRecording(data.path(), 2, current, why);
        ASSERT_TRUE(file) << c.what << ": " << why;
        // The path of the current recording is passed so that pruning spares it. In the last case
        // its name sorts as the oldest of all, and going by name alone would delete the file still
        // being written.
        app::pruneRecordings(replays.string(), app::kKeptRecordings, current);
        EXPECT_TRUE(fs::exists(current)) << c.what << ": the recording being written went";
        EXPECT_EQ(namesIn(replays).size(), c.left) << c.what;
        for (const std::string& name : outsideBefore) {
            EXPECT_TRUE(fs::exists(fs::path(outside.path()) / name)) << c.what << ": " << name << " outside went";
        }
    }
}

// Works on the parsed options alone; none of the files named here has to exist.
TEST(Recording, OptionsThatCannotGoWithAReplayOrARecordingAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--replay", "r.txt", "--level", "3"},   {"--replay", "r.txt", "--script", "s.txt"},
        {"--replay", "r.txt", "--seed", "2"},    {"--replay", "r.txt", "--size", "640x360"},
        {"--replay", "r.txt", "--frames", "10"}, {"--record", "r.txt", "--headless"},
        {"--record", "r.txt", "--script", "s"},  {"--record"},
    };
    // The last entry is --record with no file after it, refused for the lacking value; the others
    // are pairs that contradict each other.
    for (const auto& args : bad) EXPECT_TRUE(app::parseOptions(args).error) << args[0] << " " << args.back();
    EXPECT_FALSE(app::parseOptions({"--headless", "--replay", "r.txt", "--trace", "-", "--data-dir", "d"}).error);

    // Every option that would make another game than the recorded one is named in the refusal.
    const std::vector<std::vector<std::string>> otherGames = {
        {"--level", "3"},     {"--char", "1"},          {"--seed", "2"},   {"--size", "640x360"}, {"--script", "s.txt"},
        {"--record", "x.txt"}, {"--screenshot", "s.png"}, {"--frames", "10"}, {"--seconds", "2"},
    };
    for (const auto& option : otherGames) {
        // Each option comes after --replay, and the message must quote the option itself, not only
        // say that something does not fit.
        std::vector<std::string> args = {"--replay", "r.txt"};
        args.insert(args.end(), option.begin(), option.end());
        auto parsed = app::parseOptions(args);
        ASSERT_TRUE(parsed.error) << option[0];
        EXPECT_EQ(*parsed.error, "--replay plays the recording as it was made; leave out " + option[0]);
    }
    // The options that leave the game as recorded go with a replay.
    EXPECT_FALSE(app::parseOptions({"--replay", "r.txt", "--fps", "30", "--assets", "a", "-v", "--headless"}).error);
}

// The script's events placed in the frames the script feeder would play them in, at 1/60 s.
std::string asRecording(const std::string& script, long frames) {
    std::istringstream in(script);
    std::vector<app::ScriptEvent> events = app::parseScript(in, "s").events;
    std::ostringstream out;
    app::Recording r;
    r.gameVersion = app::gameVersion();
    // Level and character have to be the ones the scripted run is given on its command line, or
    // the two games differ from the start.
    r.level = 2;
    r.character = 1;
    r.width = 1280;
    r.height = 720;
    app::writeRecordingHeader(out, r);
    double clock = 0.0;
    // Index of the first event not yet placed. It only moves forward, so each event goes into one
    // frame; events later than the last frame are left out.
    size_t next = 0;
    for (long f = 0; f < frames; ++f) {
        clock += 1.0 / 60;
        // An event belongs to the first frame whose end reaches its time. Adding 1/60 thirty times
        // may end a hair below 0.5, so the comparison allows 1e-9; without it an event at 0.50
        // could slip into the next frame.
        std::vector<app::ScriptEvent> now;
        while (next < events.size() && events[next].time <= clock + 1e-9) now.push_back(events[next++]);
        app::writeRecordingFrame(out, 1.0 / 60, clock, now);
    }
    app::writeRecordingEnd(out, frames, false);
    return out.str();
}

// What one run of the game leaves behind: its exit status, both output streams and the save file's
// bytes, taken so that two runs can be compared whole.
struct Outcome {
    int status;
    std::string out, err, save;
};

// The save file's bytes in the data folder `data` (none: empty).
std::string savedIn(const std::string& data) { return testing_support::readText(data + "/maps/countmap.gd"); }

// Runs the game in this process with `data` as its data folder. The trace goes to standard output,
// so `out` holds the course of the game, and the save is read only after runCli has returned.
Outcome run(std::vector<std::string> args, const std::string& data) {
    args.insert(args.end(), {"--data-dir", data, "--assets", kLevels, "--trace", "-"});
    std::ostringstream out, err;
    Outcome r;
    r.status = app::runCli(args, out, err);
    r.out = out.str();
    r.err = err.str();
    r.save = savedIn(data);
    scenario::keepTrace(r.out);
    return r;
}

// Plays one script three ways: as a script, as a recording, and as that recording again. Trace and
// save must match exactly, which shows both that a replay is the same game and that it can be
// repeated.
TEST(Replay, AReplayPlaysTheGameItsScriptPlaysAndAgainTheSame) {
    // Die by the dynamite, revive through the rewarded advert, walk into the gold.
    const std::string script =
        "0.10 advert rewarded loaded\n"
        "0.20 axis Horizontal 1\n"
        "0.25 axis Horizontal 0\n"
        "0.50 key B\n"
        "6.00 key V\n"
        "6.02 advert rewarded opened\n"
        "6.50 advert rewarded earned\n"
        "6.60 advert rewarded closed\n"
        "8.00 axis Horizontal 1\n"
        "10.0 axis Horizontal 0\n";
    // 660 frames of 1/60 s are 11 seconds, one more than the script's last event at 10.0.
    const long frames = 660;
    const fs::path dir = scenario::freshDataDir("replay");
    std::ofstream(dir / "script.txt") << script;
    std::ofstream(dir / "run.txt") << asRecording(script, frames);

    // Each run has a data folder of its own, a, b and c, since a save left by one would change or
    // stop the next.
    Outcome scripted = run({"--headless", "--script", (dir / "script.txt").string(), "--level", "2", "--char", "1",
                        "--frames", std::to_string(frames)},
                       (dir / "a").string());
    Outcome replayed = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "b").string());
    Outcome again = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "c").string());
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const scenario::Played story = scenario::readPlayed(scripted.out);
    // Revival and win are looked for first: equal traces would prove little if the script had
    // stopped short of them.
    EXPECT_NE(story.first("menu", {{"state", "Raise"}}), nullptr) << scripted.out;
    EXPECT_NE(story.first("menu", {{"state", "Win"}}), nullptr) << scripted.out;
    EXPECT_EQ(replayed.out, scripted.out);
    EXPECT_EQ(again.out, replayed.out);
    // Rules out that the saves are equal merely because neither run wrote one.
    EXPECT_FALSE(replayed.save.empty());
    EXPECT_EQ(replayed.save, scripted.save);
    EXPECT_EQ(again.save, replayed.save);

    // The replay starts from the recorded save, never from one already in its folder.
    Outcome over = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "a").string());
    EXPECT_EQ(over.status, 2);
    EXPECT_NE(over.err.find("already holds a save"), std::string::npos) << over.err;
    // Without a data folder the replay uses a temporary one of its own.
    std::ostringstream out, err;
    EXPECT_EQ(app::runCli({"--headless", "--replay", (dir / "run.txt").string(), "--assets", kLevels}, out, err), 0)
        << err.str();

    // Nine header lines and the frame line put the wrong pointer line at 11. The complaint is the
    // script parser's own kind of message, with the recording's name and line in front.
    std::ofstream(dir / "bad.txt") << header() << "frame 0.1\n0.1 pointer 0 hover 3 4\n";
    Outcome bad = run({"--headless", "--replay", (dir / "bad.txt").string()}, (dir / "d").string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "grubdelve: " + (dir / "bad.txt").string() + ":11: expected pointer ID down|drag|up X Y\n");
    Outcome missing = run({"--headless", "--replay", (dir / "none.txt").string()}, (dir / "e").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err, "grubdelve: cannot read the recording " + (dir / "none.txt").string() + ": no such file\n");
    Outcome folder = run({"--headless", "--replay", dir.string()}, (dir / "f").string());
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "grubdelve: cannot read the recording " + dir.string() + ": it is a folder, not a file\n");
    fs::remove_all(dir);
}

}  // namespace

namespace {

// A window game without the window: the devices' feeds arrive as a window's pump brings them,
// frames have uneven real lengths, and the house panels serve the adverts. Its recording,
// replayed headless, must give its trace and its save.
// An endless recording (a pipe, a device) or a far too long one is refused once the most a
// recording may hold has been read, instead of filling the memory; a start item may hold no
// more than the game reads of its file.
TEST(Replay, AnEndlessOrOverlongRecordingIsRefusedWithinItsLimit) {
    // Two files pass the limit in different ways. /dev/zero never ends and never has a newline, so
    // a limit checked only between lines would not stop it; big.txt is made of valid lines and is
    // simply too long.
    testing_support::TempDir dir;
    std::filesystem::create_symlink("/dev/zero", dir.file("endless.txt"));
    {
        // The stream lives in a block of its own so that it is closed, and its text written out,
        // before the replay opens the file.
        std::ofstream big(dir.file("big.txt"));
        big << header() << "frame 0.5\n";
        const std::string line = "0.5 key Escape\n";
        // The line is 15 bytes, and the loop runs once more than the limit divided by 15: 1118482
        // lines are 16777230 bytes, just over 16777216 even without the header.
        for (size_t n = 0; n <= app::kMaxRecordingBytes / line.size(); ++n) big << line;
    }
    for (const char* name : {"endless.txt", "big.txt"}) {
        // The bounded run keeps a replay that fails to stop from hanging the whole test program;
        // `finished` is checked before the status means anything.
        testing_support::BoundedRun r = testing_support::runBounded([&](std::ostream& out, std::ostream& err) {
            return app::runCli({"--headless", "--replay", dir.file(name), "--assets", kLevels}, out, err);
        });
        ASSERT_TRUE(r.finished) << name;
        EXPECT_EQ(r.status, 2) << name;
        EXPECT_EQ(r.err, "grubdelve: " + dir.file(name) + ": the recording is longer than 16777216 bytes, more than a "
                                                          "recording may be\n")
            << name;
    }
    const std::string hugeSave = "grubdelve-recording 1 " + std::string(app::gameVersion()) +
                                 "\nlevel 2\ncharacter 1\nseed 7\nsize 640 360\nquality 2\nadverts script\nsave " +
                                 std::string(2 * app::kMaxRecordedSaveBytes + 2, 'a') + "\n";
    EXPECT_EQ(parse(hugeSave).error, "run.txt:8: expected save HEX, the file's bytes, or save none (at most 1048576 bytes)");
}

// A headless replay stopped by Ctrl-C, SIGTERM or SIGHUP removes its temporary data folder and
// then ends by that signal, as it would have.
TEST(Replay, AnInterruptedReplayRemovesItsTemporaryFolder) {
    testing_support::TempDir dir;
    // 200000 frames at 1/60 s are some 55 minutes of game time, meant to keep the child busy until
    // the signal comes. The empty script gives frames without events.
    std::ofstream(dir.file("long.txt")) << asRecording("", 200000);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string temp = dir.file("tmp-" + std::to_string(signal));
        fs::create_directories(temp);
        const pid_t child = ::fork();
        // Only the child sets TMPDIR, so the parent's own temporary files stay where they were. It
        // leaves by _exit, so that it neither goes on with the remaining tests nor runs the exit
        // handlers it inherited from the parent.
        if (child == 0) {
            ::setenv("TMPDIR", temp.c_str(), 1);
            std::ostringstream out, err;
            ::_exit(app::runCli({"--headless", "--replay", dir.file("long.txt"), "--assets", kLevels}, out, err));
        }
        // Once the replay has made its folder, the signal.
        for (int i = 0; i < 2000 && fs::is_empty(temp); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The wait above gives up after 2000 pauses of 5 ms, about ten seconds. A signal sent
        // before the folder exists would test nothing.
        ASSERT_FALSE(fs::is_empty(temp)) << "the replay made no folder";
        ::kill(child, signal);
        // Waiting for the child also makes sure its cleanup is over before the folder is looked
        // at.
        int status = 0;
        ::waitpid(child, &status, 0);
        // The child must have been ended by the signal itself. A normal exit with some error code
        // would fail here, since a shell or parent process could then not tell that it was
        // interrupted.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal << ", status " << status;
        EXPECT_TRUE(fs::is_empty(temp)) << "signal " << signal << ": the temporary folder was left behind";
    }
}

// A frame far longer than any a game runs stepped the clocks past any sense and the replay
// never ended; it is refused before the first frame.
TEST(Replay, AFrameOfEndlessLengthIsRefusedBeforeTheReplayStarts) {
    testing_support::TempDir dir;
    std::ofstream(dir.file("run.txt")) << header() << "frame 0.016\nframe 1e100\nframe 0.016\n";
    testing_support::BoundedRun r = testing_support::runBounded([&](std::ostream& out, std::ostream& err) {
        return app::runCli({"--headless", "--replay", dir.file("run.txt"), "--assets", kLevels}, out, err);
    });
    ASSERT_TRUE(r.finished) << "the replay did not end";
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "grubdelve: " + dir.file("run.txt") + ":11: expected frame LENGTH in seconds, from 0 to 1\n");
}

// Drives a Session frame by frame, feeding engine::Input directly where a window would, with a
// Recorder writing alongside. The text it wrote is then replayed through the command line in
// another data folder and compared with the first game.
TEST(Replay, ARecordedGameWithTheHousePanelsReplaysExactly) {
    const fs::path dir = scenario::freshDataDir("recorded");
    app::Options o;
    o.level = 2;
    o.character = 1;
    o.assets = kLevels;
    o.dataDir = (dir / "window").string();
    o.width = 640;
    o.height = 360;
    // Declared outside the block below because both are read after the session has gone.
    std::ostringstream recording, trace;
    {
        // The adverts and the recorder are declared before the session, which is given plain
        // pointers to both. Locals are destroyed in reverse order, so the session goes first and
        // never holds a pointer to something already destroyed.
        app::RecordedHouseAdverts house;
        std::unique_ptr<app::Recorder> recorder;
        app::Options traced = o;
        traced.trace = "-";
        app::Session s(traced);
        // As the window game records: the start items once the folders are set, the house panels.
        auto problem = s.begin(&trace, nullptr, [&](app::Session::Fit& f) -> std::optional<std::string> {
            house.serve(s.scriptedAdverts());
            recorder = std::make_unique<app::Recorder>(s.scriptedAdverts(), house);
            std::string why;
            // On failure the header is empty and `why` holds the reason; returning it makes begin
            // report it as its problem, which the assertion below prints.
            std::optional<app::Recording> header = app::recordingHeader(o, o.width, o.height, 3, why);
            if (!header) return why;
            recorder->start(&recording, *header);
            f.adverts = &house;
            return std::nullopt;
        });
        ASSERT_FALSE(problem) << *problem;
        s.systems().addFirst(recorder.get());

        // What the devices feed before the frame from t to t + dt: face right, drop the dynamite,
        // revive with V once the loss menu is up; while the rewarded panel is up, R and a click
        // on the play-again button behind it (the panel takes both); walk into the gold.
        engine::Vec2 regame{0.f};
        auto devices = [&](double t, double dt) {
            // Half open, so with each frame starting where the last one ended a moment falls into
            // exactly one frame, however uneven the lengths. A frame from 0.19 to 0.201 takes the
            // event at 0.20, and the next one does not take it again.
            auto at = [&](double when) { return t <= when && when < t + dt; };
            if (at(0.20)) engine::Input::keyDown(engine::Key::Right), engine::Input::setAxis("Horizontal", 1);
            if (at(0.25)) engine::Input::keyUp(engine::Key::Right), engine::Input::setAxis("Horizontal", 0);
            if (at(0.50)) engine::Input::keyDown(engine::Key::B);
            if (at(0.52)) engine::Input::keyUp(engine::Key::B);
            if (at(5.90)) {
                // Looked up while the loss menu is up and before the revival at 6.00. The click
                // later needs the button's place on the screen even though the advert panel then
                // covers it.
                auto* button = s.engine().findByPath("Canvas/MenuButtoms/Regame");
                ASSERT_NE(button, nullptr);
                regame = button->getComponent<engine::RectTransform>()->screenRect().center();
            }
            if (at(6.00)) engine::Input::keyDown(engine::Key::V);
            if (at(6.02)) engine::Input::keyUp(engine::Key::V);
            if (at(7.00)) engine::Input::pointer({0, engine::PointerPhase::Down, regame});
            if (at(7.05)) engine::Input::pointer({0, engine::PointerPhase::Up, regame});
            if (at(7.50)) engine::Input::pressKey(engine::Key::R);
            if (at(12.5)) engine::Input::setAxis("Horizontal", 1);
            if (at(14.5)) engine::Input::setAxis("Horizontal", 0);
        };
        long frames = 0;
        for (double t = 0; t < 16.0 && !s.quit(); ++frames) {
            // The remainder runs through 0, 2, 4, 1, 3, giving 11, 15.5, 20, 13.25 and 17.75 ms
            // over and over. The lengths are uneven as in a real window, yet the same in every run
            // of the test.
            const double length = 0.011 + 0.009 * ((frames * 7) % 5) / 4.0;  // 11 to 20 ms
            // The order matters: devices are fed between watchDevices and stopWatching, then the
            // frame line is written with the clock at the frame's end, and only then is the frame
            // played. The replay must find the input in the same frame that used it here.
            recorder->watchDevices();
            devices(t, length);
            recorder->stopWatching();
            recorder->frame(length, s.engine().realtime() + length);
            s.runFrame(length);
            // Taken from the engine and not summed here, so the device times follow the very clock
            // the recording is written with.
            t = s.engine().realtime();
        }
        recorder->finish(frames, false);
    }
    // Read only after the block has ended the session.
    const std::string windowSave = savedIn((dir / "window").string());
    const scenario::Played window = scenario::readPlayed(trace.str());
    EXPECT_NE(window.first("die"), nullptr) << trace.str();
    EXPECT_NE(window.first("menu", {{"state", "Raise"}}), nullptr) << trace.str();
    EXPECT_NE(window.first("advert", {{"what", "earned"}}), nullptr) << trace.str();
    EXPECT_NE(window.first("menu", {{"state", "Win"}}), nullptr) << trace.str();
    // Had the click or the R key reached the menu behind the panel, the game would have started
    // over and this event would be in the trace.
    EXPECT_EQ(window.first("menu", {{"state", "Regame"}}), nullptr) << "the panel took the click and R";
    // What the panels did has to be in the recording as advert lines, because the replay has no
    // one to click through a panel.
    EXPECT_NE(recording.str().find(" advert rewarded opened\n"), std::string::npos) << recording.str();

    std::ofstream(dir / "run.txt") << recording.str();
    Outcome replayed = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "replay").string());
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, trace.str());
    EXPECT_FALSE(windowSave.empty());
    EXPECT_EQ(replayed.save, windowSave);
    fs::remove_all(dir);
}

// Covers the start items of workshop levels and the editor: a level given as text, its season and
// name, the files of the levels folder, and the file being edited.
TEST(Recording, TheWorkshopsStartItemsAreWrittenAndReadBack) {
    app::Recording r;
    r.gameVersion = app::gameVersion();
    r.levelText = std::string("X X\nXGX\nXXX\n");
    r.winter = true;
    r.levelName = "my cave";
    // A name with a space and contents that begin with a NUL: written plainly, either would be
    // split or cut short by a reader that goes by words and lines. The length 2 keeps the NUL from
    // ending the string.
    r.levelFiles = {{"a b.txt", "X X\n"}, {"a b.proof.txt", std::string("\0\n", 2)}};
    // The three parts are the path, the file's bytes and its proof. The bytes are left out here,
    // which must read back as absent and not as an empty file.
    r.edit = app::Recording::EditStart{"/home/me/new level.txt", std::nullopt, std::string("p")};
    std::ostringstream out;
    app::writeRecordingHeader(out, r);
    // A recording of no frames is still a valid one.
    app::writeRecordingEnd(out, 0, false);
    app::RecordingParse back = parse(out.str());
    ASSERT_TRUE(back.recording) << back.error << "\n" << out.str();
    EXPECT_EQ(back.recording->levelText, r.levelText);
    EXPECT_TRUE(back.recording->winter);
    EXPECT_EQ(back.recording->levelName, "my cave");
    EXPECT_EQ(back.recording->levelFiles, r.levelFiles);
    ASSERT_TRUE(back.recording->edit);
    EXPECT_EQ(back.recording->edit->path, "/home/me/new level.txt");
    EXPECT_FALSE(back.recording->edit->bytes);
    EXPECT_EQ(back.recording->edit->proof, "p");
    // Damaged items are named.
    for (const char* bad : {"level grid 5858 spring\n", "level grid zz summer\n", "levelfile 61\n", "edit 61 none\n"}) {
        std::string text = header();
        // Items that begin with "level", levelfile among them, take the place of the header's
        // level line, whose 8 characters include the newline. The edit item is put after that
        // line, which stays.
        text.replace(text.find("level 2\n"), 8, std::string(bad).rfind("level", 0) == 0 ? bad : std::string("level 2\n") + bad);
        EXPECT_FALSE(parse(text).recording) << bad;
    }
}

// The recorded path points at a file that really exists, so a replay that saved to it would be
// caught. The editor's save must land in a copy inside the replay's data folder.
TEST(Replay, AnEditorSessionReplaysFromCopiesAndNeverWritesThePlayersFiles) {
    testing_support::TempDir dir;
    // The player's file and a level of the levels folder, as the recorded run began with them.
    const std::string mine = dir.file("mine.txt");
    std::ofstream(mine) << "X   X\nXDGDX\nXXXXX\n";
    app::Recording r;
    r.gameVersion = app::gameVersion();
    r.levelFiles = {{"other.txt", "X  X\nXGDX\nXXXX\n"}};
    r.edit = app::Recording::EditStart{mine, std::string("X   X\nXDGDX\nXXXXX\n"), std::nullopt};
    std::ostringstream text;
    app::writeRecordingHeader(text, r);
    std::string lines;
    double clock = 0;
    // Frames 5, 6 and 7 pick L in the palette, paint cell 1 1 and save, one step to a frame so
    // that each is done before the next. The other frames are empty and carry the game on past the
    // save.
    for (int f = 0; f < 30; ++f) {
        clock += 0.05;
        std::vector<app::ScriptEvent> ev;
        std::istringstream one(f == 5 ? "0 click Editor/Palette/L\n" : f == 6 ? "0 cell 1 1\n" : f == 7 ? "0 click Editor/Save\n" : "");
        ev = app::parseScript(one, "r").events;
        app::writeRecordingFrame(text, 0.05, clock, ev);
    }
    app::writeRecordingEnd(text, 30, false);
    const std::string file = dir.file("session.txt");
    std::ofstream(file) << text.str();
    std::ostringstream out, err;
    ASSERT_EQ(app::runCli({"--headless", "--replay", file, "--data-dir", dir.file("replayed"), "--trace", "-"}, out, err), 0) << err.str();
    scenario::Played p;
    p.events = scenario::readTrace(out.str());
    // The level is the recorded run's, named as that run named it; its copy took the save.
    ASSERT_TRUE(p.first("editor", {{"what", "saved"}, {"file", mine}})) << out.str();
    // The original keeps its D. In the copy under edit the cell at column 1, row 1, counted from
    // 0, has become L: XDGDX turned into XLGDX. The levels folder's file is copied too, unchanged.
    EXPECT_EQ(testing_support::readText(mine), "X   X\nXDGDX\nXXXXX\n");
    EXPECT_EQ(testing_support::readText(dir.file("replayed/edit/mine.txt")), "X   X\nXLGDX\nXXXXX\n");
    EXPECT_EQ(testing_support::readText(dir.file("replayed/levels/other.txt")), "X  X\nXGDX\nXXXX\n");

    // A name from a recording is a plain file name, or the replay does not start.
    app::Recording evil = r;
    // The name climbs out of the folder it would be written to. The replay must refuse it with
    // status 2 and quote the name in its message.
    evil.levelFiles = {{"../../escaped.txt", "X"}};
    std::ostringstream evilText;
    app::writeRecordingHeader(evilText, evil);
    app::writeRecordingEnd(evilText, 0, false);
    std::ofstream(dir.file("evil.txt")) << evilText.str();
    std::ostringstream out2, err2;
    EXPECT_EQ(app::runCli({"--headless", "--replay", dir.file("evil.txt"), "--data-dir", dir.file("e/d")}, out2, err2), 2);
    EXPECT_NE(err2.str().find("cannot write the replay's level file ../../escaped.txt"), std::string::npos) << err2.str();
    EXPECT_FALSE(std::filesystem::exists(dir.file("escaped.txt")));
}

}  // namespace
