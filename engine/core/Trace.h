#pragma once
// Structured events for the headless driver's trace. The engine only carries them: callers name
// the event and its fields; the driver adds the frame and the clocks and writes JSON Lines.
// With no sink attached, emit() costs one branch.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

using TraceValue = std::variant<int64_t, double, bool, std::string>;

struct TraceField {
    TraceField(std::string k, int v) : key(std::move(k)), value(static_cast<int64_t>(v)) {}
    TraceField(std::string k, int64_t v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, double v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, float v) : key(std::move(k)), value(static_cast<double>(v)) {}
    TraceField(std::string k, bool v) : key(std::move(k)), value(v) {}
    TraceField(std::string k, const char* v) : key(std::move(k)), value(std::string(v)) {}
    TraceField(std::string k, std::string v) : key(std::move(k)), value(std::move(v)) {}
    TraceField(std::string k, std::string_view v) : key(std::move(k)), value(std::string(v)) {}
    std::string key;
    TraceValue value;
};

class Trace {
public:
    using Sink = std::function<void(std::string_view ev, const std::vector<TraceField>& fields)>;
    static bool active();
    static void emit(std::string_view ev, std::vector<TraceField> fields);
    static void setSink(Sink sink);  // an empty function detaches
};

}  // namespace engine
