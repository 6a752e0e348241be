// The headless frame: a shipped level played from its replay script exactly as the suite plays
// it (trace written, to nowhere), every frame timed on its own. BM_Replay/N plays level N's
// replay; BM_StandStill/N the same level as long with no input at all, the reference for what a
// frame of that level costs when the player does nothing. Counters: the median, p99 and worst
// microseconds of a frame, and the frames played. The level's load and unload are not timed.
// Run by hand: ./build/bench/bench_replay

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Session.h"

namespace {

const std::string kSource = GRUBDELVE_SOURCE_DIR;

// An output that keeps nothing: the trace costs its formatting, not a growing string.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

std::string freshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "grubdelve-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Plays level `level` with the script `script` (empty: no input) for `seconds` (0: until a
// second after the script's end); returns each frame's microseconds.
std::vector<double> play(int level, const std::string& script, double seconds) {
    const std::string dir = freshDir();
    app::Options o;
    o.headless = true;
    o.dataDir = dir;
    o.assets = kSource + "/assets/levels";
    o.level = level;
    o.trace = "-";
    if (!script.empty()) o.script = script;
    if (seconds > 0.0) o.seconds = seconds;
    NullBuffer nothing;
    std::ostream out(&nothing);
    std::vector<double> us;
    {
        app::Session session(o);
        if (session.begin(&out, nullptr)) return {};
        const long frames = session.requestedFrames().value_or(app::Session::framesIn(session.scriptEnd() + 1.0, o.fps));
        us.reserve(static_cast<size_t>(frames));
        for (long f = 1; f <= frames && !session.quit(); ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            session.runFrame(session.frameTime());
            us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    std::filesystem::remove_all(dir);
    return us;
}

void report(benchmark::State& state, std::vector<double> us) {
    if (us.empty()) {
        state.SkipWithError("the run did not start");
        return;
    }
    std::sort(us.begin(), us.end());
    state.counters["median_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
    state.counters["worst_us"] = us.back();
    state.counters["frames"] = static_cast<double>(us.size());
}

std::string replayOf(int level) { return kSource + "/assets/replays/" + std::to_string(level) + ".txt"; }

void BM_Replay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> us = play(level, replayOf(level), 0.0);
        all.insert(all.end(), us.begin(), us.end());
    }
    report(state, all);
}
BENCHMARK(BM_Replay)->Arg(30)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// As many frames as the replay plays, standing still.
void BM_StandStill(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double seconds = static_cast<double>(play(level, replayOf(level), 0.0).size()) / 60.0;
    std::vector<double> all;
    for (auto _ : state) {
        std::vector<double> us = play(level, "", seconds);
        all.insert(all.end(), us.begin(), us.end());
    }
    report(state, all);
}
BENCHMARK(BM_StandStill)->Arg(30)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
