#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/TempDir.h"
#include "TraceReader.h"
#include "app/Session.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ParticleSystem.h"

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
        // An empty result means no limit, which differs from 0 frames. In the message -1 stands
        // for a limit that was not given.
        EXPECT_EQ(s.requestedFrames(), c.expected)
            << c.frames.value_or(-1) << " frames, " << c.seconds.value_or(-1) << " s at " << c.fps;
    }
    // The sum is 3.5 s, and 3.5 * 60 is exactly 210, so nothing is rounded up.
    EXPECT_EQ(app::Session::framesIn(2.5 + 1.0, 60), 210);
}

struct SessionRun : ::testing::Test {
    testing_support::TempDir dir;

    std::string script(const std::string& text) {
        std::string path = dir.path() + "/script.txt";
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned. A second call in one test replaces the first script.
        std::ofstream(path) << text;
        return path;
    }

    // Plays a session the way both runs do, on the virtual clock; returns its trace.
    std::string play(const app::Options& o, long maxFrames, long* played = nullptr) {
        std::ostringstream trace;
        app::Options traced = o;
        traced.trace = "-";
        app::Session s(traced);
        auto problem = s.begin(&trace, nullptr);
        EXPECT_FALSE(problem) << *problem;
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

// Effects draw from generators of their own, seeded one after another as effects are made: a
// second run in the same process starts that sequence anew, as its random seed starts anew.
TEST_F(SessionRun, ASecondRunInTheSameProcessDrawsTheSameParticles) {
    app::Options o;
    o.seed = 3;
    o.level = 1;
    auto particles = [&](const std::string& data) {
        o.dataDir = dir.path() + "/" + data;
        app::Session s(o);
        auto problem = s.begin(nullptr, nullptr);
        EXPECT_FALSE(problem) << *problem;
        for (int f = 0; f < 5; ++f) s.runFrame(s.frameTime());
        // Every effect of the level at once: the cells' and the hazards'.
        const auto& effects = engine::AnimationSystem::current()->effects();
        for (engine::ParticleSystem* p : effects.items()) p->play(false);
        for (int f = 0; f < 10; ++f) s.runFrame(s.frameTime());
        std::vector<float> at;
        for (const engine::ParticleSystem* p : effects.items()) {
            for (const auto& q : p->particles()) at.insert(at.end(), {q.position.x, q.position.y, q.position.z});
        }
        return at;
    };
    const std::vector<float> first = particles("first");
    const std::vector<float> second = particles("second");
    EXPECT_GT(first.size(), 30u) << "the effects are flying";
    EXPECT_EQ(first, second);
}

}  // namespace
