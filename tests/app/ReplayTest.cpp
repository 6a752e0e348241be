// Recordings: the format read back exactly, damaged and foreign recordings refused with a clear
// line, the recordings folder's newest 20, and replays that play the very game a script plays.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TraceReader.h"
#include "app/Options.h"
#include "app/Recording.h"
#include "app/Replay.h"
#include "app/Session.h"
#include "app/Systems.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const std::string& kLevels = scenario::kLoopLevels;

std::string header(const std::string& version = app::gameVersion()) {
    return "grubdelve-recording 1 " + version +
           "\nlevel 2\ncharacter 1\nseed 7\nsize 640 360\nquality 2\nadverts script\nsave 00ff10\npreferences none\n";
}

app::RecordingParse parse(const std::string& text) {
    std::istringstream in(text);
    return app::parseRecording(in, "run.txt");
}

TEST(Recording, WrittenAndReadBackExactly) {
    app::Recording r;
    r.gameVersion = app::gameVersion();
    r.level.reset();
    r.character = 2;
    r.seed = 18446744073709551615ull;
    r.width = 1920;
    r.height = 1080;
    r.quality = 5;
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
    ASSERT_EQ(lines.size(), 11u);
    double clock = 0.0;
    for (size_t i = 0; i < 4; ++i) {
        clock += lengths[i];
        app::writeRecordingFrame(out, lengths[i], clock, i == 1 ? lines : std::vector<app::ScriptEvent>{});
    }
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
        {h + "frame -1\n", "run.txt:10: expected frame LENGTH in seconds, 0 or more"},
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
        EXPECT_EQ(p.error.rfind(c.message, 0), 0u) << "got: " << p.error << "\nfor:\n" << c.text;
    }
    // A run cut off before its end line still replays what it holds.
    app::RecordingParse cut = parse(h + "frame 0.5\n0.5 key Escape\n");
    ASSERT_TRUE(cut.recording) << cut.error;
    EXPECT_FALSE(cut.recording->complete);
    EXPECT_EQ(cut.recording->frames.size(), 1u);
}

TEST(Recording, TheFolderKeepsTheNewestTwentyAndNamesThemByTimeAndLevel) {
    const fs::path data = scenario::freshDataDir("recordings");
    const fs::path folder = data / "replays";
    fs::create_directories(folder);
    for (int i = 0; i < 25; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, "grubdelve-2026010%d-1200%02d-level-%d.txt", 1 + i / 10, i % 10, i);
        std::ofstream(folder / name) << "x";
    }
    std::ofstream(folder / "notes.txt") << "the player's own file";
    app::pruneRecordings(folder.string());
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(folder)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    ASSERT_EQ(left.size(), 21u);
    EXPECT_EQ(left.front(), "grubdelve-20260101-120005-level-5.txt") << "the five oldest went";
    EXPECT_EQ(left[19], "grubdelve-20260103-120004-level-24.txt");
    EXPECT_EQ(left.back(), "notes.txt") << "other files stay";

    const std::string a = app::newRecordingPath(data.string(), 4);
    EXPECT_NE(a.find("/replays/grubdelve-"), std::string::npos) << a;
    EXPECT_EQ(a.substr(a.size() - 12), "-level-4.txt") << a;
    std::ofstream(a) << "x";
    const std::string b = app::newRecordingPath(data.string(), 4);
    if (b.substr(0, b.size() - 6) == a.substr(0, a.size() - 4)) {
        EXPECT_EQ(b.substr(b.size() - 6), "-2.txt");
    }
    EXPECT_NE(b, a);
    EXPECT_NE(app::newRecordingPath(data.string(), std::nullopt).find("-level-menu"), std::string::npos);
    fs::remove_all(data);
}

TEST(Recording, OptionsThatCannotGoWithAReplayOrARecordingAreRefused) {
    const std::vector<std::vector<std::string>> bad = {
        {"--replay", "r.txt", "--level", "3"},   {"--replay", "r.txt", "--script", "s.txt"},
        {"--replay", "r.txt", "--seed", "2"},    {"--replay", "r.txt", "--size", "640x360"},
        {"--replay", "r.txt", "--frames", "10"}, {"--record", "r.txt", "--headless"},
        {"--record", "r.txt", "--script", "s"},  {"--record"},
    };
    for (const auto& args : bad) EXPECT_TRUE(app::parseOptions(args).error) << args[0] << " " << args.back();
    EXPECT_FALSE(app::parseOptions({"--headless", "--replay", "r.txt", "--trace", "-", "--data-dir", "d"}).error);
}

// The script's events placed in the frames the script feeder would play them in, at 1/60 s.
std::string asRecording(const std::string& script, long frames) {
    std::istringstream in(script);
    std::vector<app::ScriptEvent> events = app::parseScript(in, "s").events;
    std::ostringstream out;
    app::Recording r;
    r.gameVersion = app::gameVersion();
    r.level = 2;
    r.character = 1;
    r.width = 1280;
    r.height = 720;
    app::writeRecordingHeader(out, r);
    double clock = 0.0;
    size_t next = 0;
    for (long f = 0; f < frames; ++f) {
        clock += 1.0 / 60;
        std::vector<app::ScriptEvent> now;
        while (next < events.size() && events[next].time <= clock + 1e-9) now.push_back(events[next++]);
        app::writeRecordingFrame(out, 1.0 / 60, clock, now);
    }
    app::writeRecordingEnd(out, frames, false);
    return out.str();
}

struct Outcome {
    int status;
    std::string out, err, save;
};

// The save file's bytes in the data folder `data` (none: empty).
std::string savedIn(const std::string& data) { return testing_support::readText(data + "/maps/countmap.gd"); }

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
    const long frames = 660;
    const fs::path dir = scenario::freshDataDir("replay");
    std::ofstream(dir / "script.txt") << script;
    std::ofstream(dir / "run.txt") << asRecording(script, frames);

    Outcome scripted = run({"--headless", "--script", (dir / "script.txt").string(), "--level", "2", "--char", "1",
                        "--frames", std::to_string(frames)},
                       (dir / "a").string());
    Outcome replayed = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "b").string());
    Outcome again = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "c").string());
    ASSERT_EQ(scripted.status, 0) << scripted.err;
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    const scenario::Played story = scenario::readPlayed(scripted.out);
    EXPECT_NE(story.first("menu", {{"state", "Raise"}}), nullptr) << scripted.out;
    EXPECT_NE(story.first("menu", {{"state", "Win"}}), nullptr) << scripted.out;
    EXPECT_EQ(replayed.out, scripted.out);
    EXPECT_EQ(again.out, replayed.out);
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

    std::ofstream(dir / "bad.txt") << header() << "frame 0.1\n0.1 pointer 0 hover 3 4\n";
    Outcome bad = run({"--headless", "--replay", (dir / "bad.txt").string()}, (dir / "d").string());
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "grubdelve: " + (dir / "bad.txt").string() + ":11: expected pointer ID down|drag|up X Y\n");
    Outcome missing = run({"--headless", "--replay", (dir / "none.txt").string()}, (dir / "e").string());
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the recording"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// A window game without the window: the devices' feeds arrive as a window's pump brings them,
// frames have uneven real lengths, and the house panels serve the adverts. Its recording,
// replayed headless, must give its trace and its save.
TEST(Replay, ARecordedGameWithTheHousePanelsReplaysExactly) {
    const fs::path dir = scenario::freshDataDir("recorded");
    app::Options o;
    o.level = 2;
    o.character = 1;
    o.assets = kLevels;
    o.dataDir = (dir / "window").string();
    o.width = 640;
    o.height = 360;
    std::ostringstream recording, trace;
    {
        app::RecordedHouseAdverts house;
        std::unique_ptr<app::Recorder> recorder;
        app::Session s(o);
        s.prepare();
        house.serve(s.scriptedAdverts());
        recorder = std::make_unique<app::Recorder>(recording, s.scriptedAdverts(), house);
        recorder->start(app::recordingHeader(o, o.width, o.height, 3));
        s.build(o.width, o.height, &house);
        s.traceTo(trace);
        ASSERT_FALSE(s.start(s.requestFromOptions()));
        s.systems().addFirst(recorder.get());

        // What the devices feed before the frame from t to t + dt: face right, drop the dynamite,
        // revive with V once the loss menu is up; while the rewarded panel is up, R and a click
        // on the play-again button behind it (the panel takes both); walk into the gold.
        engine::Vec2 regame{0.f};
        auto devices = [&](double t, double dt) {
            auto at = [&](double when) { return t <= when && when < t + dt; };
            if (at(0.20)) engine::Input::keyDown(engine::Key::Right), engine::Input::setAxis("Horizontal", 1);
            if (at(0.25)) engine::Input::keyUp(engine::Key::Right), engine::Input::setAxis("Horizontal", 0);
            if (at(0.50)) engine::Input::keyDown(engine::Key::B);
            if (at(0.52)) engine::Input::keyUp(engine::Key::B);
            if (at(5.90)) {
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
            const double length = 0.011 + 0.009 * ((frames * 7) % 5) / 4.0;  // 11 to 20 ms
            recorder->watchDevices();
            devices(t, length);
            recorder->stopWatching();
            recorder->frame(length, s.engine().realtime() + length);
            s.runFrame(length);
            t = s.engine().realtime();
        }
        recorder->finish(frames, false);
    }
    const std::string windowSave = savedIn((dir / "window").string());
    const scenario::Played window = scenario::readPlayed(trace.str());
    EXPECT_NE(window.first("die"), nullptr) << trace.str();
    EXPECT_NE(window.first("menu", {{"state", "Raise"}}), nullptr) << trace.str();
    EXPECT_NE(window.first("advert", {{"what", "earned"}}), nullptr) << trace.str();
    EXPECT_NE(window.first("menu", {{"state", "Win"}}), nullptr) << trace.str();
    EXPECT_EQ(window.first("menu", {{"state", "Regame"}}), nullptr) << "the panel took the click and R";
    EXPECT_NE(recording.str().find(" advert rewarded opened\n"), std::string::npos) << recording.str();

    std::ofstream(dir / "run.txt") << recording.str();
    Outcome replayed = run({"--headless", "--replay", (dir / "run.txt").string()}, (dir / "replay").string());
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, trace.str());
    EXPECT_FALSE(windowSave.empty());
    EXPECT_EQ(replayed.save, windowSave);
    fs::remove_all(dir);
}

}  // namespace
