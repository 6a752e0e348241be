#pragma once
// Runs a headless game in-process and reads its trace back, for whole-game scenarios.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace scenario {

// One trace line, kept as text with a few fields pulled out.
struct Event {
    std::string line;
    long frame = 0;
    double t = 0, rt = 0;
    std::string ev;
    bool has(const std::string& piece) const { return line.find(piece) != std::string::npos; }
    // The raw text of a field's value ("12", "\"Win\"", "true").
    std::string field(const std::string& key) const {
        std::string k = "\"" + key + "\":";
        size_t p = line.find(k);
        if (p == std::string::npos) return "";
        p += k.size();
        size_t e = p;
        if (line[p] == '"') {
            e = line.find('"', p + 1) + 1;
        } else {
            while (e < line.size() && line[e] != ',' && line[e] != '}') ++e;
        }
        return line.substr(p, e - p);
    }
};

struct Played {
    int status = 0;
    std::string err;
    std::vector<Event> events;

    std::vector<Event> all(const std::string& ev, const std::string& piece = "") const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.ev == ev && (piece.empty() || e.has(piece))) out.push_back(e);
        return out;
    }
    const Event* first(const std::string& ev, const std::string& piece = "") const {
        for (auto& e : events)
            if (e.ev == ev && (piece.empty() || e.has(piece))) return &e;
        return nullptr;
    }
    std::string dump() const {
        std::string s;
        for (auto& e : events) s += e.line + "\n";
        return s + err;
    }
};

inline Event parse(const std::string& line) {
    Event e;
    e.line = line;
    e.frame = std::stol(e.field("frame"));
    e.t = std::stod(e.field("t"));
    e.rt = std::stod(e.field("rt"));
    std::string ev = e.field("ev");
    e.ev = ev.size() >= 2 ? ev.substr(1, ev.size() - 2) : ev;
    return e;
}

// When GRUBDELVE_KEEP_TRACES names a folder, every trace a test reads is also written there, as
// <suite>.<test>-<n>.jsonl (n counting the test's traces), so that the traces of two builds can
// be compared byte for byte (scripts/traces.py).
inline void keepTrace(const std::string& text) {
    const char* dir = std::getenv("GRUBDELVE_KEEP_TRACES");
    if (!dir || !*dir) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    for (char& c : name)
        if (c == '/') c = '_';
    static std::map<std::string, int> kept;
    const std::string file = name + "-" + std::to_string(++kept[name]) + ".jsonl";
    std::ofstream(std::filesystem::path(dir) / file, std::ios::binary) << text;
}

// The events of a trace written as JSON lines, blank lines skipped.
inline std::vector<Event> readTrace(const std::string& text) {
    keepTrace(text);
    std::vector<Event> events;
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);)
        if (!l.empty()) events.push_back(parse(l));
    return events;
}

// The loop fixture levels (tests/fixtures/levels/loop): a few small levels for whole-game runs.
inline const std::string kLoopLevels = std::string(GRUBDELVE_SOURCE_DIR) + "/tests/fixtures/levels/loop";

// A fresh data folder per scenario so saves never leak between runs; the process id keeps
// tests that run at the same time apart.
inline std::string freshDataDir(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() /
               ("grubdelve-scenario-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string();
}

inline Played play(const std::string& name, const std::string& script, std::vector<std::string> extra) {
    std::string data = freshDataDir(name);
    std::string scriptPath = data + "/script.txt";
    std::ofstream(scriptPath) << script;
    std::vector<std::string> args = {"--headless", "--data-dir", data, "--script", scriptPath, "--trace", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::ostringstream out, err;
    Played r;
    r.status = app::runCli(args, out, err);
    r.err = err.str();
    r.events = readTrace(out.str());
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);  // everything worth checking is in the trace
    return r;
}

// A headless run that starts in level `n` of the level folder `levels`.
inline Played playLevel(const std::string& levels, const std::string& name, int n, const std::string& script,
                        std::vector<std::string> extra = {}) {
    extra.insert(extra.end(), {"--level", std::to_string(n), "--assets", levels});
    return play(name, script, extra);
}

}  // namespace scenario
