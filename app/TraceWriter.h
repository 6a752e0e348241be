#pragma once
// Writes the trace as JSON Lines: one object per event with the frame, game time "t", real time
// "rt", the event name "ev" and the event's own fields.

#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

namespace engine {
class Engine;
}

namespace app {

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    void write(std::string_view ev, const std::vector<engine::TraceField>& fields);

    static std::string quote(std::string_view s);
    static std::string number(double v);

private:
    std::ostream& out_;
};

// The trace of one run, window or headless: the file (standard output for "-"), the engine's
// trace and debug log into it, and a "scene" line for every scene built.
class RunTrace {
public:
    ~RunTrace() { stop(); }
    // Opens `target` (nothing to open when empty); false, with one message on `err`.
    bool open(const std::string& target, std::ostream& out, std::ostream& err);
    // From now on the trace is written (when a target was opened).
    void start(engine::Engine& engine);
    // The run's story is over (the teardown of its last scene is not part of it).
    void stop();

private:
    std::unique_ptr<std::ofstream> file_;
    std::ostream* out_ = nullptr;
    std::unique_ptr<TraceWriter> writer_;
    int logSink_ = 0;
};

}  // namespace app
