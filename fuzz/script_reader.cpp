// The input-script reader against any text: it must either read every line into events in
// time order or stop at a line with a message naming it, and never both.

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    app::ScriptParse parsed = app::parseScript(in, "fuzz.txt");
    if (parsed.error) {
        if (!parsed.events.empty() || parsed.error->line < 1) std::abort();
        (void)parsed.error->message();
        return 0;
    }
    for (size_t i = 1; i < parsed.events.size(); ++i) {
        if (parsed.events[i].time < parsed.events[i - 1].time) std::abort();
    }
    return 0;
}
