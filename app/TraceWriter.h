#pragma once
// Writes the trace as JSON Lines: one object per event with the frame, game time "t", real time
// "rt", the event name "ev" and the event's own fields, in that order. Strings, integers and
// truth values are written by the JSON library (nlohmann-json); numbers with a fraction in the
// trace's own fixed form (0.016667), which tools and tests read.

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
    // A JSON string; bytes that are not UTF-8 become U+FFFD.
    static std::string quote(std::string_view s);
    // A finite number in fixed notation, at most six decimals; null for infinity and NaN.
    static std::string number(double v);

private:
    std::ostream& out_;
    bool failed_ = false;
};

}  // namespace app
