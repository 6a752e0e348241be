#pragma once
// Runs a headless game in-process and reads its trace back with the JSON library, for
// whole-game scenarios.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Cli.h"

namespace scenario {

using Json = nlohmann::ordered_json;

// One trace line, read by the JSON library: the whole object, the text it came from, and the
// fields every event has.
struct Event {
    std::string line;
    Json fields;
    long frame = 0;
    double t = 0, rt = 0;
    std::string ev;

    // A field's value as JSON text ("12", "\"Win\"", "true"); empty when the event has no such
    // field.
    std::string field(const std::string& key) const {
        auto f = fields.find(key);
        return f == fields.end() ? "" : f->dump();
    }
    // A string field's text; empty when the event has no such string field.
    std::string text(const std::string& key) const {
        auto f = fields.find(key);
        return f != fields.end() && f->is_string() ? f->get<std::string>() : "";
    }
    // Every member of `want`, a JSON object ({{"who", "player"}}), is a field of the event with
    // that value.
    bool has(const Json& want) const {
        if (!want.is_object()) throw std::invalid_argument("an event is matched by an object: " + want.dump());
        for (const auto& [key, value] : want.items()) {
            auto f = fields.find(key);
            if (f == fields.end() || *f != value) return false;
        }
        return true;
    }
};

struct Played {
    int status = 0;
    std::string err;
    std::vector<Event> events;

    // The events named `ev` that have every field of `want`.
    std::vector<Event> all(const std::string& ev, const Json& want = Json::object()) const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.ev == ev && e.has(want)) out.push_back(e);
        return out;
    }
    const Event* first(const std::string& ev, const Json& want = Json::object()) const {
        for (auto& e : events)
            if (e.ev == ev && e.has(want)) return &e;
        return nullptr;
    }
    // The debug log's lines (the "log" events) whose text holds `part`.
    std::vector<Event> logs(const std::string& part) const {
        std::vector<Event> out;
        for (auto& e : events)
            if (e.ev == "log" && e.text("text").find(part) != std::string::npos) out.push_back(e);
        return out;
    }
    const Event* firstLog(const std::string& part) const {
        for (auto& e : events)
            if (e.ev == "log" && e.text("text").find(part) != std::string::npos) return &e;
        return nullptr;
    }
    std::string dump() const {
        std::string s;
        for (auto& e : events) s += e.line + "\n";
        return s + err;
    }
};

// A line of the trace; a line that is not a JSON object with the four fields every event has
// throws, so a test never reads a broken trace as a short one.
inline Event parse(const std::string& line) {
    Event e;
    e.line = line;
    e.fields = Json::parse(line);
    e.frame = e.fields.at("frame").get<long>();
    e.t = e.fields.at("t").get<double>();
    e.rt = e.fields.at("rt").get<double>();
    e.ev = e.fields.at("ev").get<std::string>();
    return e;
}

// When GRUBDELVE_KEEP_TRACES names a folder, every trace a test reads is also written there, as
// <suite>.<test>-<n>.jsonl (n counting the test's traces; a trace read again is not written
// again, blank lines are left out), so that the traces of two builds can be compared byte for
// byte (scripts/traces.py).
inline void keepTrace(const std::string& text) {
    const char* dir = std::getenv("GRUBDELVE_KEEP_TRACES");
    if (!dir || !*dir) return;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "no-test";
    for (char& c : name)
        if (c == '/') c = '_';
    std::string lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) lines += l + "\n";
    static std::map<std::string, std::vector<std::string>> kept;
    std::vector<std::string>& mine = kept[name];
    if (std::find(mine.begin(), mine.end(), lines) != mine.end()) return;
    mine.push_back(lines);
    const std::string file = name + "-" + std::to_string(mine.size()) + ".jsonl";
    std::ofstream(std::filesystem::path(dir) / file, std::ios::binary) << lines;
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

// The events of a trace, to look at as those of a run.
inline Played readPlayed(const std::string& trace) {
    Played r;
    r.events = readTrace(trace);
    return r;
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
