#include "app/TraceWriter.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"

namespace app {

// The JSON library's string: its escapes, and U+FFFD in place of every byte that is not part of
// valid UTF-8 (text from a script, a recording or a save may hold any bytes), so every line
// stays JSON. The library writes backspace and form feed as \b and \f; the trace has always
// written them as \u0008 and \u000c, and keeps doing so, byte for byte.
std::string TraceWriter::quote(std::string_view s) {
    const std::string json =
        nlohmann::json(std::string(s)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string out;
    out.reserve(json.size());
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '\\') {
            out += json[i];
            continue;
        }
        const char escaped = json[++i];  // every backslash there begins a two-character escape
        if (escaped == 'b') out += "\\u0008";
        else if (escaped == 'f') out += "\\u000c";
        else (out += '\\') += escaped;
    }
    return out;
}

// Fixed notation with at most six decimals and no trailing zeros: 1.5, 0.016667, 12. The buffer
// holds the longest of them (a sign, a double's 309 integer digits, the point, six decimals),
// so even a clock run past 1e300 seconds prints in full.
std::string TraceWriter::number(double v) {
    if (!std::isfinite(v)) return "null";
    constexpr int kDecimals = 6;
    char buf[1 + std::numeric_limits<double>::max_exponent10 + 1 + 1 + kDecimals];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, kDecimals);
    if (r.ec != std::errc()) return "null";
    std::string s(buf, r.ptr);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

std::string TraceWriter::line(uint64_t frame, double t, double rt, std::string_view ev,
                              const std::vector<engine::TraceField>& fields) {
    std::string line = "{\"frame\":" + nlohmann::json(frame).dump() + ",\"t\":" + number(t) +
                       ",\"rt\":" + number(rt) + ",\"ev\":" + quote(ev);
    for (auto& f : fields) {
        line += "," + quote(f.key) + ":";
        std::visit(
            [&](auto&& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, double>) line += number(v);
                else if constexpr (std::is_same_v<T, std::string>) line += quote(v);
                else line += nlohmann::json(v).dump();  // integers, true, false
            },
            f.value);
    }
    line += "}\n";
    return line;
}

void TraceWriter::write(std::string_view ev, const std::vector<engine::TraceField>& fields) {
    if (failed_) return;  // the trace is incomplete already; the run is stopping
    engine::Engine& e = engine::Engine::get();
    out_ << line(e.frameCount(), e.time(), e.realtime(), ev, fields);
    out_.flush();
    if (!out_) failed_ = true;
}

}  // namespace app
