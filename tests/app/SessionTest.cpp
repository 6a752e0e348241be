#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/TempDir.h"
#include "TraceReader.h"
#include "app/Session.h"

namespace {

app::Options withFramesAndSeconds(std::optional<long> frames, std::optional<double> seconds, int fps) {
    app::Options o;
    o.frames = frames;
    o.seconds = seconds;
    o.fps = fps;
    return o;
}

TEST(Session, TheFrameCountRuleOfRunsOnTheVirtualClock) {
    struct Case {
        std::optional<long> frames;
        std::optional<double> seconds;
        int fps;
        std::optional<long> expected;
    };
    const Case cases[] = {
        {5, std::nullopt, 60, 5},
        {5, 10.0, 60, 5},  // --frames wins
        {std::nullopt, 1.0, 60, 60},
        {std::nullopt, 0.5, 30, 15},
        {std::nullopt, 1.001, 60, 61},  // rounded up
        {std::nullopt, 0.1, 60, 6},     // 0.1 * 60 is a hair over 6 in doubles: still 6
        {std::nullopt, 0.0, 60, 0},
        {std::nullopt, std::nullopt, 60, std::nullopt},
    };
    for (const Case& c : cases) {
        app::Session s(withFramesAndSeconds(c.frames, c.seconds, c.fps));
        EXPECT_EQ(s.requestedFrames(), c.expected)
            << c.frames.value_or(-1) << " frames, " << c.seconds.value_or(-1) << " s at " << c.fps;
    }
    EXPECT_EQ(app::Session::framesIn(2.5 + 1.0, 60), 210);
}

struct SessionRun : ::testing::Test {
    testing_support::TempDir dir;

    std::string script(const std::string& text) {
        std::string path = dir.path() + "/script.txt";
        std::ofstream(path) << text;
        return path;
    }

    // Plays a session the way both runs do, on the virtual clock; returns its trace.
    std::string play(const app::Options& o, long maxFrames, long* played = nullptr) {
        std::ostringstream trace, err;
        app::Session s(o);
        EXPECT_TRUE(s.loadScript(err)) << err.str();
        s.prepare();
        s.build(o.width, o.height);
        s.traceTo(trace);
        EXPECT_FALSE(s.start(s.requestFromOptions()));
        long f = 0;
        while (f < maxFrames && !s.quit()) {
            s.runFrame(s.frameTime());
            ++f;
        }
        if (played) *played = f;
        return trace.str();
    }
};

TEST_F(SessionRun, TheSameOptionsPlayTheSameTraceAndStopAtTheScriptsQuitLine) {
    app::Options o;
    o.seed = 7;
    o.level = 1;
    o.script = script("0.20 axis Horizontal 1\n0.60 axis Horizontal 0\n1.00 quit\n");
    long first = 0, second = 0;
    // Each run starts from a data folder of its own, as a first run on a fresh machine does.
    o.dataDir = dir.path() + "/first";
    const std::string a = play(o, 600, &first);
    o.dataDir = dir.path() + "/second";
    const std::string b = play(o, 600, &second);
    EXPECT_EQ(first, 60) << "the quit line at 1 s ends the run in frame 60";
    EXPECT_EQ(second, first);
    EXPECT_EQ(a, b);
    EXPECT_NE(scenario::readPlayed(a).first("scene"), nullptr) << a.substr(0, 400);
}

}  // namespace
