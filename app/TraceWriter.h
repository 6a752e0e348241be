#pragma once
// Writes the trace as JSON Lines: one object per event with the frame, game time "t", real time
// "rt", the event name "ev" and the event's own fields.

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

namespace app {

class TraceWriter {
public:
    explicit TraceWriter(std::ostream& out) : out_(out) {}
    // Writes the event as a line stamped with the engine's frame and clocks.
    void write(std::string_view ev, const std::vector<engine::TraceField>& fields);
    // A line could not be written (a full disk, a closed pipe): the trace is incomplete.
    bool failed() const { return failed_; }

    // The event's line, newline included.
    static std::string line(uint64_t frame, double t, double rt, std::string_view ev,
                            const std::vector<engine::TraceField>& fields);
    static std::string quote(std::string_view s);
    static std::string number(double v);

private:
    std::ostream& out_;
    bool failed_ = false;
};

}  // namespace app
