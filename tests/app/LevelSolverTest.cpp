// The level solver: `grubdelve level solve` finds wins by playing the real game, proves what
// cannot be won, stops cleanly, and answers the same with any number of jobs. Its levels are
// small (tests/fixtures/levels/solve), so each solve takes a second or two.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/Cli.h"
#include "app/LevelSolver.h"
#include "app/SolveJob.h"
#include "app/SolutionScript.h"
#include "app/SolverMap.h"
#include "app/SolverMove.h"
#include "app/SolverProof.h"
#include "game/level/LevelFile.h"
#include "TraceReader.h"
#include "tests/support/TempDir.h"

namespace {

using testing_support::TempDir;
using testing_support::readText;

std::string solveFixture(const std::string& name) {
    return std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/solve/" + name;
}

struct Solved {
    int status = 0;
    std::string out;
    std::string err;
    std::string script;  // the script written, if any
};

Solved solve(const std::string& level, const TempDir& dir, std::vector<std::string> extra = {}) {
    const std::string script = dir.file("solution.txt");
    std::vector<std::string> args = {"level", "solve", level, "--out", script, "--seconds", "60"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    Solved s;
    s.status = app::runCli(args, out, err);
    s.out = out.str();
    s.err = err.str();
    if (std::filesystem::exists(script)) s.script = readText(script);
    return s;
}

// A level file played as level 1 of a folder of its own, with a script, as the check plays it.
scenario::Played playAsLevelOne(const std::string& level, const std::string& script, const TempDir& dir) {
    std::filesystem::create_directories(dir.file("levels"));
    std::filesystem::copy_file(level, dir.file("levels/1.txt"), std::filesystem::copy_options::overwrite_existing);
    return scenario::playLevel(dir.file("levels"), "solver", 1, script);
}

double winTime(const scenario::Played& p) {
    const scenario::Event* win = p.first("menu", {{"state", "Win"}});
    return win ? win->t : -1.0;
}

bool noChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

GridRows rowsOf(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseLevelText(bytes, [](char32_t) { return true; }).rows;
}

std::vector<GridPos> goldOf(const GridRows& rows) {
    std::vector<GridPos> gold;
    for (size_t r = 0; r < rows.size(); ++r) {
        for (size_t c = 0; c < rows[r].size(); ++c) {
            if (rows[r][c] == U'G') gold.push_back({static_cast<int32_t>(c), static_cast<int32_t>(r)});
        }
    }
    return gold;
}

// Levels whose quickest play at the solver's grain is plain, written here by hand: walk to a
// cell's centre (2 cells a second from frame 12), press dig in the next frame, walk on in the
// frame after the struck cell has gone (13 frames after the press).
TEST(LevelSolver, FindsPlaysAsQuickAsTheQuickestTimedByHand) {
    struct Case {
        const char* level;
        const char* quickest;
    } cases[] = {
        {"walk-dig.txt",  // two cells, dig the gold, walk in
         "0.2 axis Horizontal 1\n1.2 axis Horizontal 0\n1.2 click Canvas/PlayButtoms/Kopai\n"
         "1.416666 axis Horizontal 1\n2.5 axis Horizontal 0\n"},
        {"two-gold.txt",  // dig the gold beside the start, two cells on, dig the second, walk in
         "0.2 click Canvas/PlayButtoms/Kopai\n0.416666 axis Horizontal 1\n1.416666 axis Horizontal 0\n"
         "1.416666 click Canvas/PlayButtoms/Kopai\n1.633333 axis Horizontal 1\n2.5 axis Horizontal 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        const scenario::Played byHand = playAsLevelOne(solveFixture(c.level), c.quickest, dir);
        ASSERT_GT(winTime(byHand), 0.0) << byHand.dump();
        const Solved s = solve(solveFixture(c.level), dir);
        ASSERT_EQ(s.status, 0) << s.out << s.err;
        const scenario::Played solved = playAsLevelOne(solveFixture(c.level), s.script, dir);
        EXPECT_DOUBLE_EQ(winTime(solved), winTime(byHand)) << s.script;
        EXPECT_NE(s.out.find("wins at"), std::string::npos) << s.out;
    }
}

TEST(LevelSolver, SaysWhichGoldCanNeverBeTakenAndWhy) {
    struct Case {
        const char* level;
        const char* why;
    } cases[] = {
        {"sealed-stone.txt", "the gold at column 3, row 3 is sealed in by stone: the player can never get next to it"},
        {"sealed-cracked.txt", "the gold at column 3, row 3 is sealed in by stone and cracked stone with no dynamite in reach"},
        {"one-way.txt", "the gold at column 3, row 2 and the gold at column 7, row 2 lie below one-way falls away from "
                        "each other"},
        {"one-way-start.txt", "the gold at column 3, row 0 lies where the player cannot get from where they stand"},
        {"no-gold.txt", "the level has no gold: it can never be won"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TempDir dir;
        const Solved s = solve(solveFixture(c.level), dir);
        EXPECT_EQ(s.status, 3) << s.out << s.err;
        EXPECT_NE(s.out.find("cannot be won"), std::string::npos) << s.out;
        EXPECT_NE(s.out.find(c.why), std::string::npos) << s.out;
        EXPECT_TRUE(s.script.empty());
    }
}

// Every shipped level is won by its replay, so no proof may claim otherwise, for any character.
TEST(LevelSolver, ProvesNoShippedLevelUnwinnable) {
    for (int n = 1; n <= 30; ++n) {
        const GridRows rows = rowsOf(std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels/" + std::to_string(n) + ".txt");
        ASSERT_FALSE(rows.empty()) << n;
        for (bool dynamite : {false, true}) {
            const auto found = app::proveUnreachableGold({&rows, {1, 0}, goldOf(rows), dynamite, {}});
            EXPECT_TRUE(found.empty()) << "level " << n << ": " << (found.empty() ? "" : found[0].why);
        }
    }
}

// The puzzles: one bomb for two gold pieces under a floor, a bomb enemy that must walk onto the
// lava to blow the floor open, a hidden bomb to dig and run from. Each win is played again here
// and read in its trace.
TEST(LevelSolver, SolvesTheBombBetweenTwoGoldPieces) {
    TempDir dir;
    const Solved s = solve(solveFixture("bomb-between.txt"), dir);
    ASSERT_EQ(s.status, 0) << s.out << s.err;
    const scenario::Played p = playAsLevelOne(solveFixture("bomb-between.txt"), s.script, dir);
    ASSERT_GT(winTime(p), 0.0) << p.dump();
    const auto placed = p.all("bomb", {{"what", "placed"}});
    ASSERT_EQ(placed.size(), 1u) << s.script;
    // Between the gold pieces in columns 2 and 4: its blast opens the floor over both.
    EXPECT_EQ(placed[0].field("col"), "3");
    EXPECT_EQ(p.first("die", {{"who", "player"}}), nullptr);
}

TEST(LevelSolver, LuresTheBombEnemyOntoTheLava) {
    TempDir dir;
    const Solved s = solve(solveFixture("lure.txt"), dir);
    ASSERT_EQ(s.status, 0) << s.out << s.err;
    const scenario::Played p = playAsLevelOne(solveFixture("lure.txt"), s.script, dir);
    const scenario::Event* lava = p.first("hazard", {{"kind", "lava"}, {"who", "bomb-enemy"}});
    ASSERT_NE(lava, nullptr) << p.dump();
    EXPECT_LT(lava->t, winTime(p));
    EXPECT_EQ(p.first("die", {{"who", "player"}}), nullptr);
}

TEST(LevelSolver, DigsAHiddenBombAndGetsAwayBeforeItGoesOff) {
    TempDir dir;
    const Solved s = solve(solveFixture("fuse.txt"), dir);
    ASSERT_EQ(s.status, 0) << s.out << s.err;
    const scenario::Played p = playAsLevelOne(solveFixture("fuse.txt"), s.script, dir);
    const scenario::Event* bang = p.first("bomb", {{"what", "bang"}});
    ASSERT_NE(bang, nullptr) << p.dump();
    EXPECT_LT(bang->t, winTime(p));
    EXPECT_EQ(p.first("die", {{"who", "player"}}), nullptr);
}

TEST(LevelSolver, AnswersTheSameWithAnyNumberOfJobs) {
    TempDir one, three;
    const Solved a = solve(solveFixture("lure.txt"), one, {"--jobs", "1"});
    const Solved b = solve(solveFixture("lure.txt"), three, {"--jobs", "3"});
    ASSERT_EQ(a.status, 0) << a.out << a.err;
    ASSERT_EQ(b.status, 0) << b.out << b.err;
    EXPECT_EQ(a.script, b.script);
}

TEST(LevelSolver, StopsCleanlyWithWhatItKnowsWhenCancelled) {
    // Cancelled once it has tried some states (from its own progress, so no other thread runs
    // while it forks), and cancelled before it starts, while the game is still coming up.
    for (const bool early : {false, true}) {
        SCOPED_TRACE(early ? "cancelled before the start" : "cancelled while searching");
        app::SolveOptions o;
        TempDir data;
        o.start.level = 30;
        o.start.assets = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels";
        o.start.dataDir = data.path();
        o.jobs = 2;
        std::atomic<bool> cancel{early};
        o.cancel = &cancel;
        o.progress = [&](const app::SolveProgress& p) {
            if (p.states > 0) cancel = true;
        };
        const auto started = std::chrono::steady_clock::now();
        const app::SolveResult r = app::solveLevel(o);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(), 30.0);
        EXPECT_EQ(r.outcome, app::SolveResult::Outcome::NotFound);
        EXPECT_EQ(r.stopped.rfind("it was interrupted", 0), 0u) << r.stopped;
        if (!early) {
            EXPECT_GT(r.states, 0);
        }
        EXPECT_EQ(r.unsteady, 0);
        EXPECT_TRUE(noChildLeft()) << "every game process is gone";
    }
}

TEST(LevelSolver, CtrlCStopsTheToolWithTheBestPlaySoFar) {
    // The tool as a player runs it, Ctrl+C pressed once it tells of states tried.
    TempDir dir;
    const std::string bin = std::string(GRUBDELVE_BINARY_DIR) + "/bin/grubdelve";
    const std::string level = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels/30.txt";
    const std::string outFile = dir.file("out"), errFile = dir.file("err"), script = dir.file("solution.txt");
    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child == 0) {
        if (!freopen(outFile.c_str(), "w", stdout) || !freopen(errFile.c_str(), "w", stderr)) _exit(126);
        execl(bin.c_str(), bin.c_str(), "level", "solve", level.c_str(), "--jobs", "2", "--seconds", "60", "--out",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(child, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool pressed = false;
    while (!pressed && std::chrono::steady_clock::now() < deadline) {
        std::istringstream lines(readText(errFile));
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("solve: ", 0) == 0 && line.rfind("solve: 0 ", 0) != 0) pressed = true;
        }
        if (pressed) kill(child, SIGINT);
        else std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    const std::string out = readText(outFile);
    EXPECT_TRUE(pressed) << readText(errFile);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << out << readText(errFile);
    EXPECT_NE(out.find("no win found: the search stopped because it was interrupted"), std::string::npos) << out;
    EXPECT_NE(out.find("The most gold taken: "), std::string::npos) << out;
    EXPECT_FALSE(std::filesystem::exists(script));
    EXPECT_TRUE(noChildLeft());
}

TEST(LevelSolver, RefusesBadWordsAndLevelsItCannotRead) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{}, "which level FILE?"},
        {{solveFixture("lure.txt"), "--jobs", "0"}, "--jobs needs a whole number from 1 to 64"},
        {{solveFixture("lure.txt"), "--seconds", "soon"}, "--seconds needs a number of seconds above 0"},
        {{solveFixture("lure.txt"), "--char", "3"}, "--char needs a character number: 0, 1 or 2"},
        {{solveFixture("lure.txt"), "--fast"}, "unknown option --fast"},
        {{solveFixture("missing.txt")}, "missing.txt:1:1: cannot read the level file: no such file"},
        {{std::string(GRUBDELVE_FIXTURE_DIR) + "/levels/bad.txt"}, "bad.txt:2:5: unknown cell code 'Q'"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"level", "solve"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(app::runCli(args, out, err), 2) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
}

TEST(SolverMap, AGoldPieceOutOfReachWeighsFarMoreThanOneInReach) {
    // The character on the grass at column 1; gold in the open at columns 3 and 5, and one
    // inside the stone floor, where no play reaches it.
    const GridRows rows = {U"X     X", U"XAAAAAX", U"XXXXXXX"};
    auto guide = [&](std::vector<GridPos> gold) {
        app::MapInput in;
        in.rows = &rows;
        in.player = {1.f, 0.f, 0.f};
        in.gold = std::move(gold);
        return app::guideSeconds(in);
    };
    const float bothInReach = guide({{3, 0}, {5, 0}});
    const float oneOutOfReach = guide({{3, 0}, {5, 2}});
    // A search led by the gold it can reach would otherwise walk into a dead end, such as the
    // bottom of a level taken before the vault above it, and try everything down there.
    EXPECT_GT(oneOutOfReach - bothInReach, 50.f);
    // With nothing in reach the guide is large too, and larger with every piece out of reach.
    EXPECT_GT(guide({{5, 2}}), bothInReach);
    EXPECT_GT(guide({{5, 2}, {4, 2}}), guide({{5, 2}}) + 50.f);
}

TEST(SolverPlan, JoinsRunsOfAMoveAndTellsTheGoldTaken) {
    using app::SolverMove;
    const std::vector<app::PlayedMove> play = {
        {SolverMove::Right, false, 30, 2}, {SolverMove::Right, false, 30, 2}, {SolverMove::Right, false, 46, 1},
        {SolverMove::DigLeft, true, 17, 1}, {SolverMove::Wait, false, 30, 1}, {SolverMove::Wait, false, 15, 1},
        {SolverMove::BombRight, false, 16, 1}, {SolverMove::Up, false, 30, 1}, {SolverMove::Up, false, 30, 0},
    };
    EXPECT_EQ(app::planLines(play, 2, 60),
              (std::vector<std::string>{"R 3  # gold: 1 of 2", "face L", "dig", "wait 0.75", "bomb",
                                        "U 2  # the last gold piece"}));
}

TEST(SolverPlan, TimesEachInputInTheFrameItWasGiven) {
    // Frame k of 60 a second, rounded down to the microsecond: the driver feeds it in frame k.
    EXPECT_EQ(app::frameTime(12, 60), "0.200000");
    EXPECT_EQ(app::frameTime(13, 60), "0.216666");
    const std::vector<app::SolverInput> inputs = {{12, app::SolverInput::AxisHorizontal, 1},
                                                  {72, app::SolverInput::Dig, 0}};
    EXPECT_EQ(app::timedLines(inputs, 98, 60),
              (std::vector<std::string>{"0.200000 axis Horizontal 1", "1.200000 click Canvas/PlayButtoms/Kopai",
                                        "1.633333 axis Horizontal 0"}));
}

}  // namespace

namespace {

const std::string kGrubdelve = std::string(GRUBDELVE_BINARY_DIR) + "/bin/grubdelve";

TEST(SolveJob, ProvesALevelInTheBackgroundAndHandsOverItsPlan) {
    app::SolveJob job;
    std::string problem;
    app::SolveJobRequest req;
    req.program = kGrubdelve;
    req.levelText = readText(solveFixture("walk-dig.txt"));  // as a workshop hands over its grid
    ASSERT_TRUE(job.start(req, problem)) << problem;
    EXPECT_TRUE(job.running());
    job.wait();
    ASSERT_EQ(job.state(), app::SolveJob::State::Won) << (job.reasons().empty() ? "" : job.reasons()[0]);
    EXPECT_EQ(job.plan(), (std::vector<std::string>{"R 2", "dig", "R 1  # the last gold piece"}));
    EXPECT_NE(job.script().find("click Canvas/PlayButtoms/Kopai"), std::string::npos);

    req.levelText = readText(solveFixture("sealed-stone.txt"));
    ASSERT_TRUE(job.start(req, problem)) << problem;
    job.wait();
    EXPECT_EQ(job.state(), app::SolveJob::State::Unwinnable);
    ASSERT_EQ(job.reasons().size(), 2u);
    EXPECT_NE(job.reasons()[1].find("sealed in by stone"), std::string::npos) << job.reasons()[1];
    EXPECT_TRUE(job.script().empty());
}

TEST(SolveJob, ShowsProgressAndStopsWhenCancelled) {
    app::SolveJob job;
    std::string problem;
    app::SolveJobRequest req;
    req.program = kGrubdelve;
    req.levelFile = std::string(GRUBDELVE_SOURCE_DIR) + "/assets/levels/30.txt";
    req.jobs = 2;
    ASSERT_TRUE(job.start(req, problem)) << problem;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (job.running() && job.progress().states == 0 && std::chrono::steady_clock::now() < until) {
        job.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_GT(job.progress().states, 0);
    EXPECT_EQ(job.progress().goldTotal, 12);
    job.cancel();
    job.wait();
    EXPECT_TRUE(job.cancelled());
    EXPECT_EQ(job.state(), app::SolveJob::State::NotWon);
    ASSERT_FALSE(job.reasons().empty());
    EXPECT_NE(job.reasons()[0].find("it was interrupted"), std::string::npos) << job.reasons()[0];
}

TEST(SolveJob, ReadsTheSolversProgressLines) {
    app::SolveJob::Progress p;
    EXPECT_TRUE(app::SolveJob::readProgress("solve: 1200 states, gold 2 of 3, 4.5 s", p));
    EXPECT_EQ(p.states, 1200);
    EXPECT_EQ(p.gold, 2);
    EXPECT_EQ(p.goldTotal, 3);
    EXPECT_DOUBLE_EQ(p.seconds, 4.5);
    EXPECT_FALSE(p.found);
    EXPECT_TRUE(app::SolveJob::readProgress("solve: 9 states, gold 3 of 3, 1.0 s, a win found, looking for a quicker one", p));
    EXPECT_TRUE(p.found);
    EXPECT_FALSE(app::SolveJob::readProgress("#> R 3", p));
}

}  // namespace
