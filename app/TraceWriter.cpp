#include "app/TraceWriter.h"

#include <charconv>
#include <cmath>

#include "engine/core/Engine.h"

namespace app {

std::string TraceWriter::quote(std::string_view s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    static const char hex[] = "0123456789abcdef";
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through
                }
        }
    }
    out += '"';
    return out;
}

// Fixed notation with at most six decimals and no trailing zeros: 1.5, 0.016667, 12.
std::string TraceWriter::number(double v) {
    if (!std::isfinite(v)) return "null";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

std::string TraceWriter::line(uint64_t frame, double t, double rt, std::string_view ev,
                              const std::vector<engine::TraceField>& fields) {
    std::string line = "{\"frame\":" + std::to_string(frame) + ",\"t\":" + number(t) + ",\"rt\":" + number(rt) +
                       ",\"ev\":" + quote(ev);
    for (auto& f : fields) {
        line += "," + quote(f.key) + ":";
        std::visit(
            [&](auto&& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int64_t>) {
                    line += std::to_string(v);
                } else if constexpr (std::is_same_v<T, double>) {
                    line += number(v);
                } else if constexpr (std::is_same_v<T, bool>) {
                    line += v ? "true" : "false";
                } else {
                    line += quote(v);
                }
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
