/*
 * Holds one process-wide sink and passes each event to it synchronously; with none set, events are
 * dropped.
 */
#include "engine/core/Trace.h"

namespace engine {
namespace {
Trace::Sink& sink() {
    static Trace::Sink s;
    return s;
}
}  // namespace

bool Trace::active() { return static_cast<bool>(sink()); }

void Trace::emit(std::string_view ev, std::vector<TraceField> fields) {
    if (auto& s = sink()) s(ev, fields);
}

void Trace::setSink(Sink s) { sink() = std::move(s); }

}  // namespace engine
