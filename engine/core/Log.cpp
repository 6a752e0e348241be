/*
 * Passes each log line to the attached sinks in the order they were added. The list is built on
 * first use, so sinks can be added even during static initialization.
 */
#include "engine/core/Log.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
struct SinkEntry {
    int id;
    Debug::Sink sink;
};
std::vector<SinkEntry>& sinks() {
    static std::vector<SinkEntry> s;
    return s;
}
// Ids are not handed out again after removeSink() or clearSinks().
int nextId = 1;
}  // namespace

void Debug::log(std::string_view line) {
    std::string text(line);
    // A sink may add or remove sinks; walk a copy.
    auto copy = sinks();
    for (auto& e : copy) e.sink(text);
}

int Debug::addSink(Sink sink) {
    int id = nextId++;
    sinks().push_back({id, std::move(sink)});
    return id;
}

// An unknown id changes nothing.
void Debug::removeSink(int id) {
    auto& s = sinks();
    for (auto it = s.begin(); it != s.end(); ++it) {
        if (it->id == id) {
            s.erase(it);
            return;
        }
    }
}

void Debug::clearSinks() { sinks().clear(); }

}  // namespace engine
